#include "exchange/exchangeinternal.h"

#include "core/cmodel.h"
#include "datafile/chartdefinition.h"
#include "datafile/measurementdefinition.h"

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

void growSlot(CQSDataCenter &store, int slot, const SlotHeader &fresh, bool withPatchNames)
{
    while (store.slotHeaders.size() <= slot)
        store.slotHeaders.append(fresh);
    growTo(store.patchIds, slot);
    growTo(store.deviceValues, slot);
    growTo(store.xyz, slot);
    growTo(store.lab, slot);
    growTo(store.yxy, slot);
    growTo(store.lch, slot);
    growTo(store.density, slot);
    growTo(store.spectra, slot);
    growTo(store.rawSpectra, slot);
    if (withPatchNames)
        growTo(store.patchNames, slot);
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

RecordIndex::RecordIndex(const QVector<MeasuredPatch> &records, bool measuredOnly) : records(records)
{
    first.reserve(records.size());
    for (int i = 0; i < records.size(); ++i) {
        const MeasuredPatch &record = records.at(i);
        if (measuredOnly && !record.isMeasured())
            continue;
        const Place place{record.area, record.row, record.column};
        if (!first.contains(place))
            first.insert(place, i);
    }
}

const MeasuredPatch *RecordIndex::find(qint32 area, qint32 row, qint32 column) const
{
    const auto found = first.constFind(Place{area, row, column});
    return found == first.constEnd() ? nullptr : &records.at(found.value());
}

QVector<float> labFromXyzD50(const QVector<float> &xyz)
{
    float maximumY = 0;
    for (int i = 1; i < xyz.size(); i += 3)
        if (!isNoData(xyz.at(i)))
            maximumY = qMax(maximumY, xyz.at(i));
    const double scale = maximumY > 2.0f ? 0.01 : 1.0;
    QVector<float> lab;
    lab.reserve(xyz.size());
    for (int i = 0; i + 2 < xyz.size(); i += 3) {
        if (isNoData(xyz.at(i)) && isNoData(xyz.at(i + 1)) && isNoData(xyz.at(i + 2))) {
            lab.append(QVector<float>(3, -1.0f));
            continue;
        }
        const cmsCIEXYZ in{xyz.at(i) * scale, xyz.at(i + 1) * scale, xyz.at(i + 2) * scale};
        cmsCIELab out;
        cmsXYZ2Lab(cmsD50_XYZ(), &out, &in);
        lab << float(out.L) << float(out.a) << float(out.b);
    }
    return lab;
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
