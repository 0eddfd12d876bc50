#include "platform/profiler/vkpparallel.h"
#include "platform/profiler/vkprofiler.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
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

QByteArray cmykCgats()
{
    QByteArray rows;
    int id = 0;
    const double levels[] = {0, 25, 50, 75, 100};
    for (double k : {0.0, 40.0, 70.0, 100.0})
        for (double c : levels)
            for (double m : levels)
                for (double y : levels) {
                    if (c + m + y + k > 340)
                        continue;
                    const double ink[4] = {c, m, y, k};
                    double xyz[3];
                    press(ink, 4, xyz);
                    rows += QByteArray::number(++id) + " " + QByteArray::number(c) + " " + QByteArray::number(m) + " "
                        + QByteArray::number(y) + " " + QByteArray::number(k) + " " + QByteArray::number(xyz[0], 'f', 4) + " "
                        + QByteArray::number(xyz[1], 'f', 4) + " " + QByteArray::number(xyz[2], 'f', 4) + "\n";
                }
    return "CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X XYZ_Y XYZ_Z\n"
           "END_DATA_FORMAT\nNUMBER_OF_SETS "
        + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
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

private:
    QTemporaryDir dir;
};

void TestProfilerQuality::parallelForCarriesWorkerException()
{
    // A task on a thread other than the caller's throws: the caller gets
    // the exception, and only after every task that had started has ended.
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> running{0}, started{0}, runningAtCatch{-1};
    std::atomic<bool> thrown{false};
    try {
        vkpParallelFor(4, 100000, [&](int) {
            ++running;
            ++started;
            if (std::this_thread::get_id() != caller && !thrown.exchange(true)) {
                --running;
                throw std::bad_alloc();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            --running;
        });
        QFAIL("the worker's exception did not reach the caller");
    } catch (const std::bad_alloc&) {
        runningAtCatch = running.load();
    }
    QVERIFY(thrown.load());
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

QTEST_GUILESS_MAIN(TestProfilerQuality)
#include "tst_profilerquality.moc"
