// The CGATS/IT8 reader: a measurement file into one data slot of the data store.
#include "datafile/ciodatafile.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "exchange/exchangeinternal.h"
#include "datafile/datafilelookups.h"

#include <lcms2.h>

#include <cmath>

using namespace exchangeinternal;

namespace {

const char *const kSpectralPrefixes[] = {"SPECTRAL_NM_", "nm_", "NM_", "nm", "NM", "SPECTRAL_", "SPECTRUM_", "R_"};

QStringList toList(char **names, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromUtf8(names[i]);
    return list;
}

int column(void *it8, const char *name)
{
    return cmsIT8FindDataFormat(it8, name);
}

// The columns of a group, each found by its own name; empty unless all are present.
QVector<int> groupColumns(void *it8, std::initializer_list<const char *> names)
{
    QVector<int> columns;
    for (const char *name : names) {
        const int index = column(it8, name);
        if (index < 0)
            return QVector<int>();
        columns.append(index);
    }
    return columns;
}

// The 36 spectral columns 380..730 nm, each found by its name; empty when incomplete.
QVector<int> spectralColumns(const QStringList &names)
{
    int bands = 0;
    const int first = CIODataFile::findSpectralColumns(names, &bands);
    if (first < 0 || bands != 36)
        return QVector<int>();
    const QString firstName = names.at(first);
    const int cut = firstName.lastIndexOf(QStringLiteral("380"));
    QVector<int> columns;
    for (int w = 380; w <= 730; w += 10) {
        const QString name = firstName.left(cut) + QString::number(w) + firstName.mid(cut + 3);
        const int index = names.indexOf(name);
        if (index < 0)
            return QVector<int>();
        columns.append(index);
    }
    return columns;
}

QVector<float> readColumns(void *it8, const QVector<int> &columns, int rows)
{
    QVector<float> values;
    if (columns.isEmpty())
        return values;
    values.reserve(rows * columns.size());
    for (int r = 0; r < rows; ++r)
        for (int c : columns)
            values.append(float(cmsIT8GetDataRowColDbl(it8, r, c)));
    return values;
}

QString it8Property(void *it8, const char *key)
{
    return QString::fromUtf8(cmsIT8GetProperty(it8, key));
}

} // namespace

int CIODataFile::findDeviceColumns(void *it8, int *channelCount)
{
    *channelCount = 0;
    int index = column(it8, "RGB_R");
    if (index >= 0 && column(it8, "RGB_G") >= 0 && column(it8, "RGB_B") >= 0) {
        *channelCount = 3;
        return index;
    }
    index = column(it8, "CMYK_C");
    if (index >= 0 && column(it8, "CMYK_M") >= 0 && column(it8, "CMYK_Y") >= 0 && column(it8, "CMYK_K") >= 0) {
        *channelCount = 4;
        return index;
    }
    for (int n = 1; n <= 15; ++n) {
        index = column(it8, QStringLiteral("PC%1_1").arg(n).toLatin1().constData());
        if (index >= 0) {
            *channelCount = n;
            return index;
        }
    }
    return -1;
}

int CIODataFile::findDensityColumns(void *it8)
{
    return groupColumns(it8, {"D_RED", "D_GREEN", "D_BLUE", "D_VIS"}).value(0, -1);
}

int CIODataFile::findXyzColumns(void *it8)
{
    return groupColumns(it8, {"XYZ_X", "XYZ_Y", "XYZ_Z"}).value(0, -1);
}

int CIODataFile::findYxyColumns(void *it8)
{
    return groupColumns(it8, {"XYY_CAPY", "XYY_X", "XYY_Y"}).value(0, -1);
}

int CIODataFile::findLchColumns(void *it8)
{
    return groupColumns(it8, {"LAB_L", "LAB_C", "LAB_H"}).value(0, -1);
}

int CIODataFile::findSpectralColumns(const QStringList &names, int *bandCount)
{
    *bandCount = 0;
    int first = -1;
    QString prefix;
    for (int i = 0; i < names.size() && first < 0; ++i) {
        for (const char *p : kSpectralPrefixes) {
            if (names.at(i).contains(QLatin1String(p))) {
                first = i;
                prefix = QString::fromLatin1(p);
                break;
            }
        }
    }
    if (first < 0)
        return -1;
    int last = -1;
    for (int i = names.size() - 1; i > first; --i) {
        if (names.at(i).contains(prefix)) {
            last = i;
            break;
        }
    }
    if (last < 0)
        return -1;
    auto wavelength = [&prefix](const QString &name) {
        const QString rest = name.mid(name.indexOf(prefix) + prefix.size());
        return rest.toInt();
    };
    if (wavelength(names.at(first)) != 380 || wavelength(names.at(last)) != 730 || last - first != 35)
        return -1;
    *bandCount = 36;
    return first;
}

QString CIODataFile::cgatsFileProperty(const QString &file, const QString &key)
{
    It8Handle it8(cmsIT8LoadFromFile(nullptr, file.toLocal8Bit().constData()));
    if (!it8 || key != QLatin1String("DEVICECOMPONENTS"))
        return QString();
    int channels = 0;
    if (findDeviceColumns(it8.get(), &channels) < 0)
        return QString();
    return QString::number(channels);
}

int CIODataFile::importCgatsFile(const QString &file, int slot)
{
    CQSDataCenter *store = dataCenter();
    if (!store || slot < 0)
        return 70021;
    It8Handle handle(cmsIT8LoadFromFile(nullptr, file.toLocal8Bit().constData()));
    if (!handle)
        return 70021;
    void *it8 = handle.get();

    char **names = nullptr;
    const QStringList properties = toList(names, int(cmsIT8EnumProperties(it8, &names)));
    if (!properties.contains(QStringLiteral("NUMBER_OF_FIELDS")) || !properties.contains(QStringLiteral("NUMBER_OF_SETS")))
        return 70021;
    names = nullptr;
    const int columnCount = cmsIT8EnumDataFormat(it8, &names);
    const QStringList columnNames = toList(names, columnCount);
    if (columnNames.isEmpty())
        return 70021;
    bool numeric = false;
    const int rows = it8Property(it8, "NUMBER_OF_SETS").toInt(&numeric);
    if (!numeric || rows < 1)
        return 70021;
    if (slot == 1 && rows < store->chart.chartPatchCount)
        return 70021;

    // Everything is read into a copy first: a file that fails leaves the slot as it was.
    SlotHeader header;
    header.illuminant = 20;
    header.densityStatus = 6;
    if (slot < store->slotHeaders.size())
        header = store->slotHeaders.at(slot);
    const QString baseName = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    header.fileName = baseName;
    header.dataName = baseName;
    int deviceType = store->measurement.deviceType;
    // L*a*b* in CGATS files is D50 and 2 degrees unless the file says otherwise.
    int fileIlluminant = 2;
    int fileObserver = 0;
    if (properties.contains(QStringLiteral("INSTRUMENTATION")))
        header.instrument = it8Property(it8, "INSTRUMENTATION");
    if (slot == 1) {
        header.instrument = QStringLiteral("Preview");
        deviceType = 14;
        if (properties.contains(QStringLiteral("MEASUREMENT_SOURCE"))) {
            header.measurementCondition =
                qMax(0, store->parameterIndex(QStringLiteral("MeasurementCondition"),
                                                        it8Property(it8, "MEASUREMENT_SOURCE")));
        }
        if (properties.contains(QStringLiteral("WEIGHTING_FUNCTION"))) {
            const QString illuminant = QString::fromUtf8(cmsIT8GetPropertyMulti(it8, "WEIGHTING_FUNCTION", "ILLUMINANT"));
            if (!illuminant.isEmpty())
                header.illuminant = fileIlluminant =
                    store->parameterIndex(QStringLiteral("ObserverIlluminant"), illuminant);
            const QString observer = QString::fromUtf8(cmsIT8GetPropertyMulti(it8, "WEIGHTING_FUNCTION", "OBSERVER"));
            if (!observer.isEmpty())
                header.observer = fileObserver = store->parameterIndex(QStringLiteral("Observer"), observer);
        }
        if (properties.contains(QStringLiteral("ILLUMINANT")))
            header.illuminant = fileIlluminant =
                store->parameterIndex(QStringLiteral("ObserverIlluminant"), it8Property(it8, "ILLUMINANT"));
        if (properties.contains(QStringLiteral("OBSERVER")))
            header.observer = fileObserver =
                store->parameterIndex(QStringLiteral("Observer"), it8Property(it8, "OBSERVER"));
        if (properties.contains(QStringLiteral("DENSITY_FILTER")))
            header.densityStatus =
                store->parameterIndex(QStringLiteral("DensityStatus"), it8Property(it8, "DENSITY_FILTER"));
        if (properties.contains(QStringLiteral("DENSITY_MODE")))
            std::fill(std::begin(header.paperDensities), std::end(header.paperDensities), 0.0f);
    }

    QVector<qint32> ids;
    ids.reserve(rows);
    const int idColumn = column(it8, "SAMPLE_ID");
    for (int r = 0; r < rows; ++r) {
        if (idColumn < 0) {
            ids.append(r);
            continue;
        }
        // Read as text: a patch ID never passes through a float.
        const QByteArray text = QByteArray(cmsIT8GetDataRowCol(it8, r, idColumn)).trimmed();
        bool ok = false;
        qint64 id = text.toLongLong(&ok);
        if (!ok) {
            const double value = text.toDouble(&ok);
            id = ok && std::isfinite(value) ? qint64(std::trunc(value)) : r;
        }
        ids.append(qint32(qBound<qint64>(std::numeric_limits<qint32>::min(), id, std::numeric_limits<qint32>::max())));
    }

    int channels = 0;
    const int firstDevice = findDeviceColumns(it8, &channels);
    if (channels != channelCount(*store, 0) || firstDevice < 0)
        return 70021;
    QVector<int> deviceColumns;
    if (channels == 3) {
        deviceColumns = groupColumns(it8, {"RGB_R", "RGB_G", "RGB_B"});
    } else if (channels == 4) {
        deviceColumns = groupColumns(it8, {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"});
    } else {
        for (int i = 1; i <= channels; ++i)
            deviceColumns.append(column(it8, QStringLiteral("PC%1_%2").arg(channels).arg(i).toLatin1().constData()));
        if (deviceColumns.contains(-1))
            return 70021;
    }
    const QVector<float> device = readColumns(it8, deviceColumns, rows);
    header.deviceChannelCount = channels;

    QVector<float> spectra = readColumns(it8, spectralColumns(columnNames), rows);
    if (!spectra.isEmpty()) {
        // Spectra given in percent are brought to reflectance factors.
        float maximum = 0;
        for (float v : qAsConst(spectra))
            maximum = qMax(maximum, v);
        if (maximum > 2.0f)
            for (float &v : spectra)
                v /= 100.0f;
    }
    QVector<float> raw;
    if (!spectra.isEmpty() && slot == 1) {
        header.instrument = QStringLiteral("UNDEFINED");
        deviceType = 16;
        raw.resize(152 * rows);
        for (int r = 0; r < rows; ++r) {
            float *record = raw.data() + 152 * r;
            const float *spectrum = spectra.constData() + 36 * r;
            record[0] = record[1] = record[38] = record[39] = 0.0f;
            std::copy(spectrum, spectrum + 36, record + 2);
            std::copy(spectrum, spectrum + 36, record + 40);
            std::fill(record + 76, record + 152, 1.0f);
        }
    }

    const QVector<float> lab = readColumns(it8, groupColumns(it8, {"LAB_L", "LAB_A", "LAB_B"}), rows);
    CQSColorCalculator &engine = colorEngine(model);
    CalculationCondition condition;
    condition.measurementCondition = header.measurementCondition;
    condition.illuminant = fileIlluminant == 20 ? 2 : fileIlluminant;
    condition.observer = fileObserver;
    condition.whitePoint[0] = condition.whitePoint[1] = condition.whitePoint[2] = 0;
    if (!lab.isEmpty())
        engine.setupConversion(3, 2, condition, QString(), QString());
    auto buildFromXyz = [&raw, rows](const QVector<float> &xyz) {
        raw.fill(-1.0f, 152 * rows);
        for (int r = 0; r < rows; ++r)
            std::copy(xyz.constData() + 3 * r, xyz.constData() + 3 * r + 3, raw.data() + 152 * r + 38);
    };
    QVector<float> xyz = readColumns(it8, groupColumns(it8, {"XYZ_X", "XYZ_Y", "XYZ_Z"}), rows);
    QVector<float> labXyz;
    if (!lab.isEmpty()) {
        labXyz.resize(3 * rows);
        for (int r = 0; r < rows; ++r) {
            const float *l = lab.constData() + 3 * r;
            // An unmeasured patch stays unmeasured: its "no data" mark is no colour to convert.
            if (isNoData(l[0]) && isNoData(l[1]) && isNoData(l[2]))
                std::fill(labXyz.data() + 3 * r, labXyz.data() + 3 * r + 3, -1.0f);
            else
                engine.labToXyz(l, labXyz.data() + 3 * r);
        }
    }
    if (slot == 1 && raw.isEmpty() && !lab.isEmpty())
        buildFromXyz(labXyz);
    if (slot == 1 && raw.isEmpty() && !xyz.isEmpty())
        buildFromXyz(xyz);
    if (xyz.isEmpty())
        xyz = labXyz;

    const QVector<float> yxy = readColumns(it8, groupColumns(it8, {"XYY_CAPY", "XYY_X", "XYY_Y"}), rows);
    const QVector<float> density = readColumns(it8, groupColumns(it8, {"D_RED", "D_GREEN", "D_BLUE", "D_VIS"}), rows);
    QVector<float> lch;
    const int lchC = column(it8, "LAB_C");
    const int lchH = column(it8, "LAB_H");
    if (lchC >= 0 && lchH >= 0) {
        // The L* of an L*C*h group is the LAB_L column right before LAB_C, when there is one.
        int lchL = column(it8, "LAB_L");
        if (lchC > 0 && columnNames.value(lchC - 1) == QLatin1String("LAB_L"))
            lchL = lchC - 1;
        if (lchL >= 0)
            lch = readColumns(it8, {lchL, lchC, lchH}, rows);
    } else if (!lab.isEmpty()) {
        lch.resize(3 * rows);
        for (int r = 0; r < rows; ++r) {
            const float *l = lab.constData() + 3 * r;
            if (isNoData(l[0])) {
                std::fill(lch.data() + 3 * r, lch.data() + 3 * r + 3, -1.0f);
                continue;
            }
            const cmsCIELab in{l[0], l[1], l[2]};
            cmsCIELCh out;
            cmsLab2LCh(&out, &in);
            lch[3 * r] = float(out.L);
            lch[3 * r + 1] = float(out.C);
            lch[3 * r + 2] = float(out.h);
        }
    }
    QVector<QString> sampleNames;
    const int nameColumn = column(it8, "SAMPLE_NAME");
    if (nameColumn >= 0) {
        sampleNames.reserve(rows);
        for (int r = 0; r < rows; ++r)
            sampleNames.append(QString::fromUtf8(cmsIT8GetDataRowCol(it8, r, nameColumn)));
    }
    if (slot == 1 && raw.isEmpty())
        return 70021;

    // Commit.
    SlotHeader fresh;
    fresh.illuminant = 20;
    fresh.densityStatus = 6;
    store->ensureSlot(slot, fresh);
    store->slotHeaders[slot] = header;
    if (slot == 1) {
        store->slotHeaders[0].fileName = baseName;
        store->slotHeaders[0].dataName = baseName;
        store->measurement.deviceType = deviceType;
    }
    store->patchIds[slot] = ids;
    store->deviceValues[slot] = device;
    store->spectra[slot] = spectra;
    store->rawSpectra[slot] = raw;
    store->lab[slot] = lab;
    store->xyz[slot] = xyz;
    store->yxy[slot] = yxy;
    store->lch[slot] = lch;
    store->density[slot] = density;
    if (nameColumn >= 0)
        store->patchNames[slot == 1 ? 0 : slot] = sampleNames;
    if (slot == 1 && model && model->chartViewState)
        model->chartViewState->measurementFlag = true;
    return 0;
}
