#include "exchange/exchangeinternal.h"

#include "core/cmodel.h"
#include "core/chartdefinition.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSaveFile>

namespace exchangeinternal {

CQSColorCalculator &colorEngine(const CModel *model)
{
    // Without a model (a bare engine) a calculator of its own keeps the operations working.
    static CQSColorCalculator fallback(nullptr);
    return model && model->colorCalculator ? *model->colorCalculator : fallback;
}

QString applicationName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("QUORINtools") : name;
}

int firstPatchColorFormat(const ChartDefinition &chart)
{
    if (chart.sheets.isEmpty() || chart.sheets.first().patches.isEmpty())
        return 0;
    return chart.sheets.first().patches.first().colorFormat;
}

QString isoWithOffset(const QString &createTime)
{
    QDateTime time = QDateTime::fromString(createTime, QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    if (!time.isValid())
        return QString();
    time.setTimeSpec(Qt::LocalTime);
    const int offset = time.offsetFromUtc();
    QString text = time.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    if (offset == 0)
        return text + QLatin1Char('Z');
    const int minutes = qAbs(offset) / 60;
    text += offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    text += QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return text;
}

int saveBytes(const QString &file, const QByteArray &bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return 70001;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return 70002;
    }
    if (!out.commit())
        return 70002;
    return 0;
}

} // namespace exchangeinternal
