// Loading a measurement file, a CGATS-like text or an ICC profile against the open chart.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/qstables.h"
#include "core/cqsdatacenter.h"
#include "core/filekinds.h"
#include "datafile/ciodatafile.h"
#include "datawindow/chartview/cqschartview.h"
#include "ui_visualizewindow.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Largest difference per device channel at which a chart patch and a file row still count as the
// same colour, the limit included: 50.0 pairs with 50.05 but not with 50.2.
constexpr float kDeviceTolerance = 0.1f;

// The placeholder measurement record for the open chart, used where a file brings none.
MeasurementDefinition placeholderMeasurement(const CQSDataCenter *dc)
{
    // The version numbers come from the record now in the store, so the caller must build the
    // placeholder before it replaces that record.
    MeasurementDefinition m;
    m.versionMajor = dc->measurement.versionMajor;
    m.versionMinor = dc->measurement.versionMinor;
    m.name = QStringLiteral("Dummy");
    m.createTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    m.deviceType = dc->device.deviceType;
    m.serial = dc->device.serial;
    m.sheetCount = qint32(dc->chart.sheets.size());
    // Without a slash lastIndexOf gives -1, and mid(0) then keeps the whole name.
    m.chartFile = dc->dataFilePath.mid(dc->dataFilePath.lastIndexOf(QLatin1Char('/')) + 1);
    for (int s = 0; s < dc->chart.sheets.size(); ++s) {
        MeasurementSheet sheet;
        sheet.imageWidth = 1;
        sheet.imageHeight = 1;
        sheet.imageBitsPerPixel = 8;
        sheet.sheetIndex = s;
        sheet.patchCount = qint32(dc->chart.sheets[s].patchCount);
        // Each sheet gets as many unmeasured patches as the chart has on it; loadMeasurementFile
        // later walks these patches to write the loaded spectra back, so their number and order
        // must follow the chart.
        MeasuredPatch unmeasured;
        unmeasured.setUnmeasured();
        sheet.patches.fill(unmeasured, sheet.patchCount);
        // One byte is exactly the 1 x 1 image of 8 bits per pixel declared above.
        sheet.image = QByteArray(1, '\0');
        sheet.imageDpi = 300;
        m.sheets.append(sheet);
    }
    return m;
}

} // namespace

// Pairs each chart patch with one file row and returns the row numbers in chart order, so order[i]
// is the row for patch i. The result holds either exactly "patches" entries or none; a partial
// pairing is not handed out. An ID match comes first, narrowed by device values where both sides
// have them, then plain file order, which fellBack reports.
QVector<int> CQSVisualizeWindow::matchRowsToChart(const QVector<qint32> &chartIds, const QVector<float> &chartDevice,
                                                  const QVector<qint32> &rowIds, const QVector<float> &rowDevice,
                                                  int channels, int patches, bool *fellBack)
{
    if (fellBack)
        *fellBack = false;
    QVector<int> order;
    if (patches <= 0)
        return order;
    // Rows by ID, so that the pairing stays linear in rows + patches.
    QMultiHash<qint32, int> rowsById;
    // QMultiHash visits the latest insertion of a key first, so inserting from the last row down
    // makes rows with the same ID come up in file order.
    for (int j = rowIds.size() - 1; j >= 0; --j)
        rowsById.insert(rowIds[j], j);
    QVector<bool> taken(rowIds.size(), false);
    // Device values count only when both arrays cover every patch and row: 100 patches in 4
    // channels need 400 values. Otherwise the ID alone decides.
    const bool withDevice = channels > 0 && chartDevice.size() >= patches * channels
        && rowDevice.size() >= rowIds.size() * channels;
    order.reserve(patches);
    // With fewer chart IDs than patches the loop ends early, the order stays short and the file
    // order fallback below is tried.
    for (int i = 0; i < patches && i < chartIds.size(); ++i) {
        int found = -1;
        for (auto it = rowsById.constFind(chartIds[i]); it != rowsById.cend() && it.key() == chartIds[i]; ++it) {
            const int j = it.value();
            // A row serves one patch only. If two chart patches have ID 5 and rows 2 and 7 carry
            // it, the first patch takes row 2 and the second row 7.
            if (taken[j])
                continue;
            bool same = true;
            for (int c = 0; withDevice && c < channels && same; ++c) {
                const float a = chartDevice[i * channels + c];
                const float b = rowDevice[j * channels + c];
                // A NaN on either side counts as a mismatch, stated outright here although the
                // comparison alone would also give false.
                same = !std::isnan(a) && !std::isnan(b) && std::fabs(a - b) <= kDeviceTolerance;
            }
            // The lowest fitting row wins, so the result does not depend on the order in which the
            // hash yields its entries.
            if (same && (found < 0 || j < found))
                found = j;
        }
        // One patch without a row ends the pairing by ID for the whole chart, since the result
        // would have a gap.
        if (found < 0)
            break;
        taken[found] = true;
        order.append(found);
    }
    if (order.size() == patches)
        return order;
    order.clear();
    // File order only when the file holds exactly one row per patch.
    if (rowIds.size() != patches)
        return order;
    // For 100 patches, 100 rows yield 0 to 99 here, while 120 rows have already returned an empty
    // order.
    for (int i = 0; i < patches; ++i)
        order.append(i);
    if (fellBack)
        *fellBack = true;
    return order;
}

// Runs the same pairing on what the store holds now, slot 0 being the chart and slot 1 the
// measurement. An empty result means there is no second slot, no header or no match. The fallback
// is not reported, so a plain 0, 1, 2 order may be either a real match or file order.
QVector<int> CQSVisualizeWindow::checkIDSorting()
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc || dc->patchIds.size() < 2 || dc->slotHeaders.isEmpty())
        return {};
    return matchRowsToChart(dc->patchIds[0], dc->deviceValues.value(0), dc->patchIds[1], dc->deviceValues.value(1),
                            dc->slotHeaders[0].deviceChannelCount, dc->chart.chartPatchCount);
}

// Fills slot 1 of the store from the file, brings its rows into the order of the chart in slot 0,
// converts them to XYZ and display colours and then rebuilds the views. Returns 0 on success, 2
// for an empty path, 3 for a file that does not exist and 301 for any other failure. Where a cause
// is known, loadFailureReason holds it as a clause for the caller's message.
int CQSVisualizeWindow::loadMeasurementFile(const QString &path)
{
    if (!model || !model->dataCenter || !model->colorCalculator)
        return 301;
    CQSDataCenter *dc = model->dataCenter;
    const QString failedText = tr("Failed to calculate measurement data.");
    // Cleared before the first check that reports through the status label, so a reason from an
    // earlier load is not shown with this one.
    loadFailureReason.clear();
    if (path.isEmpty()) {
        statusLabel->setText(failedText);
        return 2;
    }
    if (!QFileInfo::exists(path)) {
        statusLabel->setText(failedText);
        return 3;
    }
    // A package is opened, not loaded into a chart; and a load never writes a file.
    if (FileKinds::isPackage(path)) {
        statusLabel->setText(failedText);
        return 301;
    }
    const int patches = dc->chart.chartPatchCount;
    const int channels = dc->slotHeaders.isEmpty() ? 0 : dc->slotHeaders[0].deviceChannelCount;
    // A chart must be open: its patch count sizes every array below and its IDs in slot 0 are what
    // the rows are matched to.
    if (patches <= 0 || dc->dataFilePath.isEmpty() || dc->patchIds.isEmpty()) {
        statusLabel->setText(failedText);
        return 301;
    }
    const bool isProfile = FileKinds::isProfile(path);
    const bool isMeasurement = FileKinds::isBinaryMeasurement(path);
    if (isProfile) {
        // Three and four channels have codes of their own; other counts are offset by 13, so 6
        // channels expect 19.
        const int expected = channels == 3 ? 11 : channels == 4 ? 13 : channels + 13;
        // Checked before the store is touched, so a plain return is enough here and nothing has to
        // be put back.
        if (CQSColorCalculator::profileColorSpace(path) != expected) {
            statusLabel->setText(tr("The selected ICC profile does not match the chart."));
            return 301;
        }
    }

    // Everything below works on the store; a snapshot taken now is put back on any
    // failure, so the shown measurement survives a file that cannot be loaded.
    const DataSet before = dc->dataSet;
    // The display condition belongs to the window and not to the store, so the snapshot does not
    // cover it and it is saved separately.
    const qint32 conditionBefore[3] = {displayCondition[0], displayCondition[1], displayCondition[2]};
    CQSChartView *shownChart = model->chartView;
    const bool flagBefore = shownChart && shownChart->measurementFlag;
    // Stays set until the load ends. From here on every failure must leave through fail(), because
    // a plain return would leave the flag set and the store half filled.
    loadingMeasurement = true;
    auto fail = [&](const QString &text) {
        dc->dataSet = before;
        if (shownChart) {
            shownChart->measurementFlag = flagBefore;
            shownChart->updatePaperWhite();
        }
        std::copy(conditionBefore, conditionBefore + 3, displayCondition);
        loadingMeasurement = false;
        statusLabel->setText(text);
        return 301;
    };
    QString status;

    // Until a file brings its own record the store holds an empty one that fits the chart.
    dc->measurement = placeholderMeasurement(dc);
    dc->ensureSlot(1);
    // -1 marks a value as unset throughout the slot arrays.
    dc->xyz[1] = QVector<float>(3 * patches, -1.0f);
    if (dc->slotHeaders.size() < 2)
        dc->ensureSlot(1);
    // This reference is used only in the next few lines. It would dangle if the headers were
    // reallocated, so the code after the readers have run indexes slot 1 afresh.
    SlotHeader &h1 = dc->slotHeaders[1];
    if (h1.instrument.isEmpty())
        h1.instrument = dc->parameterText(QStringLiteral("DeviceType"), dc->device.deviceType);
    // Starting values for a file that names no condition; a profile, or a condition chosen for the
    // import, replaces them below.
    h1.measurementCondition = 0;
    h1.illuminant = 20;
    h1.observer = 0;
    for (int s = 0; s < dc->chart.sheets.size(); ++s)
        h1.sheetBarcodes.append(QString());

    CIODataFile *files = dc->dataFile ? dc->dataFile : CIODataFile::attach(dc);
    bool fileOrder = false;
    if (isProfile) {
        // The condition on display goes into the header before the computation, which is given
        // only the path and the slot number.
        dc->slotHeaders[1].measurementCondition = displayCondition[0];
        dc->slotHeaders[1].illuminant = displayCondition[1];
        dc->slotHeaders[1].observer = displayCondition[2];
        if (files->computeSlotFromProfile(path, 1) != 0)
            return fail(failedText);
        dc->ensureSlot(1);
        dc->measurement.deviceType = qint32(DeviceType::Preview);
        // Values computed from a profile: no instrument measured them.
        dc->slotHeaders[1].instrument = dc->parameterText(QStringLiteral("DeviceType"), qint32(DeviceType::Preview));
        const QVector<float> lab = dc->lab.value(1);
        if (lab.size() < 3 * patches)
            return fail(failedText);
        // Each patch gets a full record of -1 in which only places 38 to 40 are filled, with X, Y
        // and Z. Patch 2 therefore has its X at 2 * kRawSpectrumValues + 38.
        QVector<float> raw(kRawSpectrumValues * patches, -1.0f);
        for (int i = 0; i < patches; ++i) {
            float xyz[3] = {-1.0f, -1.0f, -1.0f};
            (void)model->colorCalculator->labToXyz(lab.constData() + 3 * i, xyz); // cannot fail
            for (int c = 0; c < 3; ++c)
                raw[kRawSpectrumValues * i + 38 + c] = xyz[c];
        }
        dc->rawSpectra[1] = raw;
        dc->patchIds[1] = dc->patchIds[0];
        // The values were computed from the chart's own patches, so row i already is patch i and
        // no matching is needed.
        fileOrder = true;
    } else if (isMeasurement) {
        // Read into a local record, which replaces the placeholder only after all checks on it
        // have passed.
        MeasurementDefinition read;
        if (files->readMeasurementFile(read, path) != 0) {
            loadFailureReason = tr("it cannot be read as a measurement file.");
            return fail(failedText);
        }
        const QString countReason = tr("it holds %1 measured patches, the chart %2.").arg(read.measuredCount).arg(patches);
        // Too few patches are refused for every version. Surplus ones are allowed from version 7
        // on, where the matching picks the rows that belong to the chart.
        if (read.measuredCount < patches) {
            loadFailureReason = countReason;
            return fail(failedText);
        }
        // Older files are taken in file order instead of being matched, so the count must be exact
        // and the chart's name is compared as the remaining sign that the file belongs to it.
        if (read.versionMajor < 7) {
            if (read.measuredCount != patches) {
                loadFailureReason = countReason;
                return fail(failedText);
            }
            const QString chartName = dc->dataFilePath.mid(dc->dataFilePath.lastIndexOf(QLatin1Char('/')) + 1);
            if (read.chartFile != chartName) {
                const QString question = tr("The selected chart does not match.\n Do you want to continue? ");
                bool yes = false;
                // Nobody can answer on the command line: the question is only printed, and the
                // answer stays no.
                if (model->commandLineMode) {
                    std::fprintf(stderr, "%s\n", qPrintable(question));
                } else {
                    yes = QMessageBox::question(this, tr("Warning "), question, QMessageBox::Yes | QMessageBox::No)
                        == QMessageBox::Yes;
                }
                if (!yes) {
                    loadFailureReason = tr("it was measured on the chart %1.").arg(read.chartFile);
                    return fail(failedText);
                }
            }
            fileOrder = true;
        }
        QVector<qint32> ids;
        QVector<float> device;
        QVector<float> raw;
        // The sheets are flattened into one run of rows; ids, device and raw grow together, so row
        // j has the same meaning in all three.
        for (const MeasurementSheet &sheet : read.sheets) {
            for (const MeasuredPatch &p : sheet.patches) {
                ids.append(p.index);
                // A patch record stores at most kMeasuredDeviceValues channels; zeros fill the
                // rest so that each row keeps the chart's channel count as its stride.
                for (int c = 0; c < channels; ++c)
                    device.append(c < kMeasuredDeviceValues ? p.deviceValues[size_t(c)] : 0.0f);
                raw.append(QVector<float>(p.raw.cbegin(), p.raw.cend()));
            }
        }
        // The count declared in the record can be higher than the number of patches its sheets
        // really hold, so the rows are counted as well.
        if (ids.size() < patches) {
            loadFailureReason = countReason;
            return fail(failedText);
        }
        dc->measurement = read;
        dc->patchIds[1] = ids;
        dc->deviceValues[1] = device;
        dc->rawSpectra[1] = raw;
    } else {
        if (files->importCgatsFile(path, 1) != 0) {
            // The reader's reason names the file first; the clause names it already.
            QString reason = files->lastExchangeError;
            // The 2 skips the colon and the blank: "/a/b.txt: no data" becomes "no data".
            if (reason.startsWith(path + QStringLiteral(": ")))
                reason = reason.mid(path.size() + 2);
            loadFailureReason = !reason.isEmpty()
                ? reason
                : tr("its patches or device values do not fit the chart (%1 patches, %2 device channels).")
                      .arg(patches)
                      .arg(channels);
            return fail(failedText);
        }
        dc->ensureSlot(1);
        // A condition chosen for the import takes precedence over the one the reader put into the
        // header.
        if (importConditionChosen) {
            dc->slotHeaders[1].measurementCondition = displayCondition[0];
            dc->slotHeaders[1].illuminant = displayCondition[1];
            dc->slotHeaders[1].observer = displayCondition[2];
        }
        // A spectral file holds one condition's spectra; the reader leaves them in the M0
        // and M1 blocks and fills the rest with 1.0. Each record now holds them in the
        // block of the condition they were measured under, and no data anywhere else, so
        // no other condition shows values (an M2 file showed paper white).
        if (isDevice(dc->measurement.deviceType, DeviceType::Undefined)) {
            const qint32 c = dc->slotHeaders[1].measurementCondition;
            // Conditions 0, 1 and 2 start at 0, 38 and 76, any other at 114. The last block ends
            // at 152, so a record must hold at least that many values.
            const int block = c >= 0 && c <= 2 ? 38 * c : 114;
            QVector<float> &records = dc->rawSpectra[1];
            for (int at = 0; at + kRawSpectrumValues <= records.size(); at += kRawSpectrumValues) {
                // The spectrum is taken out first because the fill wipes the whole record,
                // including the block it is read from. Under condition 2 it moves from places 38
                // to 75 to places 76 to 113.
                float spectrum[38];
                std::copy(records.constBegin() + at + 38, records.constBegin() + at + 76, spectrum);
                std::fill(records.begin() + at, records.begin() + at + kRawSpectrumValues, -1.0f);
                std::copy(spectrum, spectrum + 38, records.begin() + at + block);
            }
        }
        // The import dialog has matched each chart patch to one row by device values:
        // those rows, in chart order, are the measurement whatever their IDs say.
        if (!importMatchedPatches.isEmpty()) {
            // The size is tested first, so keepRows runs only with one row per chart patch.
            if (importMatchedPatches.size() != patches
                || dc->keepRows(QVector<qint32>(importMatchedPatches.cbegin(), importMatchedPatches.cend())) != 0)
                return fail(failedText);
            fileOrder = true;
        }
    }

    // The calculation condition of slot 1.
    CalculationCondition condition;
    condition.whitePoint[0] = condition.whitePoint[1] = condition.whitePoint[2] = 0.0f;
    int deviceType = dc->measurement.deviceType;
    // A record without a device type is judged by the instrument name in the header. Only this
    // local value changes; the record in the store keeps its type.
    if (deviceType == noDeviceType && !dc->slotHeaders[1].instrument.isEmpty())
        deviceType = dc->parameterIndex(QStringLiteral("DeviceType"), dc->slotHeaders[1].instrument);
    // For imported types the condition follows from the type itself, and the display condition is
    // left as it was.
    if (isImportedDevice(deviceType)) {
        condition.measurementCondition = importedMeasurementCondition(deviceType);
    } else {
        condition.measurementCondition = dc->slotHeaders[1].measurementCondition;
        condition.illuminant = dc->slotHeaders[1].illuminant;
        condition.observer = dc->slotHeaders[1].observer;
        // Shown under the file's own condition, as an opened file is: its L*a*b* were
        // turned into XYZ with that illuminant's white and read back with it.
        displayCondition[0] = dc->slotHeaders[1].measurementCondition;
        displayCondition[1] = dc->slotHeaders[1].illuminant;
        displayCondition[2] = dc->slotHeaders[1].observer;
    }
    // Called after the display condition may have changed above.
    if (CQSChartView *chartView = model->chartView)
        chartView->updatePaperWhite();
    CQSColorCalculator *calc = model->colorCalculator;
    // Sets the conversion that convert() applies to each patch below, so it has to come before
    // that loop.
    if (calc->setupConversion(ColorDataRaw, ColorDataXYZ, condition) != 0)
        return fail(failedText);

    QVector<int> order;
    if (fileOrder) {
        for (int i = 0; i < patches; ++i)
            order.append(i);
    } else {
        bool fellBack = false;
        order = matchRowsToChart(dc->patchIds[0], dc->deviceValues.value(0), dc->patchIds[1],
                                 dc->deviceValues.value(1), channels, patches, &fellBack);
        if (fellBack)
            status = tr("The patches did not match the chart by ID; they were taken in file order.");
    }
    // A copy of the rows in file order: the loop reads from it while the sorted values are built
    // in separate arrays.
    const QVector<float> rows = dc->rawSpectra.value(1);
    // Only the matching can end here, with an empty order; file order has one entry per patch by
    // construction.
    if (order.size() != patches) {
        loadFailureReason = tr("its patches do not match the chart's %1 patches.").arg(patches);
        return fail(failedText);
    }
    QVector<float> raw(kRawSpectrumValues * patches, -1.0f);
    QVector<float> xyz(3 * patches, -1.0f);
    for (int i = 0; i < patches; ++i) {
        const int row = order[i];
        // Guards against a file with more IDs than spectra: row 9 needs ten complete records.
        if ((row + 1) * kRawSpectrumValues > rows.size())
            return fail(failedText);
        std::copy(rows.constBegin() + row * kRawSpectrumValues, rows.constBegin() + (row + 1) * kRawSpectrumValues,
                  raw.begin() + i * kRawSpectrumValues);
        // A patch that cannot be converted is left unset and does not fail the load.
        if (calc->convert(raw.constData() + i * kRawSpectrumValues, xyz.data() + 3 * i) != 0)
            xyz[3 * i] = xyz[3 * i + 1] = xyz[3 * i + 2] = -1.0f;
    }
    const QVector<qint32> rowIds = dc->patchIds[1];
    const QVector<float> rowDevice = dc->deviceValues.value(1);
    QVector<qint32> ids(patches);
    QVector<float> device(channels * patches, 0.0f);
    // Brings IDs and device values into the same order as the spectra: with the order 2, 0, 1 the
    // first patch takes those of row 2. Where the file has no ID or device value for a row, the
    // chart's own is used.
    for (int i = 0; i < patches; ++i) {
        ids[i] = order[i] < rowIds.size() ? rowIds[order[i]] : dc->patchIds[0].value(i);
        for (int c = 0; c < channels; ++c)
            device[i * channels + c] = rowDevice.value(order[i] * channels + c, dc->deviceValues[0].value(i * channels + c));
    }
    // From here on index i means chart patch i in every array of slot 1. The four must be replaced
    // together, or IDs and colours would no longer belong to each other.
    dc->patchIds[1] = ids;
    dc->deviceValues[1] = device;
    dc->rawSpectra[1] = raw;
    dc->xyz[1] = xyz;
    // The last step that can fail. The views and the file path are changed only after it, so
    // fail() does not have to restore them.
    if (calc->prepareDisplayTransform(window()->windowHandle()) != 0)
        return fail(failedText);
    QVector<float> rgb(3 * patches, -1.0f);
    for (int i = 0; i < patches; ++i)
        // without a display transform the colour stays unset (-1)
        (void)calc->xyzToDisplayRgb(xyz.constData() + 3 * i, rgb.data() + 3 * i);
    dc->displayRgb[1] = rgb;

    if (!isMeasurement) {
        // The record form the read produced (XYZ records for a profile or colorimetric
        // CGATS, spectra otherwise) is what the stored package must name: with the
        // connected instrument's type the records are read back as the wrong block.
        // Imported data came from no instrument here, so it carries no serial either.
        const qint32 recordType = dc->measurement.deviceType;
        dc->measurement = placeholderMeasurement(dc);
        dc->measurement.deviceType = recordType;
        dc->measurement.serial.clear();
    }
    // Counts patches across all sheets, not per sheet: if the first sheet has 60 patches, the
    // second starts with row 60.
    int k = 0;
    for (MeasurementSheet &sheet : dc->measurement.sheets) {
        for (MeasuredPatch &p : sheet.patches) {
            // A measurement file may hold more patches than the chart; those beyond the chart's
            // count keep the spectra they were read with.
            if (k < patches)
                std::copy(raw.constBegin() + k * kRawSpectrumValues, raw.constBegin() + (k + 1) * kRawSpectrumValues,
                          p.raw.begin());
            ++k;
        }
    }
    if (!isMeasurement) {
        // Every patch of the chart now holds a value.
        dc->measurement.measuredCount = patches;
        for (MeasurementSheet &sheet : dc->measurement.sheets)
            sheet.measuredCount = sheet.patchCount;
    }

    // The views follow the new slot 1.
    if (CQSChartView *chartView = model->chartView) {
        // The old pages go first and the new ones are created once the file name is set; the scale
        // is read only after that, from the rebuilt view.
        chartView->clearPages();
        chartView->setMeasurementFile(QStringLiteral("Dummy.mdl"));
        (void)chartView->createPages(); // always 0
        ChartPagesReset();
        chartScale = float(ui->CQSgraphicsView->transform().m11());
        // This runs at every load; the unique connection keeps the slot from being called several
        // times for one slider move.
        connect(ui->horizontalSliderZoom, &QSlider::valueChanged, this, &CQSVisualizeWindow::ZoomSliderValueChanged,
                Qt::UniqueConnection);
        // Emitted by hand because a slider that has not moved sends no signal; the zoom slot runs
        // once for the new pages.
        emit ui->horizontalSliderZoom->valueChanged(0);
        chartView->measurementFlag = true;
    }
    dc->measurementFilePath = path;
    ScanViewsCreate();
    if (listModel) {
        // The list model's signals are held back while it is rebuilt, so listeners do not react to
        // a half filled list. The block ends with this scope.
        const QSignalBlocker block(listModel);
        BuildListModel();
    }
    loadingMeasurement = false;
    // The patch window shows the loaded values, not those of the file shown before.
    DisplayPatch(currentPatch);
    // The note about file order goes before the plain "Ready", which would otherwise hide it;
    // within a workflow "Ready" is not shown.
    if (!status.isEmpty())
        updateStatusMessage(status);
    else if (!inWorkflow)
        updateStatusMessage(tr("Ready"), true);
    return 0;
}
