#ifndef VKPGAMUTBOUNDARY_H
#define VKPGAMUTBOUNDARY_H

#include <string>
#include <vector>

// The largest chroma of a colour gamut by lightness and hue, from colours
// known to lie in it: a table of bins, filled where no colour fell, smoothed,
// and read by bilinear interpolation (hue wrapping round). Coarse bins keep
// it smooth; a bin takes the most chroma within 2 L* and 5 degrees of its
// centre, so on the flanks of a cusp its values lie beyond the boundary (a
// few C*, far more beside a sharp ridge such as a yellow's), at the cusps
// close to it.
class VkpGamutBoundary
{
public:
    VkpGamutBoundary();
    void add(const double lab[3]);
    // Fills empty bins within the gamut's lightness range and smooths.
    void finish();
    // Finds the cusps again (after finish()) on a fine lattice of lightness
    // and hue read off the same colours: the bins' cusps can lie several L*
    // off, the refined ones within a fraction of one.
    void refineCusps(const std::vector<double>& labs);
    double chroma(double lightness, double hueDegrees) const;
    // The boundary as refineCusps reads it on its lattice (1 L* and 1
    // degree apart), by bilinear interpolation: close to the gamut's own
    // between the bins too, where chroma() bulges out. chroma() until
    // refineCusps has run.
    double fineChroma(double lightness, double hueDegrees) const;
    // The most chromatic point of a hue (its cusp): lightness and chroma.
    void cusp(double hueDegrees, double* lightness, double* chroma) const;
    // The most chromatic of the colours added in a hue, at the lightness it
    // has (the cusp above lies on the lightness bins, and their smoothing
    // draws a cusp that narrows steeply above it, as a yellow's does,
    // towards the middle).
    void peak(double hueDegrees, double* lightness, double* chroma) const;
    bool empty() const { return count == 0; }

    // The surface of a wide RGB space (Adobe RGB primaries and white) as
    // media-relative D50 L*a*b*: the reference source gamut of the
    // rendering tables, which know nothing of the colours sent to them.
    static std::vector<double> referenceSourceColours();
    // The surface of the device gamut of an ICC profile (relative
    // colorimetric, D50 L*a*b*); false when the file is not a profile of a
    // device colour space that Little CMS can convert.
    static bool profileColours(const std::string& utf8Path, std::vector<double>* labs);

private:
    void smoothCuspLightness();
    static constexpr int lightnessBins = 26;  // 4 L* apart
    static constexpr int hueBins = 36;        // 10 degrees apart
    static constexpr int fineLightness = 101, fineHues = 360;
    std::vector<double> bins;
    // refineCusps' lattice (fineHues per lightness), empty before it.
    std::vector<double> fine;
    // Per hue bin, the lightness and chroma of its bin of most chroma (set
    // by finish()).
    std::vector<double> cuspLightness, cuspChroma;
    // Per hue bin, the lightness and chroma of the most chromatic colour
    // added.
    std::vector<double> peakLightness = std::vector<double>(hueBins, 0.0), peakChroma = std::vector<double>(hueBins, 0.0);
    int count = 0;
};

#endif
