#include "core/measurementrecord.h"

#include "core/cqsdatacenter.h"
#include "core/filekinds.h"
#include "core/filenames.h"
#include "core/qstables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

MeasurementRecord::MeasurementRecord(CQSDataCenter &store) : m_store(store) {}

void MeasurementRecord::chartChanged()
{
    m_offsetsChart = nullptr;
    rebuildPatchOffsets();
}

void MeasurementRecord::rebuildPatchOffsets()
{
    const ChartDefinition &chart = m_store.chart;
    if (m_offsetsChart == chart.sheets.constData() && m_offsetsPatchCount == chart.chartPatchCount
        && m_sheetFirst.size() == chart.sheets.size())
        return;
    m_sheetFirst.resize(chart.sheets.size());
    m_areaFirst.resize(chart.sheets.size());
    int first = 0;
    for (int s = 0; s < chart.sheets.size(); ++s) {
        const ChartSheet &sheet = chart.sheets[s];
        m_sheetFirst[s] = first;
        const int areas = int(qMin<quint32>(sheet.areaCount, kMaxChartAreas));
        QVector<int> &areaFirst = m_areaFirst[s];
        areaFirst.resize(areas);
        int inSheet = 0;
        for (int a = 0; a < areas; ++a) {
            areaFirst[a] = inSheet;
            inSheet += sheet.areas[a].patchCount;
        }
        first += inSheet;
    }
    m_offsetsChart = chart.sheets.constData();
    m_offsetsPatchCount = chart.chartPatchCount;
}

MeasurementRecord::Outcome MeasurementRecord::admit(const MeasuredValue &value, const Reading &reading,
                                                    newMeasurementMode *mode, Answer answer)
{
    const MeasurementDefinition &measurement = m_store.measurement;
    const ChartDefinition &chart = m_store.chart;
    // The values of a hand-held reading belong to the sheet it began on: the data
    // window may show another sheet before the reading's last value arrives (the chart
    // done, its first sheet shown again). A reading that completed the chart has
    // nothing more to give: what follows is paper past the last patch.
    if (reading.handheld) {
        if (value.index == 0 || m_readingSheet < 0) {
            m_readingSheet = m_store.currentSheet;
            m_readingCompletedChart = false;
        } else if (m_readingCompletedChart) {
            return Outcome::Dropped;
        }
    } else {
        m_readingSheet = -1;
        m_readingCompletedChart = false;
    }
    if (measurement.sheets.isEmpty())
        return Outcome::Dropped;
    const int sheetNo = reading.handheld ? m_readingSheet : m_store.currentSheet;
    if (chart.sheets.isEmpty() || sheetNo < 0 || sheetNo >= chart.sheets.size() || sheetNo >= measurement.sheets.size())
        return Outcome::NoChart;
    const ChartSheet &sheet = chart.sheets[sheetNo];
    const int areas = int(qMin<quint32>(sheet.areaCount, kMaxChartAreas));
    // Positions come from the instrument; one outside the chart would address another
    // patch's values or none.
    if (value.area < 0 || value.area >= areas || value.row < 0 || value.row >= sheet.areas[value.area].rowCount
        || value.column < 0 || value.index < 0 || reading.maxcount <= 0)
        return Outcome::OutsideChart;
    const ChartArea &area = sheet.areas[value.area];
    const int columns = area.columnCount;
    const bool chartReader = isChartReaderDevice(reading.deviceType);
    // A row reading delivers one value per column of its area, or it is not this row's.
    if (!chartReader && !reading.spot && reading.maxcount != columns)
        return Outcome::Dropped;
    // A stopped run takes nothing more, from any instrument: the reading a hand-held was
    // taking when Stop was pressed arrives after it and belongs to no run.
    if (reading.stopRequested)
        return Outcome::Dropped;
    if (reading.handheld) {
        if (value.index == 0)
            m_declined = false;
        else if (m_declined)
            return Outcome::Dropped;
        if (reading.maxcount > columns && value.column >= columns)
            return Outcome::Dropped;
        // A strip over a short last row reads paper past the area's last patch.
        if (value.column < columns && columns * value.row + value.column >= area.patchCount)
            return Outcome::Dropped;
    }
    if (value.column >= columns)
        return Outcome::OutsideChart;

    *mode = reading.mode;
    // The chart reader and the camera carry the data window's mode as it is.
    if (chartReader || reading.mode != newMeasurementMode::NoChoice)
        return Outcome::Admitted;
    // Only values on the chart can be overwritten: a chart whose run measured nothing
    // starts anew without a question, and a workflow never waits for one.
    if (!reading.measurementShown || measurement.measuredCount <= 0 || m_store.workflowRunning) {
        *mode = newMeasurementMode::New;
        return Outcome::StartNew;
    }
    switch (answer) {
    case Answer::NotAsked:
        return Outcome::MustAsk;
    case Answer::NewMeasurement:
        *mode = newMeasurementMode::New;
        return Outcome::StartNew;
    case Answer::Overwrite:
        *mode = newMeasurementMode::Overwrite;
        return Outcome::Admitted;
    case Answer::Cancel:
        break;
    }
    // The rest of the declined reading is not taken either.
    m_declined = true;
    return Outcome::Declined;
}

MeasurementRecord::Outcome MeasurementRecord::store(const MeasuredValue &value, int maxcount, Placed *placed)
{
    CQSDataCenter &dc = m_store;
    MeasurementDefinition &measurement = dc.measurement;
    const ChartDefinition &chart = dc.chart;
    const int sheetNo = m_readingSheet >= 0 ? m_readingSheet : dc.currentSheet;
    // Clearing for a new measurement may have left no measurement to store into.
    if (measurement.sheets.isEmpty() || sheetNo < 0 || sheetNo >= measurement.sheets.size())
        return Outcome::Dropped;
    if (sheetNo >= chart.sheets.size())
        return Outcome::NoChart;
    const ChartSheet &sheet = chart.sheets[sheetNo];
    const int areas = int(qMin<quint32>(sheet.areaCount, kMaxChartAreas));
    if (value.area < 0 || value.area >= areas || value.row < 0 || value.column < 0)
        return Outcome::OutsideChart;
    const ChartArea &area = sheet.areas[value.area];
    const int columns = area.columnCount;
    if (value.column >= columns)
        return Outcome::OutsideChart;

    rebuildPatchOffsets();
    const int first = m_sheetFirst.value(sheetNo);
    const int inSheet = m_areaFirst.value(sheetNo).value(value.area) + columns * value.row + value.column;
    MeasurementSheet &msheet = measurement.sheets[sheetNo];
    if (inSheet >= msheet.patches.size() || inSheet >= int(sheet.patchCount))
        return Outcome::OutsideChart;
    const int p = first + inSheet;

    dc.ensureSlot(1);
    auto grow = [](QVector<float> &v, int size) {
        const int old = v.size();
        if (old < size) {
            v.resize(size);
            std::fill(v.begin() + old, v.end(), kNoData);
        }
    };
    grow(dc.xyz[1], 3 * (p + 1));
    grow(dc.displayRgb[1], 3 * (p + 1));
    grow(dc.rawSpectra[1], kRawSpectrumValues * (p + 1));
    for (int i = 0; i < 3; ++i) {
        dc.xyz[1][3 * p + i] = value.xyz[size_t(i)];
        dc.displayRgb[1][3 * p + i] = value.displayRgb[size_t(i)];
    }

    MeasuredPatch &patch = msheet.patches[inSheet];
    // The block the instrument always fills tells whether the patch was empty: an
    // overwritten patch is counted once.
    const int type = dc.device.deviceType;
    int k = 0;
    if (isDevice(type, DeviceType::I1Pro) || isDevice(type, DeviceType::I1Pro2))
        k = rawSpectrumOffset(qint32(MeasurementCondition::M0));
    else if (isDevice(type, DeviceType::I1ProUvCut))
        k = rawSpectrumOffset(qint32(MeasurementCondition::M2));
    const bool wasComplete = measurement.measuredCount >= chart.chartPatchCount;
    if (patch.raw[size_t(k)] == kNoData) {
        ++measurement.measuredCount;
        ++msheet.measuredCount;
    }
    patch.index = value.index;
    patch.area = value.area;
    patch.row = value.row;
    patch.column = value.column;
    const int channels = dc.slotHeaders[0].deviceChannelCount;
    patch.colorFormat = channels - 2;
    const QVector<float> &device = dc.deviceValues[0];
    for (int i = 0; i < channels && i < kMeasuredDeviceValues; ++i)
        patch.deviceValues[size_t(i)] = p * channels + i < device.size() ? device[p * channels + i] : 0.0f;
    float *raw = dc.rawSpectra[1].data() + size_t(kRawSpectrumValues) * size_t(p);
    for (int i = 0; i < kRawSpectrumValues; ++i) {
        patch.raw[size_t(i)] = value.raw[size_t(i)];
        raw[i] = value.raw[size_t(i)];
    }
    dc.currentArea = value.area;
    dc.currentRow = value.row;
    dc.currentColumn = value.column;

    const bool chartComplete = measurement.measuredCount >= chart.chartPatchCount;
    // Overwriting a patch of a complete chart completes nothing.
    if (m_readingSheet >= 0 && chartComplete && !wasComplete)
        m_readingCompletedChart = true;
    if (placed) {
        placed->patch = p;
        placed->sheetFirst = first;
        // The end of a reading, or the area's last patch (the end of a short last row).
        placed->last = value.index == maxcount - 1 || value.index == columns - 1
                       || columns * value.row + value.column == area.patchCount - 1;
        placed->chartComplete = chartComplete;
    }
    return Outcome::Stored;
}

MeasurementRecord::Outcome MeasurementRecord::advance(int index, int sheetFirst, newMeasurementMode mode, bool last,
                                                      bool lastPage)
{
    CQSDataCenter &dc = m_store;
    const int patches = dc.chart.chartPatchCount;
    if (index < 0 || index >= patches)
        return Outcome::OutsideChart;
    if (dc.areaPatchCount > 0 && index - sheetFirst > dc.areaPatchCount) {
        ++dc.currentColumn;
        return Outcome::PastArea;
    }
    // Wrapped like the chart reader's cursor: the patch after the chart's last is the first.
    dc.currentPatch = (index + 1) % patches;
    // A short last row ends the area after its last patch, as a full row does.
    ++dc.currentColumn;
    const bool pastArea =
        dc.areaPatchCount > 0 && dc.currentRow * dc.areaColumnCount + dc.currentColumn >= dc.areaPatchCount;
    if (dc.currentColumn >= dc.areaColumnCount || pastArea) {
        dc.currentColumn = 0;
        if (++dc.currentRow >= dc.areaRowCount) {
            dc.currentRow = 0;
            if (lastPage)
                dc.currentPatch = 0;
        }
    }

    if (mode == newMeasurementMode::New && last) {
        if (dc.measurement.measuredCount >= patches)
            return Outcome::ChartDone;
        const int page = dc.patchSheet.value(index, 1) - 1;
        if (page >= 0 && page < dc.measurement.sheets.size()) {
            const MeasurementSheet &s = dc.measurement.sheets[page];
            if (s.patchCount > 0 && s.measuredCount >= s.patchCount)
                return Outcome::SheetDone;
        }
    } else if (mode == newMeasurementMode::Overwrite && dc.firstUnmeasuredPatch() < 0) {
        return Outcome::ChartDone;
    }
    return Outcome::Next;
}

MeasurementRecord::Outcome MeasurementRecord::advanceChartReader(int index)
{
    const int patches = m_store.chart.chartPatchCount;
    if (index < 0 || index >= patches)
        return Outcome::OutsideChart;
    m_store.currentPatch = (index + 1) % patches;
    return Outcome::Next;
}

bool MeasurementRecord::saveDue(int page) const
{
    const MeasurementDefinition &measurement = m_store.measurement;
    if (!isDevice(m_store.device.deviceType, DeviceType::SpecimFx10))
        return measurement.measuredCount > 0;
    if (page < 0 || page >= measurement.sheets.size())
        return false;
    const MeasurementSheet &sheet = measurement.sheets[page];
    return sheet.patchCount > 0 && sheet.measuredCount >= sheet.patchCount;
}

QString MeasurementRecord::nameProblem(const QString &name)
{
    switch (FileNames::bareNameFault(name)) {
    case FileNames::BareNameFault::None:
        break;
    case FileNames::BareNameFault::Empty:
        return QCoreApplication::translate("MeasurementRecord", "the name is empty");
    case FileNames::BareNameFault::Blank:
        return QCoreApplication::translate("MeasurementRecord", "the name is only blanks");
    case FileNames::BareNameFault::Folder:
        return QCoreApplication::translate("MeasurementRecord", "\"%1\" names a folder, not a file").arg(name);
    case FileNames::BareNameFault::Separator:
        return QCoreApplication::translate("MeasurementRecord", "\"%1\" holds a folder separator (/ or \\)").arg(name);
    case FileNames::BareNameFault::Nul:
        return QCoreApplication::translate("MeasurementRecord", "the name holds a NUL character");
    }
    return QString();
}

QString MeasurementRecord::packageBase(const QString &chartPath)
{
    const QFileInfo chart(chartPath);
    const QString folder = chart.absolutePath();
    // In a folder of several charts the folder's name would not tell their
    // measurements apart: they are named after their chart file.
    const QStringList charts = QDir(folder).entryList(
        {QStringLiteral("*.cdx"), QStringLiteral("*.xml"), QStringLiteral("*.q4chart")}, QDir::Files);
    if (charts.size() > 1 && charts.contains(chart.fileName()))
        return chart.completeBaseName();
    return QFileInfo(folder).fileName();
}

QString MeasurementRecord::namedPackage(const QString &chartPath, const QString &name)
{
    // The measurement is a package whatever the name: "press.run.2" is stored as
    // press.run.2.qn2, so the data list shows it and a file "press.run.2" is never
    // written over.
    return QFileInfo(chartPath).absolutePath() + QLatin1Char('/')
           + FileNames::withExtension(name, QStringLiteral(".qn2"));
}

QString MeasurementRecord::freeNumberedStem(const QString &folder, const QString &base, int *number)
{
    // One listing instead of two existence checks per candidate: a chart folder can
    // hold thousands of numbered measurements.
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    const QSet<QString> taken(names.cbegin(), names.cend());
    for (int n = 1; n <= 99999; ++n) {
        const QString name = base + QLatin1Char('_') + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        if (taken.contains(name + QLatin1String(".mdl")) || taken.contains(name + QLatin1String(".qn2")))
            continue;
        if (number)
            *number = n;
        return folder + QLatin1Char('/') + name;
    }
    return QString();
}

MeasurementRecord::Package MeasurementRecord::package(newMeasurementMode mode, const QString &currentPath) const
{
    const CQSDataCenter &dc = m_store;
    Package out;
    const QString folder = QFileInfo(dc.dataFilePath).absolutePath();
    out.base = packageBase(dc.dataFilePath);
    // A sheet name read from a file only names the package when it is a plain file name.
    if (dc.slotHeaders.size() > 1 && !dc.slotHeaders[1].sheetBarcodes.isEmpty()) {
        const QString sheet = dc.slotHeaders[1].sheetBarcodes.first();
        if (!sheet.isEmpty() && FileNames::isBareName(sheet))
            out.base = sheet;
    }

    out.name = dc.measurement.name;
    // Only a measurement shown is replaced: with a folder or a chart shown (nothing of
    // this run saved yet) the run takes a name of its own, never the folder's or chart's.
    const bool measurementShown = FileKinds::isMeasurement(currentPath) && !QFileInfo(currentPath).isDir();
    if (mode == newMeasurementMode::Overwrite && measurementShown) {
        if (FileKinds::hasSuffix(currentPath, QLatin1String(".mdl"))) {
            out.keepAside = currentPath;
            out.target = FileKinds::withSuffix(currentPath, QLatin1String(".qn2"));
        } else {
            out.target = currentPath;
        }
    } else if (!dc.measurement.measurementFinished || dc.measurement.name.isEmpty()
               || !FileNames::isBareName(dc.measurement.name)) {
        const QString stem = freeNumberedStem(folder, out.base);
        if (stem.isEmpty()) {
            // Never overwrite an older measurement when the numbers run out.
            out.numbersTaken = true;
            return out;
        }
        out.target = stem + QLatin1String(".qn2");
        out.name = QFileInfo(stem).fileName();
    } else {
        out.target = folder + QLatin1Char('/') + dc.measurement.name + QLatin1String(".qn2");
    }

    if (dc.workflowRunning) {
        for (const WorkflowSetting &s : dc.workflowSettings) {
            if (s.definition != QLatin1String("Chart"))
                continue;
            // Only a bare name is taken (an unattended run refuses any other before it
            // measures); anything else keeps the numbered name.
            if (!s.fileName.isEmpty() && s.fileName.toLower() != QLatin1String("none")
                && FileNames::isBareName(s.fileName))
                out.target = namedPackage(dc.dataFilePath, s.fileName);
            break;
        }
    }
    return out;
}
