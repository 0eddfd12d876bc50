#pragma once

#include <QString>

// Where the reference files an analysis setting names are found. The analysis and the
// check an unattended run makes before it measures both ask here, so that a setting
// the check lets pass is one the analysis can run.
namespace AnalysisReferences {

// The reference file `name` (a bare file name, as the setting writes it) stored in
// `location` ("System", "Data"; empty counts as "System") for the setting at
// `settingPath`, whose setting folder is called `folderName`: the file of that name in
// the reference folder of the same name below `location`. A setting that lies outside
// the suite's setting folders (a copy in a folder of the person's own) has no such
// folder to go by: its reference is the file beside it, or else the first reference
// folder of `location` (in name order) that holds the file. Empty when no file is
// found, `name` is no bare file name or `location` is neither of the two.
QString file(const QString &workingFolder, const QString &folderName, const QString &settingPath,
             const QString &location, const QString &name);

} // namespace AnalysisReferences
