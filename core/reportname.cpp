#include "core/reportname.h"

QString reportFileName(const QString &name)
{
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return name;
    return name + QStringLiteral(".pdf");
}
