// Opening a chart or measurement into the data window, and its pages.
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"
#include "datawindow/frame/framewidgets.h"

#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"

#include <QAction>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLoggingCategory>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>

namespace {
Q_LOGGING_CATEGORY(lcOpen, "quorin.datawindow.open", QtWarningMsg)

QString suffixOf(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    const int dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot);
}
} // namespace

bool CQSVisualizeWindow::isMeasurementPath(const QString &path)
{
    const QString s = suffixOf(path);
    return s == QLatin1String(".q4meas") || s == QLatin1String(".mdl") || s == QLatin1String(".qn2");
}

bool CQSVisualizeWindow::isEditableMeasurementPath(const QString &path)
{
    const QString s = suffixOf(path);
    return s == QLatin1String(".qn2") || s == QLatin1String(".mdl");
}

bool CQSVisualizeWindow::isChartPath(const QString &path) { return suffixOf(path) == QLatin1String(".cdx"); }

QString CQSVisualizeWindow::bareFileIn(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name == QLatin1String(".") ||
        name == QLatin1String("..") || name.contains(QChar(0)))
        return QString();
    const QString path = folder + '/' + name;
    return QFileInfo(path).isFile() ? path : QString();
}

QString CQSVisualizeWindow::chartPrintFile() const
{
    const CQSDataCenter *dc = model->dataCenter;
    const QString path = dc->dataFilePath;
    const QString folder = path.left(path.lastIndexOf('/'));
    QString file = bareFileIn(folder, dc->chart.printFile);
    if (file.isEmpty()) {
        const int dot = path.lastIndexOf('.');
        if (dot > path.lastIndexOf('/')) {
            const QString pdf = path.left(dot) + QStringLiteral(".pdf");
            if (QFileInfo(pdf).isFile())
                file = pdf;
        }
    }
    return file;
}

bool CQSVisualizeWindow::OpenFile(const QString &path, int type)
{
    CQSDataCenter *dc = model->dataCenter;
    CQSChartView *chartView = model->chartView;
    if (!dc || !chartView)
        return false;
    const bool measurementPath = isMeasurementPath(path);
    const bool chartPath = isChartPath(path);

    ui->editLVPushButton->setEnabled(false);
    listEditAllowed = false;
    if (importMeasurementAction)
        importMeasurementAction->setEnabled(!analyzeMode);
    if (!measurementPath) {
        for (QAction *a : {ui->actionFileSave, exportCgatsAction, exportReferenceAction, exportCxfAction,
                           exportAseAction, exportCsvAction, dataTransferAction})
            if (a)
                a->setEnabled(false);
    }
    for (QAction *a : {chartPrintingAction, openPrintfileAction})
        if (a)
            a->setEnabled(chartPath);

    // Empty the store first, so that a refused file leaves nothing of the previous one.
    currentPatch = 0;
    if (chartScene)
        ui->CQSgraphicsView->setScene(chartScene);
    chartView->clearPages();
    dc->clearMeasurementData();
    dc->measurement = MeasurementDefinition();
    dc->clearChartDefinition(dc->chart);
    chartView->measurementFlag = false;
    chartView->updatePaperWhite();
    pageCount = 0;
    currentPage = 0;
    if (listTable && listTable->model())
        for (int c = 0; c < listTable->model()->columnCount(); ++c)
            listTable->setColumnHidden(c, true);
    dc->referenceSlots.clear();
    dc->chartPatchCounts.clear();
    dc->ensureSlot(1);

    const int read = dc->dataFile ? dc->dataFile->openDataFile(dc->dataSet, path, type) : 1;
    qCDebug(lcOpen) << "read" << path << read << dc->chart.sheets.size() << dc->chart.sheetCount;
    if (read != 0 || dc->chart.sheets.isEmpty() || dc->chart.sheetCount == 0) {
        dc->clearMeasurementData();
        dc->measurement = MeasurementDefinition();
        dc->clearChartDefinition(dc->chart);
        dc->ensureSlot(1);
        return false;
    }

    if (chartPrintFile().isEmpty())
        for (QAction *a : {chartPrintingAction, openPrintfileAction})
            if (a)
                a->setEnabled(false);

    ui->horizontalSliderZoom->setValue(0);
    if (scanZoomSlider)
        scanZoomSlider->setValue(0);
    auto refuse = [&]() {
        chartView->clearPages();
        chartView->measurementFlag = false;
        dc->clearMeasurementData();
        dc->measurement = MeasurementDefinition();
        dc->clearChartDefinition(dc->chart);
        dc->ensureSlot(1);
        pageCount = 0;
        return false;
    };
    if (model->colorCalculator->prepareDisplayTransform(window()->windowHandle()) != 0)
        return refuse();

    chartView->setMeasurementFile(path);
    const bool measured = chartView->hasMeasurement();
    if (measured) {
        const auto &ms = dc->measurement.sheets;
        const auto &cs = dc->chart.sheets;
        if (ms.size() != cs.size() || ms.isEmpty() || quint32(ms[0].patches.size()) != cs[0].patchCount)
            return refuse();
        int deviceType = dc->measurement.deviceType;
        if (deviceType == 0 && dc->slotHeaders.size() > 1 && !dc->slotHeaders[1].instrument.isEmpty())
            deviceType = dc->parameterIndex(QStringLiteral("DeviceType"), dc->slotHeaders[1].instrument);
        if (deviceType >= 11 && deviceType <= 14) {
            if (deviceType == 14 && dc->slotHeaders.size() > 1) {
                displayCondition[0] = dc->slotHeaders[1].measurementCondition;
                displayCondition[1] = dc->slotHeaders[1].illuminant;
                displayCondition[2] = dc->slotHeaders[1].observer;
            } else if (deviceType != 14) {
                displayCondition[0] = deviceType - 11;
            }
            chartView->updatePaperWhite();
        }
    }

    const int coloured = chartView->updatePatchColors(false);
    if (coloured != 0 || chartView->createPages() != 0) {
        qCDebug(lcOpen) << "patch colours" << coloured;
        return refuse();
    }
    pageCount = int(dc->chart.sheetCount);
    dc->sheetCount = pageCount;
    deviceChannelCount = dc->slotHeaders.isEmpty() ? 0 : dc->slotHeaders[0].deviceChannelCount;
    if (measured)
        chartView->calculateDisplayValues(2);

    ChartPagesReset();
    chartScale = float(ui->CQSgraphicsView->transform().m11());

    const QString name = currentPath.isEmpty() ? path.mid(path.lastIndexOf('/') + 1)
                                               : currentPath.mid(currentPath.lastIndexOf('/') + 1);
    ui->measureFileNameLabel->setText(name);
    ui->dockMeasureFileLabel->setText(name);
    ui->dataMeasureFileLABLabel->setText(name);

    if (measurementPath && dc->slotHeaders.size() > 1)
        dc->slotHeaders[1].instrument = dc->parameterText(QStringLiteral("DeviceType"), dc->measurement.deviceType);

    const qint32 first = dc->firstUnmeasuredPatch();
    if (first >= 0) {
        currentPatch = first;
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
        for (QAction *a : {ui->actionFileSave, exportCgatsAction, exportReferenceAction, exportCxfAction,
                           exportAseAction, exportCsvAction, dataTransferAction})
            if (a)
                a->setEnabled(true);
    }

    const bool editable = isEditableMeasurementPath(path);
    ui->editLVPushButton->setEnabled(editable);
    listEditAllowed = editable;
    return true;
}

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
    ui->CQSgraphicsView->setSceneRect(view->scene()->itemsBoundingRect());
    if (page < pageCount) {
        currentPage = page;
        pageLabelText = QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount);
        if (pageLabel)
            pageLabel->setText(pageLabelText);
    }
}

void CQSVisualizeWindow::SynchronisePatchSelection(int patch)
{
    CQSDataCenter *dc = model->dataCenter;
    if (!dc || patch < 0 || patch >= dc->patchSheet.size())
        return; // numbers outside the chart change nothing
    currentPatch = patch;
    dc->currentPatch = patch;
    const int sheet = dc->patchSheet[patch] - 1;
    if (sheet >= 0 && sheet < pageCount && sheet != currentPage) {
        currentPage = sheet;
        dc->currentSheet = sheet;
        pageLabelText = QStringLiteral("Page %1 of %2").arg(sheet + 1).arg(pageCount);
        if (pageLabel)
            pageLabel->setText(pageLabelText);
        // A click on the overview keeps the overview shown.
        if (!(overviewButton && overviewButton->isChecked() && pageCount > 1))
            DisplayPage(sheet);
    }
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
    if (overviewButton)
        connect(overviewButton, &QRadioButton::clicked, this, &CQSVisualizeWindow::ShowAllPages,
                Qt::UniqueConnection);
    currentPage = 0;
    if (chartPageNavWidget)
        chartPageNavWidget->setVisible(pageCount > 1);
    if (pageCount > 1) {
        pageLabelText = QStringLiteral("Page %1 of %2").arg(currentPage + 1).arg(pageCount);
        if (pageLabel)
            pageLabel->setText(pageLabelText);
    }
    for (QRadioButton *b : {overviewButton, scanOverviewButton})
        if (b) {
            b->setAutoExclusive(false);
            b->setChecked(false);
        }
    DisplayPage(0);
}

void CQSVisualizeWindow::ShowNextPage()
{
    if (pageCount < 1)
        return;
    ui->horizontalSliderZoom->setValue(0);
    if (scanZoomSlider)
        scanZoomSlider->setValue(0);
    for (QRadioButton *b : {overviewButton, scanOverviewButton})
        if (b)
            b->setChecked(false);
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
    currentPage = (currentPage + pageCount - 1) % pageCount;
    model->dataCenter->currentSheet = currentPage;
    DisplayPage(currentPage);
}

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
    for (QRadioButton *b : {overviewButton, scanOverviewButton})
        if (b)
            b->setChecked(false);
    DisplayPage(currentPage);
}
