#include "platform/profiler/vkpparallel.h"
#include "platform/profiler/vkprofiler.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

// Allocation failures on demand: every allocation of exactly failSize bytes
// after the first failSkip ones throws std::bad_alloc, on whatever thread
// makes it.
namespace {
std::atomic<std::size_t> failSize{0};
std::atomic<int> failSkip{0};
std::atomic<int> failures{0};
} // namespace

void* operator new(std::size_t size)
{
    if (size != 0 && size == failSize.load(std::memory_order_relaxed) && failSkip.fetch_sub(1) <= 0) {
        ++failures;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// A smooth synthetic press of n inks: each ink multiplies the paper's XYZ by
// a per-component factor that falls with its coverage (with dot gain).
void press(const double* ink, int n, double xyz[3])
{
    static const double solid[6][3] = {{0.18, 0.30, 0.75}, {0.45, 0.20, 0.40}, {0.80, 0.85, 0.10},
                                       {0.03, 0.03, 0.03}, {0.70, 0.45, 0.12}, {0.15, 0.35, 0.20}};
    static const double paper[3] = {85.0, 88.0, 75.0};
    for (int c = 0; c < 3; ++c) {
        double v = paper[c];
        for (int i = 0; i < n; ++i) {
            const double dot = 1.0 - std::pow(1.0 - ink[i] / 100.0, 1.4);
            v *= 1.0 - dot * (1.0 - solid[i][c]);
        }
        xyz[c] = v;
    }
}

// Measurement data of the synthetic press: device values on a lattice
// (in 0..100, or 0..255 for RGB, where 255 is no ink), XYZ measured.
QByteArray syntheticCgats(const QByteArray& kind, int inks, const std::vector<double>& levels, double inkLimit)
{
    QByteArray fields = "SAMPLE_ID";
    const bool rgb = kind == "RGB";
    for (int i = 0; i < inks; ++i)
        fields += " " + (rgb ? QByteArray("RGB_") + "RGB"[i] : kind == "CMYK" ? QByteArray("CMYK_") + "CMYK"[i] : kind + "_" + QByteArray::number(i + 1));
    fields += " XYZ_X XYZ_Y XYZ_Z";
    QByteArray rows;
    int id = 0;
    std::vector<int> index(inks, 0);
    const int n = static_cast<int>(levels.size());
    for (bool more = true; more;) {
        std::vector<double> ink(inks);
        double sum = 0.0;
        for (int i = 0; i < inks; ++i)
            sum += ink[i] = levels[index[i]];
        if (sum <= inkLimit) {
            double xyz[3];
            press(ink.data(), inks, xyz);
            rows += QByteArray::number(++id);
            for (double v : ink)
                rows += " " + QByteArray::number(rgb ? 255.0 - v * 2.55 : v);
            for (double v : xyz)
                rows += " " + QByteArray::number(v, 'f', 4);
            rows += "\n";
        }
        more = false;
        for (int i = inks - 1; i >= 0 && !more; --i) {
            if (++index[i] < n)
                more = true;
            else
                index[i] = 0;
        }
    }
    return "CGATS.17\nNUMBER_OF_FIELDS " + QByteArray::number(inks + 4) + "\nBEGIN_DATA_FORMAT\n" + fields
        + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

QByteArray cmykCgats()
{
    return syntheticCgats("CMYK", 4, {0, 25, 50, 75, 100}, 340);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

// A built profile and the transforms the checks use: device to L*a*b*
// through AToB of an intent, and L*a*b* to device through BToA, in
// doubles (device in percent), unoptimised so that the tables are read as
// written.
class Profile
{
public:
    // Device values in percent; Little CMS reads RGB doubles in 0..1 and
    // ink spaces in 0..100.
    Profile(const QByteArray& bytes, int inks, bool rgb)
        : channels(inks)
        , scale(rgb ? 100.0 : 1.0)
        , profile(cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size())))
        , lab(cmsCreateLab4Profile(nullptr))
    {
    }
    ~Profile()
    {
        if (profile)
            cmsCloseProfile(profile);
        cmsCloseProfile(lab);
    }
    bool valid() const { return profile; }
    cmsHPROFILE handle() const { return profile; }
    cmsUInt32Number deviceFormat() const
    {
        const cmsColorSpaceSignature space = cmsGetColorSpace(profile);
        return FLOAT_SH(1) | COLORSPACE_SH(_cmsLCMScolorSpace(space)) | CHANNELS_SH(channels) | BYTES_SH(0);
    }
    std::vector<double> toLab(std::vector<double> device, int intent = INTENT_RELATIVE_COLORIMETRIC) const
    {
        for (double& v : device)
            v /= scale;
        return run(profile, deviceFormat(), lab, TYPE_Lab_DBL, intent, device, channels, 3);
    }
    std::vector<double> toDevice(const std::vector<double>& labs, int intent = INTENT_RELATIVE_COLORIMETRIC) const
    {
        std::vector<double> device = run(lab, TYPE_Lab_DBL, profile, deviceFormat(), intent, labs, 3, channels);
        for (double& v : device)
            v *= scale;
        return device;
    }
    const int channels;
    const double scale;

private:
    static std::vector<double> run(cmsHPROFILE from, cmsUInt32Number inFormat, cmsHPROFILE to, cmsUInt32Number outFormat, int intent,
                                   const std::vector<double>& in, int inCount, int outCount)
    {
        cmsHTRANSFORM t = cmsCreateTransform(from, inFormat, to, outFormat, static_cast<cmsUInt32Number>(intent), cmsFLAGS_NOOPTIMIZE);
        std::vector<double> out;
        if (!t)
            return out;
        out.resize(in.size() / inCount * outCount);
        cmsDoTransform(t, in.data(), out.data(), static_cast<cmsUInt32Number>(in.size() / inCount));
        cmsDeleteTransform(t);
        return out;
    }
    cmsHPROFILE profile;
    cmsHPROFILE lab;
};

double deltaE00(const double* a, const double* b)
{
    const cmsCIELab x = {a[0], a[1], a[2]}, y = {b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// The largest step against the expected direction of a sequence: how far
// it falls back below its running maximum (rising) or above its running
// minimum (falling).
double largestTurn(const std::vector<double>& v, bool rising)
{
    double extreme = rising ? -1e300 : 1e300, turn = 0.0;
    for (double x : v) {
        extreme = rising ? std::max(extreme, x) : std::min(extreme, x);
        turn = std::max(turn, rising ? extreme - x : x - extreme);
    }
    return turn;
}

int build(const QByteArray& data, const QString& out, const QList<QPair<const char*, QByteArray>>& keys = {})
{
    vkpParameters parameters = vkpCreateParameters();
    vkpText output = vkpCreateText();
    vkpSetParameter(parameters, "DCSData", data.constData());
    vkpSetParameter(parameters, "PCSData", data.constData());
    for (const auto& key : keys)
        vkpSetParameter(parameters, key.first, key.second.constData());
    vkpSetText(output, out.toUtf8().constData());
    vkpSetGlobalOption("MaxThreads", "-1");
    const int result = vkpBuildProfile(parameters, output, nullptr, nullptr);
    vkpSetGlobalOption("MaxThreads", "0");
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    return result;
}

} // namespace

class TestProfilerQuality : public QObject
{
    Q_OBJECT

private slots:
    void parallelForCarriesWorkerException();
    void workerOutOfMemoryIsABuildError();
    void printerProfile_data();
    void printerProfile();

private:
    QTemporaryDir dir;
};

void TestProfilerQuality::parallelForCarriesWorkerException()
{
    // A task on a thread other than the caller's throws: the caller gets
    // the exception, and only after every task that had started has ended.
    // The throw comes while the caller's own task runs, and the other
    // workers' tasks end only after that one: the caller has tasks to wait
    // for once its own is done.
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> running{0}, started{0}, runningAtCatch{-1};
    std::mutex lock;
    std::condition_variable changed;
    bool callerInTask = false, throwing = false, thrown = false, callerDone = false;
    bool gaveUp = false; // a hang ended: nothing is held any longer
    // The time-out only ends a hang.
    const auto waitFor = [&](std::unique_lock<std::mutex>& held, const bool& flag) {
        if (!changed.wait_for(held, std::chrono::seconds(60), [&] { return flag || gaveUp; }))
            gaveUp = true;
    };
    try {
        vkpParallelFor(4, 100000, [&](int) {
            ++running;
            ++started;
            std::unique_lock<std::mutex> held(lock);
            if (std::this_thread::get_id() == caller) {
                callerInTask = true;
                changed.notify_all();
                waitFor(held, thrown);
                callerDone = true;
                changed.notify_all();
            } else if (!throwing) {
                throwing = true;
                waitFor(held, callerInTask);
                thrown = true;
                changed.notify_all();
                --running;
                throw std::bad_alloc();
            } else {
                waitFor(held, callerDone);
            }
            --running;
        });
        QFAIL("the worker's exception did not reach the caller");
    } catch (const std::bad_alloc&) {
        runningAtCatch = running.load();
    }
    QVERIFY(thrown);
    QVERIFY(!gaveUp);
    QCOMPARE(runningAtCatch.load(), 0);
    QVERIFY2(started.load() < 100000, "the remaining tasks are not started");

    // Without a failure every index runs once, also with more threads than
    // tasks and with one thread.
    for (int threads : {1, 3, 64}) {
        std::vector<std::atomic<int>> seen(1000);
        QVERIFY(vkpParallelFor(threads, 1000, [&](int i) { ++seen[i]; }));
        for (const auto& s : seen)
            QCOMPARE(s.load(), 1);
    }
    std::atomic<bool> stop{true};
    QVERIFY(!vkpParallelFor(4, 10, [](int) {}, &stop));

    // A loop inside a loop's body, and loops started on several threads at once
    // (two builds), each run every index once and end.
    std::vector<std::atomic<int>> nested(64 * 64);
    QVERIFY(vkpParallelFor(4, 64, [&](int i) {
        vkpParallelFor(4, 64, [&](int j) { ++nested[i * 64 + j]; });
    }));
    for (const auto& s : nested)
        QCOMPARE(s.load(), 1);
    constexpr int rounds = 200;
    std::vector<std::atomic<int>> first(1000), second(1000);
    const auto loops = [&](std::vector<std::atomic<int>>& seen) {
        for (int round = 0; round < rounds; ++round)
            vkpParallelFor(4, 1000, [&](int i) { ++seen[i]; });
    };
    std::thread one(loops, std::ref(first)), two(loops, std::ref(second));
    one.join();
    two.join();
    for (const auto* seen : {&first, &second})
        for (const auto& s : *seen)
            QCOMPARE(s.load(), rounds);
}

void TestProfilerQuality::workerOutOfMemoryIsABuildError()
{
    // With a 7-point forward grid for four inks, the blocks of 7^4 doubles
    // are first taken on the builder's thread, then by each worker of the
    // fit: the failure lands in a worker, and the build reports it.
    const QString out = dir.filePath("nomemory.icc");
    failures = 0;
    failSkip = 1;
    failSize = 7 * 7 * 7 * 7 * sizeof(double);
    const int result = build(cmykCgats(), out, {{"GridA2B1", "7"}, {"ProfileSize", "0"}});
    failSize = 0;
    QVERIFY(failures.load() > 0);
    QCOMPARE(result, int(vkpErrorBuild));
    QVERIFY(!QFile::exists(out));
    // The same build without the failure succeeds.
    QCOMPARE(build(cmykCgats(), out, {{"GridA2B1", "7"}, {"ProfileSize", "0"}}), 0);
    QVERIFY(QFile::exists(out));
}

namespace {
const char* const iccFolder = "/usr/share/color/icc/";
}

void TestProfilerQuality::printerProfile_data()
{
    QTest::addColumn<QByteArray>("data");      // a file in iccFolder, or "synthetic RGB" / "synthetic 6CLR"
    QTest::addColumn<QByteArray>("size");      // "ProfileSize"
    QTest::addColumn<QByteArray>("format");    // "ProfileFormat"
    QTest::addColumn<QByteArray>("inkTotal");  // "InkTotal", empty for the data's own
    QTest::addColumn<double>("maxBytes");      // file size bound, 0 for none
    QTest::addColumn<double>("roundTripMax");  // colorimetric CMYK -> Lab -> CMYK -> Lab, dE00
    QTest::addColumn<bool>("reference");       // profcheck on the data
    QTest::addColumn<double>("tintMax");       // largest |a*| or |b*| of the printed greys
    // Standard CMYK within 1.5 MB at a round trip of 1.0; Large as today.
    QTest::newRow("FOGRA39L Standard") << QByteArray("FOGRA39L.ti3") << QByteArray("2") << QByteArray() << QByteArray() << 1.5e6 << 1.0 << true << 0.3;
    QTest::newRow("FOGRA39L Standard v4 300%") << QByteArray("FOGRA39L.ti3") << QByteArray("2") << QByteArray("4") << QByteArray("300") << 1.5e6 << 1.0 << false << 0.3;
    QTest::newRow("FOGRA39L Large") << QByteArray("FOGRA39L.ti3") << QByteArray("3") << QByteArray() << QByteArray() << 0.0 << 0.6 << false << 0.3;
    QTest::newRow("TR006 Standard") << QByteArray("TR006.ti3") << QByteArray("2") << QByteArray() << QByteArray() << 1.5e6 << 1.0 << true << 0.3;
    QTest::newRow("FOGRA29L Standard") << QByteArray("FOGRA29L.ti3") << QByteArray("2") << QByteArray() << QByteArray() << 1.5e6 << 1.0 << false << 0.3;
    QTest::newRow("synthetic RGB") << QByteArray("synthetic RGB") << QByteArray("2") << QByteArray() << QByteArray() << 1.5e6 << 1.0 << false << 0.3;
    // Six inks: the Small size keeps the build short. At most four inks in
    // a colour: next to the hue of a CMY ink, where one hue region hands
    // over to the next, the colours that need that ink with the further ink
    // of the other side come out less chromatic than four random inks make
    // them.
    QTest::newRow("synthetic 6CLR Small") << QByteArray("synthetic 6CLR") << QByteArray("0") << QByteArray() << QByteArray("300") << 0.0 << 9.0 << false << 0.3;
}

// One build per row; on it: the paper white through every inverse table,
// the neutral ramp of every intent, the round trip, the file size and,
// where ArgyllCMS and Little CMS's tools are present, their readings.
void TestProfilerQuality::printerProfile()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, size);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, inkTotal);
    QFETCH(double, maxBytes);
    QFETCH(double, roundTripMax);
    QFETCH(bool, reference);
    QFETCH(double, tintMax);

    QByteArray text;
    int inks = 4;
    bool rgb = false;
    QString dataPath;
    if (data == "synthetic RGB") {
        text = syntheticCgats("RGB", 3, {0, 10, 20, 35, 50, 65, 80, 100}, 300);
        inks = 3;
        rgb = true;
    } else if (data == "synthetic 6CLR") {
        text = syntheticCgats("PC6", 6, {0, 30, 65, 100}, 400);
        inks = 6;
    } else {
        dataPath = iccFolder + QString::fromLatin1(data);
        if (!QFile::exists(dataPath))
            QSKIP("icc-profiles-free is not installed");
        text = readFile(dataPath);
    }
    QList<QPair<const char*, QByteArray>> keys = {{"ProfileSize", size}};
    if (!format.isEmpty())
        keys.append({"ProfileFormat", format});
    if (!inkTotal.isEmpty())
        keys.append({"InkTotal", inkTotal});
    const QString out = dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').replace('%', 'p') + ".icc");
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(build(text, out, keys), 0);
    const qint64 buildMs = timer.elapsed();
    const QByteArray bytes = readFile(out);
    const Profile profile(bytes, inks, rgb);
    QVERIFY(profile.valid());
    const double limit = inkTotal.isEmpty() ? 100.0 * inks : inkTotal.toDouble();
    // Ink of a device value in percent (RGB: 100 is no ink).
    auto ink = [&](double v) { return rgb ? 100.0 - v : v; };
    QStringList figures;
    figures << QString("%1 bytes, built in %2 ms").arg(bytes.size()).arg(buildMs);

    // Paper white: no ink in any intent (relative white in the relative and
    // rendering intents).
    const int intents[] = {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC, INTENT_SATURATION};
    double whiteInk = 0.0;
    for (int intent : intents) {
        const std::vector<double> device = profile.toDevice({100.0, 0.0, 0.0}, intent);
        QCOMPARE(int(device.size()), inks);
        for (double v : device)
            whiteInk = std::max(whiteInk, ink(v));
    }
    // Absolute colorimetric keeps the paper: its own colour takes no ink.
    {
        const cmsCIEXYZ* paper = static_cast<const cmsCIEXYZ*>(cmsReadTag(profile.handle(), cmsSigMediaWhitePointTag));
        QVERIFY(paper);
        cmsCIELab paperLab;
        cmsXYZ2Lab(cmsD50_XYZ(), &paperLab, paper);
        for (double v : profile.toDevice({paperLab.L, paperLab.a, paperLab.b}, INTENT_ABSOLUTE_COLORIMETRIC))
            whiteInk = std::max(whiteInk, ink(v));
    }
    figures << QString("white ink %1 %").arg(whiteInk, 0, 'f', 3);

    // The darkest grey the printer makes (within 0.5 of neutral), from a
    // dense random sample of its device values: greys below it are out of
    // gamut and may print tinted.
    double darkestGrey = 100.0;
    {
        quint32 seed = 99;
        std::vector<double> device;
        for (int i = 0; i < 200000; ++i) {
            std::vector<double> c(inks);
            double sum = 0.0;
            for (double& v : c) {
                seed = seed * 1664525u + 1013904223u;
                // Mostly dark: the cube's far corner is where the black is.
                v = 100.0 * std::pow((seed >> 8) / double(1 << 24), 0.3);
                sum += v;
            }
            for (double& v : c) {
                if (sum > limit)
                    v *= limit / sum;
                v = rgb ? 100.0 - v : v;
            }
            device.insert(device.end(), c.begin(), c.end());
        }
        const std::vector<double> labs = profile.toLab(device);
        for (size_t i = 0; i < labs.size() / 3; ++i)
            if (std::fabs(labs[3 * i + 1]) <= 0.5 && std::fabs(labs[3 * i + 2]) <= 0.5)
                darkestGrey = std::min(darkestGrey, labs[3 * i]);
    }
    figures << QString("darkest grey L* %1").arg(darkestGrey, 0, 'f', 1);

    // Neutral ramp, L* 0 -> 100 in 0.1 steps, in every intent, printed
    // through the colorimetric forward table.
    std::vector<double> ramp;
    for (int i = 0; i <= 1000; ++i)
        ramp.insert(ramp.end(), {i / 10.0, 0.0, 0.0});
    QString tintAt, turnAt;
    double worstTint = 0.0, worstL = 0.0, worstK = 0.0, worstTotal = 0.0, worstInk = 0.0, highestTotal = 0.0, greyTint = 0.0;
    for (int intent : intents) {
        const std::vector<double> device = profile.toDevice(ramp, intent);
        const std::vector<double> printed = profile.toLab(device);
        QCOMPARE(printed.size(), ramp.size());
        std::vector<double> lightness, black, total;
        std::vector<std::vector<double>> each(inks);
        for (size_t i = 0; i < ramp.size() / 3; ++i) {
            lightness.push_back(printed[3 * i]);
            double sum = 0.0;
            for (int c = 0; c < inks; ++c) {
                sum += ink(device[i * inks + c]);
                each[c].push_back(ink(device[i * inks + c]));
            }
            total.push_back(sum);
            highestTotal = std::max(highestTotal, sum);
            if (inks == 4 && !rgb)
                black.push_back(device[i * inks + 3]);
        }
        for (size_t i = 0; i < ramp.size() / 3; ++i) {
            if (ramp[3 * i] < darkestGrey + 1.0)
                continue;
            const double tint = std::max(std::fabs(printed[3 * i + 1]), std::fabs(printed[3 * i + 2]));
            if (tint > worstTint) {
                worstTint = tint;
                tintAt = QString("L* %1 intent %2").arg(ramp[3 * i]).arg(intent);
            }
            if (intent == INTENT_RELATIVE_COLORIMETRIC && ramp[3 * i] >= 95.0)
                greyTint = std::max(greyTint, deltaE00(&ramp[3 * i], &printed[3 * i]));
        }
        if (largestTurn(lightness, true) > worstL) {
            worstL = largestTurn(lightness, true);
            double top = -1e300;
            for (size_t i = 0; i < lightness.size(); ++i) {
                top = std::max(top, lightness[i]);
                if (top - lightness[i] >= worstL - 1e-9) {
                    turnAt = QString("L* %1 intent %2").arg(ramp[3 * i]).arg(intent);
                    break;
                }
            }
        }
        worstK = std::max(worstK, black.empty() ? 0.0 : largestTurn(black, false));
        worstTotal = std::max(worstTotal, largestTurn(total, false));
        for (const auto& e : each)
            worstInk = std::max(worstInk, largestTurn(e, false));
    }
    figures << QString("grey |a*|,|b*| max %1 (%2), dE00 L* 95-100 %3").arg(worstTint, 0, 'f', 3).arg(tintAt).arg(greyTint, 0, 'f', 3);
    figures << QString("turns: L* %1 (%6), K %2 %, total %3 %, any ink %4 %; total ink max %5 %")
                   .arg(worstL, 0, 'f', 3)
                   .arg(worstK, 0, 'f', 3)
                   .arg(worstTotal, 0, 'f', 3)
                   .arg(worstInk, 0, 'f', 3)
                   .arg(highestTotal, 0, 'f', 1)
                   .arg(turnAt);

    // Off the axis, black should not wave either: the largest turn of K
    // along light-to-dark ramps of a few near-neutral hues.
    double offAxisK = 0.0;
    if (inks == 4 && !rgb) {
        for (const auto& hue : {std::pair<double, double>{3.0, 3.0}, {-4.0, 2.0}, {2.0, -6.0}, {8.0, 8.0}}) {
            std::vector<double> line;
            for (int i = 0; i <= 1000; ++i)
                line.insert(line.end(), {i / 10.0, hue.first, hue.second});
            const std::vector<double> device = profile.toDevice(line);
            const std::vector<double> printed = profile.toLab(device);
            std::vector<double> black;
            for (size_t i = 0; i < line.size() / 3; ++i)
                if (line[3 * i] >= darkestGrey + 5.0 && deltaE00(&line[3 * i], &printed[3 * i]) < 1.0)
                    black.push_back(device[4 * i + 3]);
            offAxisK = std::max(offAxisK, largestTurn(black, false));
        }
        figures << QString("K turns off the axis %1 %").arg(offAxisK, 0, 'f', 3);
    }

    // Round trip for colours the printer makes: random device values within
    // the limit, and the faces of the device cube.
    std::vector<double> device;
    quint32 state = 2024;
    auto random = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 5000 + 2 * inks * 300; ++i) {
        std::vector<double> c(inks);
        for (double& v : c)
            v = 100.0 * random();
        if (i >= 5000) {
            const int face = (i - 5000) / 300;
            c[face / 2] = face % 2 ? 100.0 : 0.0;
        }
        // More inks than four: a multicolour separation gives no colour
        // more than four inks, so the colours asked back are those of four
        // inks (the others none).
        for (int dropped = 0; dropped < inks - 4;) {
            const int d = std::min(inks - 1, static_cast<int>(random() * inks));
            if (c[d] > 0.0 && !(i >= 5000 && d == (i - 5000) / 600)) {
                c[d] = 0.0;
                ++dropped;
            }
        }
        double sum = 0.0;
        for (double v : c)
            sum += v;
        for (double& v : c) {
            if (sum > limit)
                v *= limit / sum;
            v = rgb ? 100.0 - v : v;
        }
        device.insert(device.end(), c.begin(), c.end());
    }
    const std::vector<double> lab = profile.toLab(device);
    const std::vector<double> again = profile.toLab(profile.toDevice(lab));
    QCOMPARE(again.size(), lab.size());
    double roundMax = 0.0, roundSum = 0.0;
    size_t worst = 0;
    for (size_t i = 0; i < lab.size() / 3; ++i) {
        const double e = deltaE00(&lab[3 * i], &again[3 * i]);
        if (e > roundMax) {
            roundMax = e;
            worst = i;
        }
        roundSum += e;
    }
    figures << QString("round trip dE00 avg %1 max %2 (at L*a*b* %3 %4 %5)")
                   .arg(roundSum / (lab.size() / 3), 0, 'f', 3)
                   .arg(roundMax, 0, 'f', 3)
                   .arg(lab[3 * worst], 0, 'f', 1)
                   .arg(lab[3 * worst + 1], 0, 'f', 1)
                   .arg(lab[3 * worst + 2], 0, 'f', 1);

    // Outside readings.
    QString profcheck;
    if (reference && !tool("profcheck").isEmpty()) {
        QProcess check;
        check.start(tool("profcheck"), {"-k", dataPath, out});
        QVERIFY(check.waitForFinished(120000));
        const QString report = QString::fromLocal8Bit(check.readAllStandardOutput() + check.readAllStandardError());
        const QRegularExpressionMatch m = QRegularExpression("max\\. = ([0-9.]+), avg\\. = ([0-9.]+)").match(report);
        QVERIFY2(m.hasMatch(), qPrintable(report));
        figures << QString("profcheck avg %1 max %2").arg(m.captured(2), m.captured(1));
        profcheck = report;
        QVERIFY2(m.captured(2).toDouble() <= 0.05 && m.captured(1).toDouble() <= 0.5, qPrintable(figures.join("; ")));
    }
    double transiccWhite = 0.0;
    if (!tool("transicc").isEmpty()) {
        for (int intent : intents) {
            QProcess t;
            t.start(tool("transicc"), {"-n", "-c", "0", "-t", QString::number(intent), "-i", "*Lab", "-o", out});
            QVERIFY(t.waitForStarted());
            t.write("100 0 0\n");
            t.closeWriteChannel();
            QVERIFY(t.waitForFinished(60000));
            const QList<QByteArray> values = t.readAllStandardOutput().simplified().split(' ');
            QCOMPARE(values.size(), inks);
            // transicc writes RGB in 0..255.
            for (const QByteArray& v : values)
                transiccWhite = std::max(transiccWhite, ink(v.toDouble() / (rgb ? 2.55 : 1.0)));
        }
        figures << QString("transicc white ink %1 %").arg(transiccWhite, 0, 'f', 3);
    }
    qInfo("%s: %s", QTest::currentDataTag(), qPrintable(figures.join("; ")));

    const QString all = figures.join("; ");
    QVERIFY2(whiteInk < 0.1 && transiccWhite < 0.1, qPrintable(all));
    QVERIFY2(worstTint <= tintMax, qPrintable(all));
    QVERIFY2(worstL < 0.1 && worstK < 0.2 && worstTotal < 0.2, qPrintable(all));
    QVERIFY2(offAxisK < 0.2, qPrintable(all));
    QVERIFY2(highestTotal <= limit + 0.5, qPrintable(all));
    // The size and the accuracy it buys are read together: a smaller file
    // that loses accuracy fails here.
    QVERIFY2(roundMax <= roundTripMax, qPrintable(all));
    QVERIFY2(maxBytes <= 0.0 || bytes.size() <= maxBytes, qPrintable(all));
}

QTEST_GUILESS_MAIN(TestProfilerQuality)
#include "tst_profilerquality.moc"
