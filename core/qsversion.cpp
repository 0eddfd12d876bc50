/*
 * Supplies the version numbers set by the build and formats them, with second and third number run
 * together.
 */
#include "core/qsversion.h"

std::array<int, 4> suiteVersion()
{
    return {QS_VERSION_MAJOR, QS_VERSION_MINOR, QS_VERSION_PATCH, QS_VERSION_TWEAK};
}

QString suiteVersionText(const std::array<int, 4> &numbers)
{
    return QStringLiteral("%1.%2%3.%4")
        .arg(numbers[0])
        .arg(numbers[1])
        .arg(numbers[2])
        .arg(numbers[3], 4, 10, QLatin1Char('0'));
}
