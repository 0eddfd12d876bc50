#ifndef VKPCOPIES_H
#define VKPCOPIES_H

#include <string>
#include <vector>

class VkpMeasurementData;

// What a build or merge made of one copy, as a value each caller words in its own
// language: the copy, its reading, the copy it was weighed against and what was done.
struct VkpCopyNote
{
    enum Kind {
        SetAside,          // judged misread by the other copies or by the neighbours
        KeptUndecided,     // averaged in: nothing tells which copy is right
        KeptWithinSpread,  // averaged in: the copies lie within the file's usual spread
    };
    Kind kind = SetAside;
    int row = 0;              // 1-based
    std::string id;           // the patch's id or name as the file gives it; empty where none
    std::string device;       // "CMYK 100 0 0 0"
    double lab[3] = {0, 0, 0};
    // Set aside: the copy used. Kept: the copy it is averaged with; row 0 where there
    // are several others, and lab their middle.
    int otherRow = 0;
    std::string otherId;
    int others = 0;
    double otherLab[3] = {0, 0, 0};
    bool byNeighbours = false;  // set aside: told by the neighbours rather than the other copies
    int copies = 0;             // the patch's copies
    // How far the copy moves its patch's mean (set aside: would have moved it), Delta E00.
    double deltaE00 = 0.0;
};

// The notes in the library's own (English) words, one line each, or one line for each
// kind where more than four are named.
std::string vkpCopyNotesText(const std::vector<VkpCopyNote>& notes);

// Which copies of a patch a build may use. Charts print some device values more than
// once (paper, solids, ramps); a copy misread by an instrument would bend the profile
// if it were averaged with the good ones. Where the copies of one device value
// disagree far beyond measurement noise, or enough to move the profile at that patch
// while lying beyond the file's usual spread between copies, the copies that agree
// with each other (more than half of three or more) or with the neighbours in device
// space are used and the others set aside; copies that agree within the far limit are
// judged again within the tighter one where they still move the patch. Where no copy
// of copies far apart can be told right, the data cannot describe the press. Copies
// that move their patch's mean by more than about 1 Delta E00 and that are not set
// aside are averaged, but named with the reason: nothing tells which is right, or they
// lie within the file's usual spread. The input check and the builders read this one
// judgement.
struct VkpCopies
{
    struct Group
    {
        std::vector<int> rows;      // every copy, in the table's order
        std::vector<int> kept;      // the copies used
        std::vector<int> setAside;  // the copies judged misread
        bool decided = true;        // false: no copy can be told right
        bool byNeighbours = false;  // told by the neighbours rather than by the other copies
        std::vector<bool> asideByNeighbours;  // per copy set aside: told by the neighbours
        // Every copy kept although one moves the mean by more than the move limit: the
        // copy that moves it most, and by how many Delta E00.
        bool keptMoving = false;
        int mover = -1;
        double move = 0.0;
        // Kept because the copies lie within the file's usual spread between copies, not
        // because nothing could tell them apart.
        bool withinSpread = false;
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
    // One note per copy set aside, naming it with its own value and the copy used; then
    // one per patch whose copies were kept although one moves their mean. The copies set
    // aside come first, then the copies kept, each kind in the table's order;
    // vkpCopyNotesText words them.
    std::vector<VkpCopyNote> notes(const VkpMeasurementData& data) const;
};

// Needs colorimetry; without it every row is used.
VkpCopies vkpJudgeCopies(const VkpMeasurementData& data);

#endif
