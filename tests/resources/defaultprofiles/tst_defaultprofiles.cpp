/*
 * Checks ICC profile files on disk with Little CMS, driven mainly by one table of rows that
 * profiles() and outsideReader() share. For its row, profiles() opens the file through an owning
 * handle, turns device values into L*a*b* with labOf(), and judges paper, solids and the colorant
 * table by distance() between the results. cmykRoundTrip() builds its own pair of transforms for
 * one file, and outsideReader() hands the row's file to an external program instead. No open
 * profile or transform passes from one test to another.
 */
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <lcms2.h>

#include <cmath>
#include <vector>

// The default device profiles that the build makes in the resources folder: each
// must open, be of its colour space and channel count, show paper as a light colour
// and every ink as clearly darker or more colourful, and name its inks.
namespace {

const QString resources = QStringLiteral(QS_RESOURCES_DIR);

// The order matters: a profile of n inks, n from 5 to 15, is expected to name the first n entries
// in this sequence.
const char *const inkNames[] = {"Cyan",          "Magenta", "Yellow", "Black", "Orange",     "Green", "Violet", "Light Cyan",
                                "Light Magenta", "Gray",    "Red",    "Blue",  "Light Gray", "Pink",  "Teal"};

struct Profile
{
    // Owned here and closed by the destructor; null when the file could not be opened, which the
    // tests check before use.
    cmsHPROFILE handle = nullptr;
    explicit Profile(const QString &name)
        : handle(cmsOpenProfileFromFile(QFile::encodeName(resources + QLatin1Char('/') + name).constData(), "r"))
    {
    }
    ~Profile()
    {
        if (handle)
            cmsCloseProfile(handle);
    }
};

// L*a*b* (D50) of native Little CMS float device values, relative colorimetric.
std::vector<double> labOf(cmsHPROFILE profile, const std::vector<float> &device)
{
    const cmsColorSpaceSignature space = cmsGetColorSpace(profile);
    const cmsUInt32Number n = cmsChannelsOf(space);
    // Describes one pixel as n 32-bit floats side by side, so device must hold n values in Little
    // CMS's own range for the space.
    const cmsUInt32Number format =
        FLOAT_SH(1) | COLORSPACE_SH(cmsUInt32Number(_cmsLCMScolorSpace(space))) | CHANNELS_SH(n) | BYTES_SH(4);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(profile, format, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    // The transform keeps what it needs, so the L*a*b* profile can go at once, also when no
    // transform was made.
    cmsCloseProfile(lab);
    if (!t)
        return {};
    std::vector<double> out(3);
    cmsDoTransform(t, device.data(), out.data(), 1);
    cmsDeleteTransform(t);
    return out;
}

// Straight-line distance in L*a*b*; both arguments need three elements. {50, 0, 0} and {50, 3, 4}
// are 5 apart.
double distance(const std::vector<double> &a, const std::vector<double> &b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

class tst_DefaultProfiles : public QObject
{
    Q_OBJECT

private slots:
    void profiles_data();
    void profiles();
    void cmykRoundTrip();
    // Qt Test finds a test's rows by the _data suffix, so this gives outsideReader() the same rows
    // as profiles().
    void outsideReader_data() { profiles_data(); }
    void outsideReader();
};

void tst_DefaultProfiles::profiles_data()
{
    QTest::addColumn<QString>("file");
    // The signature travels as a plain uint, and QFETCH must name the same type as the column.
    QTest::addColumn<uint>("space");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("names");
    // An empty name list marks a row whose colorant table is not checked.
    QTest::newRow("RGB") << "DefaultRGB.icc" << uint(cmsSigRgbData) << 3 << QStringList();
    QTest::newRow("Gray") << "DefaultGray.icc" << uint(cmsSigGrayData) << 1 << QStringList();
    QTest::newRow("CMYK") << "DefaultCMYK.icc" << uint(cmsSigCmykData) << 4
                          << QStringList{"Cyan", "Magenta", "Yellow", "Black"};
    QTest::newRow("2") << "Default2Color.icc" << uint(cmsSig2colorData) << 2 << QStringList{"Black", "Red"};
    const cmsColorSpaceSignature spaces[] = {cmsSig5colorData,  cmsSig6colorData,  cmsSig7colorData,  cmsSig8colorData,
                                             cmsSig9colorData,  cmsSig10colorData, cmsSig11colorData, cmsSig12colorData,
                                             cmsSig13colorData, cmsSig14colorData, cmsSig15colorData};
    for (int n = 5; n <= 15; ++n) {
        QStringList names;
        for (int i = 0; i < n; ++i)
            names << QString::fromLatin1(inkNames[i]);
        // For n = 6 the row is Default6Color.icc with spaces[1], cmsSig6colorData, and the names
        // Cyan to Green.
        QTest::addRow("%d", n) << QStringLiteral("Default%1Color.icc").arg(n) << uint(spaces[n - 5]) << n << names;
    }
}

void tst_DefaultProfiles::profiles()
{
    QFETCH(QString, file);
    QFETCH(uint, space);
    QFETCH(int, channels);
    QFETCH(QStringList, names);
    const QFileInfo info(resources + QLatin1Char('/') + file);
    QVERIFY2(info.exists(), qPrintable(info.filePath()));
    // Small files: the generator keeps its grids coarse.
    QVERIFY2(info.size() < 512 * 1024, qPrintable(QString::number(info.size())));

    Profile p(file);
    QVERIFY(p.handle);
    QCOMPARE(uint(cmsGetColorSpace(p.handle)), space);
    QCOMPARE(int(cmsChannelsOf(cmsGetColorSpace(p.handle))), channels);
    QVERIFY(cmsGetProfileVersion(p.handle) < 4.0);
    // Device to L*a*b* in every intent (Little CMS falls back to the perceptual table).
    QVERIFY(cmsIsIntentSupported(p.handle, INTENT_PERCEPTUAL, LCMS_USED_AS_INPUT));

    // Paper: all inks 0. RGB and gray count light, so their paper is the maximum.
    const bool additive = space == cmsSigRgbData || space == cmsSigGrayData;
    // Little CMS takes float ink amounts as 0 to 100 for CMYK and for five or more channels, and
    // as 0 to 1 otherwise. The two-colour row therefore has a full value of 1.0 although it holds
    // inks.
    const bool percent = space == cmsSigCmykData || channels >= 5;
    const float full = percent ? 100.0f : 1.0f;
    const std::vector<float> paper(size_t(channels), additive ? full : 0.0f);
    const std::vector<double> white = labOf(p.handle, paper);
    QVERIFY(!white.empty());
    QVERIFY2(white[0] > 90.0, qPrintable(QString::number(white[0])));

    for (int i = 0; i < channels; ++i) {
        std::vector<float> solid = paper;
        // One channel at full strength, the rest as paper: {0, 1, 1} for the first RGB channel,
        // {100, 0, 0, 0} for cyan in CMYK.
        solid[size_t(i)] = additive ? 0.0f : full;
        const std::vector<double> lab = labOf(p.handle, solid);
        QVERIFY2(distance(lab, white) > 10.0, qPrintable(QStringLiteral("channel %1").arg(i)));
        QVERIFY(lab[0] < white[0]);
    }

    if (names.isEmpty())
        return;
    QVERIFY(cmsIsTag(p.handle, cmsSigColorantTableTag));
    // The list belongs to the profile, so it is not freed here and is valid only while p is open.
    auto *list = static_cast<cmsNAMEDCOLORLIST *>(cmsReadTag(p.handle, cmsSigColorantTableTag));
    QVERIFY(list);
    QStringList read;
    for (cmsUInt32Number i = 0; i < cmsNamedColorCount(list); ++i) {
        char name[cmsMAX_PATH] = {};
        cmsUInt16Number pcs[3];
        QVERIFY(cmsNamedColorInfo(list, i, name, nullptr, nullptr, pcs, nullptr));
        read << QString::fromLatin1(name);
        // The table's L*a*b* of each solid is what the profile gives for it.
        cmsCIELab listed;
        // Decoded on the version 2 scale of 16-bit L*a*b*, in keeping with the version check
        // above.
        cmsLabEncoded2FloatV2(&listed, pcs);
        // Zero is paper here, since only ink rows get past the return above.
        std::vector<float> solid(size_t(channels), 0.0f);
        solid[i] = full;
        const std::vector<double> lab = labOf(p.handle, solid);
        const double difference = distance(lab, {listed.L, listed.a, listed.b});
        QVERIFY2(difference < 1.5, qPrintable(QStringLiteral("%1: %2").arg(read.last()).arg(difference)));
    }
    // Compares count and order as well as spelling.
    QCOMPARE(read, names);
}

void tst_DefaultProfiles::cmykRoundTrip()
{
    // The CMYK profile is an output profile both ways: colours inside its gamut come
    // back from L*a*b* through CMYK within a small difference.
    Profile p(QStringLiteral("DefaultCMYK.icc"));
    QVERIFY(p.handle);
    QCOMPARE(cmsGetDeviceClass(p.handle), cmsSigOutputClass);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toCmyk = cmsCreateTransform(lab, TYPE_Lab_DBL, p.handle, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHTRANSFORM toLab = cmsCreateTransform(p.handle, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsCloseProfile(lab);
    QVERIFY(toCmyk && toLab);
    const double samples[][3] = {{80, 0, 0}, {50, 0, 0}, {60, 20, -20}, {70, -20, 30}, {45, 40, 20}, {85, 0, 40}};
    // The largest difference decides, so a single bad sample fails the test.
    double worst = 0.0;
    for (const auto &s : samples) {
        double cmyk[4], back[3];
        cmsDoTransform(toCmyk, s, cmyk, 1);
        cmsDoTransform(toLab, cmyk, back, 1);
        const cmsCIELab a = {s[0], s[1], s[2]};
        const cmsCIELab b = {back[0], back[1], back[2]};
        worst = std::max(worst, cmsDeltaE(&a, &b));
    }
    // Freed before the check, because a failing QVERIFY2 returns from the function.
    cmsDeleteTransform(toCmyk);
    cmsDeleteTransform(toLab);
    QVERIFY2(worst < 2.0, qPrintable(QString::number(worst)));
}

void tst_DefaultProfiles::outsideReader()
{
    // ArgyllCMS reads every tag of the profiles as well.
    QFETCH(QString, file);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("iccdump"));
    if (tool.isEmpty())
        QSKIP("ArgyllCMS iccdump is not installed");
    QProcess process;
    process.start(tool, {QStringLiteral("-v"), QStringLiteral("1"), resources + QLatin1Char('/') + file});
    // False if the program did not start or is still running after 30 seconds; once it has ended,
    // both output streams can be read whole.
    QVERIFY(process.waitForFinished(30000));
    const QByteArray output = process.readAllStandardOutput() + process.readAllStandardError();
    QCOMPARE(process.exitCode(), 0);
    // Looks for error messages in the text besides the exit code, and shows the last 400 bytes on
    // failure.
    QVERIFY2(!output.contains("Error") && !output.contains("error"), output.right(400).constData());
}

// Runs without a GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(tst_DefaultProfiles)
#include "tst_defaultprofiles.moc"
