#include "core/qstables.h"

QString helpAnchorFor(const QString &objectName)
{
    Q_UNUSED(objectName);
    return QString();
}
