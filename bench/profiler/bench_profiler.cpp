// Profile build time and peak memory for FOGRA39L at the three sizes, side by
// side with ArgyllCMS colprof -ql and -qm on the same data. Each build runs
// in a child process, so its peak resident size is its own. The counters
// "vs_colprof_qm" and "vs_colprof_ql" give our time over colprof's.
#include "platform/profiler/vkprofiler.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

const char* const dataPath = "/usr/share/color/icc/FOGRA39L.ti3";

struct RunResult {
    double seconds = 0.0;
    double peakMiB = 0.0;
    bool ok = false;
};

// Runs body in a child process; wall time and the child's peak memory.
template <typename F>
RunResult inChild(F body)
{
    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0)
        return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakMiB = usage.ru_maxrss / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

std::string workFolder()
{
    static const std::string folder = [] {
        char templ[] = "/tmp/bench_profilerXXXXXX";
        const char* made = mkdtemp(templ);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

RunResult colprof(const std::string& quality)
{
    static std::map<std::string, RunResult> cache;
    const auto it = cache.find(quality);
    if (it != cache.end())
        return it->second;
    const std::string base = workFolder() + "/colprof" + quality;
    {
        std::ifstream in(dataPath, std::ios::binary);
        std::ofstream out(base + ".ti3", std::ios::binary);
        out << in.rdbuf();
    }
    const RunResult r = inChild([&] {
        const int devnull = open("/dev/null", 1);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("colprof", "colprof", ("-q" + quality).c_str(), base.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    cache[quality] = r;
    return r;
}

int buildOurs(int size)
{
    std::ifstream in(dataPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    vkpParameters p = vkpCreateParameters();
    vkpSetParameter(p, "DCSData", text.str().c_str());
    if (vkpSetParameter(p, "PCSData", text.str().c_str()) != 0)
        return 1;
    vkpSetParameter(p, "ProfileSize", std::to_string(size).c_str());
    vkpText out = vkpCreateText();
    vkpSetText(out, (workFolder() + "/ours" + std::to_string(size) + ".icc").c_str());
    vkpSetGlobalOption("MaxThreads", "-1");
    const int r = vkpBuildProfile(p, out, nullptr, nullptr);
    vkpFreeText(out);
    vkpFreeParameters(p);
    return r == 0 ? 0 : 1;
}

void BM_ColprofQuality(benchmark::State& state, const std::string& quality)
{
    if (access(dataPath, R_OK) != 0) {
        state.SkipWithError("FOGRA39L.ti3 (icc-profiles-free) is missing");
        return;
    }
    for (auto _ : state) {
        const RunResult r = colprof(quality);
        if (!r.ok) {
            state.SkipWithError("colprof (argyll) did not run");
            return;
        }
        state.SetIterationTime(r.seconds);
        state.counters["peak_MiB"] = r.peakMiB;
    }
}

void BM_OurBuild(benchmark::State& state)
{
    if (access(dataPath, R_OK) != 0) {
        state.SkipWithError("FOGRA39L.ti3 (icc-profiles-free) is missing");
        return;
    }
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const RunResult r = inChild([size] { return buildOurs(size); });
        if (!r.ok) {
            state.SkipWithError("build failed");
            return;
        }
        state.SetIterationTime(r.seconds);
        state.counters["peak_MiB"] = r.peakMiB;
        const RunResult qm = colprof("m");
        const RunResult ql = colprof("l");
        if (qm.ok)
            state.counters["vs_colprof_qm"] = r.seconds / qm.seconds;
        if (ql.ok)
            state.counters["vs_colprof_ql"] = r.seconds / ql.seconds;
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_ColprofQuality, ql, std::string("l"))->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ColprofQuality, qm, std::string("m"))->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
// ProfileSize: 0 Small, 2 Standard, 3 Large.
BENCHMARK(BM_OurBuild)->Arg(0)->Arg(2)->Arg(3)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
