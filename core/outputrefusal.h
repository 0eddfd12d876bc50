#pragma once

#include "core/stepoutcome.h"

#include <QString>
#include <QStringList>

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
// folder: it is not judged here), and each of the `files` the export writes there (as
// ExportedFiles names them) by the rule the save follows.
Refusal exportFile(const QString &name, const QString &folder, Folder how = Folder::Judge,
                   const QString &workingFolder = QString(), const QStringList &files = QStringList());

// The profile `name` (empty or "none" when the build names it) into `folder`; judged only,
// the profiler makes its folder itself.
Refusal profile(const QString &name, const QString &folder);

// What the Profiler step builds from, as the step itself reads it: the `setting` (by any
// of its files; read from its .ps as a profiler setting, -3 otherwise) and the `data`
// (-5 when none is named or it is missing, -4 when it is a folder, a FIFO, a device or
// cannot be read). `dataMadeByRun`: the data is what a step of the same run writes
// before (its measurement, an export), not there yet. Said in the step's own words; the
// step itself and the check before an unattended run both judge by this.
Refusal profilerInputs(const QString &setting, const QString &data, bool dataMadeByRun);

// The `data` part of profilerInputs alone.
Refusal profilerData(const QString &data, bool dataMadeByRun);

// The sentence for a profiler setting file whose header is no profiler setting's.
QString notAProfilerSetting(const QString &settingFile);

// Whether `a` and `b` name one file, whatever links, ".", ".." or doubled slashes lead
// there: the folders are compared resolved, the names as given. Neither needs to exist
// yet (a file an earlier step of the run writes); a folder that does not exist is
// compared by its cleaned path.
bool sameFile(const QString &a, const QString &b);

} // namespace OutputRefusal
