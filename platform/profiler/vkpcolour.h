#ifndef VKPCOLOUR_H
#define VKPCOLOUR_H

#include <lcms2.h>

// Little CMS context of the library (its errors stay inside the library) and
// the few colour formulas the builders share. XYZ is scaled to Y = 100.
class VkpColour
{
public:
    static cmsContext context();

    static void xyzToLab(const double xyz[3], const double white[3], double lab[3]);
    static void labToXyz(const double lab[3], const double white[3], double xyz[3]);
    static double deltaE00(const double lab1[3], const double lab2[3]);
    // D50 in the Y = 100 scale.
    static const double* d50();

    // Spectral reflectance (0..1) sampled from startNm in stepNm steps to
    // D50 2-degree XYZ; false when the bands do not cover 400..700 nm.
    static bool spectrumToXyz(const double* values, int count, double startNm, double stepNm, double xyz[3]);
};

#endif
