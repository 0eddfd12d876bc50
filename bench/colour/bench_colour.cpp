// Throughput of the colour calculator: raw records to L*a*b* and densities, spectra
// to L*a*b* as one run, and L*a*b* through a CMYK profile one value at a time, as one
// run through the calculator and through Little CMS alone.
#include "colour/cqscolorcalculator.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The suite's own default CMYK profile, made by the build.
const char *const kCmykProfile = QS_RESOURCES_DIR "/DefaultCMYK.icc";

std::vector<float> makeRecords(int count)
{
    std::vector<float> records(size_t(count) * 152, -1.0f);
    for (int n = 0; n < count; ++n) {
        float *r = records.data() + size_t(n) * 152;
        const double c = (n % 11) / 10.0, m = (n % 7) / 6.0, y = (n % 5) / 4.0;
        for (int i = 0; i < 36; ++i) {
            const double l = 380 + 10 * i;
            const double a = c * 1.3 * std::exp(-0.5 * std::pow((l - 630) / 60, 2))
                + m * 1.4 * std::exp(-0.5 * std::pow((l - 535) / 40, 2))
                + y * 1.2 * std::exp(-0.5 * std::pow((l - 445) / 35, 2));
            r[40 + i] = float(0.86 * std::pow(10.0, -a));
        }
    }
    return records;
}

std::vector<float> makeLab(int count)
{
    std::vector<float> lab(size_t(count) * 3);
    for (int n = 0; n < count; ++n) {
        lab[size_t(n) * 3] = float(n % 101);
        lab[size_t(n) * 3 + 1] = float(n % 161) - 80.0f;
        lab[size_t(n) * 3 + 2] = float((n / 7) % 161) - 80.0f;
    }
    return lab;
}

void BM_RawRecordsToLabAndDensities(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::vector<float> records = makeRecords(count);
    CQSColorCalculator calc(nullptr);
    float lab[3], dens[4];
    for (auto _ : state) {
        (void)calc.setupConversion(0, 3, CalculationCondition()); // only the time counts here
        for (int n = 0; n < count; ++n)
            (void)calc.convert(records.data() + size_t(n) * 152, lab); // only the time counts here
        (void)calc.setupConversion(0, 6, CalculationCondition()); // only the time counts here
        for (int n = 0; n < count; ++n)
            (void)calc.convert(records.data() + size_t(n) * 152, dens); // only the time counts here
        benchmark::DoNotOptimize(lab);
        benchmark::DoNotOptimize(dens);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RawRecordsToLabAndDensities)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LabToCmykOneAtATime(benchmark::State &state)
{
    if (!QFile::exists(QString::fromLatin1(kCmykProfile))) {
        state.SkipWithError("DefaultCMYK.icc is missing: build the target qs_default_profiles");
        return;
    }
    const int count = int(state.range(0));
    const std::vector<float> lab = makeLab(count);
    CQSColorCalculator calc(nullptr);
    if (calc.setupConversion(3, 13, CalculationCondition(), QString(), QString::fromLatin1(kCmykProfile)) != 0) {
        state.SkipWithError("transform refused");
        return;
    }
    float cmyk[4];
    for (auto _ : state) {
        for (int n = 0; n < count; ++n)
            (void)calc.convert(lab.data() + size_t(n) * 3, cmyk); // only the time counts here
        benchmark::DoNotOptimize(cmyk);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LabToCmykOneAtATime)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same conversion as one run through the calculator's span call.
void BM_LabToCmykRun(benchmark::State &state)
{
    if (!QFile::exists(QString::fromLatin1(kCmykProfile))) {
        state.SkipWithError("DefaultCMYK.icc is missing: build the target qs_default_profiles");
        return;
    }
    const int count = int(state.range(0));
    const std::vector<float> lab = makeLab(count);
    std::vector<float> cmyk(size_t(count) * 4);
    CQSColorCalculator calc(nullptr);
    if (calc.setupConversion(3, 13, CalculationCondition(), QString(), QString::fromLatin1(kCmykProfile)) != 0) {
        state.SkipWithError("transform refused");
        return;
    }
    for (auto _ : state) {
        (void)calc.convert(lab.data(), cmyk.data(), count); // only the time counts here
        benchmark::DoNotOptimize(cmyk.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LabToCmykRun)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Little CMS alone on the same run: the floor for the calculator's run.
void BM_LabToCmykLittleCmsAlone(benchmark::State &state)
{
    if (!QFile::exists(QString::fromLatin1(kCmykProfile))) {
        state.SkipWithError("DefaultCMYK.icc is missing: build the target qs_default_profiles");
        return;
    }
    const int count = int(state.range(0));
    const std::vector<float> lab = makeLab(count);
    std::vector<float> cmyk(size_t(count) * 4);
    cmsHPROFILE in = cmsCreateLab2Profile(nullptr);
    cmsHPROFILE out = cmsOpenProfileFromFile(kCmykProfile, "r");
    cmsHTRANSFORM t = cmsCreateTransform(in, TYPE_Lab_FLT, out, TYPE_CMYK_FLT, INTENT_RELATIVE_COLORIMETRIC,
                                         cmsFLAGS_BLACKPOINTCOMPENSATION);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    for (auto _ : state) {
        cmsDoTransform(t, lab.data(), cmyk.data(), cmsUInt32Number(count));
        benchmark::DoNotOptimize(cmyk.data());
    }
    cmsDeleteTransform(t);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LabToCmykLittleCmsAlone)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Spectra to L*a*b* as one run (the list and chart views convert whole columns).
void BM_SpectraToLabRun(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::vector<float> records = makeRecords(count);
    std::vector<float> spectra(size_t(count) * 36);
    for (int n = 0; n < count; ++n)
        std::copy(records.begin() + n * 152 + 40, records.begin() + n * 152 + 76, spectra.begin() + n * 36);
    std::vector<float> lab(size_t(count) * 3);
    CQSColorCalculator calc(nullptr);
    (void)calc.setupConversion(1, 3, CalculationCondition()); // only the time counts here
    for (auto _ : state) {
        (void)calc.convert(spectra.data(), lab.data(), count); // only the time counts here
        benchmark::DoNotOptimize(lab.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SpectraToLabRun)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
