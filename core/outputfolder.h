#pragma once

#include <QString>

// The folder an unattended step writes its file into (a report, an export, a profile,
// a measurement): made when it is missing, and it must take a new file. The steps and
// the check an unattended run makes before it measures both go through here, so that
// what the check lets pass the step can write.
namespace OutputFolder {

// Why no new file can be written into `folder`: empty when one can. Nothing is made: a
// missing folder is judged by the nearest folder above it that exists, and each name
// still to be made must fit the file system. A file is tried there, as the permission
// bits do not tell (not for root, nor on a read-only mount).
QString problem(const QString &folder);

// Makes a missing folder, then judges it as problem() does. A folder below
// `workingFolder` is made and looked at as makeFolder() does, never through a link: a
// link on the way is the reason, named.
QString prepare(const QString &folder, const QString &workingFolder);

// Makes `folder` as makeFolder() does (below `workingFolder` never through a link).
// Empty when it is there afterwards, otherwise a sentence for the person naming the
// folder and the reason (the link in the way).
QString make(const QString &folder, const QString &workingFolder);

// Why no file can be saved as `path` (its folder judged as problem() does, made or
// not): empty when one can. The saves go through a new file beside the target that
// then takes its name, so the folder must take a new file even where the target
// exists. What lies at the name is judged by the save's own rule
// (SaveFile::refusedPlace), a folder refused besides, a link that leads nowhere by the
// place it leads to, and so are the name's lengths.
QString fileProblem(const QString &path);

} // namespace OutputFolder
