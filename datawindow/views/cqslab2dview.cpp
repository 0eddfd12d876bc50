// The Lab 2D view: a*b*, L*, ∆C* and ∆E charts of the measurement against a reference
// as G7 gamut, gamut plot or drift indicator.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "app/widgets/mycustomabchart.h"
#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/views/labpointlayer.h"
#include "ui_visualizewindow.h"

#include <QFrame>
#include <QGraphicsView>
#include <QPainter>
#include <QSaveFile>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <QCheckBox>
#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>
#include <cmath>

using namespace QtCharts;

namespace {

// The G7 keys: "Bk-k100" is the word the patch groups give black solids.
const QStringList &g7Keys()
{
    static const QStringList keys{"So_C", "So_G", "So_Y", "So_R", "So_M", "So_B", "WtPt", "Bk-k100", "Bk-3c", "Bk-4c"};
    return keys;
}
const QStringList &solidKeys()
{
    static const QStringList keys{"So_C", "So_G", "So_Y", "So_R", "So_M", "So_B"};
    return keys;
}
const QStringList &outlineKeys()
{
    static const QStringList keys{"So_C", "So_G", "So_Y", "So_R", "So_M", "So_B", "So_C"};
    return keys;
}

LabPointLayer *layerOf(QChart *chart)
{
    return chart ? chart->findChild<LabPointLayer *>() : nullptr;
}

// Removes every series but the point layer's anchor, and the layer's points.
void clearChart(QChart *chart)
{
    LabPointLayer *layer = layerOf(chart);
    for (QAbstractSeries *series : chart->series()) {
        if (layer && series == layer->anchor())
            continue;
        chart->removeSeries(series);
        delete series;
    }
    if (layer)
        layer->clearPoints();
}

QChart *columnChart(const QString &title, QValueAxis *&xAxis, QValueAxis *&yAxis, double low, double high)
{
    auto *chart = new QChart;
    chart->setMinimumSize(150, 400);
    chart->setMaximumSize(150, 400);
    chart->setTitle(title);
    chart->setMargins(QMargins(0, 0, 0, 14));
    chart->legend()->hide();
    xAxis = new QValueAxis;
    xAxis->setRange(0, 2);
    xAxis->setGridLineVisible(false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    xAxis->hide();
    yAxis = new QValueAxis;
    yAxis->setRange(low, high);
    yAxis->setLabelFormat(QStringLiteral("%.1f"));
    yAxis->setGridLineVisible(true);
    chart->addAxis(yAxis, Qt::AlignLeft);
    auto *layer = new LabPointLayer(chart);
    layer->anchor()->attachAxis(xAxis);
    layer->anchor()->attachAxis(yAxis);
    return chart;
}

QLineSeries *line(QChart *chart, QAbstractAxis *x, QAbstractAxis *y, const QPen &pen, const QVector<QPointF> &points,
                  const QString &name = QString())
{
    auto *series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    for (const QPointF &p : points)
        series->append(p);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return series;
}

QString statText(const QVector<float> &values)
{
    if (values.isEmpty())
        return QStringLiteral("–");
    double sum = 0;
    float maximum = values.first();
    for (float v : values) {
        sum += double(v);
        maximum = std::max(maximum, v);
    }
    return QStringLiteral("Ø %1<br>max %2").arg(sum / values.size(), 0, 'f', 2).arg(double(maximum), 0, 'f', 2);
}

} // namespace

void CQSVisualizeWindow::SetupLABTab()
{
    ui->mainTabwidget->setTabEnabled(3, false);
    ui->tab2DLAB->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tab2DLAB, &QWidget::customContextMenuRequested, this, &CQSVisualizeWindow::showContextMenu);
    ui->LABSettingComboBox->clear();
    ui->LABSettingComboBox->addItem(QIcon(), tr(" - please select - "), QStringLiteral("please select"));
    ui->LABSettingComboBox->addItem(QIcon(), tr("Gamut Plot - G7"), QStringLiteral("Gamut Plot - G7"));
    ui->LABSettingComboBox->addItem(QIcon(), tr("Gamut Plot"), QStringLiteral("Gamut Plot"));
    ui->LABSettingComboBox->addItem(QIcon(), tr("Drift Indicator"), QStringLiteral("Drift Indicator"));
    ui->LABViewComboBox->clear();
    ui->LABViewComboBox->addItem(tr("Standard"), QStringLiteral("Standard"));
    ui->sortingLABComboBox->clear();
    const QPair<const char *, QString> orders[] = {
        {"Sequence", tr("Sequence")},
        {"L Ascending", tr("L* (↑)")},
        {"L Descending*", tr("L* (↓)")},
        {"deltaE00 Ascending", tr("∆E₀₀ (↑)")},
        {"deltaE00 Descending", tr("∆E₀₀ (↓)")},
        {"deltaEab Ascending", tr("∆E*ab (↑)")},
        {"deltaEab Descending", tr("∆E*ab (↓)")},
    };
    for (const auto &order : orders)
        ui->sortingLABComboBox->addItem(order.second, QLatin1String(order.first));
    setDeltaESortItemsEnabled(false);
    ui->sliderPatchLeftLabel->setStyleSheet(QStringLiteral(" QLabel { color: rgb(180,180,180);}"));
    ui->sliderPatchRightLabel->setStyleSheet(QStringLiteral(" QLabel { color: rgb(180,180,180);}"));
    ui->sliderPatchMidLabel->setStyleSheet(QStringLiteral(" QLabel { color: rgb(0,0,0);}"));
    const QString resources = model->resourcesPath;
    ui->leftViewLABLabel->setPixmap(QPixmap(resources + QStringLiteral("/Backward.png")));
    ui->rightViewLABLabel->setPixmap(QPixmap(resources + QStringLiteral("/Closed.png")));
    ui->viewNumberLABLabel->setText(QStringLiteral("1 / 1"));
    ui->viewNumberLABLabel->setAlignment(Qt::AlignCenter);
    for (QWidget *button : {ui->optionLABSettingPushButton, ui->addLABSettingPushButton, ui->removeLABSettingPushButton,
                            static_cast<QPushButton *>(ui->sortOptionLABPushButton)}) {
        button->hide();
        button->setEnabled(false);
    }
    ui->LABSIMCheckBox->hide();
    ui->LABVectorCheckBox->hide();
    ui->zoomLABHorizontalLayout->hide();
    ui->zoomLABHorizontalSlider->setRange(-16, -2);
    ui->zoomLABHorizontalSlider->setTickInterval(2);
    ui->zoomLABHorizontalSlider->setTickPosition(QSlider::TicksBelow);
    ui->dataMeasureImageLABLabel->setPixmap(QPixmap(resources + QStringLiteral("/Lab2D_Checkbox_Measurement.png")));
    ui->dataRefImageLABLabel->setPixmap(QPixmap(resources + QStringLiteral("/Lab2D_Checkbox_Reference.png")));
    ui->dataDriftAverageImageLABLabel->clear();
    ui->dataDriftAverageLABLabel->clear();
    labSortOrder.clear();
    labShownCount = 0;
    abTolerance = 0;
    driftRange = 8;
    deltaEAxisMaximum = 0;
    const QPair<QCheckBox *, QPair<const char *, QString>> boxes[] = {
        {ui->LABMeasCheckBox, {"/Lab2D_Checkbox_Measurement.png", tr("Measurement Points")}},
        {ui->LABRefCheckBox, {"/Lab2D_Checkbox_Reference.png", tr("Reference Points")}},
        {ui->LABGridCheckBox, {"/Lab2D_Checkbox_Grid.png", tr("Grid")}},
        {ui->LABSpiralWebCheckBox, {"/Lab2D_Checkbox_Gamut.png", tr("Gamut Lines")}},
    };
    for (const auto &box : boxes) {
        box.first->setIcon(QIcon(resources + QLatin1String(box.second.first)));
        box.first->setToolTip(box.second.second);
    }

    driftTextPanel = new QWidget(ui->tab2DLAB);
    auto *textRow = new QHBoxLayout(driftTextPanel);
    driftTextLabel = new QLabel(driftTextPanel);
    driftTextLabel->setFixedWidth(400);
    deltaLTextLabel = new QLabel(driftTextPanel);
    deltaCTextLabel = new QLabel(driftTextPanel);
    deltaETextLabel = new QLabel(driftTextPanel);
    for (QLabel *label : {driftTextLabel, deltaLTextLabel, deltaCTextLabel, deltaETextLabel}) {
        if (label != driftTextLabel)
            label->setFixedWidth(150);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::RichText);
        textRow->addWidget(label);
    }

    abChart = new MyCustomABChart(model);
    abChart->legend()->hide();
    abChart->setMinimumSize(400, 400);
    abChart->setMaximumSize(400, 400);
    abChart->setMargins(QMargins(-1, 0, 0, 0));
    abChart->setAcceptHoverEvents(true);
    abChart->setTitle(QStringLiteral("a*b*"));
    aAxis = new QValueAxis;
    bAxis = new QValueAxis;
    for (QValueAxis *axis : {aAxis, bAxis}) {
        axis->setRange(-100, 100);
        axis->setLabelFormat(QStringLiteral("%.1f"));
        axis->setGridLineVisible(true);
    }
    abChart->addAxis(aAxis, Qt::AlignBottom);
    abChart->addAxis(bAxis, Qt::AlignLeft);
    auto *abLayer = new LabPointLayer(abChart);
    abLayer->anchor()->attachAxis(aAxis);
    abLayer->anchor()->attachAxis(bAxis);
    abChartView = new QChartView(abChart);
    abChartView->setRenderHint(QPainter::Antialiasing);
    abChart->addGradientFrame();

    lChart = columnChart(QStringLiteral("L*"), lXAxis, lAxis, -100, 100);
    lChartView = new QChartView(lChart);
    deltaCChart = columnChart(QStringLiteral("∆C*"), deltaCXAxis, deltaCAxis, 0, 100);
    deltaCChartView = new QChartView(deltaCChart);
    deltaEChart = columnChart(QStringLiteral("∆E₀₀  ∆E*ab"), deltaEXAxis, deltaEAxis, 0, 20);
    deltaEChartView = new QChartView(deltaEChart);
    for (QChartView *view : {abChartView, lChartView, deltaCChartView, deltaEChartView})
        view->setRenderHint(QPainter::Antialiasing);

    auto *chartRow = new QHBoxLayout;
    for (QChartView *view : {abChartView, lChartView, deltaCChartView, deltaEChartView})
        chartRow->addWidget(view);
    auto *rule = new QFrame(ui->tab2DLAB);
    rule->setFrameShape(QFrame::HLine);
    ui->LABGraphVerticalLayout->addWidget(rule);
    ui->LABGraphVerticalLayout->addWidget(driftTextPanel);
    ui->LABGraphVerticalLayout->addLayout(chartRow);
    ui->LABGraphVerticalLayout->addItem(new QSpacerItem(20, 200, QSizePolicy::Expanding, QSizePolicy::Minimum));

    ui->LABGridCheckBox->setChecked(true);
    ui->LABMeasCheckBox->setChecked(true);
    ui->LABSpiralWebCheckBox->setChecked(true);
    ui->LABRefCheckBox->setEnabled(false);
    ui->LABRefCheckBox->setChecked(false);
    driftTextPanel->hide();
    clearLABCharts();

    connect(ui->LABSettingComboBox, qOverload<int>(&QComboBox::activated), this,
            &CQSVisualizeWindow::LABSettingComboBoxActivated);
    connect(ui->sortingLABComboBox, qOverload<int>(&QComboBox::activated), this,
            &CQSVisualizeWindow::sortingLABComboBoxActivated);
    connect(ui->LABMeasCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::LABMeasCheckBoxSelected);
    connect(ui->LABRefCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::LABRefCheckBoxSelected);
    connect(ui->LABGridCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::LABGridCheckBoxSelected);
    connect(ui->LABSpiralWebCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::LABSpiralWebCheckBoxSelected);
}

void CQSVisualizeWindow::clearLABCharts()
{
    clearChart(deltaCChart);
    deltaCChartView->hide();
    clearChart(abChart);
    clearChart(lChart);
    clearChart(deltaEChart);
    abChart->setTitle(QStringLiteral("a*b*"));
    lChart->setTitle(QStringLiteral("L*"));
    deltaEChart->setTitle(QStringLiteral("∆E₀₀  ∆E*ab"));
}

int CQSVisualizeWindow::labReferenceSlot() const
{
    return model->dataCenter->referenceSlot(QStringLiteral("Reference_") + ui->referenceNumberComboBox->currentText());
}

bool CQSVisualizeWindow::hasValidReference() const
{
    const int slot = labReferenceSlot();
    return !ui->referenceNumberComboBox->currentText().isEmpty() && slot != 0 && slot < model->dataCenter->lab.size();
}

void CQSVisualizeWindow::setDeltaESortItemsEnabled(bool enabled)
{
    auto *items = qobject_cast<QStandardItemModel *>(ui->sortingLABComboBox->model());
    if (!items)
        return;
    for (int i = qMax(0, items->rowCount() - 4); i < items->rowCount(); ++i)
        if (QStandardItem *item = items->item(i))
            item->setEnabled(enabled);
}

QList<int> CQSVisualizeWindow::labPatchesWith(const QStringList &keys, bool firstPerKey) const
{
    // The list's Attributes column holds the chart's words together with the computed
    // groups, so charts without stored attributes find their solids too.
    QList<int> result;
    const int rows = listModel->rowCount();
    auto attributes = [this](int i) {
        const QStandardItem *item = listModel->item(i, 83);
        return item ? item->text() : QString();
    };
    if (firstPerKey) {
        for (const QString &key : keys)
            for (int i = 0; i < rows; ++i)
                if (attributes(i).contains(key)) {
                    result.append(i);
                    break;
                }
        return result;
    }
    for (int i = 0; i < rows; ++i) {
        const QString text = attributes(i);
        for (const QString &key : keys)
            if (text.contains(key)) {
                result.append(i);
                break;
            }
    }
    return result;
}

void CQSVisualizeWindow::addLabPoints(const QList<int> &patches, bool reference)
{
    const CQSDataCenter *dc = model->dataCenter;
    const int slot = reference ? labReferenceSlot() : 1;
    if (slot < 0 || slot >= dc->lab.size())
        return;
    const QVector<float> &lab = dc->lab[slot];
    const QVector<float> colours = dc->displayRgb.value(1);
    LabPointLayer *ab = layerOf(abChart);
    LabPointLayer *l = layerOf(lChart);
    for (int p : patches) {
        if (p < 0 || (p + 1) * 3 > lab.size() || lab[p * 3] == -1.0f)
            continue;
        QColor fill(Qt::white);
        if ((p + 1) * 3 <= colours.size() && colours[p * 3] >= 0)
            fill = QColor(qBound(0, int(colours[p * 3]), 255), qBound(0, int(colours[p * 3 + 1]), 255),
                          qBound(0, int(colours[p * 3 + 2]), 255));
        ab->addPoint({QPointF(lab[p * 3 + 1], lab[p * 3 + 2]), fill, reference, 10});
        l->addPoint({QPointF(reference ? 1.5 : 1.0, lab[p * 3]), fill, reference, 10});
    }
}

void CQSVisualizeWindow::drawAxisCross()
{
    const bool drift = ui->LABSettingComboBox->currentData().toString() == QLatin1String("Drift Indicator");
    const double r = drift ? driftRange : 100;
    aAxis->setRange(-r, r);
    bAxis->setRange(-r, r);
    lAxis->setRange(drift ? -r : 0, r);
    deltaCAxis->setRange(-r, r);
    deltaEAxis->setRange(0, double(deltaEAxisMaximum > 0 ? deltaEAxisMaximum : 20));
    const QPen pen(QColor(0, 0, 0), 1);
    line(abChart, aAxis, bAxis, pen, {{-r, 0}, {r, 0}});
    line(abChart, aAxis, bAxis, pen, {{0, -r}, {0, r}});
}

void CQSVisualizeWindow::LABSettingComboBoxActivated(int)
{
    const QString kind = ui->LABSettingComboBox->currentData().toString();
    const CQSDataCenter *dc = model->dataCenter;
    auto dataPanel = [&] {
        ui->dataMeasureFileLABLabel->setText(currentPath.mid(currentPath.lastIndexOf(QLatin1Char('/')) + 1));
        ui->dataRefFileLABLabel->setText(customOnChange ? QStringLiteral("Custom") : dc->analysisRule.name);
        ui->dataDriftAverageImageLABLabel->clear();
        ui->dataDriftAverageLABLabel->clear();
    };
    auto dashLabels = [&] {
        ui->sliderPatchLeftLabel->setText(QStringLiteral(" - "));
        ui->sliderPatchMidLabel->setText(QStringLiteral("    -    "));
        ui->sliderPatchRightLabel->setText(QStringLiteral(" - "));
    };
    auto sliderReset = [&] {
        const QSignalBlocker blocker(ui->patchesLABHorizontalSlider);
        ui->patchesLABHorizontalSlider->setValue(100);
        labShownCount = dc->patchIds.isEmpty() ? 0 : dc->patchIds[0].size();
    };
    if (kind == QLatin1String("please select") || kind.isEmpty()) {
        abChart->hideGradientFrame();
        driftTextPanel->hide();
        clearChart(abChart);
        clearChart(lChart);
        clearChart(deltaEChart);
        ui->zoomLABHorizontalLayout->hide();
        dataPanel();
        ui->patchesLABHorizontalSlider->setEnabled(false);
        ui->sortingLABComboBox->setEnabled(false);
        ui->LABSpiralWebCheckBox->show();
        ui->sortingLABComboBox->setCurrentIndex(-1);
        dashLabels();
        return;
    }
    if (!model->chartView || !model->chartView->hasMeasurement())
        return;
    const bool reference = hasValidReference();
    ui->LABRefCheckBox->setEnabled(reference);
    if (kind == QLatin1String("Drift Indicator")) {
        driftTextPanel->show();
        ui->LABMeasCheckBox->setToolTip(tr("PatchColors"));
        ui->LABRefCheckBox->setToolTip(tr("Monochrome"));
        ui->LABRefCheckBox->setChecked(false);
        ui->dataMeasureFileLABLabel->setText(tr("PatchColors"));
        ui->dataRefFileLABLabel->setText(tr("Monochrome"));
        ui->dataDriftAverageImageLABLabel->setPixmap(QPixmap(model->resourcesPath + QStringLiteral("/Lab2D_Checkbox_Drift.png")));
        ui->dataDriftAverageLABLabel->setText(tr("Drift / Average"));
        abChart->setMargins(QMargins(-7, 0, 0, 0));
        ui->zoomLABHorizontalLayout->show();
        ui->LABSpiralWebCheckBox->hide();
        ui->patchesLABHorizontalSlider->setEnabled(true);
        sliderReset();
        ui->sortingLABComboBox->setEnabled(true);
        ui->zoomLABHorizontalSlider->setEnabled(false);
        ui->scalingLABCheckBox->setChecked(true);
        setDeltaESortItemsEnabled(reference);
        if (reference) {
            ui->sortingLABComboBox->setCurrentIndex(3);
            sortingLABComboBoxActivated(3);
        } else {
            ui->sortingLABComboBox->setEnabled(false);
            ui->sortingLABComboBox->setCurrentIndex(-1);
            ui->patchesLABHorizontalSlider->setEnabled(false);
            drawDriftView();
        }
        return;
    }
    abChart->hideGradientFrame();
    driftTextPanel->hide();
    abChart->setMargins(QMargins(-1, 0, 0, 0));
    ui->LABMeasCheckBox->setToolTip(tr("Measurement Points"));
    ui->LABRefCheckBox->setToolTip(tr("Reference Points"));
    dataPanel();
    ui->zoomLABHorizontalLayout->hide();
    ui->LABSpiralWebCheckBox->show();
    if (kind == QLatin1String("Gamut Plot - G7")) {
        ui->patchesLABHorizontalSlider->setEnabled(false);
        ui->sortingLABComboBox->setCurrentIndex(-1);
        sortingLABComboBoxActivated(-1);
        ui->sortingLABComboBox->setEnabled(false);
        dashLabels();
        return;
    }
    // Gamut Plot
    ui->patchesLABHorizontalSlider->setEnabled(true);
    sliderReset();
    ui->sortingLABComboBox->setEnabled(true);
    ui->sortingLABComboBox->setCurrentIndex(0);
    setDeltaESortItemsEnabled(reference);
    sortingLABComboBoxActivated(ui->sortingLABComboBox->currentIndex());
}

void CQSVisualizeWindow::sortingLABComboBoxActivated(int index)
{
    const CQSDataCenter *dc = model->dataCenter;
    const int patches = dc->patchIds.isEmpty() ? 0 : dc->patchIds[0].size();
    labSortOrder.clear();
    if (index >= 0) {
        for (int i = 0; i < patches; ++i)
            labSortOrder.append(i);
        const QString order = ui->sortingLABComboBox->itemData(index).toString();
        const QVector<float> lab = dc->lab.value(1);
        const QVector<float> &e00 = dc->viewArrays.deltaE00;
        const QVector<float> &eab = dc->viewArrays.deltaEab;
        // Arrays shorter than the chart sort their missing patches last.
        auto value = [](const QVector<float> &v, int i, int stride, int offset) {
            const int at = i * stride + offset;
            return at < v.size() ? v[at] : std::numeric_limits<float>::infinity();
        };
        std::function<float(int)> key;
        bool descending = order.contains(QLatin1String("Descending"));
        if (order.startsWith(QLatin1String("L ")))
            key = [&](int i) { return value(lab, i, 3, 0); };
        else if (order.startsWith(QLatin1String("deltaE00")))
            key = [&](int i) { return value(e00, i, 1, 0); };
        else if (order.startsWith(QLatin1String("deltaEab")))
            key = [&](int i) { return value(eab, i, 1, 0); };
        if (key)
            std::stable_sort(labSortOrder.begin(), labSortOrder.end(), [&](int a, int b) {
                const float x = key(a), y = key(b);
                if (std::isinf(x) != std::isinf(y))
                    return std::isinf(y);
                return descending ? x > y : x < y;
            });
    }
    {
        const QSignalBlocker blocker(ui->patchesLABHorizontalSlider);
        ui->patchesLABHorizontalSlider->setValue(100);
    }
    labShownCount = labSortOrder.size();
    if (ui->LABSettingComboBox->currentData().toString() == QLatin1String("Drift Indicator"))
        drawDriftView();
    else
        drawGamutView();
}

void CQSVisualizeWindow::LABMeasCheckBoxSelected()
{
    if (!model->chartView || !model->chartView->hasMeasurement())
        return;
    const QString kind = ui->LABSettingComboBox->currentData().toString();
    if (!ui->LABMeasCheckBox->isChecked()) {
        if (kind == QLatin1String("Drift Indicator"))
            drawDriftView();
        else
            drawGamutView();
        return;
    }
    if (kind == QLatin1String("Gamut Plot - G7"))
        addLabPoints(labPatchesWith(g7Keys(), false), false);
    else if (kind == QLatin1String("Gamut Plot"))
        addLabPoints(labSortOrder.mid(0, labShownCount).toList(), false);
    else if (kind == QLatin1String("Drift Indicator"))
        drawDriftView();
}

void CQSVisualizeWindow::LABRefCheckBoxSelected()
{
    if (!model->chartView || !model->chartView->hasMeasurement())
        return;
    const QString kind = ui->LABSettingComboBox->currentData().toString();
    if (!ui->LABRefCheckBox->isChecked()) {
        if (kind == QLatin1String("Drift Indicator"))
            drawDriftView();
        else
            drawGamutView();
        return;
    }
    if (!hasValidReference())
        return;
    if (kind == QLatin1String("Gamut Plot - G7"))
        addLabPoints(labPatchesWith(g7Keys(), false), true);
    else if (kind == QLatin1String("Gamut Plot"))
        addLabPoints(labSortOrder.mid(0, labShownCount).toList(), true);
    else if (kind == QLatin1String("Drift Indicator"))
        drawDriftView();
}

void CQSVisualizeWindow::LABGridCheckBoxSelected()
{
    aAxis->setGridLineVisible(ui->LABGridCheckBox->isChecked());
    bAxis->setGridLineVisible(ui->LABGridCheckBox->isChecked());
}

void CQSVisualizeWindow::LABSpiralWebCheckBoxSelected()
{
    if (!model->chartView || !model->chartView->hasMeasurement())
        return;
    if (!ui->LABSpiralWebCheckBox->isChecked()) {
        drawGamutView();
        return;
    }
    const CQSDataCenter *dc = model->dataCenter;
    const QVector<float> lab = dc->lab.value(1);
    const bool reference = hasValidReference();
    const QVector<float> refLab = reference ? dc->lab.value(labReferenceSlot()) : QVector<float>();
    auto ab = [](const QVector<float> &v, int p, QPointF &out) {
        if (p < 0 || (p + 1) * 3 > v.size() || v[p * 3] == -1.0f)
            return false;
        out = QPointF(v[p * 3 + 1], v[p * 3 + 2]);
        return true;
    };
    const QList<int> solids = labPatchesWith(solidKeys(), false);
    const QList<int> whites = labPatchesWith({QStringLiteral("WtPt")}, false);
    const int white = whites.isEmpty() ? 0 : whites.first();
    QPen dashed(Qt::black, 2, Qt::DashLine);
    QPen dotted(Qt::gray, 2, Qt::DotLine);
    for (int solid : solids) {
        QPointF from, to;
        if (ab(lab, white, from) && ab(lab, solid, to))
            line(abChart, aAxis, bAxis, dashed, {from, to});
        if (reference && ab(refLab, white, from) && ab(refLab, solid, to))
            line(abChart, aAxis, bAxis, dotted, {from, to});
    }
    QVector<QPointF> meas, ref;
    for (int p : labPatchesWith(outlineKeys(), true)) {
        QPointF at;
        if (ab(lab, p, at))
            meas.append(at);
        if (reference && ab(refLab, p, at))
            ref.append(at);
    }
    line(abChart, aAxis, bAxis, QPen(Qt::black, 2), meas, QStringLiteral("Meas"));
    line(abChart, aAxis, bAxis, QPen(Qt::gray, 2), ref, QStringLiteral("Ref"));
}

void CQSVisualizeWindow::drawGamutView()
{
    clearLABCharts();
    drawAxisCross();
    if (!model->chartView || !model->chartView->hasMeasurement())
        return;
    if (ui->LABMeasCheckBox->isChecked())
        LABMeasCheckBoxSelected();
    if (ui->LABRefCheckBox->isChecked())
        LABRefCheckBoxSelected();
    if (ui->LABSpiralWebCheckBox->isChecked())
        LABSpiralWebCheckBoxSelected();
    if (!hasValidReference())
        return;
    const CQSDataCenter *dc = model->dataCenter;
    const QString kind = ui->LABSettingComboBox->currentData().toString();
    LabPointLayer *layer = layerOf(deltaEChart);
    const QVector<float> colours = dc->displayRgb.value(1);
    auto colourOf = [&colours](int p) {
        if ((p + 1) * 3 > colours.size() || colours[p * 3] < 0)
            return QColor(Qt::white);
        return QColor(qBound(0, int(colours[p * 3]), 255), qBound(0, int(colours[p * 3 + 1]), 255),
                      qBound(0, int(colours[p * 3 + 2]), 255));
    };
    if (kind == QLatin1String("Gamut Plot")) {
        const QVector<float> &e00 = dc->viewArrays.deltaE00;
        const QVector<float> &eab = dc->viewArrays.deltaEab;
        for (int i = 0; i < labShownCount && i < labSortOrder.size(); ++i) {
            const int p = labSortOrder[i];
            if (p < e00.size())
                layer->addPoint({QPointF(0.5, e00[p]), colourOf(p), false, 9});
            if (p < eab.size())
                layer->addPoint({QPointF(1.5, eab[p]), colourOf(p), false, 9});
        }
    } else if (kind == QLatin1String("Gamut Plot - G7")) {
        const QVector<float> lab = dc->lab.value(1);
        const QVector<float> ref = dc->lab.value(labReferenceSlot());
        for (int p : labPatchesWith(outlineKeys(), true)) {
            if ((p + 1) * 3 > lab.size() || (p + 1) * 3 > ref.size())
                continue;
            const float e = model->colorCalculator->deltaE00(lab.constData() + p * 3, ref.constData() + p * 3);
            layer->addPoint({QPointF(1.0, e), colourOf(p), false, 9});
        }
    }
}

void CQSVisualizeWindow::drawDriftView()
{
    clearLABCharts();
    deltaCChartView->show();
    drawAxisCross();
    if (!model->chartView || !model->chartView->hasMeasurement())
        return;
    const CQSDataCenter *dc = model->dataCenter;
    const ViewArrays &v = dc->viewArrays;
    // ∆L*, ∆a*, ∆b*, ∆C* hold one entry per analysed patch in the order of the
    // analysis' patch list; ∆E00 one entry per patch index.
    const bool monochrome = ui->LABRefCheckBox->isChecked();
    const QVector<float> colours = dc->displayRgb.value(1);
    QVector<float> dL, dC, dE;
    const int analysed = std::min({int(matchingPatches.size()), int(v.deltaA.size()), int(v.deltaB.size())});
    QSet<int> shown;
    for (int i = 0; i < labShownCount && i < labSortOrder.size(); ++i)
        shown.insert(labSortOrder[i]);
    for (int i = 0; i < analysed; ++i) {
        const int p = matchingPatches[i];
        if (!labSortOrder.isEmpty() && !shown.contains(p))
            continue;
        QColor fill(Qt::black);
        if (!monochrome && (p + 1) * 3 <= colours.size() && colours[p * 3] >= 0)
            fill = QColor(qBound(0, int(colours[p * 3]), 255), qBound(0, int(colours[p * 3 + 1]), 255),
                          qBound(0, int(colours[p * 3 + 2]), 255));
        layerOf(abChart)->addPoint({QPointF(v.deltaA[i], v.deltaB[i]), fill, false, 8});
        if (i < v.deltaL.size()) {
            layerOf(lChart)->addPoint({QPointF(1.0, v.deltaL[i]), fill, false, 8});
            dL.append(std::fabs(v.deltaL[i]));
        }
        if (i < v.deltaC.size()) {
            layerOf(deltaCChart)->addPoint({QPointF(1.0, v.deltaC[i]), fill, false, 8});
            dC.append(std::fabs(v.deltaC[i]));
        }
        if (p >= 0 && p < v.deltaE00.size()) {
            layerOf(deltaEChart)->addPoint({QPointF(1.0, v.deltaE00[p]), fill, false, 8});
            dE.append(v.deltaE00[p]);
        }
    }
    deltaLTextLabel->setText(QStringLiteral("|∆L*|<br>") + statText(dL));
    deltaCTextLabel->setText(QStringLiteral("|∆C*|<br>") + statText(dC));
    deltaETextLabel->setText(QStringLiteral("∆E₀₀<br>") + statText(dE));
    driftTextLabel->setText(tr("Patches") + QStringLiteral(": %1").arg(dE.size()));
}

bool CQSVisualizeWindow::saveChartImage(QGraphicsView *view, const QString &filePath, int width, int height)
{
    if (!view || !view->scene())
        return false;
    const int r = qMax(1, int(view->devicePixelRatioF()));
    const QRectF scene = view->scene()->sceneRect();
    const float sw = float(scene.width());
    const float sh = float(scene.height());
    int w = width;
    int h = height;
    if (w == 0 && h == 0) {
        w = int(sw * float(r));
        h = int(sh * float(r));
    } else if (w == 0 && sh > 0) {
        w = int(float(h) / sh * sw * float(r));
        h = h * r;
    } else if (h == 0 && sw > 0) {
        h = int(float(w) / sw * sh * float(r));
        w = w * r;
    }
    if (w <= 0 || h <= 0)
        return false;
    QPixmap picture(w, h);
    picture.setDevicePixelRatio(1);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        if (model->dataCenter->analysisRule.name.contains(QLatin1String("Drift"))
            && filePath.contains(QLatin1String("/abChart.png"))) {
            const QPixmap grabbed = view->grab(QRect(9, 12, int(scene.width()) - 10, int(scene.height()) - 12));
            painter.drawPixmap(QRect(23, 27, w, h), grabbed);
        } else {
            view->scene()->render(&painter, QRectF(0, 0, w, h), scene, Qt::KeepAspectRatio);
        }
    }
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG", 100))
        return false;
    return file.commit();
}

void CQSVisualizeWindow::exportLABChartImages()
{
    const QString folder = model->dataCenter->tempPath();
    saveChartImage(abChartView, folder + QStringLiteral("/abChart.png"), 1000, 1000);
    saveChartImage(lChartView, folder + QStringLiteral("/LCChart.png"), 500, 1000);
    saveChartImage(deltaCChartView, folder + QStringLiteral("/deltaCChart.png"), 500, 1000);
    saveChartImage(deltaEChartView, folder + QStringLiteral("/deltaEChart.png"), 500, 1000);
}
