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

    // Moves the curve so that the 16-bit input `input` lands exactly on a
    // node of a table of gridPoints per side (the nearest one, or the last
    // when toLast): the curve is stretched linearly on either side and held
    // flat over the table entries that Little CMS interpolates there, so
    // that the colour engine reads that node alone, without any weight on
    // its neighbours. Returns the node. One pin per curve.
    int pin(uint16_t input, int gridPoints, bool toLast = false);
    // Moves nodes 1, 2, ... onto the encoded inputs given (ascending, above
    // 0), the curve straight between node 0 and the next node after them,
    // which stays where it is with everything above it. False, and the
    // curve unchanged, where that next node lies at or below the last of
    // them.
    bool placeLowNodes(const std::vector<double>& inputs, int gridPoints);
    // The pinned node and its input; node -1 when there is none.
    int pinnedNode() const { return pinNode; }
    double pinnedInput() const { return pinInput / 65535.0; }

    // The curve as Little CMS evaluates it (16-bit input and output).
    uint16_t evaluate16(uint16_t input) const;
    double apply(double encoded) const;
    // Encoded value whose grid coordinate is u.
    double inverse(double u) const;
    bool identity() const { return straight; }
    const std::vector<uint16_t>& table() const { return values; }

private:
    std::vector<uint16_t> values;
    bool straight = true;
    int pinNode = -1;
    uint16_t pinInput = 0;
};

#endif
