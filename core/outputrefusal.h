#pragma once

#include "core/stepoutcome.h"

#include <QString>

// Why an unattended step cannot write the file its workflow record names (a report, an
// export, a profile), worded for the person and with the status the run ends with. The
// check an unattended run makes before it measures and the steps themselves refuse
// through here, so that one cause reads and ends alike wherever it is found first.
namespace OutputRefusal {

struct Refusal
{
    // Empty when nothing stands against the file.
    QString text;
    StepOutcome status = StepOutcome::Done;
    bool isEmpty() const { return text.isEmpty(); }
};

// How the folder is taken: judged only (the check before measuring), or, once judged,
// made when it is missing as OutputFolder::prepare makes it (the step about to write).
enum class Folder {
    Judge,
    Make
};

// The report `name` (given: trimmed, neither empty nor "none") into `folder`.
Refusal report(const QString &name, const QString &folder, Folder how = Folder::Judge,
               const QString &workingFolder = QString());

// The export `name` into `folder`, both as the record holds them ("$Memory" is no
// folder: it is not judged here).
Refusal exportFile(const QString &name, const QString &folder, Folder how = Folder::Judge,
                   const QString &workingFolder = QString());

// The profile `name` (empty or "none" when the build names it) into `folder`; judged only,
// the profiler makes its folder itself.
Refusal profile(const QString &name, const QString &folder);

} // namespace OutputRefusal
