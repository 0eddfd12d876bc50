#ifndef VKPPRINTERPROFILEBUILDER_H
#define VKPPRINTERPROFILEBUILDER_H

#include "platform/profiler/vkpgamutboundary.h"
#include "platform/profiler/vkpgridfit.h"
#include "platform/profiler/vkpshaper.h"

#include <memory>
#include <string>
#include <vector>

class VkpMeasurementData;
class VkpParameterSet;
struct VkpBuildContext;

// Output-class profile from measurement data. The colorimetric AToB table is
// a regularised fit of media-relative L*a*b* to the device values; the BToA
// tables invert it node by node within the ink limits, with the black
// generation choosing K among the many CMYK that give one colour, behind
// L*a*b* input curves that crowd the nodes into the gamut and put nodes
// exactly on L* 100 and on a* = b* = 0. The neutral line of nodes is solved
// first, grey after grey from the paper (which takes no ink), and held while
// the rest of each BToA table is fitted so that its interpolated values, not
// only its nodes, reproduce the colours the printer makes, with a smoothness
// term that keeps the inks (black most) from waving where colour does not
// decide them.
// Perceptual and saturation tables map a wide reference source gamut into
// the printer's: a black-point mapping of the dark tones (PCS black to the
// darkest near-neutral colour the printer makes, mid-tones and highlights
// untouched; the colorimetric tables keep its darkest mixture), the chroma and
// lightness adjustments of their keys, a chroma compression at constant
// lightness and hue from the source's boundary to the printer's (beginning
// at a knee that the gamut method sets, so that colours well inside the
// printer's gamut keep their colorimetric rendering), for
// "Neutralize OBA" a shift that makes greys neutral on a brightened paper,
// and the colorimetric clip for whatever is left outside. They, the perceptual AToB table
// and the gamut tag lie on coarser grids than the colorimetric tables.
// With more inks than CMYK (and a black among the first four), CMYK divide
// the hue circle into three regions: near the greys a colour takes CMYK;
// towards the CMYK boundary the CMY ink opposite its hue gives way to
// black, and beyond it the further ink of its region comes in, so that no
// colour takes more than four inks. A reference profile named by
// "MultiColorGeneration" replaces the regions with its own separation.
class VkpPrinterProfileBuilder
{
public:
    VkpPrinterProfileBuilder(const VkpParameterSet& parameters, const VkpMeasurementData& data);
    ~VkpPrinterProfileBuilder();

    // 0 or a vkpError value; the profile bytes in bytes.
    int build(VkpBuildContext& context, std::vector<unsigned char>* bytes);

    // The paper white of the data: absolute D50 L*a*b* and XYZ; false when
    // the data has no colorimetry.
    static bool paperWhite(const VkpMeasurementData& data, double lab[3], double xyz[3]);

    // Grid sizes chosen from "ProfileSize" and the Grid keys.
    int forwardGrid() const;
    int inverseGrid() const;
    // The perceptual and saturation inverse tables and the gamut tag.
    int renderingGrid() const;
    // One of the rendering inverse tables ("GridB2A0", "GridB2A2").
    int renderingGrid(bool saturation) const;
    // The perceptual (or saturation) forward table ("GridA2B0", "GridA2B2").
    int perceptualForwardGrid(bool saturation) const;

    // Media-relative L*a*b* of the fitted model for device fractions.
    void forward(const double* device, double lab[3]) const;
    // Device fractions for a media-relative colorimetric L*a*b*; returns the
    // remaining colour difference (0 within the gamut). Beyond the gamut
    // the nearest colour is taken with differences in L* counted
    // lightnessWeight times, and the difference returned counts them so.
    double inverse(const double lab[3], const double* start, double* device, double lightnessWeight = 1.0) const;

private:
    struct Limits;
    int prepare(VkpBuildContext& context);
    double kAim(const double lab[3]) const;
    // What the keys of one rendering table ask for.
    struct Rendering {
        double light = 0.0;        // lightness correction, -1..1
        double chromaScale = 1.0;  // vividness
        double knee = 0.6;         // share of the printer's chroma kept as it is
        double merge = 0.0;        // 0 compresses, 1 leaves it to the colorimetric clip
        double oba = 0.0;          // share of the brightened paper's tint taken out
        double blackY = 0.0;       // Y of the black that PCS black maps to
        double blackTint[2] = {0.0, 0.0};  // its a*, b*
        double blackEnd = 30.0;    // L* from which the black-point mapping leaves colours as they are
        bool blackCone = true;     // whether keepAboveBlack holds the darkest aims near the black's axis
        double gray = 0.0;         // share of a near-neutral colour's chroma taken out
    };
    static constexpr double grayReach = 15.0;  // chroma from which grey correction leaves colours
    static constexpr double pureBlackBlend = 15.0;  // L* above a pure black over which greys leave CMY
    static double grayCorrected(double chroma, const Rendering& r);
    // Purify bits of a table (0 perceptual, 1 colorimetric, 2 saturation).
    int exceptions(int table) const;
    double kForLightness(double lightness) const;
    Rendering rendering(bool saturation) const;
    // Gamut boundaries and settings of both rendering tables.
    // False when a named reference profile cannot be read.
    bool prepareRendering(const std::vector<double>& printerColours);
    void preMap(const double in[3], double out[3], const Rendering& r) const;
    // The black-point mapping of the rendering tables, on lightness alone
    // and only in the dark end, and its inverse (false below the black).
    static double blackMapped(double lightness, double blackL, double end);
    static bool blackUnmapped(double mapped, double blackL, double end, double* lightness);
    // The chroma from which on compressedChroma moves colours, for the
    // chroma it takes the source's boundary to (compressionEnd) at their
    // lightness and hue.
    static double knee(double printerChroma, const Rendering& r);
    // The source's boundary is read at the colour's own hue, the printer's
    // at printerHue, the hue it is turned to (see solidTurn); mapPerceptual
    // then finds where the colour lands (see endAtLanding).
    double compressedChroma(double c, double lightness, double hue, double printerHue, bool saturation, const Rendering& r) const;
    // The curve itself, from the source's chroma cs to the printer's cp.
    static double compressionCurve(double c, double cs, double cp, const Rendering& r);
    // The inverse of the compression as mapPerceptual applies it: the
    // chroma that it takes to y, landingEnd being endAtLanding at the hue
    // y lies at (NaN: the boundary at printerHue only).
    double uncompressedChroma(double y, double lightness, double hue, double printerHue, double landingEnd, bool saturation,
                              const Rendering& r) const;
    void obaOffset(double lightness, const Rendering& r, double offset[2]) const;
    // The share of the black's tint that colours of this (mapped)
    // lightness take, as an a*, b* offset: all of it at the black, none
    // from blackTintReach above it on.
    static void blackOffset(double lightness, const Rendering& r, double offset[2]);
    static constexpr double blackTintReach = 8.0;
    // The share of obaOffset that a colour of this chroma takes.
    static constexpr double obaReach = 15.0;
    static double obaFade(double chroma);
    // Share of the way to the printer's cusp lightness of the hue (which it
    // gives) that a colour of this chroma and lightness moves,
    // 0..maxCuspPull (0..1 for greens).
    double cuspPull(double chroma, double lightness, double hue, double printerHue, bool saturation, double* cuspLightness,
                    double* sourceLightness) const;
    // The lightness that the cusp move takes to mapped, for a colour of
    // this chroma and hue.
    double unshiftedLightness(double mapped, double chroma, double hue, double printerHue, bool saturation) const;
    // The printer's cusp that colours of this (CIELAB) hue move towards.
    void aimedCusp(double hue, bool saturation, double* lightness, double* chroma) const;
    static constexpr int cuspAimSteps = 1440;
    double cuspShift(double chroma, double lightness, double hue, double printerHue, bool saturation) const;
    // The most chroma the printer makes at a lightness and (CIELAB) hue:
    // its gamut boundary, lifted up to the ridge of its solids where that
    // lies further out.
    double printerChroma(double lightness, double hue) const;
    // The chroma that the compression takes the source's boundary to: the
    // printer's own from its cusp of the hue down to 20 L* below it, a
    // little less elsewhere (0.97 of it throughout with "Preserve
    // Source").
    double compressionEnd(double lightness, double hue, const Rendering& r) const;
    // Whether a colour of this (mapped) lightness may end its compression
    // at the hue it lands at rather than the one it was turned to.
    static bool mayLand(double lightness, const Rendering& r);
    // compressionEnd at the CIELAB hue a colour lands at, where the
    // compression may end instead (NaN where it may not).
    double endAtLanding(double lightness, double landingHue, const Rendering& r) const;
    // The share of the way from the end at the turned hue to the one at
    // the landing hue that the compression's end goes.
    static double landingShare(double lightness, double printerHue, const Rendering& r);
    // The end at the turned hue, moved that share towards landingEnd where
    // it lies further out.
    static double landedEnd(double turned, double landingEnd, double share);
    static constexpr double landingFrom = 35.0;  // L*, eased in over 10
    // Colours beyond the printer's gamut turn part of the way towards the
    // Oklab hue of its nearest primary or secondary solid, where it makes
    // more chroma than between them. solidTurn is the whole turn (radians)
    // at an Oklab hue: it keeps the order of hues, and turnShare the share
    // of it a colour takes, none up to the compression's knee.
    double solidTurn(double oklab, double share, const Rendering& r) const;
    double turnShare(double chroma, double lightness, double hue, bool saturation, const Rendering& r) const;
    static constexpr double solidReach = 0.8;    // at most this share of the way to the solid
    static constexpr double maxSolidTurn = 1.0;  // the share at the source's boundary
    static constexpr double mostTurn = 3.0;      // degrees
    static constexpr double mostTipTurn = 12.0;  // degrees, beside the sharpest tips
    static constexpr double maxCuspPull = 0.9;
    static constexpr double cuspFollow = 0.6;
    void mapPerceptual(const double in[3], double out[3], bool saturation) const;
    // A perceptual table's dark blue aim beyond the printer's gamut, cut
    // back to its boundary at the same hue.
    void keepDarkBlueInside(double lab[3]) const;
    // A rendering table's aim for a source colour of this lightness near
    // black, its chroma held within nearBlackSlope C* per L* of the source.
    static void keepAboveBlack(double lab[3], double sourceLightness, const Rendering& r);
    static constexpr double nearBlackSlope = 2.5;
    static constexpr double nearBlackEase = 4.0;  // source L*, eased out from here
    static constexpr double nearBlackEnd = 16.0;  // to here
    // Whether keepAboveBlack moves a printer colour, which a source colour
    // of this lightness maps to, by more than half a unit: the rendering
    // tables are not fitted to it.
    static bool beyondBlackCone(const double lab[3], double sourceLightness, const Rendering& r);
    // A rendering table's aim for a source colour, before renderingAim
    // filters it: the mapping, the dark blues' cut and the cone around the
    // black.
    void mappedAim(const double source[3], double target[3], bool saturation) const;
    // A rendering table's aim at its node (grid index, L*a*b*): the
    // mapping, filtered over the node's neighbourhood in the grid where
    // it bends within a cell.
    void renderingAim(const int index[3], int gridPoints, bool v4, const double node[3], double target[3], bool saturation) const;
    // The black-point mapping undone (PCS black for colours darker than
    // the rendering's black).
    static void unmapBlack(const double in[3], double out[3], const Rendering& r);
    // The colour that mapPerceptual takes to in (before its clip); false
    // when there is none. With nearest, for a colour beyond the mapping's
    // reach, the most chromatic source colour L*a*b* encodes towards it.
    bool unmapRendering(const double in[3], double out[3], bool saturation, bool nearest = false) const;
    // Bounded Levenberg-Marquardt towards lab; fixedChannel (when >= 0)
    // keeps its start value.
    // caps (when given) replace the ink maxima for this colour; L* counts
    // lightnessWeight times in the colour difference.
    double solve(const double lab[3], const double* start, double* device, const double* aim, double aimWeight, int fixedChannel = -1,
                 int maxIterations = 60, const double* caps = nullptr, bool aimAll = false, double lightnessWeight = 1.0) const;
    // The lightnessWeight that a rendering table's aim is inverted with.
    double renderingLightnessWeight(const double lab[3]) const;
    // Into the box of the ink maxima (or caps) and under the total;
    // fixedChannel keeps its value while the others give way.
    void project(double* device, int fixedChannel = -1, const double* caps = nullptr) const;
    // More inks than CMYK (with a black): the hue regions of the inks, or
    // the reference separation; 0 or a vkpError value.
    int prepareMulticolour();
    // The most of each ink that a colour (media-relative L*a*b*) may take:
    // the ink maxima, with the inks outside its hue region at 0.
    void inkCaps(const double lab[3], double* caps) const;
    // inkCaps for every node of an inverse table (table: 0 perceptual, 1
    // colorimetric, 2 saturation); empty unless multicolour.
    std::vector<double> nodeCaps(int table, bool v4, int gridPoints) const;
    void chooseShapers(bool v4, const std::vector<double>& sampleLab);
    // The input curves for an inverse table of gridPoints per side.
    void useGrid(int gridPoints, bool v4);
    // The rendering tables' lightness nodes next to the black (after useGrid).
    void placeDarkNodes(int gridPoints, bool v4);
    void nodeLab(const int index[3], int gridPoints, bool v4, double lab[3]) const;
    void gridCoordinates(const double lab[3], bool v4, double u[3]) const;
    void gamutSamples(std::vector<double>* labs) const;
    void thinSamples(bool v4, std::vector<double>* labs) const;
    // Refits an inverse table so that the colours it gives at pcs (media-
    // relative L*a*b*, 3 per sample) are the printer colours in colours.
    // Nodes marked in fixed keep their values; nodeSmoothness, when not
    // empty, scales the smoothness at each node.
    bool refineInverse(VkpBuildContext& context, bool v4, VkpGridFit& table, const std::vector<double>& pcs,
                       const std::vector<double>& colours, int iterations, const std::vector<char>& fixed,
                       const std::vector<double>& caps, const std::vector<double>& nodeSmoothness = {}) const;
    // Solves the nodes of the neutral line of an inverse table (table: 0
    // perceptual, 1 colorimetric, 2 saturation) and marks them in fixed.
    void solveNeutralAxis(int table, bool v4, VkpGridFit& out, std::vector<char>* fixed) const;
    // Adds to the samples a rendering table is fitted at (pcs, colours)
    // points in its dark cells that printer colours leave unconstrained,
    // each with the colour its own nearest inks print.
    void addDarkReach(VkpBuildContext& context, const VkpGridFit& table, bool saturation, bool v4, std::vector<double>* pcs,
                      std::vector<double>* colours) const;
    void keepAxisMonotone(VkpGridFit& out, const std::vector<char>& solved) const;
    // A rendering table's nodes that aim at its black take the axis's
    // black inks, held while the table is refitted.
    void holdBlackPlane(int table, bool v4, VkpGridFit& out, std::vector<char>* fixed) const;
    // Many inks without a black: moves device, which prints target, among the
    // mixtures that print it (within its colour, held by a heavy weight) so
    // that the line from lighter to it, which the table interpolates between
    // two neutral nodes, prints neutral too.
    void neutralSegment(const double target[3], const double* lighter, double* device) const;
    void seed(const double lab[3], double kTarget, double* device) const;

    const VkpParameterSet& parameters;
    const VkpMeasurementData& data;
    int channels = 0;
    bool hasK = false;
    std::unique_ptr<VkpGridFit> model;
    std::vector<double> inkMax;
    double inkTotal = 0.0;
    double paperXyz[3] = {0, 0, 0};
    double blackLab[3] = {0, 0, 0};
    double blackTint[2] = {0, 0};  // a*, b* of the printer's black
    double blackY = 0.0;
    std::vector<double> blackDevice;  // the inks of the printer's black
    // The rendering tables' black: the darkest colour whose a*, b* lie
    // within neutralBlackChroma of neutral (the printer's black where it
    // does), its L*a*b* and inks.
    void findRenderingBlack();
    static constexpr double neutralBlackChroma = 0.6;
    double renderingBlackLab[3] = {0, 0, 0};
    std::vector<double> renderingBlackDevice;
    double kStart = 0.0, kWidth = 1.0, kStrength = 0.5;
    bool ucr = false;
    std::vector<double> kRampL;   // L* of K alone, 101 steps
    std::vector<double> seeds;     // device values of the start table
    std::vector<double> seedLab;
    VkpShaper baseShapers[3];  // L*, a*, b* input curves of the inverse tables
    VkpShaper shapers[3];      // the same, pinned for the grid in use
    int gridInUse = 17;        // grid points of the inverse table being made
    Rendering renderings[2];   // perceptual, saturation
    double kSolidL = 0.0;      // L* of black ink alone at its limit
    VkpGamutBoundary printerGamut;
    VkpGamutBoundary sourceGamut[2];  // the reference source, mapped for each table
    VkpGamutBoundary sourceCusps[2];  // the same before the move towards the printer's cusps
    std::vector<double> ridgeLightness, ridgeChroma;  // per degree of CIELAB hue
    std::vector<double> solidHues;  // Oklab hues of the printer's solids, ascending
    std::vector<double> solidWeights;  // how much colours turn towards each
    std::vector<double> solidMostTurns;  // the most they turn there (degrees)
    std::vector<double> cuspAims[2];  // aimedCusp by quarter degree: lightness, chroma
    // Multicolour separation.
    bool multicolour = false;
    bool preservePrimaries = false;
    double multiStart = 0.5;            // share of the CMYK chroma where further inks begin
    std::vector<char> splitInk;         // inks the separation may use
    std::vector<char> chromaticInk;     // of those, the coloured ones (not black)
    std::vector<double> inkHue;         // hue of each ink's solid
    std::vector<std::vector<double>> primaryRamp;  // L*a*b* of each ink alone, paper to solid
    std::vector<int> baseInks;          // cyan, magenta, yellow by hue
    VkpGamutBoundary baseGamut;         // what CMYK alone reaches
    void* generationTransform = nullptr;  // L*a*b* to the reference separation's inks (a Little CMS transform)
};

#endif
