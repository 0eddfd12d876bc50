#pragma once

#include "core/analysisrule.h"

#include <QString>

// Where the reference files an analysis setting names are found. The check an
// unattended run makes before it measures, the Analyze tab and a workflow's Analyze
// step all ask here, so that a setting the check lets pass is one the analysis runs
// with the very files the check found.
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

// The file reference `index` of `rule` is read from, for the setting at `settingPath`
// in the setting folder `folderName`. For the first reference a workflow may name a
// file of its own (`given`; empty or "none" names none): that file, or empty when it
// is not there; no file of the same name elsewhere takes its place. Otherwise file()
// with the rule's location and name, without the blanks an indented setting writes
// around them.
QString ruleFile(const QString &workingFolder, const QString &folderName, const QString &settingPath,
                 const AnalysisRule &rule, int index, const QString &given = QString());

} // namespace AnalysisReferences
