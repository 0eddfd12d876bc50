// The ENVI reader against files of GDAL and python3-spectral, hostile headers, and the
// hyperspectral camera module on cubes that the bench writes.
#include "instruments/enviimage.h"
#include "instruments/inst_spec1.h"
#include "instruments/instrumentcontrol.h"
#include "instruments/measurethread.h"
#include "platform/instruments/enviwriter.h"
#include "platform/instruments/simbench.h"
#include "tests/instruments/common/timerticks.h"

#include <lcms2.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// QVERIFY returns from the function it stands in, so this helper has to be void, and a failed open
// marks the test failed but lets the caller run on. The file is closed, and so flushed, when f
// goes out of scope, which lets callers read it back straight away.
void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Up to 1 MiB the file really holds the bytes, each 0x01, as for the 47 and 48 byte rows. Anything
// larger is only resized.
void writeBytes(const QString &path, qint64 size)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Large sizes make a sparse file: nothing is written, the size is only claimed.
    if (size > (qint64(1) << 20))
        QVERIFY(f.resize(size));
    else
        f.write(QByteArray(int(size), '\x01'));
}

// The program's standard output, or a null string when it failed to run or failed.
QString run(const QString &program, const QStringList &args)
{
    // A program that can't be started, crashes, exits non-zero or runs past 60 seconds gives the
    // null string.
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    // The leading line keeps the result non-null for a program that succeeds without printing, so
    // isNull() means failure alone. Callers that read the output have to drop this first line.
    return QStringLiteral("ok\n") + QString::fromLocal8Bit(p.readAllStandardOutput());
}

// X, Y and Z come on a scale where white has Y = 100, while Little CMS's D50 white has Y = 1,
// hence the division. With D50 white itself scaled by 100 the result is L = 100, a = b = 0.
cmsCIELab labOf(double X, double Y, double Z)
{
    cmsCIEXYZ x{X / 100, Y / 100, Z / 100};
    cmsCIELab l;
    cmsXYZ2Lab(cmsD50_XYZ(), &l, &x);
    return l;
}

} // namespace

// QtTest runs the private slots as tests. A slot with the suffix _data supplies the rows for the
// slot of the same name, which then runs once per row.
class TestEnvi : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row, so every one starts from what
    // simbench::reset() leaves.
    void init() { simbench::reset(); }

    void headerLines();
    void parseFloatList_data();
    void parseFloatList();
    void bilIndexAndByteOrder();
    void hostileHeaders_data();
    void hostileHeaders();
    void sixtyFourBitTypes();
    void againstGdalAndSpectral_data();
    void againstGdalAndSpectral();
    void cameraMeasuresKnownReflectances();
    void cameraRefusesBadInput_data();
    void cameraRefusesBadInput();
};

void TestEnvi::headerLines()
{
    QTemporaryDir dir;
    // One header holds the awkward cases: a comment containing an equals sign, a braced value over
    // two lines, a line with an empty key, and a key given twice.
    writeText(dir.filePath("a.hdr"), "ENVI\n# a comment = 1\nwavelength = {400.5,\n  410.5 }\n= skipped\nlines = 2\nlines = 3\n");
    EnviImage e;
    QCOMPARE(e.parseHeader(dir.filePath("a.hdr").toStdString()), EnviImage::Ok);
    QCOMPARE(QString::fromStdString(e.headerValue("ENVI")), QStringLiteral("ENVI"));
    // The second line follows the trimmed first one directly; the last one untrimmed.
    QCOMPARE(QString::fromStdString(e.headerValue("wavelength")), QStringLiteral("{400.5,  410.5 }"));
    // The later of two equal keys wins. cameraRefusesBadInput relies on this when it appends a
    // second wavelength line to a finished header.
    QCOMPARE(QString::fromStdString(e.headerValue("lines")), QStringLiteral("3"));
    QVERIFY(e.headerValue("# a comment").empty());
    // The three entries are ENVI, wavelength and lines. The comment and the line without a key add
    // nothing, and the repeated key replaces its value instead of adding one.
    QCOMPARE(e.values.size(), size_t(3));
}

void TestEnvi::parseFloatList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<float>>("values");
    QTest::newRow("blanks") << "{1, 2.5, 3}" << QVector<float>{1, 2.5f, 3};
    QTest::newRow("no blanks") << "{1,2.5,3}" << QVector<float>{1, 2.5f, 3};
    // Text that is not a number ends the list instead of being skipped, so the 3 after it is lost
    // as well.
    QTest::newRow("stops at text") << "{1, x, 3}" << QVector<float>{1};
    QTest::newRow("empty") << "{}" << QVector<float>{};
}

void TestEnvi::parseFloatList()
{
    QFETCH(QString, text);
    QFETCH(QVector<float>, values);
    const std::vector<float> got = EnviImage::parseFloatList(text.toStdString());
    QCOMPARE(QVector<float>(got.begin(), got.end()), values);
}

void TestEnvi::bilIndexAndByteOrder()
{
    QTemporaryDir dir;
    // 3 lines, 4 samples, 2 bands of big-endian uint16: element k holds k.
    QByteArray data;
    // The high byte comes first and is zero, so reading element 14 in the wrong byte order would
    // give 14 * 256 = 3584 and fail the comparison below.
    for (int k = 0; k < 24; ++k) {
        data.append(char(0));
        data.append(char(k));
    }
    writeText(dir.filePath("c.dat"), data);
    writeText(dir.filePath("c.hdr"), "ENVI\nsamples = 4\nlines = 3\nbands = 2\ndata type = 12\ninterleave = bil\nbyte order = 1\n");
    EnviImage e(dir.filePath("c.dat").toStdString());
    QCOMPARE(e.readHeader(dir.filePath("c.hdr").toStdString()), EnviImage::Ok);
    EnviImage::Cube cube;
    QCOMPARE(e.readCube(&cube), EnviImage::Ok);
    uint64_t raw;
    // The arguments are row, column and band, counted from 0. In BIL order the element is row *
    // bands * samples + band * samples + column, here 1 * 2 * 4 + 1 * 4 + 2 = 14.
    QCOMPARE(EnviImage::valueAt(cube, 1, 2, 1, &raw), EnviImage::Ok);
    QCOMPARE(EnviImage::toDouble(12, raw), 14.0);
    // Rows run from 0 to 2, so row 3 is the first one out of range. raw still holds 14 from the
    // call above, so the next check shows that a refused index sets it to zero.
    QCOMPARE(EnviImage::valueAt(cube, 3, 0, 0, &raw), EnviImage::BadIndex);
    QCOMPARE(raw, uint64_t(0));
    // A sub-cube keeps the values of its ranges.
    EnviImage::Request r;
    // The upper ends are exclusive: bands 1 to 2 is the second band alone, and rows 1 to 3 are the
    // last two of three.
    r.bandFrom = 1, r.bandTo = 2, r.rowFrom = 1, r.rowTo = 3, r.columnFrom = 1, r.columnTo = 3;
    EnviImage::Cube sub;
    QCOMPARE(e.readSubCube(r, &sub), EnviImage::Ok);
    // Indexes in a sub-cube start again at 0, so (0, 1, 0) here is (1, 2, 1) in the full cube and
    // must give the same 14.
    QCOMPARE(EnviImage::valueAt(sub, 0, 1, 0, &raw), EnviImage::Ok);
    QCOMPARE(EnviImage::toDouble(12, raw), 14.0);
}

void TestEnvi::hostileHeaders_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<qint64>("dataBytes");
    QTest::addColumn<int>("error");
    // These sizes need 4 * 3 * 2 elements of 2 bytes, 48 bytes in all. That is why 48 is the sound
    // length below and 47 is one byte short.
    const QByteArray dims = "samples = 4\nlines = 3\nbands = 2\ndata type = 12\ninterleave = bsq\n";
    QTest::newRow("names itself") << QByteArray("ENVI\nheader = h.hdr\n") << qint64(48) << int(EnviImage::UnsafeFileName);
    QTest::newRow("header outside") << QByteArray("ENVI\nheader = ../h.hdr\n") << qint64(48) << int(EnviImage::UnsafeFileName);
    QTest::newRow("data by path") << QByteArray("ENVI\ndata = /etc/passwd\n" + dims) << qint64(48) << int(EnviImage::UnsafeFileName);
    QTest::newRow("0 bands") << QByteArray("ENVI\nsamples = 4\nlines = 3\nbands = 0\n") << qint64(48) << int(EnviImage::BadSize);
    // 2147483648 is one more than a signed 32-bit integer can hold.
    QTest::newRow("2^31 lines") << QByteArray("ENVI\nsamples = 4\nlines = 2147483648\nbands = 2\n") << qint64(48) << int(EnviImage::BadSize);
    QTest::newRow("truncated data") << QByteArray("ENVI\n" + dims) << qint64(47) << int(EnviImage::DataTooShort);
    // The claim is 10^6 * 10^6 * 60000 * 8 = 4.8 * 10^17 bytes. It still fits in 64 bits, so the
    // comparison with the 48 bytes present is what must refuse it.
    QTest::newRow("huge sizes, tiny file") << QByteArray("ENVI\nsamples = 1000000\nlines = 1000000\nbands = 60000\ndata type = 5\n") << qint64(48) << int(EnviImage::DataTooShort);
    QTest::newRow("offset past the end") << QByteArray("ENVI\nheader offset = 100\n" + dims) << qint64(48) << int(EnviImage::DataTooShort);
    QTest::newRow("unknown interleave") << QByteArray("ENVI\ninterleave = bxq\n") << qint64(48) << int(EnviImage::UnknownInterleave);
    QTest::newRow("complex data") << QByteArray("ENVI\ndata type = 6\n") << qint64(48) << int(EnviImage::UnknownDataType);
    QTest::newRow("empty") << QByteArray() << qint64(48) << int(EnviImage::NoHeaderValues);
    QTest::newRow("sound") << QByteArray("ENVI\n" + dims) << qint64(48) << int(EnviImage::Ok);
    // Files that hold what their headers claim, sparse: refused before anything is
    // reserved, never allocated.
    QTest::newRow("5.7 GB cube") << QByteArray("ENVI\nsamples = 11393\nlines = 125661\nbands = 2\ndata type = 12\n")
                                 << qint64(11393) * 125661 * 2 * 2 << int(EnviImage::TooLarge);
    // The file is as long as the header claims, 2 * 10^12 bytes, so the length check passes and
    // only the limit on the cube's size can refuse it.
    QTest::newRow("2 TB cube") << QByteArray("ENVI\nsamples = 1000000\nlines = 1000000\nbands = 1\ndata type = 12\n")
                               << qint64(1000000) * 1000000 * 2 << int(EnviImage::TooLarge);
}

// A row may be refused by readHeader or by readCube; the first error met is the one compared, so
// the rows don't fix which step has to find it.
void TestEnvi::hostileHeaders()
{
    QFETCH(QByteArray, header);
    QFETCH(qint64, dataBytes);
    QFETCH(int, error);
    QTemporaryDir dir;
    writeText(dir.filePath("h.hdr"), header);
    writeBytes(dir.filePath("h.dat"), dataBytes);
    EnviImage e(dir.filePath("h.dat").toStdString());
    EnviImage::Error got = e.readHeader(dir.filePath("h.hdr").toStdString());
    if (got == EnviImage::Ok) {
        EnviImage::Cube cube;
        got = e.readCube(&cube);
        // The size is in bytes, 24 elements of 2, and not in elements.
        if (got == EnviImage::Ok)
            QCOMPARE(cube.data.size(), size_t(48));
    }
    QCOMPARE(int(got), error);
}

void TestEnvi::sixtyFourBitTypes()
{
    QTemporaryDir dir;
    const qint64 values[2] = {-5, 7};
    // The numbers are written as they lie in memory, and the header says byte order 0,
    // little-endian. The test therefore expects to run on a little-endian machine.
    writeText(dir.filePath("s.dat"), QByteArray(reinterpret_cast<const char *>(values), 16));
    // The same 16 bytes are read under both types, so only the interpretation differs. As
    // unsigned, the bits of -5 are 2^64 - 5, which the expected value gets from the same cast.
    for (const char *type : {"14", "15"}) {
        writeText(dir.filePath("s.hdr"), QByteArray("ENVI\nsamples = 2\nlines = 1\nbands = 1\nbyte order = 0\ndata type = ") + type + "\n");
        EnviImage e(dir.filePath("s.dat").toStdString());
        QCOMPARE(e.readHeader(dir.filePath("s.hdr").toStdString()), EnviImage::Ok);
        EnviImage::Cube cube;
        QCOMPARE(e.readCube(&cube), EnviImage::Ok);
        const std::vector<double> first = EnviImage::spectrumAt(cube, 0, 0);
        // ENVI: 14 is a signed, 15 an unsigned 64-bit integer.
        QCOMPARE(first[0], QByteArray(type) == "14" ? -5.0 : double(uint64_t(-5)));
        // 7 reads alike under both types; it shows that the second sample is found 8 bytes after
        // the first.
        QCOMPARE(EnviImage::spectrumAt(cube, 0, 1)[0], 7.0);
    }
}

void TestEnvi::againstGdalAndSpectral_data()
{
    QTest::addColumn<int>("interleave");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<bool>("throughGdal");
    // The index is also the reader's interleave code: 0 for BSQ, 1 for BIL, 2 for BIP. Each gets a
    // little-endian row converted by GDAL and a big-endian row that the bench writes itself, six
    // rows in all.
    for (int i = 0; i < 3; ++i) {
        const char *name = i == 0 ? "BSQ" : i == 1 ? "BIL" : "BIP";
        QTest::newRow(qPrintable(QString("%1 from gdal_translate").arg(name))) << i << false << true;
        QTest::newRow(qPrintable(QString("%1 big-endian").arg(name))) << i << true << false;
    }
}

void TestEnvi::againstGdalAndSpectral()
{
    QFETCH(int, interleave);
    QFETCH(bool, bigEndian);
    QFETCH(bool, throughGdal);
    const QString python = QStringLiteral("/usr/bin/python3");
    // This skips only when the interpreter itself is absent. If python3 exists but the import
    // fails, control goes on to the next check, which skips with the message for the missing
    // module.
    if (run(python, {QStringLiteral("-c"), QStringLiteral("import spectral")}).isNull() && !QFile::exists(python))
        QSKIP("python3 is not installed");
    if (!run(python, {QStringLiteral("-c"), QStringLiteral("import spectral; print(1)")}).endsWith(QLatin1String("1\n")))
        QSKIP("python3-spectral is not installed");
    QTemporaryDir dir;
    simbench::EnviCubeSpec spec;
    // Lines, samples and bands all differ, so a reader that swaps two axes can't pass by accident.
    spec.lines = 12;
    spec.samples = 14;
    spec.bands = 9;
    spec.chartRows = 1;
    spec.chartColumns = 1;
    // For GDAL the source is written as BSQ, and gdal_translate makes the interleave under test.
    spec.interleave = throughGdal ? 0 : interleave;
    spec.bigEndian = bigEndian;
    std::string error;
    QVERIFY(simbench::writeEnviCube(dir.path().toStdString(), "src", spec, &error));
    QString base = dir.filePath("src");
    if (throughGdal) {
        const QString gdal = QStandardPaths::findExecutable(QStringLiteral("gdal_translate"));
        if (gdal.isEmpty())
            QSKIP("gdal_translate (gdal-bin) is not installed");
        const char *name = interleave == 0 ? "BSQ" : interleave == 1 ? "BIL" : "BIP";
        QVERIFY(!run(gdal, {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("ENVI"), QStringLiteral("-co"),
                            QStringLiteral("INTERLEAVE=%1").arg(QLatin1String(name)), base + ".dat", dir.filePath("g.dat")})
                     .isNull());
        // From here the test reads GDAL's data file and the header GDAL wrote beside it, not the
        // bench's own pair.
        base = dir.filePath("g");
        // GDAL writes the wavelengths under its own key; this reader takes what it gets.
        const QString info = run(QStringLiteral("gdalinfo"), {base + ".dat"});
        // gdalinfo gives samples before lines. If it can't run, the string is null and this check
        // fails.
        QVERIFY(info.contains(QStringLiteral("Size is 14, 12")));
        QVERIFY(info.contains(QStringLiteral("Band 9 ")));
    }
    EnviImage e((base + ".dat").toStdString());
    QCOMPARE(e.readHeader((base + ".hdr").toStdString()), EnviImage::Ok);
    QCOMPARE(e.interleave, interleave);
    EnviImage::Cube cube;
    QCOMPARE(e.readCube(&cube), EnviImage::Ok);
    // spectral is the independent reader: it prints the full spectrum of the first pixel, one in
    // the middle and the last, a line each. The pixels table below must list the same pixels in
    // the same order.
    const QString script = QStringLiteral("import spectral\nimg = spectral.open_image('%1.hdr')\n"
                                          "for r, c in ((0, 0), (5, 6), (11, 13)):\n"
                                          "    print(' '.join(str(float(v)) for v in img[r, c, :].flatten()))\n")
                               .arg(base);
    QStringList lines = run(python, {QStringLiteral("-c"), script}).split('\n', Qt::SkipEmptyParts);
    // Three pixels and the "ok" line that run() puts in front.
    QCOMPARE(lines.size(), 4);
    lines.removeFirst();
    const int pixels[3][2] = {{0, 0}, {5, 6}, {11, 13}};
    for (int i = 0; i < 3; ++i) {
        const QStringList v = lines[i].split(' ');
        const std::vector<double> ours = EnviImage::spectrumAt(cube, pixels[i][0], pixels[i][1]);
        QCOMPARE(int(ours.size()), v.size());
        for (int b = 0; b < v.size(); ++b)
            QCOMPARE(ours[size_t(b)], v[b].toDouble());
    }
}

void TestEnvi::cameraMeasuresKnownReflectances()
{
    std::vector<simmodel::Patch> chart;
    // The patches fill 4 rows of 6, row by row, so patch 8 is row 1, column 2. The values spread
    // over 0 to 100: patch 1 has (29 + 2 * 41) % 101 = 10 as its third.
    for (int i = 0; i < 24; ++i) {
        simmodel::Patch p;
        p.row = i / 6;
        p.column = i % 6;
        for (int k = 0; k < 4; ++k)
            p.values[k] = float((i * 29 + k * 41) % 101);
        chart.push_back(p);
    }
    simbench::setChart(chart);
    QTemporaryDir dir;
    simbench::EnviCubeSpec spec;
    std::string error;
    QVERIFY(simbench::writeEnviCube(dir.path().toStdString(), "chart", spec, &error));

    // The lambda refers to dir, so dir has to outlive every call of it. Both camera tests install
    // a chooser for their own folder.
    InstrumentControl::setFolderChooser([&dir] { return dir.path(); });
    InstrumentControl c;
    DeviceConnectParams p;
    p.deviceType = 15;
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), 0);
    int count;
    // Generous limits: the capture runs seconds on a busy machine; they only catch a hang.
    QTRY_COMPARE_WITH_TIMEOUT(c.getStatus(&count), 3, 60000);
    QCOMPARE(c.calibrate(), 0);
    // c is declared before the thread that holds a pointer to it, so it is destroyed after the
    // thread.
    MeasureThread thread;
    thread.control = &c;
    QVector<MeasResult> results;
    QVector<CaptureImage> images;
    int finished = 0;
    // As context object of the connections, receiver makes the lambdas run on the test's thread
    // even for signals emitted on another one. The vectors below therefore need no lock, but they
    // fill only while the test processes events.
    QObject receiver;
    TimerTicks ticks("Inst_SPEC1");
    connect(&thread, &MeasureThread::notifyMeasResult, &receiver, [&](const MeasResult &r, int) {
        results << r;
        // A slow receiver of the last result (a question on screen): the camera's own
        // ticks go on meanwhile, and the finish must still come.
        if (results.size() == 24) {
            // The wait ends after four more ticks: from 10 it goes on until the count is 14. It
            // processes events itself, so other signals can arrive while this handler is still
            // running.
            const int from = ticks.count();
            (void)QTest::qWaitFor([&] { return ticks.count() > from + 3; }, 10000); // the finish is checked below
        }
    });
    connect(&thread, &MeasureThread::notifyCaptureImage, &receiver, [&](const CaptureImage &i) { images << i; });
    connect(&thread, &MeasureThread::notifyFinished, &receiver, [&] { ++finished; });
    // All connections are in place before the thread starts and the capture begins, so no signal
    // is missed.
    thread.start();
    QCOMPARE(c.setStartCapture(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(images.size(), 1, 60000);
    QCOMPARE(images[0].width, spec.samples);
    QCOMPARE(images[0].height, spec.lines);

    TZ6_RecognitionDefinition d{};
    d.areaCount = 1;
    d.patchCount = 24;
    // The first number is the rows of the area and the second its columns. They must agree with i
    // / 6 and i % 6 below and multiply to patchCount.
    d.areas[0][0] = 4;
    d.areas[0][1] = 6;
    QCOMPARE(c.setRecognition(RecognitionRequest{4, &d, nullptr, {0, 0}}), 0);
    MeasurePoints points;
    // The order of the points matters: results[i] is later compared with patch i, so the points go
    // in row by row, just as the rows of the reference file do.
    for (int i = 0; i < 24; ++i) {
        int x, y;
        simbench::enviPatchCentre(spec, i / 6, i % 6, &x, &y);
        points.push_back(TZ6_PatchMeasurePoint{x, y, 0, i / 6, i % 6});
    }
    QCOMPARE(c.setMeasurePoints(points), 0);
    points.clear(); // the module keeps its own copy
    c.setMode(0, 0, 1);
    QCOMPARE(c.setStartMeasurement(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 60000);
    // Checked directly after the first finish signal, so the finish must not overtake any result.
    QCOMPARE(results.size(), 24);
    QVERIFY(thread.stop());

    // Against ArgyllCMS: the cube's known reflectances through spec2cie.
    const QString spec2cie = QStandardPaths::findExecutable(QStringLiteral("spec2cie"));
    const QString transicc = QStandardPaths::findExecutable(QStringLiteral("transicc"));
    if (spec2cie.isEmpty() || transicc.isEmpty()) {
        (void)c.disconnectDevice(); // the instrument is let go whatever it answers
        QSKIP("spec2cie (argyll) or transicc (liblcms2-utils) is not installed");
    }
    QFile in(dir.filePath("in.ti3"));
    QVERIFY(in.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream s(&in);
    // The known reflectance at 5 nm over the visible range, as the cube holds it.
    s << "CTI3\n\nKEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"81\"\nKEYWORD \"SPECTRAL_START_NM\"\nSPECTRAL_START_NM \"380.0\"\n"
      << "KEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"780.0\"\nKEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"100.0\"\n"
      << "KEYWORD \"DEVICE_CLASS\"\nDEVICE_CLASS \"OUTPUT\"\nCOLOR_REP \"CMYK_XYZ\"\n\nNUMBER_OF_FIELDS 86\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K";
    // From 380 to 780 in steps of 5 makes 81 columns, and with SAMPLE_ID and the four CMYK columns
    // the 86 fields announced above. Changing the range or step means changing those header
    // numbers too.
    for (int nm = 380; nm <= 780; nm += 5)
        s << " SPEC_" << nm;
    s << "\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 24\nBEGIN_DATA\n";
    for (int i = 0; i < 24; ++i) {
        // The ink amounts stay zero for each patch; only the spectrum differs.
        s << (i + 1) << " 0.0 0.0 0.0 0.0";
        // enviReflectance gives a fraction, while the header sets the norm to 100.
        for (int nm = 380; nm <= 780; nm += 5)
            s << ' ' << QString::number(simbench::enviReflectance(i / 6, i % 6, nm) * 100.0, 'f', 6);
        s << '\n';
    }
    s << "END_DATA\n";
    // Closing the file makes the text stream write out its buffer, so spec2cie finds the complete
    // table.
    in.close();
    // D50 has to match the white point in labOf, or the two Lab values would not be comparable.
    QVERIFY(!run(spec2cie, {QStringLiteral("-i"), QStringLiteral("D50"), QStringLiteral("-o"), QStringLiteral("1931_2"), in.fileName(), dir.filePath("out.ti3")}).isNull());
    QFile out(dir.filePath("out.ti3"));
    QVERIFY(out.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList all = QString::fromLatin1(out.readAll()).split('\n');
    const int formatLine = all.indexOf(QStringLiteral("BEGIN_DATA_FORMAT"));
    const QStringList fields = all[formatLine + 1].split(' ', Qt::SkipEmptyParts);
    // The column is found by name because its position depends on what spec2cie writes. The a and
    // b values are taken from the two columns after it.
    const int l = fields.indexOf(QStringLiteral("LAB_L"));
    // indexOf compares whole lines, so BEGIN_DATA does not match the earlier BEGIN_DATA_FORMAT.
    int row = all.indexOf(QStringLiteral("BEGIN_DATA")) + 1;
    double worst = 0, worstRgb = 0;
    QByteArray labs;
    for (int i = 0; i < 24; ++i, ++row) {
        const QStringList v = all[row].split(' ', Qt::SkipEmptyParts);
        cmsCIELab theirs{v[l].toDouble(), v[l + 1].toDouble(), v[l + 2].toDouble()};
        cmsCIELab ours = labOf(results[i].X, results[i].Y, results[i].Z);
        worst = qMax(worst, cmsCIE2000DeltaE(&ours, &theirs, 1, 1, 1));
        // Collects the camera's own Lab values as transicc's input, one line per patch, so the
        // scan is checked against the measurement of the same cube.
        labs += QByteArray::number(ours.L, 'f', 6) + ' ' + QByteArray::number(ours.a, 'f', 6) + ' ' + QByteArray::number(ours.b, 'f', 6) + '\n';
    }
    qInfo("camera against spec2cie: largest CIEDE2000 %.4f", worst);
    QVERIFY(worst <= 0.1);
    // The scan's sRGB at each patch centre against Little CMS's built-in sRGB.
    QProcess t;
    t.start(transicc, {QStringLiteral("-i"), QStringLiteral("*Lab"), QStringLiteral("-o"), QStringLiteral("*sRGB"), QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-n")});
    QVERIFY(t.waitForStarted());
    t.write(labs);
    // transicc reads until its input ends; without this it would go on waiting and the next check
    // would time out.
    t.closeWriteChannel();
    QVERIFY(t.waitForFinished(30000));
    QStringList rgbLines;
    // Only lines of exactly three fields are colours; banners and other text are dropped. The
    // count below makes sure line i still belongs to patch i.
    for (const QString &line : QString::fromLatin1(t.readAllStandardOutput()).split('\n'))
        if (line.split(' ', Qt::SkipEmptyParts).size() == 3 && !line.contains(QLatin1String("LittleCMS")))
            rgbLines << line;
    QCOMPARE(rgbLines.size(), 24);
    for (int i = 0; i < 24; ++i) {
        int x, y;
        simbench::enviPatchCentre(spec, i / 6, i % 6, &x, &y);
        // The scan has three bytes per pixel and no padding between rows. At a width of 100, the
        // pixel x = 5, y = 2 would start at byte (200 + 5) * 3 = 615.
        const uchar *px = reinterpret_cast<const uchar *>(images[0].pixels.constData()) + (y * images[0].width + x) * 3;
        const QStringList v = rgbLines[i].split(' ', Qt::SkipEmptyParts);
        // transicc leaves colours outside sRGB unclipped; a scan's bytes are clipped.
        for (int k = 0; k < 3; ++k)
            worstRgb = qMax(worstRgb, qAbs(double(px[k]) - qBound(0.0, v[k].toDouble(), 255.0)));
    }
    qInfo("camera scan against transicc: largest difference %.2f", worstRgb);
    // One step of a byte is allowed; rounding alone can account for half of it.
    QVERIFY(worstRgb <= 1.0);
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestEnvi::cameraRefusesBadInput_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("no data file pair") << "nodata";
    QTest::newRow("wavelengths differ from bands") << "wavelengths";
    QTest::newRow("NaN wavelength") << "nan";
    // Here the cube stays intact and the fault lies in the recognition definition that the test
    // passes later.
    QTest::newRow("no patch columns") << "columns";
    QTest::newRow("scan beyond 32 bits") << "huge";
}

void TestEnvi::cameraRefusesBadInput()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    simbench::EnviCubeSpec spec;
    // One patch covers the small cube, so the point (8, 8) used below lies inside the 16 by 16
    // pixels.
    spec.lines = 16;
    spec.samples = 16;
    spec.bands = 20;
    spec.chartRows = 1;
    spec.chartColumns = 1;
    std::string error;
    QVERIFY(simbench::writeEnviCube(dir.path().toStdString(), "chart", spec, &error));
    if (damage == QLatin1String("nodata"))
        QFile::remove(dir.filePath("chart.dat"));
    if (damage == QLatin1String("huge")) {
        // 11,393 x 125,661 pixels: three bytes each wrap a 32-bit size to 23 bytes. The
        // data file claims its size sparsely.
        QFile h(dir.filePath("chart.hdr"));
        QVERIFY(h.open(QIODevice::WriteOnly | QIODevice::Text));
        // The count is 1,431,655,773 pixels, and three times that is 2^32 + 23. Two wavelengths
        // for two bands keep the rest of the header consistent, so that the size is the only
        // reason to refuse it.
        h.write("ENVI\nsamples = 11393\nlines = 125661\nbands = 2\ndata type = 12\ninterleave = bil\n"
                "wavelength = {400, 700}\n");
        h.close();
        QFile d(dir.filePath("chart.dat"));
        QVERIFY(d.open(QIODevice::WriteOnly));
        // The length equals what the header claims; a shorter file would be refused as too short
        // before its size mattered.
        QVERIFY(d.resize(qint64(11393) * 125661 * 2 * 2));
    }
    if (damage == QLatin1String("wavelengths") || damage == QLatin1String("nan")) {
        QFile h(dir.filePath("chart.hdr"));
        // Appending leaves the writer's header as it is, and the later wavelength line replaces
        // the earlier one. In the "wavelengths" row that leaves two values for 20 bands.
        QVERIFY(h.open(QIODevice::Append | QIODevice::Text));
        h.write(damage == QLatin1String("nan") ? "wavelength = {400, nan, 420}\n" : "wavelength = {400, 410}\n");
    }
    InstrumentControl::setFolderChooser([&dir] { return dir.path(); });
    InstrumentControl c;
    DeviceConnectParams p;
    p.deviceType = 15;
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), 0);
    int count;
    QTRY_COMPARE_WITH_TIMEOUT(c.getStatus(&count), 3, 60000);
    (void)c.calibrate(); // what follows checks the outcome
    // The states as the polling thread sees them (the module pauses on this thread).
    MeasureThread thread;
    thread.control = &c;
    QVector<int> states;
    QObject receiver;
    connect(&thread, &MeasureThread::notifyStateChanged, &receiver, [&states](int s) { states << s; });
    thread.start();
    QCOMPARE(c.setStartCapture(), 0);
    if (damage == QLatin1String("huge")) {
        // "Error, out of memory", then ready again; nothing was allocated.
        QTRY_VERIFY_WITH_TIMEOUT(states.contains(15) && states.last() == 6, 15000);
        QVERIFY(!states.contains(9));
        QVERIFY(c.getCaptureImage().isNull());
    } else if (damage != QLatin1String("columns")) {
        QTRY_VERIFY_WITH_TIMEOUT(states.contains(10) && states.last() == 6, 15000);
        // State 9 is where a successful capture arrives, as the "columns" branch shows, so it must
        // not appear for a refused cube.
        QVERIFY(!states.contains(9));
        QVERIFY(c.getCaptureImage().isNull());
    } else {
        // The cube is sound in this row, so the capture succeeds and the refusal has to come
        // later, at the measurement.
        QTRY_COMPARE_WITH_TIMEOUT(c.getStatus(&count), 9, 60000);
        TZ6_RecognitionDefinition d{};
        // d is zeroed, so one patch is announced for an area of no rows and no columns.
        // setRecognition still accepts it; the error shows only when a result is asked for, as
        // state 14.
        d.patchCount = 1; // and no columns in the first area
        QCOMPARE(c.setRecognition(RecognitionRequest{4, &d, nullptr, {0, 0}}), 0);
        // what follows checks the outcome
        (void)c.setMeasurePoints(MeasurePoints{TZ6_PatchMeasurePoint{8, 8, 0, 0, 0}});
        QVERIFY(!c.getMeasResult(1));
        QCOMPARE(c.getStatus(&count), 14);
    }
    // The polling thread ends first, so nothing else asks for the state during the last checks.
    QVERIFY(thread.stop());
    // Whatever the damage was, cancelling answers -1 and leaves the device in state 6, ready for
    // another capture. In the "columns" row this is the step out of state 14.
    QCOMPARE(c.setCancelMeasurement(0), -1);
    QCOMPARE(c.getStatus(&count), 6);
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

// The guiless main gives the tests an event loop without needing a display. The moc file is
// included because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(TestEnvi)
#include "tst_envi.moc"
