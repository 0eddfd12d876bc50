#ifndef VKPGRIDSIZE_H
#define VKPGRIDSIZE_H

#include <cstddef>

// Grid points of a colour table by its number of inputs at the three
// "ProfileSize" steps (0 Small, 2 Standard, 3 Large; other values Standard).
struct VkpGridSize {
    int channels;
    int small, standard, large;

    // The entry of table for channels at profileSize; fallback when the
    // table has no row for that many inputs.
    template <std::size_t N>
    static int pick(const VkpGridSize (&table)[N], int channels, int profileSize, int fallback)
    {
        for (const VkpGridSize& g : table)
            if (g.channels == channels)
                return profileSize == 0 ? g.small : profileSize == 3 ? g.large : g.standard;
        return fallback;
    }
};

#endif
