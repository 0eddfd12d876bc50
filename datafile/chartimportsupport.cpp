#include "datafile/chartimportsupport.h"

#include "core/chartdefinition.h"
#include "datafile/datafilecodes.h"

#include <cmath>

namespace ChartImport {

int refuse(int code, const char *reason, const char *where)
{
    qCDebug(lcDataFile).nospace() << "chart import " << code << " in " << where << ": " << reason;
    return code;
}

SheetsOnFailure::~SheetsOnFailure()
{
    if (!m_succeeded) {
        m_chart.sheets.clear();
        m_chart.sheetCount = 0;
    }
}

QString firstDigitRun(const QString &text)
{
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    int start = 0;
    while (start < text.size() && !isDigit(text.at(start)))
        ++start;
    int end = start;
    while (end < text.size() && isDigit(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

bool millimetresToScaled(double millimetres, qint32 &scaled)
{
    if (!std::isfinite(millimetres) || std::fabs(millimetres) > kMaxMillimetres)
        return false;
    scaled = roundToDecimals(millimetres, 2);
    return true;
}

bool toInteger(const QString &text, qint32 &value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

bool toNumber(const QString &text, double &value)
{
    return toNumber(QStringRef(&text), value);
}

bool toNumber(const QStringRef &text, double &value)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace ChartImport
