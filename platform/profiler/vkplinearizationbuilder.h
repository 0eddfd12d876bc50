#ifndef VKPLINEARIZATIONBUILDER_H
#define VKPLINEARIZATIONBUILDER_H

#include <string>
#include <vector>

class VkpMeasurementData;
class VkpParameterSet;
struct VkpBuildContext;

// Linearisation device link: one tone curve per channel, stored as input
// curves before an identity table. Three methods, chosen by the keys:
// - G7: black to its neutral print density aim, cyan, magenta and yellow so
//   that the grey ramp meets the G7 lightness and paper-relative a*b* aims
//   (the grey-balance part fades out above "LinearizationReduceGrayLimit");
// - ISO TVI ("LinearizationTVIChannel%1" pairs of tone value and TVI): each
//   channel's Murray-Davies tone value, on the Status E density of its ink's
//   filter when the data has spectra (else on the tristimulus component its
//   ink absorbs most), to the aim; a link without aims is refused;
// - SCTV ("LinearizationType" = "SCTV"): each channel's spot colour tone value
//   (ISO 20654) to a straight line.
// An ink the link corrects needs a ramp of its own from the paper (every
// channel at 0) through a tint to its solid, and the solid darker than the
// paper; without one the build is refused (vkpErrorIncompleteRamp, the
// reason in the build context) instead of leaving the ink as it prints.
class VkpLinearizationBuilder
{
public:
    VkpLinearizationBuilder(const VkpParameterSet& parameters, const VkpMeasurementData& data);
    int build(VkpBuildContext& context, std::vector<unsigned char>* bytes);

    // The curves of the last build: 101 output values (0..100) per channel
    // for the inputs 0, 1, ... 100.
    std::vector<std::vector<double>> curves;
    // The channels (0-based) of the last build that the method has no aim for and
    // that stay as they print: inks beyond cyan, magenta, yellow and black under G7,
    // inks without "LinearizationTVIChannel%1" aims under ISO TVI.
    std::vector<int> asPrinted;
    // How the last G7 build balanced the grey of cyan, magenta and yellow: from their
    // overprints, estimated from the single-ink ramps by density additivity, or not at
    // all (ramps alone, whose guess would not beat the press as it prints: the three
    // inks then only bring the grey to its G7 lightness, keeping their balance).
    enum class GreyBalance { None, Measured, Estimated, AsPrinted };
    GreyBalance greyBalance = GreyBalance::None;

private:
    struct Ramp {
        std::vector<double> value;   // 0..100
        std::vector<double> xyz;     // three per step
        std::vector<double> lab;
        // Status E reflectance through the red, green, blue and visual
        // filters, four per step; empty unless every step has a spectrum.
        std::vector<double> filtered;
    };
    Ramp ramp(int channel) const;
    // Empty when the ramp can carry a tone curve; otherwise why not.
    std::string rampProblem(int channel, const Ramp& ramp) const;
    std::string channelName(int channel) const;
    // The reason for a ramp whose solid is no darker than its paper.
    std::string flatRamp(int channel) const;
    // vkpOk and the curve, or vkpErrorIncompleteRamp and the reason. The aims (tviAims)
    // count only for a tone value increase curve.
    int toneCurve(int channel, bool sctv, const std::vector<double>& aimTone, const std::vector<double>& aimIncrease,
                  std::vector<double>* curve, std::string* reason) const;
    // The aims of "LinearizationTVIChannel<channel>"; false with fewer than two.
    bool tviAims(int channel, std::vector<double>* tone, std::vector<double>* increase) const;
    // vkpOk and the black curve, or vkpErrorIncompleteRamp and the reason.
    int g7Black(std::vector<double>* curve, std::string* reason) const;
    bool g7Grey(VkpBuildContext& context, std::vector<double>* c, std::vector<double>* m, std::vector<double>* y,
                GreyBalance* balance) const;
    void applyInkLimit(int channel, std::vector<double>* curve) const;
    bool plausible() const;

    const VkpParameterSet& parameters;
    const VkpMeasurementData& data;
};

#endif
