// The Lab 2D view: a*b*, L*, ∆C* and ∆E charts of the measurement against a reference
// as G7 gamut, gamut plot or drift indicator.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "widgets/mycustomabchart.h"
#include "colour/cqsanalyze.h"
#include "colour/cqscolorcalculator.h"
#include "core/analysisrule.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/views/labpointlayer.h"
#include "ui_visualizewindow.h"
#include "widgets/elidedname.h"
#include "platform/files/savefile.h"

#include <QFile>
#include <QFrame>
#include <QGraphicsLayout>
#include <QGraphicsView>
#include <QPainter>
#include <QSaveFile>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QtCharts/QChartView>
#include <QScrollArea>
#include <QtMath>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QSplineSeries>
#include <QPainterPath>
#include <QHash>
#include <QSlider>
#include <QTabWidget>
#include <numeric>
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
    // labPatchesWith looks for these keys as case-sensitive substrings of a patch's Attributes
    // text, so their spelling has to stay the one used there.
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
    // So_C stands at both ends on purpose. With one patch per key, labPatchesWith returns that
    // patch twice, and a line drawn through the points in list order ends where it began, which
    // closes the outline.
    static const QStringList keys{"So_C", "So_G", "So_Y", "So_R", "So_M", "So_B", "So_C"};
    return keys;
}

// The layer is looked up among the chart's children, so no member has to hold it. The result is
// null for a null chart or one without a layer; the drawing methods use it unchecked and rely on
// SetupLABTab having given all four charts a layer.
LabPointLayer *layerOf(QChart *chart)
{
    return chart ? chart->findChild<LabPointLayer *>() : nullptr;
}

// Removes every series but the point layer's anchor, and the layer's points.
void clearChart(QChart *chart)
{
    LabPointLayer *layer = layerOf(chart);
    // series() returns the list by value, so removing series from the chart inside the loop does
    // not disturb the iteration.
    for (QAbstractSeries *series : chart->series()) {
        if (layer && series == layer->anchor())
            continue;
        // removeSeries hands ownership back to the caller, so the series has to be deleted here or
        // it would leak at each redraw.
        chart->removeSeries(series);
        delete series;
    }
    if (layer)
        layer->clearPoints();
}

// Builds one of the narrow charts beside the a*b* chart. The two axes are returned through the
// reference parameters, because later range changes and every added series need them; the chart
// owns them once they are added.
QChart *columnChart(const QString &title, QValueAxis *&xAxis, QValueAxis *&yAxis, double low, double high)
{
    auto *chart = new QChart;
    chart->setMinimumSize(150, 400);
    chart->setMaximumSize(150, 400);
    chart->setTitle(title);
    chart->setMargins(QMargins(0, 0, 0, 14));
    // Narrow side bands around the chart's face: a 150 px chart gives its value axis
    // only a share of its width, and the usual bands left "-100.0" as "-10…".
    if (QGraphicsLayout *layout = chart->layout()) {
        qreal left = 0, top = 0, right = 0, bottom = 0;
        layout->getContentsMargins(&left, &top, &right, &bottom);
        layout->setContentsMargins(2, top, 2, bottom);
    }
    chart->legend()->hide();
    xAxis = new QValueAxis;
    // The horizontal axis carries no quantity. Its fixed span 0 to 2 gives the drawing code
    // columns to place things in, such as 1.0 for measurement points and 1.5 for reference points,
    // and it is hidden for that reason.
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
    // The anchor is attached to both axes once, here. clearChart spares it, so the layer keeps its
    // link to the axes through all redraws.
    layer->anchor()->attachAxis(xAxis);
    layer->anchor()->attachAxis(yAxis);
    return chart;
}

// Adds a line through the points in the given order. The chart takes ownership of the series, and
// clearChart removes it at the next redraw, so callers need not keep the returned pointer. An
// empty point list gives a series that shows nothing.
QLineSeries *line(QChart *chart, QAbstractAxis *x, QAbstractAxis *y, const QPen &pen, const QVector<QPointF> &points,
                  const QString &name = QString())
{
    auto *series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    for (const QPointF &p : points)
        series->append(p);
    // The series must belong to the chart before its axes are attached; Qt Charts refuses to
    // attach an axis to a series that is in no chart.
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return series;
}

} // namespace

// Builds the page once: fills the combo boxes, creates the four charts with their axes and point
// layers, lays them out in a scrolling row and connects the controls last. The other methods of
// the view use these charts and axes without null checks, so this has to run before them.
void CQSVisualizeWindow::SetupLABTab()
{
    ui->mainTabwidget->setTabEnabled(3, false);
    ui->tab2DLAB->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tab2DLAB, &QWidget::customContextMenuRequested, this, &CQSVisualizeWindow::showContextMenu);
    ui->LABSettingComboBox->clear();
    // The second text is the item's data and stays untranslated. The code compares that data,
    // never the visible caption, so a translated program takes the same branches.
    ui->LABSettingComboBox->addItem(QIcon(), tr(" - please select - "), QStringLiteral("please select"));
    ui->LABSettingComboBox->addItem(QIcon(), tr("Gamut Plot - G7"), QStringLiteral("Gamut Plot - G7"));
    ui->LABSettingComboBox->addItem(QIcon(), tr("Gamut Plot"), QStringLiteral("Gamut Plot"));
    ui->LABSettingComboBox->addItem(QIcon(), tr("Drift Indicator"), QStringLiteral("Drift Indicator"));
    ui->LABViewComboBox->clear();
    ui->LABViewComboBox->addItem(tr("Standard"), QStringLiteral("Standard"));
    ui->sortingLABComboBox->clear();
    // The handlers pick the order by searching these keys for "Sequence", "L", "deltaE00",
    // "deltaEab" and "Ascending", case-sensitively. A new key with a capital L in it would be
    // taken for a lightness order. The four ∆E entries must stay last, since
    // setDeltaESortItemsEnabled counts from the end.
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
    ui->patchesLABHorizontalSlider->setRange(0, 100);
    // The values are negated drift ranges: -16 stands for axes from -16 to 16, -2 for axes from -2
    // to 2. Moving the slider to the right therefore narrows the range and enlarges the drawing.
    ui->zoomLABHorizontalSlider->setRange(-16, -2);
    ui->zoomLABHorizontalSlider->setTickInterval(2);
    ui->zoomLABHorizontalSlider->setTickPosition(QSlider::TicksBelow);
    ui->dataMeasureImageLABLabel->setPixmap(QPixmap(resources + QStringLiteral("/Lab2D_Checkbox_Measurement.png")));
    ui->dataRefImageLABLabel->setPixmap(QPixmap(resources + QStringLiteral("/Lab2D_Checkbox_Reference.png")));
    ui->dataDriftAverageImageLABLabel->clear();
    ui->dataDriftAverageLABLabel->clear();
    labSortOrder.clear();
    // The first labShownCount entries of labSortOrder are the patches drawn in the Gamut Plot and
    // drift views. Both start empty here and are filled when an order is chosen.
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

    // These labels stand above the charts and are filled by drawDriftSummary. The panel is shown
    // for the drift indicator and hidden for the other settings.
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
    // The axes have to be in the chart before the anchor is attached to them, hence the order of
    // these steps. The same holds in columnChart.
    abLayer->anchor()->attachAxis(aAxis);
    abLayer->anchor()->attachAxis(bAxis);
    abChartView = new QChartView(abChart);
    abChartView->setRenderHint(QPainter::Antialiasing);
    abChart->addGradientFrame();

    // The ranges passed here are starting values; drawAxisCross sets them anew for each view that
    // is drawn.
    lChart = columnChart(QStringLiteral("L*"), lXAxis, lAxis, -100, 100);
    lChartView = new QChartView(lChart);
    deltaCChart = columnChart(QStringLiteral("∆C*"), deltaCXAxis, deltaCAxis, 0, 100);
    deltaCChartView = new QChartView(deltaCChart);
    deltaEChart = columnChart(QStringLiteral("∆E₀₀  ∆E*ab"), deltaEXAxis, deltaEAxis, 0, 20);
    deltaEChartView = new QChartView(deltaEChart);
    for (QChartView *view : {abChartView, lChartView, deltaCChartView, deltaEChartView})
        view->setRenderHint(QPainter::Antialiasing);

    // The charts keep their sizes (the a*b* chart and its colour frame are drawn for
    // 400 x 400): where the page is narrower or lower than the row, as beside the
    // measuring panel or with the drift view's fourth chart, the row scrolls instead of
    // clipping the charts' axes.
    auto *chartRowWidget = new QWidget;
    chartRowWidget->setObjectName(QStringLiteral("LABChartRow"));
    auto *chartRow = new QHBoxLayout(chartRowWidget);
    chartRow->setContentsMargins(0, 0, 0, 0);
    chartRow->setSpacing(2);
    for (QChartView *view : {abChartView, lChartView, deltaCChartView, deltaEChartView}) {
        view->setFrameShape(QFrame::NoFrame);
        chartRow->addWidget(view, 0, Qt::AlignTop);
    }
    chartRow->addStretch(1);
    auto *chartScroll = new QScrollArea(ui->tab2DLAB);
    chartScroll->setObjectName(QStringLiteral("LABChartScrollArea"));
    chartScroll->setFrameShape(QFrame::NoFrame);
    chartScroll->setWidgetResizable(true);
    chartScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    chartScroll->setWidget(chartRowWidget);
    // The scroll area's own edge is the page's, and the rule above it needs no gaps: at
    // 1,280 x 720 the row fits without scrolling.
    ui->verticalLayout_28->setContentsMargins(0, ui->verticalLayout_28->contentsMargins().top(), 0, 0);
    ui->horizontalLayout_28->setSpacing(ui->LABGraphVerticalLayout->spacing());
    ui->LABGraphVerticalLayout->setSpacing(0);
    auto *rule = new QFrame(ui->tab2DLAB);
    rule->setFrameShape(QFrame::HLine);
    ui->LABGraphVerticalLayout->addWidget(rule);
    ui->LABGraphVerticalLayout->addWidget(driftTextPanel);
    ui->LABGraphVerticalLayout->addWidget(chartScroll);
    // What is left below the charts; it asks for no height of its own, so that on a
    // small screen the charts get it first.
    ui->LABGraphVerticalLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    ui->LABGridCheckBox->setChecked(true);
    ui->LABMeasCheckBox->setChecked(true);
    ui->LABSpiralWebCheckBox->setChecked(true);
    // Reference points need a valid reference, so the box starts disabled and
    // LABSettingComboBoxActivated enables it once there is one.
    ui->LABRefCheckBox->setEnabled(false);
    ui->LABRefCheckBox->setChecked(false);
    driftTextPanel->hide();
    clearLABCharts();

    // activated and clicked fire on user action, not on setCurrentIndex or setChecked. The
    // handlers below can therefore set the controls from code without starting each other; where a
    // redraw is wanted they call the slot themselves.
    connect(ui->LABSettingComboBox, qOverload<int>(&QComboBox::activated), this,
            &CQSVisualizeWindow::LABSettingComboBoxActivated);
    connect(ui->sortingLABComboBox, qOverload<int>(&QComboBox::activated), this,
            &CQSVisualizeWindow::sortingLABComboBoxActivated);
    connect(ui->LABMeasCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::LABMeasCheckBoxSelected);
    connect(ui->LABRefCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::LABRefCheckBoxSelected);
    connect(ui->LABGridCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::LABGridCheckBoxSelected);
    connect(ui->LABSpiralWebCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::LABSpiralWebCheckBoxSelected);
    // valueChanged also fires when code moves the slider, unlike the signals above. That is why
    // resetLABPatchSlider blocks signals while it sets the value.
    connect(ui->patchesLABHorizontalSlider, &QSlider::valueChanged, this,
            &CQSVisualizeWindow::patchesLABSliderValueChanged);
    connect(ui->patchesLABHorizontalSlider, &QSlider::sliderReleased, this,
            &CQSVisualizeWindow::patchesLABSliderReleased);
    // Connected to the release and not to valueChanged, because autoScaleDrift sets this slider in
    // the middle of drawDriftView; a valueChanged connection would start that drawing again from
    // within itself.
    connect(ui->zoomLABHorizontalSlider, &QSlider::sliderReleased, this,
            &CQSVisualizeWindow::zoomLABSliderValueChanged);
    connect(ui->scalingLABCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::scalingLABCheckBoxSelected);
}

// Empties all four charts and puts back the titles of the gamut views. The ∆C* chart is hidden as
// well, since it belongs to the drift view; drawDriftView shows it again.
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
    // Slot 0 counts as no reference, and so does a slot beyond the stored Lab arrays. Methods that
    // read reference values or ∆E arrays for drawing test this first.
    const int slot = labReferenceSlot();
    return !ui->referenceNumberComboBox->currentText().isEmpty() && slot != 0 && slot < model->dataCenter->lab.size();
}

void CQSVisualizeWindow::setDeltaESortItemsEnabled(bool enabled)
{
    auto *items = qobject_cast<QStandardItemModel *>(ui->sortingLABComboBox->model());
    if (!items)
        return;
    // The last four entries are the ∆E orders, which make sense with a reference alone. With seven
    // entries the loop covers indices 3 to 6; qMax keeps the start at 0 for a shorter list.
    for (int i = qMax(0, items->rowCount() - 4); i < items->rowCount(); ++i)
        if (QStandardItem *item = items->item(i))
            item->setEnabled(enabled);
}

// Returns row numbers of the data list, which the callers use as patch indices. With firstPerKey
// the result follows the order of the keys, takes the first matching row for each and skips keys
// without a match; otherwise it follows the rows and names a row once, even if several keys match.
QList<int> CQSVisualizeWindow::labPatchesWith(const QStringList &keys, bool firstPerKey) const
{
    // The list's Attributes column holds the chart's words together with the computed
    // groups, so charts without stored attributes find their solids too.
    QList<int> result;
    const int rows = listModel->rowCount();
    auto attributes = [this](int i) {
        const QStandardItem *item = listModel->item(i, ListColumn::Attributes);
        return item ? item->text() : QString();
    };
    if (firstPerKey) {
        for (const QString &key : keys)
            for (int i = 0; i < rows; ++i)
                if (attributes(i).contains(key)) {
                    // The row is appended once per key, so a key listed twice gives its row twice.
                    // The closed outline depends on this.
                    result.append(i);
                    break;
                }
        return result;
    }
    for (int i = 0; i < rows; ++i) {
        const QString text = attributes(i);
        for (const QString &key : keys)
            if (text.contains(key)) {
                // Leaving the inner loop at the first match keeps a row with several keys, such as
                // two solids, from being added twice.
                result.append(i);
                break;
            }
    }
    return result;
}

// Adds points to the a*b* and L* charts without clearing anything, so measurement and reference
// points can be laid over each other. Lab and colour arrays hold three values per patch: patch 4
// uses entries 12, 13 and 14.
void CQSVisualizeWindow::addLabPoints(const QList<int> &patches, bool reference)
{
    const CQSDataCenter *dc = model->dataCenter;
    // Slot 1 holds the measurement; the reference slot follows the number chosen in the reference
    // combo box.
    const int slot = reference ? labReferenceSlot() : 1;
    if (slot < 0 || slot >= dc->lab.size())
        return;
    const QVector<float> &lab = dc->lab[slot];
    const QVector<float> colours = dc->displayRgb.value(1);
    LabPointLayer *ab = layerOf(abChart);
    LabPointLayer *l = layerOf(lChart);
    for (int p : patches) {
        // An L* of exactly -1 marks a patch without a value. Such patches and indices outside the
        // array are skipped, so a list longer than the Lab data does no harm.
        if (p < 0 || (p + 1) * 3 > lab.size() || lab[p * 3] == -1.0f)
            continue;
        QColor fill(Qt::white);
        // Reference points take the measurement's display colour too, as the colours come from
        // slot 1 in both cases. A patch without a colour, or with a negative first component,
        // stays white.
        if ((p + 1) * 3 <= colours.size() && colours[p * 3] >= 0)
            fill = QColor(qBound(0, int(colours[p * 3]), 255), qBound(0, int(colours[p * 3 + 1]), 255),
                          qBound(0, int(colours[p * 3 + 2]), 255));
        ab->addPoint({QPointF(lab[p * 3 + 1], lab[p * 3 + 2]), fill, reference, 10});
        l->addPoint({QPointF(reference ? 1.5 : 1.0, lab[p * 3]), fill, reference, 10});
    }
}

// Sets the ranges of the value axes for the current setting and draws the zero lines of the a*b*
// chart. The drift view uses driftRange on both sides of zero, so that range must be settled
// before this call; the gamut views use -100 to 100 for a* and b* and 0 to 100 for L*.
void CQSVisualizeWindow::drawAxisCross()
{
    const bool drift = ui->LABSettingComboBox->currentData().toString() == QLatin1String("Drift Indicator");
    const double r = drift ? driftRange : 100;
    aAxis->setRange(-r, r);
    bAxis->setRange(-r, r);
    lAxis->setRange(drift ? -r : 0, r);
    deltaCAxis->setRange(-r, r);
    // A maximum of 0 means that none has been computed yet, in which case the axis ends at 20.
    deltaEAxis->setRange(0, double(deltaEAxisMaximum > 0 ? deltaEAxisMaximum : 20));
    const QPen pen(QColor(0, 0, 0), 1);
    line(abChart, aAxis, bAxis, pen, {{-r, 0}, {r, 0}});
    line(abChart, aAxis, bAxis, pen, {{0, -r}, {0, r}});
}

// Brings the whole page into the state of the chosen setting: which controls are visible and
// enabled, the names beside the symbols, the order of the patches, and then the drawing. The
// parameter is ignored and the combo box read instead, so code that calls this must set the box
// first.
void CQSVisualizeWindow::LABSettingComboBoxActivated(int)
{
    const QString kind = ui->LABSettingComboBox->currentData().toString();
    const CQSDataCenter *dc = model->dataCenter;
    // Shared by the empty setting and both gamut plots. The drift view replaces these file names
    // with the meaning of its two check boxes, so they have to be written again on the way back.
    auto dataPanel = [&] {
        showElidedName(ui->dataMeasureFileLABLabel, currentPath.mid(currentPath.lastIndexOf(QLatin1Char('/')) + 1),
                       dataListNamesBeside(currentPath));
        showElidedName(ui->dataRefFileLABLabel, customOnChange ? tr("Custom") : dc->analysisRule.name);
        ui->dataDriftAverageImageLABLabel->clear();
        ui->dataDriftAverageLABLabel->clear();
    };
    auto dashLabels = [&] {
        ui->sliderPatchLeftLabel->setText(QStringLiteral(" - "));
        ui->sliderPatchMidLabel->setText(QStringLiteral("    -    "));
        ui->sliderPatchRightLabel->setText(QStringLiteral(" - "));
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
    // Without a measurement the page keeps its previous state. The empty setting is handled above
    // this test, so it can be chosen at any time.
    if (!model->chartView || !model->chartView->hasMeasurement())
        return;
    const bool reference = hasValidReference();
    ui->LABRefCheckBox->setEnabled(reference);
    if (kind == QLatin1String("Drift Indicator")) {
        driftTextPanel->show();
        ui->LABMeasCheckBox->setToolTip(tr("PatchColors"));
        ui->LABRefCheckBox->setToolTip(tr("Monochrome"));
        ui->LABRefCheckBox->setChecked(false);
        showElidedName(ui->dataMeasureFileLABLabel, tr("PatchColors"));
        showElidedName(ui->dataRefFileLABLabel, tr("Monochrome"));
        ui->dataDriftAverageImageLABLabel->setPixmap(QPixmap(model->resourcesPath + QStringLiteral("/Lab2D_Checkbox_Drift.png")));
        ui->dataDriftAverageLABLabel->setText(tr("Drift / Average"));
        abChart->setMargins(QMargins(-7, 0, 0, 0));
        ui->zoomLABHorizontalLayout->show();
        ui->LABSpiralWebCheckBox->hide();
        ui->patchesLABHorizontalSlider->setEnabled(true);
        // Puts the slider at its end and shows all patches, since a count left from the previous
        // setting or chart may not fit.
        resetLABPatchSlider();
        ui->sortingLABComboBox->setEnabled(true);
        ui->zoomLABHorizontalSlider->setEnabled(false);
        // Each switch to the drift view starts with automatic scaling, and the zoom slider is
        // disabled to match.
        ui->scalingLABCheckBox->setChecked(true);
        setDeltaESortItemsEnabled(reference);
        if (reference) {
            // The axis maximum and the tolerances are read by the drawing that
            // sortingLABComboBoxActivated starts, so both must be up to date before that call.
            updateDeltaEAxisMaximum();
            loadDriftTolerances();
            // Index 3 is the entry "deltaE00 Ascending". The box is set first because the slot
            // reads its current index and ignores the argument.
            ui->sortingLABComboBox->setCurrentIndex(3);
            sortingLABComboBoxActivated(3);
        } else {
            ui->sortingLABComboBox->setEnabled(false);
            ui->sortingLABComboBox->setCurrentIndex(-1);
            ui->patchesLABHorizontalSlider->setEnabled(false);
            // Without a reference there is nothing to sort; this call clears the charts, sets the
            // drift titles and stops there.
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
    if (reference)
        updateDeltaEAxisMaximum();
    if (kind == QLatin1String("Gamut Plot - G7")) {
        ui->patchesLABHorizontalSlider->setEnabled(false);
        // The G7 plot picks its patches by attribute, not by order. Index -1 leaves labSortOrder
        // empty, and the slot goes straight on to the redraw.
        ui->sortingLABComboBox->setCurrentIndex(-1);
        sortingLABComboBoxActivated(-1);
        ui->sortingLABComboBox->setEnabled(false);
        dashLabels();
        return;
    }
    // Gamut Plot
    ui->patchesLABHorizontalSlider->setEnabled(true);
    resetLABPatchSlider();
    ui->sortingLABComboBox->setEnabled(true);
    // The plain gamut plot starts in chart order, which needs no reference, so it is usable before
    // one is chosen.
    ui->sortingLABComboBox->setCurrentIndex(0);
    setDeltaESortItemsEnabled(reference);
    sortingLABComboBoxActivated(ui->sortingLABComboBox->currentIndex());
}

namespace {

// Whole number, halves away from zero, as the order labels show it.
QString roundedLabel(float value)
{
    // std::round takes halves away from zero: 52.5 becomes "53" and -2.5 becomes "-3".
    return QString::number(std::round(double(value)), 'g', 6);
}

QString midLabel(const QString &text)
{
    return QStringLiteral("   ") + text + QStringLiteral("   ");
}

// Indices 0..count-1 ordered by value, equal values in patch order; patches beyond the
// array (or without a number) go last in either direction.
QVector<int> orderedIndices(const QVector<float> &values, int count, int stride, bool ascending)
{
    // Sorts indices and leaves the values alone. The stride picks one value per patch: 3 reads L*
    // from Lab triples, 1 reads a plain list. Example: the values 3, NaN, 1 give 2, 0, 1 ascending
    // and 0, 2, 1 descending.
    QVector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    auto missing = [&](int i) { return i * stride >= values.size() || std::isnan(values[i * stride]); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Patches without a number are settled before any comparison of values. A NaN compares
        // false with everything, which would break the consistent ordering std::stable_sort
        // requires.
        const bool ma = missing(a), mb = missing(b);
        if (ma || mb)
            return !ma && mb;
        const float x = values[a * stride], y = values[b * stride];
        return ascending ? x < y : x > y;
    });
    return order;
}

} // namespace

// The length of the first ID list counts as the number of patches; without any list it is 0, which
// leaves the sort order empty.
int CQSVisualizeWindow::labPatchCount() const
{
    const CQSDataCenter *dc = model->dataCenter;
    return dc->patchIds.isEmpty() ? 0 : dc->patchIds[0].size();
}

void CQSVisualizeWindow::resetLABPatchSlider()
{
    // Set from code without running the slider's slot.
    const QSignalBlocker blocker(ui->patchesLABHorizontalSlider);
    ui->patchesLABHorizontalSlider->setValue(100);
    labShownCount = labPatchCount();
}

// Rebuilds labSortOrder from the entry chosen in the combo box, sets the labels under the slider
// and redraws. The slider goes back to its end, so a new order starts with all patches shown. The
// parameter is ignored.
void CQSVisualizeWindow::sortingLABComboBoxActivated(int)
{
    const int n = labPatchCount();
    labSortOrder.clear();
    resetLABPatchSlider();
    const int index = ui->sortingLABComboBox->currentIndex();
    const QString order = index >= 0 ? ui->sortingLABComboBox->itemData(index).toString() : QString();
    // The tests rely on upper and lower case: neither "Sequence" nor the deltaE keys contain a
    // capital L, so they do not fall into the lightness branch.
    if (order.contains(QLatin1String("Sequence"))) {
        for (int i = 0; i < n; ++i)
            labSortOrder.append(i);
        if (n > 0) {
            ui->sliderPatchLeftLabel->setText(QString::number(labSortOrder.first()));
            ui->sliderPatchMidLabel->setText(midLabel(QString::number(labSortOrder.last() + 1)));
            ui->sliderPatchRightLabel->setText(QString::number(labSortOrder.last() + 1));
        }
    } else if (order.contains(QLatin1String("L"))) {
        sortByLightness(order);
    } else if (order.contains(QLatin1String("deltaE00")) || order.contains(QLatin1String("deltaEab"))) {
        // The order has already been cleared here. Without a reference the method leaves without a
        // redraw, and the charts keep what they show.
        if (!hasValidReference())
            return;
        sortByDeltaE(order, order.contains(QLatin1String("deltaE00")) ? QStringLiteral("E00") : QStringLiteral("Eab"));
    }
    redrawLABView();
}

void CQSVisualizeWindow::sortByLightness(const QString &option)
{
    const CQSDataCenter *dc = model->dataCenter;
    const QVector<float> lab = dc->lab.value(1);
    labSortOrder = orderedIndices(lab, labPatchCount(), 3, option.contains(QLatin1String("Ascending")));
    if (dc->lab.size() <= 1 || labSortOrder.isEmpty())
        return;
    // The labels show the lightness at both ends of the order. Example: if patch 7 comes first,
    // its L* is entry 21 of the Lab array.
    const int first = labSortOrder.first() * 3;
    const int last = labSortOrder.last() * 3;
    if (first < lab.size())
        ui->sliderPatchLeftLabel->setText(roundedLabel(lab[first]));
    if (last < lab.size()) {
        ui->sliderPatchMidLabel->setText(midLabel(roundedLabel(lab[last])));
        ui->sliderPatchRightLabel->setText(roundedLabel(lab[last]));
    }
}

void CQSVisualizeWindow::sortByDeltaE(const QString &option, const QString &kind)
{
    const ViewArrays &v = model->dataCenter->viewArrays;
    // Both arrays hold one value per patch index, hence the stride of 1. Anything but "E00"
    // selects ∆E*ab.
    const QVector<float> &values = kind == QLatin1String("E00") ? v.deltaE00 : v.deltaEab;
    labSortOrder = orderedIndices(values, labPatchCount(), 1, option.contains(QLatin1String("Ascending")));
    if (labSortOrder.isEmpty())
        return;
    if (labSortOrder.first() < values.size())
        ui->sliderPatchLeftLabel->setText(roundedLabel(values[labSortOrder.first()]));
    if (labSortOrder.last() < values.size()) {
        ui->sliderPatchMidLabel->setText(midLabel(roundedLabel(values[labSortOrder.last()])));
        ui->sliderPatchRightLabel->setText(roundedLabel(values[labSortOrder.last()]));
    }
}

// Turns the slider's percentage into a number of patches, shows the value of the last patch still
// included in the middle label, and redraws with that many.
void CQSVisualizeWindow::patchesLABSliderValueChanged(int value)
{
    const CQSDataCenter *dc = model->dataCenter;
    // The product is cut to a whole number: at 25 percent of 50 patches 12.5 becomes 12.
    labShownCount = int(double(value) * (double(labPatchCount()) / 100.0));
    const int k = labShownCount;
    const QString order = ui->sortingLABComboBox->currentData().toString();
    // The count is one more than the index of the last shown entry. -1 stands for a count that
    // points to no entry, as at slider position 0, and leaves the label unchanged.
    const int last = k > 0 && k <= labSortOrder.size() ? labSortOrder[k - 1] : -1;
    if (order.contains(QLatin1String("Sequence"))) {
        ui->sliderPatchMidLabel->setText(midLabel(QString::number(k)));
    } else if (order.contains(QLatin1String("L"))) {
        const QVector<float> lab = dc->lab.value(1);
        if (last >= 0 && dc->lab.size() > 1 && last * 3 < lab.size())
            ui->sliderPatchMidLabel->setText(midLabel(roundedLabel(lab[last * 3])));
    } else if (order.contains(QLatin1String("deltaE"))) {
        const QVector<float> &values =
            order.contains(QLatin1String("deltaE00")) ? dc->viewArrays.deltaE00 : dc->viewArrays.deltaEab;
        if (last >= 0 && hasValidReference() && last < values.size())
            ui->sliderPatchMidLabel->setText(midLabel(roundedLabel(values[last])));
    }
    redrawLABView();
}

void CQSVisualizeWindow::patchesLABSliderReleased()
{
    // labShownCount was set by patchesLABSliderValueChanged while the slider moved. The last patch
    // shown becomes the current one; a count of 0 or one beyond the order selects nothing.
    if (labShownCount < 1 || labShownCount > labSortOrder.size())
        return;
    currentPatch = labSortOrder[labShownCount - 1];
    DisplayPatch(currentPatch);
}

void CQSVisualizeWindow::zoomLABSliderValueChanged()
{
    // The slider holds the negated range: position -6 gives axes from -6 to 6. It is disabled
    // while automatic scaling is on, so drawDriftView does not replace the chosen range at once.
    driftRange = -ui->zoomLABHorizontalSlider->value();
    abChart->setMargins(QMargins(-7, 0, 0, 0));
    drawDriftView();
}

void CQSVisualizeWindow::scalingLABCheckBoxSelected()
{
    if (!model->chartView || !model->chartView->hasMeasurement())
        return;
    if (ui->scalingLABCheckBox->isChecked()) {
        ui->zoomLABHorizontalSlider->setEnabled(false);
        drawDriftView();
    } else {
        // Turning automatic scaling off redraws nothing: the last computed range stays until the
        // user releases the zoom slider.
        ui->zoomLABHorizontalSlider->setEnabled(true);
    }
}

// Brings the analysis pages up to date by clearing the Lab charts and running each enabled tab's
// setting slot again, with the setting it already has.
void CQSVisualizeWindow::refreshAnalysisTabs()
{
    QTabWidget *tabs = ui->mainTabwidget;
    clearLABCharts();
    drawLINChart();
    const CQSDataCenter *dc = model->dataCenter;
    if (!dc->slotHeaders.isEmpty() && dc->slotHeaders[0].deviceChannelCount == 3 && tabs->isTabEnabled(4)) {
        // The page is changed before tab 4 is disabled, so the user is not left on a tab that goes
        // away. This method does not enable the tab again.
        tabs->setCurrentIndex(0);
        tabs->setTabEnabled(4, false);
    }
    if (model->chartView && model->chartView->hasMeasurement()) {
        if (tabs->isTabEnabled(3))
            LABSettingComboBoxActivated(ui->LABSettingComboBox->currentIndex());
        if (tabs->isTabEnabled(4))
            LINSettingComboBoxActivated(ui->LINSettingComboBox->currentIndex());
    }
    ui->LABRefCheckBox->setEnabled(analyzeMode);
    ui->LABRefCheckBox->setChecked(analyzeMode);
}


void CQSVisualizeWindow::redrawLABView()
{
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
    // Points are not taken out singly. Unticking redraws the whole view, which leaves the
    // measurement out because the box is now off; ticking just adds the points to the drawing that
    // is there. The redraw calls this method for a ticked box alone, so the two cannot call each
    // other without end.
    if (!ui->LABMeasCheckBox->isChecked()) {
        redrawLABView();
        drawDriftSummary();
        return;
    }
    if (kind == QLatin1String("Gamut Plot - G7")) {
        addLabPoints(labPatchesWith(g7Keys(), false), false);
    } else if (kind == QLatin1String("Gamut Plot")) {
        // The points shown are the first labShownCount entries of the order, the same ones the ∆E
        // chart shows.
        addLabPoints(labSortOrder.mid(0, labShownCount).toList(), false);
    } else if (kind == QLatin1String("Drift Indicator")) {
        drawDriftPoints(QStringLiteral("Color"));
        drawDriftSummary();
    }
}

void CQSVisualizeWindow::LABRefCheckBoxSelected()
{
    if (!model->chartView || !model->chartView->hasMeasurement())
        return;
    const QString kind = ui->LABSettingComboBox->currentData().toString();
    if (!ui->LABRefCheckBox->isChecked()) {
        redrawLABView();
        drawDriftSummary();
        return;
    }
    if (!hasValidReference())
        return;
    if (kind == QLatin1String("Gamut Plot - G7")) {
        addLabPoints(labPatchesWith(g7Keys(), false), true);
    } else if (kind == QLatin1String("Gamut Plot")) {
        addLabPoints(labSortOrder.mid(0, labShownCount).toList(), true);
    } else if (kind == QLatin1String("Drift Indicator")) {
        drawDriftPoints(QStringLiteral("Monochrome"));
        drawDriftSummary();
    }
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
    // drawGamutView comes back here for a ticked box alone, so this call ends after one redraw
    // without the lines.
    if (!ui->LABSpiralWebCheckBox->isChecked()) {
        drawGamutView();
        return;
    }
    const CQSDataCenter *dc = model->dataCenter;
    const QVector<float> lab = dc->lab.value(1);
    const bool reference = hasValidReference();
    const QVector<float> refLab = reference ? dc->lab.value(labReferenceSlot()) : QVector<float>();
    // Writes a patch's a* and b* to out and returns false for an index outside the array or a
    // patch marked with an L* of -1. In that case out keeps its old value, so callers must test
    // the result.
    auto ab = [](const QVector<float> &v, int p, QPointF &out) {
        if (p < 0 || (p + 1) * 3 > v.size() || v[p * 3] == -1.0f)
            return false;
        out = QPointF(v[p * 3 + 1], v[p * 3 + 2]);
        return true;
    };
    const QList<int> solids = labPatchesWith(solidKeys(), false);
    const QList<int> whites = labPatchesWith({QStringLiteral("WtPt")}, false);
    // If no patch carries the key WtPt, the spokes start from patch 0.
    const int white = whites.isEmpty() ? 0 : whites.first();
    QPen dashed(Qt::black, 2, Qt::DashLine);
    QPen dotted(Qt::gray, 2, Qt::DotLine);
    // One spoke per solid patch from the white point: black dashes for the measurement, grey dots
    // for the reference. Here every patch with a solid's key counts, while the outline below takes
    // the first one per key.
    for (int solid : solids) {
        QPointF from, to;
        if (ab(lab, white, from) && ab(lab, solid, to))
            line(abChart, aAxis, bAxis, dashed, {from, to});
        if (reference && ab(refLab, white, from) && ab(refLab, solid, to))
            line(abChart, aAxis, bAxis, dotted, {from, to});
    }
    QVector<QPointF> meas, ref;
    // The points arrive in the order of outlineKeys, which is the order in which the line joins
    // them. A missing solid is left out and its neighbours are joined directly; without So_C the
    // outline stays open.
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

// Redraws both gamut settings from scratch: clear, set axes, then let the slots of the ticked
// boxes add their parts. The ∆E chart is filled last and stays empty without a valid reference.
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
            // ∆E₀₀ stands in the left column at 0.5 and ∆E*ab in the right one at 1.5, matching
            // the two names in the chart's title.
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
            // The G7 plot computes ∆E₀₀ directly from the Lab values of slot 1 and the reference
            // slot and does not read the arrays of the analysis. The size test above keeps both
            // pointers within their arrays.
            const float e = model->colorCalculator->deltaE00(lab.constData() + p * 3, ref.constData() + p * 3);
            layer->addPoint({QPointF(1.0, e), colourOf(p), false, 9});
        }
    }
}

namespace {

// One decimal, halves away from zero, printed without trailing zeros (1.0 prints "1").
QString oneDecimalText(float value)
{
    // Example: 2.25 becomes 22.5, rounds to 23 and prints "2.3". Through 'g' a value of 3.0 prints
    // as "3".
    return QString::number(std::round(double(value) * 10.0) / 10.0, 'g', 6);
}

QColor colourFromText(const QString &text)
{
    // Reads "r,g,b" as in "163,80,37". Any other number of parts gives black; a part that is no
    // number counts as 0, and values are held within 0 to 255.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        return QColor(0, 0, 0);
    return QColor(qBound(0, parts[0].trimmed().toInt(), 255), qBound(0, parts[1].trimmed().toInt(), 255),
                  qBound(0, parts[2].trimmed().toInt(), 255));
}

// The tolerance an inscription names after its last "≤"; `fallback` when it is no number.
float toleranceAfterLastLessEqual(const QString &inscription, float fallback)
{
    // For "Avg.(∆E00) ≤ 1.5" the rest after the sign is " 1.5" and gives 1.5. Any further text
    // after the number makes toFloat fail, and the fallback is used.
    const int at = inscription.lastIndexOf(QChar(0x2264));
    if (at < 0)
        return fallback;
    bool ok = false;
    const float value = inscription.mid(at + 1).trimmed().toFloat(&ok);
    return ok ? value : fallback;
}

QScatterSeries *diamondMarker(QChart *chart, QAbstractAxis *x, QAbstractAxis *y, const QPointF &at, const QColor &colour)
{
    QImage picture(22, 22, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is used as a brush.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(colour);
        QPainterPath diamond;
        diamond.moveTo(11, 0);
        diamond.lineTo(22, 11);
        diamond.lineTo(11, 22);
        diamond.lineTo(0, 11);
        diamond.closeSubpath();
        painter.drawPath(diamond);
    }
    auto *series = new QScatterSeries;
    // The marker is as large as the picture, 22 pixels, so the diamond fills it exactly once. The
    // transparent pen keeps the series from drawing an outline around it.
    series->setMarkerSize(22);
    series->setBrush(QBrush(picture));
    series->setPen(QPen(Qt::transparent));
    series->append(at);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return series;
}

} // namespace

// Translates a patch index into its position in the arrays that hold analysed patches alone; -1
// means the patch was not analysed. Example: with analysed patches 4, 9, 12, patch 9 has position
// 1.
int CQSVisualizeWindow::analysedIndexOf(int patch) const
{
    // ∆L*, ∆a*, ∆b* and ∆C* hold one entry per analysed patch, in the order of the
    // analysis' patch list; ∆E00 and ∆E*ab one entry per patch index.
    return matchingPatches.indexOf(patch);
}

QVector<float> CQSVisualizeWindow::analysedDeltaE00() const
{
    // The ∆E₀₀ array covers all patch indices, so mean and maximum are taken from this selection
    // and patches outside the analysis do not count.
    QVector<float> values;
    const QVector<float> &e00 = model->dataCenter->viewArrays.deltaE00;
    for (int p : matchingPatches)
        if (p >= 0 && p < e00.size())
            values.append(e00[p]);
    return values;
}

// Redraws the drift view. The order matters: scaling settles driftRange, the tolerance marks and
// axes use it, and the slots of the ticked boxes then add points and averages. Without a
// measurement or a valid reference just the titles and empty charts remain.
void CQSVisualizeWindow::drawDriftView()
{
    deltaCChartView->show();
    for (QChart *chart : {static_cast<QChart *>(abChart), lChart, deltaCChart, deltaEChart})
        clearChart(chart);
    abChart->setTitle(QStringLiteral("∆a* ∆b*"));
    lChart->setTitle(QStringLiteral("∆L*"));
    deltaEChart->setTitle(QStringLiteral("∆E"));
    if (!model->chartView || !model->chartView->hasMeasurement() || !hasValidReference())
        return;
    if (ui->scalingLABCheckBox->isChecked())
        autoScaleDrift();
    drawDriftTolerances();
    drawAxisCross();
    abChart->showGradientFrame();
    if (ui->LABMeasCheckBox->isChecked())
        LABMeasCheckBoxSelected();
    if (ui->LABRefCheckBox->isChecked())
        LABRefCheckBoxSelected();
}

void CQSVisualizeWindow::autoScaleDrift()
{
    const ViewArrays &v = model->dataCenter->viewArrays;
    // 8 is the range without analysed values. Otherwise it is the largest distance from zero in
    // ∆a* or ∆b*, cut to a whole number, plus 2: for 5.7 that is 5 + 2 = 7, which leaves room
    // beyond the outermost point.
    int r = 8;
    if (!v.deltaA.isEmpty()) {
        float largest = 0;
        for (const QVector<float> *values : {&v.deltaA, &v.deltaB}) {
            if (values->isEmpty())
                continue;
            const auto range = std::minmax_element(values->begin(), values->end());
            // The most negative value counts by its size, so a ∆b* of -9 widens the range just as
            // 9 does.
            largest = std::max({largest, *range.second, std::fabs(*range.first)});
        }
        r = int(largest) + 2;
    }
    driftRange = r;
    // The slider stops at -16, so for a larger range it rests at its end while driftRange keeps
    // the full value.
    ui->zoomLABHorizontalSlider->setValue(-r);
}

void CQSVisualizeWindow::updateDeltaEAxisMaximum()
{
    const ViewArrays &v = model->dataCenter->viewArrays;
    if (v.deltaE00.isEmpty()) {
        deltaEAxisMaximum = 20;
        return;
    }
    float top = *std::max_element(v.deltaE00.begin(), v.deltaE00.end());
    // ∆E*ab counts in the gamut views alone, as the drift view does not draw it. With maxima of 4
    // for ∆E₀₀ and 6 for ∆E*ab the axis ends at 9 there and at 7 in the drift view, 3 above the
    // largest value.
    if (ui->LABSettingComboBox->currentData().toString() != QLatin1String("Drift Indicator") && !v.deltaEab.isEmpty())
        top = std::max(top, *std::max_element(v.deltaEab.begin(), v.deltaEab.end()));
    deltaEAxisMaximum = top + 3;
}

void CQSVisualizeWindow::loadDriftTolerances()
{
    // Everything is reset first, so a rule without one of these criteria leaves no tolerance of an
    // earlier rule behind. A tolerance of 0 is drawn with no pen, so it shows no line.
    abTolerance = 0;
    chromaTolerances[0] = chromaTolerances[1] = 0;
    lightnessTolerances[0] = lightnessTolerances[1] = 0;
    // A criterion with fewer tolerances than read here counts the missing ones as 0.
    for (const AnalysisCriterion &c : model->dataCenter->analysisRule.criteria) {
        if (c.name.contains(QLatin1String("ab*"))) {
            abTolerance = c.tolerances.value(1);
        } else if (c.name.contains(QLatin1String("C*"))) {
            chromaTolerances[0] = c.tolerances.value(1);
            chromaTolerances[1] = c.tolerances.value(4);
        } else if (c.name.contains(QLatin1String("L*"))) {
            lightnessTolerances[0] = c.tolerances.value(1);
            lightnessTolerances[1] = c.tolerances.value(4);
        }
    }
}

void CQSVisualizeWindow::drawDriftTolerances()
{
    const QPen black(QColor(0, 0, 0), 1);
    auto *circle = new QSplineSeries;
    const float t = abTolerance;
    // Steps of 18 degrees from 0 to 360 give 21 points, the last on top of the first, so the
    // spline closes to a circle with the tolerance as its radius.
    for (int degrees = 0; degrees <= 360; degrees += 18) {
        const double theta = degrees * 0.017453292;
        circle->append(t * std::cos(theta), t * std::sin(theta));
    }
    circle->setPen(t == 0 ? QPen(Qt::NoPen) : black);
    abChart->addSeries(circle);
    circle->attachAxis(aAxis);
    circle->attachAxis(bAxis);
    const double r = driftRange;
    // Draws the two tolerance lines over the left part of a narrow chart, beside the average's
    // diamond at 0.6, and a thick coloured band across its full width at each end of the range.
    auto marks = [&](QChart *chart, QValueAxis *x, QValueAxis *y, const float *tolerances, const QColor &top,
                     const QColor &bottom) {
        for (int i = 0; i < 2; ++i)
            line(chart, x, y, tolerances[i] == 0 ? QPen(Qt::NoPen) : black,
                 {{0, tolerances[i]}, {0.85, tolerances[i]}});
        line(chart, x, y, QPen(top, 15), {{0, r}, {2, r}});
        line(chart, x, y, QPen(bottom, 15), {{0, -r}, {2, -r}});
    };
    marks(deltaCChart, deltaCXAxis, deltaCAxis, chromaTolerances, QColor(163, 80, 37), QColor(150, 125, 112));
    marks(lChart, lXAxis, lAxis, lightnessTolerances, QColor(213, 212, 212), QColor(71, 71, 71));
}

// Adds a point per shown patch to each of the four drift charts. "Monochrome" draws small black
// points, any other mode larger ones in the patch's colour.
void CQSVisualizeWindow::drawDriftPoints(const QString &mode)
{
    const CQSDataCenter *dc = model->dataCenter;
    const ViewArrays &v = dc->viewArrays;
    const bool monochrome = mode == QLatin1String("Monochrome");
    const QVector<float> colours = dc->displayRgb.value(1);
    QHash<int, int> analysed;
    // Filled from the back so that the first position wins if a patch is listed twice, as with
    // indexOf in analysedIndexOf. The hash saves a search through the list for every point.
    for (int i = matchingPatches.size() - 1; i >= 0; --i)
        analysed.insert(matchingPatches[i], i);
    const int size = monochrome ? 4 : 8;
    for (int k = 0; k < labShownCount && k < labSortOrder.size(); ++k) {
        const int p = labSortOrder[k];
        // A patch without analysis results (no reference values) has no drift point.
        const int i = analysed.value(p, -1);
        if (i < 0)
            continue;
        QColor fill(0, 0, 0);
        if (!monochrome && p >= 0 && (p + 1) * 3 <= colours.size() && colours[p * 3] >= 0)
            fill = QColor(qBound(0, int(colours[p * 3]), 255), qBound(0, int(colours[p * 3 + 1]), 255),
                          qBound(0, int(colours[p * 3 + 2]), 255));
        if (i < v.deltaA.size() && i < v.deltaB.size())
            layerOf(abChart)->addPoint({QPointF(v.deltaA[i], v.deltaB[i]), fill, false, size});
        if (i < v.deltaL.size())
            layerOf(lChart)->addPoint({QPointF(1.3, v.deltaL[i]), fill, false, size});
        if (i < v.deltaC.size())
            layerOf(deltaCChart)->addPoint({QPointF(1.3, v.deltaC[i]), fill, false, size});
        // This array is indexed by the patch itself, the three above by the patch's position in
        // the analysis. Mixing up p and i would show another patch's value.
        if (p < v.deltaE00.size())
            layerOf(deltaEChart)->addPoint({QPointF(1.3, v.deltaE00[p]), fill, false, size});
    }
}

// Draws the averages as diamonds, the ∆E limits as lines, and fills the text labels. It runs after
// the points have been added and shows a dash for an average or maximum that has no values.
void CQSVisualizeWindow::drawDriftSummary()
{
    const CQSDataCenter *dc = model->dataCenter;
    const ViewArrays &v = dc->viewArrays;
    const QString none = QStringLiteral("–");
    // Means over the analysed patches only; an empty array (no analysis) has none.
    auto meanOf = [dc](const QVector<float> &values, float &out) {
        if (values.isEmpty())
            return false;
        out = dc->mean(values);
        return true;
    };
    const QVector<float> e00 = analysedDeltaE00();
    float mA = 0, mB = 0, mL = 0, mC = 0, mE = 0, xE = 0;
    const bool hasA = meanOf(v.deltaA, mA);
    const bool hasB = meanOf(v.deltaB, mB);
    const bool hasL = meanOf(v.deltaL, mL);
    const bool hasC = meanOf(v.deltaC, mC);
    const bool hasE = meanOf(e00, mE);
    if (hasE)
        xE = *std::max_element(e00.begin(), e00.end());
    auto text = [&none](bool has, float value) { return has ? oneDecimalText(value) : none; };

    if (hasA && hasB)
        diamondMarker(abChart, aAxis, bAxis, {mA, mB}, colourFromText(statusColorText(QStringLiteral("ab*"), mA, mB)));
    if (hasL)
        diamondMarker(lChart, lXAxis, lAxis, {0.6, mL}, colourFromText(statusColorText(QStringLiteral("L*"), mL, 0)));
    if (hasC)
        diamondMarker(deltaCChart, deltaCXAxis, deltaCAxis, {0.6, mC},
                      colourFromText(statusColorText(QStringLiteral("C*"), mC, 0)));
    if (hasE)
        diamondMarker(deltaEChart, deltaEXAxis, deltaEAxis, {0.6, mE},
                      colourFromText(statusColorText(QStringLiteral("Avg.(∆E00)"), mE, 0)));

    QString drift;
    float maximumLine = deltaEAxisMaximum - 1;
    float averageLine = deltaEAxisMaximum * 0.5f;
    for (const AnalysisCriterion &c : dc->analysisRule.criteria) {
        if (c.name.contains(QLatin1String("ab")))
            drift = oneDecimalText(c.result);
        else if (c.inscription.contains(QStringLiteral("Avg.(∆E00)")))
            averageLine = toleranceAfterLastLessEqual(c.inscription, deltaEAxisMaximum * 0.5f);
        else if (c.inscription.contains(QStringLiteral("Max.(∆E00)")) && c.name.contains(QStringLiteral("Maximum ∆E")))
            maximumLine = toleranceAfterLastLessEqual(c.inscription, deltaEAxisMaximum - 1);
    }
    // The colour of the maximum line follows the measured maximum, while its height is the rule's
    // limit.
    const QColor maximumColour =
        hasE ? colourFromText(statusColorText(QStringLiteral("Max.(∆E00)"), xE, 0)) : QColor(0, 0, 0);
    line(deltaEChart, deltaEXAxis, deltaEAxis, QPen(maximumColour, 2), {{1, maximumLine}, {2, maximumLine}});
    line(deltaEChart, deltaEXAxis, deltaEAxis, QPen(QColor(0, 0, 0), 1), {{0, averageLine}, {0.85, averageLine}});

    QString hue = none;
    if (hasA && hasB) {
        // The hue angle of the mean shift. atan2 gives -180 to 180 degrees, and negative angles
        // are moved up by 360: ∆a* = -1 and ∆b* = -1 give -135, shown as 225. The fraction is cut
        // off, not rounded.
        double h = std::atan2(double(mB), double(mA)) * 180.0 / M_PI;
        if (h < 0)
            h += 360.0;
        hue = QString::number(int(h));
    }
    driftTextLabel->setText(QStringLiteral("<b>Drift(∆ab*) = ") + drift + QStringLiteral("</b><p><pre>∆a*= ")
                            + text(hasA, mA) + QStringLiteral("   ∆b*= ") + text(hasB, mB) + QStringLiteral("   h= ")
                            + hue + QStringLiteral("°</pre></p>"));
    deltaLTextLabel->setText(QStringLiteral("<b>∆L*avg  = ") + text(hasL, mL) + QStringLiteral("</b><br><br> "));
    deltaCTextLabel->setText(QStringLiteral("<b>∆C*avg = ") + text(hasC, mC) + QStringLiteral("</b><br><br> "));
    deltaETextLabel->setText(QStringLiteral("<b>∆Eavg = ") + text(hasE, mE) + QStringLiteral("<br><br>∆Emax = ")
                             + text(hasE, xE) + QStringLiteral("</b>"));
}

// Finds the criterion whose inscription contains the key, has the value classed against its
// tolerances and returns the colour of that class as "r,g,b". A criterion that yields no colour
// does not end the search; if none does, the result is black.
QString CQSVisualizeWindow::statusColorText(const QString &key, float x, float y) const
{
    const AnalysisRule &rule = model->dataCenter->analysisRule;
    for (int j = 0; j < rule.criteria.size(); ++j) {
        // Criteria and status systems belong together by index, so a criterion beyond the end of
        // the status list cannot be coloured.
        if (!rule.criteria[j].inscription.contains(key) || j >= rule.statusSystems.size() || !model->analyze)
            continue;
        // For "ab*" the distance from zero is judged: x = 3 and y = 4 give 5. For other keys y is
        // ignored and x keeps its sign.
        const float value = key == QLatin1String("ab*") ? std::sqrt(x * x + y * y) : x;
        const int status = model->analyze->toleranceClass(j, value, toleranceScalingFactor);
        const StatusSystem &system = rule.statusSystems[j];
        const int i = system.statusNumbers.indexOf(status);
        if (i >= 0 && i < system.statusRgb.size())
            return system.statusRgb[i];
    }
    return QStringLiteral("0,0,0");
}


// Draws a chart's scene into a PNG of the given pixel size and returns false if the view has no
// scene, the size is empty or writing fails. A width or height of 0 is derived from the scene's
// proportions.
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
        // With one side given, the other follows the scene and both are multiplied by the screen's
        // pixel ratio. Example: height 500, scene 400 x 200 and ratio 2 give 2000 x 1000. Two
        // given sides are used as they are.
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
        // The painter has to end before the picture is saved, hence the inner block.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // The path test depends on the name exportLABChartImages gives the a*b* picture. Here the
        // view is grabbed as shown on screen; all other cases render the scene itself, scaled to
        // fit with its proportions kept.
        if (model->dataCenter->analysisRule.name.contains(QLatin1String("Drift"))
            && filePath.contains(QLatin1String("/abChart.png"))) {
            const QPixmap grabbed = view->grab(QRect(9, 12, int(scene.width()) - 10, int(scene.height()) - 12));
            painter.drawPixmap(QRect(23, 27, w, h), grabbed);
        } else {
            view->scene()->render(&painter, QRectF(0, 0, w, h), scene, Qt::KeepAspectRatio);
        }
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so leaving early
    // keeps an existing file as it was.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG", 100))
        return false;
    return SaveFile::commit(file);
}

// Writes the four charts into the temporary folder and returns the paths that failed; an empty
// list means no chart failed. A view without a scene is passed over and not reported.
QStringList CQSVisualizeWindow::exportLABChartImages()
{
    const QString folder = model->dataCenter->tempPath();
    QStringList failed;
    const struct
    {
        QGraphicsView *view;
        const char *name;
        int width;
    } pictures[] = {{abChartView, "/abChart.png", 1000},
                    {lChartView, "/LCChart.png", 500},
                    {deltaCChartView, "/deltaCChart.png", 500},
                    {deltaEChartView, "/deltaEChart.png", 500}};
    for (const auto &picture : pictures) {
        const QString path = folder + QLatin1String(picture.name);
        if (picture.view && picture.view->scene() && !saveChartImage(picture.view, path, picture.width, 1000)) {
            // A failed save may leave the picture of an earlier export under this name. It is
            // removed so that it cannot be taken for the current chart.
            QFile::remove(path);
            failed << path;
        }
    }
    return failed;
}
