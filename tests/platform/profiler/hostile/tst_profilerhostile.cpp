#include "platform/instruments/simmodel.h"
#include "platform/profiler/vkpgridfit.h"
#include "platform/profiler/vkpmeasurementdata.h"
#include "platform/profiler/vkprofiler.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

namespace {

QByteArray cxfObject(const QByteArray& id, const QByteArray& inner)
{
    return "<cc:Object ObjectType=\"Target\" Id=\"" + id + "\" Name=\"patch " + id + "\"><cc:ColorValues>" + inner
        + "</cc:ColorValues></cc:Object>\n";
}

QByteArray cmykElement(int c, int m, int y, int k)
{
    return "<cc:ColorCMYK><cc:Cyan>" + QByteArray::number(c) + "</cc:Cyan><cc:Magenta>" + QByteArray::number(m)
        + "</cc:Magenta><cc:Yellow>" + QByteArray::number(y) + "</cc:Yellow><cc:Black>" + QByteArray::number(k)
        + "</cc:Black></cc:ColorCMYK>";
}

QByteArray labElement(const QByteArray& l, const QByteArray& a = "0", const QByteArray& b = "0")
{
    return "<cc:ColorCIELab><cc:L>" + l + "</cc:L><cc:A>" + a + "</cc:A><cc:B>" + b + "</cc:B></cc:ColorCIELab>";
}

QByteArray cxfDocument(const QByteArray& objects, const QByteArray& resources = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"
           "<cc:Resources>"
        + resources + "<cc:ObjectCollection>\n" + objects + "</cc:ObjectCollection></cc:Resources></cc:CxF>\n";
}

// Twenty patches; from the second on, each carries stray ink values before its own
// CMYK element (outside any colour element, so they belong to nothing).
QByteArray strayDeviceValues()
{
    QByteArray objects;
    for (int i = 1; i <= 20; ++i) {
        const QByteArray stray = i == 1 ? QByteArray() : QByteArray("<cc:Cyan>77</cc:Cyan><cc:Black>66</cc:Black>");
        objects += cxfObject("p" + QByteArray::number(i), stray + labElement(QByteArray::number(100 - i)) + cmykElement(i, 0, 0, 0));
    }
    return cxfDocument(objects);
}

QByteArray spectralDocument(const QByteArray& start, const QByteArray& increment, const QByteArray& values)
{
    const QByteArray range = "<cc:ColorSpecification Id=\"s\"><cc:MeasurementSpec><cc:WavelengthRange StartWL=\"" + start
        + "\" Increment=\"" + increment + "\"/></cc:MeasurementSpec></cc:ColorSpecification>";
    return cxfDocument(cxfObject("p1", cmykElement(0, 0, 0, 0) + "<cc:ReflectanceSpectrum StartWL=\"" + start + "\">" + values
                                           + "</cc:ReflectanceSpectrum>"),
                       range);
}

// A CGATS table of the given fields and rows, cells as written.
QByteArray cgatsTable(const QByteArrayList& fields, const QList<QByteArrayList>& rows)
{
    QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS " + QByteArray::number(fields.size()) + "\nBEGIN_DATA_FORMAT\n" + fields.join(' ')
        + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(rows.size()) + "\nBEGIN_DATA\n";
    for (const QByteArrayList& row : rows)
        text += row.join(' ') + '\n';
    return text + "END_DATA\n";
}

const QByteArrayList labFields{"SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "LAB_L", "LAB_A", "LAB_B"};

// 81 patches, every ink at 0, 50 and 100 % with every other; paper first. A plausible
// press: lightness falls with each ink, hue follows the chromatic inks.
QList<QByteArrayList> cmykLabRows()
{
    QList<QByteArrayList> rows;
    for (int c : {0, 50, 100})
        for (int m : {0, 50, 100})
            for (int y : {0, 50, 100})
                for (int k : {0, 50, 100}) {
                    const double l = 95.0 - 0.25 * c - 0.3 * m - 0.1 * y - 0.6 * k;
                    rows << QByteArrayList{QByteArray::number(rows.size() + 1), QByteArray::number(c), QByteArray::number(m),
                                           QByteArray::number(y), QByteArray::number(k), QByteArray::number(qMax(l, 5.0), 'f', 2),
                                           QByteArray::number(0.2 * (m - c), 'f', 2), QByteArray::number(0.3 * (y - c), 'f', 2)};
                }
    return rows;
}

QByteArray cmykLabChart()
{
    return cgatsTable(labFields, cmykLabRows());
}

// The same patches with one cell written differently.
QByteArray labChartWith(int row, const char* field, const QByteArray& cell)
{
    QList<QByteArrayList> rows = cmykLabRows();
    rows[row][labFields.indexOf(field)] = cell;
    return cgatsTable(labFields, rows);
}

// The patches as reflectance spectra 380 to 730 nm (flat, of the patch's lightness) in
// place of L*a*b*, as fractions; one cell written differently.
QByteArray spectralChartWith(int row, int wavelength, const QByteArray& cell)
{
    QByteArrayList fields{"SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    for (int nm = 380; nm <= 730; nm += 10)
        fields << "SPECTRAL_NM" + QByteArray::number(nm);
    QList<QByteArrayList> rows;
    for (const QByteArrayList& lab : cmykLabRows()) {
        QByteArrayList r = lab.mid(0, 5);
        const double reflectance = std::pow((lab[5].toDouble() + 16.0) / 116.0, 3.0);
        for (int nm = 380; nm <= 730; nm += 10)
            r << (rows.size() == row && nm == wavelength ? cell : QByteArray::number(reflectance, 'f', 4));
        rows << r;
    }
    return cgatsTable(fields, rows);
}

QByteArray xyzChartWith(int row, int column, const QByteArray& cell)
{
    const QByteArrayList fields{"SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "XYZ_X", "XYZ_Y", "XYZ_Z"};
    QList<QByteArrayList> rows;
    for (const QByteArrayList& lab : cmykLabRows()) {
        const double y = 100.0 * std::pow((lab[5].toDouble() + 16.0) / 116.0, 3.0);
        QByteArrayList r = lab.mid(0, 5);
        r << QByteArray::number(0.9642 * y, 'f', 3) << QByteArray::number(y, 'f', 3) << QByteArray::number(0.8249 * y, 'f', 3);
        if (rows.size() == row)
            r[5 + column] = cell;
        rows << r;
    }
    return cgatsTable(fields, rows);
}

// Debian's characterisation data (icc-profiles-free); empty when not installed.
QByteArray characterisation(const char* name)
{
    QFile file(QLatin1String("/usr/share/color/icc/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A characterisation's patches as ID, CMYK and L*a*b*; empty when not installed.
QList<QByteArrayList> characterisationRows(const char* name)
{
    const QByteArray text = characterisation(name);
    cmsHANDLE it8 = text.isEmpty() ? nullptr : cmsIT8LoadFromMem(nullptr, text.constData(), cmsUInt32Number(text.size()));
    if (!it8)
        return {};
    QList<QByteArrayList> rows;
    const int count = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    for (int r = 0; r < count; ++r) {
        QByteArrayList row;
        for (const QByteArray& field : labFields)
            row << QByteArray(cmsIT8GetDataRowCol(it8, r, cmsIT8FindDataFormat(it8, field.constData())));
        rows << row;
    }
    cmsIT8Free(it8);
    return rows;
}

// FOGRA39L's patches as ID, CMYK and L*a*b*, each row passed through edit(row) first.
QByteArray fogra39With(const std::function<void(QByteArrayList&)>& edit)
{
    QList<QByteArrayList> rows = characterisationRows("FOGRA39L.ti3");
    if (rows.isEmpty())
        return QByteArray();
    for (QByteArrayList& row : rows)
        edit(row);
    return cgatsTable(labFields, rows);
}

// The simulated instruments' reading (M1, D50 XYZ) of patches printed on the ink-on-paper
// model: patches of colorFormat (1 RGB, 2 CMYK, n > 2 CMYK and n - 2 further inks), each
// as its device values.
QByteArray simulatedMeasurement(int colorFormat, const QList<QVector<double>>& patches)
{
    const int channels = colorFormat == 1 ? 3 : colorFormat == 2 ? 4 : colorFormat + 2;
    QByteArrayList fields{"SAMPLE_ID"};
    for (int c = 0; c < channels; ++c)
        fields << (colorFormat == 1   ? QByteArrayList{"RGB_R", "RGB_G", "RGB_B"}.at(c)
                       : colorFormat == 2 ? QByteArrayList{"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"}.at(c)
                                          : "PC" + QByteArray::number(channels) + "_" + QByteArray::number(c + 1));
    fields << "XYZ_X" << "XYZ_Y" << "XYZ_Z";
    QList<QByteArrayList> rows;
    for (const QVector<double>& device : patches) {
        simmodel::Patch patch;
        patch.colorFormat = colorFormat;
        QByteArrayList row{QByteArray::number(rows.size() + 1)};
        for (int c = 0; c < channels; ++c) {
            patch.values[c] = float(device.at(c));
            row << QByteArray::number(device.at(c));
        }
        double bands[simmodel::kBands];
        simmodel::reflectance(patch, simmodel::M1, bands);
        float reflectance[simmodel::kBands], xyz[3];
        std::copy(bands, bands + simmodel::kBands, reflectance);
        simmodel::reflectanceXyz(reflectance, xyz);
        for (float v : xyz)
            row << QByteArray::number(v, 'f', 4);
        rows << row;
    }
    return cgatsTable(fields, rows);
}

// Every combination of the levels over channels, keeping those that pass filter.
QList<QVector<double>> grid(int channels, const QVector<double>& levels, const std::function<bool(const QVector<double>&)>& filter = {})
{
    QList<QVector<double>> patches;
    QVector<double> device(channels);
    int total = 1;
    for (int c = 0; c < channels; ++c)
        total *= levels.size();
    for (int i = 0; i < total; ++i) {
        for (int c = 0, rest = i; c < channels; ++c, rest /= levels.size())
            device[c] = levels.at(rest % levels.size());
        if (!filter || filter(device))
            patches << device;
    }
    return patches;
}

QByteArray message(vkpParameters parameters)
{
    char answer[vkpAnswerSize];
    vkpParametersMessage(parameters, answer);
    return QByteArray(answer);
}

// The chart as both data keys, at the smallest profile size.
void setChart(vkpParameters parameters, const QByteArray& chart)
{
    QCOMPARE(vkpSetParameter(parameters, "DCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "PCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "ProfileSize", "0"), 0);
}

} // namespace

class TestProfilerHostile : public QObject
{
    Q_OBJECT

private slots:
    void cxfDocuments_data();
    void cxfDocuments();
    void tableSizeLimit_data();
    void tableSizeLimit();
    void numberKeys_data();
    void numberKeys();
    void shippedSettingsPass();
    void settingFiles_data();
    void settingFiles();
    void measurementValues_data();
    void measurementValues();
    void patchesSpanDevice_data();
    void patchesSpanDevice();
    void pressPlausible_data();
    void pressPlausible();
    void misreadCopies_data();
    void misreadCopies();
    void referenceProfiles_data();
    void referenceProfiles();
    void gridFitTakesNan();

private:
    // A build of parameters into name in the test's folder ends with code and leaves
    // no file there.
    void buildRefused(vkpParameters parameters, const char* name, int code);

    QTemporaryDir dir;
};

void TestProfilerHostile::buildRefused(vkpParameters parameters, const char* name, int code)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile::remove(path);
    vkpText output = vkpCreateText();
    vkpSetText(output, path.toUtf8().constData());
    const int result = vkpBuildProfile(parameters, output, nullptr, nullptr);
    vkpFreeText(output);
    QCOMPARE(result, code);
    QVERIFY(!QFile::exists(path));
}

// A CxF3 file as File > Import Measurement hands it to the tool: taken whole (every
// patch with its own values, as Little CMS reads the converted table) or refused with
// the object named, never half read.
void TestProfilerHostile::cxfDocuments_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("patches");  // 0: refused
    QTest::addColumn<QString>("message");
    // Values the first patch must carry, "FIELD=value" apart by spaces.
    QTest::addColumn<QString>("firstPatch");
    QTest::newRow("stray ink values while the list grows") << strayDeviceValues() << 20 << QString() << QString();
    QTest::newRow("nan in L*a*b*") << cxfDocument(cxfObject("p1", cmykElement(0, 0, 0, 0) + labElement("95"))
                                                 + cxfObject("p7", cmykElement(100, 0, 0, 0) + labElement("nan")))
                                   << 0 << "CxF object \"p7\": L*a*b* \"nan\" is not a finite number" << QString();
    QTest::newRow("inf ink") << cxfDocument(cxfObject("p1", cmykElement(0, 0, 0, 0) + labElement("95"))
                                            + cxfObject("cyan", "<cc:ColorCMYK><cc:Cyan>inf</cc:Cyan><cc:Magenta>0</cc:Magenta>"
                                                                "<cc:Yellow>0</cc:Yellow><cc:Black>0</cc:Black></cc:ColorCMYK>"
                                                                + labElement("50")))
                             << 0 << "CxF object \"cyan\": device value \"inf\" is not a finite number" << QString();
    QTest::newRow("-inf reflectance") << spectralDocument("380", "10", "0.5 -inf 0.5 0.5") << 0
                                      << "CxF object \"p1\": reflectance \"-inf\" is not a finite number" << QString();
    QTest::newRow("word for a number") << cxfDocument(cxfObject("p1", cmykElement(0, 0, 0, 0) + labElement("bright")))
                                       << 0 << "CxF object \"p1\": L*a*b* \"bright\" is not a finite number" << QString();
    QTest::newRow("step that overflows") << spectralDocument("380", "2000000000", "0.5 0.5 0.5 0.5") << 0
                                         << "CxF spectra from 380 nm in steps of 2000000000 nm over 4 bands lie outside 100 to 2500 nm" << QString();
    QTest::newRow("start that overflows") << spectralDocument("2147483647", "10", "0.5 0.5") << 0
                                          << "CxF spectra from 2147483647 nm in steps of 10 nm over 2 bands lie outside 100 to 2500 nm" << QString();
    QTest::newRow("plain spectra") << spectralDocument("380", "10", "0.5 0.6 0.7 0.8") << 1 << QString() << QString();
    // Each value is taken by its element's name, wherever it stands among its siblings.
    QTest::newRow("named children out of order")
        << cxfDocument(cxfObject("p1", "<cc:ColorCIELab><cc:B>-3</cc:B><cc:L>50</cc:L><cc:A>7</cc:A></cc:ColorCIELab>"
                                       "<cc:ColorCMYK><cc:Black>40</cc:Black><cc:Yellow>30</cc:Yellow><cc:Cyan>10</cc:Cyan>"
                                       "<cc:Magenta>20</cc:Magenta></cc:ColorCMYK>"))
        << 1 << QString() << "LAB_L=50 LAB_A=7 LAB_B=-3 CMYK_C=10 CMYK_M=20 CMYK_Y=30 CMYK_K=40";
    QTest::newRow("only L*") << cxfDocument(cxfObject("p1", cmykElement(0, 0, 0, 0) + "<cc:ColorCIELab><cc:L>95</cc:L></cc:ColorCIELab>"))
                             << 0 << "CxF object \"p1\": ColorCIELab gives 1 of its 3 values; A, B missing" << QString();
    QTest::newRow("L* twice") << cxfDocument(cxfObject("p1", "<cc:ColorCIELab><cc:L>95</cc:L><cc:L>5</cc:L><cc:A>0</cc:A>"
                                                             "<cc:B>0</cc:B></cc:ColorCIELab>"))
                              << 0 << "CxF object \"p1\": ColorCIELab gives L twice" << QString();
    // Three of four inks in the first object dropped every object's device values.
    QTest::newRow("partial CMYK") << cxfDocument(cxfObject("p1", "<cc:ColorCMYK><cc:Cyan>0</cc:Cyan><cc:Magenta>0</cc:Magenta>"
                                                                 "<cc:Yellow>0</cc:Yellow></cc:ColorCMYK>" + labElement("95"))
                                                 + cxfObject("p2", cmykElement(100, 0, 0, 0) + labElement("55")))
                                  << 0 << "CxF object \"p1\": ColorCMYK gives 3 of its 4 values; Black missing" << QString();
    QTest::newRow("device values in some objects only")
        << cxfDocument(cxfObject("p1", labElement("95")) + cxfObject("p2", cmykElement(100, 0, 0, 0) + labElement("55")))
        << 0 << "CxF object \"p2\" gives CMYK values, the first object \"p1\" no device values" << QString();
    QTest::newRow("L*a*b* in some objects only")
        << cxfDocument(cxfObject("p1", cmykElement(0, 0, 0, 0) + labElement("95")) + cxfObject("p2", cmykElement(100, 0, 0, 0)))
        << 0 << "CxF object \"p2\" lacks L*a*b* values, the first object \"p1\" gives them" << QString();
    // The inner object ended the outer one early: the outer was refused for lacking the
    // L*a*b* that stood after the inner one.
    QTest::newRow("nested object")
        << cxfDocument(cxfObject("p1", cmykElement(0, 0, 0, 0) + labElement("95"))
                       + "<cc:Object ObjectType=\"Target\" Id=\"p2\" Name=\"patch p2\"><cc:ColorValues>" + cmykElement(100, 0, 0, 0)
                       + cxfObject("p3", cmykElement(0, 100, 0, 0) + labElement("48")) + labElement("55")
                       + "</cc:ColorValues></cc:Object>\n")
        << 0 << "CxF object \"p3\" stands inside object \"p2\"; a colour object holds no other" << QString();
    QTest::newRow("duplicate Id") << cxfDocument(cxfObject("p1", cmykElement(0, 0, 0, 0) + labElement("95"))
                                                 + cxfObject("p2", cmykElement(50, 0, 0, 0) + labElement("75"))
                                                 + cxfObject("p1", cmykElement(100, 0, 0, 0) + labElement("55")))
                                  << 0 << "CxF objects #1 and #3 share the Id \"p1\"" << QString();
    QTest::newRow("no objects") << cxfDocument(QByteArray()) << 0 << "The CxF document holds no colour object" << QString();
    QTest::newRow("no values") << cxfDocument(cxfObject("p1", QByteArray())) << 0
                               << "The CxF objects give no device, L*a*b* or spectral values" << QString();
    QTest::newRow("broken XML") << QByteArray("<cc:CxF xmlns:cc=\"x\"><cc:Object Id=\"p1\">") << 0
                                << "The CxF document is no well-formed XML (line 1: Premature end of document.)" << QString();
}

void TestProfilerHostile::cxfDocuments()
{
    QFETCH(QByteArray, document);
    QFETCH(int, patches);
    QFETCH(QString, message);
    QFETCH(QString, firstPatch);
    const QString in = dir.filePath(QStringLiteral("in.cxf"));
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    QFile::remove(out);
    QFile file(in);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(document);
    file.close();

    vkpFileTool tool = vkpCreateFileTool();
    const int added = vkpFileToolCommand(tool, "AddFile", in.toUtf8().constData(), 0, 0);
    char answer[vkpAnswerSize];
    QCOMPARE(vkpFileToolMessage(tool, answer), 0);
    const QString said = QString::fromUtf8(answer);
    if (added == 0)
        QCOMPARE(vkpFileToolCommand(tool, "SaveFile", out.toUtf8().constData(), 0, 0), 0);
    vkpFreeFileTool(tool);
    if (patches == 0) {
        QCOMPARE(added, int(vkpErrorMeasurementData));
        QCOMPARE(said, message);
        QVERIFY(!QFile::exists(out));
        return;
    }
    QCOMPARE(added, 0);
    QVERIFY(said.isEmpty());
    QFile saved(out);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, text.constData(), cmsUInt32Number(text.size()));
    QVERIFY(it8);
    QCOMPARE(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")), patches);
    for (const QString& field : firstPatch.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QCOMPARE(cmsIT8GetDataDbl(it8, "1", field.section(QLatin1Char('='), 0, 0).toLatin1().constData()),
                 field.section(QLatin1Char('='), 1).toDouble());
    if (patches == 20) {
        // Each patch keeps its own four inks: nothing stray was added to any of them.
        for (int i = 1; i <= 20; ++i) {
            const QByteArray id = QByteArray::number(i);
            QCOMPARE(cmsIT8GetDataDbl(it8, id.constData(), "CMYK_C"), double(i));
            QCOMPARE(cmsIT8GetDataDbl(it8, id.constData(), "CMYK_K"), 0.0);
            QCOMPARE(cmsIT8GetDataDbl(it8, id.constData(), "LAB_L"), double(100 - i));
        }
    }
    cmsIT8Free(it8);
}

// A number no builder can take is refused by its key before the build starts: the check
// names it with the bound it passes, the build returns its own code, says the same and
// leaves no file. A word is no number, whatever a builder would have made of it: "3OO"
// left the total to its default, "9O" moved the later limits onto the wrong inks. The
// data are four inks, which bound the forward tables.
// Little CMS reads at most 32,766 patches into a table: one more is refused saying the
// limit, through the data keys and the file tool alike, not as "no table" or a bare code.
void TestProfilerHostile::tableSizeLimit_data()
{
    QTest::addColumn<QByteArray>("route");  // "DCSData" or "AddFile"
    QTest::addColumn<QByteArray>("format");  // "CGATS" or "CxF"
    QTest::addColumn<int>("patches");
    QTest::addColumn<QByteArray>("why");  // empty: taken
    const QByteArray over = "the table holds 32767 patches (NUMBER_OF_SETS), and a measurement table can hold at most 32766";
    QTest::newRow("data key, at the limit") << QByteArray("DCSData") << QByteArray("CGATS") << 32766 << QByteArray();
    QTest::newRow("data key, one more") << QByteArray("DCSData") << QByteArray("CGATS") << 32767 << over;
    QTest::newRow("file tool, one more") << QByteArray("AddFile") << QByteArray("CGATS") << 32767 << over;
    QTest::newRow("file tool, CxF at the limit") << QByteArray("AddFile") << QByteArray("CxF") << 32766 << QByteArray();
    QTest::newRow("file tool, CxF one more") << QByteArray("AddFile") << QByteArray("CxF") << 32767 << over;
}

void TestProfilerHostile::tableSizeLimit()
{
    QFETCH(QByteArray, route);
    QFETCH(QByteArray, format);
    QFETCH(int, patches);
    QFETCH(QByteArray, why);
    QByteArray data;
    if (format == "CxF") {
        QByteArray objects;
        for (int i = 0; i < patches; ++i)
            objects += cxfObject("p" + QByteArray::number(i + 1), cmykElement(i % 101, i / 101 % 101, 0, 0) + labElement(QByteArray::number(95 - i % 90)));
        data = cxfDocument(objects);
    } else {
        QList<QByteArrayList> rows;
        for (int i = 0; i < patches; ++i)
            rows << QByteArrayList{QByteArray::number(i + 1), QByteArray::number(i % 101), QByteArray::number(i / 101 % 101), "0", "0",
                                   QByteArray::number(95 - i % 90), "0", "0"};
        data = cgatsTable(labFields, rows);
    }
    int result = 0;
    QByteArray said;
    if (route == "DCSData") {
        vkpParameters parameters = vkpCreateParameters();
        result = vkpSetParameter(parameters, "DCSData", data.constData());
        said = message(parameters);
        vkpFreeParameters(parameters);
    } else {
        const QString in = dir.filePath(QStringLiteral("large.") + QString::fromLatin1(format.toLower()));
        QFile file(in);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        file.close();
        vkpFileTool tool = vkpCreateFileTool();
        result = vkpFileToolCommand(tool, "AddFile", in.toUtf8().constData(), 0, 0);
        char answer[vkpAnswerSize];
        vkpFileToolMessage(tool, answer);
        said = answer;
        vkpFreeFileTool(tool);
        // The file tool names the file.
        if (!why.isEmpty())
            why = in.toUtf8() + ": " + why;
    }
    QCOMPARE(said, why);
    QCOMPARE(result, why.isEmpty() ? 0 : int(vkpErrorMeasurementData));
}

void TestProfilerHostile::numberKeys_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("why");  // empty: taken
    QTest::newRow("lightness nan") << QByteArray("PerceptualLightnessCorrection") << QByteArray("nan") << QByteArray("\"nan\" is not a finite number");
    QTest::newRow("saturation lightness -inf") << QByteArray("SaturationLightnessCorrection") << QByteArray("-inf")
                                               << QByteArray("\"-inf\" is not a finite number");
    QTest::newRow("lightness 40") << QByteArray("PerceptualLightnessCorrection") << QByteArray("40") << QByteArray();
    QTest::newRow("lightness 150") << QByteArray("PerceptualLightnessCorrection") << QByteArray("150") << QByteArray("150 lies outside -100 to 100");
    QTest::newRow("ink max nan") << QByteArray("InkMax") << QByteArray("nan 100 100 100 AutoCMY") << QByteArray("\"nan\" is not a finite number");
    QTest::newRow("ink max 101") << QByteArray("InkMax") << QByteArray("100 100 101 100") << QByteArray("101 lies outside 0 to 100");
    QTest::newRow("ink max with word") << QByteArray("InkMax") << QByteArray("100 100 100 90 AutoCMY") << QByteArray();
    QTest::newRow("ink max locked") << QByteArray("InkMax") << QByteArray("100 100 100 90 Lock") << QByteArray();
    QTest::newRow("ink max letter O") << QByteArray("InkMax") << QByteArray("9O 80 100 100") << QByteArray("\"9O\" is not a number");
    QTest::newRow("white point nan") << QByteArray("WhiteXYZCorrection") << QByteArray("nan nan nan") << QByteArray("\"nan\" is not a finite number");
    QTest::newRow("white point Lab") << QByteArray("WhiteXYZCorrection") << QByteArray("88 1 -2 Lab") << QByteArray();
    QTest::newRow("white point word") << QByteArray("WhiteXYZCorrection") << QByteArray("88 l -2 Lab") << QByteArray("\"l\" is not a number");
    // A count of numbers the key does not take was built as if the key were absent, or
    // left the inks without a number at 100 %.
    QTest::newRow("white point of two numbers") << QByteArray("WhiteXYZCorrection") << QByteArray("80 85")
                                                << QByteArray("2 numbers where the key takes 3 (X, Y, Z, or L*, a*, b* followed by Lab)");
    QTest::newRow("white point of four numbers") << QByteArray("WhiteXYZCorrection") << QByteArray("80 85 70 1")
                                                 << QByteArray("4 numbers where the key takes 3 (X, Y, Z, or L*, a*, b* followed by Lab)");
    QTest::newRow("white point word first") << QByteArray("WhiteXYZCorrection") << QByteArray("Lab 88 1 -2")
                                            << QByteArray("\"Lab\" stands before a number");
    QTest::newRow("ink max for two of four inks") << QByteArray("InkMax") << QByteArray("5 5")
                                                  << QByteArray("2 numbers for 4 inks; the key takes one limit per ink");
    QTest::newRow("ink max for five of four inks") << QByteArray("InkMax") << QByteArray("90 90 90 90 90 AutoCMY")
                                                   << QByteArray("5 numbers for 4 inks; the key takes one limit per ink");
    QTest::newRow("ink max word between") << QByteArray("InkMax") << QByteArray("100 100 AutoCMY 100 100")
                                          << QByteArray("\"AutoCMY\" stands before a number");
    QTest::newRow("ink total of two numbers") << QByteArray("InkTotal") << QByteArray("300 320")
                                              << QByteArray("2 numbers where the key takes one number");
    QTest::newRow("tone aims without a pair") << QByteArray("LinearizationTVIChannel2") << QByteArray("0 0 50")
                                              << QByteArray("3 numbers; the key takes pairs of tone value and increase");
    QTest::newRow("exceptions 1e300") << QByteArray("PerceptualExceptions") << QByteArray("1e300") << QByteArray("1e300 lies outside 0 to 255");
    QTest::newRow("exceptions 5") << QByteArray("SaturationExceptions") << QByteArray("5") << QByteArray();
    QTest::newRow("merge factor inf") << QByteArray("PerceptualCompressionMergeFactor") << QByteArray("inf") << QByteArray("\"inf\" is not a finite number");
    QTest::newRow("gray correction -1") << QByteArray("SaturationGrayCorrection") << QByteArray("-1") << QByteArray("-1 lies outside 0 to 100");
    QTest::newRow("chroma nan") << QByteArray("PerceptualChromaCompression") << QByteArray("nan") << QByteArray("\"nan\" is not a finite number");
    QTest::newRow("ink total inf") << QByteArray("InkTotal") << QByteArray("inf") << QByteArray("\"inf\" is not a finite number");
    QTest::newRow("ink total Auto") << QByteArray("InkTotal") << QByteArray("Auto") << QByteArray();
    QTest::newRow("ink total letter O") << QByteArray("InkTotal") << QByteArray("3OO") << QByteArray("\"3OO\" is not a number");
    QTest::newRow("black start nan") << QByteArray("BlackStart") << QByteArray("nan") << QByteArray("\"nan\" is not a finite number");
    QTest::newRow("smoothing -1") << QByteArray("FitSmoothing") << QByteArray("-1") << QByteArray("-1 lies outside 0 to 1");
    QTest::newRow("multicolour start nan") << QByteArray("MultiColorStart") << QByteArray("nan") << QByteArray("\"nan\" is not a finite number");
    QTest::newRow("split channel 1e10") << QByteArray("MultiColorInkSplitChannels") << QByteArray("0 1 1e10") << QByteArray("1e10 lies outside 0 to 15");
    QTest::newRow("grey limit nan") << QByteArray("LinearizationReduceGrayLimit") << QByteArray("nan") << QByteArray("\"nan\" is not a finite number");
    QTest::newRow("grey limit 0") << QByteArray("LinearizationReduceGrayLimit") << QByteArray("0") << QByteArray();
    QTest::newRow("tone aim nan") << QByteArray("LinearizationTVIChannel2") << QByteArray("0 0 50 nan 100 0") << QByteArray("\"nan\" is not a finite number");
    QTest::newRow("tone aim") << QByteArray("LinearizationTVIChannel2") << QByteArray("0 0 50 -45 100 0") << QByteArray();
    QTest::newRow("intent 4") << QByteArray("RenderingIntent") << QByteArray("4") << QByteArray("4 lies outside 0 to 3");
    QTest::newRow("grid 256") << QByteArray("GridLink") << QByteArray("256") << QByteArray("256 lies outside 0 to 255");
    QTest::newRow("grid word") << QByteArray("GridLink") << QByteArray("auto") << QByteArray("\"auto\" is not a number");
    // All six grid keys at 255 built for 13 minutes into 3.3 GB.
    QTest::newRow("forward grid 255") << QByteArray("GridA2B0") << QByteArray("255")
                                      << QByteArray("a table over 4 inputs takes at most 38 grid points");
    QTest::newRow("forward grid 39") << QByteArray("GridA2B1") << QByteArray("39")
                                     << QByteArray("a table over 4 inputs takes at most 38 grid points");
    QTest::newRow("forward grid 38") << QByteArray("GridA2B2") << QByteArray("38") << QByteArray();
    QTest::newRow("inverse grid 255") << QByteArray("GridB2A1") << QByteArray("255")
                                      << QByteArray("255 lies outside 0 to 65");
    QTest::newRow("inverse grid 66") << QByteArray("GridB2A0") << QByteArray("66") << QByteArray("66 lies outside 0 to 65");
    QTest::newRow("inverse grid 65") << QByteArray("GridB2A2") << QByteArray("65") << QByteArray();
}

void TestProfilerHostile::numberKeys()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, why);
    vkpParameters parameters = vkpCreateParameters();
    setChart(parameters, cmykLabChart());
    QCOMPARE(vkpSetParameter(parameters, key.constData(), value.constData()), 0);
    char answer[vkpAnswerSize];
    const int checked = vkpCheckParameters(parameters, answer);
    if (why.isEmpty()) {
        QCOMPARE(checked, 0);
        QCOMPARE(QByteArray(answer), QByteArray());
        vkpFreeParameters(parameters);
        return;
    }
    const QByteArray said = key + '=' + value + " (" + why + ')';
    QCOMPARE(checked, int(vkpErrorParameterValue));
    QCOMPARE(QByteArray(answer), said);
    buildRefused(parameters, "refused.icc", vkpErrorParameterValue);
    QCOMPARE(message(parameters), said);
    vkpFreeParameters(parameters);
}

// Every shipped setting's numbers lie within their keys' ranges.
void TestProfilerHostile::shippedSettingsPass()
{
    const QString root = QStringLiteral(QS_SOURCE_DIR "/resources/files/System/Templates/Profiler/ProfilerSettings");
    QStringList files;
    for (const QString& folder : {root, root + QStringLiteral("/Linearization")})
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files))
            files << folder + QLatin1Char('/') + name;
    QVERIFY(files.size() >= 7);
    for (const QString& file : qAsConst(files)) {
        vkpParameters parameters = vkpCreateParameters();
        vkpText path = vkpCreateText();
        vkpSetText(path, file.toUtf8().constData());
        QCOMPARE(vkpLoadParameters(parameters, path), 0);
        char answer[vkpAnswerSize];
        QVERIFY2(vkpCheckParameters(parameters, answer) == 0, qPrintable(file + QLatin1String(": ") + QLatin1String(answer)));
        vkpFreeText(path);
        vkpFreeParameters(parameters);
    }
}

// A setting file that gives a key twice, or a key without its value, is refused by the
// key and the line: the build took the last of two silently, and an empty InkTotal
// dropped to the default.
void TestProfilerHostile::settingFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("why");  // empty: loaded
    QTest::newRow("key twice") << QByteArray("ProfileType=Printer\nInkTotal=300\nBlackStart=10\nInkTotal=320\n")
                               << QByteArray("InkTotal=320 (line 4: the key was given before, in line 2)");
    QTest::newRow("key twice, once blank-padded") << QByteArray("# comment\r\nInkTotal=300\r\n  InkTotal =300\r\n")
                                                  << QByteArray("InkTotal=300 (line 3: the key was given before, in line 2)");
    QTest::newRow("empty value") << QByteArray("ProfileType=Printer\nInkTotal=\nBlackStart=10\n") << QByteArray("InkTotal= (line 2: no value)");
    QTest::newRow("blank value") << QByteArray("ProfileType=Printer\n\nWhiteXYZCorrection= \t\n")
                                 << QByteArray("WhiteXYZCorrection= (line 3: no value)");
    QTest::newRow("comments, blank lines and CRLF") << QByteArray("# comment\r\n\r\nInkTotal=300\r\nBlackStart=10\r\n") << QByteArray();
}

void TestProfilerHostile::settingFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, why);
    const QString path = dir.filePath(QStringLiteral("setting.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    vkpParameters parameters = vkpCreateParameters();
    QCOMPARE(vkpSetParameter(parameters, "InkTotal", "280"), 0);
    vkpText name = vkpCreateText();
    vkpSetText(name, path.toUtf8().constData());
    const int loaded = vkpLoadParameters(parameters, name);
    vkpFreeText(name);
    char answer[vkpAnswerSize];
    QCOMPARE(vkpGetParameter(parameters, "InkTotal", answer), 0);
    if (why.isEmpty()) {
        QCOMPARE(loaded, 0);
        QCOMPARE(message(parameters), QByteArray());
        QCOMPARE(QByteArray(answer), QByteArray("300"));
    } else {
        QCOMPARE(loaded, int(vkpErrorParameterFile));
        QCOMPARE(message(parameters), why);
        // A refused file leaves the keys as they were.
        QCOMPARE(QByteArray(answer), QByteArray("280"));
    }
    vkpFreeParameters(parameters);
}

// Every measurement value a build reads is a number within what an instrument can give,
// before any arithmetic: the refusal names the patch and the field. One L* of 1e300
// crashed the fit, a paper typed as L* 950 built a profile whose paper read L* 751, and
// a spectral "nan" counted as no reflectance, moving the paper white by 11 Delta E.
void TestProfilerHostile::measurementValues_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("why");  // empty: taken
    // Values are quoted as the file writes them, whichever way Little CMS splits them.
    QTest::newRow("L* 1e300") << labChartWith(40, "LAB_L", "1e300") << QByteArray("patch 41 (row 41): LAB_L 1e300 lies outside -1 to 105");
    QTest::newRow("paper L* 950") << labChartWith(0, "LAB_L", "950") << QByteArray("patch 1 (row 1): LAB_L 950 lies outside -1 to 105");
    QTest::newRow("L* 1.0e11") << labChartWith(7, "LAB_L", "1.0e11") << QByteArray("patch 8 (row 8): LAB_L 1.0e11 lies outside -1 to 105");
    QTest::newRow("L* nan") << labChartWith(80, "LAB_L", "nan") << QByteArray("patch 81 (row 81): LAB_L \"nan\" is not a number");
    QTest::newRow("b* inf") << labChartWith(3, "LAB_B", "inf") << QByteArray("patch 4 (row 4): LAB_B \"inf\" is not a number");
    QTest::newRow("a* -1e6") << labChartWith(3, "LAB_A", "-1e6") << QByteArray("patch 4 (row 4): LAB_A -1e6 lies outside -200 to 200");
    QTest::newRow("ink 150 %") << labChartWith(5, "CMYK_C", "150") << QByteArray("patch 6 (row 6): CMYK_C 150 lies outside 0 to 100");
    QTest::newRow("ink -5 %") << labChartWith(5, "CMYK_K", "-5") << QByteArray("patch 6 (row 6): CMYK_K -5 lies outside 0 to 100");
    QTest::newRow("brightened paper L* 102") << labChartWith(0, "LAB_L", "102") << QByteArray();
    QTest::newRow("spectral nan at 550 nm") << spectralChartWith(0, 550, "nan")
                                            << QByteArray("patch 1 (row 1): SPECTRAL_NM550 \"nan\" is not a number");
    QTest::newRow("spectral word") << spectralChartWith(9, 400, "O.4") << QByteArray("patch 10 (row 10): SPECTRAL_NM400 \"O.4\" is not a number");
    QTest::newRow("spectral empty") << spectralChartWith(9, 400, "\"\"") << QByteArray("patch 10 (row 10): SPECTRAL_NM400 \"\" is not a number");
    QTest::newRow("reflectance 7.5e300") << spectralChartWith(9, 400, "7.5e300")
                                         << QByteArray("patch 10 (row 10): SPECTRAL_NM400 7.5e300 lies outside -5 to 150");
    QTest::newRow("plain spectra") << spectralChartWith(0, 550, "0.8") << QByteArray();
    QTest::newRow("XYZ Y -20") << xyzChartWith(2, 1, "-20") << QByteArray("patch 3 (row 3): XYZ_Y -20 lies outside -0.5 to 150");
    QTest::newRow("XYZ Z 2.0e300") << xyzChartWith(2, 2, "2.0e300") << QByteArray("patch 3 (row 3): XYZ_Z 2.0e300 lies outside -0.5 to 150");
    QTest::newRow("plain XYZ") << xyzChartWith(2, 2, "5") << QByteArray();
}

void TestProfilerHostile::measurementValues()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, why);
    vkpParameters parameters = vkpCreateParameters();
    for (const char* key : {"DCSData", "PCSData"}) {
        const int result = vkpSetParameter(parameters, key, data.constData());
        const QByteArray said = message(parameters);
        QVERIFY2(why.isEmpty() ? said.isEmpty() : said.startsWith(why), said.constData());
        // A row that names only the patch and the field ends its text with a blank.
        if (!why.endsWith(' '))
            QCOMPARE(said, why);
        QCOMPARE(result, why.isEmpty() ? 0 : int(vkpErrorMeasurementValue));
    }
    if (why.isEmpty()) {
        char answer[vkpAnswerSize];
        QCOMPARE(vkpGetParameter(parameters, "GetDataWhitePoint", answer), 0);
    }
    vkpFreeParameters(parameters);
}

// Patches that cannot describe a printer are refused with the reason before the fit,
// never built into a profile that maps everything to the paper.
void TestProfilerHostile::patchesSpanDevice_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("why");
    QList<QByteArrayList> identical;
    for (int i = 1; i <= 81; ++i)
        identical << QByteArrayList{QByteArray::number(i), "50", "50", "50", "50", "40", "1", "2"};
    QTest::newRow("identical patches")
        << cgatsTable(labFields, identical)
        << QByteArray("the patches do not span the device space: CMYK_C runs only from 50 to 50, and a profile needs every ink "
                      "or channel over at least half of 0 to 100");
    QList<QByteArrayList> noCyan = cmykLabRows();
    for (QByteArrayList& row : noCyan)
        row[1] = "0";
    QTest::newRow("cyan never printed")
        << cgatsTable(labFields, noCyan)
        << QByteArray("the patches do not span the device space: CMYK_C runs only from 0 to 0, and a profile needs every ink or "
                      "channel over at least half of 0 to 100");
    QList<QByteArrayList> twoValues;
    for (int i = 1; i <= 81; ++i)
        twoValues << (i % 2 ? QByteArrayList{QByteArray::number(i), "0", "0", "0", "0", "95", "0", "0"}
                            : QByteArrayList{QByteArray::number(i), "100", "100", "100", "100", "5", "0", "0"});
    QTest::newRow("paper and solid only")
        << cgatsTable(labFields, twoValues)
        << QByteArray("the patches do not span the device space: 81 patches hold only 2 different device values, and a profile "
                      "of 4 channels needs at least 6");
    QList<QByteArrayList> oneColour = cmykLabRows();
    for (QByteArrayList& row : oneColour) {
        row[5] = "60";
        row[6] = "2";
        row[7] = "-3";
    }
    QTest::newRow("one colour measured")
        << cgatsTable(labFields, oneColour)
        << QByteArray("the patches do not span the device space: from the 10th to the 90th percentile of the patches, L* runs from "
                      "60.0 to 60.0, a* from 2.0 to 2.0 and b* from -3.0 to -3.0 (Delta E*ab 0.0), and a printer's colours spread "
                      "over at least 10");
}

void TestProfilerHostile::patchesSpanDevice()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, why);
    vkpParameters parameters = vkpCreateParameters();
    setChart(parameters, data);
    buildRefused(parameters, "span.icc", vkpErrorMeasurementSpan);
    QCOMPARE(message(parameters), why);
    vkpFreeParameters(parameters);
}

// Data that pass every range and span one odd patch at a time, but cannot describe a
// press, are refused with the reason before the fit (each built a 1.5 MB profile that
// printed every CMYK as one colour, or solid cyan as L* 100); real presses, measured or
// simulated, pass.
void TestProfilerHostile::pressPlausible_data()
{
    QTest::addColumn<QByteArray>("data");  // empty: the characterisation data are not installed
    QTest::addColumn<QByteArray>("why");   // empty: taken
    const QByteArray alike = "the patches do not span the device space: from the 10th to the 90th percentile of the patches, L* "
                             "runs from 50.0 to 50.0, a* from 0.0 to 0.0 and b* from 0.0 to 0.0 (Delta E*ab 0.0), and a printer's "
                             "colours spread over at least 10";
    const auto isPaper = [](const QByteArrayList& row) { return row.mid(1, 4) == QByteArrayList{"0", "0", "0", "0"}; };
    // Patch 1260 is FOGRA39L's solid black.
    QTest::newRow("FOGRA39L all L*50 but one") << fogra39With([](QByteArrayList& row) {
        if (row[0] != "1260")
            row.replace(5, "50"), row.replace(6, "0"), row.replace(7, "0");
    }) << alike;
    QTest::newRow("FOGRA39L all L*50 but the paper") << fogra39With([&isPaper](QByteArrayList& row) {
        if (!isPaper(row))
            row.replace(5, "50"), row.replace(6, "0"), row.replace(7, "0");
    }) << alike;
    QTest::newRow("FOGRA39L L* turned round")
        << fogra39With([](QByteArrayList& row) { row[5] = QByteArray::number(100.0 - row[5].toDouble(), 'f', 2); })
        << QByteArray("the paper is not the lightest patch: 1583 of 1617 patches are lighter than the paper (patch 1 (row 1), L* "
                      "5.0) by more than 3 L*, and a print is nowhere lighter than its paper");
    QTest::newRow("FOGRA39L yellow solid lighter than the paper")
        << fogra39With([](QByteArrayList& row) {
               if (row.mid(1, 4) == QByteArrayList{"0", "0", "100", "0"})
                   row[5] = "96";
           })
        << QByteArray("the solid of CMYK_Y (patch 649 (row 649), L* 96.0) is not darker than the paper (patch 1 (row 1), L* "
                      "95.0), and every ink darkens the paper it is printed on");

    // FOGRA39L prints solid cyan twice, as patches 73 and 1287 (L* 55). One misread copy
    // is one patch among 1617: it neither refuses the press in the other copy's name
    // nor decides the solid alone; a solid whose copies both read too light is refused
    // naming the copy that reads lightest, with its own value.
    const auto cyanCopies = [](const QByteArray& first, const QByteArray& second) {
        return fogra39With([first, second](QByteArrayList& row) {
            if (row[0] == "73" && !first.isEmpty())
                row[5] = first;
            if (row[0] == "1287" && !second.isEmpty())
                row[5] = second;
        });
    };
    QTest::newRow("FOGRA39L first solid-cyan copy read as L* 99") << cyanCopies("99", QByteArray()) << QByteArray();
    QTest::newRow("FOGRA39L second solid-cyan copy read as L* 99") << cyanCopies(QByteArray(), "99") << QByteArray();
    QTest::newRow("FOGRA39L both solid-cyan copies lighter than the paper")
        << cyanCopies("96", "99")
        << QByteArray("the solid of CMYK_C (patch 1287 (row 1287), L* 99.0) is not darker than the paper (patch 1 (row 1), L* "
                      "95.0), and every ink darkens the paper it is printed on");
    QTest::newRow("FOGRA39L solid-cyan copies lighter than the paper, the first lightest")
        << cyanCopies("99", "96")
        << QByteArray("the solid of CMYK_C (patch 73 (row 73), L* 99.0) is not darker than the paper (patch 1 (row 1), L* "
                      "95.0), and every ink darkens the paper it is printed on");

    for (const char* name : {"FOGRA28L.ti3", "FOGRA29L.ti3", "FOGRA30L.ti3", "FOGRA39L.ti3", "FOGRA40L.ti3", "TR002.ti3",
                             "TR003.ti3", "TR005.ti3", "TR006.ti3"})
        QTest::newRow(name) << characterisation(name) << QByteArray();
    // A measured press: every 150th patch misread by up to 15 L* (a lighter paper than
    // the paper itself among them), the rest with noise.
    int misread = 0;
    QTest::newRow("FOGRA39L misread here and there") << fogra39With([&misread](QByteArrayList& row) {
        if (++misread % 150 == 75)
            row[5] = QByteArray::number(std::min(104.0, row[5].toDouble() + 15.0), 'f', 2);
        row[6] = QByteArray::number(row[6].toDouble() + (misread % 7 - 3) * 0.4, 'f', 2);
    }) << QByteArray();
    // The shipped IT8.7/4 chart holds FOGRA39L's device values.
    QList<QVector<double>> it874;
    fogra39With([&it874](QByteArrayList& row) {
        it874 << QVector<double>{row[1].toDouble(), row[2].toDouble(), row[3].toDouble(), row[4].toDouble()};
    });
    QTest::newRow("IT8.7/4 chart, simulated") << (it874.isEmpty() ? QByteArray() : simulatedMeasurement(2, it874)) << QByteArray();
    QTest::newRow("RGB chart, simulated") << simulatedMeasurement(1, grid(3, {0, 64, 128, 192, 255})) << QByteArray();
    // CMYK with orange, green and violet; at most four inks in a patch and 300 % in all.
    QTest::newRow("seven-ink press, simulated") << simulatedMeasurement(5, grid(7, {0, 50, 100}, [](const QVector<double>& device) {
        return std::count_if(device.begin(), device.end(), [](double v) { return v > 0.0; }) <= 4
            && std::accumulate(device.begin(), device.end(), 0.0) <= 300.0;
    })) << QByteArray();
}

void TestProfilerHostile::pressPlausible()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, why);
    if (data.isEmpty())
        QSKIP("icc-profiles-free is not installed");
    if (why.isEmpty()) {
        // What a build checks before the fit.
        VkpMeasurementData measurement;
        QCOMPARE(measurement.read(data.toStdString()), 0);
        QCOMPARE(measurement.checkValues(), 0);
        std::string said;
        const int span = measurement.checkSpan(&said);
        QVERIFY2(span == 0, said.c_str());
        return;
    }
    vkpParameters parameters = vkpCreateParameters();
    setChart(parameters, data);
    buildRefused(parameters, "press.icc", vkpErrorMeasurementSpan);
    QCOMPARE(message(parameters), why);
    vkpFreeParameters(parameters);
}

// Charts print the paper, the solids and some tints more than once. A copy misread far
// beyond noise neither bends the profile (averaged in, a solid cyan read as L* 99 put
// the profile's solid cyan at L* 77, and the cyan ramp ran backwards) nor refuses the
// press in another patch's name: the copy that agrees with the others, or with its
// neighbours, is used and the one set aside is named with its own value; where no copy
// can be told right the data are refused naming the copies.
void TestProfilerHostile::misreadCopies_data()
{
    QTest::addColumn<QByteArray>("data");         // empty: the characterisation data are not installed
    QTest::addColumn<QByteArrayList>("good");     // IDs whose device values the profile must render as they read
    QTest::addColumn<QByteArrayList>("said");     // what the build's message names
    QTest::addColumn<bool>("refused");

    // The rows of a characterisation with some L* read otherwise (ID, L*), and extra
    // copies of a patch appended (as ID of the copied patch, new ID).
    const auto misread = [](const char* name, const QList<QPair<QByteArray, QByteArray>>& lightness,
                            const QList<QPair<QByteArray, QByteArray>>& extra = {}) {
        QList<QByteArrayList> rows = characterisationRows(name);
        if (rows.isEmpty())
            return QByteArray();
        for (const auto& copy : extra)
            for (const QByteArrayList& row : QList<QByteArrayList>(rows))
                if (row[0] == copy.first)
                    rows << (QByteArrayList{copy.second} + row.mid(1));
        for (QByteArrayList& row : rows)
            for (const auto& l : lightness)
                if (row[0] == l.first)
                    row[5] = l.second;
        return cgatsTable(labFields, rows);
    };
    const auto aside = [](const QByteArray& id, const QByteArray& device, const QByteArray& l) {
        return "patch " + id + " (row " + id + ") (CMYK " + device + ") set aside as misread: L* " + l;
    };
    // The rows of a characterisation with one cell of a patch read off by delta.
    const auto readOff = [](const char* name, const QByteArray& id, const char* field, double delta) {
        QList<QByteArrayList> rows = characterisationRows(name);
        for (QByteArrayList& row : rows)
            if (row[0] == id)
                row[labFields.indexOf(field)] = QByteArray::number(row[labFields.indexOf(field)].toDouble() + delta, 'f', 2);
        return rows.isEmpty() ? QByteArray() : cgatsTable(labFields, rows);
    };
    // Every patch printed more than once read 8 to 14 Delta E*ab otherwise in its later
    // copies, each towards the middle of the lightness range.
    const auto everyCopyOff = [](const char* name) {
        QList<QByteArrayList> rows = characterisationRows(name);
        QSet<QByteArray> seen;
        int copy = 0;
        for (QByteArrayList& row : rows) {
            const QByteArray device = QByteArrayList(row.mid(1, 4)).join(' ');
            if (seen.contains(device)) {
                const double l = row[5].toDouble();
                row[5] = QByteArray::number(l + (l > 50.0 ? -1.0 : 1.0) * (8.0 + copy++ % 7), 'f', 2);
            }
            seen.insert(device);
        }
        return rows.isEmpty() ? QByteArray() : cgatsTable(labFields, rows);
    };

    // The rows of a characterisation with extra copies of patches appended (as ID of the
    // copied patch, new ID), then one cell of a patch read off by delta.
    const auto copiesOff = [](const char* name, const QList<QPair<QByteArray, QByteArray>>& extra, const QByteArray& id,
                              const char* field, double delta) {
        QList<QByteArrayList> rows = characterisationRows(name);
        for (const auto& copy : extra)
            for (const QByteArrayList& row : QList<QByteArrayList>(rows))
                if (row[0] == copy.first)
                    rows << (QByteArrayList{copy.second} + row.mid(1));
        for (QByteArrayList& row : rows)
            if (row[0] == id)
                row[labFields.indexOf(field)] = QByteArray::number(row[labFields.indexOf(field)].toDouble() + delta, 'f', 2);
        return rows.isEmpty() ? QByteArray() : cgatsTable(labFields, rows);
    };
    // Every patch read twice (the second copy ID + 2000), each copy with honest noise of
    // sigma in L*, a* and b*, the same noise on every run.
    const auto honestCopies = [](const char* name, double sigma) {
        QList<QByteArrayList> rows = characterisationRows(name);
        if (rows.isEmpty())
            return QByteArray();
        std::mt19937 random(20261218);
        const auto gauss = [&random] {
            const double u = (double(random()) + 1.0) / 4294967297.0, v = double(random()) / 4294967296.0;
            return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
        };
        const int count = rows.size();
        for (int r = 0; r < count; ++r) {
            QByteArrayList copy = rows[r];
            copy[0] = QByteArray::number(rows[r][0].toInt() + 2000);
            for (int f = 5; f < 8; ++f) {
                copy[f] = QByteArray::number(copy[f].toDouble() + sigma * gauss(), 'f', 2);
                rows[r][f] = QByteArray::number(rows[r][f].toDouble() + sigma * gauss(), 'f', 2);
            }
            rows << copy;
        }
        return cgatsTable(labFields, rows);
    };

    // Every patch followed by a second copy (ID + 2000) read with noise of sigma 1.2 in
    // L*, a* and b*, the same noise on every run; the second copy of the patch id read
    // off by delta in b* alone.
    const auto noisyCopies = [](const char* name, const QByteArray& id, double delta) {
        QList<QByteArrayList> rows = characterisationRows(name);
        if (rows.isEmpty())
            return QByteArray();
        std::mt19937 random(20261217);
        const auto gauss = [&random] {
            // Box-Muller on the generator's own output: the same numbers on every library.
            const double u = (double(random()) + 1.0) / 4294967297.0, v = double(random()) / 4294967296.0;
            return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
        };
        const int count = rows.size();
        for (int r = 0; r < count; ++r) {
            QByteArrayList copy = rows[r];
            copy[0] = QByteArray::number(rows[r][0].toInt() + 2000);
            for (int f = 5; f < 8; ++f)
                copy[f] = QByteArray::number(copy[f].toDouble() + (rows[r][0] != id ? 1.2 * gauss() : f == 7 ? delta : 0.0), 'f', 2);
            rows << copy;
        }
        return cgatsTable(labFields, rows);
    };

    // FOGRA39L: paper 1 and 1367, solids 73/1287 (C), 9/1307 (M), 649/1327 (Y),
    // 1260/1347 (K), 40 % cyan 37/1297.
    QTest::newRow("FOGRA39L paper copy read dark") << misread("FOGRA39L.ti3", {{"1367", "20"}}) << QByteArrayList{"1"}
                                                   << QByteArrayList{aside("1367", "0 0 0 0", "20.0"), "where patch 1 (row 1), which agrees with its neighbours, reads L* 95.0"}
                                                   << false;
    QTest::newRow("FOGRA39L solid cyan copy read as L* 99")
        << misread("FOGRA39L.ti3", {{"1287", "99"}}) << QByteArrayList{"73"} << QByteArrayList{aside("1287", "100 0 0 0", "99.0")} << false;
    QTest::newRow("FOGRA39L solid magenta copy read light")
        << misread("FOGRA39L.ti3", {{"9", "80"}}) << QByteArrayList{"1307"} << QByteArrayList{aside("9", "0 100 0 0", "80.0")} << false;
    QTest::newRow("FOGRA39L solid yellow copy read dark")
        << misread("FOGRA39L.ti3", {{"1327", "50"}}) << QByteArrayList{"649"} << QByteArrayList{aside("1327", "0 0 100 0", "50.0")} << false;
    QTest::newRow("FOGRA39L solid black copy read light")
        << misread("FOGRA39L.ti3", {{"1347", "60"}}) << QByteArrayList{"1260"} << QByteArrayList{aside("1347", "0 0 0 100", "60.0")} << false;
    QTest::newRow("FOGRA39L 40 % cyan copy read light")
        << misread("FOGRA39L.ti3", {{"1297", "96"}}) << QByteArrayList{"37"} << QByteArrayList{aside("1297", "40 0 0 0", "96.0")} << false;
    QTest::newRow("FOGRA39L two patches each with a misread copy")
        << misread("FOGRA39L.ti3", {{"1367", "20"}, {"1287", "99"}}) << QByteArrayList{"1", "73"}
        << QByteArrayList{aside("1367", "0 0 0 0", "20.0"), aside("1287", "100 0 0 0", "99.0")} << false;
    QTest::newRow("FOGRA39L three patches each with a misread copy")
        << misread("FOGRA39L.ti3", {{"1367", "20"}, {"73", "99"}, {"1297", "96"}}) << QByteArrayList{"1", "1287", "37"}
        << QByteArrayList{aside("1367", "0 0 0 0", "20.0"), aside("73", "100 0 0 0", "99.0"), aside("1297", "40 0 0 0", "96.0")} << false;
    QTest::newRow("FOGRA39L three paper copies, one misread")
        << misread("FOGRA39L.ti3", {{"1367", "20"}}, {{"1", "1618"}}) << QByteArrayList{"1"}
        << QByteArrayList{aside("1367", "0 0 0 0", "20.0"), "which agrees with the other copies"} << false;
    QTest::newRow("FOGRA39L three paper copies, two misread")
        << misread("FOGRA39L.ti3", {{"1367", "20"}, {"1618", "60"}}, {{"1", "1618"}}) << QByteArrayList{"1"}
        << QByteArrayList{aside("1367", "0 0 0 0", "20.0"), aside("1618", "0 0 0 0", "60.0")} << false;
    QTest::newRow("FOGRA39L both solid cyan copies misread")
        << misread("FOGRA39L.ti3", {{"73", "99"}, {"1287", "20"}}) << QByteArrayList{}
        << QByteArrayList{"the copies of CMYK 100 0 0 0 disagree", "patch 73 (row 73), L* 99.0", "patch 1287 (row 1287), L* 20.0"} << true;
    // TR002 (IT8.7/3) prints the paper as 26 and 183; TR005 as FOGRA39L.
    QTest::newRow("TR002 paper copy read dark") << misread("TR002.ti3", {{"183", "50"}}) << QByteArrayList{"26"}
                                                << QByteArrayList{aside("183", "0 0 0 0", "50.0"), "patch 26 (row 26), which agrees with its neighbours, reads L* 80.1"}
                                                << false;
    QTest::newRow("TR005 paper copy read dark")
        << misread("TR005.ti3", {{"1367", "50"}}) << QByteArrayList{"1"} << QByteArrayList{aside("1367", "0 0 0 0", "50.0")} << false;
    // Copies just inside 6 Delta E*ab of the other copy still move the profile by 1.5
    // to 3 Delta E00 where averaged in.
    QTest::newRow("FOGRA39L paper copy read 5.9 yellower") << readOff("FOGRA39L.ti3", "1367", "LAB_B", 5.9) << QByteArrayList{"1"}
                                                         << QByteArrayList{aside("1367", "0 0 0 0", "95.0 a* 0.0 b* 3.9")} << false;
    QTest::newRow("TR002 paper copy read 5.9 yellower") << readOff("TR002.ti3", "183", "LAB_B", 5.9) << QByteArrayList{"26"}
                                                       << QByteArrayList{"patch 183 (row 183) (CMYK 0 0 0 0) set aside as misread"} << false;
    QTest::newRow("FOGRA39L paper copy read 5.9 darker") << readOff("FOGRA39L.ti3", "1367", "LAB_L", -5.9) << QByteArrayList{"1"}
                                                       << QByteArrayList{aside("1367", "0 0 0 0", "89.1")} << false;
    QTest::newRow("FOGRA39L 40 % cyan copy read 5.5 lighter") << readOff("FOGRA39L.ti3", "1297", "LAB_L", 5.5) << QByteArrayList{"37"}
                                                            << QByteArrayList{"(CMYK 40 0 0 0) set aside as misread"} << false;
    // Of three or four copies, two that agree tell a third read 4 to 6 Delta E*ab off as
    // surely as a third read 20 off: it is set aside by the other copies, never averaged
    // in under the claim that nothing tells which copy is right. Four copies are what
    // merging two sheets gives.
    QTest::newRow("FOGRA39L three paper copies, one read 5.9 yellower")
        << copiesOff("FOGRA39L.ti3", {{"1", "1618"}}, "1367", "LAB_B", 5.9) << QByteArrayList{"1"}
        << QByteArrayList{aside("1367", "0 0 0 0", "95.0 a* 0.0 b* 3.9"), "which agrees with the other copies"} << false;
    QTest::newRow("FOGRA39L four paper copies, one read 5.9 yellower")
        << copiesOff("FOGRA39L.ti3", {{"1", "1618"}, {"1367", "1619"}}, "1367", "LAB_B", 5.9) << QByteArrayList{"1"}
        << QByteArrayList{aside("1367", "0 0 0 0", "95.0 a* 0.0 b* 3.9"), "which agrees with the other copies"} << false;
    QTest::newRow("FOGRA39L three solid cyan copies, one read 4 lighter")
        << copiesOff("FOGRA39L.ti3", {{"73", "1618"}}, "1287", "LAB_L", 4.0) << QByteArrayList{"73"}
        << QByteArrayList{"patch 1287 (row 1287) (CMYK 100 0 0 0) set aside as misread", "which agrees with the other copies"} << false;
    QTest::newRow("FOGRA39L four solid cyan copies, one read 5.9 lighter")
        << copiesOff("FOGRA39L.ti3", {{"73", "1618"}, {"1287", "1619"}}, "1287", "LAB_L", 5.9) << QByteArrayList{"73"}
        << QByteArrayList{"patch 1287 (row 1287) (CMYK 100 0 0 0) set aside as misread", "which agrees with the other copies"} << false;
    QTest::newRow("TR002 three paper copies, one read 5.9 yellower")
        << copiesOff("TR002.ti3", {{"26", "2000"}}, "183", "LAB_B", 5.9) << QByteArrayList{"26"}
        << QByteArrayList{"patch 183 (row 183) (CMYK 0 0 0 0) set aside as misread", "which agrees with the other copies"} << false;
    // Honest copies a little noisier than the reference sets' are no misreadings: none is
    // set aside, and the few that move their patch are named for what they are.
    const QByteArray withinSpread = "the copies lie within the file's usual spread between copies";
    QTest::newRow("FOGRA39L every patch read twice with noise of sigma 0.4")
        << honestCopies("FOGRA39L.ti3", 0.4) << QByteArrayList{} << QByteArrayList{withinSpread} << false;
    QTest::newRow("TR002 every patch read twice with noise of sigma 0.4")
        << honestCopies("TR002.ti3", 0.4) << QByteArrayList{} << QByteArrayList{"their copies lie within the file's usual spread"} << false;
    // Copies that all disagree leave no copy to trust and no spread to judge by.
    QTest::newRow("FOGRA39L every copy read otherwise")
        << everyCopyOff("FOGRA39L.ti3") << QByteArrayList{}
        << QByteArrayList{"the copies of the 29 patches printed more than once disagree throughout", "Delta E*ab"} << true;
    // Within the file's own spread between copies a copy still moves its patch by more
    // than 1 Delta E00: TR002's copies lie 0.7 apart in the middle, so a paper copy read
    // 2.6 a* off, once averaged in, put the profile's paper 1.9 Delta E00 from the clean
    // build's and nothing was said. It is set aside or named, never taken in silence.
    QTest::newRow("TR002 paper copy read 2.6 a* redder") << readOff("TR002.ti3", "183", "LAB_A", 2.6) << QByteArrayList{"26"}
                                                         << QByteArrayList{aside("183", "0 0 0 0", "80.2 a* 2.6")} << false;
    QTest::newRow("TR002 paper copy read 2.6 a* greener") << readOff("TR002.ti3", "183", "LAB_A", -2.6) << QByteArrayList{"26"}
                                                          << QByteArrayList{aside("183", "0 0 0 0", "80.2 a* -2.5")} << false;
    QTest::newRow("TR002 40 % black copy read 4 darker") << readOff("TR002.ti3", "615", "LAB_L", -4.0) << QByteArrayList{"71"}
                                                         << QByteArrayList{aside("615", "0 0 0 40", "54.8")} << false;
    QTest::newRow("TR002 solid magenta copy read 3 lighter") << readOff("TR002.ti3", "188", "LAB_L", 3.0) << QByteArrayList{"2"}
                                                             << QByteArrayList{aside("188", "0 100 0 0", "55.5")} << false;
    // Copies that nothing tells apart are no reason to refuse the press: the two paper
    // copies read 1.5 a* off each way, and neither agrees with the neighbours. Both are
    // averaged, and the result names them with how far one moves the paper.
    QTest::newRow("TR002 paper copies read 1.5 a* off each way")
        << [&readOff] {
               QByteArray twice = readOff("TR002.ti3", "26", "LAB_A", -1.5);
               const int at = twice.indexOf("\n183 ") + 1;
               QByteArrayList cells = twice.mid(at, twice.indexOf('\n', at) - at).split(' ');
               cells[6] = QByteArray::number(cells[6].toDouble() + 1.5, 'f', 2);
               return twice.replace(at, twice.indexOf('\n', at) - at, cells.join(' '));
           }()
        << QByteArrayList{"26"} << QByteArrayList{"patch 26 (row 26) (CMYK 0 0 0 0) kept although it moves the mean of its 2 copies by 2.19 Delta E00"} << false;
    // Every FOGRA39L patch read twice, the second copy with noise of sigma 1.2 in L*,
    // a* and b* (copies 1.9 apart in the middle), and the second C10 M10 read 7 b*
    // yellower alone: averaged in, it put the profile 2.2 Delta E00 off at that patch.
    QTest::newRow("FOGRA39L noisy copies, C10 M10 copy read 7 b* off") << noisyCopies("FOGRA39L.ti3", "11", 7.0) << QByteArrayList{"11"}
                                                                        << QByteArrayList{"set aside as misread", "patch 2011 (row 1628) (CMYK 10 10 0 0)",
                                                                                           "are averaged although one copy of each moves its patch's mean"}
                                                                        << false;
    // Honest copies stay in: no copy of the reference sets is set aside or named.
    for (const char* name : {"FOGRA39L.ti3", "FOGRA40L.ti3", "TR002.ti3", "TR003.ti3", "TR005.ti3", "TR006.ti3"})
        QTest::newRow(name) << characterisation(name) << QByteArrayList{"1"} << QByteArrayList{} << false;
}

void TestProfilerHostile::misreadCopies()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArrayList, good);
    QFETCH(QByteArrayList, said);
    QFETCH(bool, refused);
    if (data.isEmpty())
        QSKIP("icc-profiles-free is not installed");
    vkpParameters parameters = vkpCreateParameters();
    setChart(parameters, data);
    if (refused) {
        buildRefused(parameters, "copies.icc", vkpErrorMeasurementSpan);
    } else {
        const QString path = dir.filePath(QStringLiteral("copies.icc"));
        vkpText output = vkpCreateText();
        vkpSetText(output, path.toUtf8().constData());
        const int result = vkpBuildProfile(parameters, output, nullptr, nullptr);
        vkpFreeText(output);
        QVERIFY2(result == 0, message(parameters).constData());
        VkpMeasurementData read;
        QCOMPARE(read.read(data.toStdString()), 0);
        const auto rowOf = [&read](const QByteArray& id) {
            int row = 0;
            while (row < read.patchCount() && read.rows[row][0] != id.toStdString())
                ++row;
            return row;
        };
        // The clean file: every copy of a good patch reads as the good one does. Built
        // once for each such file.
        QList<QByteArrayList> cleanRows;
        for (const std::vector<std::string>& row : read.rows) {
            QByteArrayList cells;
            for (const std::string& cell : row)
                cells << QByteArray::fromStdString(cell);
            cleanRows << cells;
        }
        for (const QByteArray& id : good) {
            const int row = rowOf(id);
            QVERIFY(row < read.patchCount());
            for (int other = 0; other < read.patchCount(); ++other)
                if (std::equal(&read.device[4 * row], &read.device[4 * row + 4], &read.device[4 * other]))
                    for (const char* field : {"LAB_L", "LAB_A", "LAB_B"})
                        cleanRows[other][read.column(field)] = cleanRows[row][read.column(field)];
        }
        QByteArrayList fields;
        for (const std::string& field : read.fields)
            fields << QByteArray::fromStdString(field);
        const QByteArray clean = cgatsTable(fields, cleanRows);
        static QHash<QByteArray, QString> cleanBuilds;
        const QByteArray cleanKey = QCryptographicHash::hash(clean, QCryptographicHash::Sha1);
        if (!cleanBuilds.contains(cleanKey)) {
            vkpParameters cleanParameters = vkpCreateParameters();
            setChart(cleanParameters, clean);
            const QString cleanPath = dir.filePath(QStringLiteral("clean %1.icc").arg(cleanBuilds.size()));
            vkpText cleanOutput = vkpCreateText();
            vkpSetText(cleanOutput, cleanPath.toUtf8().constData());
            const int built = vkpBuildProfile(cleanParameters, cleanOutput, nullptr, nullptr);
            vkpFreeText(cleanOutput);
            vkpFreeParameters(cleanParameters);
            QCOMPARE(built, 0);
            cleanBuilds.insert(cleanKey, cleanPath);
        }
        // What the profile makes of the good copies' device values, through Little CMS,
        // against what the clean file's profile makes of them and what the copies read.
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        cmsHPROFILE cleanProfile = cmsOpenProfileFromFile(QFile::encodeName(cleanBuilds.value(cleanKey)).constData(), "r");
        QVERIFY(profile && cleanProfile);
        cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM toLab = cmsCreateTransform(profile, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
        cmsHTRANSFORM cleanToLab = cmsCreateTransform(cleanProfile, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
        QVERIFY(toLab && cleanToLab);
        const QByteArray told = message(parameters);
        for (const QByteArray& id : good) {
            const int row = rowOf(id);
            double device[4];
            for (int c = 0; c < 4; ++c)
                device[c] = 100.0 * read.device[4 * row + c];
            cmsCIELab built, cleanBuilt, measured{read.lab[3 * row], read.lab[3 * row + 1], read.lab[3 * row + 2]};
            cmsDoTransform(toLab, device, &built, 1);
            cmsDoTransform(cleanToLab, device, &cleanBuilt, 1);
            // A copy kept although it moves the patch is named, with how far it moves it;
            // the profile there is then the copies' mean.
            bool named = false;
            for (int other = 0; other < read.patchCount(); ++other)
                if (std::equal(&read.device[4 * row], &read.device[4 * row + 4], &read.device[4 * other]))
                    for (const QByteArray& line : told.split('\n'))
                        named = named || (line.startsWith(QByteArray::fromStdString(read.patchName(other)) + " (CMYK ")
                                          && line.contains(") kept although it moves the mean of its"));
            if (named)
                continue;
            // Where noisy neighbours keep even the clean build off the reading, the
            // reading is held to no more than that.
            const double cleanMiss = cmsCIE2000DeltaE(&cleanBuilt, &measured, 1, 1, 1);
            for (const auto& against : {std::make_pair(cleanBuilt, 0.0), std::make_pair(measured, cleanMiss)}) {
                const double off = cmsCIE2000DeltaE(&built, &against.first, 1, 1, 1);
                QVERIFY2(off < 1.0 + against.second, qPrintable(QStringLiteral("patch %1: built L* %2 a* %3 b* %4, clean build L* %5 a* %6 b* %7, measured L* %8 a* %9 b* %10")
                                                   .arg(QString::fromLatin1(id)).arg(built.L).arg(built.a).arg(built.b)
                                                   .arg(cleanBuilt.L).arg(cleanBuilt.a).arg(cleanBuilt.b)
                                                   .arg(measured.L).arg(measured.a).arg(measured.b)));
            }
        }
        cmsDeleteTransform(toLab);
        cmsDeleteTransform(cleanToLab);
        cmsCloseProfile(labProfile);
        cmsCloseProfile(cleanProfile);
        cmsCloseProfile(profile);
        QFile::remove(path);
    }
    const QByteArray told = message(parameters);
    for (const QByteArray& text : said)
        QVERIFY2(told.contains(text), told.constData());
    // A copy is set aside only where one was misread, and honest copies pass unnamed.
    if (!said.join().contains("set aside"))
        QVERIFY2(!told.contains("set aside"), told.constData());
    if (said.isEmpty())
        QVERIFY2(told.isEmpty(), told.constData());
    // The notes the windows word: one per copy named, the same as the merge's.
    const auto notesOf = [](int count, const std::function<int(int, vkpCopyNote*)>& get) {
        QStringList notes;
        for (int i = 0; i < count; ++i) {
            vkpCopyNote note;
            if (get(i, &note) != 0)
                return QStringList{QStringLiteral("unreadable note %1").arg(i)};
            notes << QStringLiteral("%1 row %2 (%3) against row %4 of %5 copies, %6 dE00")
                         .arg(note.kind).arg(note.row).arg(QString::fromUtf8(note.device)).arg(note.otherRow).arg(note.copies)
                         .arg(note.deltaE00, 0, 'f', 2);
        }
        return notes;
    };
    const QStringList built = notesOf(vkpCopyNoteCount(parameters), [parameters](int i, vkpCopyNote* n) { return vkpGetCopyNote(parameters, i, n); });
    if (!said.join().contains("set aside"))
        QVERIFY2(!built.join('\n').startsWith(QString::number(vkpCopySetAside) + ' '), qPrintable(built.join('\n')));
    QCOMPARE(built.isEmpty(), told.isEmpty() || refused);
    vkpFreeParameters(parameters);
    // Merging the file into one judges its copies alike and says so.
    const QString in = dir.filePath(QStringLiteral("copies.txt"));
    QFile file(in);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
    file.close();
    vkpFileTool tool = vkpCreateFileTool();
    QCOMPARE(vkpFileToolCommand(tool, "AddFile", in.toUtf8().constData(), 0, 0), 0);
    QCOMPARE(vkpFileToolCommand(tool, "Merge", "", 0, 0), refused ? int(vkpErrorMeasurementSpan) : 0);
    char answer[vkpAnswerSize];
    vkpFileToolMessage(tool, answer);
    const QStringList merged = notesOf(vkpFileToolCopyNoteCount(tool), [tool](int i, vkpCopyNote* n) { return vkpFileToolGetCopyNote(tool, i, n); });
    vkpFreeFileTool(tool);
    QCOMPARE(QByteArray(answer), told);
    QCOMPARE(merged, built);
}

// A reference profile that is none ends the build by its name before the fit, never
// built around.
void TestProfilerHostile::referenceProfiles_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contents");  // empty: no such file
    QTest::addColumn<QByteArray>("why");
    QTest::newRow("garbage") << QByteArray("RefProfile") << QStringLiteral("garbage.icc") << QByteArray("garbage, not a profile")
                             << QByteArray("is not an ICC profile");
    QTest::newRow("missing") << QByteArray("RefProfile") << QStringLiteral("missing.icc") << QByteArray() << QByteArray("cannot be read");
    QTest::newRow("gamut garbage") << QByteArray("RefGamutProfile") << QStringLiteral("gamut.icc") << QByteArray(4096, 'x')
                                   << QByteArray("is not an ICC profile");
}

void TestProfilerHostile::referenceProfiles()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, why);
    const QString reference = dir.filePath(file);
    QFile::remove(reference);
    if (!contents.isEmpty()) {
        QFile f(reference);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    vkpParameters parameters = vkpCreateParameters();
    setChart(parameters, cmykLabChart());
    QCOMPARE(vkpSetParameter(parameters, key.constData(), reference.toUtf8().constData()), 0);
    buildRefused(parameters, "reference.icc", vkpErrorProfile);
    QCOMPARE(message(parameters), key + " \"" + reference.toUtf8() + "\" " + why);
    vkpFreeParameters(parameters);
}

// A table looked up at a NaN (a colour made of an absurd measurement) reads the table's
// first cell, as for 0, never memory outside it.
void TestProfilerHostile::gridFitTakesNan()
{
    VkpGridFit table(4, 3, 9);
    table.sample([](const double* x, double* y) {
        y[0] = 100.0 - 40.0 * x[0] - 30.0 * x[3];
        y[1] = 20.0 * x[1] - 10.0 * x[0];
        y[2] = 30.0 * x[2] - 5.0 * x[1];
    });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int d = 0; d < 4; ++d) {
        double input[4] = {0.25, 0.5, 0.75, 0.5}, zero[4] = {0.25, 0.5, 0.75, 0.5};
        input[d] = nan;
        zero[d] = 0.0;
        double out[3], expected[3], jacobian[12];
        table.evaluate(zero, expected);
        table.evaluate(input, out);
        for (int o = 0; o < 3; ++o)
            QCOMPARE(out[o], expected[o]);
        table.evaluate(input, out, jacobian);
        for (int o = 0; o < 3; ++o)
            QVERIFY(qAbs(out[o] - expected[o]) < 1e-9);
    }
}

QTEST_GUILESS_MAIN(TestProfilerHostile)
#include "tst_profilerhostile.moc"
