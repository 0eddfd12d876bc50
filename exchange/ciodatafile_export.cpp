// Export data preparation, the template-driven export and the reference data export.
#include "datafile/ciodatafile.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/filenames.h"
#include "core/maybeencryptedfile.h"
#include "core/settingsdocument.h"
#include "exchange/exportedfiles.h"
#include "core/profilebuildstate.h"
#include "core/patchattributes.h"
#include "core/qstables.h"
#include "exchange/exportoptions.h"
#include "exchange/exchangeinternal.h"
#include "exchange/ripcorrectioncheck.h"
#include "datafile/datafilelookups.h"

#include <lcms2.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <numeric>

using namespace exchangeinternal;

namespace {

const QString kGroup = QStringLiteral("DataExportSetting");

int densityOutputType(int kind)
{
    return kind >= ColorDataStatusT && kind <= ColorDataStatusA ? kind : ColorDataStatusI;
}

// The settings of one export: the keys of its template, which is the store's current
// XML file; without a template every key reads as empty. The older file export reads
// an empty condition key as "auto".
struct ExportSettings
{
    CQSDataCenter *store;
    bool hasTemplate;
    bool emptyConditionIsAuto;
    QString value(const QString &key) const
    {
        const QString text = hasTemplate ? store->xmlValue(key, kGroup) : QString();
        if (text.isEmpty() && emptyConditionIsAuto
            && (key == QLatin1String("MeasurementCondition") || key == QLatin1String("ObserverIlluminant")
                || key == QLatin1String("Observer") || key == QLatin1String("DensityStatus")
                || key == QLatin1String("DensityMode")))
            return QStringLiteral("auto");
        return text;
    }
};

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// Converts the rows of a range, one value kind at a time.
QVector<float> convertRange(CQSColorCalculator &engine, const CQSDataCenter &store, int first, int count,
                            int outputType, const CalculationCondition &condition, int valuesPerRow)
{
    // a refused preparation leaves every value without data (-1)
    (void)engine.setupConversion(ColorDataRaw, outputType, condition, QString(), QString());
    QVector<float> result;
    result.reserve(count * valuesPerRow);
    float out[36];
    for (int r = first; r < first + count; ++r) {
        std::fill(out, out + valuesPerRow, -1.0f);
        if (const float *raw = slotValues(store.rawSpectra, 1, 152 * r, 152))
            (void)engine.convert(raw, out); // a value that does not convert stays without data (-1)
        result.append(QVector<float>(out, out + valuesPerRow));
    }
    return result;
}

// Yxy of XYZ rows: the spectral calculation has no Yxy of its own, the calculator
// derives it from the XYZ. Rows without XYZ stay without Yxy.
QVector<float> yxyOfRange(CQSColorCalculator &engine, const QVector<float> &xyz, const CalculationCondition &condition)
{
    QVector<float> result(xyz.size(), -1.0f);
    if (engine.setupConversion(ColorDataXYZ, ColorDataYxy, condition, QString(), QString()) != 0)
        return result;
    for (int i = 0; i + 3 <= xyz.size(); i += 3)
        // a value that does not convert stays without data (-1)
        (void)engine.convert(xyz.constData() + i, result.data() + i);
    return result;
}

// The data format without the value groups that hold no value in any of the slot's
// first `rows` rows: a column of "no data" marks would read as measured -1 elsewhere.
// The keywords may stand between any separators (commas, semicolons, blanks), as the
// column writers find them by "contains".
QString withoutEmptyGroups(const CQSDataCenter &store, const QString &dataFormat, int slot, int rows)
{
    struct Group
    {
        const char *token;
        const QVector<QVector<float>> &values;
        int count;
    };
    const Group groups[] = {{"DEVICE", store.deviceValues, channelCount(store, 0)},
                            {"XYZ", store.xyz, 3},
                            {"LAB", store.lab, 3},
                            {"YXY", store.yxy, 3},
                            {"LCH", store.lch, 3},
                            {"DENS", store.density, 4},
                            {"NM", store.spectra, 36}};
    QString format = dataFormat;
    for (const Group &group : groups) {
        if (!format.contains(QLatin1String(group.token)) || group.count <= 0)
            continue;
        bool hasValue = false;
        for (int r = 0; r < rows && !hasValue; ++r) {
            const float *v = slotValues(group.values, slot, group.count * r, group.count);
            for (int c = 0; v && c < group.count && !hasValue; ++c)
                hasValue = !isNoData(v[c]);
        }
        // A blank in its place: the neighbours must not join into another keyword.
        if (!hasValue)
            format.replace(QLatin1String(group.token), QStringLiteral(" "));
    }
    return format;
}

} // namespace

int CIODataFile::prepareExportSlot(const QString &dataFormat, const CalculationCondition &condition, int slot)
{
    CQSDataCenter *store = dataCenter();
    if (!store || store->rawSpectra.size() < 2) {
        qCDebug(lcExchange, "No measurement to prepare the export slot %d from", slot);
        return DataFileCode::NoData;
    }
    const int first = exportFirstRow;
    const int count = qMax(0, exportRowCount);
    QVector<qint32> ids;
    const QVector<qint32> chartIds = store->patchIds.value(0);
    for (int r = first; r < first + count; ++r)
        ids.append(chartIds.value(r, 0));
    store->ensureSlot(slot);
    store->patchIds[slot] = ids;
    if (dataFormat.contains(QLatin1String("DEVICE"))) {
        const int n = channelCount(*store, 0);
        QVector<float> device;
        for (int r = first; r < first + count; ++r) {
            const float *values = slotValues(store->deviceValues, 0, n * r, n);
            for (int c = 0; c < n; ++c)
                device.append(values ? values[c] : -1.0f);
        }
        store->deviceValues[slot] = device;
    }
    if (dataFormat.contains(QLatin1String("NM")))
        store->spectra[slot] = convertRange(colorEngine(*this), *store, first, count, ColorDataSpectrum, condition, 36);
    store->xyz[slot] = convertRange(colorEngine(*this), *store, first, count, ColorDataXYZ, condition, 3);
    if (dataFormat.contains(QLatin1String("LAB")))
        store->lab[slot] = convertRange(colorEngine(*this), *store, first, count, ColorDataLab, condition, 3);
    if (dataFormat.contains(QLatin1String("YXY")))
        store->yxy[slot] = yxyOfRange(colorEngine(*this), store->xyz.at(slot), condition);
    if (dataFormat.contains(QLatin1String("LCH")))
        store->lch[slot] = convertRange(colorEngine(*this), *store, first, count, ColorDataLCh, condition, 3);
    if (dataFormat.contains(QLatin1String("DENS")))
        store->density[slot] =
            convertRange(colorEngine(*this), *store, first, count, densityOutputType(condition.densityKind), condition, 4);
    return DataFileCode::Ok;
}

int CIODataFile::prepareReferenceSlot(const QString &dataFormat, int referencePatch, int slot)
{
    CQSDataCenter *store = dataCenter();
    if (!store || store->rawSpectra.size() < 2) {
        qCDebug(lcExchange, "No measurement to prepare the reference slot %d from", slot);
        return DataFileCode::NoData;
    }
    const int first = exportFirstRow;
    const int count = qMax(0, exportRowCount);
    store->ensureSlot(slot);
    if (dataFormat.contains(QLatin1String("DEVICE"))) {
        const int n = channelCount(*store, 0);
        QVector<float> device;
        for (int r = first; r < first + count; ++r) {
            const float *values = slotValues(store->deviceValues, 0, n * r, n);
            for (int c = 0; c < n; ++c)
                device.append(values ? values[c] : -1.0f);
        }
        store->deviceValues[slot] = device;
    }
    auto repeated = [count](const float *values, int n) {
        QVector<float> out;
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < n; ++c)
                out.append(values ? values[c] : -1.0f);
        return out;
    };
    // XYZ-only data has its L*a*b* from the XYZ.
    const QVector<QVector<float>> derived{
        QVector<float>(), store->lab.value(1).isEmpty() ? labFromXyzD50(store->xyz.value(1)) : QVector<float>()};
    const QVector<QVector<float>> &labSource = derived.at(1).isEmpty() ? store->lab : derived;
    if (dataFormat.contains(QLatin1String("LAB")))
        store->lab[slot] = repeated(slotValues(labSource, 1, 3 * referencePatch, 3), 3);
    if (dataFormat.contains(QLatin1String("DENS")))
        store->density[slot] = repeated(slotValues(store->density, 1, 4 * referencePatch, 4), 4);
    return DataFileCode::Ok;
}

const char *CIODataFile::numberText(float value, int decimals)
{
    cellText = fixedNumber(double(value), decimals).toUtf8();
    return cellText.constData();
}

void CIODataFile::writeExportConditions(void *it8, bool hasTemplate, const CalculationCondition *ofValues)
{
    CQSDataCenter *store = dataCenter();
    if (!store)
        return;
    const ExportSettings settings{store, hasTemplate, false};
    // The setting's text, or the values' own where they were written under another code.
    auto resolved = [&settings, store](const QString &key, const QString &attribute, const qint32 *own) {
        QString text = settings.value(key);
        if (text.isEmpty() || text == QLatin1String("auto"))
            text = store->parameterText(attribute, store->parameterIndex(attribute, QStringLiteral("auto")));
        if (own && store->parameterIndex(attribute, text) != *own) {
            const QString ownText = store->parameterText(attribute, *own);
            if (!ownText.isEmpty())
                text = ownText;
        }
        return text;
    };
    cmsIT8SetPropertyStr(it8, "MEASUREMENT_SOURCE",
                         utf8(resolved(QStringLiteral("MeasurementCondition"), QStringLiteral("MeasurementCondition"),
                                       ofValues ? &ofValues->measurementCondition : nullptr))
                             .constData());
    cmsIT8SetPropertyMulti(it8, "WEIGHTING_FUNCTION", "ILLUMINANT",
                           utf8(resolved(QStringLiteral("ObserverIlluminant"), QStringLiteral("ObserverIlluminant"),
                                         ofValues ? &ofValues->illuminant : nullptr))
                               .constData());
    // The observer is written as a bare number; a degree sign is no CGATS vocabulary.
    QString observer =
        resolved(QStringLiteral("Observer"), QStringLiteral("Observer"), ofValues ? &ofValues->observer : nullptr);
    observer.remove(QStringLiteral("°"));
    cmsIT8SetPropertyMulti(it8, "WEIGHTING_FUNCTION", "OBSERVER", utf8(observer).constData());
}

void CIODataFile::sortExportRowsById(const QString &dataFormat, int slot)
{
    CQSDataCenter *store = dataCenter();
    QVector<int> order(exportPatchIds.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable by position: patches that share an ID keep their own values, in chart order.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return exportPatchIds.at(a) < exportPatchIds.at(b); });
    QVector<qint32> sortedIds;
    for (int p : qAsConst(order))
        sortedIds.append(exportPatchIds.at(p));
    exportPatchIds = sortedIds;
    exportSourceRows = order;
    if (!store)
        return;
    auto rebuild = [&order, slot](auto &array, int n) {
        using T = typename std::decay_t<decltype(array)>::value_type::value_type;
        if (slot >= array.size())
            return;
        const auto &source = array.at(slot);
        QVector<T> out;
        for (int p : qAsConst(order))
            for (int c = 0; c < n; ++c)
                out.append(source.value(n * p + c));
        array[slot] = out;
    };
    rebuild(store->patchIds, 1);
    if (dataFormat.contains(QLatin1String("DEVICE")))
        rebuild(store->deviceValues, channelCount(*store, 0));
    // XYZ follows the rows whatever the data format says: the row filter and the names
    // made from colour read it by output row.
    rebuild(store->xyz, 3);
    if (dataFormat.contains(QLatin1String("LAB")))
        rebuild(store->lab, 3);
    if (dataFormat.contains(QLatin1String("YXY")))
        rebuild(store->yxy, 3);
    if (dataFormat.contains(QLatin1String("LCH")))
        rebuild(store->lch, 3);
    if (dataFormat.contains(QLatin1String("DENS")))
        rebuild(store->density, 4);
    if (dataFormat.contains(QLatin1String("NM")))
        rebuild(store->spectra, 36);
}

void CIODataFile::writeExportDataFormat(void *it8, const QString &dataFormat)
{
    const CQSDataCenter *store = dataCenter();
    const int n = store ? channelCount(*store, 0) : 0;
    QStringList columns;
    if (dataFormat.contains(QLatin1String("ID")))
        columns << QStringLiteral("SAMPLE_ID");
    if (dataFormat.contains(QLatin1String("NAME")))
        columns << QStringLiteral("SAMPLE_NAME");
    if (dataFormat.contains(QLatin1String("DEVICE"))) {
        if (n == 3)
            columns << QStringLiteral("RGB_R") << QStringLiteral("RGB_G") << QStringLiteral("RGB_B");
        else if (n == 4)
            columns << QStringLiteral("CMYK_C") << QStringLiteral("CMYK_M") << QStringLiteral("CMYK_Y")
                    << QStringLiteral("CMYK_K");
        else
            for (int i = 1; i <= n; ++i)
                columns << QStringLiteral("PC%1_%2").arg(n).arg(i);
    }
    if (dataFormat.contains(QLatin1String("XYZ")))
        columns << QStringLiteral("XYZ_X") << QStringLiteral("XYZ_Y") << QStringLiteral("XYZ_Z");
    if (dataFormat.contains(QLatin1String("LAB")))
        columns << QStringLiteral("LAB_L") << QStringLiteral("LAB_A") << QStringLiteral("LAB_B");
    if (dataFormat.contains(QLatin1String("YXY")))
        columns << QStringLiteral("XYY_CAPY") << QStringLiteral("XYY_X") << QStringLiteral("XYY_Y");
    if (dataFormat.contains(QLatin1String("LCH")))
        columns << QStringLiteral("LAB_L") << QStringLiteral("LAB_C") << QStringLiteral("LAB_H");
    if (dataFormat.contains(QLatin1String("DENS")))
        columns << QStringLiteral("D_RED") << QStringLiteral("D_GREEN") << QStringLiteral("D_BLUE")
                << QStringLiteral("D_VIS");
    if (dataFormat.contains(QLatin1String("NM")))
        for (int w = 380; w <= 730; w += 10)
            columns << QStringLiteral("nm%1").arg(w);
    cmsIT8SetPropertyDbl(it8, "NUMBER_OF_FIELDS", columns.size());
    for (int i = 0; i < columns.size(); ++i)
        cmsIT8SetDataFormat(it8, i, columns.at(i).toLatin1().constData());
}

void CIODataFile::writeExportRows(void *it8, const QString &dataFormat, int slot)
{
    CQSDataCenter *store = dataCenter();
    if (!store)
        return;
    const int n = channelCount(*store, 0);
    const bool hasId = dataFormat.contains(QLatin1String("ID"));
    const bool hasName = dataFormat.contains(QLatin1String("NAME"));
    const bool hasDevice = dataFormat.contains(QLatin1String("DEVICE"));
    const bool hasXyz = dataFormat.contains(QLatin1String("XYZ"));
    const bool hasLab = dataFormat.contains(QLatin1String("LAB"));
    const bool hasYxy = dataFormat.contains(QLatin1String("YXY"));
    const bool hasLch = dataFormat.contains(QLatin1String("LCH"));
    const bool hasDens = dataFormat.contains(QLatin1String("DENS"));
    const bool hasNm = dataFormat.contains(QLatin1String("NM"));
    // Rows without any measured colour are left out: a profiling table must not carry them.
    const bool filterUnmeasured = slot < store->xyz.size() && !store->xyz.at(slot).isEmpty();
    QVector<int> written;
    for (int r = 0; r < exportRowCount; ++r) {
        const float *xyz = filterUnmeasured ? slotValues(store->xyz, slot, 3 * r, 3) : nullptr;
        if (!filterUnmeasured || (xyz && !isNoData(xyz[0])))
            written.append(r);
    }
    // The count goes first: Little CMS sizes the table from it.
    cmsIT8SetPropertyDbl(it8, "NUMBER_OF_SETS", written.size());
    int out = 0;
    for (int r : qAsConst(written)) {
        const int source = exportSourceRows.value(r, r);
        int col = 0;
        auto set = [&](const char *text) { cmsIT8SetDataRowCol(it8, out, col++, text); };
        auto values = [&](const QVector<QVector<float>> &array, int count, int decimals) {
            const float *v = slotValues(array, slot, count * r, count);
            for (int c = 0; c < count; ++c)
                set(numberText(v ? v[c] : -1.0f, decimals));
        };
        if (hasId) {
            cellText = QByteArray::number(exportPatchIds.value(r));
            set(cellText.constData());
        }
        if (hasName) {
            QString name = store->patchNames.value(0).value(exportFirstRow + source);
            if (name.isEmpty()) {
                const float *xyz = slotValues(store->xyz, slot, 3 * r, 3);
                float lch[3] = {-1, -1, -1};
                if (xyz)
                    (void)colorEngine(*this).xyzToLch(xyz, lch); // cannot fail
                name = QStringLiteral("h=%1 L=%2 C=%3")
                           .arg(double(lch[2]), 0, 'f', 0)
                           .arg(double(lch[0]), 0, 'f', 0)
                           .arg(double(lch[1]), 0, 'f', 0);
            } else {
                // Little CMS quotes only texts with blanks; an unquoted 1A1 would read as a number.
                name = lcmsCellText(name);
            }
            cellText = name.toUtf8();
            set(cellText.constData());
        }
        if (hasDevice)
            values(store->deviceValues, n, 2);
        if (hasXyz)
            values(store->xyz, 3, kExportColourDecimals);
        if (hasLab)
            values(store->lab, 3, kExportColourDecimals);
        if (hasYxy)
            values(store->yxy, 3, kExportYxyDecimals);
        if (hasLch)
            values(store->lch, 3, kExportColourDecimals);
        if (hasDens)
            values(store->density, 4, 4);
        if (hasNm)
            values(store->spectra, 36, 4);
        ++out;
    }
}

namespace {

// The template file of an export: a bare name in the shipped template folder (the
// working folder's, then the program's resources), or a path to an existing file.
QString templateFile(const CModel *model, const CQSDataCenter &store, const QString &name)
{
    if (name.isEmpty())
        return QString();
    if (!name.contains(QLatin1Char('/'))) {
        const QString shipped = store.workingFolder + QStringLiteral("/System/Templates/DataExport/") + name;
        if (QFileInfo(shipped).isFile())
            return shipped;
        if (model && !model->resourcesPath.isEmpty()) {
            const QString resource = model->resourcesPath + QStringLiteral("/System/Templates/DataExport/") + name;
            if (QFileInfo(resource).isFile())
                return resource;
        }
    }
    return QFileInfo(name).isFile() ? name : QString();
}

// Saves what Little CMS rendered through a save file: Ok or NoData; `failure` names the
// file and the reason of a save that failed.
int saveIt8(void *it8, const QString &path, QByteArray *buffer, QString *failure = nullptr)
{
    cmsUInt32Number size = 0;
    if (!cmsIT8SaveToMem(it8, nullptr, &size) || size == 0) {
        qCDebug(lcExchange, "Little CMS cannot size the CGATS text");
        return DataFileCode::NoData;
    }
    QByteArray bytes(int(size), '\0');
    if (!cmsIT8SaveToMem(it8, bytes.data(), &size)) {
        if (buffer)
            buffer->clear();
        qCDebug(lcExchange, "Little CMS cannot render the CGATS text");
        return DataFileCode::NoData;
    }
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    if (buffer) {
        *buffer = bytes;
        return DataFileCode::Ok;
    }
    return saveBytes(path, bytes, failure) == DataFileCode::Ok ? DataFileCode::Ok : DataFileCode::NoData;
}

// The bare extension of a setting's FileExtension value (".txt", "*.txt" or "txt").
QString settingExtension(const QString &extensionSetting)
{
    const int extDot = extensionSetting.lastIndexOf(QLatin1Char('.'));
    return extDot >= 0 ? extensionSetting.mid(extDot + 1) : extensionSetting;
}

// The name the person gave stays whole: a measurement "IT8.7-4_QUORIN-3_A4_00001"
// becomes "IT8.7-4_QUORIN-3_A4_00001.txt", never "IT8.txt" beside another export.
QString withExtension(const QString &path, const QString &extensionSetting)
{
    return FileNames::withExtension(path, QLatin1Char('.') + settingExtension(extensionSetting));
}

// Sets the export row range: every chart patch for sheet 0, else the rows of sheet k.
void setExportRowRange(CIODataFile &io, const CQSDataCenter &store, int sheet)
{
    io.exportFirstRow = 0;
    if (sheet <= 0) {
        io.exportRowCount = store.chartPatchCounts.value(0, store.patchIds.value(0).size());
        return;
    }
    io.exportRowCount = store.areaPatchCounts.value(sheet - 1).value(0);
    for (int k = 0; k < sheet - 1; ++k)
        io.exportFirstRow += store.areaPatchCounts.value(k).value(0);
}

// A CGATS.17 handle with the header lines that every export of the suite starts with.
It8Handle newExportHandle()
{
    It8Handle handle(cmsIT8Alloc(nullptr));
    if (!handle)
        return handle;
    void *it8 = handle.get();
    cmsIT8SetSheetType(it8, "CGATS.17");
    cmsIT8SetPropertyStr(it8, "ORIGINATOR", "QUORINtools");
    cmsIT8SetPropertyStr(it8, "DESCRIPTOR", "QUORINtools CGATS export file");
    cmsIT8SetPropertyStr(it8, "CREATED",
                         utf8(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"))).constData());
    return handle;
}

// The INSTRUMENTATION text of the measurement in slot 1; an empty instrument name is
// first filled in from the connected or selected instrument.
QString instrumentationText(CQSDataCenter &store)
{
    while (store.slotHeaders.size() < 2)
        store.slotHeaders.append(SlotHeader());
    QString instrument = store.slotHeaders[1].instrument;
    if (instrument.isEmpty()) {
        instrument = store.parameterText(QStringLiteral("DeviceType"), store.device.deviceType);
        store.slotHeaders[1].instrument = instrument;
    }
    const int typeCode = store.parameterIndex(QStringLiteral("DeviceType"), instrument);
    if (typeCode >= 7 && typeCode <= 9)
        return QStringLiteral("X-Rite Inc. ") + instrument;
    // Imported or computed data (types 11 to 14 and 16) came from no instrument of this
    // maker: it is named by its kind alone, never given a maker or a serial.
    if ((typeCode >= 11 && typeCode <= 14) || typeCode == 16)
        return instrument;
    QString modelName = deviceTypeLongNameOf(instrument);
    if (instrument == QLatin1String("TZ-2 BT"))
        modelName = instrumentModelName(5);
    QString text = QStringLiteral("VELDMARK, INC. ") + modelName;
    if (!store.measurement.serial.isEmpty())
        text += QStringLiteral(", Serial No. ") + store.measurement.serial;
    return text;
}

// The export condition of the settings. `densityMode` receives the density mode as
// resolved ("relative", "Absolute" or the setting's text); relative mode takes the
// paper densities from the first paper-white patch.
CalculationCondition exportCondition(CQSColorCalculator &engine, CQSDataCenter &store, const ExportSettings &settings,
                                     QString &densityMode)
{
    CalculationCondition condition;
    const int measurementCondition =
        store.parameterIndex(QStringLiteral("MeasurementCondition"), settings.value(QStringLiteral("MeasurementCondition")));
    condition.measurementCondition = qMax(0, measurementCondition);
    const int illuminant =
        store.parameterIndex(QStringLiteral("ObserverIlluminant"), settings.value(QStringLiteral("ObserverIlluminant")));
    condition.illuminant = illuminant < 0 ? 2 : illuminant;
    condition.observer = qMax(0, store.parameterIndex(QStringLiteral("Observer"), settings.value(QStringLiteral("Observer"))));
    const int densityKind = store.parameterIndex(QStringLiteral("DensityStatus"), settings.value(QStringLiteral("DensityStatus")));
    condition.densityKind = densityKind < 0 ? 9 : densityKind;
    condition.whitePoint[0] = condition.whitePoint[1] = condition.whitePoint[2] = 0;

    densityMode = settings.value(QStringLiteral("DensityMode"));
    if (densityMode == QLatin1String("auto"))
        densityMode = store.parameterIndex(QStringLiteral("DensityMode"), QStringLiteral("auto")) == 1
            ? QStringLiteral("relative")
            : QStringLiteral("Absolute");
    if (!densityMode.contains(QLatin1String("relative")))
        return condition;
    const QList<qint32> white = store.patchesWithAttributes({QStringLiteral("WtPt")});
    const float *raw = white.isEmpty() ? nullptr : slotValues(store.rawSpectra, 1, 152 * white.first(), 152);
    const int densityType = densityOutputType(condition.densityKind);
    if (raw && engine.setupConversion(ColorDataRaw, densityType, condition, QString(), QString()) == 0) {
        float densities[4] = {-1, -1, -1, -1};
        if (engine.convert(raw, densities) == 0 && !isNoData(densities[0]))
            std::copy(densities, densities + 4, condition.paperDensity);
    }
    return condition;
}

// The header properties that follow from the data format: the spectral identifiers,
// the density weighting and the process colours.
void writeDataFormatProperties(void *it8, CQSDataCenter &store, const ExportSettings &settings, const QString &dataFormat,
                               const CalculationCondition &condition, const QString &densityModeText)
{
    if (dataFormat.contains(QLatin1String("NM"))) {
        QString identifier = QStringLiteral("\"nm380\"");
        for (int w = 390; w <= 730; w += 10)
            identifier += QStringLiteral("\nDATA_FORMAT_IDENTIFIER\t\"nm%1\"").arg(w);
        cmsIT8SetPropertyUncooked(it8, "DATA_FORMAT_IDENTIFIER", utf8(identifier).constData());
    }
    if (dataFormat.contains(QLatin1String("DENS"))) {
        const QString status = settings.value(QStringLiteral("DensityStatus"));
        const QString filter = status == QLatin1String("auto")
            ? store.parameterText(QStringLiteral("DensityStatus"), store.parameterIndex(QStringLiteral("DensityStatus"), status))
            : QStringLiteral("Status ") + status;
        cmsIT8SetPropertyMulti(it8, "WEIGHTING_FUNCTION", "DENSITY_FILTER", utf8(filter).constData());
        cmsIT8SetPropertyMulti(it8, "WEIGHTING_FUNCTION", "DENSITY_MODE", utf8(densityModeText).constData());
        const QString whites = QStringLiteral("%1,%2,%3,%4")
                                   .arg(double(condition.paperDensity[0]), 0, 'f', 6)
                                   .arg(double(condition.paperDensity[1]), 0, 'f', 6)
                                   .arg(double(condition.paperDensity[2]), 0, 'f', 6)
                                   .arg(double(condition.paperDensity[3]), 0, 'f', 6);
        cmsIT8SetPropertyMulti(it8, "WEIGHTING_FUNCTION", "DENSITY_WHITE_VALUES", utf8(whites).constData());
    }
    const int n = channelCount(store, 0);
    if (n != 3 && n != 4 && n > 0) {
        const bool named = store.channelNames.size() == n;
        auto name = [&](int i) { return named ? store.channelNames.at(i - 1) : QStringLiteral("PC%1_%2").arg(n).arg(i); };
        QString text = cgatsString(QStringLiteral("%1 1 %2").arg(n).arg(name(1)));
        for (int i = 2; i <= n; ++i)
            text += QStringLiteral("\nPROCESSCOLOR_ID ")
                    + cgatsString(QStringLiteral("%1 %2 %3").arg(n).arg(i).arg(name(i)));
        cmsIT8SetPropertyUncooked(it8, "PROCESSCOLOR_ID", utf8(text).constData());
    }
}

// The condition the measurement in slot 1 can be written under, starting from the one
// the setting asks for. Spectra give any illuminant and observer, but only the
// measurement conditions whose spectra were measured; XYZ records (colorimetric imports,
// values computed from a profile) hold the one condition, illuminant and observer they
// came with and turn into no other: a header naming another would contradict the values.
CalculationCondition conditionOfValues(const CQSDataCenter &store, const CalculationCondition &wanted)
{
    CalculationCondition fit = wanted;
    const SlotHeader header = store.slotHeaders.value(1);
    int device = store.measurement.deviceType;
    if (device == noDeviceType && !header.instrument.isEmpty())
        device = store.parameterIndex(QStringLiteral("DeviceType"), header.instrument);
    const QVector<float> raw = store.rawSpectra.value(1);
    const int records = raw.size() / 152;
    auto blockMeasured = [&raw, records](int offset) {
        for (int r = 0; r < records; ++r) {
            const float *block = raw.constData() + 152 * r + offset;
            if (std::none_of(block, block + 36, isNoData))
                return true;
        }
        return false;
    };
    if (isImportedOrPreviewDevice(device)) {
        fit.measurementCondition =
            isImportedDevice(device) ? importedMeasurementCondition(device) : header.measurementCondition;
        bool colorimetric = false;
        for (int r = 0; r < records && !colorimetric; ++r) {
            const float *record = raw.constData() + 152 * r;
            colorimetric = !isNoData(record[38]);
        }
        if (colorimetric) {
            // "Auto" (20) marks a file that named no illuminant: CGATS L*a*b* are D50 then.
            fit.illuminant = header.illuminant >= 0 && header.illuminant < 20 ? header.illuminant : 2;
            fit.observer = header.observer == 1 ? 1 : 0;
        }
        return fit;
    }
    // An emissive or ambient light record holds a light, not a condition's reflectance.
    const bool lightRecord = ((device >= 1 && device <= 6) || device == 15 || device == 16)
        && (store.spectrumMode == 1 || store.spectrumMode == 2);
    if (lightRecord || records == 0)
        return fit;
    const qint32 offset = rawSpectrumOffset(wanted.measurementCondition);
    if (blockMeasured(offset >= 0 ? offset : 116))
        return fit;
    for (qint32 condition = 0; condition <= 2; ++condition) {
        if (blockMeasured(rawSpectrumOffset(condition))) {
            fit.measurementCondition = condition;
            return fit;
        }
    }
    // Only the block of other conditions holds spectra: the condition the header names.
    if (blockMeasured(116) && rawSpectrumOffset(header.measurementCondition) < 0)
        fit.measurementCondition = header.measurementCondition;
    return fit;
}

} // namespace

int CIODataFile::exportData(const QString &outputPath, const QString &exportTemplate, int sheet, int toBuffer)
{
    return templateExport(outputPath, exportTemplate, sheet, -1, toBuffer, false);
}

int CIODataFile::exportDataFile(const QString &outputPath, const QString &exportTemplate, int sheet, int slot)
{
    return templateExport(outputPath, exportTemplate, sheet, slot, 0, true);
}

int CIODataFile::templateExport(const QString &outputPath, const QString &exportTemplate, int sheet, int slot,
                                int toBuffer, bool fileVariant)
{
    lastExchangeError.clear();
    CQSDataCenter *store = dataCenter();
    if (!store) {
        qCDebug(lcExchange, "No data store to export from");
        return DataFileCode::NoData;
    }
    const QString file = templateFile(model, *store, exportTemplate);
    // A missing template is an error; the older file export also takes a bare data
    // format in its place.
    if (file.isEmpty() && (!fileVariant || exportTemplate.endsWith(QLatin1String(".es")))) {
        qCDebug(lcExchange, "The export template %s is missing", qPrintable(exportTemplate));
        return DataFileCode::CannotRead;
    }
    if (!file.isEmpty())
        (void)store->setXmlFileName(file); // always 0
    const ExportSettings settings{store, !file.isEmpty(), fileVariant};
    // An empty or unreadable file, or one that is no export setting (a profile, a CGATS
    // file, another kind of setting), has no data format: it is refused, nothing written.
    if (!file.isEmpty() && store->xmlValue(QStringLiteral("DataFormat"), kGroup).trimmed().isEmpty()) {
        lastExchangeError = tr("%1 is no data export setting.").arg(file);
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::CannotRead;
    }
    const QString fileFormat = settings.value(QStringLiteral("FileFormat"));
    if (const int channels = ExportedFiles::ripChannels(fileFormat)) {
        const bool four = channels == 4;
        const int measured = four ? writeLin4cMeasurementFile(outputPath, exportTemplate, sheet)
                                  : writeLin6cMeasurementFile(outputPath, exportTemplate, sheet);
        if (measured != 0)
            return measured;
        const QString tviType = settings.value(QStringLiteral("TVItype"));
        if (tviType.contains(QLatin1String("TVIcoefficients")))
            return four ? writeLin4cTviTargetFile(outputPath, exportTemplate, sheet)
                        : writeLin6cTviTargetFile(outputPath, exportTemplate, sheet);
        if (ExportedFiles::ripWritesTarget(tviType))
            return four ? writeLin4cG7CorrectionFile(outputPath, exportTemplate, sheet)
                        : writeLin6cG7CorrectionFile(outputPath, exportTemplate, sheet);
    }

    setExportRowRange(*this, *store, sheet);
    It8Handle handle = newExportHandle();
    if (!handle) {
        qCDebug(lcExchange, "Little CMS cannot create a CGATS handle");
        return DataFileCode::NoData;
    }
    void *it8 = handle.get();
    // Written as a string of our own: the serial number in it may hold quotes.
    cmsIT8SetPropertyUncooked(it8, "INSTRUMENTATION", utf8(cgatsString(instrumentationText(*store))).constData());
    // The suite's instruments read 45/0, as its CGATS.17 files state; imported or
    // computed values came from no geometry it knows.
    const int typeCode = store->parameterIndex(QStringLiteral("DeviceType"), store->slotHeaders.value(1).instrument);
    if (typeCode >= 0 && !(typeCode >= 11 && typeCode <= 14) && typeCode != 16)
        cmsIT8SetPropertyStr(it8, "MEASUREMENT_GEOMETRY", "45/0");

    QString densityMode;
    exportConditionNote.clear();
    CalculationCondition condition = exportCondition(colorEngine(*this), *store, settings, densityMode);
    if (slot == -1) {
        // Values are prepared, and written, under a condition they can be turned into.
        const CalculationCondition asked = condition;
        condition = conditionOfValues(*store, asked);
        writeExportConditions(it8, settings.hasTemplate, &condition);
        const bool moved = condition.measurementCondition != asked.measurementCondition
            || condition.illuminant != asked.illuminant || condition.observer != asked.observer;
        if (moved) {
            auto named = [store](const CalculationCondition &c) {
                return QStringLiteral("%1, %2, %3")
                    .arg(store->parameterText(QStringLiteral("MeasurementCondition"), c.measurementCondition),
                         store->parameterText(QStringLiteral("ObserverIlluminant"), c.illuminant),
                         store->parameterText(QStringLiteral("Observer"), c.observer));
            };
            // Said in the file, where the next reader of the header looks.
            const QString line = QStringLiteral("The values were measured under %1 and hold no spectra to turn them "
                                                "into the setting's %2: they are written under their own condition.")
                                     .arg(named(condition), named(asked))
                                     .replace(QStringLiteral("°"), QStringLiteral(" degrees"));
            cmsIT8SetComment(it8, utf8(line).constData());
            exportConditionNote = tr("The values hold no spectra for %1; they were written under their own "
                                     "condition %2.")
                                      .arg(named(asked), named(condition));
        }
    } else {
        writeExportConditions(it8, settings.hasTemplate);
    }
    QString dataFormat = settings.value(QStringLiteral("DataFormat"));
    QString densityModeText = densityMode;
    if (fileVariant) {
        if (dataFormat.isEmpty())
            dataFormat = exportTemplate;
        // Imported and preview data carry no spectra of their own.
        if (store->measurement.deviceType >= 11 && store->measurement.deviceType <= 14)
            dataFormat.replace(QStringLiteral("NM"), QStringLiteral("LAB"));
    } else {
        const QString mode = settings.value(QStringLiteral("DensityMode"));
        densityModeText = mode == QLatin1String("auto")
            ? store->parameterText(QStringLiteral("DensityMode"), store->parameterIndex(QStringLiteral("DensityMode"), mode))
            : mode;
    }

    exportPatchIds.clear();
    exportSourceRows.clear();
    int writeSlot = 4;
    if (slot == -1) {
        for (int r = exportFirstRow; r < exportFirstRow + exportRowCount; ++r)
            exportPatchIds.append(store->patchIds.value(0).value(r));
        if (prepareExportSlot(dataFormat, condition, 4) != 0) {
            // Only a store without a measurement gets here: said to the person (a workflow
            // whose first step exports), not only on a debug line.
            lastExchangeError = tr("There is no measurement to export; measure or open one first.");
            qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
            return DataFileCode::NoData;
        }
        // Colorimetric data has no spectra, whatever instrument it names: its colour
        // goes out as L*a*b* rather than not at all.
        if (fileVariant && dataFormat.contains(QLatin1String("NM"))
            && !withoutEmptyGroups(*store, dataFormat, 4, exportRowCount).contains(QLatin1String("NM"))) {
            dataFormat.replace(QStringLiteral("NM"), QStringLiteral("LAB"));
            (void)prepareExportSlot(dataFormat, condition, 4); // a slot that cannot be filled is written without data
        }
    } else {
        // A slot written as it stands (averaged data) keeps its own patches.
        writeSlot = slot;
        const QVector<qint32> ids = store->patchIds.value(slot);
        if (sheet <= 0)
            exportRowCount = ids.size();
        for (int r = exportFirstRow; r < exportFirstRow + exportRowCount; ++r)
            exportPatchIds.append(ids.value(r));
    }
    if (settings.value(QStringLiteral("Sorting")).contains(QLatin1String("ID")))
        sortExportRowsById(dataFormat, writeSlot);
    dataFormat = withoutEmptyGroups(*store, dataFormat, writeSlot, exportRowCount);
    writeDataFormatProperties(it8, *store, settings, dataFormat, condition, densityModeText);
    writeExportDataFormat(it8, dataFormat);
    if (cmsIT8GetPropertyDbl(it8, "NUMBER_OF_FIELDS") < 1) {
        lastExchangeError = tr("The data format \"%1\" names no column to write.").arg(dataFormat);
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::CannotRead;
    }
    if (exportRowCount > kMaxCgatsSets) {
        lastExchangeError = tr("%1 patches: CGATS files of more than %2 patches cannot be read back.")
                                .arg(exportRowCount)
                                .arg(kMaxCgatsSets);
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    }
    writeExportRows(it8, dataFormat, writeSlot);
    if (cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS") < 1) {
        lastExchangeError = tr("There are no measured patches to export.");
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    }

    if (toBuffer != 0)
        return saveIt8(it8, QString(), &exportByteBuffer);
    return saveIt8(it8, exportFileName(outputPath, settings.value(QStringLiteral("FileExtension"))), nullptr,
                   &lastExchangeError);
}

QString CIODataFile::exportFileName(const QString &outputPath, const QString &templateExtension)
{
    return withExtension(outputPath, templateExtension.isEmpty() ? QStringLiteral(".txt") : templateExtension);
}

int CIODataFile::referencePatchIndex(const QString &keyword, const QString &value) const
{
    const CQSDataCenter *store = dataCenter();
    if (!store)
        return DataFileCode::NoPatch;
    const int patchCount = store->patchIds.value(0).size();
    if (keyword == QLatin1String("Measurement_Sequence")) {
        const int row = value.toInt() - 1;
        // A sequence number outside the measurement names no patch.
        return row >= 0 && row < patchCount ? row : int(DataFileCode::NoPatch);
    }
    if (keyword == QLatin1String("Measurement_ID")) {
        // A text that is no number names no patch (never the patch whose ID is 0).
        bool isNumber = false;
        const int id = value.trimmed().toInt(&isNumber);
        const int row = isNumber ? store->patchIds.value(0).indexOf(id) : -1;
        return row >= 0 ? row : int(DataFileCode::NoPatch);
    }
    if (keyword == QLatin1String("Measurement_Filter")) {
        const int row = firstPatchWithAttribute(store->patchAttributes.value(0), value);
        return row >= 0 ? row : int(DataFileCode::NoPatch);
    }
    return DataFileCode::NoPatch;
}

int CIODataFile::exportReferenceData(const QString &file, int sheet, const QString &keyword, const QString &value)
{
    CQSDataCenter *store = dataCenter();
    if (!store) {
        qCDebug(lcExchange, "No data store to export from");
        return DataFileCode::NoData;
    }
    setExportRowRange(*this, *store, sheet);
    It8Handle handle = newExportHandle();
    if (!handle) {
        qCDebug(lcExchange, "Little CMS cannot create a CGATS handle");
        return DataFileCode::NoData;
    }
    void *it8 = handle.get();
    exportPatchIds.clear();
    exportSourceRows.clear();
    for (int r = exportFirstRow; r < exportFirstRow + exportRowCount; ++r)
        exportPatchIds.append(store->patchIds.value(0).value(r));
    const int reference = referencePatchIndex(keyword, value);
    if (reference == DataFileCode::NoPatch) {
        qCDebug(lcExchange, "No patch answers %s = %s", qPrintable(keyword), qPrintable(value));
        return DataFileCode::NoData;
    }
    QString dataFormat = QStringLiteral("ID,DEVICE,DENS,LAB");
    if (prepareReferenceSlot(dataFormat, reference, 4) != 0) {
        qCDebug(lcExchange, "The reference slot cannot be prepared");
        return DataFileCode::NoData;
    }
    dataFormat = withoutEmptyGroups(*store, dataFormat, 4, exportRowCount);
    // The reference rows carry the chosen patch's colour, not a measured XYZ: nothing to filter.
    store->ensureSlot(4);
    const QVector<float> keptXyz = store->xyz[4];
    store->xyz[4].clear();
    writeExportDataFormat(it8, dataFormat);
    writeExportRows(it8, dataFormat, 4);
    store->xyz[4] = keptXyz;
    return saveIt8(it8, file, nullptr);
}

// ---- RIP linearisation files and correction curves ----

namespace {

// Where an ink's value comes from: its device channel and its density channel.
struct RipInk
{
    int deviceChannel; // -1: the White column
    int densityChannel;
};
// In the column order of each file kind (the order of lin4cInks and lin6cInks).
constexpr RipInk kLin4cColumns[4] = {{2, 2}, {1, 1}, {0, 0}, {3, 3}};
constexpr RipInk kLin6cColumns[7] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 0}, {-1, -1}};

const char *const kLin4cHeader = "CGATS.17\r\n"
                                 "ORIGINATOR \"Dainippon Screen Mfg. Co. Ltd.\"\r\n"
                                 "DEFAULT_PLATE_FOR_SPOTCOLOR \"Linear\"\r\n"
                                 "FILE_DESCRIPTOR \"ISO Dot Gain Type 3\"\r\n"
                                 "NUMBER_OF_FIELDS 5\r\n"
                                 "BEGIN_DATA_FORMAT\r\n"
                                 "SAMPLE_ID CMYK_Yellow CMYK_Magenta CMYK_Cyan CMYK_Black\r\n"
                                 "END_DATA_FORMAT\r\n"
                                 "BEGIN_DATA\r\n";
const char *const kLin6cHeader = "CGATS.17\r\n"
                                 "ORIGINATOR \"Dainippon Screen Mfg. Co. Ltd.\"\r\n"
                                 "DEFAULT_PLATE_FOR_SPOTCOLOR \"Linear\"\r\n"
                                 "FILE_DESCRIPTOR \"ISO Dot Gain Type 3\"\r\n"
                                 "NUMBER_OF_FIELDS 8\r\n"
                                 "BEGIN_DATA_FORMAT\r\n"
                                 "SAMPLE_ID CMYK_Cyan CMYK_Magenta CMYK_Yellow CMYK_Black Orange Blue White\r\n"
                                 "END_DATA_FORMAT\r\n"
                                 "BEGIN_DATA\r\n";

// One data row: the value in column `column` (none when -1), "0" in every other.
void appendRipRow(QByteArray &text, int sampleId, int columns, int column, float value)
{
    text += QByteArray::number(sampleId);
    for (int c = 0; c < columns; ++c) {
        text += '\t';
        text += c == column ? QByteArray::number(double(value), 'f', 3) : QByteArray("0");
    }
    text += "\r\n";
}

// The rows of the export slot that the writers read: the prepared rows, no more.
int preparedRows(const CQSDataCenter &store, int exportRowCount)
{
    return qMin(exportRowCount, store.patchIds.value(4).size());
}

const float *exportDevice(const CQSDataCenter &store, int row, int n)
{
    return slotValues(store.deviceValues, 4, n * row, n);
}

// The four-colour tone ramps, found in one pass over the prepared rows: export-slot
// rows in the order yellow 0 % .. 100 %, magenta, cyan, black; the 0 % steps are the
// first paper patch. Fewer than 44 entries when a step is missing.
QVector<int> lin4cToneRamps(const CQSDataCenter &store, int rows)
{
    int first[4][11];
    std::fill(&first[0][0], &first[0][0] + 44, -1);
    for (int r = 0; r < rows; ++r) {
        const float *v = exportDevice(store, r, 4);
        if (!v)
            break;
        int nonZero = 0;
        int channel = -1;
        for (int c = 0; c < 4; ++c)
            if (v[c] != 0.0f) {
                ++nonZero;
                channel = c;
            }
        if (nonZero == 0) {
            for (int c = 0; c < 4; ++c)
                if (first[c][0] < 0)
                    first[c][0] = r;
        } else if (nonZero == 1) {
            const float value = v[channel];
            const int step = int(std::lround(value / 10.0f));
            if (step >= 1 && step <= 10 && value == float(step * 10) && first[channel][step] < 0)
                first[channel][step] = r;
        }
    }
    QVector<int> list;
    for (const RipInk &ink : kLin4cColumns)
        for (int step = 0; step <= 10; ++step)
            if (first[ink.deviceChannel][step] >= 0)
                list.append(first[ink.deviceChannel][step]);
    return list;
}

// The export-slot row of sample n (1..77) of a six-colour chart: the first row with
// patch ID n when it is a single-channel step, else -1 (a White row).
QVector<int> lin6cRows(const CQSDataCenter &store, int rows)
{
    QVector<int> result(77, -1);
    const QVector<qint32> &ids = store.patchIds.at(4);
    QVector<bool> seen(77, false);
    for (int r = 0; r < rows; ++r) {
        const int n = ids.at(r);
        if (n < 1 || n > 77 || seen[n - 1])
            continue;
        seen[n - 1] = true;
        const float *v = exportDevice(store, r, 6);
        if (v && CQSDataCenter::isSingleChannelStep(v, 6))
            result[n - 1] = r;
    }
    return result;
}

float exportDensity(const CQSDataCenter &store, int row, int channel)
{
    const float *d = slotValues(store.density, 4, 4 * row, 4);
    return d ? d[channel] : -1.0f;
}

// Paper and solid densities of each column's ink among the given rows (a later row
// replaces an earlier one); NaN where the chart has none.
struct PaperAndSolids
{
    float paper[7];
    float solid[7];
};
PaperAndSolids paperAndSolids(const CQSDataCenter &store, const QVector<int> &rows, const RipInk *inks, int inkCount,
                              int n)
{
    PaperAndSolids result;
    std::fill(result.paper, result.paper + 7, std::nanf(""));
    std::fill(result.solid, result.solid + 7, std::nanf(""));
    for (int r : rows) {
        const float *v = r >= 0 ? exportDevice(store, r, n) : nullptr;
        if (!v)
            continue;
        int nonZero = 0;
        for (int c = 0; c < n; ++c)
            nonZero += v[c] != 0.0f ? 1 : 0;
        for (int k = 0; k < inkCount; ++k) {
            const RipInk &ink = inks[k];
            if (ink.deviceChannel < 0)
                continue;
            if (nonZero == 0)
                result.paper[k] = exportDensity(store, r, ink.densityChannel);
            else if (nonZero == 1 && v[ink.deviceChannel] == 100.0f)
                result.solid[k] = exportDensity(store, r, ink.densityChannel);
        }
    }
    return result;
}

bool usableDensity(float d)
{
    return !std::isnan(d) && !std::isinf(d) && d != -1.0f;
}

struct TviCoefficients
{
    double a, b, c, d;
};

// The aim tone value of nominal tone value t: limited to 0..100, so that the aim
// density stays between paper and solid.
float tviAim(const TviCoefficients &k, float t)
{
    const double x = double(t) / 100.0;
    const double aim = double(t) + 100.0 * (k.a * x * x * x * x + k.b * x * x * x + k.c * x * x + k.d * x);
    return qBound(0.0f, float(aim), 100.0f);
}

} // namespace

int ExportedFiles::ripChannels(const QString &fileFormat)
{
    if (!fileFormat.contains(QLatin1String("SCREEN")))
        return 0;
    if (fileFormat.contains(QLatin1String("Lin4c")) || fileFormat.contains(QLatin1String("Lin 4c")))
        return 4;
    if (fileFormat.contains(QLatin1String("Lin6c")) || fileFormat.contains(QLatin1String("Lin 6c")))
        return 6;
    return 0;
}

bool ExportedFiles::ripWritesTarget(const QString &tviType)
{
    return tviType.contains(QLatin1String("TVIcoefficients")) || tviType.contains(QLatin1String("G7_CGATS-TR015"));
}

QStringList ExportedFiles::of(const QString &outputPath, const QString &fileFormat, const QString &tviType,
                              const QString &extensionSetting)
{
    const QString whole = withExtension(outputPath, extensionSetting);
    if (ripChannels(fileFormat) == 0)
        return {whole};
    // Without a target the pair's second file is the CGATS export itself.
    return {CIODataFile::ripFileName(outputPath, extensionSetting, QStringLiteral("_meas")),
            ripWritesTarget(tviType) ? CIODataFile::ripFileName(outputPath, extensionSetting, QStringLiteral("_target"))
                                     : whole};
}

QString CIODataFile::ripFileName(const QString &outputPath, const QString &extensionSetting, const QString &suffix)
{
    const QString extension = settingExtension(extensionSetting);
    // A bare suffix only: a setting file must not steer the file into another folder.
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9]*$"));
    if (!bare.match(extension).hasMatch())
        return QString();
    const QString dotted = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    // Beside the name as given: only the extension itself or one the suite knows is
    // taken off. A file of this name is replaced (through a save file): the window has
    // asked about the pair before the export is written.
    return FileNames::stem(outputPath, dotted) + suffix + dotted;
}

// Prepares the export slot for a measurement writer: Ok or NoData.
static int prepareRipExport(CIODataFile &io, CQSDataCenter &store, int sheet)
{
    const ExportSettings settings{&store, true, false};
    setExportRowRange(io, store, sheet);
    io.exportPatchIds.clear();
    io.exportSourceRows.clear();
    for (int r = io.exportFirstRow; r < io.exportFirstRow + io.exportRowCount; ++r)
        io.exportPatchIds.append(store.patchIds.value(0).value(r));
    instrumentationText(store);
    QString densityMode;
    const CalculationCondition condition = exportCondition(colorEngine(io), store, settings, densityMode);
    // The rows need the densities whatever columns the setting asks for.
    QString dataFormat = settings.value(QStringLiteral("DataFormat")) + QStringLiteral(",DEVICE");
    if (!dataFormat.contains(QLatin1String("DENS")))
        dataFormat += QStringLiteral(",DENS");
    if (io.prepareExportSlot(dataFormat, condition, 4) != 0) {
        qCDebug(lcExchange, "The export slot of the RIP file cannot be prepared");
        return DataFileCode::NoData;
    }
    if (settings.value(QStringLiteral("Sorting")).contains(QLatin1String("ID")))
        io.sortExportRowsById(dataFormat, 4);
    return DataFileCode::Ok;
}

static int writeRipFile(const QString &outputPath, CQSDataCenter &store, const QString &suffix, const QByteArray &text,
                        QString *failure = nullptr)
{
    const QString name =
        CIODataFile::ripFileName(outputPath, store.xmlValue(QStringLiteral("FileExtension"), kGroup), suffix);
    if (name.isEmpty()) {
        qCDebug(lcExchange, "No free name for the RIP file beside %s", qPrintable(outputPath));
        return DataFileCode::CannotOpen;
    }
    return saveBytes(name, text + "END_DATA", failure);
}

static TviCoefficients tviCoefficients(CQSDataCenter &store)
{
    auto value = [&store](const char *key) {
        bool ok = false;
        const double v = store.xmlValue(QLatin1String(key), kGroup).trimmed().toDouble(&ok);
        return ok && std::isfinite(v) ? double(float(v)) : 0.0;
    };
    return {value("TVIcoefficient_a"), value("TVIcoefficient_b"), value("TVIcoefficient_c"), value("TVIcoefficient_d")};
}

// Target densities that reach the setting's TVI aim of each row's tone value (`channels`
// device channels per row).
static std::function<float(int, int, const RipInk &, int)> tviTargetDensity(CIODataFile &io, CQSDataCenter &store,
                                                                            const PaperAndSolids &ps, int channels)
{
    const TviCoefficients coefficients = tviCoefficients(store);
    const CQSColorCalculator *engine = &colorEngine(io);
    return [coefficients, engine, &store, ps, channels](int, int ink, const RipInk &column, int row) {
        const float aim = tviAim(coefficients, exportDevice(store, row, channels)[column.deviceChannel]);
        return engine->densityFromToneValue(&aim, &ps.solid[ink], &ps.paper[ink]);
    };
}

// The store of a RIP measurement file with `channels` inks, its export slot prepared:
// Ok, or the code that ends the export.
static int prepareRipMeasurement(CIODataFile &io, CQSDataCenter *store, int channels, int sheet)
{
    if (!store || channelCount(*store, 0) != channels) {
        qCDebug(lcExchange, "The RIP file needs a store with %d channels", channels);
        return store ? DataFileCode::RipDataUnusable : DataFileCode::NoData;
    }
    return prepareRipExport(io, *store, sheet);
}

// Colorimetric data (imported L*a*b* or XYZ) has no densities: a RIP file of "no
// data" marks would linearise the press to nonsense, so nothing is written.
static int refuseRipWithoutDensities(CIODataFile &io)
{
    io.lastExchangeError = CIODataFile::tr("The measurement holds no densities for the RIP linearization file: "
                                           "colorimetric data (L*a*b* or XYZ only) cannot linearize a RIP.");
    qCDebug(lcExchange, "%s", qPrintable(io.lastExchangeError));
    return DataFileCode::RipDataUnusable;
}

// Every Lin4c ink has a paper and a solid density, the solid above the paper.
static bool lin4cInksUsable(const PaperAndSolids &ps)
{
    for (int k = 0; k < 4; ++k)
        if (!usableDensity(ps.paper[k]) || !usableDensity(ps.solid[k]) || !(ps.solid[k] > ps.paper[k])) {
            qCDebug(lcExchange, "Ink %d has no usable paper and solid density", k);
            return false;
        }
    return true;
}

// Which Lin6c inks have paper and solid: cyan, magenta, yellow and black must; orange or
// blue without them become White rows. False when a needed ink lacks them or a solid
// is not above its paper.
static bool lin6cUsableInks(const PaperAndSolids &ps, QVector<bool> &usable)
{
    usable = QVector<bool>(7, false);
    for (int k = 0; k < 6; ++k) {
        const bool hasBoth = usableDensity(ps.paper[k]) && usableDensity(ps.solid[k]);
        if ((!hasBoth && k < 4) || (hasBoth && !(ps.solid[k] > ps.paper[k]))) {
            qCDebug(lcExchange, "Ink %d has no usable paper and solid density", k);
            return false;
        }
        usable[k] = hasBoth;
    }
    return true;
}

// The target density of one row of a target file: patch (0-based), its ink, that ink's
// column and the row in the export slot.
using RipTargetDensity = std::function<float(int patch, int ink, const RipInk &column, int row)>;

// The Lin4c target text; each density also goes into the export slot's densities.
static QByteArray lin4cTargetText(CQSDataCenter &store, const QVector<int> &ramps, const RipTargetDensity &target)
{
    QByteArray text(kLin4cHeader);
    for (int i = 0; i < 44; ++i) {
        const int ink = lin4cInkOfPatch(i);
        const RipInk &column = kLin4cColumns[ink];
        const int row = ramps.at(i);
        const float density = target(i, ink, column, row);
        store.density[4][4 * row + column.densityChannel] = density;
        appendRipRow(text, i + 1, 4, ink, density);
    }
    return text;
}

// The Lin6c target text: rows without a patch or a usable ink are White rows.
static QByteArray lin6cTargetText(CQSDataCenter &store, const QVector<int> &rows, const QVector<bool> &usable,
                                  const RipTargetDensity &target)
{
    QByteArray text(kLin6cHeader);
    for (int n = 1; n <= 77; ++n) {
        const int ink = lin6cInkOfPatch(n - 1);
        const int row = rows.at(n - 1);
        if (row < 0 || !usable.at(ink)) {
            appendRipRow(text, n, 7, -1, 0);
            continue;
        }
        const RipInk &column = kLin6cColumns[ink];
        const float density = target(n - 1, ink, column, row);
        store.density[4][4 * row + column.densityChannel] = density;
        appendRipRow(text, n, 7, ink, density);
    }
    return text;
}

int CIODataFile::writeLin4cMeasurementFile(const QString &outputPath, const QString &, int sheet)
{
    CQSDataCenter *store = dataCenter();
    if (const int prepared = prepareRipMeasurement(*this, store, 4, sheet))
        return prepared;
    const QVector<int> ramps = lin4cToneRamps(*store, preparedRows(*store, exportRowCount));
    if (ramps.size() != 44) {
        qCDebug(lcExchange, "The measurement has no 44 tone-ramp rows for the Lin4c file");
        return DataFileCode::RipDataUnusable;
    }
    QByteArray text(kLin4cHeader);
    for (int i = 0; i < 44; ++i) {
        const int ink = lin4cInkOfPatch(i);
        const float density = exportDensity(*store, ramps.at(i), kLin4cColumns[ink].densityChannel);
        if (!usableDensity(density))
            return refuseRipWithoutDensities(*this);
        appendRipRow(text, i + 1, 4, ink, density);
    }
    return writeRipFile(outputPath, *store, QStringLiteral("_meas"), text, &lastExchangeError);
}

int CIODataFile::writeLin4cTviTargetFile(const QString &outputPath, const QString &, int)
{
    CQSDataCenter *store = dataCenter();
    if (!store) {
        qCDebug(lcExchange, "No data store to export from");
        return DataFileCode::NoData;
    }
    const QVector<int> ramps = lin4cToneRamps(*store, preparedRows(*store, exportRowCount));
    if (ramps.size() != 44) {
        qCDebug(lcExchange, "The measurement has no 44 tone-ramp rows for the Lin4c file");
        return DataFileCode::RipDataUnusable;
    }
    const PaperAndSolids ps = paperAndSolids(*store, ramps, kLin4cColumns, 4, 4);
    if (!lin4cInksUsable(ps))
        return DataFileCode::RipDataUnusable;
    const QByteArray text = lin4cTargetText(*store, ramps, tviTargetDensity(*this, *store, ps, 4));
    return writeRipFile(outputPath, *store, QStringLiteral("_target"), text, &lastExchangeError);
}

int CIODataFile::writeLin6cMeasurementFile(const QString &outputPath, const QString &, int sheet)
{
    CQSDataCenter *store = dataCenter();
    if (const int prepared = prepareRipMeasurement(*this, store, 6, sheet))
        return prepared;
    const QVector<int> rows = lin6cRows(*store, preparedRows(*store, exportRowCount));
    QByteArray text(kLin6cHeader);
    for (int n = 1; n <= 77; ++n) {
        const int ink = lin6cInkOfPatch(n - 1);
        const int row = rows.at(n - 1);
        if (row < 0 || kLin6cColumns[ink].deviceChannel < 0) {
            appendRipRow(text, n, 7, -1, 0);
            continue;
        }
        const float density = exportDensity(*store, row, kLin6cColumns[ink].densityChannel);
        if (!usableDensity(density))
            return refuseRipWithoutDensities(*this);
        appendRipRow(text, n, 7, ink, density);
    }
    return writeRipFile(outputPath, *store, QStringLiteral("_meas"), text, &lastExchangeError);
}

int CIODataFile::writeLin6cTviTargetFile(const QString &outputPath, const QString &, int)
{
    CQSDataCenter *store = dataCenter();
    if (!store || store->patchIds.size() < 5) {
        qCDebug(lcExchange, "No data store with an export slot");
        return DataFileCode::NoData;
    }
    const QVector<int> rows = lin6cRows(*store, preparedRows(*store, exportRowCount));
    const PaperAndSolids ps = paperAndSolids(*store, rows, kLin6cColumns, 7, 6);
    QVector<bool> usable;
    if (!lin6cUsableInks(ps, usable))
        return DataFileCode::RipDataUnusable;
    const QByteArray text = lin6cTargetText(*store, rows, usable, tviTargetDensity(*this, *store, ps, 6));
    return writeRipFile(outputPath, *store, QStringLiteral("_target"), text, &lastExchangeError);
}

int CIODataFile::writeCorrectionCurves(const QString &csvPath, const QString &, const QString &deviceLink)
{
    CQSDataCenter *store = dataCenter();
    if (!store) {
        qCDebug(lcExchange, "No data store to export from");
        return DataFileCode::NoData;
    }
    lastExchangeError.clear();
    // The link is read with the channels it has: a link built from a file need not
    // match the measurement loaded (a four-colour chart shown while a six-colour
    // linearisation is built).
    const int type = CQSColorCalculator::profileColorSpace(deviceLink);
    const int n = type == ColorDataCMYK ? 4 : type - 13;
    // The grey ramp and black need four channels in the link.
    if (type != ColorDataCMYK && (n < 4 || n > 15)) {
        lastExchangeError = type == ColorDataUnsupported
            ? tr("%1 is no device link that can be read.").arg(QDir::toNativeSeparators(deviceLink))
            : tr("The correction curves need a link of 4 to 15 channels; %1 has %2.")
                  .arg(QDir::toNativeSeparators(deviceLink))
                  .arg(type == ColorDataRGB ? 3 : n);
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    }
    CalculationCondition condition;
    condition.whitePoint[0] = condition.whitePoint[1] = condition.whitePoint[2] = 0;
    CQSColorCalculator &engine = colorEngine(*this);
    if (engine.createDeviceLink(type, type, condition, {deviceLink}, QString()) != 0) {
        lastExchangeError = tr("No correction curves can be read from %1.").arg(QDir::toNativeSeparators(deviceLink));
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    }

    QByteArray text("SAMPLE_ID;INPUT;CMYK_C;CMYK_M;CMYK_Y;CMYK_K");
    for (int k = 5; k <= n; ++k)
        text += QStringLiteral(";PC%1_%2").arg(n).arg(k).toLatin1();
    text += "\r\n";
    ViewArrays &curves = store->viewArrays;
    curves.curveStepCount1 = 11;
    curves.curveStepCount2 = 11;
    curves.curveInput1.clear();
    curves.curveOutput1.clear();
    curves.curveInput2.clear();
    curves.curveOutput2.clear();
    float input[16];
    float output[16];
    auto sample = [&](int channel, float v) {
        curves.curveInput1.append(v);
        curves.curveInput2.append(v);
        curves.curveOutput1.append(output[channel]);
        curves.curveOutput2.append(output[channel] - v);
        text += ';' + QByteArray::number(double(output[channel]), 'f', 2);
    };
    for (int s = 0; s <= 10; ++s) {
        const float v = float(10 * s);
        text += QByteArray::number(s + 1) + ';' + QByteArray::number(10 * s);
        std::fill(input, input + n, 0.0f);
        std::fill(input, input + 3, v);
        std::fill(output, output + n, 0.0f);
        (void)engine.convert(input, output); // a sample that does not convert reads 0
        for (int c = 0; c < 3; ++c)
            sample(c, v);
        for (int k = 3; k < n; ++k) {
            std::fill(input, input + n, 0.0f);
            input[k] = v;
            std::fill(output, output + n, 0.0f);
            (void)engine.convert(input, output); // a sample that does not convert reads 0
            sample(k, v);
        }
        text += "\r\n";
    }
    if (csvPath.isEmpty())
        return 0;
    const int saved = saveBytes(csvPath, text);
    if (saved != 0)
        lastExchangeError = tr("The correction curves could not be written to %1.").arg(QDir::toNativeSeparators(csvPath));
    return saved;
}

// Builds the G7 correction link from the measurement through the profiler's windowless
// build and samples it into the correction curves: Ok or CorrectionNotBuilt.
static int buildG7Correction(CIODataFile &io, CQSDataCenter &store, const QString &outputPath)
{
    ProfileBuildState *builder = io.model ? profileBuildState(io.model) : nullptr;
    if (!builder) {
        qCDebug(lcExchange, "No profile builder for the G7 correction");
        return DataFileCode::CorrectionNotBuilt;
    }
    const QString temp = store.tempPath();
    const QString name = outputPath.mid(outputPath.lastIndexOf(QLatin1Char('/')) + 1);
    const QString measurement = temp + QLatin1Char('/') + name;
    const ExportOptions options = ExportOptions::labOnly(colorEngine(io).condition());
    // Without the measurement file there is nothing to build from.
    const int saved = io.saveMeasurementData(measurement, SaveCgats17,
                                             QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")),
                                             options, {1}, store.measurement, store.chart);
    if (saved != 0) {
        io.lastExchangeError = CIODataFile::tr("The measurement could not be saved for the G7 correction (%1).").arg(saved);
        qCDebug(lcExchange, "%s", qPrintable(io.lastExchangeError));
        return DataFileCode::CorrectionNotBuilt;
    }
    builder->setExtraParameters({{QStringLiteral("LinearizationReduceGrayLimit"), QStringLiteral("75")}});
    const QString setting =
        store.workingFolder + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Linearization/G7Lin - CMYK.pso");
    const QString profile = QStringLiteral("G7 Correction.icc");
    if (builder->buildProfileWindowless(setting, measurement, profile, temp) != 0) {
        qCDebug(lcExchange, "The G7 correction link cannot be built from %s", qPrintable(setting));
        return DataFileCode::CorrectionNotBuilt;
    }
    if (io.writeCorrectionCurves(temp + QStringLiteral("/G7 Correction.csv"), QString(), temp + QLatin1Char('/') + profile)
        != 0) {
        qCDebug(lcExchange, "The G7 correction curves cannot be sampled");
        return DataFileCode::CorrectionNotBuilt;
    }
    const QString implausible = implausibleRipCorrection(store.viewArrays);
    if (!implausible.isEmpty()) {
        io.lastExchangeError = CIODataFile::tr("The G7 correction is not plausible: %1. No target file was written.").arg(implausible);
        qCDebug(lcExchange, "%s", qPrintable(io.lastExchangeError));
        return DataFileCode::CorrectionNotBuilt;
    }
    return DataFileCode::Ok;
}

// The target density of a measured step moved by its correction (tone values in %).
static float correctedDensity(const CQSColorCalculator &engine, float measured, float paper, float solid,
                              float correction)
{
    const float tone = engine.toneValue(&measured, &solid, &paper, 1.0f);
    const float aim = qBound(0.0f, tone + correction, 100.0f);
    return engine.densityFromToneValue(&aim, &solid, &paper);
}

// Target densities of the measured steps moved by the G7 correction curves (11 steps of
// `channels` channels).
static std::function<float(int, int, const RipInk &, int)> g7TargetDensity(CIODataFile &io, CQSDataCenter &store,
                                                                           const PaperAndSolids &ps,
                                                                           const QVector<float> &corrections,
                                                                           int channels)
{
    const CQSColorCalculator *engine = &colorEngine(io);
    return [engine, &store, ps, &corrections, channels](int patch, int ink, const RipInk &column, int row) {
        const float correction = corrections.at((patch % 11) * channels + column.deviceChannel);
        return correctedDensity(*engine, exportDensity(store, row, column.densityChannel), ps.paper[ink], ps.solid[ink],
                                correction);
    };
}

int CIODataFile::writeLin4cG7CorrectionFile(const QString &outputPath, const QString &, int)
{
    CQSDataCenter *store = dataCenter();
    if (!store) {
        qCDebug(lcExchange, "No data store to export from");
        return DataFileCode::NoData;
    }
    if (const int built = buildG7Correction(*this, *store, outputPath))
        return built;
    const QVector<int> ramps = lin4cToneRamps(*store, preparedRows(*store, exportRowCount));
    const QVector<float> &corrections = store->viewArrays.curveOutput2;
    if (ramps.size() != 44 || store->viewArrays.curveOutput1.size() != 44 || corrections.size() != 44) {
        qCDebug(lcExchange, "The G7 correction curves do not fit the Lin4c file");
        return DataFileCode::RipDataUnusable;
    }
    const PaperAndSolids ps = paperAndSolids(*store, ramps, kLin4cColumns, 4, 4);
    if (!lin4cInksUsable(ps))
        return DataFileCode::RipDataUnusable;
    const QByteArray text = lin4cTargetText(*store, ramps, g7TargetDensity(*this, *store, ps, corrections, 4));
    return writeRipFile(outputPath, *store, QStringLiteral("_target"), text, &lastExchangeError);
}

int CIODataFile::writeLin6cG7CorrectionFile(const QString &outputPath, const QString &, int)
{
    CQSDataCenter *store = dataCenter();
    if (!store || store->patchIds.size() < 5) {
        qCDebug(lcExchange, "No data store with an export slot");
        return DataFileCode::NoData;
    }
    if (const int built = buildG7Correction(*this, *store, outputPath))
        return built;
    const QVector<int> rows = lin6cRows(*store, preparedRows(*store, exportRowCount));
    const QVector<float> &corrections = store->viewArrays.curveOutput2;
    if (corrections.size() != 66) {
        qCDebug(lcExchange, "The G7 correction curves do not fit the Lin6c file");
        return DataFileCode::RipDataUnusable;
    }
    const PaperAndSolids ps = paperAndSolids(*store, rows, kLin6cColumns, 7, 6);
    QVector<bool> usable;
    if (!lin6cUsableInks(ps, usable))
        return DataFileCode::RipDataUnusable;
    const QByteArray text = lin6cTargetText(*store, rows, usable, g7TargetDensity(*this, *store, ps, corrections, 6));
    return writeRipFile(outputPath, *store, QStringLiteral("_target"), text, &lastExchangeError);
}

QString CIODataFile::exportSettingProblem(const QString &exportTemplate)
{
    CQSDataCenter *store = dataCenter();
    if (!store)
        return tr("There is no data to export.");
    const QString file = templateFile(model, *store, exportTemplate);
    if (file.isEmpty())
        return tr("The export setting %1 does not exist (--exportsetting).").arg(exportTemplate);
    // Read here alone: the check before an unattended run measures judges the setting
    // by this and must leave the store's settings file where it was.
    MaybeEncryptedFile setting(file);
    SettingsDocument document;
    if (setting.open(QIODevice::ReadOnly | QIODevice::Text))
        (void)document.read(setting.device());
    setting.close();
    if (document.value(QStringLiteral("DataFormat"), kGroup).trimmed().isEmpty())
        return tr("%1 is no data export setting.").arg(file);
    return QString();
}

QStringList ExportedFiles::forSetting(const CIODataFile &files, const QString &outputPath, const QString &exportTemplate)
{
    const CQSDataCenter *store = files.dataCenter();
    const QString file = store ? templateFile(files.model, *store, exportTemplate) : QString();
    if (file.isEmpty())
        return QStringList();
    // Read aside, as exportSettingProblem() reads it: the store's settings file stays.
    MaybeEncryptedFile setting(file);
    SettingsDocument document;
    if (setting.open(QIODevice::ReadOnly | QIODevice::Text))
        (void)document.read(setting.device());
    setting.close();
    return ExportedFiles::of(outputPath, document.value(QStringLiteral("FileFormat"), kGroup),
                             document.value(QStringLiteral("TVItype"), kGroup),
                             document.value(QStringLiteral("FileExtension"), kGroup));
}
