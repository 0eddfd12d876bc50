#ifndef VKPCOPIES_H
#define VKPCOPIES_H

#include <string>
#include <vector>

class VkpMeasurementData;

// Which copies of a patch a build may use. Charts print some device values more than
// once (paper, solids, ramps); a copy misread by an instrument would bend the profile
// if it were averaged with the good ones. Where the copies of one device value
// disagree far beyond measurement noise, or enough to move the profile at that patch, the copy that agrees with the others (of
// three or more) or with its neighbours in device space is used and the others are
// set aside; where no copy of copies far apart can be told right, the data cannot
// describe the press. Copies that move their patch's mean by more than about 1 Delta
// E00 and that nothing tells apart are averaged, but named: never taken in silence.
// The input check and the builders read this one judgement.
struct VkpCopies
{
    struct Group
    {
        std::vector<int> rows;      // every copy, in the table's order
        std::vector<int> kept;      // the copies used
        std::vector<int> setAside;  // the copies judged misread
        bool decided = true;        // false: no copy can be told right
        bool byNeighbours = false;  // told by the neighbours rather than by the other copies
        // Every copy kept although one moves the mean by more than the move limit: the
        // copy that moves it most, and by how many Delta E00.
        bool keptMoving = false;
        int mover = -1;
        double move = 0.0;
    };
    // Only the groups whose copies disagree.
    std::vector<Group> disagreeing;
    // Per row: false for a copy set aside or of a group that could not be decided.
    std::vector<bool> used;
    // Why no copy can be judged where the copies of most patches disagree; empty
    // otherwise. No row is used then.
    std::string throughout;

    bool allDecided() const;
    // "the copies of CMYK 100 0 0 0 disagree ...", one line per group that could not
    // be decided, after the reason the copies disagree throughout; empty when every
    // group was decided.
    std::string refusal(const VkpMeasurementData& data) const;
    // One line per copy set aside, naming it with its own value and the copy used; then
    // one line per patch whose copies were kept although one moves their mean (a
    // single summary line where many do).
    std::string setAsideNote(const VkpMeasurementData& data) const;
};

// Needs colorimetry; without it every row is used.
VkpCopies vkpJudgeCopies(const VkpMeasurementData& data);

#endif
