#include "platform/spectral/densityresponses.h"

#include <cmath>

namespace spectral {

namespace {

struct LogResponse
{
    int first;    // nm, a multiple of 10
    int count;    // values at 10 nm steps
    double value[40]; // log10 of the spectral product, peak 5.000
};

// ISO 5-3:2009, log10 spectral products of the reflection densities at 10 nm
// (values below -1, which add nothing, left out); the transcription was checked
// against the tables of ArgyllCMS 2.3.1. Status E shares the red and green
// responses of Status T.
constexpr LogResponse kStatusT[3] = {
    {560, 17, {0.500, 1.778, 2.653, 4.477, 5.000, 4.929, 4.740, 4.398, 4.000, 3.699, 3.176, 2.699, 2.477,
               2.176, 1.699, 1.000, 0.500}},
    {470, 17, {0.500, 3.000, 3.699, 4.447, 4.833, 4.964, 5.000, 4.944, 4.820, 4.623, 4.342, 3.954, 3.398,
               2.845, 1.954, 1.000, 0.500}},
    {340, 22, {0.500, 1.000, 1.301, 2.000, 2.477, 3.176, 3.778, 4.230, 4.602, 4.778, 4.914, 4.973, 5.000,
               4.987, 4.929, 4.813, 4.602, 4.255, 3.699, 2.301, 1.602, 0.500}},
};

constexpr LogResponse kStatusEBlue = {
    370, 16, {1.000, 2.431, 3.431, 4.114, 4.477, 4.778, 4.914, 5.000, 4.959, 4.881, 4.672, 4.255, 3.778, 2.903,
              1.699, 1.000}};

constexpr LogResponse kStatusA[3] = {
    {590, 17, {-0.132, 2.568, 4.638, 5.000, 4.871, 4.604, 4.286, 3.900, 3.551, 3.165, 2.776, 2.383, 1.970,
               1.551, 1.141, 0.741, 0.341}},
    {490, 12, {-0.550, 1.650, 3.822, 4.782, 5.000, 4.906, 4.644, 4.221, 3.609, 2.766, 1.579, -0.121}},
    {410, 10, {-0.198, 3.602, 4.819, 5.000, 4.912, 4.620, 4.040, 2.898, 1.566, 0.165}},
};

constexpr LogResponse kIsoVisual = {
    400, 38, {0.500, 1.332, 1.914, 2.447, 2.881, 3.090, 3.346, 3.582, 3.818, 4.041, 4.276, 4.513, 4.702,
              4.825, 4.905, 4.957, 4.989, 5.000, 4.989, 4.956, 4.902, 4.827, 4.731, 4.593, 4.433, 4.238,
              4.013, 3.749, 3.490, 3.188, 2.901, 2.622, 2.334, 2.041, 1.732, 1.431, 1.146, 0.500}};

// Status I is the narrow-band status: filters centred at 625 nm (red), 535 nm
// (green) and 430 nm (blue). Their band shape is taken as a triangle of 10 nm
// full width at half maximum.
constexpr double kStatusICentres[3] = {625.0, 535.0, 430.0};

int bandOf(int wavelength)
{
    const int b = (wavelength - kFirstBand) / kBandStep;
    return b < 0 ? 0 : (b >= kBands ? kBands - 1 : b);
}

// Wavelengths outside 380-730 nm read the end bands, as the reflectance there is
// taken to stay at its end value.
void addResponse(double *row, const LogResponse &r)
{
    for (int i = 0; i < r.count; ++i)
        row[bandOf(r.first + 10 * i)] += std::pow(10.0, r.value[i]);
}

void addNarrowBand(double *row, double centre)
{
    for (int b = 0; b < kBands; ++b) {
        const double d = std::fabs(kFirstBand + kBandStep * b - centre);
        if (d < 10.0)
            row[b] += 1.0 - d / 10.0;
    }
}

void normalise(DensityWeights &dw)
{
    for (auto &row : dw.w) {
        double sum = 0.0;
        for (double v : row)
            sum += v;
        if (sum > 0.0)
            for (double &v : row)
                v /= sum;
    }
}

DensityWeights build(int status)
{
    DensityWeights dw{};
    for (int c = 0; c < 3; ++c) {
        switch (status) {
        case StatusE:
            addResponse(dw.w[c], c == 2 ? kStatusEBlue : kStatusT[c]);
            break;
        case StatusA:
            addResponse(dw.w[c], kStatusA[c]);
            break;
        case StatusI:
            addNarrowBand(dw.w[c], kStatusICentres[c]);
            break;
        default:
            addResponse(dw.w[c], kStatusT[c]);
            break;
        }
    }
    addResponse(dw.w[3], kIsoVisual);
    normalise(dw);
    return dw;
}

} // namespace

const DensityWeights &densityWeights(int status)
{
    static const DensityWeights tables[4] = {build(StatusT), build(StatusE), build(StatusA), build(StatusI)};
    return tables[(status >= 0 && status < 4) ? status : StatusT];
}

double densityOf(const double *weights, const float *reflectance)
{
    double sum = 0.0;
    for (int b = 0; b < kBands; ++b)
        sum += weights[b] * reflectance[b];
    if (!(sum > 1e-6))
        return 6.0;
    return -std::log10(sum);
}

} // namespace spectral
