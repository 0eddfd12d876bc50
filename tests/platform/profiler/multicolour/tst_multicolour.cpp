#include "platform/instruments/simmodel.h"
#include "platform/profiler/vkprofiler.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The seven-ink press: CMYK with orange, green and violet laid over it, on
// the ink-on-paper model of the simulated instruments.
constexpr int inks = 7;
constexpr int orange = 4, green = 5, violet = 6;
constexpr double inkLimit = 300.0;

void pressXyz(const double* device, double xyz[3])
{
    simmodel::Patch patch;
    patch.colorFormat = inks - 2;
    for (int c = 0; c < inks; ++c)
        patch.values[c] = float(device[c]);
    double bands[simmodel::kBands];
    simmodel::reflectance(patch, simmodel::M1, bands);
    float r[simmodel::kBands];
    std::copy(bands, bands + simmodel::kBands, r);
    float x[3];
    simmodel::reflectanceXyz(r, x);
    std::copy(x, x + 3, xyz);
}

// Media-relative L*a*b*: what the colorimetric tables are made for.
void pressLab(const double* device, double lab[3])
{
    static double paper[3] = {-1, 0, 0};
    if (paper[0] < 0) {
        const double none[inks] = {};
        pressXyz(none, paper);
    }
    double xyz[3];
    pressXyz(device, xyz);
    const cmsCIEXYZ* d50 = cmsD50_XYZ();
    const cmsCIEXYZ rel = {xyz[0] / paper[0] * d50->X, xyz[1] / paper[1] * d50->Y, xyz[2] / paper[2] * d50->Z};
    cmsCIELab l;
    cmsXYZ2Lab(d50, &l, &rel);
    lab[0] = l.L;
    lab[1] = l.a;
    lab[2] = l.b;
}

// A multicolour chart: CMYK in steps of 25 % under the further inks in steps
// of about a third, at most four inks in a patch and 300 % in all.
QByteArray chart()
{
    QByteArray fields = "SAMPLE_ID";
    for (int c = 0; c < inks; ++c)
        fields += " PC7_" + QByteArray::number(c + 1);
    fields += " XYZ_X XYZ_Y XYZ_Z";
    const double cmykLevels[] = {0, 25, 50, 75, 100};
    const double furtherLevels[] = {0, 35, 70, 100};
    QByteArray rows;
    int id = 0;
    for (int s = 0; s < 625 * 64; ++s) {
        double device[inks];
        int rest = s;
        for (int c = 0; c < 4; ++c, rest /= 5)
            device[c] = cmykLevels[rest % 5];
        for (int c = 4; c < inks; ++c, rest /= 4)
            device[c] = furtherLevels[rest % 4];
        double sum = 0.0;
        int used = 0;
        for (double v : device) {
            sum += v;
            used += v > 0.0;
        }
        if (sum > inkLimit || used > 4)
            continue;
        double xyz[3];
        pressXyz(device, xyz);
        rows += QByteArray::number(++id);
        for (double v : device)
            rows += " " + QByteArray::number(v);
        for (double v : xyz)
            rows += " " + QByteArray::number(v, 'f', 4);
        rows += "\n";
    }
    return "CGATS.17\nNUMBER_OF_FIELDS " + QByteArray::number(inks + 4) + "\nBEGIN_DATA_FORMAT\n" + fields
        + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

using Keys = std::map<QByteArray, QByteArray>;

int build(const QByteArray& data, const QString& out, const Keys& keys)
{
    vkpParameters parameters = vkpCreateParameters();
    vkpText output = vkpCreateText();
    vkpSetParameter(parameters, "DCSData", data.constData());
    vkpSetParameter(parameters, "PCSData", data.constData());
    vkpSetParameter(parameters, "InkTotal", QByteArray::number(inkLimit).constData());
    for (const auto& key : keys)
        vkpSetParameter(parameters, key.first.constData(), key.second.constData());
    vkpSetText(output, out.toUtf8().constData());
    vkpSetGlobalOption("MaxThreads", "-1");
    const int result = vkpBuildProfile(parameters, output, nullptr, nullptr);
    vkpSetGlobalOption("MaxThreads", "0");
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    return result;
}

// Lab to device percent through one intent of a profile, read as written.
std::vector<double> toDevice(const QString& path, const std::vector<double>& labs, int intent = INTENT_RELATIVE_COLORIMETRIC)
{
    const QByteArray name = path.toLocal8Bit();
    cmsHPROFILE profile = cmsOpenProfileFromFile(name.constData(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    std::vector<double> out;
    if (profile) {
        const cmsUInt32Number format = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH7) | CHANNELS_SH(inks) | BYTES_SH(0);
        cmsHTRANSFORM t = cmsCreateTransform(lab, TYPE_Lab_DBL, profile, format, static_cast<cmsUInt32Number>(intent), cmsFLAGS_NOOPTIMIZE);
        if (t) {
            out.resize(labs.size() / 3 * inks);
            cmsDoTransform(t, labs.data(), out.data(), static_cast<cmsUInt32Number>(labs.size() / 3));
            cmsDeleteTransform(t);
        }
        cmsCloseProfile(profile);
    }
    cmsCloseProfile(lab);
    return out;
}

double deltaE00(const double* a, const double* b)
{
    const cmsCIELab x = {a[0], a[1], a[2]}, y = {b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// The most inks that any node of an inverse table takes (its 16-bit values
// above 0), and the number of nodes.
std::pair<int, int> mostInksAtNodes(const QString& path, cmsTagSignature tag)
{
    const QByteArray name = path.toLocal8Bit();
    cmsHPROFILE profile = cmsOpenProfileFromFile(name.constData(), "r");
    if (!profile)
        return {-1, 0};
    int most = -1, nodes = 0;
    if (cmsPipeline* pipe = static_cast<cmsPipeline*>(cmsReadTag(profile, tag)))
        for (cmsStage* stage = cmsPipelineGetPtrToFirstStage(pipe); stage; stage = cmsStageNext(stage)) {
            if (cmsStageType(stage) != cmsSigCLutElemType)
                continue;
            const _cmsStageCLutData* clut = static_cast<const _cmsStageCLutData*>(cmsStageData(stage));
            if (clut->HasFloatValues || cmsStageOutputChannels(stage) != inks)
                continue;
            for (cmsUInt32Number i = 0; i + inks <= clut->nEntries; i += inks) {
                most = std::max(most, static_cast<int>(std::count_if(clut->Tab.T + i, clut->Tab.T + i + inks, [](cmsUInt16Number v) { return v > 0; })));
                ++nodes;
            }
        }
    cmsCloseProfile(profile);
    return {most, nodes};
}

// Colours the press makes with the inks of one hue region (CMYK, or two of
// CMY with the further ink between them and black), random amounts within
// the ink limit, media-relative.
std::vector<double> pressColours(int count)
{
    const int sets[4][4] = {{0, 1, 2, 3}, {1, 2, orange, 3}, {2, 0, green, 3}, {0, 1, violet, 3}};
    std::vector<double> labs;
    quint32 seed = 7;
    auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    for (int i = 0; i < count; ++i) {
        double device[inks] = {};
        const int* set = sets[i % 4];
        double sum = 0.0;
        for (int k = 0; k < 4; ++k)
            sum += device[set[k]] = 100.0 * random() * (set[k] == 3 ? 0.6 : 1.0);
        for (double& v : device)
            v *= sum > inkLimit ? inkLimit / sum : 1.0;
        double lab[3];
        pressLab(device, lab);
        labs.insert(labs.end(), lab, lab + 3);
    }
    return labs;
}

// A lattice over the L*a*b* cube, most of it beyond the gamut.
std::vector<double> labLattice(int steps)
{
    std::vector<double> labs;
    for (int l = 0; l < steps; ++l)
        for (int a = 0; a < steps; ++a)
            for (int b = 0; b < steps; ++b) {
                labs.push_back(100.0 * l / (steps - 1));
                labs.push_back(-128.0 + 255.0 * a / (steps - 1));
                labs.push_back(-128.0 + 255.0 * b / (steps - 1));
            }
    return labs;
}

} // namespace

class TestMulticolour : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void separation();
    void splitChannels();
    void preservePrimaries();
    void multiColorStart();
    void multiColorGeneration();
    void perceptualBlackIsNeutral();

private:
    QString profile(const Keys& keys);
    QTemporaryDir dir;
    QByteArray data;
    std::map<Keys, QString> built;
};

void TestMulticolour::initTestCase()
{
    QVERIFY(dir.isValid());
    data = chart();
}

// One build per set of keys (Small, which keeps the builds short, unless
// the keys say otherwise), shared by the tests.
QString TestMulticolour::profile(const Keys& keys)
{
    Keys all = {{"ProfileSize", "0"}};
    for (const auto& key : keys)
        all[key.first] = key.second;
    const auto found = built.find(all);
    if (found != built.end())
        return found->second;
    const QString out = dir.filePath(QString("p%1.icc").arg(built.size()));
    QElapsedTimer timer;
    timer.start();
    const int result = build(data, out, all);
    qDebug("build %d keys: %d ms", int(all.size()), int(timer.elapsed()));
    if (result != 0)
        return QString();
    built[all] = out;
    return out;
}

// The separation on the seven-ink press: it reproduces the colours the
// press makes, those of the further inks too, within the ink limit, with at
// most four inks in any colour (between the nodes too), the paper without
// ink and no jumps along the hue circle.
void TestMulticolour::separation()
{
    const QString path = profile({{"ProfileSize", "2"}});
    QVERIFY(!path.isEmpty());

    const std::vector<double> labs = pressColours(2000);
    const std::vector<double> device = toDevice(path, labs);
    QCOMPARE(device.size(), labs.size() / 3 * inks);
    double sum = 0.0, worst = 0.0, furtherSum = 0.0;
    int furtherCount = 0;
    for (size_t i = 0; i < labs.size() / 3; ++i) {
        double back[3];
        pressLab(&device[i * inks], back);
        const double d = deltaE00(&labs[3 * i], back);
        sum += d;
        worst = std::max(worst, d);
        if (i % 4 != 0) {
            furtherSum += d;
            ++furtherCount;
        }
    }
    const double average = sum / (labs.size() / 3);
    qDebug("round trip Lab -> device -> Lab: avg %.3f, max %.3f, further-ink regions avg %.3f dE00", average, worst, furtherSum / furtherCount);
    QVERIFY2(average <= 1.0, qPrintable(QString::number(average)));
    QVERIFY(furtherSum / furtherCount <= 1.0);

    // Every node of every inverse table holds at most four inks.
    for (cmsTagSignature tag : {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag}) {
        const std::pair<int, int> nodes = mostInksAtNodes(path, tag);
        QVERIFY(nodes.second > 1000);
        QVERIFY2(nodes.first >= 3 && nodes.first <= 4, qPrintable(QString::number(nodes.first)));
    }
    // Between the nodes, where a table cell spans a change of hue region, a
    // fifth ink stays a trace; the ink limit holds everywhere, and the paper
    // takes no ink. Every intent, at colours in and far beyond the gamut.
    const std::vector<double> lattice = labLattice(33);
    std::vector<double> fifthInk;
    double mostTotal = 0.0;
    double furtherMax[3] = {0, 0, 0};
    for (int intent : {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC, INTENT_SATURATION}) {
        const std::vector<double> out = toDevice(path, lattice, intent);
        QCOMPARE(out.size(), lattice.size() / 3 * inks);
        for (size_t i = 0; i < out.size() / inks; ++i) {
            std::vector<double> d(&out[i * inks], &out[i * inks] + inks);
            double total = 0.0;
            for (int c = 0; c < inks; ++c)
                total += d[c];
            mostTotal = std::max(mostTotal, total);
            for (int c = orange; c < inks; ++c)
                furtherMax[c - orange] = std::max(furtherMax[c - orange], d[c]);
            std::sort(d.begin(), d.end(), std::greater<double>());
            fifthInk.push_back(d[4]);
        }
        const std::vector<double> white = toDevice(path, {100.0, 0.0, 0.0}, intent);
        for (double v : white)
            QVERIFY2(v < 0.5, qPrintable(QString("intent %1: %2").arg(intent).arg(v)));
    }
    std::sort(fifthInk.begin(), fifthInk.end());
    const double fifthAt99 = fifthInk[fifthInk.size() * 99 / 100], fifthMax = fifthInk.back();
    qDebug("fifth ink between the nodes: 99 %% of colours up to %.2f %%, largest %.2f %%; largest total %.1f %%; further inks up to %.0f / %.0f / %.0f %%",
           fifthAt99, fifthMax, mostTotal, furtherMax[0], furtherMax[1], furtherMax[2]);
    QVERIFY(fifthAt99 <= 1.0);
    QVERIFY(fifthMax <= 10.0);
    QVERIFY(mostTotal <= inkLimit + 0.5);
    for (double m : furtherMax)
        QVERIFY(m > 50.0);

    // Round the hue circle at mid lightness and chroma: each ink changes
    // little from one step to the next (0.5 degrees apart, about 0.3 dE).
    std::vector<double> circle;
    for (int h = 0; h < 720; ++h) {
        const double a = h * 0.5 * M_PI / 180.0;
        circle.insert(circle.end(), {55.0, 35.0 * std::cos(a), 35.0 * std::sin(a)});
    }
    const std::vector<double> round = toDevice(path, circle);
    double largestStep = 0.0;
    for (size_t i = 0; i < round.size() / inks; ++i) {
        const size_t j = (i + 1) % (round.size() / inks);
        for (int c = 0; c < inks; ++c)
            largestStep = std::max(largestStep, std::fabs(round[j * inks + c] - round[i * inks + c]));
    }
    qDebug("largest ink step round the hue circle: %.2f %%", largestStep);
    QVERIFY(largestStep < 4.0);
}

// The perceptual tables end on a neutral black on the seven-ink press too,
// printed by the press itself: PCS black and the greys up from it print
// within 1 of neutral in a* and b*, darkening all the way down, and the
// black takes no more than four inks (those its greys take).
void TestMulticolour::perceptualBlackIsNeutral()
{
    const QString path = profile({{"ProfileSize", "2"}});
    QVERIFY(!path.isEmpty());
    for (int intent : {INTENT_PERCEPTUAL, INTENT_SATURATION}) {
        std::vector<double> greys;
        for (int s = 0; s <= 60; ++s)
            greys.insert(greys.end(), {0.5 * s, 0.0, 0.0});
        const std::vector<double> device = toDevice(path, greys, intent);
        QCOMPARE(device.size(), greys.size() / 3 * inks);
        double worstChroma = 0.0, worstFall = 0.0, lastL = -1.0, black[3] = {0, 0, 0};
        for (size_t i = 0; i < greys.size() / 3; ++i) {
            double lab[3];
            pressLab(&device[i * inks], lab);
            if (i == 0)
                std::copy(lab, lab + 3, black);
            worstChroma = std::max(worstChroma, std::hypot(lab[1], lab[2]));
            if (i > 0)
                worstFall = std::max(worstFall, lastL - lab[0]);
            lastL = lab[0];
        }
        const int blackInks = static_cast<int>(std::count_if(device.begin(), device.begin() + inks, [](double v) { return v > 0.5; }));
        qDebug("intent %d: black %.1f/%.1f/%.1f/%.1f/%.1f/%.1f/%.1f prints %.2f %.2f %.2f; largest C* up to PCS L* 30 %.2f, fall of L* %.3f", intent,
               device[0], device[1], device[2], device[3], device[4], device[5], device[6], black[0], black[1], black[2], worstChroma, worstFall);
        QVERIFY2(std::fabs(black[1]) <= 1.0 && std::fabs(black[2]) <= 1.0, "the perceptual black is tinted");
        QVERIFY(worstChroma <= 1.0);
        QVERIFY(worstFall <= 0.1);
        QVERIFY(blackInks <= 4);
    }
}

// Inks left out of the split channels are not used; those listed still
// reproduce the press.
void TestMulticolour::splitChannels()
{
    const QString all = profile({});
    const QString noViolet = profile({{"MultiColorInkSplitChannels", "0 1 2 3 4 5"}});
    QVERIFY(!all.isEmpty() && !noViolet.isEmpty());
    const std::vector<double> lattice = labLattice(25);
    auto most = [&](const QString& path, int ink) {
        double m = 0.0;
        const std::vector<double> out = toDevice(path, lattice);
        for (size_t i = 0; i < out.size() / inks; ++i)
            m = std::max(m, out[i * inks + ink]);
        return m;
    };
    QVERIFY(most(all, violet) > 50.0);
    QCOMPARE(most(noViolet, violet), 0.0);
    QVERIFY(most(noViolet, orange) > 50.0);
}

// With "PreservePrimaries" the tints of each ink alone are printed with
// (nearly) that ink alone; without it the black generation and the
// neighbouring inks take part. (Cyan and orange are left out: the
// simulated green and orange print within a table cell of the tints of
// cyan and yellow, and of two such lines only one can be held.)
void TestMulticolour::preservePrimaries()
{
    // The key is off unless set: the plain build is the one without keys.
    const QString plain = profile({});
    const QString pure = profile({{"PreservePrimaries", "1"}});
    QVERIFY(!plain.isEmpty() && !pure.isEmpty());
    std::vector<double> labs;
    std::vector<int> primary;
    for (int ink : {1, 2, violet})
        for (double v : {40.0, 70.0, 100.0}) {
            double device[inks] = {};
            device[ink] = v;
            double lab[3];
            pressLab(device, lab);
            labs.insert(labs.end(), lab, lab + 3);
            primary.push_back(ink);
        }
    // The other inks of a tint, summed, on average over the tints.
    auto others = [&](const QString& path) {
        const std::vector<double> out = toDevice(path, labs);
        double sum = 0.0;
        for (size_t i = 0; i < primary.size(); ++i)
            for (int c = 0; c < inks; ++c)
                if (c != primary[i])
                    sum += out[i * inks + c];
        return sum / primary.size();
    };
    const double withoutKey = others(plain), withKey = others(pure);
    qDebug("other inks in the tints of one ink: %.2f %% without, %.2f %% with PreservePrimaries", withoutKey, withKey);
    QVERIFY(withoutKey > 5.0);
    QVERIFY(withKey < 0.3 * withoutKey);
}

// Mid-chroma colours of the further inks' hues, made with CMYK alone.
std::vector<double> midChromaColours()
{
    std::vector<double> labs;
    for (const std::vector<double>& d : {std::vector<double>{0, 40, 60, 0, 0, 0, 0}, std::vector<double>{40, 0, 50, 0, 0, 0, 0},
                                         std::vector<double>{40, 50, 0, 0, 0, 0, 0}}) {
        double lab[3];
        pressLab(d.data(), lab);
        labs.insert(labs.end(), lab, lab + 3);
    }
    return labs;
}

// The further inks a profile gives those colours, summed.
double furtherInk(const QString& path)
{
    const std::vector<double> out = toDevice(path, midChromaColours());
    double sum = 0.0;
    for (size_t i = 0; i < out.size() / inks; ++i)
        for (int c = orange; c < inks; ++c)
            sum += out[i * inks + c];
    return sum;
}

// "MultiColorStart": the later the further inks start, the less of them a
// colour within the CMYK gamut takes.
void TestMulticolour::multiColorStart()
{
    const QString early = profile({{"MultiColorStart", "20"}});
    const QString late = profile({{"MultiColorStart", "80"}});
    QVERIFY(!early.isEmpty() && !late.isEmpty());
    const double earlySum = furtherInk(early), lateSum = furtherInk(late);
    qDebug("further ink in mid-chroma colours: %.1f %% starting at 20, %.1f %% at 80", earlySum, lateSum);
    QVERIFY(earlySum > lateSum + 10.0);
}

// "MultiColorGeneration" naming a profile of the same inks: the build
// follows that profile's separation (here one whose further inks start
// early) rather than its own keys, and still prints the colours; a
// reference that cannot be read fails the build.
void TestMulticolour::multiColorGeneration()
{
    const QString reference = profile({{"MultiColorStart", "20"}});
    const QString own = profile({{"MultiColorStart", "80"}});
    const QString following = profile({{"MultiColorStart", "80"}, {"MultiColorGeneration", reference.toUtf8()}});
    QVERIFY(!reference.isEmpty() && !own.isEmpty() && !following.isEmpty());
    const double referenceSum = furtherInk(reference), ownSum = furtherInk(own), followingSum = furtherInk(following);
    qDebug("further ink in mid-chroma colours: reference %.1f %%, own keys %.1f %%, following the reference %.1f %%", referenceSum, ownSum,
           followingSum);
    QVERIFY(std::fabs(followingSum - referenceSum) < std::fabs(followingSum - ownSum));
    const std::vector<double> labs = midChromaColours();
    const std::vector<double> device = toDevice(following, labs);
    for (size_t i = 0; i < labs.size() / 3; ++i) {
        double back[3];
        pressLab(&device[i * inks], back);
        QVERIFY2(deltaE00(&labs[3 * i], back) < 1.5, qPrintable(QString::number(deltaE00(&labs[3 * i], back))));
    }

    const QString failed = dir.filePath("missingReference.icc");
    QCOMPARE(build(data, failed, {{"ProfileSize", "0"}, {"MultiColorGeneration", dir.filePath("missing.icc").toUtf8()}}), int(vkpErrorProfile));
    QVERIFY(!QFile::exists(failed));
}

QTEST_GUILESS_MAIN(TestMulticolour)
#include "tst_multicolour.moc"
