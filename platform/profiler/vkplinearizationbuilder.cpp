#include "platform/profiler/vkplinearizationbuilder.h"

#include "platform/profiler/vkpbuildcontext.h"
#include "platform/profiler/vkpcolour.h"
#include "platform/profiler/vkpcopies.h"
#include "platform/profiler/vkpgridfit.h"
#include "platform/profiler/vkpiccwriter.h"
#include "platform/profiler/vkpmeasurementdata.h"
#include "platform/profiler/vkpparameterset.h"
#include "platform/profiler/vkpprinterprofilebuilder.h"
#include "platform/profiler/vkprofiler.h"
#include "platform/spectral/densityresponses.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

struct AimScale {
    double d, c1, c2, c3, c4;
};

// G7 lightness aims of the black and the grey scale (as CGATS TR 015).
constexpr AimScale blackScale = {0.978223, 0.967175, 0.01525445, 9.1347e-5, 3.552e-7};
constexpr AimScale greyScale = {0.956649, 1.31587, 0.0221633, 1.32926e-4, 4.288e-7};

double aimY(const AimScale& s, double t, double yPaper, double ySolid)
{
    const double q = s.c1 * t - s.c2 * t * t + s.c3 * t * t * t - s.c4 * t * t * t * t;
    double w = 1.0 - (q + t) * s.d / 100.0;
    const double r = ySolid / yPaper;
    const double a = std::pow(0.3 * std::cbrt(r) + 0.7, 3.0);
    if (w <= a) {
        const double b = std::pow(std::max(0.0, (a - w) / (a - 1.0 + s.d)), 1.0 + 0.5 * (1.0 - r));
        w -= b * ((1.0 - r) - s.d);
    }
    return w * yPaper;
}

// Magenta and yellow of the G7 grey for cyan t (percent); 0 at 0 and 100 at 100.
double g7GreyBalance(double t)
{
    return 0.747 * t - 0.00041 * t * t + 0.0000294 * t * t * t;
}

double lightnessOfY(double y)
{
    const double xyz[3] = {VkpColour::d50()[0] * y, 100.0 * y, VkpColour::d50()[2] * y};
    double lab[3];
    VkpColour::xyzToLab(xyz, VkpColour::d50(), lab);
    return lab[0];
}

// Fewer CMY overprints than this (a RIP chart's ramps, perhaps with a grey
// ramp) are too few to fit a three-ink model from.
constexpr int minimumOverprints = 64;

// From ramps alone the grey's a*b* is a guess by density additivity (inks trap, their
// absorption bands overlap): on an offset press printing a standard's characterisation
// data it foresaw an imbalance of 2 units of chroma where the grey printed within 0.7,
// and balancing by it doubled the grey's error. A grey balance guessed so is made only
// where the inks' tone reproduction differs enough to unbalance the grey by clearly
// more than the guess can err; a press closer to balance keeps its grey as it prints.
constexpr double leastGuessedImbalance = 4.0;

double interpolate(const std::vector<double>& xs, const std::vector<double>& ys, double x)
{
    if (xs.empty())
        return x;
    if (x <= xs.front())
        return ys.front();
    if (x >= xs.back())
        return ys.back();
    const size_t i = static_cast<size_t>(std::upper_bound(xs.begin(), xs.end(), x) - xs.begin());
    const double f = (x - xs[i - 1]) / std::max(1e-12, xs[i] - xs[i - 1]);
    return ys[i - 1] + f * (ys[i] - ys[i - 1]);
}

// x where the non-decreasing ys reach y.
double inverseOf(const std::vector<double>& xs, const std::vector<double>& ys, double y)
{
    if (y <= ys.front())
        return xs.front();
    if (y >= ys.back())
        return xs.back();
    for (size_t i = 1; i < ys.size(); ++i)
        if (ys[i] >= y) {
            const double span = ys[i] - ys[i - 1];
            const double f = span > 1e-12 ? (y - ys[i - 1]) / span : 0.0;
            return xs[i - 1] + f * (xs[i] - xs[i - 1]);
        }
    return xs.back();
}

void makeMonotone(std::vector<double>* v)
{
    for (size_t i = 1; i < v->size(); ++i)
        (*v)[i] = std::max((*v)[i], (*v)[i - 1]);
}

std::vector<double> identity()
{
    std::vector<double> c(101);
    for (int i = 0; i <= 100; ++i)
        c[i] = i;
    return c;
}

} // namespace

VkpLinearizationBuilder::VkpLinearizationBuilder(const VkpParameterSet& p, const VkpMeasurementData& d)
    : parameters(p)
    , data(d)
{
}

namespace {

// Reflectance at 380, 390, ... 730 nm of row r, interpolated between the
// file's bands and held at its ends; empty when the row has no spectrum.
std::vector<float> statusBands(const VkpMeasurementData& data, int r, const std::vector<std::pair<int, int>>& columns, double scale)
{
    if (columns.size() < 4)
        return {};
    const std::vector<double> values = data.reflectance(r, columns, scale);
    if (values.size() != columns.size())
        return {};
    std::vector<float> bands(spectral::kBands);
    for (int b = 0; b < spectral::kBands; ++b) {
        const double nm = spectral::kFirstBand + b * spectral::kBandStep;
        size_t i = 1;
        while (i + 1 < columns.size() && columns[i].first < nm)
            ++i;
        const double x0 = columns[i - 1].first, x1 = columns[i].first;
        const double f = std::clamp((nm - x0) / std::max(1.0, x1 - x0), 0.0, 1.0);
        bands[b] = static_cast<float>(values[i - 1] + f * (values[i] - values[i - 1]));
    }
    return bands;
}

} // namespace

VkpLinearizationBuilder::Ramp VkpLinearizationBuilder::ramp(int channel) const
{
    const int ch = data.channels();
    const std::vector<std::pair<int, int>> columns = data.spectralColumns();
    const double scale = columns.empty() ? 1.0 : data.spectralScale(columns);
    const spectral::DensityWeights& statusE = spectral::densityWeights(spectral::StatusE);
    struct Sum {
        double xyz[3] = {0, 0, 0};
        double filtered[4] = {0, 0, 0, 0};
        int count = 0;
        bool spectra = true;
    };
    std::map<double, Sum> steps;
    // A step printed more than once is averaged over the copies that were not misread.
    const VkpCopies copies = vkpJudgeCopies(data);
    for (int r = 0; r < data.patchCount(); ++r) {
        if (!copies.used[static_cast<size_t>(r)])
            continue;
        bool single = true;
        for (int c = 0; c < ch && single; ++c)
            single = c == channel || data.device[static_cast<size_t>(r) * ch + c] == 0.0;
        if (!single)
            continue;
        const double v = std::round(data.device[static_cast<size_t>(r) * ch + channel] * 1000.0) / 10.0;
        Sum& s = steps[v];
        for (int c = 0; c < 3; ++c)
            s.xyz[c] += data.xyz[3 * r + c];
        const std::vector<float> bands = statusBands(data, r, columns, scale);
        s.spectra = s.spectra && !bands.empty();
        if (!bands.empty())
            for (int f = 0; f < 4; ++f)
                s.filtered[f] += std::pow(10.0, -spectral::densityOf(statusE.w[f], bands.data()));
        ++s.count;
    }
    Ramp out;
    bool spectra = !steps.empty();
    for (const auto& s : steps) {
        out.value.push_back(s.first);
        double xyz[3], lab[3];
        for (int c = 0; c < 3; ++c)
            xyz[c] = s.second.xyz[c] / s.second.count;
        VkpColour::xyzToLab(xyz, VkpColour::d50(), lab);
        out.xyz.insert(out.xyz.end(), xyz, xyz + 3);
        out.lab.insert(out.lab.end(), lab, lab + 3);
        for (int f = 0; f < 4; ++f)
            out.filtered.push_back(s.second.filtered[f] / s.second.count);
        spectra = spectra && s.second.spectra;
    }
    if (!spectra)
        out.filtered.clear();
    return out;
}

bool VkpLinearizationBuilder::tviAims(int channel, std::vector<double>* tone, std::vector<double>* increase) const
{
    // Pairs of tone value and tone value increase, in percent, rising tone.
    tone->clear();
    increase->clear();
    const std::string key = "LinearizationTVIChannel" + std::to_string(channel);
    const QList<QByteArray> parts = QByteArray::fromStdString(parameters.value(key)).simplified().split(' ');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        bool ok1 = false, ok2 = false;
        const double t = parts[i].toDouble(&ok1);
        const double tvi = parts[i + 1].toDouble(&ok2);
        if (ok1 && ok2 && std::isfinite(t) && std::isfinite(tvi) && (tone->empty() || t > tone->back())) {
            tone->push_back(t);
            increase->push_back(tvi);
        }
    }
    return tone->size() >= 2;
}

std::string VkpLinearizationBuilder::channelName(int channel) const
{
    std::string name = "channel " + std::to_string(channel + 1);
    const std::string& kind = data.deviceKind;
    // Multicolour charts carry cyan, magenta, yellow and black first.
    if (kind == "RGB" && channel < 3)
        name += std::string(" (") + "RGB"[channel] + ")";
    else if (kind != "GRAY" && kind != "RGB" && channel < 4)
        name += std::string(" (") + "CMYK"[channel] + ")";
    return name;
}

std::string VkpLinearizationBuilder::rampProblem(int channel, const Ramp& r) const
{
    const size_t n = r.value.size();
    // The paper patch belongs to every ink's ramp, so a ramp without 0 % means a
    // measurement without paper.
    if (n == 0 || r.value.front() != 0.0)
        return channelName(channel) + ": the measurement has no paper patch (every channel at 0 %)";
    if (n < 2)
        return channelName(channel) + ": the measurement has no patch of this ink alone";
    if (r.value.back() < 99.5) {
        char end[32];
        std::snprintf(end, sizeof end, "%.1f", r.value.back());
        return channelName(channel) + ": the ramp of this ink ends at " + end + " %, short of its solid (100 %)";
    }
    if (n < 3)
        return channelName(channel) + ": the ramp of this ink holds the paper and the solid only, no tint between them";
    return std::string();
}

std::string VkpLinearizationBuilder::flatRamp(int channel) const
{
    return channelName(channel) + ": the ramp of this ink does not rise: its solid prints as light as the paper";
}

int VkpLinearizationBuilder::toneCurve(int channel, bool sctv, const std::vector<double>& aimTone, const std::vector<double>& aimIncrease,
                                       std::vector<double>* curve, std::string* reason) const
{
    const Ramp r = ramp(channel);
    const size_t n = r.value.size();
    *reason = rampProblem(channel, r);
    if (!reason->empty())
        return vkpErrorIncompleteRamp;
    // A solid that takes less than this share of the paper's light away (or, for the
    // spot colour tone value, lies closer to the paper than this) does not rise
    // above noise: tone values read from it would be noise.
    constexpr double leastRelativeSpan = 0.03;
    constexpr double leastSpotDistance = 1.0;
    std::vector<double> measured(n);
    const double* paper = &r.xyz[0];
    const double* solid = &r.xyz[3 * (n - 1)];
    if (sctv) {
        auto v = [](const double* xyz, double out[3]) {
            for (int c = 0; c < 3; ++c) {
                double lab[3];
                const double grey[3] = {VkpColour::d50()[0] * xyz[c] / VkpColour::d50()[c], 100.0 * xyz[c] / VkpColour::d50()[c],
                                        VkpColour::d50()[2] * xyz[c] / VkpColour::d50()[c]};
                VkpColour::xyzToLab(grey, VkpColour::d50(), lab);
                out[c] = lab[0];
            }
        };
        double vp[3], vs[3];
        v(paper, vp);
        v(solid, vs);
        const double full = std::sqrt((vs[0] - vp[0]) * (vs[0] - vp[0]) + (vs[1] - vp[1]) * (vs[1] - vp[1]) + (vs[2] - vp[2]) * (vs[2] - vp[2]));
        if (!(full >= leastSpotDistance)) {
            *reason = flatRamp(channel);
            return vkpErrorIncompleteRamp;
        }
        for (size_t i = 0; i < n; ++i) {
            double vt[3];
            v(&r.xyz[3 * i], vt);
            const double dist = std::sqrt((vt[0] - vp[0]) * (vt[0] - vp[0]) + (vt[1] - vp[1]) * (vt[1] - vp[1]) + (vt[2] - vp[2]) * (vt[2] - vp[2]));
            measured[i] = 100.0 * dist / full;
        }
    } else if (!r.filtered.empty()) {
        // ISO 12647-2 tone values: Murray-Davies on the Status E density
        // of the filter the ink absorbs most in (the visual response for
        // the black of a CMYK chart).
        int k = 0;
        if (channel == 3 && data.deviceKind != "RGB") {
            k = 3;
        } else {
            for (int f = 1; f < 3; ++f)
                if (r.filtered[4 * (n - 1) + f] / std::max(1e-9, r.filtered[f])
                    < r.filtered[4 * (n - 1) + k] / std::max(1e-9, r.filtered[k]))
                    k = f;
        }
        const double span = r.filtered[k] - r.filtered[4 * (n - 1) + k];
        if (!(span >= leastRelativeSpan * r.filtered[k])) {
            *reason = flatRamp(channel);
            return vkpErrorIncompleteRamp;
        }
        for (size_t i = 0; i < n; ++i)
            measured[i] = 100.0 * (r.filtered[k] - r.filtered[4 * i + k]) / span;
    } else {
        // Colorimetry alone: the tristimulus component the ink absorbs
        // most stands in for its filter. X less a fifth of Z leaves out
        // X's blue lobe, which a red filter does not see (a cyan reflects
        // there, and its tone values would read too small).
        auto band = [&](size_t i, int c) {
            const double* x = &r.xyz[3 * i];
            return c == 0 ? std::max(1e-6, x[0] - 0.19 * x[2]) : x[c];
        };
        int k = 1;
        double best = -1.0;
        for (int c = 0; c < 3; ++c) {
            const double drop = std::log10(std::max(1e-6, band(0, c)) / std::max(1e-6, band(n - 1, c)));
            if (drop > best) {
                best = drop;
                k = c;
            }
        }
        const double span = band(0, k) - band(n - 1, k);
        if (!(span >= leastRelativeSpan * band(0, k))) {
            *reason = flatRamp(channel);
            return vkpErrorIncompleteRamp;
        }
        for (size_t i = 0; i < n; ++i)
            measured[i] = 100.0 * (band(0, k) - band(i, k)) / span;
    }
    makeMonotone(&measured);

    curve->assign(101, 0.0);
    for (int t = 0; t <= 100; ++t) {
        const double aim = sctv ? t : t + interpolate(aimTone, aimIncrease, t);
        (*curve)[t] = std::clamp(inverseOf(r.value, measured, aim), 0.0, 100.0);
    }
    return vkpOk;
}

int VkpLinearizationBuilder::g7Black(std::vector<double>* curve, std::string* reason) const
{
    const Ramp r = ramp(3);
    const size_t n = r.value.size();
    *reason = rampProblem(3, r);
    if (!reason->empty())
        return vkpErrorIncompleteRamp;
    // A black whose solid is not clearly darker than the paper has no aim to meet.
    if (!(r.lab[0] - r.lab[3 * (n - 1)] >= 1.0)) {
        *reason = flatRamp(3);
        return vkpErrorIncompleteRamp;
    }
    std::vector<double> darkness(n);
    for (size_t i = 0; i < n; ++i)
        darkness[i] = -r.lab[3 * i];
    makeMonotone(&darkness);
    const double yPaper = r.xyz[1] / 100.0;
    const double ySolid = r.xyz[3 * (n - 1) + 1] / 100.0;
    curve->assign(101, 0.0);
    for (int t = 0; t <= 100; ++t)
        (*curve)[t] = std::clamp(inverseOf(r.value, darkness, -lightnessOfY(aimY(blackScale, t, yPaper, ySolid))), 0.0, 100.0);
    return vkpOk;
}

bool VkpLinearizationBuilder::g7Grey(VkpBuildContext& context, std::vector<double>* cCurve, std::vector<double>* mCurve,
                                     std::vector<double>* yCurve, GreyBalance* balance) const
{
    const int ch = data.channels();
    // Forward model of cyan, magenta and yellow without black. A chart with
    // enough overprints gets a fitted grid; a RIP chart holds little more
    // than single-ink ramps, and a grid fitted to those only guesses every
    // mixture (it once put yellow at solid at 30 %). Such charts get the
    // ramps' own colours combined by density additivity instead: each ink
    // filters the light the paper returns, component by component.
    std::vector<double> points, targets, weights;
    int overprints = 0;
    const VkpCopies copies = vkpJudgeCopies(data);
    for (int r = 0; r < data.patchCount(); ++r) {
        if (!copies.used[static_cast<size_t>(r)])
            continue;
        const double* v = &data.device[static_cast<size_t>(r) * ch];
        bool noOther = true;
        for (int c = 3; c < ch; ++c)
            noOther = noOther && v[c] == 0.0;
        if (!noOther)
            continue;
        if ((v[0] > 0.0) + (v[1] > 0.0) + (v[2] > 0.0) >= 2)
            ++overprints;
        points.insert(points.end(), v, v + 3);
        targets.insert(targets.end(), &data.lab[3 * r], &data.lab[3 * r] + 3);
        weights.push_back(1.0);
    }
    VkpGridFit grid(3, 3, 9);
    Ramp ramps[3];
    bool rampsUsable = true;
    for (int c = 0; c < 3; ++c) {
        ramps[c] = ramp(c);
        rampsUsable = rampsUsable && ramps[c].value.size() >= 3 && ramps[c].value.front() == 0.0 && ramps[c].value.back() == 100.0;
    }
    const bool fitted = overprints >= minimumOverprints || !rampsUsable;
    if (fitted) {
        if (weights.size() < 8)
            return false;
        VkpGridFit::Options options;
        options.smoothing = 1e-4;
        options.threads = context.threads;
        options.abort = &context.abort;
        if (!grid.fit(points, targets, weights, options))
            return false;
    }
    // Per ink and XYZ component, the fraction of the paper's light left at
    // each ramp step.
    std::vector<double> filter[3][3];
    if (!fitted)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                for (size_t i = 0; i < ramps[c].value.size(); ++i)
                    filter[c][k].push_back(ramps[c].xyz[3 * i + k] / std::max(1e-9, ramps[c].xyz[k]));
    struct Model {
        const VkpGridFit* grid;
        const Ramp* ramps;
        std::vector<double> (*filter)[3];
        double paper[3];
        void evaluate(const double x[3], double lab[3]) const
        {
            if (grid) {
                grid->evaluate(x, lab);
                return;
            }
            double xyz[3];
            for (int k = 0; k < 3; ++k) {
                xyz[k] = paper[k];
                for (int c = 0; c < 3; ++c)
                    xyz[k] *= interpolate(ramps[c].value, filter[c][k], 100.0 * x[c]);
            }
            VkpColour::xyzToLab(xyz, VkpColour::d50(), lab);
        }
    };
    Model model{fitted ? &grid : nullptr, ramps, filter, {0, 0, 0}};
    // Density additivity misjudges the hue of dark mixtures (inks trap and
    // their absorption bands overlap within each tristimulus band), so the
    // ramps alone cannot tell the grey's a*b*. What they do tell is how the
    // inks differ in tone reproduction, and that is what unbalances a grey:
    // the aim's a*b* are taken relative to the same model's grey for inks
    // of this press that all followed one common tone curve (their mean).
    std::vector<double> greyBias[2];
    if (!fitted) {
        // The paper as the three ramps measured it.
        for (int k = 0; k < 3; ++k)
            model.paper[k] = (ramps[0].xyz[k] + ramps[1].xyz[k] + ramps[2].xyz[k]) / 3.0;
        std::vector<double> tone[3];
        for (int c = 0; c < 3; ++c) {
            int strongest = 0;
            for (int k = 1; k < 3; ++k)
                if (filter[c][k].back() < filter[c][strongest].back())
                    strongest = k;
            const double span = std::max(1e-6, 1.0 - filter[c][strongest].back());
            for (double f : filter[c][strongest])
                tone[c].push_back(100.0 * (1.0 - f) / span);
            makeMonotone(&tone[c]);
        }
        std::vector<double> common[3][3];
        for (int c = 0; c < 3; ++c)
            for (size_t i = 0; i < ramps[c].value.size(); ++i) {
                double reference = 0.0;
                for (int o = 0; o < 3; ++o)
                    reference += interpolate(ramps[o].value, tone[o], ramps[c].value[i]) / 3.0;
                const double at = inverseOf(ramps[c].value, tone[c], reference);
                for (int k = 0; k < 3; ++k)
                    common[c][k].push_back(interpolate(ramps[c].value, filter[c][k], at));
            }
        const Model balanced{nullptr, ramps, common, {model.paper[0], model.paper[1], model.paper[2]}};
        double paperLab[3];
        VkpColour::xyzToLab(model.paper, VkpColour::d50(), paperLab);
        double imbalance = 0.0;
        for (int t = 0; t <= 100; ++t) {
            const double x[3] = {t / 100.0, g7GreyBalance(t) / 100.0, g7GreyBalance(t) / 100.0};
            double lab[3], own[3];
            balanced.evaluate(x, lab);
            model.evaluate(x, own);
            greyBias[0].push_back(lab[1] - (1.0 - t / 100.0) * paperLab[1]);
            greyBias[1].push_back(lab[2] - (1.0 - t / 100.0) * paperLab[2]);
            imbalance = std::max(imbalance, std::hypot(own[1] - lab[1], own[2] - lab[2]));
        }
        *balance = imbalance >= leastGuessedImbalance ? GreyBalance::Estimated : GreyBalance::AsPrinted;
    } else {
        *balance = GreyBalance::Measured;
    }

    // Nominal grey composition: magenta and yellow follow cyan on the G7
    // grey-balance function, which runs from 0 to 100 %. Taking it from the
    // chart instead picks up any patch that merely looks greyish (an IT8.7/4
    // holds 100/55/55 and 85/55/55), and such a ramp ends below 100 % and
    // pulls the magenta and yellow solids down with it.
    auto nominal = [](double t, double x[3]) {
        x[0] = t / 100.0;
        x[1] = x[2] = g7GreyBalance(t) / 100.0;
    };

    double paperLab[3], paperXyz[3];
    VkpPrinterProfileBuilder::paperWhite(data, paperLab, paperXyz);
    double solid[3], solidLab[3], solidXyz[3];
    nominal(100.0, solid);
    model.evaluate(solid, solidLab);
    VkpColour::labToXyz(solidLab, VkpColour::d50(), solidXyz);
    const double limit = std::clamp(parameters.number("LinearizationReduceGrayLimit", 75.0), 1.0, 100.0);

    std::vector<double> outC(101), outM(101), outY(101);
    for (int t = 0; t <= 100; ++t) {
        double aim[3] = {lightnessOfY(aimY(greyScale, t, paperXyz[1] / 100.0, solidXyz[1] / 100.0)), (1.0 - t / 100.0) * paperLab[1],
                         (1.0 - t / 100.0) * paperLab[2]};
        if (!fitted) {
            aim[1] += greyBias[0][t];
            aim[2] += greyBias[1][t];
        }
        // Neutral print density: the nominal composition that is as dark as the aim.
        double lo = 0.0, hi = 100.0;
        for (int it = 0; it < 40; ++it) {
            const double mid = 0.5 * (lo + hi);
            double x[3], lab[3];
            nominal(mid, x);
            model.evaluate(x, lab);
            (lab[0] > aim[0] ? lo : hi) = mid;
        }
        double npdc[3];
        nominal(0.5 * (lo + hi), npdc);
        // Grey balance: move the three inks to the aim a*b* as well (where the data
        // can tell it).
        double x[3] = {npdc[0], npdc[1], npdc[2]};
        for (int it = 0; it < 30 && *balance != GreyBalance::AsPrinted; ++it) {
            double f[3], jac[9];
            model.evaluate(x, f);
            for (int i = 0; i < 3; ++i) {
                double xt[3] = {x[0], x[1], x[2]};
                const double step = xt[i] + 1e-3 <= 1.0 ? 1e-3 : -1e-3;
                xt[i] += step;
                double ft[3];
                model.evaluate(xt, ft);
                for (int c = 0; c < 3; ++c)
                    jac[c * 3 + i] = (ft[c] - f[c]) / step;
            }
            double h[9], g[3];
            const double mu = 1.0;
            for (int i = 0; i < 3; ++i) {
                g[i] = mu * (x[i] - npdc[i]);
                for (int c = 0; c < 3; ++c)
                    g[i] += jac[c * 3 + i] * (f[c] - aim[c]);
                for (int k = 0; k < 3; ++k) {
                    h[i * 3 + k] = 0.0;
                    for (int c = 0; c < 3; ++c)
                        h[i * 3 + k] += jac[c * 3 + i] * jac[c * 3 + k];
                }
                h[i * 3 + i] += mu + 1e-6;
            }
            // Cramer's rule on the 3x3 normal equations.
            const double det = h[0] * (h[4] * h[8] - h[5] * h[7]) - h[1] * (h[3] * h[8] - h[5] * h[6]) + h[2] * (h[3] * h[7] - h[4] * h[6]);
            if (std::fabs(det) < 1e-18)
                break;
            double delta[3];
            for (int i = 0; i < 3; ++i) {
                double m[9];
                std::copy(h, h + 9, m);
                for (int r = 0; r < 3; ++r)
                    m[r * 3 + i] = -g[r];
                delta[i] = (m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6])) / det;
            }
            double moved = 0.0;
            for (int i = 0; i < 3; ++i) {
                const double nx = std::clamp(x[i] + delta[i], 0.0, 1.0);
                moved += std::fabs(nx - x[i]);
                x[i] = nx;
            }
            if (moved < 1e-7)
                break;
        }
        const double w = t <= limit ? 1.0 : std::clamp((100.0 - t) / std::max(1e-9, 100.0 - limit), 0.0, 1.0);
        outC[t] = 100.0 * (w * x[0] + (1.0 - w) * npdc[0]);
        outM[t] = 100.0 * (w * x[1] + (1.0 - w) * npdc[1]);
        outY[t] = 100.0 * (w * x[2] + (1.0 - w) * npdc[2]);
    }
    // The solids stay solids: at 100 % the aim is the press's own CMY solid,
    // so any departure there is only the search's residue.
    outC[100] = outM[100] = outY[100] = 100.0;
    // Each ink's curve as a function of its own input value.
    std::vector<double> ts(101), nm(101), ny(101);
    for (int t = 0; t <= 100; ++t) {
        double x[3];
        nominal(t, x);
        ts[t] = t;
        nm[t] = x[1] * 100.0;
        ny[t] = x[2] * 100.0;
    }
    makeMonotone(&nm);
    makeMonotone(&ny);
    cCurve->assign(101, 0.0);
    mCurve->assign(101, 0.0);
    yCurve->assign(101, 0.0);
    for (int v = 0; v <= 100; ++v) {
        (*cCurve)[v] = outC[v];
        (*mCurve)[v] = interpolate(ts, outM, inverseOf(ts, nm, v));
        (*yCurve)[v] = interpolate(ts, outY, inverseOf(ts, ny, v));
    }
    return true;
}

void VkpLinearizationBuilder::applyInkLimit(int channel, std::vector<double>* curve) const
{
    // An ink that stops darkening before 100 % is capped where it reaches
    // 99.5 % of its full colour difference from the paper.
    const Ramp r = ramp(channel);
    const size_t n = r.value.size();
    if (n < 3)
        return;
    std::vector<double> distance(n);
    for (size_t i = 0; i < n; ++i)
        distance[i] = VkpColour::deltaE00(&r.lab[0], &r.lab[3 * i]);
    makeMonotone(&distance);
    const double cap = inverseOf(r.value, distance, 0.995 * distance.back());
    for (double& v : *curve)
        v = v * cap / 100.0;
}

bool VkpLinearizationBuilder::plausible() const
{
    // A correction moves tones, it does not replace them: an aim met only by
    // moving a step more than this shows that the chart could not describe
    // the press (or the press cannot reach the aim), and a RIP fed with it
    // would print worse than with no correction.
    constexpr double largestMove = 40.0;
    for (const auto& curve : curves)
        for (int t = 1; t < 100; ++t)
            if (std::fabs(curve[t] - t) > largestMove)
                return false;
    return true;
}

int VkpLinearizationBuilder::build(VkpBuildContext& context, std::vector<unsigned char>* bytes)
{
    const int ch = data.channels();
    if (ch < 1 || ch > 15 || !data.deviceSignature())
        return vkpErrorMeasurementData;
    if (!data.hasColorimetry())
        return vkpErrorMeasurementData;
    if (data.patchCount() < 2)
        return vkpErrorTooFewPatches;

    const std::string type = parameters.value("LinearizationType");
    bool tviKeys = false;
    for (int c = 0; c < ch; ++c)
        tviKeys = tviKeys || parameters.has("LinearizationTVIChannel" + std::to_string(c));
    const bool sctv = type.find("SCTV") != std::string::npos;
    const bool tvi = !sctv && (tviKeys || type.find("TVI") != std::string::npos);

    curves.assign(ch, identity());
    greyBalance = GreyBalance::None;
    std::vector<bool> aimed(ch, false);
    if (tvi) {
        // Without aims a tone value link would print exactly as before and
        // still read as a correction. The inks an ISO print condition
        // names (cyan, magenta, yellow and black, the first four of a
        // multicolour chart) must have theirs; further inks without aims
        // stay as they print.
        const int named = data.deviceKind == "RGB" ? 0 : std::min(ch, 4);
        std::vector<double> tone, increase;
        bool any = false;
        for (int c = 0; c < ch; ++c) {
            const bool has = tviAims(c, &tone, &increase);
            any = any || has;
            if (!has && c < named)
                return vkpErrorNoToneValueAims;
        }
        if (!any)
            return vkpErrorNoToneValueAims;
    }
    if (sctv || tvi) {
        // Inks beyond the ones an ISO condition names may go without aims and then
        // stay as they print on purpose; every other ink is corrected or the link
        // is refused.
        std::vector<double> tone, increase;
        for (int c = 0; c < ch; ++c) {
            if (!sctv && !tviAims(c, &tone, &increase))
                continue;
            const int result = toneCurve(c, sctv, tone, increase, &curves[c], &context.message);
            if (result != vkpOk)
                return result;
            aimed[c] = true;
        }
    } else {
        // Multicolour charts carry cyan, magenta, yellow and black first;
        // G7 has no aim for the further inks, which stay as they print.
        if (ch >= 4 && data.deviceKind != "RGB") {
            const int result = g7Black(&curves[3], &context.message);
            if (result != vkpOk)
                return result;
            aimed[3] = true;
        }
        if (ch >= 3 && data.deviceKind != "RGB") {
            if (!g7Grey(context, &curves[0], &curves[1], &curves[2], &greyBalance)) {
                if (context.aborted())
                    return vkpErrorAborted;
                return vkpErrorTooFewPatches;
            }
            aimed[0] = aimed[1] = aimed[2] = true;
        }
    }
    asPrinted.clear();
    for (int c = 0; c < ch; ++c)
        if (!aimed[c])
            asPrinted.push_back(c);
    if (context.aborted())
        return vkpErrorAborted;
    context.progress(0.8);
    for (auto& curve : curves) {
        curve.front() = 0.0;
        makeMonotone(&curve);
    }
    // The ink limit caps a curve on purpose; the correction itself is
    // judged before it.
    if (!plausible())
        return vkpErrorImplausibleCorrection;
    if (parameters.has("InkLimitChannel"))
        for (int c = 0; c < ch; ++c)
            applyInkLimit(c, &curves[c]);
    for (auto& curve : curves) {
        curve.front() = 0.0;
        makeMonotone(&curve);
    }

    cmsContext ctx = VkpColour::context();
    std::vector<cmsToneCurve*> tone(ch, nullptr);
    constexpr int entries = 4096;
    std::vector<cmsUInt16Number> values(entries);
    for (int c = 0; c < ch; ++c) {
        std::vector<double> xs(101);
        for (int i = 0; i <= 100; ++i)
            xs[i] = i;
        for (int e = 0; e < entries; ++e) {
            const double v = interpolate(xs, curves[c], 100.0 * e / (entries - 1));
            values[e] = static_cast<cmsUInt16Number>(std::lround(std::clamp(v / 100.0, 0.0, 1.0) * 65535.0));
        }
        tone[c] = cmsBuildTabulatedToneCurve16(ctx, entries, values.data());
    }
    // Input curves before an identity table keep the same shape valid for
    // lut16 (v2) and lutAtoB (v4).
    std::vector<cmsUInt16Number> table(static_cast<size_t>(1u << ch) * ch);
    for (unsigned node = 0; node < (1u << ch); ++node)
        for (int c = 0; c < ch; ++c)
            table[node * ch + c] = (node >> (ch - 1 - c)) & 1u ? 65535 : 0;
    cmsPipeline* pipe = cmsPipelineAlloc(ctx, ch, ch);
    cmsStage* pre = cmsStageAllocToneCurves(ctx, ch, tone.data());
    cmsStage* clut = cmsStageAllocCLut16bit(ctx, 2, ch, ch, table.data());
    cmsStage* post = cmsStageAllocToneCurves(ctx, ch, nullptr);
    for (cmsToneCurve* t : tone)
        if (t)
            cmsFreeToneCurve(t);
    if (!pipe || !pre || !clut || !post) {
        if (pre)
            cmsStageFree(pre);
        if (clut)
            cmsStageFree(clut);
        if (post)
            cmsStageFree(post);
        if (pipe)
            cmsPipelineFree(pipe);
        return vkpErrorBuild;
    }
    cmsPipelineInsertStage(pipe, cmsAT_END, pre);
    cmsPipelineInsertStage(pipe, cmsAT_END, clut);
    cmsPipelineInsertStage(pipe, cmsAT_END, post);

    cmsHPROFILE profile = cmsCreateProfilePlaceholder(ctx);
    if (!profile) {
        cmsPipelineFree(pipe);
        return vkpErrorBuild;
    }
    const bool v4 = parameters.value("ProfileFormat") == "4";
    cmsSetProfileVersion(profile, v4 ? 4.3 : 2.4);
    cmsSetDeviceClass(profile, cmsSigLinkClass);
    const cmsColorSpaceSignature space = static_cast<cmsColorSpaceSignature>(data.deviceSignature());
    cmsSetColorSpace(profile, space);
    cmsSetPCS(profile, space);
    cmsSetHeaderRenderingIntent(profile, INTENT_RELATIVE_COLORIMETRIC);
    const std::string manufacturer = parameters.value("Manufacturer");
    if (!manufacturer.empty())
        cmsSetHeaderManufacturer(profile, VkpIccWriter::signature(manufacturer));
    const std::string description = parameters.value("Description");
    VkpIccWriter::setText(profile, cmsSigProfileDescriptionTag, description.empty() ? "Linearization" : description);
    const std::string copyright = parameters.value("Copyright");
    VkpIccWriter::setText(profile, cmsSigCopyrightTag, copyright.empty() ? "No copyright" : copyright);
    // A device link must name the profiles it was made from (its profile sequence). This
    // one was made from measurements, not from profiles: its sequence names the one
    // device it corrects, described as the link is. (An empty sequence is none to Little
    // CMS: it allocates none, and writes no tag.)
    bool sequenced = false;
    if (cmsSEQ* seq = cmsAllocProfileSequenceDescription(ctx, 1)) {
        seq->seq[0].deviceMfg = cmsGetHeaderManufacturer(profile);
        seq->seq[0].deviceModel = cmsGetHeaderModel(profile);
        cmsGetHeaderAttributes(profile, &seq->seq[0].attributes);
        seq->seq[0].technology = static_cast<cmsTechnologySignature>(0);
        if (const cmsMLU* desc = static_cast<const cmsMLU*>(cmsReadTag(profile, cmsSigProfileDescriptionTag)))
            seq->seq[0].Description = cmsMLUdup(desc);
        sequenced = VkpIccWriter::writeProfileSequence(profile, *seq);
        cmsFreeProfileSequenceDescription(seq);
    }
    // A link of n colours names them on both sides (ICC.1 requires it from version 4
    // on), each with its solid as measured, relative to the paper.
    bool named = true;
    if (VkpIccWriter::isNColour(space)) {
        std::vector<std::string> names;
        std::vector<double> solids;
        for (int c = 0; c < ch; ++c) {
            names.push_back(data.fields[static_cast<size_t>(data.deviceColumns[c])]);
            const Ramp r = ramp(c);
            double lab[3] = {100.0, 0.0, 0.0};
            if (r.value.size() >= 2 && r.value.front() == 0.0 && r.xyz[0] > 0.0 && r.xyz[1] > 0.0 && r.xyz[2] > 0.0) {
                double relative[3];
                for (int i = 0; i < 3; ++i)
                    relative[i] = r.xyz[r.xyz.size() - 3 + i] / r.xyz[i] * VkpColour::d50()[i];
                VkpColour::xyzToLab(relative, VkpColour::d50(), lab);
            }
            solids.insert(solids.end(), lab, lab + 3);
        }
        named = VkpIccWriter::writeColorantTable(profile, cmsSigColorantTableTag, names, solids)
            && VkpIccWriter::writeColorantTable(profile, cmsSigColorantTableOutTag, names, solids);
    }
    const bool written = sequenced && named && cmsWriteTag(profile, cmsSigAToB0Tag, pipe);
    cmsPipelineFree(pipe);
    const int result = written ? VkpIccWriter::serialise(profile, parameters.value("Creator"), bytes) : vkpErrorBuild;
    cmsCloseProfile(profile);
    context.progress(1.0);
    return result;
}
