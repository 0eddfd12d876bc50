#ifndef VKPLINEARIZATIONBUILDER_H
#define VKPLINEARIZATIONBUILDER_H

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
class VkpLinearizationBuilder
{
public:
    VkpLinearizationBuilder(const VkpParameterSet& parameters, const VkpMeasurementData& data);
    int build(VkpBuildContext& context, std::vector<unsigned char>* bytes);

    // The curves of the last build: 101 output values (0..100) per channel
    // for the inputs 0, 1, ... 100.
    std::vector<std::vector<double>> curves;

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
    std::vector<double> toneCurve(int channel, bool sctv) const;
    // The aims of "LinearizationTVIChannel<channel>"; false with fewer than two.
    bool tviAims(int channel, std::vector<double>* tone, std::vector<double>* increase) const;
    std::vector<double> g7Black() const;
    bool g7Grey(VkpBuildContext& context, std::vector<double>* c, std::vector<double>* m, std::vector<double>* y) const;
    void applyInkLimit(int channel, std::vector<double>* curve) const;
    bool plausible() const;

    const VkpParameterSet& parameters;
    const VkpMeasurementData& data;
};

#endif
