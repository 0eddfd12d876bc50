// RIP linearisation files of "SCREEN" export settings and the correction-curve CSV.
#include "colour/cqscolorcalculator.h"
#include "core/cqsdatacenter.h"
#include "core/qstables.h"
#include "datafile/ciodatafile.h"
#include "exchange/ripcorrectioncheck.h"

#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// Reflectance of paper and of each ink's solid at band b (360 nm + 10 nm * b); a
// patch of dot area a is the linear mixture (1 - a) paper + a solid, so that its
// Status densities follow Murray-Davies exactly.
float paperReflectance(int)
{
    // The paper is spectrally flat, which is why the band is left unnamed. Being brighter than the
    // solids at all bands, it gives the lowest density in every filter.
    return 0.88f;
}

// Device channels: 0 cyan, 1 magenta, 2 yellow, 3 black, 4 orange, 5 blue.
float solidReflectance(int channel, int band)
{
    // Bands 0 to 37 cover 360 to 730 nm, so band 14 is 500 nm, the last band where cyan still
    // reflects 0.6.
    const int nm = 360 + 10 * band;
    switch (channel) {
    case 0:
        return nm <= 500 ? 0.6f : nm <= 580 ? 0.3f : 0.03f;
    case 1:
        return nm < 480 ? 0.5f : nm <= 600 ? 0.04f : 0.8f;
    case 2:
        return nm < 500 ? 0.05f : 0.85f;
    case 3:
        return 0.02f;
    case 4:
        return nm < 540 ? 0.05f : 0.8f;
    // Blue (5) ends here together with any value outside 0 to 4. Paper, -1, would get blue's
    // spectrum too, so rawRecord does not call this function for it.
    default:
        return nm < 480 ? 0.6f : 0.04f;
    }
}

// The raw record (four condition blocks alike) of a patch of one ink at `percent`.
QVector<float> rawRecord(int channel, float percent)
{
    // 152 values are 4 blocks of 38 bands, and band b of a block lies at 38 * block + b. With four
    // equal blocks, the result does not depend on which measurement condition a setting picks.
    QVector<float> raw(152);
    const float a = channel < 0 ? 0.0f : percent / 100.0f;
    for (int b = 0; b < 38; ++b) {
        // Cyan at 50 % and 660 nm (band 30) gives 0.5 * 0.88 + 0.5 * 0.03 = 0.455. For paper the
        // area is 0, whatever `percent` says.
        const float r = (1 - a) * paperReflectance(b) + (channel < 0 ? 0.0f : a * solidReflectance(channel, b));
        for (int block = 0; block < 4; ++block)
            raw[38 * block + b] = r;
    }
    return raw;
}

// One fixture patch. It carries at most one ink, so channel and percent are enough to derive both
// its device values and its spectrum in loadChart.
struct Patch
{
    int id;
    int channel; // -1: paper
    int percent;
};

QByteArray readAll(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened reads as an empty array, so a missing output shows up as a
    // failed comparison in the caller and not as a separate error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Expected start of a four-colour file, up to and including the line end after BEGIN_DATA. Tests
// cut exactly this many bytes off to reach the first data row. The five fields are the ID and four
// inks, yellow before cyan.
const QByteArray kHeader4 = "CGATS.17\r\nORIGINATOR \"Dainippon Screen Mfg. Co. Ltd.\"\r\n"
                            "DEFAULT_PLATE_FOR_SPOTCOLOR \"Linear\"\r\nFILE_DESCRIPTOR \"ISO Dot Gain Type 3\"\r\n"
                            "NUMBER_OF_FIELDS 5\r\nBEGIN_DATA_FORMAT\r\n"
                            "SAMPLE_ID CMYK_Yellow CMYK_Magenta CMYK_Cyan CMYK_Black\r\nEND_DATA_FORMAT\r\nBEGIN_DATA\r\n";
// Here the inks stand in device channel order, cyan first, unlike kHeader4. The eight fields are
// the ID, six inks and a White column that has no device channel of its own.
const QByteArray kHeader6 = "CGATS.17\r\nORIGINATOR \"Dainippon Screen Mfg. Co. Ltd.\"\r\n"
                            "DEFAULT_PLATE_FOR_SPOTCOLOR \"Linear\"\r\nFILE_DESCRIPTOR \"ISO Dot Gain Type 3\"\r\n"
                            "NUMBER_OF_FIELDS 8\r\nBEGIN_DATA_FORMAT\r\n"
                            "SAMPLE_ID CMYK_Cyan CMYK_Magenta CMYK_Yellow CMYK_Black Orange Blue White\r\n"
                            "END_DATA_FORMAT\r\nBEGIN_DATA\r\n";

// Little CMS device link of per-channel curves y = x^gamma (gamma 1: identity), as
// curves before an identity grid, the shape a v2 lut16 link has (ArgyllCMS reads it).
bool writeCurveLink(const QString &file, cmsColorSpaceSignature space, int channels, double gamma)
{
    QVector<cmsToneCurve *> curves;
    QVector<cmsToneCurve *> identity;
    for (int c = 0; c < channels; ++c) {
        curves.append(cmsBuildGamma(nullptr, gamma));
        identity.append(cmsBuildGamma(nullptr, 1.0));
    }
    QVector<cmsUInt16Number> grid;
    // The grid has two points per channel, so 2^channels nodes, with the first channel varying
    // slowest as Little CMS expects. With 4 channels node 8 is binary 1000 and yields full ink in
    // channel 0 and none elsewhere. Each corner maps to itself, which makes the interpolated grid
    // an identity and leaves gamma as the link's only effect.
    for (int node = 0; node < (1 << channels); ++node)
        for (int c = 0; c < channels; ++c)
            grid.append((node >> (channels - 1 - c)) & 1 ? 0xffff : 0);
    cmsPipeline *lut = cmsPipelineAlloc(nullptr, cmsUInt32Number(channels), cmsUInt32Number(channels));
    // The pipeline takes over each stage inserted, and a stage holds its own copies of the curves
    // and grid. That is why the curves are freed right after this, while the stages are released
    // with the pipeline.
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(channels), curves.data()));
    cmsPipelineInsertStage(lut, cmsAT_END,
                           cmsStageAllocCLut16bit(nullptr, 2, cmsUInt32Number(channels), cmsUInt32Number(channels), grid.data()));
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, cmsUInt32Number(channels), identity.data()));
    for (int c = 0; c < channels; ++c) {
        cmsFreeToneCurve(curves[c]);
        cmsFreeToneCurve(identity[c]);
    }
    cmsHPROFILE link = cmsCreateProfilePlaceholder(nullptr);
    // The version has to be set before the tag is written: below version 4 Little CMS stores AToB0
    // as a lut8 or lut16 table, and not as the newer lutAToB type.
    cmsSetProfileVersion(link, 2.1);
    cmsSetDeviceClass(link, cmsSigLinkClass);
    cmsSetColorSpace(link, space);
    // In a device link the PCS field holds the output space. Input and output are the same here
    // because the curves map each ink to itself.
    cmsSetPCS(link, space);
    cmsMLU *description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "test link");
    // cmsWriteTag keeps a duplicate of what it is given, so the description, and further down the
    // pipeline, can be freed before the profile is saved.
    cmsWriteTag(link, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    const bool written = cmsWriteTag(link, cmsSigAToB0Tag, lut);
    cmsPipelineFree(lut);
    // Nothing is saved if the tag was refused, for instance because the pipeline does not fit the
    // table type. The pipeline and profile are released on either path, and the caller only sees
    // false.
    const bool saved = written && cmsSaveProfileToFile(link, QFile::encodeName(file).constData());
    cmsCloseProfile(link);
    return saved;
}

} // namespace

// Runs the exporter end to end: a test loads a synthetic chart into the store, writes a setting
// file, exports to a name starting with "out" and compares the text read back with values computed
// here. All tests share one store, one exporter and one temporary folder, so each loads its own
// chart first and cleanup() removes the outputs. Qt Test calls a "_data" slot to fill the table,
// then runs the slot of the same name once per row.
class tst_Rip : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and parented to this object, so it lives through all tests and
    // is deleted with it.
    CQSDataCenter *store = nullptr;
    CIODataFile *io = nullptr;
    // Holds settings, links and outputs alike. The folder and what is left in it are deleted when
    // the test object goes.
    QTemporaryDir tmp;

    QString path(const QString &name) const { return tmp.filePath(name); }

    // Replaces the store's chart with the given patches, in their order. IDs and device values go
    // to slot 0, the measured spectra with the same IDs to slot 1. The device values are flat,
    // `channels` per patch, so patch i starts at i * channels.
    void loadChart(int channels, const QVector<Patch> &patches)
    {
        store->clearMeasurementData();
        // Slots 0 and 1 are filled below. Slot 4 is where tviTargets later finds the aim
        // densities.
        for (int s = 0; s <= 4; ++s)
            store->ensureSlot(s);
        store->slotHeaders[0].deviceChannelCount = channels;
        QVector<qint32> ids;
        QVector<float> device;
        QVector<float> raw;
        for (const Patch &p : patches) {
            ids.append(p.id);
            // A channel outside the chart matches no column and leaves the row all zero. This
            // holds for paper (-1) and also for the black steps when fourColourChart() is loaded
            // with 3 channels, although their spectra are still those of black.
            for (int c = 0; c < channels; ++c)
                device.append(c == p.channel ? float(p.percent) : 0.0f);
            raw += rawRecord(p.channel, float(p.percent));
        }
        store->patchIds[0] = ids;
        store->deviceValues[0] = device;
        store->rawSpectra[1] = raw;
        store->patchIds[1] = ids;
        // The store is told of one chart that holds all patches, so this count must agree with the
        // ID list.
        store->chartPatchCounts = {qint32(ids.size())};
        store->areaPatchCounts.clear();
    }

    // 44 ramp steps, in the chart order cyan, magenta, yellow, black (the files list
    // yellow first); `skip` leaves one step out.
    static QVector<Patch> fourColourChart(int skipChannel = -2, int skipPercent = -1)
    {
        QVector<Patch> patches;
        // The ID advances only when a patch is appended, so a skipped step leaves no gap. Without
        // magenta 70 %, which would be ID 19, magenta 80 % becomes 19 and the chart ends at 43.
        int id = 1;
        for (int channel = 0; channel < 4; ++channel)
            for (int t = 0; t <= 100; t += 10)
                if (!(channel == skipChannel && t == skipPercent))
                    patches.append({id++, t == 0 ? -1 : channel, t});
        return patches;
    }

    // The 77 single-channel steps by patch ID (orange, blue, white last).
    static QVector<Patch> sixColourChart(int skipChannel = -2, int skipPercent = -1)
    {
        QVector<Patch> patches;
        for (int n = 1; n <= 77; ++n) {
            // The ink comes from the exporter's own table, which takes a zero-based index, hence n
            // - 1. ID 50 is index 49: step 49 % 11 = 5, or 50 %, of ink 4, orange.
            const int ink = lin6cInkOfPatch(n - 1);
            const int t = 10 * ((n - 1) % 11);
            // White steps and the 0 % step of each ink all become paper. White patches keep their
            // percent, which has no effect on paper.
            const int channel = ink == 6 || t == 0 ? -1 : ink;
            // Leaving out paper leaves out every all-zero patch (the White steps too).
            if (!(channel == skipChannel && (t == skipPercent || channel == -1)))
                patches.append({n, channel, t});
        }
        return patches;
    }

    // Writes a setting whose measuring conditions are fixed and whose format, target type,
    // extension and sorting vary. The arguments go into the XML unescaped, which lets
    // `coefficients` be a string of whole elements. An existing file of that name is overwritten,
    // and a failure to open gives an empty name.
    QString writeSetting(const QString &name, const QString &fileFormat, const QString &tviType,
                         const QString &extension = QStringLiteral(".txt"), const QString &coefficients = QString(),
                         const QString &sorting = QStringLiteral("sequence"))
    {
        const QString file = path(name);
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><DataExportSetting><DataExportParameters>"
                               "<FileType><FileFormat>%1</FileFormat><FileExtension>%3</FileExtension></FileType>"
                               "<TVItype>%2</TVItype>%4<DataFormat>ID,DEVICE,DENS</DataFormat>"
                               "<MeasurementCondition>M1</MeasurementCondition><ObserverIlluminant>D50</ObserverIlluminant>"
                               "<Observer>2</Observer><DensityStatus>T</DensityStatus><DensityMode>Absolute</DensityMode>"
                               "<Sorting>%5</Sorting></DataExportParameters></DataExportSetting></Data>\n")
                    .arg(fileFormat, tviType, extension, coefficients, sorting)
                    .toUtf8());
        return file;
    }

    // Status T densities of a fixture patch, computed apart from the writers.
    QVector<float> densities(int channel, float percent)
    {
        CQSColorCalculator calculator(nullptr);
        // The expected densities are comparable only while this condition agrees with the one
        // writeSetting puts in the XML: M1, D50, 2 degree observer, Status T, Absolute.
        CalculationCondition condition;
        condition.measurementCondition = 1;
        condition.illuminant = 2;
        condition.observer = 0;
        condition.densityKind = 6;
        condition.whitePoint[0] = condition.whitePoint[1] = condition.whitePoint[2] = 0;
        // Four densities in the order cyan, magenta, yellow, black. They start at -1, which no
        // fixture patch can have, since reflectances below 1 give positive densities.
        QVector<float> d(4, -1);
        (void)calculator.setupConversion(0, 6, condition, QString(), QString()); // what follows checks the outcome
        (void)calculator.convert(rawRecord(channel, percent).constData(), d.data()); // what follows checks the outcome
        return d;
    }

    static QString fixed(double v) { return QString::number(v, 'f', 3); }

private slots:
    void initTestCase()
    {
        // Switched on before the store is created, so that standard locations looked up from then
        // on are test folders and not the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(tmp.isValid());
        store = new CQSDataCenter(nullptr);
        store->setParent(this);
        io = CIODataFile::attach(store, nullptr);
        store->workingFolder = tmp.path();
    }

    // Qt Test calls this after every test and after every data row. The tests that expect an empty
    // "out*" listing, or an exact list of files, rely on it. Settings and links have other names
    // and stay until they are overwritten or the folder goes.
    void cleanup()
    {
        const QStringList outputs = QDir(tmp.path()).entryList({QStringLiteral("out*")}, QDir::Files);
        for (const QString &file : outputs)
            QFile::remove(path(file));
    }

    // The measurement file against one written by hand: the header, CR LF, tabs, bare
    // zeros, three decimals, yellow first, END_DATA without a line end.
    void fourColourMeasurementFile()
    {
        loadChart(4, fourColourChart());
        const QString setting = writeSetting(QStringLiteral("lin4c.es"), QStringLiteral("SCREEN Lin4c"), QString());
        (void)store->setXmlFileName(setting); // always 0
        QCOMPARE(io->writeLin4cMeasurementFile(path(QStringLiteral("out.dat")), setting, 0), 0);
        QByteArray expected = kHeader4;
        // Maps a file column to its device channel, which is also the index of the density printed
        // there. Row index 16 is column 1, t = 60 - 10 = 50 %, so magenta's density goes into the
        // magenta field of the row with ID 17.
        const int columnChannel[4] = {2, 1, 0, 3};
        for (int i = 0; i < 44; ++i) {
            const int column = i / 11;
            const int t = 10 * (i % 11);
            // The 0 % step is not a bare zero: it carries the density of paper seen through that
            // ink's filter.
            const float d = densities(t == 0 ? -1 : columnChannel[column], float(t)).at(columnChannel[column]);
            // The ID is the row number in the file and not the chart's patch ID. Row 1 is yellow 0
            // %, which has ID 23 in the chart.
            QStringList fields{QString::number(i + 1), "0", "0", "0", "0"};
            fields[column + 1] = fixed(double(d));
            expected += fields.join(QLatin1Char('\t')).toLatin1() + "\r\n";
        }
        expected += "END_DATA";
        QCOMPARE(readAll(path(QStringLiteral("out_meas.txt"))), expected);
        // The RIP format has no NUMBER_OF_SETS: Little CMS refuses it, as the RIP's files are.
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path(QStringLiteral("out_meas.txt"))).constData());
        // The handle is freed before the check because a failing QVERIFY returns from the function
        // at once. Afterwards the pointer is only compared with null.
        if (it8)
            cmsIT8Free(it8);
        QVERIFY(!it8);
        // The measured tone values give back the fixture's dot areas.
        CQSColorCalculator calculator(nullptr);
        for (int channel = 0; channel < 4; ++channel) {
            const float dp = densities(-1, 0).at(channel);
            const float ds = densities(channel, 100).at(channel);
            for (int t = 10; t < 100; t += 10) {
                const float d = densities(channel, float(t)).at(channel);
                // The fixture mixes reflectances linearly, so (1 - 10^(dp - d)) / (1 - 10^(dp -
                // ds)) is the dot area again. The ends are left out, as paper and solid give 0 and
                // 100 by definition.
                QVERIFY(qAbs(calculator.toneValue(&d, &ds, &dp, 1.0f) - float(t)) < 0.01f);
            }
        }
    }

    // Bad charts give a code and leave no file behind.
    void fourColourRefusals_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("skipChannel");
        QTest::addColumn<int>("skipPercent");
        QTest::addColumn<int>("result");
        // Channel 1 at 70 % is left out, so one magenta step is missing while the other ramps are
        // complete.
        QTest::newRow("43 ramp steps") << 4 << 1 << 70 << 5;
        // All 44 patches are present here. Only the channel count is wrong, and it gives the same
        // code.
        QTest::newRow("3-channel chart") << 3 << -2 << -1 << 5;
    }
    void fourColourRefusals()
    {
        QFETCH(int, channels);
        QFETCH(int, skipChannel);
        QFETCH(int, skipPercent);
        QFETCH(int, result);
        loadChart(channels, fourColourChart(skipChannel, skipPercent));
        const QString setting =
            writeSetting(QStringLiteral("lin4c.es"), QStringLiteral("SCREEN Lin 4c"), QStringLiteral("TVIcoefficients"));
        QCOMPARE(io->exportData(path(QStringLiteral("out.txt")), setting, 0, 0), result);
        // No measurement file may remain either, although the setting asks for a target as well.
        // The six-colour export differs, see sixColourTargetGaps.
        QVERIFY(QDir(tmp.path()).entryList({QStringLiteral("out*")}, QDir::Files).isEmpty());
    }

    // TVI targets against an independent Murray-Davies computation; aims above 100 %
    // or below 0 % are clamped, so no "nan" is written.
    void tviTargets_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("coefficients");
        // At 50 % the polynomial adds 100 * (-0.3 / 8 + 0.1 / 4 + 0.2 / 2) = 8.75, an aim of 58.75
        // %. The coefficients sum to 0, so at 100 % nothing is added and the solid keeps its
        // density.
        QTest::newRow("4c ISO-like") << 4 << QStringLiteral("0.0|-0.3|0.1|0.2");
        // Adds 0.8 t: 50 % aims at 90 %, while 60 % would reach 108 % and is held at 100 %, the
        // solid's density.
        QTest::newRow("4c beyond 100") << 4 << QStringLiteral("0|0|0|0.8");
        // Adds -1.5 t, so every step above 0 would aim below zero and is held at 0 %, the density
        // of paper.
        QTest::newRow("4c below 0") << 4 << QStringLiteral("0|0|0|-1.5");
        QTest::newRow("4c malformed") << 4 << QStringLiteral("x|y|z|w");
        QTest::newRow("6c ISO-like") << 6 << QStringLiteral("0.0|-0.3|0.1|0.2");
    }
    void tviTargets()
    {
        QFETCH(int, channels);
        QFETCH(QString, coefficients);
        const QStringList k = coefficients.split(QLatin1Char('|'));
        const QString keys = QStringLiteral("<TVIcoefficient_a>%1</TVIcoefficient_a><TVIcoefficient_b>%2</TVIcoefficient_b>"
                                            "<TVIcoefficient_c>%3</TVIcoefficient_c><TVIcoefficient_d>%4</TVIcoefficient_d>")
                                 .arg(k[0], k[1], k[2], k[3]);
        const bool four = channels == 4;
        loadChart(channels, four ? fourColourChart() : sixColourChart());
        const QString setting = writeSetting(QStringLiteral("tvi.es"), four ? QStringLiteral("SCREEN Lin4c") : QStringLiteral("SCREEN Lin6c"),
                                             QStringLiteral("TVIcoefficients"), QStringLiteral("dat"), keys);
        QCOMPARE(io->exportData(path(QStringLiteral("out.txt")), setting, 0, 0), 0);
        const QByteArray target = readAll(path(QStringLiteral("out_target.dat")));
        QVERIFY(target.startsWith(four ? kHeader4 : kHeader6));
        QVERIFY(target.endsWith("\r\nEND_DATA"));
        QVERIFY(!target.contains("nan") && !target.contains("inf"));
        // Cutting the header off leaves the first data row at index 0. The piece after the last
        // line feed is END_DATA, hence one line more than there are rows.
        const QList<QByteArray> lines = target.mid((four ? kHeader4 : kHeader6).size()).split('\n');
        QCOMPARE(lines.size(), (four ? 44 : 77) + 1);
        double coefficient[4];
        // Text that is no number converts to 0, so the malformed row expects a linear target in
        // which each aim is the step itself.
        for (int i = 0; i < 4; ++i)
            coefficient[i] = double(k[i].toFloat());
        const int columnChannel4[4] = {2, 1, 0, 3};
        // Orange and blue have no filter of their own: orange is read in the yellow density
        // channel (2) and blue in the cyan one (0).
        const int densityChannel6[6] = {0, 1, 2, 3, 2, 0};
        for (int i = 0; i < (four ? 44 : 77); ++i) {
            const QList<QByteArray> fields = lines.at(i).trimmed().split('\t');
            QCOMPARE(fields.size(), four ? 5 : 8);
            QCOMPARE(fields.at(0).toInt(), i + 1);
            const int column = four ? i / 11 : lin6cInkOfPatch(i);
            // White rows have no density to aim at. They are checked as plain zeros and skip the
            // computation below, whose tables hold no entry for column 6.
            if (!four && column == 6) {
                QCOMPARE(lines.at(i).trimmed(), QByteArray::number(i + 1) + "\t0\t0\t0\t0\t0\t0\t0");
                continue;
            }
            const int channel = four ? columnChannel4[column] : column;
            const int densityChannel = four ? channel : densityChannel6[channel];
            const double t = 10.0 * (i % 11);
            const double dp = densities(-1, 0).at(densityChannel);
            const double ds = densities(channel, 100).at(densityChannel);
            const double x = t / 100;
            double aim = t + 100 * (coefficient[0] * x * x * x * x + coefficient[1] * x * x * x + coefficient[2] * x * x
                                    + coefficient[3] * x);
            aim = qBound(0.0, aim, 100.0);
            // Murray-Davies solved for density. An aim of 0 leaves log10(1) and gives dp; an aim
            // of 100 leaves log10(10^(dp - ds)) and gives ds. Without the clamp, an aim far enough
            // above 100 would make the argument negative and the logarithm not a number.
            const double expected = dp - std::log10(1 - aim / 100 * (1 - std::pow(10.0, dp - ds)));
            // One half thousandth allows for the rounding to three decimals in the file, the other
            // for differences in the float computation.
            QVERIFY2(qAbs(fields.at(column + 1).toDouble() - expected) < 0.0005 + 0.0005,
                     qPrintable(QStringLiteral("row %1: %2, expected %3").arg(i + 1).arg(QString(fields.at(column + 1))).arg(expected)));
            for (int c = 1; c < fields.size(); ++c)
                if (c != column + 1)
                    QCOMPARE(fields.at(c), QByteArray("0"));
        }
        // The aims are left in the export slot at full precision.
        const int row = four ? 5 : 5; // cyan 50 % in both fixtures
        const double dp = densities(-1, 0).at(0);
        const double ds = densities(0, 100).at(0);
        // The same polynomial at x = 0.5, whose powers are 1/16, 1/8, 1/4 and 1/2.
        double aim = 50 + 100 * (coefficient[0] / 16 + coefficient[1] / 8 + coefficient[2] / 4 + coefficient[3] / 2);
        aim = qBound(0.0, aim, 100.0);
        // The slot keeps four densities per patch in chart order, so 4 * row is the cyan density
        // of patch index 5. In the four-colour file the same step stands in row 28, because yellow
        // and magenta come first there.
        QVERIFY(qAbs(store->density[4][4 * row] - (dp - std::log10(1 - aim / 100 * (1 - std::pow(10.0, dp - ds))))) < 0.0005);
    }

    // Six-colour rows are the patches with IDs 1..77 themselves; a patch that is no
    // single-channel step, or a missing one, gives a White row.
    void sixColourRowsById()
    {
        QVector<Patch> patches = sixColourChart();
        // Extra patches before the steps and the steps in reverse ID order: an index
        // into a list of single-channel patches would pick the wrong rows.
        std::reverse(patches.begin(), patches.end());
        // Cyan 55 % is a single-ink patch but not on a 10 % step, and its ID lies outside 1 to 77.
        // Both extra patches also shift every index by two.
        patches.prepend({500, 0, 55});
        patches.prepend({600, -1, 0});
        patches.erase(std::remove_if(patches.begin(), patches.end(), [](const Patch &p) { return p.id == 50; }),
                      patches.end()); // orange 50 %
        loadChart(6, patches);
        // Magenta 10 % (ID 13) becomes a two-ink mixture: no single-channel step.
        const int mixed = store->patchIds[0].indexOf(13);
        // Adds 20 % cyan to the device values only. The spectrum stays that of magenta 10 %, so
        // the row can turn White only because of the device values.
        store->deviceValues[0][6 * mixed] = 20;
        const QString setting = writeSetting(QStringLiteral("lin6c.es"), QStringLiteral("SCREEN Lin 6c"), QStringLiteral("CGATS"));
        (void)store->setXmlFileName(setting); // always 0
        QCOMPARE(io->writeLin6cMeasurementFile(path(QStringLiteral("out.txt")), setting, 0), 0);
        const QByteArray text = readAll(path(QStringLiteral("out_meas.txt")));
        QVERIFY(text.startsWith(kHeader6));
        const QList<QByteArray> lines = text.mid(kHeader6.size()).split('\n');
        QCOMPARE(lines.size(), 78);
        const int densityChannel6[6] = {0, 1, 2, 3, 2, 0};
        for (int n = 1; n <= 77; ++n) {
            const int ink = lin6cInkOfPatch(n - 1);
            const int t = 10 * ((n - 1) % 11);
            QStringList fields{QString::number(n), "0", "0", "0", "0", "0", "0", "0"};
            // The missing patch 50 and the mixture 13 keep their row and ID with zeros in all
            // columns, so the file always has 77 rows.
            if (ink < 6 && n != 50 && n != 13)
                fields[ink + 1] = fixed(double(densities(t == 0 ? -1 : ink, float(t)).at(densityChannel6[ink])));
            QCOMPARE(QString::fromLatin1(lines.at(n - 1).trimmed()), fields.join(QLatin1Char('\t')));
        }
    }

    // Six-colour targets need paper and the C, M, Y, K solids; orange or blue without
    // a solid become White rows.
    void sixColourTargetGaps_data()
    {
        QTest::addColumn<int>("skipChannel");
        QTest::addColumn<int>("skipPercent");
        QTest::addColumn<int>("result");
        // Without the orange solid there is no ds to scale the aims with, so the whole orange ramp
        // drops out, not just its last step.
        QTest::newRow("no 100 % orange") << 4 << 100 << 0;
        QTest::newRow("no 100 % magenta") << 1 << 100 << 5;
        // Channel -1 removes 17 patches, the 11 White steps and the 0 % step of each of the six
        // inks. The percent of 0 plays no part in that case.
        QTest::newRow("no paper") << -1 << 0 << 5;
    }
    void sixColourTargetGaps()
    {
        QFETCH(int, skipChannel);
        QFETCH(int, skipPercent);
        QFETCH(int, result);
        loadChart(6, sixColourChart(skipChannel, skipPercent));
        const QString setting = writeSetting(QStringLiteral("lin6c.es"), QStringLiteral("SCREEN Lin6c"),
                                             QStringLiteral("TVIcoefficients"), QStringLiteral("txt"),
                                             QStringLiteral("<TVIcoefficient_d>0.1</TVIcoefficient_d>"));
        QCOMPARE(io->exportData(path(QStringLiteral("out.txt")), setting, 0, 0), result);
        QCOMPARE(QFile::exists(path(QStringLiteral("out_target.txt"))), result == 0);
        // The measurement file must exist even when the target is refused with code 5, as it does
        // not need the solids.
        QVERIFY(QFile::exists(path(QStringLiteral("out_meas.txt"))));
        if (result != 0)
            return;
        const QList<QByteArray> lines = readAll(path(QStringLiteral("out_target.txt"))).mid(kHeader6.size()).split('\n');
        // IDs 45 to 55 are the orange ramp, the fifth group of eleven.
        for (int n = 45; n <= 55; ++n)
            QCOMPARE(lines.at(n - 1).trimmed(), QByteArray::number(n) + "\t0\t0\t0\t0\t0\t0\t0");
        QVERIFY(lines.at(55).contains("\t0\t0\t0\t0\t0\t"));
        QVERIFY(!lines.at(60).split('\t').at(6).startsWith("0\r"));
    }

    // Names: beside the name as given (a dot inside it stays), a taken name replaced
    // (the window asks first); only a bare suffix is taken from the setting.
    void fileNames_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        // The suffix of the given name is dropped and the new one comes from the setting, here
        // written as a file-dialog pattern with "*.".
        QTest::newRow("dotted") << "out.pdf" << "*.txt" << QStringList() << "out_meas.txt";
        QTest::newRow("bare") << "out" << "csv" << QStringList() << "out_meas.csv";
        QTest::newRow("taken") << "out.txt" << ".txt" << QStringList{"out_meas.txt", "out_target.txt"} << "out_meas.txt";
        // Everything after the first dot would be lost if the name were cut there, giving
        // IT8_meas.txt. That file is created beforehand so that the two names can be told apart.
        QTest::newRow("dotted name") << "IT8.7-4_QUORIN-3_A4_00001" << ".txt" << QStringList{"IT8_meas.txt"}
                                     << "IT8.7-4_QUORIN-3_A4_00001_meas.txt";
        // A separator in the extension could lead out of the folder, so the expected result is an
        // empty name.
        QTest::newRow("path in extension") << "out.txt" << "txt/../x" << QStringList() << "";
        QTest::newRow("space in extension") << "out.txt" << "t xt" << QStringList() << "";
    }
    void fileNames()
    {
        QFETCH(QString, output);
        QFETCH(QString, extension);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        // The files only need to exist; they stay empty. An unchanged result in the "taken" row
        // shows that no number is added to avoid them.
        for (const QString &name : existing) {
            QFile f(path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString name = CIODataFile::ripFileName(path(output), extension, QStringLiteral("_meas"));
        // An empty expectation is compared as an empty string directly, because path() of an empty
        // name would still return the folder.
        QCOMPARE(name, expected.isEmpty() ? QString() : path(expected));
    }

    void badExtensionWritesNothing()
    {
        loadChart(4, fourColourChart());
        const QString setting =
            writeSetting(QStringLiteral("bad.es"), QStringLiteral("SCREEN Lin4c"), QString(), QStringLiteral("txt/../x"));
        QCOMPARE(io->exportData(path(QStringLiteral("out.txt")), setting, 0, 0), 70001);
        // With an empty TVItype a good extension yields out.txt as well as out_meas.txt, so the
        // empty listing shows that the refusal also stops the CGATS.17 export.
        QVERIFY(QDir(tmp.path()).entryList({QStringLiteral("out*")}, QDir::Files).isEmpty());
        // A folder that cannot be written: 70001, nothing left.
        (void)store->setXmlFileName(writeSetting(QStringLiteral("good.es"), QStringLiteral("SCREEN Lin4c"), QString())); // always 0
        QCOMPARE(io->writeLin4cMeasurementFile(QStringLiteral("/nonexistent/folder/out.txt"), setting, 0), 70001);
    }

    // Without a TVI or G7 target the CGATS.17 export follows the measurement file;
    // "SCREEN" without Lin4c/Lin6c is a CGATS.17 export.
    void screenDispatch_data()
    {
        QTest::addColumn<QString>("fileFormat");
        QTest::addColumn<QString>("tviType");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("Lin4c, empty TVItype") << "SCREEN Lin4c" << "" << QStringList{"out.txt", "out_meas.txt"};
        QTest::newRow("other SCREEN") << "SCREEN" << "TVIcoefficients" << QStringList{"out.txt"};
        QTest::newRow("Lin4c, TVI") << "SCREEN, Lin 4c" << "TVIcoefficients" << QStringList{"out_meas.txt", "out_target.txt"};
    }
    void screenDispatch()
    {
        QFETCH(QString, fileFormat);
        QFETCH(QString, tviType);
        QFETCH(QStringList, files);
        loadChart(4, fourColourChart());
        const QString setting = writeSetting(QStringLiteral("dispatch.es"), fileFormat, tviType);
        QCOMPARE(io->exportData(path(QStringLiteral("out.txt")), setting, 0, 0), 0);
        // The listing is sorted by name and compared whole, so an additional file fails the test
        // just as a missing one does.
        QCOMPARE(QDir(tmp.path()).entryList({QStringLiteral("out*")}, QDir::Files, QDir::Name), files);
    }

    // ---- Correction curves ----

    void correctionCurves_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("gamma");
        // The link is read with its own channels, whatever chart is loaded.
        QTest::addColumn<int>("loaded");
        QTest::newRow("identity CMYK") << 4 << 1.0 << 4;
        QTest::newRow("gamma CMYK") << 4 << 1.6 << 4;
        QTest::newRow("identity 6 channels") << 6 << 1.0 << 6;
        QTest::newRow("gamma 7 channels") << 7 << 0.8 << 7;
        QTest::newRow("gamma 6 channels, CMYK chart loaded") << 6 << 1.4 << 4;
        QTest::newRow("gamma CMYK, 6-channel chart loaded") << 4 << 1.4 << 6;
    }
    void correctionCurves()
    {
        QFETCH(int, channels);
        QFETCH(double, gamma);
        QFETCH(int, loaded);
        // Indexed by channels - 4, so 4 channels give CMYK and 7 give the seven-colour space.
        const cmsColorSpaceSignature spaces[] = {cmsSigCmykData, cmsSig5colorData, cmsSig6colorData, cmsSig7colorData};
        const QString link = path(QStringLiteral("link.icc"));
        QVERIFY(writeCurveLink(link, spaces[channels - 4], channels, gamma));
        // One paper patch is enough: the curves are sampled from the link, and the chart
        // contributes only its channel count, which must not influence the result.
        loadChart(loaded, {{1, -1, 0}});
        const QString csv = path(QStringLiteral("out.csv"));
        QCOMPARE(io->writeCorrectionCurves(csv, QString(), link), 0);
        const QList<QByteArray> lines = readAll(csv).split('\n');
        // A header, 11 steps and the empty piece after the final line end.
        QCOMPARE(lines.size(), 13);
        QVERIFY(lines.last().isEmpty());
        QByteArray header = "SAMPLE_ID;INPUT;CMYK_C;CMYK_M;CMYK_Y;CMYK_K";
        // Channels past black are named by the total and their own number, so a six-channel link
        // adds PC6_5 and PC6_6.
        for (int k = 5; k <= channels; ++k)
            header += QStringLiteral(";PC%1_%2").arg(channels).arg(k).toLatin1();
        QCOMPARE(lines.at(0), header + "\r");
        const ViewArrays &curves = store->viewArrays;
        QCOMPARE(curves.curveStepCount1, 11);
        QCOMPARE(curves.curveOutput1.size(), 11 * channels);
        QCOMPARE(curves.curveOutput2.size(), 11 * channels);
        for (int s = 0; s <= 10; ++s) {
            const QList<QByteArray> fields = lines.at(s + 1).trimmed().split(';');
            QCOMPARE(fields.size(), 2 + channels);
            QCOMPARE(fields.at(0).toInt(), s + 1);
            QCOMPARE(fields.at(1).toInt(), 10 * s);
            // With gamma 1.6 the 50 % step should give 100 * 0.5^1.6, about 32.99.
            const double expected = 100 * std::pow(s / 10.0, gamma);
            for (int c = 0; c < channels; ++c) {
                QVERIFY2(qAbs(fields.at(2 + c).toDouble() - expected) < 0.02,
                         qPrintable(QStringLiteral("step %1 channel %2: %3").arg(s).arg(c).arg(QString(fields.at(2 + c)))));
                // The curve arrays run step by step with the channels side by side: step 5 of
                // channel 2 in a four-channel link is index 22.
                QCOMPARE(curves.curveInput1.at(s * channels + c), float(10 * s));
                // For an identity link the second output must print as zero. Removing the sign
                // accepts a tiny negative value that prints as "-0.00", while -0.01 would still
                // fail.
                if (gamma == 1.0)
                    QCOMPARE(QString::number(double(curves.curveOutput2.at(s * channels + c)), 'f', 2).remove('-'),
                             QStringLiteral("0.00"));
            }
        }
    }

    // The CSV against ArgyllCMS's own look-up of the same link.
    void correctionCurvesMatchArgyll()
    {
        const QString xicclu = QStandardPaths::findExecutable(QStringLiteral("xicclu"));
        if (xicclu.isEmpty())
            QSKIP("ArgyllCMS (xicclu) is not installed");
        const QString link = path(QStringLiteral("argyll.icc"));
        QVERIFY(writeCurveLink(link, cmsSigCmykData, 4, 1.7));
        loadChart(4, {{1, -1, 0}});
        const QString csv = path(QStringLiteral("out.csv"));
        QCOMPARE(io->writeCorrectionCurves(csv, QString(), link), 0);
        QByteArray input;
        // Two look-ups per step: cyan, magenta and yellow together without black, then black
        // alone. Step s therefore has its results at 2 * s and 2 * s + 1, 22 in all.
        for (int s = 0; s <= 10; ++s)
            input += QStringLiteral("%1 %1 %1 0\n0 0 0 %1\n").arg(10 * s).toLatin1();
        QProcess process;
        // "-s 100" makes xicclu read and print device values as 0 to 100, the scale of the CSV.
        process.start(xicclu, {QStringLiteral("-s"), QStringLiteral("100"), link});
        QVERIFY(process.waitForStarted());
        process.write(input);
        // xicclu reads until its input ends, so without closing the channel it would keep waiting
        // and waitForFinished would run into its 30 seconds.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(30000));
        QVector<QVector<double>> outputs;
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            // The last arrow is the one before the output values, whatever stands between input
            // and result. Lines without an arrow are not results. The text from "[" on names the
            // colour space and is cut off before splitting.
            const int arrow = line.lastIndexOf("->");
            if (arrow < 0)
                continue;
            QByteArray values = line.mid(arrow + 2).trimmed();
            values = values.left(values.indexOf('['));
            QVector<double> v;
            for (const QByteArray &field : values.simplified().split(' '))
                v.append(field.toDouble());
            outputs.append(v);
        }
        QCOMPARE(outputs.size(), 22);
        const QList<QByteArray> lines = readAll(csv).split('\n');
        for (int s = 0; s <= 10; ++s) {
            const QList<QByteArray> fields = lines.at(s + 1).trimmed().split(';');
            // The first three CSV columns after ID and input are compared with the CMY look-up,
            // and column 5, black, with the look-up of black alone.
            for (int c = 0; c < 3; ++c)
                QVERIFY(qAbs(fields.at(2 + c).toDouble() - outputs.at(2 * s).at(c)) <= 0.01 + 0.005);
            QVERIFY(qAbs(fields.at(5).toDouble() - outputs.at(2 * s + 1).at(3)) <= 0.01 + 0.005);
        }
    }

    // Refusals keep the old CSV and the curves; an unwritable CSV still fills them.
    void correctionCurveRefusals()
    {
        const QString csv = path(QStringLiteral("out.csv"));
        {
            // The inner block closes the file, so "old" is on disk before the exporter is given
            // that name.
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        const QString link = path(QStringLiteral("identity.icc"));
        QVERIFY(writeCurveLink(link, cmsSigCmykData, 4, 1.0));
        loadChart(4, {{1, -1, 0}});
        // A recognisable value that no refused call may replace; it is checked after the three
        // refusals.
        store->viewArrays.curveOutput1 = {42.0f};
        QCOMPARE(io->writeCorrectionCurves(csv, QString(), path(QStringLiteral("missing.icc"))), 70021);
        // The CSV itself serves as a link that exists but is no ICC profile. It gives the same
        // code as the missing file before it.
        QCOMPARE(io->writeCorrectionCurves(csv, QString(), csv), 70021);
        // A link of three channels has no black to sample.
        const QString cmy = path(QStringLiteral("cmy.icc"));
        QVERIFY(writeCurveLink(cmy, cmsSigCmyData, 3, 1.0));
        QCOMPARE(io->writeCorrectionCurves(csv, QString(), cmy), 70021);
        QVERIFY(io->lastExchangeError.contains(QStringLiteral("cmy.icc")));
        QCOMPARE(readAll(csv), QByteArray("old"));
        QCOMPARE(store->viewArrays.curveOutput1, QVector<float>{42.0f});
        loadChart(4, {{1, -1, 0}});
        // Sampling comes before writing: the call reports 70001, yet the curves hold 11 steps of 4
        // channels, 44 values.
        QCOMPARE(io->writeCorrectionCurves(QStringLiteral("/nonexistent/folder/c.csv"), QString(), link), 70001);
        QCOMPARE(store->viewArrays.curveOutput1.size(), 44);
        // An empty CSV name asks for the curves only and counts as success. No file is touched, as
        // the next check shows.
        QCOMPARE(io->writeCorrectionCurves(QString(), QString(), link), 0);
        QCOMPARE(readAll(csv), QByteArray("old"));
    }

    // A G7 correction reaches the RIP only as gentle, rising tone curves that keep
    // the paper; each row spoils one channel of an otherwise plausible set.
    void implausibleCorrections_data()
    {
        QTest::addColumn<int>("channels");
        // The channel counts from 0 here, whereas the messages count from 1, so channel 2 in the
        // table is "channel 3" in the text.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("step");
        QTest::addColumn<float>("output");
        QTest::addColumn<QString>("why");
        // The two plausible rows write back the value the curve has anyway, 0 at 0 % and 100 at
        // 100 %, and expect an empty reason.
        QTest::newRow("plausible 4") << 4 << 0 << 0 << 0.0f << QString();
        QTest::newRow("plausible 6") << 6 << 5 << 10 << 100.0f << QString();
        // The undisturbed curve gives 30 - 0.32 * 30 * 70 / 100 = 23.28 here. The curve also falls
        // again at 40 %, but the excessive move is the reason reported.
        QTest::newRow("yellow solid at 30 %") << 4 << 2 << 3 << 100.0f << QStringLiteral("channel 3 moves 30 % to 100.0 %");
        QTest::newRow("ink on paper") << 4 << 3 << 0 << 2.0f << QStringLiteral("channel 4 puts ink on the paper (2.0 %)");
        // The undisturbed value at 50 % is 42, so 40 at 60 % goes down instead of up. The move
        // from 60 to 40 % alone is not what gets reported.
        QTest::newRow("folds back") << 6 << 4 << 6 << 40.0f << QStringLiteral("channel 5 falls from 42.0 % to 40.0 % at 60 %");
        QTest::newRow("no number") << 4 << 1 << 5 << float(std::nan("")) << QStringLiteral("channel 2 has no value at 50 %");
    }

    void implausibleCorrections()
    {
        QFETCH(int, channels);
        QFETCH(int, channel);
        QFETCH(int, step);
        QFETCH(float, output);
        QFETCH(QString, why);
        // A press some 8 % too heavy in the midtones: the curves lighten it.
        ViewArrays curves;
        for (int s = 0; s <= 10; ++s)
            for (int c = 0; c < channels; ++c) {
                const float in = 10.0f * s;
                curves.curveInput1.append(in);
                // The shift is a parabola that vanishes at 0 and 100 % and is largest in the
                // middle: 50 - 0.32 * 50 * 50 / 100 = 42. Paper and solid stay where they are, and
                // the curve rises throughout.
                curves.curveOutput1.append(in - 0.32f * in * (100.0f - in) / 100.0f);
            }
        curves.curveOutput1[step * channels + channel] = output;
        QCOMPARE(implausibleRipCorrection(curves), why);
        // One output fewer than there are inputs no longer makes a complete set, so a reason is
        // expected in every row, the plausible ones included.
        curves.curveOutput1.removeLast();
        QVERIFY(!implausibleRipCorrection(curves).isEmpty());
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(tst_Rip)
#include "tst_rip.moc"
