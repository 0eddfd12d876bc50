#include "platform/profiler/vkprofiler.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>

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

QByteArray cmykLabChart()
{
    QByteArray rows;
    int id = 0;
    for (int c : {0, 50, 100})
        for (int m : {0, 50, 100})
            for (int y : {0, 50, 100})
                for (int k : {0, 50, 100}) {
                    const double l = 95.0 - 0.25 * c - 0.3 * m - 0.1 * y - 0.6 * k;
                    rows += QByteArray::number(++id) + " " + QByteArray::number(c) + " " + QByteArray::number(m) + " "
                        + QByteArray::number(y) + " " + QByteArray::number(k) + " " + QByteArray::number(qMax(l, 5.0), 'f', 2)
                        + " " + QByteArray::number(0.2 * (m - c), 'f', 2) + " " + QByteArray::number(0.3 * (y - c), 'f', 2) + "\n";
                }
    return "CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\n"
           "END_DATA_FORMAT\nNUMBER_OF_SETS "
        + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

} // namespace

class TestProfilerHostile : public QObject
{
    Q_OBJECT

private slots:
    void cxfDocuments_data();
    void cxfDocuments();
    void numberKeys_data();
    void numberKeys();
    void shippedSettingsPass();

private:
    QTemporaryDir dir;
};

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
// names it, the build returns its own code and leaves no file.
void TestProfilerHostile::numberKeys_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("refused");
    QTest::newRow("lightness nan") << QByteArray("PerceptualLightnessCorrection") << QByteArray("nan") << true;
    QTest::newRow("saturation lightness -inf") << QByteArray("SaturationLightnessCorrection") << QByteArray("-inf") << true;
    QTest::newRow("lightness 40") << QByteArray("PerceptualLightnessCorrection") << QByteArray("40") << false;
    QTest::newRow("lightness 150") << QByteArray("PerceptualLightnessCorrection") << QByteArray("150") << true;
    QTest::newRow("ink max nan") << QByteArray("InkMax") << QByteArray("nan 100 100 100 AutoCMY") << true;
    QTest::newRow("ink max 101") << QByteArray("InkMax") << QByteArray("100 100 101 100") << true;
    QTest::newRow("ink max with word") << QByteArray("InkMax") << QByteArray("100 100 100 90 AutoCMY") << false;
    QTest::newRow("white point nan") << QByteArray("WhiteXYZCorrection") << QByteArray("nan nan nan") << true;
    QTest::newRow("white point Lab") << QByteArray("WhiteXYZCorrection") << QByteArray("88 1 -2 Lab") << false;
    QTest::newRow("exceptions 1e300") << QByteArray("PerceptualExceptions") << QByteArray("1e300") << true;
    QTest::newRow("exceptions 5") << QByteArray("SaturationExceptions") << QByteArray("5") << false;
    QTest::newRow("merge factor inf") << QByteArray("PerceptualCompressionMergeFactor") << QByteArray("inf") << true;
    QTest::newRow("gray correction -1") << QByteArray("SaturationGrayCorrection") << QByteArray("-1") << true;
    QTest::newRow("chroma nan") << QByteArray("PerceptualChromaCompression") << QByteArray("nan") << true;
    QTest::newRow("ink total inf") << QByteArray("InkTotal") << QByteArray("inf") << true;
    QTest::newRow("ink total Auto") << QByteArray("InkTotal") << QByteArray("Auto") << false;
    QTest::newRow("black start nan") << QByteArray("BlackStart") << QByteArray("nan") << true;
    QTest::newRow("smoothing -1") << QByteArray("FitSmoothing") << QByteArray("-1") << true;
    QTest::newRow("multicolour start nan") << QByteArray("MultiColorStart") << QByteArray("nan") << true;
    QTest::newRow("split channel 1e10") << QByteArray("MultiColorInkSplitChannels") << QByteArray("0 1 1e10") << true;
    QTest::newRow("grey limit nan") << QByteArray("LinearizationReduceGrayLimit") << QByteArray("nan") << true;
    QTest::newRow("grey limit 0") << QByteArray("LinearizationReduceGrayLimit") << QByteArray("0") << false;
    QTest::newRow("tone aim nan") << QByteArray("LinearizationTVIChannel2") << QByteArray("0 0 50 nan 100 0") << true;
    QTest::newRow("tone aim") << QByteArray("LinearizationTVIChannel2") << QByteArray("0 0 50 -45 100 0") << false;
    QTest::newRow("grid 256") << QByteArray("GridA2B0") << QByteArray("256") << true;
    QTest::newRow("grid word") << QByteArray("GridLink") << QByteArray("auto") << false;
    QTest::newRow("intent 4") << QByteArray("RenderingIntent") << QByteArray("4") << true;
}

void TestProfilerHostile::numberKeys()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(bool, refused);
    vkpParameters parameters = vkpCreateParameters();
    const QByteArray chart = cmykLabChart();
    QCOMPARE(vkpSetParameter(parameters, "DCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "PCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "ProfileSize", "0"), 0);
    QCOMPARE(vkpSetParameter(parameters, key.constData(), value.constData()), 0);
    char answer[vkpAnswerSize];
    const int checked = vkpCheckParameters(parameters, answer);
    if (!refused) {
        QCOMPARE(checked, 0);
        QCOMPARE(QByteArray(answer), QByteArray());
        vkpFreeParameters(parameters);
        return;
    }
    QCOMPARE(checked, int(vkpErrorParameterValue));
    QCOMPARE(QByteArray(answer), key + '=' + value);
    const QString path = dir.filePath(QStringLiteral("refused.icc"));
    QFile::remove(path);
    vkpText output = vkpCreateText();
    vkpSetText(output, path.toUtf8().constData());
    QCOMPARE(vkpBuildProfile(parameters, output, nullptr, nullptr), int(vkpErrorParameterValue));
    QVERIFY(!QFile::exists(path));
    vkpFreeText(output);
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

QTEST_GUILESS_MAIN(TestProfilerHostile)
#include "tst_profilerhostile.moc"
