// Opening a chart or measurement into the data window, and its pages.
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"
#include "widgets/elidedname.h"
#include "datawindow/frame/framewidgets.h"
#include "datawindow/frame/windowprompts.h"

#include "colour/cqsanalyze.h"
#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/qstables.h"
#include "core/cqsdatacenter.h"
#include "core/filekinds.h"
#include "core/filenames.h"
#include "core/measureinterfaces.h"
#include "datafile/ciodatafile.h"
#include "datafile/datafilecodes.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "datawindow/chartview/cqsscanview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QMessageBox>
#include <QDir>

#include <QAction>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {
// The default threshold is warnings, so the qCDebug lines of this module stay silent until a
// logging rule switches the category's debug level on.
Q_LOGGING_CATEGORY(lcOpen, "quorin.datawindow.open", QtWarningMsg)

QString shownName(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and the whole string is the
    // name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Why the data-file engine refused `path`, as a person can act on it: a file that is
// not there or not readable, a chart the measurement needs and lacks, or bytes that
// are no such file (a package cut short, garbage).
QString readRefusal(CIODataFile *engine, const QString &path, int code)
{
    // A free function has no tr() of its own; naming the window class as context puts these texts
    // with the ones OpenFile translates through tr().
    const char *context = "CQSVisualizeWindow";
    const QString name = shownName(path);
    const QFileInfo file(path);
    // Asked before the code is looked at, because a missing file needs no further explanation. A
    // folder fails here too, since isFile() is false for it.
    if (!file.isFile() || !file.isReadable())
        return QCoreApplication::translate(context, "\"%1\" cannot be opened: the file is not there or may not be read.")
            .arg(name);
    if (CIODataFile::fileTypeForName(path) == CIODataFile::TypeByExtension)
        return QCoreApplication::translate(context, "\"%1\" cannot be opened: it is no chart or measurement file.").arg(name);
    switch (code) {
    // A read that succeeded still ends here, because OpenFile also refuses a file whose chart has
    // no sheets or a sheet count of zero.
    case DataFileCode::Ok:
        return QCoreApplication::translate(context, "\"%1\" cannot be opened: it holds no chart page.").arg(name);
    // These codes all blame the chart part of the file, so they share one text, and the number
    // shown tells them apart.
    case DataFileCode::PackageChartSection:
    case DataFileCode::PackageChartFormat:
    case DataFileCode::PackageChartData:
    case DataFileCode::PackageChartEmpty:
    case DataFileCode::PackageChartRejected:
    case DataFileCode::ChartStructure:
    case DataFileCode::UnknownXmlRoot:
        return QCoreApplication::translate(context, "\"%1\" cannot be opened: its chart cannot be read (error %2).")
            .arg(name)
            .arg(code);
    default:
        break;
    }
    // Only a measurement gets this second look, and only with an engine at hand; OpenFile calls in
    // with a null engine when the store has none.
    if (engine && CIODataFile::fileTypeForName(path) == CIODataFile::TypeMeasurement) {
        // A measurement is read with the chart file it names beside it.
        QFile measurement(path);
        // The second read goes into local objects, because only the chart name in it is wanted. If
        // it succeeds and no companion chart is found, the missing chart is the reason given;
        // otherwise the general text at the end applies.
        MeasurementDefinition read;
        SlotHeader header;
        qint32 spectrumMode = 0;
        if (measurement.open(QIODevice::ReadOnly)) {
            QDataStream stream(&measurement);
            if (engine->readMeasurementStreamAside(read, header, spectrumMode, stream) == 0
                && CIODataFile::companionChartFile(path, read.chartFile).isEmpty())
                return QCoreApplication::translate(context, "\"%1\" cannot be opened: the chart it was measured on is not beside it.")
                    .arg(name);
        }
    }
    return QCoreApplication::translate(context, "\"%1\" cannot be opened: the file is damaged or cut short (error %2).")
        .arg(name)
        .arg(code);
}
} // namespace

bool CQSVisualizeWindow::isMeasurementPath(const QString &path) { return FileKinds::isMeasurement(path); }

bool CQSVisualizeWindow::isEditableMeasurementPath(const QString &path)
{
    return FileKinds::isEditableMeasurement(path);
}

bool CQSVisualizeWindow::isChartPath(const QString &path) { return FileKinds::hasSuffix(path, QLatin1String(".cdx")); }

QString CQSVisualizeWindow::bareFileIn(const QString &folder, const QString &name)
{
    // Only a bare file name is looked up; a name that fails this test counts as no file, just like
    // one that is not in the folder.
    if (!FileNames::isBareName(name))
        return QString();
    const QString path = folder + '/' + name;
    return QFileInfo(path).isFile() ? path : QString();
}

// Finds the print file belonging to the opened data: first the one the chart names, in the data
// file's own folder, then a PDF with the data file's base name. For /a/target.cdx the second try
// is /a/target.pdf. An empty result means neither exists.
QString CQSVisualizeWindow::chartPrintFile() const
{
    const CQSDataCenter *dc = model->dataCenter;
    const QString path = dc->dataFilePath;
    const QString folder = path.left(path.lastIndexOf('/'));
    QString file = bareFileIn(folder, dc->chart.printFile);
    if (file.isEmpty()) {
        const int dot = path.lastIndexOf('.');
        // The last dot must come after the last slash to belong to the file name. In /v1.2/chart
        // the dot is at 3 and the slash at 5, so no suffix is cut and no PDF is tried.
        if (dot > path.lastIndexOf('/')) {
            const QString pdf = path.left(dot) + QStringLiteral(".pdf");
            if (QFileInfo(pdf).isFile())
                file = pdf;
        }
    }
    return file;
}

// Empties the store and the views, reads the file, prepares the screen colours, builds the pages,
// and only then fills the list and picks the patch to measure next. A failure on the way empties
// everything again and leaves its reason in openRefusal. The order matters: page building needs
// the patch colours, and the list and the verdict need the finished data.
bool CQSVisualizeWindow::OpenFile(const QString &path, int type)
{
    CQSDataCenter *dc = model->dataCenter;
    CQSChartView *chartView = model->chartView;
    if (!dc || !chartView)
        return false;
    const bool measurementPath = isMeasurementPath(path);
    const bool chartPath = isChartPath(path);
    openRefusal.clear();

    // List editing stays locked until the very end of a successful opening, so a refused file
    // leaves it locked.
    ui->editLVPushButton->setEnabled(false);
    listEditAllowed = false;
    // A measurement can be imported onto whatever chart is opened, in the Analyze tool
    // too, where the imported data is what gets analysed.
    if (importMeasurementAction)
        importMeasurementAction->setEnabled(true);
    // A chart brings no measured values, so saving and exporting are switched off; they come back
    // further down once no patch is left unmeasured.
    if (!measurementPath) {
        for (QAction *a : {ui->actionFileSave, exportCgatsAction, exportReferenceAction, exportCxfAction,
                           exportAseAction, exportCsvAction, dataTransferAction})
            if (a)
                a->setEnabled(false);
    }
    // Decided by the kind of file for now; after the read both are switched off again if no print
    // file turns up.
    for (QAction *a : {chartPrintingAction, openPrintfileAction})
        if (a)
            a->setEnabled(chartPath);

    // Empty the store first, so that a refused file leaves nothing of the previous one.
    linDataReplaced();
    // The window's own counters go back to the start together with the store, so that no patch or
    // page number of the previous file is used on the new one.
    currentPatch = 0;
    // DisplayPage puts a page's own scene into this view, so the view is given the window's scene
    // back before the pages are cleared.
    if (chartScene)
        ui->CQSgraphicsView->setScene(chartScene);
    chartView->clearPages();
    clearScanPages();
    dc->clearMeasurementData();
    // The patch marks and classes of a run belong to the data it judged.
    model->analyze->clearOutcome();
    dc->measurement = MeasurementDefinition();
    dc->clearChartDefinition(dc->chart);
    chartView->measurementFlag = false;
    chartView->updatePaperWhite();
    clearPatchWindow();
    pageCount = 0;
    currentPage = 0;
    // BuildListModel runs only after the last possible refusal, so until then the table still has
    // its old model; hiding the columns keeps the previous file's values out of sight.
    if (listTable && listTable->model())
        for (int c = 0; c < listTable->model()->columnCount(); ++c)
            listTable->setColumnHidden(c, true);
    dc->referenceSlots.clear();
    dc->chartPatchCounts.clear();
    // Slot 1 is where the measured values and their header are looked up below. The refusal paths
    // make the same call after clearing, so the emptied store ends up in the same state as here.
    dc->ensureSlot(1);

    // Straight to the data-file engine below this module (the store's forwarding of it
    // lives in the model, above).
    const int read = dc->dataFile ? dc->dataFile->openDataFile(dc->dataSet, path, type) : 1;
    qCDebug(lcOpen) << "read" << path << read << dc->chart.sheets.size() << dc->chart.sheetCount;
    // A zero result is not enough: a file without sheets has nothing to show. The store is cleared
    // a second time because a read that failed halfway may have left part of its data there.
    if (read != 0 || dc->chart.sheets.isEmpty() || dc->chart.sheetCount == 0) {
        dc->clearMeasurementData();
        dc->measurement = MeasurementDefinition();
        dc->clearChartDefinition(dc->chart);
        dc->ensureSlot(1);
        // The data judged before is gone: so is its verdict, as after a folder.
        clearRunResults();
        openRefusal = readRefusal(dc->dataFile, path, read);
        return false;
    }

    // This can be asked only after the read, since the lookup uses the print file name held in the
    // chart definition, which was emptied above.
    if (chartPrintFile().isEmpty())
        for (QAction *a : {chartPrintingAction, openPrintfileAction})
            if (a)
                a->setEnabled(false);

    ui->horizontalSliderZoom->setValue(0);
    if (scanZoomSlider)
        scanZoomSlider->setValue(0);
    // Used for each failure after the read, when pages and measurement may already be partly set
    // up. It returns false so that a caller can record the reason, clear up and leave in a single
    // return statement. It captures by reference and must not outlive this call.
    auto refuse = [&](const QString &why) {
        openRefusal = why;
        chartView->clearPages();
        clearScanPages();
        chartView->measurementFlag = false;
        dc->clearMeasurementData();
        dc->measurement = MeasurementDefinition();
        dc->clearChartDefinition(dc->chart);
        dc->ensureSlot(1);
        pageCount = 0;
        // Nothing is shown, so no verdict is either.
        clearRunResults();
        return false;
    };
    const QString name = shownName(path);
    // The transform has to be ready before the patches are coloured. The window handle is taken
    // from the top-level window, because a child widget normally has no native window of its own.
    if (model->colorCalculator->prepareDisplayTransform(window()->windowHandle()) != 0)
        return refuse(tr("\"%1\" cannot be shown: the screen's colour profile cannot be used.").arg(name));

    chartView->setMeasurementFile(path);
    const bool measured = chartView->hasMeasurement();
    if (measured) {
        const auto &ms = dc->measurement.sheets;
        const auto &cs = dc->chart.sheets;
        // The measurement must have as many sheets as the chart, and its first sheet as many
        // patches: 95 measured patches against a chart sheet of 96 are refused. The empty test
        // comes before ms[0] is touched.
        if (ms.size() != cs.size() || ms.isEmpty() || quint32(ms[0].patches.size()) != cs[0].patchCount)
            return refuse(tr("\"%1\" cannot be opened: its measurement does not fit its chart.").arg(name));
        int deviceType = dc->measurement.deviceType;
        // If the measurement carries no device number, the instrument name in the header of slot 1
        // is turned into one through the DeviceType list.
        if (deviceType == noDeviceType && dc->slotHeaders.size() > 1 && !dc->slotHeaders[1].instrument.isEmpty())
            deviceType = dc->parameterIndex(QStringLiteral("DeviceType"), dc->slotHeaders[1].instrument);
        // Imported and preview data bring their own viewing conditions. A preview takes condition,
        // illuminant and observer from its header; an import sets only the measurement condition,
        // derived from its device type, and leaves the other two as they are.
        if (isImportedOrPreviewDevice(deviceType)) {
            if (isDevice(deviceType, DeviceType::Preview) && dc->slotHeaders.size() > 1) {
                displayCondition[0] = dc->slotHeaders[1].measurementCondition;
                displayCondition[1] = dc->slotHeaders[1].illuminant;
                displayCondition[2] = dc->slotHeaders[1].observer;
            } else if (!isDevice(deviceType, DeviceType::Preview)) {
                displayCondition[0] = importedMeasurementCondition(deviceType);
            }
            // The earlier call ran on an emptied store, so the paper white is worked out again now
            // that the data and its condition are known.
            chartView->updatePaperWhite();
        }
    }

    const int coloured = chartView->updatePatchColors(false);
    // The pages are created only if colouring succeeded. The debug line therefore tells the two
    // failures apart: 0 there means that creating the pages failed.
    if (coloured != 0 || chartView->createPages() != 0) {
        qCDebug(lcOpen) << "patch colours" << coloured;
        return refuse(tr("\"%1\" cannot be shown: its patches cannot be drawn.").arg(name));
    }
    pageCount = int(dc->chart.sheetCount);
    dc->sheetCount = pageCount;
    deviceChannelCount = dc->slotHeaders.isEmpty() ? 0 : dc->slotHeaders[0].deviceChannelCount;
    if (measured) {
        // This call comes before the XYZ values are fetched for the test below; keep that order.
        chartView->calculateDisplayValues(ColorDataXYZ);
        // Records that hold values but neither give a colour nor hold one whole spectrum
        // are a form this build cannot read: shown, averaged or exported they would pass
        // for numbers. (A whole spectrum of another condition is still data.)
        const QVector<float> raw = dc->rawSpectra.value(1);
        // value() gives an empty vector when slot 1 holds nothing, so the checks below work on
        // sizes and need no separate test for the slot.
        const QVector<float> xyz = dc->xyz.value(1);
        // -1 marks an absent value. NaN needs its own test because it compares unequal to
        // everything, itself included.
        const auto missing = [](float v) { return v == -1.0f || std::isnan(v); };
        bool anyRecord = false;
        bool anyReadable = false;
        // The bound takes whole records only, so a short remainder at the end is ignored. The
        // first readable record ends the search, because one is enough to accept the file.
        for (int i = 0; (i + 1) * kRawSpectrumValues <= raw.size() && !anyReadable; ++i) {
            const float *r = raw.constData() + i * kRawSpectrumValues;
            // A record without a single value is a patch not yet measured and says nothing about
            // the format. If all records are like that, anyRecord stays false and the file opens.
            if (std::all_of(r, r + kRawSpectrumValues, missing))
                continue;
            anyRecord = true;
            // XYZ holds three numbers per patch, so patch 4 uses indices 12 to 14 and needs at
            // least 15 values. The size test comes first and keeps the index inside the vector.
            anyReadable = 3 * i + 2 < xyz.size() && !missing(xyz[3 * i]);
            // Each candidate run is 36 values long, for instance indices 40 to 75 of the record,
            // and counts only without a gap. One complete run makes the record readable even if it
            // has no XYZ.
            for (int block : {2, 40, 78, 116})
                anyReadable = anyReadable || std::none_of(r + block, r + block + 36, missing);
        }
        if (anyRecord && !anyReadable) {
            const QString why = tr("The measurement values in \"%1\" cannot be read.").arg(name);
            windowprompts::showMessage(model, this, QMessageBox::Warning, tr("Warning"), why);
            return refuse(why);
        }
    }

    ChartPagesReset();
    // m11 is the horizontal scale factor of the view's transform; it is remembered here for the
    // chart view and below for the scan view.
    chartScale = float(ui->CQSgraphicsView->transform().m11());

    // Connected exactly once, however often a chart is opened.
    connect(ui->horizontalSliderZoom, &QSlider::valueChanged, this, &CQSVisualizeWindow::ZoomSliderValueChanged,
            Qt::UniqueConnection);
    ScanViewsCreate();
    if (scanView)
        scanScale = float(scanView->transform().m11());
    if (scanZoomSlider)
        connect(scanZoomSlider, &QSlider::valueChanged, this, &CQSVisualizeWindow::ZoomSliderValueChanged,
                Qt::UniqueConnection);
    // Emitted by hand because setValue(0) sends nothing when the slider already stands at 0, and
    // on the first opening the slot was not yet connected when the slider was reset. This way the
    // zoom handler runs for the new pages in either case.
    emit ui->horizontalSliderZoom->valueChanged(0);
    if (scanZoomSlider)
        emit scanZoomSlider->valueChanged(0);

    rebuildViewsAfterOpening(path, measured);
    if (measured)
        showMeasurementInCatalogue(path);

    showDataName(currentPath.isEmpty() ? path : currentPath);

    // setChecked() does not send clicked(), so the signal is emitted here with each button's
    // present state; for the chart's overview button this runs ShowAllPages.
    if (pageCount > 1) {
        for (QRadioButton *b : {overviewButton, scanOverviewButton})
            if (b)
                emit b->clicked(b->isChecked());
    }
    // Here the device number is turned into the instrument name, the opposite direction to the
    // lookup made above for a missing device type.
    if (measurementPath && dc->slotHeaders.size() > 1)
        dc->slotHeaders[1].instrument = dc->parameterText(QStringLiteral("DeviceType"), dc->measurement.deviceType);

    // The list view follows the opened data; the patch to measure next is chosen after.
    BuildListModel();
    fillListHeaders();
    // An empty combo box reports index -1, which is raised to 0 so that the filter gets a valid
    // choice.
    filterComboBoxActivated(qMax(0, ui->comboBoxFilter->currentIndex()));
    DisplayPatch(0);
    // Judged once the list has worked out the patch groups of these device values
    // (paper, solids, greys): a check run before that finds none of its criteria's
    // patches and says "no data" where Calculate finds data.
    applyAnalyzeStateAfterOpening(measured);

    // A negative result means that no patch is left to measure.
    const qint32 first = dc->firstUnmeasuredPatch();
    if (first >= 0) {
        currentPatch = first;
        // patchSheet counts sheets from 1 and pages count from 0, so sheet 3 is page 2. A patch
        // without an entry is taken to be on sheet 1, and a page outside the chart falls back to
        // page 0.
        int p = (first < dc->patchSheet.size() ? dc->patchSheet[first] : 1) - 1;
        if (p < 0 || p >= pageCount)
            p = 0;
        currentPage = p;
        dc->currentSheet = p;
        if (overviewButton)
            overviewButton->setChecked(false);
        DisplayPage(p);
        if (p < chartView->pages.size())
            chartView->pages[p]->selectPatch(uint(first));
    } else if (first < 0) {
        // With no patch left unmeasured the data is complete, so saving, exporting and
        // transferring are allowed.
        for (QAction *a : {ui->actionFileSave, exportCgatsAction, exportReferenceAction, exportCxfAction,
                           exportAseAction, exportCsvAction, dataTransferAction})
            if (a)
                a->setEnabled(true);
    }

    const bool editable = isEditableMeasurementPath(path);
    ui->editLVPushButton->setEnabled(editable);
    listEditAllowed = editable;
    // The panel labels belong to measuring, so they are hidden when a file is opened merely to be
    // looked at.
    if (measureMode) {
        readyMeasurementPanel(path);
    } else {
        ui->chartLabel->hide();
        ui->instrumentLabel->hide();
    }
    return true;
}

// With an instrument handed over, the newly opened chart is announced to the measure
// window: that starts its polling thread and the chart reader's recognition, without
// which a sheet put into the reader is never captured.
void CQSVisualizeWindow::readyMeasurementPanel(const QString &path)
{
    CQSDataCenter *dc = model->dataCenter;
    const ChartDefinition &chart = dc->chart;
    const int type = dc->device.deviceType;
    const bool chartReader = isChartReaderDevice(type);
    const bool chartFile = isChartPath(path);
    emit chartOpened();
    ui->newPushButton->setEnabled(!chartReader);
    ui->apertureComboBox->setEnabled(true);
    // This is only the starting state of the spot box. The chart reader's verify setting, the mode
    // for the instrument family and last of all the chart's lock may change it, so these blocks
    // must stay in this order.
    ui->spotCheckBox->setEnabled(!isDevice(type, DeviceType::SpecimFx10));
    ui->spotCheckBox->show();
    ui->autoExportCheckBox->setEnabled(true);
    ui->autoExportComboBox->setEnabled(ui->autoExportCheckBox->isChecked());

    // What the chart's author asked of the instrument: aperture or light path first.
    if (isDevice(type, DeviceType::Tz6)) {
        ui->instrumentLabel->setPixmap(QPixmap(resourcePath(devicePicture(type, false, dc->deviceStatus))));
        const QString aperture = chart.tz6Aperture;
        if (!aperture.isEmpty() && chartFile) {
            // "auto" selects entry 0 and "None" leaves the box alone. Otherwise the first
            // character is read as the entry number, so a text starting with 3 selects entry 3; a
            // character that is no digit gives -1 and leaves the choice as it was.
            if (aperture == QLatin1String("auto")) {
                ui->apertureComboBox->setCurrentIndex(0);
                // Called directly, because the combo box signals no index change when the wanted
                // entry is already the current one.
                devicePopupClicked();
            } else if (aperture != QLatin1String("None")) {
                const int index = aperture.at(0).digitValue();
                if (index >= 0 && index < ui->apertureComboBox->count())
                    ui->apertureComboBox->setCurrentIndex(index);
                devicePopupClicked();
            }
        }
    } else if (!isDevice(type, DeviceType::SpecimFx10) && !chart.measurementObjectType.isEmpty()) {
        const QString object = chart.measurementObjectType;
        // For these instruments the same box chooses what is measured: "ambient" is entry 1,
        // "emissive" entry 2 and any other text entry 0.
        const int index = object == QLatin1String("ambient") ? 1 : object == QLatin1String("emissive") ? 2 : 0;
        // An index beyond the last entry would leave the combo box with nothing selected, so it is
        // skipped.
        if (index < ui->apertureComboBox->count())
            ui->apertureComboBox->setCurrentIndex(index);
        devicePopupClicked();
    }

    // The chart reader verifies single patches or recognises the whole sheet.
    const QString verify = chart.tz6RecogVerify;
    if (chartReader && !verify.isEmpty() && chartFile) {
        ui->spotCheckBox->setEnabled(true);
        const bool spotChecked = ui->spotCheckBox->isChecked();
        // "1" turns spot reading on and leaves grid editing off but available; "2" turns both on
        // and locks them. "0" and "None" turn both off, as does "-1" while the spot box is
        // unchecked. With the box checked, "-1" changes nothing.
        if (verify == QLatin1String("1")) {
            ui->spotCheckBox->setChecked(true);
            if (editGridCheckBox) {
                editGridCheckBox->setChecked(false);
                editGridCheckBox->setEnabled(true);
            }
        } else if (verify == QLatin1String("2")) {
            ui->spotCheckBox->setChecked(true);
            ui->spotCheckBox->setEnabled(false);
            if (editGridCheckBox) {
                editGridCheckBox->setChecked(true);
                editGridCheckBox->setEnabled(false);
            }
        } else if (verify == QLatin1String("0") || verify == QLatin1String("None")
                   || (verify == QLatin1String("-1") && !spotChecked)) {
            ui->spotCheckBox->setChecked(false);
            if (editGridCheckBox) {
                editGridCheckBox->setChecked(false);
                editGridCheckBox->setEnabled(true);
            }
        }
        if (editGridWidget)
            editGridWidget->show();
        // setChecked() sends no clicked(), so the spot handler is called here to make the device
        // follow the new state.
        deviceSpotClicked();
    }

    // Spot or scan mode as the chart sets it for this family.
    QString mode;
    // The family decides which of the chart's mode texts applies. Families without one leave the
    // text empty, and the spot box then keeps its state.
    switch (instrumentFamilyOf(type)) {
    case InstrumentFamily::Quorin3:
        ui->measurePushButton->setEnabled(true);
        mode = chart.tzxMode;
        break;
    case InstrumentFamily::Tz4:
        mode = chart.tz4Mode;
        break;
    case InstrumentFamily::I1Pro:
        ui->measurePushButton->setEnabled(true);
        mode = isDevice(type, DeviceType::I1Pro2) ? chart.i1pro2Mode : chart.i1proMode;
        break;
    case InstrumentFamily::SpecimFx10:
        ui->measurePushButton->setEnabled(true);
        if (editGridWidget)
            editGridWidget->show();
        break;
    default:
        break;
    }
    // Only these two words are acted on; any other text keeps the present mode.
    if (mode == QLatin1String("spot") || mode == QLatin1String("scan")) {
        ui->spotCheckBox->setChecked(mode == QLatin1String("spot"));
        deviceSpotClicked();
        if (isDevice(type, DeviceType::I1Pro2) && mode == QLatin1String("scan"))
            measureWindowAccess(model)->setRecognitionForI1Pro();
    }
    // A chart made for one way of reading keeps the person from switching.
    if (!chartReader) {
        // "1" disables and hides the box after the mode has been set, so the mode just chosen
        // stays. "0" enables it even where the start of this method had disabled it. Chart readers
        // are left out because their verify setting has already decided.
        if (chart.spotScanLock == QLatin1String("1")) {
            ui->spotCheckBox->setEnabled(false);
            ui->spotCheckBox->hide();
        } else if (chart.spotScanLock == QLatin1String("0")) {
            ui->spotCheckBox->setEnabled(true);
        }
    }

    // The numbers are padded to two digits: page 1 of 3 gives an ending of _03p-01.png. arg()
    // applies to the last literal only, so a percent sign in the folder or chart name is not
    // replaced.
    const QString thumbnail = QFileInfo(dc->dataFilePath).absolutePath() + QLatin1Char('/') + chart.printFileThumbnail
                              + QStringLiteral("_%1p-%2.png")
                                    .arg(pageCount, 2, 10, QLatin1Char('0'))
                                    .arg(currentPage + 1, 2, 10, QLatin1Char('0'));
    // If there is no such picture the pixmap is null and the label is simply blank.
    ui->chartLabel->setPixmap(QPixmap(thumbnail));
    ui->chartLabel->show();
    ui->instrumentLabel->show();
}

// Puts one page into the chart view and, if there is one, the scan view, then refreshes its
// markers and dots. Indices below pageCount are sheets; the index equal to pageCount is the
// overview, which ShowAllPages asks for. An index without a page changes nothing.
void CQSVisualizeWindow::DisplayPage(int page)
{
    CQSChartView *chartView = model->chartView;
    if (!chartView || page < 0 || page >= chartView->pages.size())
        return;
    CQSGraphicsView *view = chartView->pages[page];
    // Each page answers clicks once, whichever page was shown before.
    disconnect(view, &CQSGraphicsView::patchClicked, this, &CQSVisualizeWindow::SynchronisePatchSelection);
    connect(view, &CQSGraphicsView::patchClicked, this, &CQSVisualizeWindow::SynchronisePatchSelection);
    ui->CQSgraphicsView->setScene(view->scene());
    // The view is limited to what the page actually draws, so scrolling does not lead into empty
    // space around it.
    chartSceneRect = view->scene()->itemsBoundingRect();
    ui->CQSgraphicsView->setSceneRect(chartSceneRect);
    // The overview leaves currentPage and the label alone, so switching it off returns to the
    // sheet shown before.
    if (page < pageCount) {
        currentPage = page;
        pageLabelText = pageText(page);
        if (pageLabel)
            pageLabel->setText(pageLabelText);
    }
    if (scanView && page < scanPages.size()) {
        QGraphicsScene *scene = scanPages[page]->scene();
        scanView->setScene(scene);
        scanSceneRect = scene->itemsBoundingRect();
        scanView->fitInView(scanSceneRect, Qt::KeepAspectRatio);
        if (scanPageLabel)
            scanPageLabel->setText(pageLabelText);
    }
    // The overview counts as shown only while its button is checked, so the button must be set
    // before this method is called.
    const bool overviewShown = page == pageCount && overviewButton && overviewButton->isChecked() && pageCount > 1;
    if (page < pageCount || overviewShown) {
        const CQSDataCenter *dc = model->dataCenter;
        const int s = currentPatch >= 0 && currentPatch < dc->patchSheet.size() ? dc->patchSheet[currentPatch] : 1;
        // The current patch may lie on another sheet, whose markers are then refreshed as well.
        // With three sheets, the overview shown and the patch on sheet 2, pages 1 and 3 are
        // updated; if the patch is on the shown page, one update is enough.
        if (s - 1 != page)
            UpdatePatchMarkers(s - 1);
        UpdatePatchMarkers(page);
    }
    ShowStatusDots(page);
}

void CQSVisualizeWindow::clearScanPages()
{
    // The view shows a scene that belongs to one of these pages, so it lets go of it before the
    // pages are deleted.
    if (scanView)
        scanView->setScene(nullptr);
    qDeleteAll(scanPages);
    scanPages.clear();
    scanOverview = nullptr;
    scanSceneRect = QRectF();
}

// Looks up which instrument, layout and size a measurement belongs to, in a catalogue file lying
// in the same folder, and adds their localized names to the three boxes. The boxes are disabled
// first, because the chart of a finished measurement is no longer a choice. Without a catalogue or
// a header in slot 1 nothing is added.
void CQSVisualizeWindow::showMeasurementInCatalogue(const QString &path)
{
    CQSDataCenter *dc = model->dataCenter;
    for (QComboBox *c : {ui->instrumentComboBox, ui->layoutComboBox, ui->sizeComboBox})
        c->setEnabled(false);
    if (editGridWidget)
        editGridWidget->hide();
    if (editGridCheckBox)
        editGridCheckBox->setChecked(false);
    const QDir folder(QFileInfo(path).absolutePath());
    // The listing is unsorted and its first entry is used, so with several catalogues in the
    // folder the file system's order decides.
    const QStringList catalogues = folder.entryList({QStringLiteral("*.cds")}, QDir::Files, QDir::Unsorted);
    if (catalogues.isEmpty() || dc->slotHeaders.size() < 2)
        return;
    (void)dc->setXmlFileName(folder.filePath(catalogues.first())); // always 0
    const SlotHeader header = dc->slotHeaders[1];
    bool ok = false;
    // A missing or unreadable count becomes 0, and the upper limit keeps a damaged one from
    // running the loop for ages.
    const int instruments =
        qBound(0, dc->xmlValues(QStringLiteral("InstrumentCount"), QStringLiteral("Data")).value(0).toInt(&ok), 1000);
    // If no instrument matches, this stays 0 and the layouts of the first instrument are searched.
    int chosen = 0;
    for (int n = 0; n < instruments; ++n) {
        const QString group = QStringLiteral("Instrument_%1").arg(n);
        const QStringList texts = dc->xmlValues(QStringLiteral("Instruments"), group);
        if (texts.isEmpty())
            break; // no such group: the rest of the count is damage
        // The catalogue text only has to contain the header's instrument name. An empty name is
        // ruled out first, since every string contains the empty one.
        if (!header.instrument.isEmpty() && texts.first().contains(header.instrument)) {
            ui->instrumentComboBox->addItem(dc->localizedXmlValue(QStringLiteral("InstrumentName"), group));
            chosen = n;
            break;
        }
    }
    const QString instrument = QStringLiteral("Instrument_%1").arg(chosen);
    const int layouts =
        qBound(0, dc->xmlValues(QStringLiteral("LayoutCount"), instrument).value(0).toInt(), 1000);
    for (int i = 0; i < layouts; ++i) {
        // Group names are built up level by level, for example Instrument_0_Layout_2_Size_1.
        const QString layout = instrument + QStringLiteral("_Layout_%1").arg(i);
        const int sizes = qBound(0, dc->xmlValues(QStringLiteral("SizeCount"), layout).value(0).toInt(), 1000);
        // A layout with neither sizes nor a name does not exist, so the search ends there. One
        // that has a name but no sizes is just passed over.
        if (sizes == 0 && dc->xmlValues(QStringLiteral("LayoutName"), layout).isEmpty())
            break;
        for (int j = 0; j < sizes; ++j) {
            const QString size = layout + QStringLiteral("_Size_%1").arg(j);
            const QStringList files = dc->xmlValues(QStringLiteral("ChartFile"), size);
            if (files.isEmpty())
                break;
            // The chart file name is what ties the measurement to a size. The break leaves only
            // the loop over sizes, so the remaining layouts are still searched.
            if (files.first() == header.chartFileName) {
                ui->layoutComboBox->addItem(dc->localizedXmlValue(QStringLiteral("LayoutName"), layout));
                ui->sizeComboBox->addItem(dc->localizedXmlValue(QStringLiteral("SizeName"), size));
                break;
            }
        }
    }
}

// Makes a clicked patch the current one in the window and the store, then moves page, markers and
// instrument position along with it. DisplayPage connects it to the clicks of the pages it shows.
void CQSVisualizeWindow::SynchronisePatchSelection(int patch)
{
    CQSDataCenter *dc = model->dataCenter;
    if (!dc || patch < 0 || patch >= dc->patchSheet.size())
        return; // numbers outside the chart change nothing
    currentPatch = patch;
    dc->currentPatch = patch;
    DisplayPatch(patch);
    UpdatePatchHighlight();
    const int sheet = dc->patchSheet[patch] - 1;
    const int t = dc->device.deviceType;
    if (isChartReaderDevice(t)) {
        // A chart reader that is measuring keeps its page and recognition.
        if (measureState != newMeasurementMode::NoChoice)
            return;
    }
    // Worked out before UpdateCurrentPage is given the new sheet, so that the comparison is with
    // the page shown at the moment of the click.
    const bool pageChanges = sheet >= 0 && sheet < pageCount && sheet != currentPage;
    UpdateAreaGeometry(sheet);
    UpdateCurrentPage(sheet, true);
    // A patch with sheet number 0 would give -1 here, which is raised to the first sheet.
    dc->currentSheet = qMax(0, sheet);
    // A click on the overview keeps the overview shown.
    if (pageChanges && !(overviewButton && overviewButton->isChecked() && pageCount > 1))
        DisplayPage(sheet);
    if (isChartReaderDevice(t)) {
        if (measureMode)
            emit setRecognitionForTZ6();
    } else if (patch < dc->patchArea.size() && patch < dc->patchRow.size() && patch < dc->patchColumn.size()) {
        // Area, row and column are stored counting from 1 and sent counting from 0: area 1, row 4,
        // column 7 goes out as 0, 3, 6. The size tests cover charts whose position lists are
        // shorter than the patch list.
        emit setGeometries(dc->patchArea[patch] - 1, dc->patchRow[patch] - 1, dc->patchColumn[patch] - 1);
    }
    DisplayPatch(patch);
}

void CQSVisualizeWindow::ChartPagesReset()
{
    // Made here so that each button runs its page change exactly once.
    if (prevPageButton)
        connect(prevPageButton, &CLabelCustom::clicked, this, &CQSVisualizeWindow::ShowPreviousPage,
                Qt::UniqueConnection);
    if (nextPageButton)
        connect(nextPageButton, &CLabelCustom::clicked, this, &CQSVisualizeWindow::ShowNextPage,
                Qt::UniqueConnection);
    // Only clicked() is connected, so unchecking the button from code, as the page buttons do,
    // does not run ShowAllPages as well.
    if (overviewButton)
        connect(overviewButton, &QRadioButton::clicked, this, &CQSVisualizeWindow::ShowAllPages,
                Qt::UniqueConnection);
    currentPage = 0;
    if (chartPageNavWidget)
        chartPageNavWidget->setVisible(pageCount > 1);
    if (pageCount > 1) {
        pageLabelText = pageText(currentPage);
        if (pageLabel)
            pageLabel->setText(pageLabelText);
    }
    for (QRadioButton *b : {overviewButton, scanOverviewButton})
        if (b) {
            // Qt refuses to uncheck the checked button of an exclusive group, so the exclusiveness
            // has to go before setChecked(false) can work.
            b->setAutoExclusive(false);
            b->setChecked(false);
        }
    DisplayPage(0);
}

void CQSVisualizeWindow::ShowNextPage()
{
    // Besides there being nothing to show, a count of zero would make the remainder below divide
    // by zero.
    if (pageCount < 1)
        return;
    ui->horizontalSliderZoom->setValue(0);
    if (scanZoomSlider)
        scanZoomSlider->setValue(0);
    // Turning a page leaves the overview, and its buttons must be off before DisplayPage looks at
    // them.
    for (QRadioButton *b : {overviewButton, scanOverviewButton})
        if (b)
            b->setChecked(false);
    // Wraps round after the last page: with three pages, page 2 is followed by page 0. Coming from
    // the overview, it counts on from the sheet shown before.
    currentPage = (currentPage + 1) % pageCount;
    model->dataCenter->currentSheet = currentPage;
    DisplayPage(currentPage);
}

void CQSVisualizeWindow::ShowPreviousPage()
{
    if (pageCount < 1)
        return;
    ui->horizontalSliderZoom->setValue(0);
    if (scanZoomSlider)
        scanZoomSlider->setValue(0);
    for (QRadioButton *b : {overviewButton, scanOverviewButton})
        if (b)
            b->setChecked(false);
    // Adding pageCount before taking 1 away keeps the value from going negative: page 0 of 3 gives
    // (0 + 3 - 1) % 3 = 2, whereas -1 % 3 would be -1 in C++.
    currentPage = (currentPage + pageCount - 1) % pageCount;
    model->dataCenter->currentSheet = currentPage;
    DisplayPage(currentPage);
}

// Switches between the overview and the last sheet shown. The chart's and the scan view's buttons
// are kept alike whichever was clicked, and both are set before DisplayPage, which reads the
// chart's one.
void CQSVisualizeWindow::ShowAllPages(bool checked)
{
    ui->horizontalSliderZoom->setValue(0);
    if (checked && pageCount > 1) {
        for (QRadioButton *b : {overviewButton, scanOverviewButton})
            if (b)
                b->setChecked(true);
        DisplayPage(pageCount);
        return;
    }
    // Reached when the overview is switched off, and also when it is asked for on a chart of a
    // single page; the button then springs back.
    for (QRadioButton *b : {overviewButton, scanOverviewButton})
        if (b)
            b->setChecked(false);
    DisplayPage(currentPage);
}
