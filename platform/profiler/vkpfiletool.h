#ifndef VKPFILETOOL_H
#define VKPFILETOOL_H

#include "platform/profiler/vkpcopies.h"
#include "platform/profiler/vkpmeasurementdata.h"

#include <string>
#include <vector>

// The measurement-file tool: collects files, averages patches with equal
// device values ("Merge"), handles repeated patches within the result
// ("Redundancy") and saves by extension (without a "Merge" every patch of every
// file is saved as it stands): ".txt" CGATS, ".cxf" CxF3, ".ase"
// swatch exchange.
class VkpFileTool
{
public:
    // 0 or a vkpError value.
    int command(const std::string& key, const std::string& value);

    const VkpMeasurementData& result() const { return merged; }
    // Why the last command was refused, where the reader could say more than its
    // result; empty otherwise.
    const std::string& message() const { return lastMessage; }
    // After a "Merge" that succeeded, the copies message() names, as values.
    const std::vector<VkpCopyNote>& copyNotes() const { return lastNotes; }

private:
    int addFile(const std::string& path);
    int merge();
    int collect();
    int redundancy();
    int save(const std::string& path);
    std::string rowKey(const VkpMeasurementData& d, int row) const;
    void average(const std::vector<std::vector<std::pair<const VkpMeasurementData*, int>>>& groups, VkpMeasurementData* out) const;

    std::string creator;
    std::string redundancyMode = "Auto";
    bool redundancyRemove = false;
    std::vector<VkpMeasurementData> files;
    VkpMeasurementData merged;
    bool haveResult = false;
    std::string lastMessage;
    std::vector<VkpCopyNote> lastNotes;
};

#endif
