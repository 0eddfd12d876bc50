// The CGATS/IT8 reader: a measurement file into one data slot of the data store.
#include "datafile/ciodatafile.h"
#include "platform/files/cgatstext.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "exchange/cgatscells.h"
#include "exchange/exchangeinternal.h"
#include "datafile/datafilelookups.h"

#include <lcms2.h>

#include <QFile>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace exchangeinternal;

namespace {

const char *const kSpectralPrefixes[] = {"SPECTRAL_NM_", "nm_", "NM_", "nm", "NM", "SPECTRAL_", "SPECTRUM_", "R_"};

QStringList toList(char **names, int count)
{
    QStringList list;
    // A file without BEGIN_DATA_FORMAT reports a field count but no name list.
    if (!names)
        return list;
    for (int i = 0; i < count; ++i)
        list << QString::fromUtf8(names[i] ? names[i] : "");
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

// The n device columns of n colours, named "PC6_1" ... (CGATS.17) or "6CLR_1" ... (the
// ICC's names of the n-colour spaces, 2CLR to FCLR); empty unless all are present.
QVector<int> nColourColumns(void *it8, int n)
{
    for (const QString &prefix : {QStringLiteral("PC%1_").arg(n), QStringLiteral("%1CLR_").arg(n, 0, 16).toUpper()}) {
        QVector<int> columns;
        for (int i = 1; i <= n; ++i) {
            const int index = column(it8, (prefix + QString::number(i)).toLatin1().constData());
            if (index < 0)
                break;
            columns.append(index);
        }
        if (columns.size() == n)
            return columns;
    }
    return QVector<int>();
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

// Spectral columns named SPEC_<nm> (the naming of ArgyllCMS and the tools that follow
// it): the columns in wavelength order with their wavelengths; empty below two bands.
QVector<QPair<double, int>> specColumns(const QStringList &names)
{
    QVector<QPair<double, int>> bands;
    for (int i = 0; i < names.size(); ++i) {
        if (!names.at(i).startsWith(QLatin1String("SPEC_")))
            continue;
        bool ok = false;
        const double nm = names.at(i).mid(5).toDouble(&ok);
        if (ok && std::isfinite(nm) && nm > 0)
            bands.append(qMakePair(nm, i));
    }
    std::sort(bands.begin(), bands.end());
    if (bands.size() < 2)
        return {};
    return bands;
}

// The columns' numbers row by row; empty when a cell is no number.
QVector<float> readColumns(CgatsCells &cells, const QVector<int> &columns, int rows)
{
    QVector<float> values;
    if (columns.isEmpty())
        return values;
    values.resize(rows * columns.size());
    float *out = values.data();
    for (int r = 0; r < rows; ++r)
        for (int c : columns)
            if (!cells.number(r, c, out++))
                return QVector<float>();
    return values;
}

// The SPEC_ columns resampled to the suite's 36 bands, 380..730 nm in 10 nm steps
// (linear between bands, the nearest band beyond the file's range), scaled by the
// file's SPECTRAL_NORM when it gives one.
QVector<float> readSpecColumns(CgatsCells &cells, const QVector<QPair<double, int>> &bands, int rows, double norm)
{
    QVector<float> values;
    if (bands.isEmpty())
        return values;
    const float scale = norm > 0 ? float(1.0 / norm) : 1.0f;
    QVector<float> row(bands.size());
    values.reserve(36 * rows);
    for (int r = 0; r < rows; ++r) {
        for (int b = 0; b < bands.size(); ++b)
            if (!cells.number(r, bands.at(b).second, &row[b]))
                return QVector<float>();
        int k = 0;
        for (int w = 380; w <= 730; w += 10) {
            while (k + 1 < bands.size() && bands.at(k + 1).first <= w)
                ++k;
            float v = row.at(k);
            if (w > bands.at(k).first && k + 1 < bands.size()) {
                const double t = (w - bands.at(k).first) / (bands.at(k + 1).first - bands.at(k).first);
                v = float(v + t * (row.at(k + 1) - v));
            }
            values.append(v * scale);
        }
    }
    return values;
}

// A header keyword's value, from Little CMS or from those set aside before it parsed.
QString it8Property(void *it8, const CgatsText::Text &cgats, const char *key)
{
    const char *value = cmsIT8GetProperty(it8, key);
    return value ? QString::fromUtf8(value) : QString::fromUtf8(cgats.value(key));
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
        if (index < 0 && n >= 2)
            index = nColourColumns(it8, n).value(0, -1);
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
    // A pipe or a device would block the open or never end.
    CgatsText::Text cgats;
    if (!CgatsText::read(file, &cgats))
        return QString();
    It8Handle it8(loadIt8(nullptr, cgats));
    if (!it8 || key != QLatin1String("DEVICECOMPONENTS"))
        return QString();
    int channels = 0;
    if (findDeviceColumns(it8.get(), &channels) < 0)
        return QString();
    return QString::number(channels);
}

namespace {

// The reason Little CMS gives for refusing a file, caught through its context.
void keepIt8Error(cmsContext context, cmsUInt32Number, const char *text)
{
    if (auto *reason = static_cast<QString *>(cmsGetContextUserData(context)))
        *reason = QString::fromUtf8(text);
}

// The NUMBER_OF_SETS a file states, read from its text: Little CMS refuses a table
// beyond its limit before the property can be asked for.
qint64 statedSets(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    for (int lines = 0; lines < 10000 && !in.atEnd(); ++lines) {
        const QByteArray line = in.readLine(4096).trimmed();
        if (line.startsWith("NUMBER_OF_SETS")) {
            QByteArray value = line.mid(14).trimmed();
            if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
                value = value.mid(1, value.size() - 2);
            bool ok = false;
            const qint64 sets = value.toLongLong(&ok);
            return ok ? sets : -1;
        }
        if (line.startsWith("BEGIN_DATA") && !line.startsWith("BEGIN_DATA_FORMAT"))
            break;
    }
    return -1;
}

} // namespace

int CIODataFile::importCgatsFile(const QString &file, int slot)
{
    lastExchangeError.clear();
    CQSDataCenter *store = dataCenter();
    if (!store || slot < 0) {
        qCDebug(lcExchange, "No data store or no slot %d to import into", slot);
        return DataFileCode::NoData;
    }
    CgatsText::Text cgats;
    if (!CgatsText::read(file, &cgats)) {
        lastExchangeError = tr("%1 is no regular file.").arg(file);
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    }
    // Little CMS reads a table's cells one after the other whatever the lines: a row
    // short of a cell would take the next row's first one.
    if (!cgats.rowProblem.isNull()) {
        lastExchangeError = file + QStringLiteral(": ") + CgatsCells::rowProblem(cgats.rowProblem);
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    }
    QString loadError;
    std::unique_ptr<_cmsContext_struct, void (*)(cmsContext)> context(cmsCreateContext(nullptr, &loadError), cmsDeleteContext);
    if (context)
        cmsSetLogErrorHandlerTHR(context.get(), keepIt8Error);
    It8Handle handle(loadIt8(context.get(), cgats));
    if (!handle) {
        const qint64 sets = statedSets(file);
        if (sets > kMaxCgatsSets)
            lastExchangeError = tr("%1 holds %2 patches; CGATS files of more than %3 patches cannot be read.")
                                    .arg(file)
                                    .arg(sets)
                                    .arg(kMaxCgatsSets);
        else
            lastExchangeError = loadError.isEmpty() ? tr("%1 cannot be read as a CGATS file.").arg(file)
                                                    : file + QStringLiteral(": ") + loadError;
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    }
    void *it8 = handle.get();
    auto refuse = [this, &file](const QString &reason) {
        lastExchangeError = file + QStringLiteral(": ") + reason;
        qCDebug(lcExchange, "%s", qPrintable(lastExchangeError));
        return DataFileCode::NoData;
    };

    char **names = nullptr;
    // The count first: the names are only set once the call has run.
    const int propertyCount = int(cmsIT8EnumProperties(it8, &names));
    QStringList properties = toList(names, propertyCount);
    for (const auto &aside : cgats.setAside)
        properties << QString::fromUtf8(aside.first);
    if (!properties.contains(QStringLiteral("NUMBER_OF_FIELDS")) || !properties.contains(QStringLiteral("NUMBER_OF_SETS")))
        return refuse(tr("NUMBER_OF_FIELDS or NUMBER_OF_SETS is missing."));
    names = nullptr;
    const int columnCount = cmsIT8EnumDataFormat(it8, &names);
    const QStringList columnNames = toList(names, columnCount);
    if (columnNames.isEmpty())
        return refuse(tr("the data format (BEGIN_DATA_FORMAT) is missing."));
    bool numeric = false;
    const int rows = it8Property(it8, cgats, "NUMBER_OF_SETS").toInt(&numeric);
    if (!numeric || rows < 1)
        return refuse(tr("the file holds no data."));
    // Little CMS leaves the cells of a cut last row empty: such a table is incomplete.
    for (int c = 0; c < columnNames.size(); ++c) {
        if (!cmsIT8GetDataRowCol(it8, rows - 1, c))
            return refuse(tr("the data table ends before its last row is complete."));
    }
    if (slot == 1 && rows < store->chart.chartPatchCount)
        return refuse(tr("the file holds fewer patches than the chart."));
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
        header.instrument = it8Property(it8, cgats, "INSTRUMENTATION");
    if (slot == 1) {
        header.instrument = QStringLiteral("Preview");
        deviceType = 14;
        // What the values are relative to where the file names nothing: Auto (D50 under
        // M0 to M2) and 2 degrees, as its L*a*b* are read; never a previous file's.
        header.illuminant = 20;
        header.observer = 0;
        // Newer files name the condition itself (MEASUREMENT_CONDITION "M1"); older ones
        // its source, sometimes only its light.
        const char *conditionKey = properties.contains(QStringLiteral("MEASUREMENT_CONDITION")) ? "MEASUREMENT_CONDITION"
                                                                                                 : "MEASUREMENT_SOURCE";
        if (properties.contains(QLatin1String(conditionKey))) {
            header.measurementCondition =
                qMax(0, store->parameterIndex(QStringLiteral("MeasurementCondition"), it8Property(it8, cgats, conditionKey)));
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
                store->parameterIndex(QStringLiteral("ObserverIlluminant"), it8Property(it8, cgats, "ILLUMINANT"));
        if (properties.contains(QStringLiteral("OBSERVER")))
            header.observer = fileObserver =
                store->parameterIndex(QStringLiteral("Observer"), it8Property(it8, cgats, "OBSERVER"));
        if (properties.contains(QStringLiteral("DENSITY_FILTER")))
            header.densityStatus =
                store->parameterIndex(QStringLiteral("DensityStatus"), it8Property(it8, cgats, "DENSITY_FILTER"));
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
            // Bounded before converting: a double beyond 64 bits has no integer value.
            const double value = text.toDouble(&ok);
            id = ok && std::isfinite(value)
                ? qint64(qBound(double(std::numeric_limits<qint32>::min()), std::trunc(value),
                                double(std::numeric_limits<qint32>::max())))
                : r;
        }
        ids.append(qint32(qBound<qint64>(std::numeric_limits<qint32>::min(), id, std::numeric_limits<qint32>::max())));
    }

    int channels = 0;
    const int firstDevice = findDeviceColumns(it8, &channels);
    if (channels != channelCount(*store, 0) || firstDevice < 0) {
        qCDebug(lcExchange, "The file has %d device channels, the chart %d", channels, channelCount(*store, 0));
        return DataFileCode::NoData;
    }
    QVector<int> deviceColumns;
    if (channels == 3) {
        deviceColumns = groupColumns(it8, {"RGB_R", "RGB_G", "RGB_B"});
    } else if (channels == 4) {
        deviceColumns = groupColumns(it8, {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"});
    } else {
        deviceColumns = nColourColumns(it8, channels);
        if (deviceColumns.isEmpty()) {
            qCDebug(lcExchange, "The file lacks a PC%d device column", channels);
            return DataFileCode::NoData;
        }
    }
    CgatsCells cells(it8, columnNames);
    const QVector<float> device = readColumns(cells, deviceColumns, rows);
    header.deviceChannelCount = channels;

    QVector<float> spectra = readColumns(cells, spectralColumns(columnNames), rows);
    bool normalised = false;
    if (spectra.isEmpty()) {
        bool ok = false;
        const double norm = it8Property(it8, cgats, "SPECTRAL_NORM").toDouble(&ok);
        normalised = ok && std::isfinite(norm) && norm > 0;
        QVector<QPair<double, int>> bands = specColumns(columnNames);
        // The keywords give the exact band range where the names are rounded (3.33 nm steps).
        bool okBands = false;
        bool okStart = false;
        bool okEnd = false;
        const int bandCount = it8Property(it8, cgats, "SPECTRAL_BANDS").toInt(&okBands);
        const double start = it8Property(it8, cgats, "SPECTRAL_START_NM").toDouble(&okStart);
        const double end = it8Property(it8, cgats, "SPECTRAL_END_NM").toDouble(&okEnd);
        if (okBands && okStart && okEnd && bandCount == bands.size() && bandCount > 1 && end > start
            && std::isfinite(start) && std::isfinite(end)) {
            for (int i = 0; i < bands.size(); ++i)
                bands[i].first = start + (end - start) * i / (bandCount - 1);
        }
        spectra = readSpecColumns(cells, bands, rows, normalised ? norm : 0.0);
    }
    if (!cells.problem().isEmpty())
        return refuse(cells.problem());
    if (!spectra.isEmpty() && !normalised) {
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

    QVector<float> lab = readColumns(cells, groupColumns(it8, {"LAB_L", "LAB_A", "LAB_B"}), rows);
    const bool labFromFile = !lab.isEmpty();
    CQSColorCalculator &engine = colorEngine(*this);
    CalculationCondition condition;
    condition.measurementCondition = header.measurementCondition;
    condition.illuminant = fileIlluminant == 20 ? 2 : fileIlluminant;
    condition.observer = fileObserver;
    condition.whitePoint[0] = condition.whitePoint[1] = condition.whitePoint[2] = 0;
    if (labFromFile)
        // only the white it sets is used, by labToXyz below
        (void)engine.setupConversion(ColorDataLab, ColorDataXYZ, condition, QString(), QString());
    auto buildFromXyz = [&raw, rows](const QVector<float> &xyz) {
        raw.fill(-1.0f, 152 * rows);
        for (int r = 0; r < rows; ++r)
            std::copy(xyz.constData() + 3 * r, xyz.constData() + 3 * r + 3, raw.data() + 152 * r + 38);
    };
    QVector<float> xyz = readColumns(cells, groupColumns(it8, {"XYZ_X", "XYZ_Y", "XYZ_Z"}), rows);
    if (!cells.problem().isEmpty())
        return refuse(cells.problem());
    // A file with XYZ and no L*a*b* (ArgyllCMS's .cie and many .ti3) gets its L*a*b*
    // from the XYZ, relative to D50: the profiling tables are written from L*a*b*.
    if (lab.isEmpty() && !xyz.isEmpty())
        lab = labFromXyzD50(xyz);
    QVector<float> labXyz;
    if (labFromFile) {
        labXyz.resize(3 * rows);
        for (int r = 0; r < rows; ++r) {
            const float *l = lab.constData() + 3 * r;
            // An unmeasured patch stays unmeasured: its "no data" mark is no colour to convert.
            if (isNoData(l[0]) && isNoData(l[1]) && isNoData(l[2]))
                std::fill(labXyz.data() + 3 * r, labXyz.data() + 3 * r + 3, -1.0f);
            else
                (void)engine.labToXyz(l, labXyz.data() + 3 * r); // cannot fail
        }
    }
    if (slot == 1 && raw.isEmpty() && !labXyz.isEmpty())
        buildFromXyz(labXyz);
    if (slot == 1 && raw.isEmpty() && !xyz.isEmpty())
        buildFromXyz(xyz);
    if (xyz.isEmpty())
        xyz = labXyz;

    const QVector<float> yxy = readColumns(cells, groupColumns(it8, {"XYY_CAPY", "XYY_X", "XYY_Y"}), rows);
    const QVector<float> density = readColumns(cells, groupColumns(it8, {"D_RED", "D_GREEN", "D_BLUE", "D_VIS"}), rows);
    QVector<float> lch;
    const int lchC = column(it8, "LAB_C");
    const int lchH = column(it8, "LAB_H");
    if (lchC >= 0 && lchH >= 0) {
        // The L* of an L*C*h group is the LAB_L column right before LAB_C, when there is one.
        int lchL = column(it8, "LAB_L");
        if (lchC > 0 && columnNames.value(lchC - 1) == QLatin1String("LAB_L"))
            lchL = lchC - 1;
        if (lchL >= 0)
            lch = readColumns(cells, {lchL, lchC, lchH}, rows);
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
    if (!cells.problem().isEmpty())
        return refuse(cells.problem());
    QVector<QString> sampleNames;
    const int nameColumn = column(it8, "SAMPLE_NAME");
    if (nameColumn >= 0) {
        sampleNames.reserve(rows);
        for (int r = 0; r < rows; ++r)
            sampleNames.append(cells.text(r, nameColumn));
    }
    if (slot == 1 && raw.isEmpty())
        return refuse(tr("the file holds no color values."));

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
    return DataFileCode::Ok;
}
