#pragma once

#include <QString>

// The file a report named `name` is written to: the name as given when it ends in
// ".pdf" (any letter case), an extension the suite knows replaced, otherwise ".pdf"
// added. A dot inside the name (a measurement called "press.2024") is part of the
// name, not a suffix (FileNames::withExtension).
QString reportFileName(const QString &name);

// Where a report named `name` (a bare file name) goes in `folder`.
QString reportPath(const QString &folder, const QString &name);

// Why that report cannot be written, its folder made when missing: empty when it can.
// The report step and the check an unattended run makes before it measures judge by
// this one rule.
QString reportTargetProblem(const QString &folder, const QString &name);
