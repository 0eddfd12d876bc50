#ifndef VKPSHAPER_H
#define VKPSHAPER_H

#include <cstdint>
#include <vector>

// A monotone input curve in front of a colour table: it maps the encoded
// input (0..1) to the table's grid coordinate (0..1), so that the grid
// points sit closer together where the colours are. It is stored as the
// 4096-entry 16-bit table that lut16 and lutBtoA both carry, and evaluated
// here the way Little CMS does, so that node positions computed here are
// the ones the colour engine uses.
class VkpShaper
{
public:
    static constexpr int entries = 4096;

    // Straight line.
    VkpShaper();
    // Dense in [low, high] (encoded units), the density falling to
    // outsideDensity (0..1] over a short ramp beyond it.
    static VkpShaper dense(double low, double high, double outsideDensity);
    // A raise of the density by up to height, a cosine bump of half width
    // width around at.
    struct Bump {
        double at, width, height;
    };
    // The same, with the density raised by bumps.
    static VkpShaper dense(double low, double high, double outsideDensity, const std::vector<Bump>& bumps);

    double apply(double encoded) const;
    // Encoded value whose grid coordinate is u.
    double inverse(double u) const;
    bool identity() const { return straight; }
    const std::vector<uint16_t>& table() const { return values; }

private:
    std::vector<uint16_t> values;
    bool straight = true;
};

#endif
