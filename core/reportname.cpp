#include "core/reportname.h"

#include "core/filenames.h"

QString reportFileName(const QString &name)
{
    return FileNames::withExtension(name, QStringLiteral(".pdf"));
}
