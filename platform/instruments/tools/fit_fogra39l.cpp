// Fits the simulated instruments' ink-on-paper model to FOGRA39L.ti3 and prints the
// constants header (platform/instruments/fogra39lmodel.h). Run once by hand:
//   cmake --build build --target fit_fogra39l
//   build/bin/fit_fogra39l /usr/share/color/icc/FOGRA39L.ti3 > platform/instruments/fogra39lmodel.h
//
// The model is the Yule-Nielsen spectral Neugebauer model: the 16 Neugebauer
// primaries (paper, the four inks and their overprints) are smooth spectra whose
// D50/2 degree XYZ equal the solids of the data set; effective coverage curves per
// ink come from the single-ink ramps; the n factor is the one of the lowest mean
// CIEDE2000 over the whole set.
#include "platform/spectral/tz6calculation.h"

#include <lcms2.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using Spectrum = std::array<double, 38>; // 360-730 nm, 10 nm

struct Sample
{
    double cmyk[4];
    double xyz[3];
    double lab[3];
};

static std::vector<Sample> readTi3(const char *path)
{
    std::ifstream in(path);
    std::string line;
    std::vector<Sample> out;
    bool data = false;
    while (std::getline(in, line)) {
        if (line.rfind("BEGIN_DATA", 0) == 0 && line.find("FORMAT") == std::string::npos) {
            data = true;
            continue;
        }
        if (line.rfind("END_DATA", 0) == 0 && line.find("FORMAT") == std::string::npos)
            break;
        if (!data)
            continue;
        std::istringstream s(line);
        int id;
        Sample v;
        if (s >> id >> v.cmyk[0] >> v.cmyk[1] >> v.cmyk[2] >> v.cmyk[3] >> v.xyz[0] >> v.xyz[1] >> v.xyz[2] >> v.lab[0] >> v.lab[1] >> v.lab[2])
            out.push_back(v);
    }
    return out;
}

static void toXyz(const Spectrum &r, double xyz[3])
{
    int32_t opt, val;
    opt = TZ6_OPTION_LIGHT_SOURCE; val = 2; TZ6_SetOption(&opt, &val);
    opt = TZ6_OPTION_ILLUMINANT; val = 2; TZ6_SetOption(&opt, &val);
    opt = TZ6_OPTION_OBSERVER; val = 0; TZ6_SetOption(&opt, &val);
    opt = TZ6_OPTION_OUTPUT; val = TZ6_OUTPUT_XYZ; TZ6_SetOption(&opt, &val);
    float in[36], out[3];
    for (int i = 0; i < 36; ++i)
        in[i] = float(r[i + 2]);
    int32_t ic = 36, oc = 3;
    TZ6_CalculateData(out, &oc, in, &ic);
    for (int i = 0; i < 3; ++i)
        xyz[i] = out[i];
}

static void toLab(const double xyz[3], double lab[3])
{
    cmsCIEXYZ x{xyz[0] / 100, xyz[1] / 100, xyz[2] / 100};
    cmsCIELab l;
    cmsXYZ2Lab(cmsD50_XYZ(), &l, &x);
    lab[0] = l.L; lab[1] = l.a; lab[2] = l.b;
}

static double de00(const double a[3], const double b[3])
{
    cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// log R = sum of three broad bumps; three parameters for the three tristimulus values.
static double bump(int k, double nm)
{
    static const double centre[3] = {450, 540, 620};
    const double d = (nm - centre[k]) / 45.0;
    return std::exp(-0.5 * d * d);
}

static Spectrum shape(const double a[3])
{
    Spectrum r;
    for (int i = 0; i < 38; ++i) {
        const double nm = 360 + 10 * i;
        double s = 0;
        for (int k = 0; k < 3; ++k)
            s += a[k] * bump(k, nm);
        r[i] = std::exp(s);
    }
    return r;
}

static Spectrum fitPrimary(const double target[3])
{
    double a[3];
    for (double &v : a)
        v = std::log(std::max(target[1], 0.5) / 100.0);
    for (int it = 0; it < 60; ++it) {
        double f[3];
        toXyz(shape(a), f);
        double r[3] = {f[0] - target[0], f[1] - target[1], f[2] - target[2]};
        if (std::fabs(r[0]) + std::fabs(r[1]) + std::fabs(r[2]) < 1e-6)
            break;
        double J[3][3];
        for (int k = 0; k < 3; ++k) {
            double b[3] = {a[0], a[1], a[2]};
            b[k] += 1e-5;
            double g[3];
            toXyz(shape(b), g);
            for (int j = 0; j < 3; ++j)
                J[j][k] = (g[j] - f[j]) / 1e-5;
        }
        // Solve J d = r by Cramer's rule.
        auto det3 = [](double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        const double D = det3(J);
        double d[3];
        for (int k = 0; k < 3; ++k) {
            double M[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    M[i][j] = j == k ? r[i] : J[i][j];
            d[k] = det3(M) / D;
        }
        for (int k = 0; k < 3; ++k)
            a[k] -= std::max(-1.0, std::min(1.0, d[k]));
    }
    return shape(a);
}

struct Model
{
    double n = 2;
    Spectrum primary[16]; // bit 0 C, 1 M, 2 Y, 3 K
    std::vector<double> knots;
    std::vector<double> curve[4];
};

static double effective(const Model &m, int ink, double nominal)
{
    const auto &k = m.knots;
    const auto &c = m.curve[ink];
    if (nominal <= k.front())
        return c.front();
    for (size_t i = 1; i < k.size(); ++i)
        if (nominal <= k[i])
            return c[i - 1] + (c[i] - c[i - 1]) * (nominal - k[i - 1]) / (k[i] - k[i - 1]);
    return c.back();
}

static Spectrum predictEffective(const Model &m, const double a[4])
{
    Spectrum r{};
    for (int p = 0; p < 16; ++p) {
        double w = 1;
        for (int i = 0; i < 4; ++i)
            w *= (p >> i & 1) ? a[i] : 1 - a[i];
        if (w == 0)
            continue;
        for (int b = 0; b < 38; ++b)
            r[b] += w * std::pow(m.primary[p][b], 1 / m.n);
    }
    for (double &v : r)
        v = std::pow(v, m.n);
    return r;
}

static void fitCurves(Model &m, const std::vector<Sample> &set)
{
    for (int ink = 0; ink < 4; ++ink) {
        m.curve[ink].assign(m.knots.size(), 0);
        for (size_t k = 0; k < m.knots.size(); ++k) {
            const Sample *s = nullptr;
            for (const Sample &v : set) {
                bool only = true;
                for (int i = 0; i < 4; ++i)
                    if (i != ink && v.cmyk[i] != 0)
                        only = false;
                if (only && v.cmyk[ink] == m.knots[k]) {
                    s = &v;
                    break;
                }
            }
            if (!s) {
                m.curve[ink][k] = m.knots[k] / 100;
                continue;
            }
            double lo = 0, hi = 1;
            auto cost = [&](double x) {
                double a[4] = {0, 0, 0, 0};
                a[ink] = x;
                double xyz[3], lab[3];
                toXyz(predictEffective(m, a), xyz);
                toLab(xyz, lab);
                return de00(lab, s->lab);
            };
            for (int it = 0; it < 60; ++it) {
                const double x1 = lo + (hi - lo) * 0.382, x2 = lo + (hi - lo) * 0.618;
                if (cost(x1) < cost(x2))
                    hi = x2;
                else
                    lo = x1;
            }
            m.curve[ink][k] = (lo + hi) / 2;
        }
    }
}

static double meanError(const Model &m, const std::vector<Sample> &set, double *maxErr)
{
    double sum = 0;
    *maxErr = 0;
    for (const Sample &s : set) {
        double a[4];
        for (int i = 0; i < 4; ++i)
            a[i] = effective(m, i, s.cmyk[i]);
        double xyz[3], lab[3];
        toXyz(predictEffective(m, a), xyz);
        toLab(xyz, lab);
        const double e = de00(lab, s.lab);
        sum += e;
        *maxErr = std::max(*maxErr, e);
    }
    return sum / set.size();
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: fit_fogra39l FOGRA39L.ti3\n");
        return 1;
    }
    const std::vector<Sample> set = readTi3(argv[1]);
    if (set.empty()) {
        std::fprintf(stderr, "no data\n");
        return 1;
    }
    Model m;
    for (int p = 0; p < 16; ++p) {
        const Sample *best = nullptr;
        for (const Sample &s : set) {
            bool match = true;
            for (int i = 0; i < 4; ++i)
                if (s.cmyk[i] != ((p >> i & 1) ? 100 : 0))
                    match = false;
            if (match) {
                best = &s;
                break;
            }
        }
        if (!best) {
            std::fprintf(stderr, "primary %d missing\n", p);
            return 1;
        }
        m.primary[p] = fitPrimary(best->xyz);
    }
    std::map<double, int> levels;
    for (const Sample &s : set)
        if (s.cmyk[1] == 0 && s.cmyk[2] == 0 && s.cmyk[3] == 0)
            levels[s.cmyk[0]] = 1;
    for (auto &l : levels)
        m.knots.push_back(l.first);

    double bestN = 1, bestErr = 1e9;
    for (double n = 1.0; n <= 4.01; n += 0.1) {
        m.n = n;
        fitCurves(m, set);
        double mx;
        const double e = meanError(m, set, &mx);
        if (e < bestErr) {
            bestErr = e;
            bestN = n;
        }
    }
    m.n = bestN;
    fitCurves(m, set);
    double mx;
    const double mean = meanError(m, set, &mx);
    std::fprintf(stderr, "n = %.2f, mean dE00 %.3f, max %.3f\n", m.n, mean, mx);

    std::printf("#pragma once\n\n");
    std::printf("// Yule-Nielsen spectral Neugebauer constants of the simulated instruments' ink model,\n");
    std::printf("// fitted to FOGRA39L.ti3 (%zu patches, D50, 2 degrees) by tools/fit_fogra39l.cpp:\n", set.size());
    std::printf("// mean CIEDE2000 %.2f, largest %.2f. Do not edit by hand; run the tool again.\n", mean, mx);
    std::printf("namespace fogra39l {\n\n");
    std::printf("constexpr double kYuleNielsenN = %.2f;\n\n", m.n);
    std::printf("// Reflectance of the 16 Neugebauer primaries, 360-730 nm in 10 nm steps; the index's\n");
    std::printf("// bits are cyan (1), magenta (2), yellow (4) and black (8).\n");
    std::printf("constexpr double kPrimaries[16][38] = {\n");
    for (int p = 0; p < 16; ++p) {
        std::printf("    {");
        for (int b = 0; b < 38; ++b)
            std::printf("%s%.5f", b ? ", " : "", m.primary[p][b]);
        std::printf("},\n");
    }
    std::printf("};\n\n");
    std::printf("constexpr int kKnotCount = %zu;\n", m.knots.size());
    std::printf("// Nominal tone values (percent) and the effective coverage of each ink at them.\n");
    std::printf("constexpr double kToneKnots[kKnotCount] = {");
    for (size_t k = 0; k < m.knots.size(); ++k)
        std::printf("%s%.1f", k ? ", " : "", m.knots[k]);
    std::printf("};\n");
    std::printf("constexpr double kEffectiveCoverage[4][kKnotCount] = {\n");
    for (int i = 0; i < 4; ++i) {
        std::printf("    {");
        for (size_t k = 0; k < m.knots.size(); ++k)
            std::printf("%s%.5f", k ? ", " : "", m.curve[i][k]);
        std::printf("},\n");
    }
    std::printf("};\n\n} // namespace fogra39l\n");
    return 0;
}
