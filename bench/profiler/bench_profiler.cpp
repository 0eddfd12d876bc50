// Profile build time and peak memory for FOGRA39L at the three sizes, side by
// side with ArgyllCMS colprof -ql and -qm on the same data. Each build runs
// in a child process, so its peak resident size is its own. The counters
// "vs_colprof_qm" and "vs_colprof_ql" give our time over colprof's,
// "mem_vs_colprof_qm" our peak memory over colprof -qm's; "roundtrip_max"
// and "roundtrip_avg" the CIEDE2000 of Lab -> CMYK -> Lab through the built
// profile for colours it makes (random CMYK); "size_KiB" the file size.
// BENCH_PROFILER_DATA names another CMYK .ti3; BENCH_PROFILER_DIR keeps the
// profiles in a folder of one's own (side_by_side.sh reads them there).
#include "platform/profiler/vkprofiler.h"

#include <benchmark/benchmark.h>

#include <lcms2.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

// Builds CMYK profiles from one data file with the vkprofiler library and with colprof, then
// compares time, memory, file size and round-trip error. Each build runs in a forked child that
// shares no memory with the parent afterwards, so results come back only as exit status, resource
// usage and the profile left in the work folder. The parent then opens that profile with Little
// CMS. Colprof results are cached, so its own benchmarks and the ratios of ours rest on the same
// run.
const char* const dataPath = getenv("BENCH_PROFILER_DATA") ? getenv("BENCH_PROFILER_DATA") : "/usr/share/color/icc/FOGRA39L.ti3";

// Opening at the end makes the read position the file size: 2048 bytes give 2.0. A file that can't
// be opened gives 0.
double fileKiB(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? in.tellg() / 1024.0 : 0.0;
}

// The figures mean something only when ok is true; callers test it before they report or divide by
// them.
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
    // The child must leave through _exit: returning would run the rest of the benchmark a second
    // time, and a normal exit would run the handlers and flush the buffers inherited from the
    // parent.
    if (pid == 0)
        _exit(body());
    int status = 0;
    rusage usage {};
    // Waits for this child by pid and takes its usage alone, so an earlier, larger build doesn't
    // raise the peak.
    if (pid < 0 || wait4(pid, &status, 0, &usage) < 0)
        return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in KiB, so 524288 becomes 512 MiB.
    r.peakMiB = usage.ru_maxrss / 1024.0;
    // A child killed by a signal counts as failed, as does a non-zero exit code.
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

std::string workFolder()
{
    // The name is fixed on the first call; later calls, and children forked after it, use the same
    // folder.
    static const std::string folder = [] {
        if (const char* own = getenv("BENCH_PROFILER_DIR"))
            return std::string(own);
        char templ[] = "/tmp/bench_profilerXXXXXX";
        const char* made = mkdtemp(templ);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

RunResult colprof(const std::string& quality)
{
    // Keyed by quality letter. Failed runs are kept too, so a missing colprof is not tried again,
    // and repetitions report the first run's time.
    static std::map<std::string, RunResult> cache;
    const auto it = cache.find(quality);
    if (it != cache.end())
        return it->second;
    // Without extension, since colprof adds .ti3 for its input and .icc for its output.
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
        // On success this call doesn't return, so 127 is reached only when colprof can't be
        // started, and inChild then reports a failure.
        execlp("colprof", "colprof", ("-q" + quality).c_str(), base.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    cache[quality] = r;
    return r;
}

// Runs in the child, so its return value becomes the exit code. The size is part of the file name,
// which keeps the three profiles apart.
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
    // Reduced to 0 or 1 because an exit status keeps only the low eight bits: a result of 256
    // would otherwise look like success.
    return r == 0 ? 0 : 1;
}

// Mean and largest colour difference of the colorimetric round trip.
std::pair<double, double> roundTrip(const std::string& profilePath)
{
    cmsHPROFILE profile = cmsOpenProfileFromFile(profilePath.c_str(), "r");
    // A colour difference can't be negative, so -1 marks a profile that didn't open.
    if (!profile)
        return {-1.0, -1.0};
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // Without optimisation Little CMS evaluates the profile's own tables, not a resampled shortcut
    // whose error would be added to the figures.
    cmsHTRANSFORM forward = cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    cmsHTRANSFORM back = cmsCreateTransform(lab, TYPE_Lab_DBL, profile, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    // The fixed seed gives every profile the same 20,000 ink mixes, so their figures can be
    // compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> percent(0.0, 100.0);
    double sum = 0.0, worst = 0.0;
    constexpr int count = 20000;
    for (int i = 0; forward && back && i < count; ++i) {
        double cmyk[4], lab1[3], device[4], lab2[3];
        for (double& v : cmyk)
            v = percent(rng);
        cmsDoTransform(forward, cmyk, lab1, 1);
        cmsDoTransform(back, lab1, device, 1);
        // Compares colours and not inks, because different CMYK mixes can print the same Lab and
        // the way back need not return the first one.
        cmsDoTransform(forward, device, lab2, 1);
        const cmsCIELab a = {lab1[0], lab1[1], lab1[2]}, b = {lab2[0], lab2[1], lab2[2]};
        const double e = cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
        sum += e;
        worst = std::max(worst, e);
    }
    if (forward)
        cmsDeleteTransform(forward);
    if (back)
        cmsDeleteTransform(back);
    cmsCloseProfile(lab);
    cmsCloseProfile(profile);
    return {sum / count, worst};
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
        // The time is the child's alone; the round trip and size check that follow don't count.
        state.SetIterationTime(r.seconds);
        state.counters["peak_MiB"] = r.peakMiB;
        const auto trip = roundTrip(workFolder() + "/colprof" + quality + ".icc");
        state.counters["size_KiB"] = fileKiB(workFolder() + "/colprof" + quality + ".icc");
        state.counters["roundtrip_avg"] = trip.first;
        state.counters["roundtrip_max"] = trip.second;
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
        // A new child for every iteration; unlike colprof's, these results are not cached.
        const RunResult r = inChild([size] { return buildOurs(size); });
        if (!r.ok) {
            state.SkipWithError("build failed");
            return;
        }
        state.SetIterationTime(r.seconds);
        state.counters["peak_MiB"] = r.peakMiB;
        const auto trip = roundTrip(workFolder() + "/ours" + std::to_string(size) + ".icc");
        state.counters["size_KiB"] = fileKiB(workFolder() + "/ours" + std::to_string(size) + ".icc");
        state.counters["roundtrip_avg"] = trip.first;
        state.counters["roundtrip_max"] = trip.second;
        // Runs colprof only if no earlier benchmark has, and after our time is set, so it doesn't
        // count in it.
        const RunResult qm = colprof("m");
        const RunResult ql = colprof("l");
        if (qm.ok) {
            // Below 1 means ours was faster: 6 s against 8 s gives 0.75.
            state.counters["vs_colprof_qm"] = r.seconds / qm.seconds;
            state.counters["mem_vs_colprof_qm"] = r.peakMiB / qm.peakMiB;
        }
        if (ql.ok)
            state.counters["vs_colprof_ql"] = r.seconds / ql.seconds;
    }
}

} // namespace

// One iteration, because each is a whole profile build.
BENCHMARK_CAPTURE(BM_ColprofQuality, ql, std::string("l"))->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ColprofQuality, qm, std::string("m"))->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
// ProfileSize: 0 Small, 2 Standard, 3 Large.
BENCHMARK(BM_OurBuild)->Arg(0)->Arg(2)->Arg(3)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
