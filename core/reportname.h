#pragma once

#include <QString>

// The file a report named `name` is written to: the name as given when it ends in
// ".pdf" (any letter case), an extension the suite knows replaced, otherwise ".pdf"
// added. A dot inside the name (a measurement called "press.2024") is part of the
// name, not a suffix (FileNames::withExtension).
QString reportFileName(const QString &name);
