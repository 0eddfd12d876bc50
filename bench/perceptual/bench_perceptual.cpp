// The perceptual table of the shipped "Printer CMYK" setting beside ArgyllCMS
// colprof -qm -S <source> -cmt -dpp on the same data: sRGB and Adobe RGB
// colours through the source profile and the perceptual table to CMYK, then
// through the printer profile's colorimetric table to L*a*b*. Figures (one
// row per data set and source, ours and colprof's):
// - ingamut_*: CIEDE2000 between the perceptual and the colorimetric
//   rendering of colours well inside the printer's gamut (mean, 95th
//   percentile, largest);
// - reversal: the largest rise of L* along a ramp white -> primary or
//   secondary -> black or the grey ramp;
// - step_ratio: along the same ramps (each half, white -> corner and
//   corner -> black, on its own), the largest L*a*b* step over the mean of
//   its two neighbours;
// - black_L: L* of the perceptual black, darkest_L: the darkest L* of the
//   perceptual table;
// - hue_mean, hue_max: Oklab hue shift at the six primaries and secondaries;
// - chroma_prim: mean C* printed at them;
// - drift_max: along the ramps from each primary (red, green, blue) into
//   black, the largest Oklab hue difference of a printed step from the
//   printed primary, counted where the step's C* exceeds 5;
// - plateau: the share of the steps of all the ramps above that print
//   less than a quarter of the mean step of their half (clipped flats);
// - black_C, black_M, black_Y, black_K, black_a, black_b: the inks the
//   perceptual table gives PCS black and the a*, b* they print;
// - grey_C: the largest C* printed along the PCS grey axis (L* 0 to 100),
//   grey_C_dark the same up to L* 20; grey_fall: the largest fall of the
//   printed L* while the PCS L* rises; grey_trip_fall the same for the
//   round trip of the grey axis through the perceptual tables (BToA0,
//   then AToB0).
// Rows: colprof; ours from the shipped setting (standard, preserve); ours
// told the source's gamut as colprof is (named).
// BENCH_PERCEPTUAL_DIR keeps the profiles (colprof's are made there once).
// Needs the argyll package (colprof) and icc-profiles-free.
#include "platform/profiler/vkprofiler.h"

#include <benchmark/benchmark.h>

#include <lcms2.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string iccFolder = "/usr/share/color/icc/";
const char* const settingPath = QS_SOURCE_DIR "/resources/files/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt";

std::string workFolder()
{
    static const std::string folder = [] {
        if (const char* own = getenv("BENCH_PERCEPTUAL_DIR"))
            return std::string(own);
        char templ[] = "/tmp/bench_perceptualXXXXXX";
        const char* made = mkdtemp(templ);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

bool exists(const std::string& path)
{
    return access(path.c_str(), R_OK) == 0;
}

std::string colprofProfile(const std::string& data, const std::string& source)
{
    const std::string base = workFolder() + "/colprof_" + data + "_" + source;
    if (exists(base + ".icc"))
        return base + ".icc";
    {
        std::ifstream in(iccFolder + data + ".ti3", std::ios::binary);
        std::ofstream out(base + ".ti3", std::ios::binary);
        out << in.rdbuf();
    }
    const std::string command = "colprof -qm -S '" + iccFolder + source + ".icc' -cmt -dpp '" + base + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && exists(base + ".icc") ? base + ".icc" : std::string();
}

std::string ourProfile(const std::string& data, const std::string& source, const std::string& method)
{
    // "named": the setting told the source's gamut (RefGamutProfile), as
    // colprof is told it by -S; the other rows compress from the setting's
    // own reference gamut, a wide RGB.
    const std::string path = workFolder() + "/ours_" + data + "_" + method + (method == "named" ? "_" + source : std::string()) + ".icc";
    if (exists(path))
        return path;
    std::ifstream in(iccFolder + data + ".ti3", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    vkpParameters p = vkpCreateParameters();
    vkpText setting = vkpCreateText();
    vkpSetText(setting, settingPath);
    vkpLoadParameters(p, setting);
    vkpFreeText(setting);
    if (method == "preserve") {
        vkpSetParameter(p, "PerceptualCompression", "30");
        vkpSetParameter(p, "PerceptualCompression2", "14");
    }
    if (method == "named")
        vkpSetParameter(p, "RefGamutProfile", (iccFolder + source + ".icc").c_str());
    vkpSetParameter(p, "DCSData", text.str().c_str());
    vkpSetParameter(p, "PCSData", text.str().c_str());
    vkpText out = vkpCreateText();
    vkpSetText(out, path.c_str());
    vkpSetGlobalOption("MaxThreads", "-1");
    const int r = vkpBuildProfile(p, out, nullptr, nullptr);
    vkpFreeText(out);
    vkpFreeParameters(p);
    return r == 0 ? path : std::string();
}

double de00(const double a[3], const double b[3])
{
    const cmsCIELab x = {a[0], a[1], a[2]}, y = {b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// Oklab hue (degrees) of a D50 L*a*b*.
double oklabHue(const double lab[3])
{
    cmsCIELab l = {lab[0], lab[1], lab[2]};
    cmsCIEXYZ x;
    cmsLab2XYZ(cmsD50_XYZ(), &x, &l);
    // Bradford D50 -> D65.
    const double m[9] = {0.9555766, -0.0230393, 0.0631636, -0.0282895, 1.0099416, 0.0210077, 0.0122982, -0.0204830, 1.3299098};
    const double d65[3] = {m[0] * x.X + m[1] * x.Y + m[2] * x.Z, m[3] * x.X + m[4] * x.Y + m[5] * x.Z, m[6] * x.X + m[7] * x.Y + m[8] * x.Z};
    const double lms[3] = {0.8189330101 * d65[0] + 0.3618667424 * d65[1] - 0.1288597137 * d65[2],
                           0.0329845436 * d65[0] + 0.9293118715 * d65[1] + 0.0361456387 * d65[2],
                           0.0482003018 * d65[0] + 0.2643662691 * d65[1] + 0.6338517070 * d65[2]};
    const double c[3] = {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])};
    const double a = 1.9779984951 * c[0] - 2.4285922050 * c[1] + 0.4505937099 * c[2];
    const double b = 0.0259040371 * c[0] + 0.7827717662 * c[1] - 0.8086757660 * c[2];
    return std::atan2(b, a) * 180.0 / M_PI;
}

double hueDifference(double a, double b)
{
    double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

double distance(const double* a, const double* b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The largest L*a*b* step of a ramp over the mean of its two neighbours,
// the ramp's halves (split at step half) taken on their own; steps shorter
// than half a unit judged against half a unit.
double largestStepRatio(const std::vector<double>& lab, int half)
{
    const int count = static_cast<int>(lab.size() / 3);
    std::vector<double> steps;
    for (int i = 1; i < count; ++i)
        steps.push_back(distance(&lab[3 * i], &lab[3 * (i - 1)]));
    double worst = 0.0;
    for (int i = 1; i + 1 < static_cast<int>(steps.size()); ++i) {
        if (i == half - 1 || i == half)
            continue;
        const double around = std::max(0.5, 0.5 * (steps[i - 1] + steps[i + 1]));
        worst = std::max(worst, steps[i] / around);
    }
    return worst;
}

struct Figures {
    double inMean = 0, in95 = 0, inMax = 0, reversal = 0, stepRatio = 0, blackL = 0, darkestL = 0, hueMean = 0, hueMax = 0, chroma = 0;
    double driftMax = 0, plateau = 0, blackInk[4] = {0, 0, 0, 0}, blackA = 0, blackB = 0, greyC = 0, greyDarkC = 0, greyFall = 0, greyTripFall = 0;
    int inCount = 0;
    bool ok = false;
};

Figures measure(const std::string& printer, const std::string& source)
{
    Figures f;
    cmsHPROFILE src = cmsOpenProfileFromFile((iccFolder + source + ".icc").c_str(), "r");
    cmsHPROFILE prn = cmsOpenProfileFromFile(printer.c_str(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    if (!src || !prn || !lab)
        return f;
    const cmsUInt32Number flags = cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE;
    cmsHTRANSFORM toLab = cmsCreateTransform(src, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
    cmsHTRANSFORM perceptual = cmsCreateTransform(src, TYPE_RGB_DBL, prn, TYPE_CMYK_DBL, INTENT_PERCEPTUAL, flags);
    cmsHTRANSFORM colorimetric = cmsCreateTransform(lab, TYPE_Lab_DBL, prn, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
    cmsHTRANSFORM printed = cmsCreateTransform(prn, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
    cmsHTRANSFORM percTable = cmsCreateTransform(lab, TYPE_Lab_DBL, prn, TYPE_CMYK_DBL, INTENT_PERCEPTUAL, flags);
    cmsHTRANSFORM percForward = cmsCreateTransform(prn, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, flags);
    if (!toLab || !perceptual || !colorimetric || !printed || !percTable || !percForward)
        return f;
    // RGB as Little CMS takes doubles: 0..1.
    auto perceptualLab = [&](const double rgb[3], double out[3]) {
        double cmyk[4];
        cmsDoTransform(perceptual, rgb, cmyk, 1);
        cmsDoTransform(printed, cmyk, out, 1);
    };
    auto colorimetricLab = [&](const double in[3], double out[3]) {
        double cmyk[4];
        cmsDoTransform(colorimetric, in, cmyk, 1);
        cmsDoTransform(printed, cmyk, out, 1);
    };
    // Well inside: the colour and the same colour 25 % more chromatic, 4 L*
    // lighter and darker, all printed by the colorimetric table within 1.
    std::vector<double> errors;
    constexpr int n = 12;
    for (int r = 0; r <= n; ++r)
        for (int g = 0; g <= n; ++g)
            for (int b = 0; b <= n; ++b) {
                const double rgb[3] = {double(r) / n, double(g) / n, double(b) / n};
                double in[3], col[3], perc[3];
                cmsDoTransform(toLab, rgb, in, 1);
                bool inside = true;
                for (int probe = 0; probe < 4 && inside; ++probe) {
                    double p[3] = {in[0], in[1], in[2]}, back[3];
                    if (probe == 1)
                        p[1] *= 1.25, p[2] *= 1.25;
                    if (probe == 2)
                        p[0] += 4.0;
                    if (probe == 3)
                        p[0] -= 4.0;
                    colorimetricLab(p, back);
                    inside = de00(p, back) < 1.0;
                }
                if (!inside)
                    continue;
                colorimetricLab(in, col);
                perceptualLab(rgb, perc);
                errors.push_back(de00(col, perc));
            }
    std::sort(errors.begin(), errors.end());
    f.inCount = static_cast<int>(errors.size());
    if (!errors.empty()) {
        double sum = 0;
        for (double e : errors)
            sum += e;
        f.inMean = sum / errors.size();
        f.in95 = errors[static_cast<size_t>(0.95 * (errors.size() - 1))];
        f.inMax = errors.back();
    }
    // Ramps white -> colour -> black and the grey ramp.
    const double corners[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {0.5, 0.5, 0.5}};
    int flats = 0, steps = 0;
    for (int e = 0; e < 7; ++e) {
        const auto& corner = corners[e];
        double previous = 101.0;
        std::vector<double> ramp;
        for (int s = 0; s <= 64; ++s) {
            double rgb[3], out[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = s <= 32 ? 1.0 + (corner[c] - 1.0) * s / 32.0 : corner[c] * (64 - s) / 32.0;
            perceptualLab(rgb, out);
            f.reversal = std::max(f.reversal, out[0] - previous);
            previous = out[0];
            ramp.insert(ramp.end(), out, out + 3);
        }
        f.stepRatio = std::max(f.stepRatio, largestStepRatio(ramp, 32));
        for (int half = 0; half < 2; ++half) {
            double mean = 0.0;
            for (int s = 32 * half + 1; s <= 32 * half + 32; ++s)
                mean += distance(&ramp[3 * s], &ramp[3 * (s - 1)]) / 32.0;
            for (int s = 32 * half + 1; s <= 32 * half + 32; ++s) {
                ++steps;
                if (distance(&ramp[3 * s], &ramp[3 * (s - 1)]) < 0.25 * mean)
                    ++flats;
            }
        }
        if (e < 3) {
            const double start = oklabHue(&ramp[3 * 32]);
            for (int s = 33; s <= 64; ++s)
                if (std::hypot(ramp[3 * s + 1], ramp[3 * s + 2]) > 5.0)
                    f.driftMax = std::max(f.driftMax, hueDifference(oklabHue(&ramp[3 * s]), start));
        }
    }
    f.plateau = double(flats) / steps;
    // The PCS grey axis through the perceptual table, printed, and back
    // through the perceptual forward table.
    double lastL = -1.0, lastTrip = -1.0;
    for (int s = 0; s <= 200; ++s) {
        const double grey[3] = {s * 0.5, 0.0, 0.0};
        double cmyk[4], got[3], trip[3];
        cmsDoTransform(percTable, grey, cmyk, 1);
        cmsDoTransform(printed, cmyk, got, 1);
        cmsDoTransform(percForward, cmyk, trip, 1);
        const double c = std::hypot(got[1], got[2]);
        f.greyC = std::max(f.greyC, c);
        if (grey[0] <= 20.0)
            f.greyDarkC = std::max(f.greyDarkC, c);
        if (s > 0) {
            f.greyFall = std::max(f.greyFall, lastL - got[0]);
            f.greyTripFall = std::max(f.greyTripFall, lastTrip - trip[0]);
        }
        lastL = got[0];
        lastTrip = trip[0];
        if (s == 0) {
            std::copy(cmyk, cmyk + 4, f.blackInk);
            f.blackA = got[1];
            f.blackB = got[2];
        }
    }
    const double black[3] = {0, 0, 0};
    double out[3];
    perceptualLab(black, out);
    f.blackL = out[0];
    f.darkestL = 100.0;
    for (int l = 0; l <= 30; l += 2)
        for (int a = -60; a <= 60; a += 10)
            for (int b = -60; b <= 60; b += 10) {
                const double in[3] = {double(l), double(a), double(b)};
                double cmyk[4], got[3];
                cmsDoTransform(percTable, in, cmyk, 1);
                cmsDoTransform(printed, cmyk, got, 1);
                f.darkestL = std::min(f.darkestL, got[0]);
            }
    for (int p = 0; p < 6; ++p) {
        double in[3], got[3];
        cmsDoTransform(toLab, corners[p], in, 1);
        perceptualLab(corners[p], got);
        const double d = hueDifference(oklabHue(in), oklabHue(got));
        f.hueMean += d / 6.0;
        f.hueMax = std::max(f.hueMax, d);
        f.chroma += std::hypot(got[1], got[2]) / 6.0;
    }
    for (cmsHTRANSFORM t : {toLab, perceptual, colorimetric, printed, percTable, percForward})
        cmsDeleteTransform(t);
    cmsCloseProfile(src);
    cmsCloseProfile(prn);
    cmsCloseProfile(lab);
    f.ok = true;
    return f;
}

void report(benchmark::State& state, const Figures& f)
{
    state.counters["ingamut_mean"] = f.inMean;
    state.counters["ingamut_95"] = f.in95;
    state.counters["ingamut_max"] = f.inMax;
    state.counters["ingamut_n"] = f.inCount;
    state.counters["reversal"] = f.reversal;
    state.counters["step_ratio"] = f.stepRatio;
    state.counters["black_L"] = f.blackL;
    state.counters["darkest_L"] = f.darkestL;
    state.counters["hue_mean"] = f.hueMean;
    state.counters["hue_max"] = f.hueMax;
    state.counters["chroma_prim"] = f.chroma;
    state.counters["drift_max"] = f.driftMax;
    state.counters["plateau"] = f.plateau;
    const char* const inks[4] = {"black_C", "black_M", "black_Y", "black_K"};
    for (int c = 0; c < 4; ++c)
        state.counters[inks[c]] = f.blackInk[c];  // Little CMS gives inks in per cent
    state.counters["black_a"] = f.blackA;
    state.counters["black_b"] = f.blackB;
    state.counters["grey_C"] = f.greyC;
    state.counters["grey_C_dark"] = f.greyDarkC;
    state.counters["grey_fall"] = f.greyFall;
    state.counters["grey_trip_fall"] = f.greyTripFall;
}

void BM_Perceptual(benchmark::State& state, const std::string& data, const std::string& source, const std::string& who)
{
    if (!exists(iccFolder + data + ".ti3")) {
        state.SkipWithError("icc-profiles-free is missing");
        return;
    }
    for (auto _ : state) {
        const std::string profile = who == "colprof" ? colprofProfile(data, source) : ourProfile(data, source, who);
        if (profile.empty()) {
            state.SkipWithError("no profile was built");
            return;
        }
        const Figures f = measure(profile, source);
        if (!f.ok) {
            state.SkipWithError("no transform through the profile");
            return;
        }
        report(state, f);
    }
}

} // namespace

#define SIDE_BY_SIDE(data, source, tag)                                                                                 \
    BENCHMARK_CAPTURE(BM_Perceptual, data##_##tag##_colprof, std::string(#data), std::string(source), std::string("colprof")) \
        ->Iterations(1);                                                                                               \
    BENCHMARK_CAPTURE(BM_Perceptual, data##_##tag##_standard, std::string(#data), std::string(source), std::string("standard")) \
        ->Iterations(1);                                                                                               \
    BENCHMARK_CAPTURE(BM_Perceptual, data##_##tag##_named, std::string(#data), std::string(source), std::string("named")) \
        ->Iterations(1);                                                                                               \
    BENCHMARK_CAPTURE(BM_Perceptual, data##_##tag##_preserve, std::string(#data), std::string(source), std::string("preserve")) \
        ->Iterations(1)

SIDE_BY_SIDE(FOGRA39L, "sRGB", sRGB);
SIDE_BY_SIDE(FOGRA39L, "compatibleWithAdobeRGB1998", AdobeRGB);
SIDE_BY_SIDE(FOGRA40L, "sRGB", sRGB);
SIDE_BY_SIDE(FOGRA40L, "compatibleWithAdobeRGB1998", AdobeRGB);
SIDE_BY_SIDE(TR005, "sRGB", sRGB);

BENCHMARK_MAIN();
