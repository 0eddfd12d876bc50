#pragma once

#include "platform/spectral/spectralweights.h"

// Status densities of 36-band reflectance spectra (ISO 5-3): for each status the
// red, green and blue filter responses (giving the C, M and Y densities) and the
// ISO visual response (V).
namespace spectral {

enum DensityStatus { StatusT = 0, StatusE = 1, StatusA = 2, StatusI = 3 };

struct DensityWeights
{
    // Per channel (C, M, Y, V) the weight of each band; each row sums to 1.
    double w[4][kBands];
};

// Weights of a status 0-3; the Status T weights for any other value.
const DensityWeights &densityWeights(int status);

// Density -log10 of the weighted reflectance; a weighted reflectance at or below
// 1e-6 (an opaque or noisy black) gives 6.
double densityOf(const double *weights, const float *reflectance);

} // namespace spectral
