#pragma once
// The G7 aims the data window's G7 checks are held against, worked out here from the
// CGATS TR 015 formulas with Little CMS's CIE conversions.
#include <lcms2.h>

#include <cmath>

namespace tr015 {

// CIE L* of a luminance (white = 1) and back, through Little CMS.
inline double lightnessOf(double y)
{
    const cmsCIEXYZ xyz{cmsD50_XYZ()->X * y, y, cmsD50_XYZ()->Z * y};
    cmsCIELab lab;
    cmsXYZ2Lab(cmsD50_XYZ(), &lab, &xyz);
    return lab.L;
}
inline double luminanceOf(double l)
{
    const cmsCIELab lab{l, 0, 0};
    cmsCIEXYZ xyz;
    cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lab);
    return xyz.Y;
}

// The aim L* of tone value t on the black (K) or the grey (CMY) scale between the
// paper and the scale's solid.
inline double aimLightness(double t, bool black, double paperL, double solidL)
{
    const double d = black ? 0.978223 : 0.956649;
    const double c[4] = {black ? 0.967175 : 1.31587, black ? 0.01525445 : 0.0221633, black ? 9.1347e-5 : 1.32926e-4,
                         black ? 3.552e-7 : 4.288e-7};
    const double yp = luminanceOf(paperL);
    const double r = luminanceOf(solidL) / yp;
    const double q = c[0] * t - c[1] * t * t + c[2] * t * t * t - c[3] * t * t * t * t;
    double w = 1.0 - (q + t) * d / 100.0;
    const double a = std::pow(0.3 * std::cbrt(r) + 0.7, 3.0);
    if (w <= a)
        w -= std::pow((a - w) / (a - 1.0 + d), 1.0 + 0.5 * (1.0 - r)) * ((1.0 - r) - d);
    return lightnessOf(w * yp);
}

// The G7 weight of a difference on a patch whose largest device value is m.
inline double weight(double m)
{
    return m >= 50.0 ? 1.75 - 0.015 * m : 1.0;
}

} // namespace tr015
