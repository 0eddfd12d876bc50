// The linearisation view: tone-value curves of G7, ISO TVI and SCTV corrections built
// from the measurement, and the G7 verification curves.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "colour/cqscolorcalculator.h"
#include "colour/greyramps.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/filenames.h"
#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "core/profilebuildstate.h"
#include "datafile/ciodatafile.h"
#include "exchange/exportoptions.h"
#include "ui_visualizewindow.h"
#include "widgets/elidedname.h"
#include "widgets/savefiledialog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>

#include <cmath>

using namespace QtCharts;

namespace {

// Joined between the working folder and a template file name by plain concatenation in
// calculateLINButtonPressed, so both the leading and the trailing slash are needed.
const char *const kTemplateFolder = "/System/Templates/Profiler/ProfilerSettings/Linearization/";

// Reads the item data, not the visible text: the text is translated, while the data stay the fixed
// English keys. Callers test it with contains(), so "Linearization" matches the three correction
// settings at once and "G7 Linearization" just one of them.
QString settingKey(const Ui::VisualizeWindow *ui)
{
    return ui->LINSettingComboBox->currentData().toString();
}

// Draws a straight black line as an ordinary two-point series, so removeAllSeries() takes it away
// along with the curves and it has to be added again on each redraw.
QLineSeries *referenceLine(QChart *chart, QValueAxis *x, QValueAxis *y, qreal x0, qreal y0, qreal x1, qreal y1,
                           qreal width)
{
    auto *line = new QLineSeries;
    line->setPen(QPen(Qt::black, width));
    line->append(x0, y0);
    line->append(x1, y1);
    // The series must belong to the chart before an axis can be attached to it, and its legend
    // markers exist only from then on.
    chart->addSeries(line);
    line->attachAxis(x);
    line->attachAxis(y);
    // Reference lines carry no name, so their markers are hidden; otherwise blank entries would
    // stand between the curve names once the legend is shown.
    const auto markers = chart->legend()->markers(line);
    for (QLegendMarker *marker : markers)
        marker->setVisible(false);
    return line;
}

// Gives a new chart its frame: size limits, axes and title. The x axis is a tone value from 0 to
// 100 for both charts, while the y range differs. It must run before referenceLine() or curve(),
// which attach series to the axes added here.
void setupLinChart(QChart *chart, QValueAxis *x, QValueAxis *y, const QString &title, qreal yMin, qreal yMax)
{
    // The legend stays hidden until a drawing method has named curves to list in it.
    chart->legend()->hide();
    // At most 400 x 400; narrower when the docks leave the page less room than two
    // such charts side by side need (the report draws them at 400 x 400 either way).
    chart->setMinimumSize(280, 280);
    chart->setMaximumSize(400, 400);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setAcceptHoverEvents(true);
    chart->setTitle(title);
    x->setRange(0, 100);
    y->setRange(yMin, yMax);
    for (QValueAxis *axis : {x, y}) {
        axis->setLabelFormat(QStringLiteral("%d"));
        axis->setGridLineVisible(true);
    }
    // The chart takes ownership of the axes. They outlive removeAllSeries(), which is why the
    // window can keep pointers to them and reuse them for each drawing.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    chart->legend()->setAlignment(Qt::AlignBottom);
}

// Adds an empty, named spline that is already tied to its axes; the caller appends or replaces the
// points. The chart owns the series and deletes it on the next removeAllSeries(), so the returned
// pointer must not be kept beyond the current drawing.
QSplineSeries *curve(QChart *chart, QValueAxis *x, QValueAxis *y, const QColor &colour, const QString &name)
{
    auto *series = new QSplineSeries;
    series->setPen(QPen(colour, 2));
    series->setName(name);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return series;
}

// A box as wide as its longest entry: the page's free room gives way before an entry
// ("ISO TVI A(16%)") is cut.
void fitToEntries(QComboBox *box)
{
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = qMax(widest, metrics.horizontalAdvance(box->itemText(i)));
    // The style needs an option initialised from this box so that the frame and arrow are sized
    // for its actual state and font; the 2 pixels added below are slack.
    QStyleOptionComboBox option;
    option.initFrom(box);
    const QSize size = box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, metrics.height()), box);
    box->setMinimumWidth(size.width() + 2);
}

} // namespace

// Fills the boxes, hides what the page does not use, builds both charts and connects the controls.
// The charts come before the connections and the closing drawLINChart(), since the slots draw into
// them.
void CQSVisualizeWindow::SetupLINTab()
{
    // The page starts disabled; nothing in this method enables it again.
    ui->mainTabwidget->setTabEnabled(4, false);
    ui->tabLIN->setContextMenuPolicy(Qt::CustomContextMenu);

    // The item data stay the English keys the settings are recognised by.
    static const char *const settings[] = {"please select", QT_TR_NOOP("G7 Verify"), QT_TR_NOOP("G7 Linearization"),
                                           QT_TR_NOOP("ISO TVI Linearization"), QT_TR_NOOP("SCTV Linearization")};
    // Each entry carries its English key as data, and settingKey() hands that key to the rest of
    // the page. A new setting needs a key that the contains() tests elsewhere do not confuse with
    // an existing one.
    for (const char *key : settings) {
        const QString data = QString::fromLatin1(key);
        ui->LINSettingComboBox->addItem(data == QLatin1String("please select") ? tr(" - please select - ")
                                                                                : tr(key),
                                        data);
    }
    ui->LINViewComboBox->addItem(tr("Standard"), QStringLiteral("Standard"));
    ui->targetLINComboBox->addItem(tr("G7/TR15"), QStringLiteral("G7/TR15"));
    // Filled only if the box is still empty, so entries it already has are not doubled. The order
    // matters: saveLINButtonPressed takes index 1 to mean that the CSV is wanted too.
    if (ui->outputFormatComboBox->count() == 0)
        ui->outputFormatComboBox->addItems({QStringLiteral(".icc"), QStringLiteral(".icc + .csv")});
    if (ui->stepsPercentageComboBox->count() == 0)
        ui->stepsPercentageComboBox->addItem(tr("11 Steps (10%)"));

    ui->inkLimitFrame->hide();
    ui->leftViewLINLabel->setPixmap(QPixmap(resourcePath(QStringLiteral("/Backward.png"))));
    ui->rightViewLINLabel->setPixmap(QPixmap(resourcePath(QStringLiteral("/Closed.png"))));
    ui->viewNumberLINLabel->setText(QStringLiteral("1 / 1"));
    ui->viewNumberLINLabel->setAlignment(Qt::AlignCenter);

    // Hidden and also disabled, so that none of the three can be triggered while out of sight.
    for (QPushButton *button :
         {ui->optionLINSettingPushButton, ui->addLINSettingPushButton, ui->removeLINSettingPushButton}) {
        button->hide();
        button->setEnabled(false);
    }
    for (QWidget *w : {static_cast<QWidget *>(ui->LABMeasCheckBox_2), static_cast<QWidget *>(ui->LABSIMCheckBox_2),
                       static_cast<QWidget *>(ui->LABRefCheckBox_2), static_cast<QWidget *>(ui->LABGridCheckBox_2),
                       static_cast<QWidget *>(ui->LABSpiralWebCheckBox_2), static_cast<QWidget *>(ui->zoomLINLabel),
                       static_cast<QWidget *>(ui->zoomLINHorizontalSlider), static_cast<QWidget *>(ui->gapFillerLabel_2)})
        w->hide();
    ui->stepsPercentageComboBox->setEditable(false);
    ui->stepsPercentageComboBox->hide();
    ui->saveLINPushButton->hide();
    // Nothing is calculated yet: nothing to save.
    ui->saveLINPushButton->setEnabled(false);
    // Zero is ruled out here because the value is passed unchanged to the profile build for G7
    // Linearization.
    ui->smoothingSpinBox->setMinimum(1);
    // The limit labels hold up to " 100%"; the row's texts are kept whole.
    const int limitWidth = ui->PC1colorLabel->fontMetrics().horizontalAdvance(QStringLiteral(" 100% "));
    // The width is reserved in advance, so the row does not shift when a blank label receives its
    // percentage.
    for (QLabel *label : {ui->PC1colorLabel, ui->PC2colorLabel, ui->PC3colorLabel, ui->PC4colorLabel,
                          ui->PC5colorLabel, ui->PC6colorLabel, ui->PC7colorLabel})
        label->setMinimumWidth(limitWidth);
    for (QWidget *w : {static_cast<QWidget *>(ui->inkLimitLabel), static_cast<QWidget *>(ui->calculateLINPushButton)})
        w->setMinimumWidth(w->sizeHint().width());

    // The left chart plots output against input, both from 0 to 100.
    linLeftChart = new QChart;
    linLeftAxisX = new QValueAxis;
    linLeftAxisY = new QValueAxis;
    setupLinChart(linLeftChart, linLeftAxisX, linLeftAxisY, tr("Calibration Curve"), 0, 100);
    linLeftChartView = new QChartView(linLeftChart);
    linLeftChartView->setRenderHint(QPainter::Antialiasing);

    // The right chart plots deviations around zero, hence a y range from -20 to 20 on the same
    // tone value axis.
    linRightChart = new QChart;
    linRightAxisX = new QValueAxis;
    linRightAxisY = new QValueAxis;
    setupLinChart(linRightChart, linRightAxisX, linRightAxisY, tr("Correction"), -20, 20);
    linRightChartView = new QChartView(linRightChart);
    linRightChartView->setRenderHint(QPainter::Antialiasing);

    // The charts take the room there is, up to their 400 x 400, before the spacers do.
    auto *row = new QHBoxLayout;
    // Both views have the same stretch, so they share the row evenly until their charts reach the
    // maximum size.
    for (QChartView *view : {linLeftChartView, linRightChartView}) {
        view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(view, 1);
    }
    row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *line = new QFrame(ui->tabLIN);
    line->setFrameShape(QFrame::HLine);
    ui->LINGraphVerticalLayout->addWidget(line);
    ui->LINGraphVerticalLayout->addLayout(row, 1);
    // What is left below the charts; it asks for no height of its own, so that on a
    // small screen the charts get it first.
    ui->LINGraphVerticalLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // activated is emitted only for a choice made by the person, not when code changes the index.
    // The page is set up first and the G7 check is considered after it, so code that calls
    // LINSettingComboBoxActivated directly does not start a check.
    connect(ui->LINSettingComboBox, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        LINSettingComboBoxActivated(index);
        g7VerifyChosen();
    });
    connect(ui->targetLINComboBox, qOverload<int>(&QComboBox::activated), this,
            &CQSVisualizeWindow::targetLINComboBoxActivated);
    // Unlike activated and clicked, valueChanged is also emitted when code sets the value, so the
    // slot runs then as well.
    connect(ui->smoothingSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &CQSVisualizeWindow::smoothingLINSpinBoxChanged);
    // clicked is not emitted by setChecked(); code that resets a check box must call the matching
    // slot itself if its effect is wanted, as showRows does for the ink limit.
    connect(ui->autoLINCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::autoLINCheckBoxSelected);
    connect(ui->inkLimitCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::inkLimitLINCheckBoxSelected);
    connect(ui->optionLINSettingPushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::optionLINButtonPressed);
    connect(ui->calculateLINPushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::calculateLINButtonPressed);
    connect(ui->saveLINPushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::saveLINButtonPressed);

    drawLINChart();
}

// Clears both charts and sets titles, ranges, legend side and reference lines for the chosen
// setting, without any measured curve. The curve-drawing methods call it first and then add their
// series on top.
void CQSVisualizeWindow::drawLINChart()
{
    // The charts do not exist until SetupLINTab has run, so an earlier call has nothing to draw
    // into.
    if (!linLeftChart)
        return;
    // This also deletes the reference lines and every curve, so no series pointer from an earlier
    // drawing is valid afterwards.
    linLeftChart->removeAllSeries();
    linRightChart->removeAllSeries();
    const QString key = settingKey(ui);
    const bool verify = key.contains(QLatin1String("G7 Verify"));
    // G7 Verify names four curves on a chart: a row under a chart as narrow as the
    // page leaves it in 1280 x 720 cuts them, a column beside it keeps each whole.
    // The plots narrow by the legend's width: tone values every 50 % keep "100" whole.
    for (QChart *chart : {linLeftChart, linRightChart})
        chart->legend()->setAlignment(verify ? Qt::AlignRight : Qt::AlignBottom);
    // On an x axis from 0 to 100, five ticks fall at 0, 25, 50, 75 and 100; three fall at 0, 50
    // and 100.
    for (QValueAxis *axis : {linLeftAxisX, linRightAxisX})
        axis->setTickCount(verify ? 3 : 5);
    if (key.contains(QLatin1String("G7 Linearization"))) {
        linLeftChart->setTitle(tr("Calibration Curve"));
        linRightChart->setTitle(tr("Correction"));
    } else if (key.contains(QLatin1String("ISO TVI Linearization")) || key.contains(QLatin1String("SCTV Linearization"))) {
        linLeftChart->setTitle(tr("Tone Value Reproduction"));
        linRightChart->setTitle(tr("Tone Value Increase"));
    } else if (verify) {
        linLeftChart->setTitle(tr("Tonality K/CMY"));
        linRightChart->setTitle(tr("Grey Balance CMY"));
    } else {
        // Titles and ranges stay; only the reference lines are drawn again.
    }
    // The ranges are set again on each redraw because G7 Verify narrows both y axes to -10 to 10;
    // without this, a correction drawn after it would be cut off.
    if (key.contains(QLatin1String("Linearization"))) {
        linLeftAxisX->setRange(0, 100);
        linLeftAxisY->setRange(0, 100);
        linRightAxisX->setRange(0, 100);
        linRightAxisY->setRange(-20, 20);
    } else if (verify) {
        linLeftAxisX->setRange(0, 100);
        linLeftAxisY->setRange(-10, 10);
        linRightAxisX->setRange(0, 100);
        linRightAxisY->setRange(-10, 10);
    }
    // For a correction the left line is the diagonal from (0, 0) to (100, 100), where output
    // equals input. For G7 Verify the left chart shows deviations, so the line lies flat at zero,
    // as it does on the right chart in both cases.
    referenceLine(linLeftChart, linLeftAxisX, linLeftAxisY, 0, 0, 100, verify ? 0 : 100, 1);
    referenceLine(linRightChart, linRightAxisX, linRightAxisY, 0, 0, 100, 0, 1);
    if (verify) {
        for (qreal y : {-3.0, 3.0}) {
            // A pen width of 0 is a cosmetic pen in Qt: the line stays one pixel thin whatever the
            // scaling, which sets it apart from the zero line of width 1.
            referenceLine(linLeftChart, linLeftAxisX, linLeftAxisY, 0, y, 100, y, 0);
            referenceLine(linRightChart, linRightAxisX, linRightAxisY, 0, y, 100, y, 0);
        }
    }
}

// Rebuilds the page for the setting now chosen: the target list, the rows shown and the curves.
// The index argument is ignored because the key is read from the box. An unknown key changes
// neither the targets nor the rows.
void CQSVisualizeWindow::LINSettingComboBoxActivated(int)
{
    const QString key = settingKey(ui);
    // Refilling makes the first entry current again, so choosing ISO TVI a second time puts the
    // target back to its first entry. The box emits no activated signal for this, so no
    // calculation starts from here.
    auto fillTargets = [this](const QList<QPair<QString, QString>> &entries) {
        ui->targetLINComboBox->clear();
        for (const auto &entry : entries)
            ui->targetLINComboBox->addItem(tr(entry.first.toUtf8().constData()), entry.second);
        fitToEntries(ui->targetLINComboBox);
    };
    // Shows the rows a correction needs; smoothing is passed as true for G7 Linearization alone,
    // the one setting whose build uses that value.
    auto showRows = [this](bool smoothing) {
        // The label row is brought into its unticked state by calling the slot directly, since no
        // click has happened.
        if (!ui->inkLimitCheckBox->isChecked())
            inkLimitLINCheckBoxSelected();
        // A limit box per channel measured (four before anything is), so that the row
        // keeps its texts whole on a small screen.
        const CQSDataCenter *dc = model->dataCenter;
        const int channels = dc->slotHeaders.isEmpty() ? 0 : int(dc->slotHeaders[0].deviceChannelCount);
        QLabel *limits[] = {ui->PC1colorLabel, ui->PC2colorLabel, ui->PC3colorLabel, ui->PC4colorLabel,
                            ui->PC5colorLabel, ui->PC6colorLabel, ui->PC7colorLabel};
        // For example, a measurement with 6 channels shows six labels, one with 9 shows all seven,
        // and without slot headers four are shown.
        for (int c = 0; c < 7; ++c)
            limits[c]->setVisible(c < (channels > 0 ? qMin(channels, 7) : 4));
        ui->inkLimitFrame->show();
        ui->smoothingLabel->setVisible(smoothing);
        ui->smoothingSpinBox->setVisible(smoothing);
        ui->outputLabel->show();
        ui->outputFormatComboBox->show();
        ui->stepsPercentageComboBox->show();
        ui->saveLINPushButton->show();
        ui->targetVLayoutWidget->show();
        ui->linOutputWidget->show();
    };
    const QList<QPair<QString, QString>> g7{{QStringLiteral("G7/TR15"), QStringLiteral("G7/TR15")}};
    // Measured now that the page shows them in its style.
    for (QComboBox *box : {ui->LINSettingComboBox, ui->stepsPercentageComboBox})
        fitToEntries(box);
    // With no setting chosen the rows are hidden and both charts are emptied completely, reference
    // lines included.
    if (key.contains(QLatin1String("please select"))) {
        fillTargets(g7);
        ui->inkLimitFrame->hide();
        // Unticking by code runs no slot, but the label row is hidden here and is reset by
        // showRows when a correction is chosen again.
        ui->inkLimitCheckBox->setChecked(false);
        ui->smoothingLabel->hide();
        ui->smoothingSpinBox->hide();
        ui->stepsPercentageComboBox->hide();
        ui->saveLINPushButton->hide();
        ui->targetVLayoutWidget->hide();
        ui->linOutputWidget->hide();
        linLeftChart->removeAllSeries();
        linRightChart->removeAllSeries();
        return;
    }
    if (key.contains(QLatin1String("G7 Linearization"))) {
        fillTargets(g7);
        showRows(true);
    } else if (key.contains(QLatin1String("SCTV Linearization"))) {
        fillTargets({{QStringLiteral("Standard"), QStringLiteral("Standard")}});
        showRows(false);
    } else if (key.contains(QLatin1String("ISO TVI Linearization"))) {
        // The order of these entries is a contract: the index of the chosen one selects the row of
        // coefficients in tviAimText. "Linear" must stay sixth, where the row is all zeros. The
        // second string is the data that goes into the calculation key.
        fillTargets({{QStringLiteral("ISO TVI A(16%)"), QStringLiteral("ISO TVI A")},
                     {QStringLiteral("ISO TVI B(19%)"), QStringLiteral("ISO TVI B")},
                     {QStringLiteral("ISO TVI C(22%)"), QStringLiteral("ISO TVI C")},
                     {QStringLiteral("ISO TVI D(25%)"), QStringLiteral("ISO TVI D")},
                     {QStringLiteral("ISO TVI E(28%)"), QStringLiteral("ISO TVI E")},
                     {QStringLiteral("Linear"), QStringLiteral("Linear")}});
        showRows(false);
    } else if (key.contains(QLatin1String("G7 Verify"))) {
        fillTargets(g7);
        ui->inkLimitFrame->hide();
        ui->inkLimitCheckBox->setChecked(false);
        ui->smoothingLabel->hide();
        ui->smoothingSpinBox->hide();
        ui->outputLabel->hide();
        ui->outputFormatComboBox->hide();
        ui->stepsPercentageComboBox->hide();
        ui->saveLINPushButton->hide();
        ui->targetVLayoutWidget->show();
        ui->linOutputWidget->hide();
        // Before an analysis is on, this leaves just the reference lines; g7VerifyChosen then
        // starts the check if the choice came from the person.
        drawG7VerifyCurves();
        return;
    } else {
        return;
    }
    // Curves already calculated for exactly this state come back at once; otherwise the charts are
    // left waiting. With the automatic box ticked a calculation then follows in either case.
    drawLINCurves();
    if (ui->autoLINCheckBox->isChecked())
        calculateLINButtonPressed();
}

// Runs the checks from the general to the specific: a measurement at all, a complete one, one with
// grey ramps. Each failure puts its own message in the status line and stops, so the check is
// started only on data that can yield curves.
void CQSVisualizeWindow::g7VerifyChosen()
{
    // startingG7Check is true while the check is being started, so a nested call on the way
    // returns here instead of starting a second one.
    if (!settingKey(ui).contains(QLatin1String("G7 Verify")) || startingG7Check)
        return;
    // The curves come from the G7 grey check: chosen by the person before any check ran,
    // the check runs by itself on the measurement shown (the Analyze tool switched on
    // with it), or the status line says what it needs. What the data lacks is said
    // first, whatever check is shown: a G7 check shown of a partial measurement draws
    // no curves either.
    const CQSDataCenter *dc = model->dataCenter;
    if (!FileKinds::isMeasurement(currentPath) || !model->chartViewState || !model->chartViewState->hasMeasurement()) {
        showCommandStatus(tr("G7 Verify needs a measurement: choose one in the data list."));
        return;
    }
    if (dc->firstUnmeasuredPatch() != -1) {
        showCommandStatus(tr("G7 Verify needs a complete measurement: this one still has patches to measure."));
        return;
    }
    const int channels = dc->slotHeaders.isEmpty() ? 0 : int(dc->slotHeaders[0].deviceChannelCount);
    const int patchCount = dc->patchIds.isEmpty() ? 0 : dc->patchIds.first().size();
    // Searches with the same device values, channel count and patch count as drawG7VerifyCurves,
    // so a chart refused here would have no ramps to draw there either.
    if (GreyRamps::find(dc->deviceValues.value(0), channels, patchCount).isEmpty()) {
        showCommandStatus(tr("G7 Verify needs a chart with grey ramps (black alone, or cyan with equal magenta "
                             "and yellow): this one has none."));
        return;
    }
    // A G7 check that is already on display has its curves drawn, so it is not run again.
    if (analyzeMode && analysisShown() && dc->analysisRule.linSettingName.contains(QLatin1String("G7 Verify")))
        return;
    startingG7Check = true;
    startG7Verification();
    startingG7Check = false;
}

// A new target changes the calculation key. With the automatic box ticked it is calculated at
// once; otherwise drawLINCurves finds the old curves out of date, takes them off the charts and
// disables saving.
void CQSVisualizeWindow::targetLINComboBoxActivated(int)
{
    if (ui->autoLINCheckBox->isChecked())
        calculateLINButtonPressed();
    else if (settingKey(ui).contains(QLatin1String("Linearization")))
        drawLINCurves();
}

// The smoothing value is part of the key for G7 Linearization only. There a change clears the
// charts until the next calculation, while for the other corrections the redraw keeps current
// curves.
void CQSVisualizeWindow::smoothingLINSpinBoxChanged(int)
{
    if (ui->autoLINCheckBox->isChecked())
        calculateLINButtonPressed();
    else if (settingKey(ui).contains(QLatin1String("Linearization")))
        drawLINCurves();
}

// Describes everything that decides what the curves look like: setting, target, ink limit, data
// generation, file and, for G7, smoothing. An input that alters the result must be added here, or
// old curves would pass as current. The output format is left out, since it only decides what is
// saved.
QString CQSVisualizeWindow::linCalculationKey() const
{
    const QString key = settingKey(ui);
    // The generation counter tells apart two sets of data under the same path, which the path
    // alone could not.
    QStringList parts{key, ui->targetLINComboBox->currentData().toString(),
                      ui->inkLimitCheckBox->isChecked() ? QStringLiteral("limit") : QString(),
                      QString::number(linDataGeneration), currentPath};
    if (key.contains(QLatin1String("G7 Linearization")))
        parts << QString::number(ui->smoothingSpinBox->value());
    return parts.join(QLatin1Char('\n'));
}

// The test that drawing and saving rely on. The stored key is empty before the first calculation
// and after the data were replaced; the explicit empty check makes both count as not current.
bool CQSVisualizeWindow::linCurvesCurrent() const
{
    return !linCurvesKey.isEmpty() && linCurvesKey == linCalculationKey();
}

// To be called whenever the measurement data change. Raising the generation and clearing the
// stored key both make earlier curves count as out of date, even if the new data come from the
// same file.
void CQSVisualizeWindow::linDataReplaced()
{
    ++linDataGeneration;
    linCurvesKey.clear();
    // The key is invalidated before this check, so a replacement of data that comes before the
    // page is built is still recorded.
    if (!linLeftChart)
        return;
    ui->saveLINPushButton->setEnabled(false);
    if (settingKey(ui).contains(QLatin1String("Linearization")))
        drawLINCurves();
}

// While calculation is automatic the button has no use; only its enabled state changes here, and
// no calculation is started.
void CQSVisualizeWindow::autoLINCheckBoxSelected()
{
    ui->calculateLINPushButton->setEnabled(!ui->autoLINCheckBox->isChecked());
}

void CQSVisualizeWindow::optionLINButtonPressed() {}

// Brings the limit labels in line with the check box. The box is part of the calculation key, so a
// click can make the curves out of date. Nothing happens while the measurement still has
// unmeasured patches.
void CQSVisualizeWindow::inkLimitLINCheckBoxSelected()
{
    CQSDataCenter *dc = model->dataCenter;
    if (dc->firstUnmeasuredPatch() >= 0)
        return;
    if (!ui->inkLimitCheckBox->isChecked()) {
        for (int c = 0; c < 7; ++c)
            setInkLimitLabel(c, true, QStringLiteral("nil"));
        if (!linCurvesCurrent() && settingKey(ui).contains(QLatin1String("Linearization")))
            drawLINCurves();
        return;
    }
    // The calculation reads the box's new state itself and ends in drawLINCurves, which fills the
    // labels.
    if (ui->autoLINCheckBox->isChecked()) {
        calculateLINButtonPressed();
        return;
    }
    if (!linCurvesCurrent()) {
        // The limits belong to a calculation with the limit: none is shown until then.
        if (settingKey(ui).contains(QLatin1String("Linearization")))
            drawLINCurves();
        return;
    }
    const int n = dc->slotHeaders.isEmpty() ? 0 : dc->slotHeaders[0].deviceChannelCount;
    for (int c = 0; c < n; ++c)
        setInkLimitLabel(c, false, dc->channelNames.value(c));
}

// Writes one limit label, either blank on grey or as a percentage on the channel's own colour. The
// values come from inkLimitValues, which the curve-drawing methods fill, so those must run first
// for a limit to appear.
void CQSVisualizeWindow::setInkLimitLabel(int channel, bool reset, const QString &processColorName)
{
    QLabel *labels[] = {ui->PC1colorLabel, ui->PC2colorLabel, ui->PC3colorLabel, ui->PC4colorLabel,
                        ui->PC5colorLabel, ui->PC6colorLabel, ui->PC7colorLabel};
    // There are seven labels; a chart with more channels loops past them, and the extra ones are
    // dropped here.
    if (channel < 0 || channel > 6)
        return;
    QLabel *label = labels[channel];
    // Before any calculation a channel has no limit to show: the label stays blank.
    if (reset || channel >= inkLimitValues.size()) {
        label->setText(QStringLiteral(" "));
        label->setStyleSheet(QStringLiteral("QLabel {background-color: #E6E6E6; }"));
        return;
    }
    // Only %1 is replaced and the closing percent sign stays: a limit of 85 reads " 85%".
    label->setText(QStringLiteral(" %1%").arg(inkLimitValues[channel]));
    // The third channel, yellow in CMYK order, gets black text because white would hardly be
    // readable on it.
    label->setStyleSheet(QStringLiteral("QLabel { border-radius: 2px; background-color : %1; color : %2; }")
                             .arg(model->dataCenter->processColorHex(processColorName),
                                  channel == 2 ? QStringLiteral("black") : QStringLiteral("white")));
}

// Draws the calculated correction if it belongs to the present state of the page. It always starts
// from cleared charts, so each early return below leaves the reference lines alone. This is also
// where the save button is enabled.
void CQSVisualizeWindow::drawLINCurves()
{
    CQSDataCenter *dc = model->dataCenter;
    drawLINChart();
    // Curves of another setting, target or data are not drawn, nor saved, under this
    // one's titles: the charts wait for Calculate.
    const bool current = linCurvesCurrent();
    ui->saveLINPushButton->setEnabled(current);
    if (!current) {
        for (int c = 0; c < 7; ++c)
            setInkLimitLabel(c, true, QStringLiteral("nil"));
        return;
    }
    // The profiler's tool action opened this window: the data window has no handle on the
    // profiler window, so only the flag is handed back here.
    dc->openedFromProfiler = false;
    const ViewArrays &v = dc->viewArrays;
    const bool measured = model->chartViewState && model->chartViewState->hasMeasurement();
    // The curve arrays are filled by writeCorrectionCurves; with no measurement or no step there
    // is nothing to plot.
    if (!measured || v.curveStepCount1 < 1)
        return;
    const int n = dc->slotHeaders.isEmpty() ? 0 : dc->slotHeaders[0].deviceChannelCount;
    // Curves exist for four or more channels only; fewer channels have no CMYK layout.
    if (n < 4)
        return;
    // More than four channels need names and colours taken from the data, so another method takes
    // over on the charts already cleared.
    if (n > 4) {
        drawLINMultiColorCurves();
        return;
    }
    inkLimitValues.clear();
    static const QColor colours[] = {QColor(0, 150, 220), QColor(220, 40, 120), QColor(240, 220, 0), QColor(60, 60, 60)};
    static const char *names[] = {"C", "M", "Y", "K"};
    // The arrays are interleaved, four values per step in the order C, M, Y, K. The count is
    // capped by the shorter array, so no read passes its end: a count of 21 with 80 values in one
    // array gives 80 / 4 = 20 steps.
    const int steps1 = qMin<int>(v.curveStepCount1, qMin(v.curveInput1.size(), v.curveOutput1.size()) / 4);
    const int steps2 = qMin<int>(v.curveStepCount2, qMin(v.curveInput2.size(), v.curveOutput2.size()) / 4);
    for (int c = 0; c < 4; ++c) {
        QSplineSeries *left = curve(linLeftChart, linLeftAxisX, linLeftAxisY, colours[c], QLatin1String(names[c]));
        for (int j = 0; j < steps1; ++j)
            left->append(v.curveInput1[4 * j + c], v.curveOutput1[4 * j + c]);
        // The limit is the curve's output at its last step, cut to a whole number: 92.7 is kept as
        // 92. Without steps nothing is appended, and the list stays shorter than the channels.
        if (steps1 > 0)
            inkLimitValues.append(int(v.curveOutput1[4 * (steps1 - 1) + c]));
        QSplineSeries *right = curve(linRightChart, linRightAxisX, linRightAxisY, colours[c], QLatin1String(names[c]));
        for (int j = 0; j < steps2; ++j)
            right->append(v.curveInput2[4 * j + c], v.curveOutput2[4 * j + c]);
    }
    linLeftChart->legend()->show();
    linRightChart->legend()->show();
    linLeftChart->legend()->attachToChart();
    for (QChart *chart : {linLeftChart, linRightChart})
        keepLegendNamesApart(chart);
    // Written last, when the loop above has filled the limits for this drawing. The fixed styles
    // suit the fixed C, M, Y, K order; the text form is the one setInkLimitLabel uses.
    if (ui->inkLimitCheckBox->isChecked()) {
        static const char *styles[] = {
            "QLabel { border-radius: 2px; background-color : #0096DC; color : white; }",
            "QLabel { border-radius: 2px; background-color : #DC2878; color : white; }",
            "QLabel { border-radius: 2px; background-color : #F0F000; color : black; }",
            "QLabel { border-radius: 2px; background-color : #3C3C3C; color : white; }"};
        QLabel *labels[] = {ui->PC1colorLabel, ui->PC2colorLabel, ui->PC3colorLabel, ui->PC4colorLabel};
        for (int c = 0; c < inkLimitValues.size() && c < 4; ++c) {
            labels[c]->setText(QStringLiteral(" %1%").arg(inkLimitValues[c]));
            labels[c]->setStyleSheet(QLatin1String(styles[c]));
        }
    }
}

// The counterpart of the four-channel drawing for more channels, with names and colours read from
// the data centre. It does not clear the charts itself and relies on drawLINCurves having done so.
void CQSVisualizeWindow::drawLINMultiColorCurves()
{
    CQSDataCenter *dc = model->dataCenter;
    const ViewArrays &v = dc->viewArrays;
    inkLimitValues.clear();
    // All seven labels are blanked first, so that none keeps a limit from an earlier measurement
    // with other channels.
    for (int c = 0; c < 7; ++c)
        setInkLimitLabel(c, true, QStringLiteral("nil"));
    const int n = dc->slotHeaders.isEmpty() ? 0 : dc->slotHeaders[0].deviceChannelCount;
    if (n <= 0)
        return;
    // The stride is the channel count: the value of channel i at step j lies at i + j * n. With 6
    // channels, channel 5 at step 2 is element 17. Dividing the shorter array by n keeps that
    // index in range.
    const int steps1 = qMin<int>(v.curveStepCount1, qMin(v.curveInput1.size(), v.curveOutput1.size()) / n);
    const int steps2 = qMin<int>(v.curveStepCount2, qMin(v.curveInput2.size(), v.curveOutput2.size()) / n);
    for (int i = 0; i < n; ++i) {
        const QString channel = dc->channelNames.value(i);
        float r = 0, g = 0, b = 0;
        dc->processColorRgb(channel, r, g, b);
        const QColor colour{int(r), int(g), int(b)};
        // The first letter serves as the name, except that black becomes K, so it cannot be taken
        // for another channel beginning with B.
        const QString name = channel == QLatin1String("Black") ? QStringLiteral("K") : channel.left(1);
        QSplineSeries *left = curve(linLeftChart, linLeftAxisX, linLeftAxisY, colour, name);
        for (int j = 0; j < steps1; ++j)
            left->append(v.curveInput1[i + j * n], v.curveOutput1[i + j * n]);
        if (steps1 > 0)
            inkLimitValues.append(int(v.curveOutput1[i + (steps1 - 1) * n]));
        QSplineSeries *right = curve(linRightChart, linRightAxisX, linRightAxisY, colour, name);
        for (int j = 0; j < steps2; ++j)
            right->append(v.curveInput2[i + j * n], v.curveOutput2[i + j * n]);
    }
    linLeftChart->legend()->show();
    linRightChart->legend()->show();
    linLeftChart->legend()->attachToChart();
    for (QChart *chart : {linLeftChart, linRightChart})
        keepLegendNamesApart(chart);
    // Has to follow the loop, since setInkLimitLabel leaves a channel blank until its value is in
    // inkLimitValues.
    if (ui->inkLimitCheckBox->isChecked())
        for (int i = 0; i < n; ++i)
            setInkLimitLabel(i, false, dc->channelNames.value(i));
}

// Plots the grey check's results against tone value, lightness on the left and grey balance on the
// right. The method calculates nothing itself: it reads what the analysis left in the view arrays,
// so without a measurement or outside analysis mode only the reference lines remain.
void CQSVisualizeWindow::drawG7VerifyCurves()
{
    drawLINChart();
    const CQSDataCenter *dc = model->dataCenter;
    if (!model->chartViewState || !model->chartViewState->hasMeasurement() || !analyzeMode)
        return;
    // The G7 analysis keeps one value per patch index: cyan and black tone value,
    // weighted ∆L*, weighted ∆Ch and ∆L*. The curves join the steps of the chart's grey
    // ramps, one curve per ramp in the order of its tone values, whatever else the chart
    // holds and whatever the list shows.
    const ViewArrays &v = dc->viewArrays;
    const QVector<float> &cyan = v.calculatedValues1;
    const QVector<float> &black = v.calculatedValues2;
    const QVector<float> &weightedL = v.calculatedValues3;
    const QVector<float> &weightedCh = v.deltaAb;
    const QVector<float> lab = dc->lab.value(1);
    const int channels = dc->slotHeaders.isEmpty() ? 0 : int(dc->slotHeaders[0].deviceChannelCount);
    const int patchCount = dc->patchIds.isEmpty() ? 0 : dc->patchIds.first().size();
    // Each ramp lists patch indices, which are used directly to look up the arrays above.
    const QVector<GreyRamp> ramps = GreyRamps::find(dc->deviceValues.value(0), channels, patchCount);
    // ∆L* is kept per analysed patch, in the order the analysis took them.
    QHash<int, int> analysed;
    // Running backwards lets the first position win when a patch occurs twice, because insert()
    // replaces. With matchingPatches 7, 3, 7 the entry for 7 is first 2 and ends as 0.
    for (int i = matchingPatches.size() - 1; i >= 0; --i)
        analysed.insert(matchingPatches[i], i);
    // A patch counts as having a value if its index lies inside the array and the entry is not
    // NaN.
    auto has = [](const QVector<float> &values, int p) {
        return p >= 0 && p < values.size() && !std::isnan(values[p]);
    };
    // Looks a patch up by its position in the analysis, not by its patch index as the other arrays
    // do. A patch that was not analysed gives NaN rather than a zero that would look like a
    // perfect match.
    auto deltaL = [&](int p) {
        const int i = analysed.value(p, -1);
        return i >= 0 && i < v.deltaL.size() ? v.deltaL[i] : std::nanf("");
    };
    auto add = [](QChart *chart, QValueAxis *x, QValueAxis *y, const QColor &colour, const QString &name,
                  const QVector<QPointF> &points, int width, bool named) {
        QSplineSeries *series = curve(chart, x, y, colour, name);
        QPen pen = series->pen();
        pen.setWidth(width);
        series->setPen(pen);
        series->replace(points);
        // A second ramp of a kind shares the first one's legend entry.
        if (!named) {
            const auto markers = chart->legend()->markers(series);
            for (QLegendMarker *marker : markers)
                marker->setVisible(false);
        }
    };
    // The points of one ramp. For a three-colour ramp, a holds weighted ∆L*, b ∆L*, e weighted
    // ∆Ch, f a* and g b*; for a black ramp, c holds weighted ∆L* and d ∆L*. The lists of the other
    // kind stay empty.
    struct Points
    {
        QVector<QPointF> b, a, d, c, e, f, g;
    };
    QVector<Points> greys, blacks;
    for (const GreyRamp &ramp : ramps) {
        Points pts;
        for (int p : ramp.patches) {
            if (ramp.kind == GreyRamp::ThreeColour) {
                // A patch lacking one of these is left out of all five curves, so they share the
                // same tone values. The last test covers the Lab triple: patch 9 needs 30 numbers
                // in the array.
                if (!has(cyan, p) || !has(weightedL, p) || !has(weightedCh, p) || (p + 1) * 3 > lab.size())
                    continue;
                // The cyan tone value stands for the whole grey patch on the x axis.
                const float tc = cyan[p];
                pts.a.append({tc, weightedL[p]});
                pts.b.append({tc, deltaL(p)});
                pts.e.append({tc, weightedCh[p]});
                pts.f.append({tc, lab[p * 3 + 1]});
                pts.g.append({tc, lab[p * 3 + 2]});
            } else {
                // A black ramp needs neither ∆Ch nor Lab values, since it adds nothing to the grey
                // balance chart.
                if (!has(black, p) || !has(weightedL, p))
                    continue;
                const float tk = black[p];
                pts.c.append({tk, weightedL[p]});
                pts.d.append({tk, deltaL(p)});
            }
        }
        (ramp.kind == GreyRamp::ThreeColour ? greys : blacks).append(pts);
    }
    // Each curve named with its ramp: blanks after a name do not show in a legend, so
    // the grey's and the black's weighted curves would read alike.
    for (int i = 0; i < greys.size(); ++i) {
        // Only the first ramp of a kind (i == 0) keeps its legend entry; further ramps repeat its
        // colours and pen widths, so the one entry stands for them all.
        add(linLeftChart, linLeftAxisX, linLeftAxisY, QColor(255, 180, 65), QStringLiteral("∆L* (CMY)"), greys[i].b, 1, i == 0);
        add(linLeftChart, linLeftAxisX, linLeftAxisY, QColor(248, 156, 39), QStringLiteral("|w∆L*| (CMY)"), greys[i].a, 3, i == 0);
    }
    for (int i = 0; i < blacks.size(); ++i) {
        add(linLeftChart, linLeftAxisX, linLeftAxisY, QColor(Qt::gray), QStringLiteral("∆L* (K)"), blacks[i].d, 1, i == 0);
        add(linLeftChart, linLeftAxisX, linLeftAxisY, QColor(60, 60, 60), QStringLiteral("|w∆L*| (K)"), blacks[i].c, 3, i == 0);
    }
    for (int i = 0; i < greys.size(); ++i) {
        add(linRightChart, linRightAxisX, linRightAxisY, QColor(180, 200, 0), QStringLiteral("|w∆Ch|"), greys[i].e, 3, i == 0);
        add(linRightChart, linRightAxisX, linRightAxisY, QColor(255, 30, 140), QStringLiteral("a*"), greys[i].f, 1, i == 0);
        add(linRightChart, linRightAxisX, linRightAxisY, QColor(0, 140, 255), QStringLiteral("b*"), greys[i].g, 1, i == 0);
    }
    // A smaller legend leaves the curves their room; a narrower chart still keeps what
    // tells the names apart.
    for (QChart *chart : {linLeftChart, linRightChart}) {
        // The legend returns a copy of its font, so the changed font has to be set back for the
        // size to take effect.
        QFont font = chart->legend()->font();
        font.setPointSizeF(7);
        chart->legend()->setFont(font);
        chart->legend()->show();
        keepLegendNamesApart(chart);
    }
}

// Returns the aimed tone value increase, not the resulting tone value, as text with one decimal.
// It is a fourth-degree polynomial in t = toneValue / 100, multiplied by 100. For the first curve
// at 50: 0.0841 - 0.0228 - 0.2527 + 0.3515 = 0.1601, which gives "16.0".
QString CQSVisualizeWindow::tviAimText(float toneValue, int curveIndex)
{
    // The columns are the factors of t⁴, t³, t² and t, and the rows follow the target list of the
    // ISO TVI setting. Each row adds up to practically zero, so the increase vanishes at 100 as it
    // does at 0. The last row gives "0.0" for every tone value.
    static const float rows[6][4] = {{-0.365f, 0.673f, -1.0108f, 0.7029f},
                                     {-0.5877f, 1.3575f, -1.7678f, 0.998f},
                                     {-0.7854f, 1.9934f, -2.4956f, 1.2876f},
                                     {-0.4441f, 1.4386f, -2.3805f, 1.386f},
                                     {-0.0438f, 0.7664f, -2.1929f, 1.4703f},
                                     {0, 0, 0, 0}};
    // An empty text marks an index without a curve, such as -1 when the box has no selection; the
    // calculation tests for exactly this.
    if (curveIndex < 0 || curveIndex > 5)
        return QString();
    const float *k = rows[curveIndex];
    const double t = double(toneValue) / 100.0;
    const float xd = toneValue * k[3];
    const double aim = (t * t * t * double(k[1]) + t * t * t * t * double(k[0]) + t * t * double(k[2]) + double(xd) / 100.0)
                       * 100.0;
    // QString::number always writes a point as the decimal separator, whatever the user's locale,
    // so the text suits a parameter of the profile build.
    return QString::number(double(float(aim)), 'f', 1);
}

// The common file name for calculating and saving: the calculation writes the profile and CSV
// under it in the temporary folder, and saving looks for them there. G7 and SCTV share one name,
// so the later calculation overwrites the earlier one's files.
QString CQSVisualizeWindow::linCorrectionName() const
{
    return settingKey(ui).contains(QLatin1String("ISO TVI Linearization")) ? QStringLiteral("ISO TVI Correction")
                                                                           : QStringLiteral("G7 Correction");
}

// In command line mode nobody can close a modal box and exec() would wait forever, so the text
// goes to the log there.
void CQSVisualizeWindow::showLINMessage(const QString &text)
{
    if (model->commandLineMode) {
        qWarning("%s", qPrintable(text));
        return;
    }
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setText(text);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
}

// Builds a correction profile from the measurement and samples its curves. The steps depend on one
// another: the measurement is exported as text, parameters are set, the profile is built, its
// curves are read into the view arrays, and only then is the result marked current and drawn. A
// failure before the sampling returns without touching the stored key.
void CQSVisualizeWindow::calculateLINButtonPressed()
{
    CQSDataCenter *dc = model->dataCenter;
    if (!FileKinds::isMeasurement(currentPath)) {
        showLINMessage(QObject::tr("No Measurement file has been selected.\nPlease select a Measurement file "));
        return;
    }
    if (dc->firstUnmeasuredPatch() != -1) {
        showLINMessage(QObject::tr("The Measurement is not complete.\nPlease select a complete Measurement "));
        return;
    }
    // Imported data give a notice but do not stop the calculation; they only rule out the spectral
    // export below.
    const bool imported = dc->isImportedData();
    if (imported)
        showLINMessage(QObject::tr(
            "The selected measurement file does not contain spectral data. \n \nTherefore the calculation of TVI "
            "corrections is based on XYZ/L*a*b* instead of spectrally generated density values. \n \nPlease use "
            "spectral measurement data if possible for best results."));
    const QString key = settingKey(ui);
    if (key.contains(QLatin1String("G7 Verify"))) {
        // The grey-balance analysis itself belongs to the Analyze tab.
        startG7Verification();
        return;
    }
    if (!key.contains(QLatin1String("Linearization")))
        return;
    const bool iso = key.contains(QLatin1String("ISO TVI Linearization"));
    const int target = ui->targetLINComboBox->currentIndex();
    // A trial value at 50 tells whether the selected index has a curve at all, before any file is
    // written.
    if (iso && tviAimText(50, target).isEmpty()) {
        showCommandStatus(tr("No ISO TVI target is selected."));
        return;
    }

    // The measurement text goes into the private temporary folder, never beside the
    // user's file, where it could replace a text file of the same name.
    const QString temp = dc->tempPath();
    const QString text =
        temp + QLatin1Char('/') + FileNames::withoutKnownExtension(QFileInfo(currentPath).fileName()) + QStringLiteral(".txt");
    ExportOptions options = model->colorCalculator ? ExportOptions::labOnly(model->colorCalculator->condition())
                                                   : ExportOptions::labOnly();
    // Spectral values are exported for ISO TVI alone, and only if the measurement has them.
    options.spectrumOn = iso && !imported ? 1 : 0;
    // Without a data file object the result is set to -1, so it takes the same error path as a
    // failed write.
    const int saved = !dc->dataFile ? -1 :
        dc->dataFile->saveMeasurementData(text, SaveCgats17, QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")),
                                options, {1}, dc->measurement, dc->chart);
    if (saved != 0) {
        showCommandStatus(tr("Profiling error %1\n").arg(saved));
        return;
    }

    // Name and value pairs that refine the template: the template is chosen further down, and what
    // the page's controls say is carried by these.
    QVector<QPair<QString, QString>> pairs;
    if (key.contains(QLatin1String("SCTV")))
        pairs.append({QStringLiteral("LinearizationType"), QStringLiteral("SCTV")});
    if (ui->inkLimitCheckBox->isChecked())
        pairs.append({QStringLiteral("InkLimitChannel"), QStringLiteral("0")});
    if (key.contains(QLatin1String("G7 Linearization")))
        pairs.append({QStringLiteral("LinearizationReduceGrayLimit"), QString::number(ui->smoothingSpinBox->value())});
    // Writes the aim curve as alternating tone value and increase, with fixed zeros at both ends.
    // For the first target the text begins "0 0 5 3.3 10 6.1" and ends "100 0".
    if (iso) {
        QString value = QStringLiteral("0 0");
        for (int x : {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95})
            value += QStringLiteral(" %1 %2").arg(x).arg(tviAimText(float(x), target));
        value += QStringLiteral(" 100 0");
        const int n = dc->slotHeaders.isEmpty() ? 0 : dc->slotHeaders[0].deviceChannelCount;
        // All channels receive the same curve, one numbered parameter each: four channels give
        // LinearizationTVIChannel0 to LinearizationTVIChannel3.
        for (int c = 0; c < n; ++c)
            pairs.append({QStringLiteral("LinearizationTVIChannel%1").arg(c), value});
    }
    ProfileBuildState *builder = profileBuildState(model);
    if (!builder) {
        showCommandStatus(tr("Profiling error %1\n").arg(QString()));
        return;
    }
    // Set on each run before the build, even if the list is empty.
    builder->setExtraParameters(pairs);
    const QString base = linCorrectionName();
    // SCTV has no template of its own here: it uses the G7 one, and the LinearizationType pair
    // makes the difference.
    const QString setting = dc->workingFolder + QLatin1String(kTemplateFolder)
                            + (iso ? QStringLiteral("ISOTVILin - CMYK.pso") : QStringLiteral("G7Lin - CMYK.pso"));
    const QString profile = base + QStringLiteral(".icc");
    // A failed build keeps the curves of the last good calculation; nothing is sampled
    // from whatever profile of that name an earlier run may have left.
    if (builder->buildProfileWindowless(setting, text, profile, temp) != 0
        || !QFileInfo::exists(temp + QLatin1Char('/') + profile)) {
        showCommandStatus(tr("Profiling error %1\n").arg(QString()));
        return;
    }
    // The CSV is written for either output format. The format is not part of the calculation key,
    // so the person may switch to ".icc + .csv" after calculating and saving still finds the file.
    const QString csv = ui->outputFormatComboBox->currentIndex() >= 0 ? temp + QLatin1Char('/') + base + QStringLiteral(".csv")
                                                                      : QString();
    if (dc->dataFile)
        // the curves are drawn from what was filled, with or without the CSV
        (void)dc->dataFile->writeCorrectionCurves(csv, QString(), temp + QLatin1Char('/') + profile);
    // The key has to be stored before drawing; otherwise drawLINCurves would take the new curves
    // for outdated ones, leave the charts empty and disable saving.
    linCurvesKey = linCalculationKey();
    drawLINCurves();
}

// Copies the files of the last calculation from the temporary folder to a place the person
// chooses; nothing is calculated again. Because the curves must be current, the setting is still
// the one calculated, and linCorrectionName gives the name the files were written under.
void CQSVisualizeWindow::saveLINButtonPressed()
{
    // Only the curves shown, of the setting and data shown, are saved.
    if (!linCurvesCurrent()) {
        ui->saveLINPushButton->setEnabled(false);
        return;
    }
    // The profile is written with ".icc" as the Profiler writes it (or ".icm" where that
    // is typed), the CSV beside it under the same name ("g7.run.2" gives g7.run.2.icc
    // and g7.run.2.csv); the dialog asks before either is replaced.
    const bool withCsv = ui->outputFormatComboBox->currentIndex() == 1;
    // Strips the profile's extension and adds ".csv"; both the dialog's list of files and the
    // later copy use it, so the file asked about is the file written.
    const auto csvBeside = [](const QString &profile) {
        return FileNames::stem(profile, QStringLiteral(".icc")) + QStringLiteral(".csv");
    };
    // Offered beside the last export under the measurement's and the correction's names;
    // ".icm" is kept where the person types it.
    const QString measurement = FileNames::withoutKnownExtension(QFileInfo(model->dataCenter->measurementFilePath).fileName());
    // A measurement file "Press1.txt" with a G7 correction is offered as "Press1 G7
    // Correction.icc"; without a measurement name the correction's name stands alone.
    const QString proposed = measurement.isEmpty() ? linCorrectionName() : measurement + QLatin1Char(' ') + linCorrectionName();
    SaveFileDialog dialog(this, tr("Save"), exportStartFolder() + QLatin1Char('/') + proposed + QStringLiteral(".icc"),
                          QStringLiteral("*.icc *.icm"));
    dialog.setObjectName(QStringLiteral("saveLINDialog"));
    // Tells the dialog each file that a chosen name would write, so that an existing CSV is
    // noticed as well as an existing profile.
    dialog.setWrittenFiles([withCsv, csvBeside](const QString &file, const QString &) {
        return withCsv ? QStringList{file, csvBeside(file)} : QStringList{file};
    });
    const QString chosen = dialog.run();
    // An empty name means the dialog was cancelled, and nothing is copied.
    if (chosen.isEmpty())
        return;
    const QString temp = model->dataCenter->tempPath();
    const QString base = linCorrectionName();
    // The outcome of the profile copy sets the main message. A CSV that fails is only added to it,
    // so the two results are reported separately.
    QString message = copyFileReplacing(temp + QLatin1Char('/') + base + QStringLiteral(".icc"), chosen)
                          ? tr("Profiling OK and file copied Successfully")
                          : tr("Profiling OK but failed to copy file");
    if (withCsv) {
        const QString csv = csvBeside(chosen);
        if (!copyFileReplacing(temp + QLatin1Char('/') + base + QStringLiteral(".csv"), csv))
            message += QLatin1Char(' ') + tr("(the correction CSV could not be copied)");
    }
    showCommandStatus(message);
}

// Saves both charts as pictures in the temporary folder and returns the paths of those that could
// not be written; an empty list means that no save failed.
QStringList CQSVisualizeWindow::exportLINChartImages()
{
    const QString folder = model->dataCenter->tempPath();
    QStringList failed;
    const struct
    {
        QGraphicsView *view;
        const char *name;
    } pictures[] = {{linLeftChartView, "/linearLeftChart.png"}, {linRightChartView, "/linearRightChart.png"}};
    for (const auto &picture : pictures) {
        const QString path = folder + QLatin1String(picture.name);
        // A view that does not exist yet is passed over and not counted as a failure.
        if (picture.view && picture.view->scene() && !saveChartImage(picture.view, path, 1000, 1000)) {
            // Whatever lies at the path is removed after a failure, so that a partial picture or
            // one from an earlier run is not taken for the present chart.
            QFile::remove(path);
            failed << path;
        }
    }
    return failed;
}
