#ifndef VKPLINKBUILDER_H
#define VKPLINKBUILDER_H

#include <cstdint>
#include <string>
#include <vector>

class VkpParameterSet;
struct VkpBuildContext;

// Profiles chained for a direct link: each profile's bytes with the intent
// of the step that starts from it.
class VkpProfileChain
{
public:
    // 0 or a vkpError value (unreadable profile, spaces that do not meet).
    int add(const std::string& utf8Path, int intent);
    std::vector<std::vector<unsigned char>> profiles;
    std::vector<int> intents;
    uint32_t inputSpace = 0;
    uint32_t outputSpace = 0;
};

// Device links sampled from Little CMS transforms: source to destination
// profile (with the pure-ink exceptions of "DLOptimizeExceptions") or an
// attached chain of profiles.
class VkpLinkBuilder
{
public:
    enum Exception : uint32_t {
        KeepPaper = 0x80000,
        PureBlack = 0x8,
        PureCyan = 0x100000,
        PureMagenta = 0x200000,
        PureYellow = 0x400000,
        PureRed = 0x800000,
        PureGreen = 0x1000000,
        PureBlue = 0x2000000,
        BlackSolid = 0x1,
        CmySolids = 0x10,
        RgbSolids = 0x40
    };

    explicit VkpLinkBuilder(const VkpParameterSet& parameters);
    int buildDeviceLink(VkpBuildContext& context, std::vector<unsigned char>* bytes);
    int buildDirectLink(const VkpProfileChain& chain, VkpBuildContext& context, std::vector<unsigned char>* bytes);

    static bool readFile(const std::string& utf8Path, std::vector<unsigned char>* bytes);
    // Input (colour space) and output (PCS field) space of a profile; a
    // device profile's output is its colour space when it ends a chain.
    static int channelsOf(uint32_t space);

private:
    int sampleAndWrite(void* transform, uint32_t inSpace, uint32_t outSpace, const std::vector<void*>& sequence,
                       uint32_t exceptions, void* source, void* destination, VkpBuildContext& context,
                       std::vector<unsigned char>* bytes);
    const VkpParameterSet& parameters;
};

#endif
