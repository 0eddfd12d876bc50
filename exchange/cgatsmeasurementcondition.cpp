#include "exchange/cgatsmeasurementcondition.h"

#include "core/qstables.h"
#include "platform/files/regularfile.h"

#include <lcms2.h>

#include <QFile>
#include <QRegularExpression>

#include <memory>

namespace {

struct It8Free
{
    void operator()(void *it8) const { cmsIT8Free(it8); }
};

QString property(cmsHANDLE it8, const char *key)
{
    const char *value = cmsIT8GetProperty(it8, key);
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

QString subProperty(cmsHANDLE it8, const char *key, const char *sub)
{
    if (!cmsIT8GetProperty(it8, key))
        return QString();
    const char *value = cmsIT8GetPropertyMulti(it8, key, sub);
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

// The suite's name of a measurement condition, whatever the case the file writes it in.
QString conditionName(const QString &text)
{
    // The light of the three M conditions, as the suite's own files name it.
    const struct
    {
        const char *light;
        const char *condition;
    } lights[] = {{"A", "M0"}, {"D50", "M1"}, {"UVCUT", "M2"}};
    for (const auto &l : lights) {
        if (text.compare(QLatin1String(l.light), Qt::CaseInsensitive) == 0)
            return QLatin1String(l.condition);
    }
    for (const MeasurementConditionRow &row : measurementConditions) {
        if (row.userSlot < 0 && text.compare(QLatin1String(row.code), Qt::CaseInsensitive) == 0)
            return QLatin1String(row.code);
    }
    return QString();
}

QString illuminantName(const QString &text)
{
    for (const IlluminantRow &row : illuminants) {
        if (row.userSlot < 0 && text.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0
            && text.compare(QLatin1String("Auto"), Qt::CaseInsensitive) != 0)
            return QLatin1String(row.name);
    }
    return QString();
}

QString observerName(const QString &text)
{
    // "2", "2°", "2 degree", "CIE 2 degree", "CIE 1964 10°": the angle is the number
    // that stands on its own.
    static const QRegularExpression angle(QStringLiteral("(?<![0-9.])(2|10)(?![0-9.])"));
    const QRegularExpressionMatch match = angle.match(text);
    return match.hasMatch() ? match.captured(1) + QStringLiteral("°") : QString();
}

} // namespace

QString CgatsMeasurementCondition::illuminantEntry() const
{
    return illuminant.isEmpty() || observer.isEmpty() ? QString() : illuminant + QLatin1Char('/') + observer;
}

CgatsMeasurementCondition cgatsMeasurementCondition(const QString &path)
{
    CgatsMeasurementCondition found;
    if (path.isEmpty() || !RegularFile::isRegular(path))
        return found;
    // Little CMS reports what it cannot parse through its error handler; a file that
    // is no CGATS text is an answer here, not an error.
    std::unique_ptr<_cmsContext_struct, void (*)(cmsContext)> context(cmsCreateContext(nullptr, nullptr),
                                                                       cmsDeleteContext);
    if (context)
        cmsSetLogErrorHandlerTHR(context.get(), [](cmsContext, cmsUInt32Number, const char *) {});
    std::unique_ptr<void, It8Free> it8(cmsIT8LoadFromFile(context.get(), QFile::encodeName(path).constData()));
    if (!it8)
        return found;
    char **fields = nullptr;
    found.cgats = cmsIT8GetProperty(it8.get(), "NUMBER_OF_SETS") && cmsIT8EnumDataFormat(it8.get(), &fields) > 0;
    if (!found.cgats)
        return found;

    found.measurementCondition = conditionName(property(it8.get(), "MEASUREMENT_CONDITION"));
    if (found.measurementCondition.isEmpty())
        found.measurementCondition = conditionName(property(it8.get(), "MEASUREMENT_SOURCE"));

    found.illuminant = illuminantName(property(it8.get(), "ILLUMINANT"));
    if (found.illuminant.isEmpty())
        found.illuminant = illuminantName(subProperty(it8.get(), "WEIGHTING_FUNCTION", "ILLUMINANT"));
    found.observer = observerName(property(it8.get(), "OBSERVER"));
    if (found.observer.isEmpty())
        found.observer = observerName(subProperty(it8.get(), "WEIGHTING_FUNCTION", "OBSERVER"));
    return found;
}
