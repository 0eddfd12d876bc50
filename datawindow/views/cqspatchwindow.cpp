// The patch window: swatch, info box, the colour-data tree under every condition and
// the spectral graph of one patch.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "widgets/cgroupboxcustom.h"
#include "widgets/elidedname.h"
#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/developermode.h"
#include "core/qstables.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/views/patchvalues.h"
#include "ui_visualizewindow.h"

#include <QAction>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <functional>
#include <cmath>
#include <numeric>

using namespace QtCharts;

namespace {

// Row n holds the child captions under kNotations[n], and the order is binding: fillDataTreeColumn
// writes value i into child i without looking at the caption. The eight difference captions
// therefore have to stay in step with the deltas array there. Rows shorter than eight end in null
// pointers, so loops must stop at kLabChildCounts.
const char *const kLabChildren[][8] = {
    {"L*", "a*", "b*"},
    {"L* ref", "a* ref", "b* ref"},
    {"∆E₀₀", "∆E*ab", "∆L*", "∆a*", "∆b*", "∆C*", "|∆H*|", "∆Ch"},
    {"L*", "C*", "h"},
    {"X", "Y", "Z"},
    {"Y", "x", "y"},
};
// One count per row of kLabChildren; a count above the row's filled entries would hand a null
// pointer to QString::fromUtf8.
const int kLabChildCounts[] = {3, 3, 8, 3, 3, 3};
// InitPatchWindow compares these texts with the data centre's notation names to decide which
// children a row gets. fillDataTreeColumn and blankDataTreeValues look the same rows up by literal
// text, so a changed spelling has to be changed there too.
const char *const kNotations[] = {"L*a*b*", "L*a*b* ref", "∆ ...", "L*C*h", "XYZ", "Yxy"};

// Keeps the swatch filling its view: the view is laid out (and resized with its dock)
// after the swatch was drawn.
class FitSceneOnResize : public QObject
{
public:
    // The view is also the QObject parent, so it deletes the filter along with itself and the
    // caller keeps no pointer.
    explicit FitSceneOnResize(QGraphicsView *view) : QObject(view), m_view(view)
    {
        // A graphics view is a scroll area, so the drawing surface whose size matters is its
        // viewport, not the frame around it.
        view->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The first resize may come before a scene is set, hence the test.
        if (event->type() == QEvent::Resize && m_view->scene())
            m_view->fitInView(m_view->scene()->sceneRect(), Qt::KeepAspectRatio);
        // False passes the event on, so that the viewport still does its own resize handling.
        return false;
    }

private:
    QGraphicsView *m_view;
};

// The name column is at least 110 pixels and wide enough for its deepest names
// ("L*a*b* ref", "Spectral Data"), so that no row shows an elided name.
int nameColumnWidth(const QTreeWidget *tree)
{
    const QFontMetrics metrics(tree->font());
    int widest = 0;
    // A std::function, because the lambda calls itself for the children and needs a name it can
    // capture.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        // Each level shifts the text right by one indentation, so a short name deep in the tree
        // can need more room than a longer one at the top.
        widest = std::max(widest, metrics.horizontalAdvance(item->text(0)) + depth * tree->indentation());
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    // Top-level rows start at depth 1, since the expander already takes one indentation there. A
    // widest name of 60 pixels gives 84 and is raised to 110; one of 190 gives 214 and is held at
    // 200.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 1);
    // Room for the item's margins and the check box of the condition row.
    return std::clamp(widest + 24, 110, 200);
}

// Writes one right-aligned value; a null item is ignored. Once InitPatchWindow has made its
// connections, each write also reaches checkStateChanged, which drops it because the item is not
// the Condition row.
void setCell(QTreeWidgetItem *item, int column, const QString &text)
{
    if (!item)
        return;
    item->setText(column, text);
    item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// Turns a value into cell text, with exactly -1 standing for "no value" and giving an empty
// string. Differences, for which -1 is an ordinary result, must not go through here.
QString CQSVisualizeWindow::roundedValueText(float value, char format, int precision)
{
    if (value == -1.0f)
        return QString();
    // The value is rounded to the wanted decimals before formatting, halves going away from zero:
    // 0.125 with precision 2 becomes 12.5, then 13, then "0.13". This reads precision as decimals,
    // as 'f' does; 'g' would count significant digits.
    const float scale = std::pow(10.0f, float(precision));
    const float rounded = float(std::round(value * scale) / scale);
    return QString::number(double(rounded), format, precision);
}

// The comparison is exact, so only the marker itself counts as missing; NaN and other negative
// numbers do not.
bool CQSVisualizeWindow::CheckNoValue(float value)
{
    return value == -1.0f;
}

// Walks down the tree one label at a time, comparing the text of column 0, and returns null as
// soon as a label is not found. An empty path also gives null. Among siblings of the same name the
// first wins. The labels are the displayed texts, so callers must build them from the same names
// as InitPatchWindow.
QTreeWidgetItem *CQSVisualizeWindow::dataTreeItem(const QStringList &path) const
{
    QTreeWidgetItem *item = nullptr;
    for (const QString &label : path) {
        QTreeWidgetItem *next = nullptr;
        // While no item has been found yet the search runs over the top-level rows, afterwards
        // over the children of the last match.
        const int count = item ? item->childCount() : ui->treeWidgetData->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *candidate = item ? item->child(i) : ui->treeWidgetData->topLevelItem(i);
            if (candidate->text(0) == label)
                next = candidate;
        }
        if (!next)
            return nullptr;
        item = next;
    }
    return item;
}

// Builds the scene, the tree with its rows, the combo boxes and the chart that the other methods
// use without checking, so it has to run before DisplayPatch or clearPatchWindow. The tree is
// filled before the signals are connected, so that building it does not set off a recalculation.
void CQSVisualizeWindow::InitPatchWindow()
{
    CQSDataCenter *dc = model->dataCenter;
    ui->dockPatchWindow->setContextMenuPolicy(Qt::CustomContextMenu);
    dataTypeHeaders.clear();
    QAction *toggle = ui->dockPatchWindow->toggleViewAction();
    toggle->setText(tr("Patch Window"));
    ui->menuWindow->addAction(toggle);

    patchScene = new QGraphicsScene(this);
    patchScene->setBackgroundBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    ui->graphicsViewPatchImage->setScene(patchScene);
    new FitSceneOnResize(ui->graphicsViewPatchImage);
    new CGroupBoxCustom(model, ui->groupBoxPatchSettings, false, false);
    // The patch box's captions share the width of the widest ("Reihenfolge" does not
    // fit the form's 75 px), so that no caption is cut and the values still line up.
    {
        const QList<QLabel *> captions{ui->labelID, ui->labelSeq, ui->labelPatchDevice, ui->labelName,
                                       ui->labelComment};
        int widest = 0;
        for (QLabel *caption : captions)
            widest = qMax(widest, caption->fontMetrics().horizontalAdvance(caption->text()));
        // DisplayPatch later replaces the device caption by one of these or by another PC number,
        // so their widths are counted now, while the label still shows the form's text.
        for (const char *device : {"CMYK", "RGB", "PC15"})
            widest = qMax(widest, ui->labelPatchDevice->fontMetrics().horizontalAdvance(QLatin1String(device)));
        // The form's 75 px, or the widest text where that is wider.
        for (QLabel *caption : captions)
            caption->setFixedWidth(qMax(caption->maximumWidth(), widest + 2));
        // The form's 15 px rows cut the letters' tails ("Sequence", "名前"): each row is
        // as high as its text.
        for (QLabel *label : captions + QList<QLabel *>{ui->labelPatchID, ui->labelPatchSeq, ui->labelPatchDeviceValue,
                                                        ui->labelPatchName, ui->labelPatchComment}) {
            // The form's maximum is lifted as well, because raising the minimum alone would leave
            // the old cap on the row in place.
            label->setMaximumHeight(QWIDGETSIZE_MAX);
            label->setMinimumHeight(label->fontMetrics().height());
        }
    }
    if (ui->tabWidgetPatchWindow->count() > 2)
        ui->tabWidgetPatchWindow->setTabEnabled(2, true);

    QTreeWidget *tree = ui->treeWidgetData;
    // Column 0 carries the row names and column c + 1 belongs to condition c, an offset used
    // throughout this window. With no condition names a single unnamed column is made, so that the
    // name column exists in any case.
    const QStringList conditions = dc->conditionNames.isEmpty() ? QStringList(QString()) : dc->conditionNames;
    tree->setColumnCount(conditions.size());
    tree->setHeaderLabels(conditions);
    tree->header()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    tree->header()->setStretchLastSection(false);
    tree->setStyleSheet(QStringLiteral("QTreeView::item { border: 0.5px ; border-style: solid ; border-color: #F5F5F5 ;}"));
    // Every column starts hidden; the name column is shown again further down, and the condition
    // columns appear once there is a measurement to fill them.
    for (int c = 0; c < conditions.size(); ++c) {
        tree->setColumnWidth(c, c == 0 ? 110 : 75);
        tree->setColumnHidden(c, true);
    }
    // All choices are cleared first so that the two set below are the whole initial selection.
    // Entries of dataHeaderActions may be null here, so each is tested.
    for (QAction *action : dataHeaderActions)
        if (action)
            action->setChecked(false);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Collapsed, the box shows only its title line ("Patch: 7 (C50 M50 Y50 K0)"): the
    // form's 15 pixels cut it at the foot.
    ui->groupBoxPatch->setMinimumHeight(std::max(ui->groupBoxPatch->minimumHeight(),
                                                 ui->groupBoxPatch->fontMetrics().height() + 6));
    patchGroupBoxCustom = new CGroupBoxCustom(model, ui->groupBoxPatch, false, false);
    // Unfolded, the box keeps the room its rows need: held to its folded height in the
    // short column under the Status dock, its rows of ID, sequence and names were drawn
    // over each other. The patch picture gives way to them while the box is open, rather
    // than the dock running on under the status line.
    {
        // Both heights are read before the box is ever toggled and captured by value, so folding
        // it again restores exactly the starting layout.
        const int folded = ui->groupBoxPatch->minimumHeight();
        const int picture = ui->widgetPatchImage->minimumHeight();
        connect(ui->groupBoxPatch, &QGroupBox::toggled, this, [this, folded, picture](bool open) {
            // The hint is asked for at the moment of opening, so it reflects the rows and fonts as
            // they are then. The picture keeps a quarter of its minimum meanwhile: 120 pixels
            // become 30.
            ui->groupBoxPatch->setMinimumHeight(open ? ui->groupBoxPatch->minimumSizeHint().height() : folded);
            ui->widgetPatchImage->setMinimumHeight(open ? picture / 4 : picture);
        });
    }
    tree->setColumnHidden(0, false);
    tree->header()->setContextMenuPolicy(Qt::NoContextMenu);
    // Action a governs column a + 1, so columns 2 and 3 are chosen at the start. Column 2 is also
    // the one that gets its tick in the Condition row below.
    for (int a : {1, 2})
        if (dataHeaderActions[a])
            dataHeaderActions[a]->setChecked(true);
    // The patch box stays out of sight until DisplayPatch has a valid patch to describe.
    ui->groupBoxPatch->hide();
    ui->dataSettingHLayout->hide();

    {
        // No itemChanged leaves the tree while its rows are being made.
        const QSignalBlocker blocker(tree);
        // This row must stay the first top-level item: checkStateChanged, drawSpectraGraph,
        // DisplayPatch and clearPatchWindow all find it by index 0 and not by its translated text.
        auto *conditionRow = new QTreeWidgetItem(tree);
        conditionRow->setText(0, tr("Condition"));
        for (int c = 1; c < conditions.size(); ++c) {
            conditionRow->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
            // Setting a state, even Unchecked, is what makes the cell show a check box. Column 2,
            // meaning condition 1, starts ticked, and checkStateChanged later keeps exactly one
            // tick in the row.
            conditionRow->setCheckState(c, c == 2 ? Qt::Checked : Qt::Unchecked);
        }
        auto *colour = new QTreeWidgetItem(tree);
        // The English word is only the fallback for a missing name. The lookups in
        // fillDataTreeColumn and blankDataTreeValues repeat the same fallback; if the two
        // differed, the paths would no longer match and the cells would stay empty.
        colour->setText(0, dc->dataKindNames.value(0, QStringLiteral("Color")));
        const QStringList notations = dc->notationNames;
        for (const QString &notation : notations) {
            auto *child = new QTreeWidgetItem(colour);
            child->setText(0, notation);
            for (int n = 0; n < 6; ++n) {
                // A notation that matches none of the known texts still gets its row, but without
                // children and so without values.
                if (notation != QString::fromUtf8(kNotations[n]))
                    continue;
                for (int k = 0; k < kLabChildCounts[n]; ++k)
                    (new QTreeWidgetItem(child))->setText(0, QString::fromUtf8(kLabChildren[n][k]));
            }
        }
        auto *density = new QTreeWidgetItem(tree);
        density->setText(0, dc->dataKindNames.value(1, QStringLiteral("Density")));
        // fillDataTreeColumn looks for the rows "Status A", "Status E", "Status I" and "Status T";
        // any other status name gets a row that it does not fill.
        for (const QString &status : dc->densityStatusNames) {
            auto *child = new QTreeWidgetItem(density);
            child->setText(0, status);
            // The four filters follow the order of the four densities that fillDataTreeColumn
            // writes by position.
            for (const char *filter : {"D(C)", "D(M)", "D(Y)", "D(K)"})
                (new QTreeWidgetItem(child))->setText(0, QLatin1String(filter));
        }
        auto *spectral = new QTreeWidgetItem(tree);
        spectral->setText(0, dc->dataKindNames.value(2, QStringLiteral("Spectral Data")));
        // Position counts here, not the key: child j is drawn at 380 + 10 * j nm, so the keys have
        // to arrive in rising order from 380 nm.
        for (const QString &key : dc->spectralColumnKeys)
            (new QTreeWidgetItem(spectral))->setText(0, key);
    }
    // Measured only now, because the width depends on the names of the rows just added.
    tree->setColumnWidth(0, nameColumnWidth(tree));

    userIlluminantName.clear();
    ui->comboBoxColor->clear();
    ui->comboBoxColor->addItems(dc->observerIlluminantNames);
    // Each entry carries its own text as data, so the choice can be read through currentData as
    // well.
    for (int i = 0; i < ui->comboBoxColor->count(); ++i)
        ui->comboBoxColor->setItemData(i, ui->comboBoxColor->itemText(i));
    ui->comboBoxColor->setCurrentIndex(0);
    // Remembers the entry in force; patchColorSettingComboBoxActivated returns early when the same
    // one is picked again.
    colorSettingIndex = 0;
    // Greys out an entry so that it serves as a separator. It does nothing if the combo box uses
    // another kind of model or has no such row.
    auto disableEntry = [](QComboBox *combo, int i) {
        if (auto *m = qobject_cast<QStandardItemModel *>(combo->model()))
            if (QStandardItem *item = m->item(i))
                item->setEnabled(false);
    };
    for (int i = 0; i < ui->comboBoxColor->count(); ++i)
        if (ui->comboBoxColor->itemText(i).endsWith(QLatin1String(" - - - - - ")))
            disableEntry(ui->comboBoxColor, i);
    ui->comboBoxDensity->clear();
    // Text and data are the same string; densitySettingComboBoxActivated reads the status letter
    // and "abs" or "rel" out of the data, so the wording of these entries is part of the logic.
    for (const char *entry : {"Status A, abs.", "Status E, abs.", "Status I, abs.", "Status T, abs.", " - - - - - ",
                              "Status A, rel.", "Status E, rel.", "Status I, rel.", "Status T, rel."})
        ui->comboBoxDensity->addItem(QLatin1String(entry), QLatin1String(entry));
    // Entry 4 is the dashed line between the absolute and the relative group, counted from 0, and
    // has to move with the list.
    disableEntry(ui->comboBoxDensity, 4);
    ui->comboBoxDensity->setCurrentIndex(ui->comboBoxDensity->findData(QStringLiteral("Status T, abs.")));
    ui->groupBoxPatchSettings->hide();
    initSpectraChart();

    // Connected after the rows and the first tick are in place, since checkStateChanged
    // recalculates the chart and redraws the patch.
    connect(tree, &QTreeWidget::itemChanged, this, &CQSVisualizeWindow::checkStateChanged);
    // The header sends this signal only under the CustomContextMenu policy, which DisplayPatch
    // sets for measured charts and takes away otherwise.
    connect(tree->header(), &QHeaderView::customContextMenuRequested, this,
            &CQSVisualizeWindow::dataHeaderMenuRequested);
    // activated reports only choices by the user, so the setCurrentIndex calls above do not run
    // the handlers, here or for the colour box.
    connect(ui->comboBoxDensity, qOverload<int>(&QComboBox::activated), this,
            &CQSVisualizeWindow::densitySettingComboBoxActivated);
    connect(ui->comboBoxColor, qOverload<int>(&QComboBox::activated), this,
            &CQSVisualizeWindow::patchColorSettingComboBoxActivated);
}

// Creates the chart, its two axes and its view once; drawSpectraGraph later only exchanges curves,
// values and the range of the vertical axis. The chart owns the added axes, and the view owns the
// chart.
void CQSVisualizeWindow::initSpectraChart()
{
    spectraChart = new QChart;
    spectraChart->legend()->hide();
    spectraChart->setMargins(QMargins(0, 0, 0, 0));
    spectraChart->setAcceptHoverEvents(true);
    spectraAxisX = new QValueAxis;
    spectraAxisX->setTitleText(tr("Wavelength") + QStringLiteral(" (nm)"));
    // The 36 points run from 380 to 730 nm, which leaves a margin of 30 nm on the left and 20 nm
    // on the right.
    spectraAxisX->setRange(350, 750);
    spectraAxisX->setLabelFormat(QStringLiteral("%d"));
    // Nine ticks make eight steps over 400 nm, so a label stands at every 50 nm.
    spectraAxisX->setTickCount(9);
    spectraChart->addAxis(spectraAxisX, Qt::AlignBottom);
    spectraAxisY = new QValueAxis;
    spectraAxisY->setTitleText(tr("Reflectance"));
    spectraAxisY->setRange(0, 1.25);
    // Six ticks make five steps of 0.25. The top lies above 1 to leave room for reflectances
    // beyond it.
    spectraAxisY->setTickCount(6);
    spectraChart->addAxis(spectraAxisY, Qt::AlignLeft);
    spectraChartView = new QChartView(spectraChart);
    spectraChartView->setRenderHint(QPainter::Antialiasing);
    ui->verticalLayoutSpectra->addWidget(spectraChartView);
    spectraChart->legend()->setVisible(true);
    spectraChart->legend()->setAlignment(Qt::AlignBottom);
}

// Hides the condition columns but not the name column, and leaves the header actions as they are,
// so DisplayPatch can bring the chosen columns back.
void CQSVisualizeWindow::hideDataColumns()
{
    for (int c = 1; c < ui->treeWidgetData->columnCount(); ++c)
        ui->treeWidgetData->setColumnHidden(c, true);
}

// Empties and folds only the reference and difference rows; the measured values stay. Only columns
// whose action is checked are touched, so a hidden column keeps its old texts until
// fillDataTreeColumn writes it again.
void CQSVisualizeWindow::blankDataTreeValues()
{
    const CQSDataCenter *dc = model->dataCenter;
    const QString colour = dc->dataKindNames.value(0, QStringLiteral("Color"));
    QTreeWidgetItem *reference = dataTreeItem({colour, QStringLiteral("L*a*b* ref")});
    QTreeWidgetItem *delta = dataTreeItem({colour, QStringLiteral("∆ ...")});
    for (int c = 0; c < 16; ++c) {
        if (!dataHeaderActions[c] || !dataHeaderActions[c]->isChecked())
            continue;
        for (QTreeWidgetItem *parent : {reference, delta}) {
            if (!parent)
                continue;
            parent->setExpanded(false);
            for (int k = 0; k < parent->childCount(); ++k)
                parent->child(k)->setText(c + 1, QString());
        }
    }
}

namespace {

// Fractions are cut off and the result is held to 0..255, so 254.9 gives 254 and the marker -1
// would give 0, a plain black. Callers therefore test for -1 themselves, and call hasRgb first
// because nothing is bounds-checked here.
QColor rgbAt(const QVector<float> &rgb, int patch)
{
    return QColor(qBound(0, int(rgb[patch * 3]), 255), qBound(0, int(rgb[patch * 3 + 1]), 255),
                  qBound(0, int(rgb[patch * 3 + 2]), 255));
}

// The values lie as R, G, B per patch, so patch 4 needs at least 15 of them. A negative index is
// refused too.
bool hasRgb(const QVector<float> &rgb, int patch)
{
    return patch >= 0 && (patch + 1) * 3 <= rgb.size();
}

// The window's checkerboard picture; a drawn one where the picture is not installed,
// so an unmeasured patch never reads as a colour.
QImage checkerOr(const QImage *picture)
{
    if (picture && !picture->isNull())
        return *picture;
    QImage drawn(8, 8, QImage::Format_RGB32);
    // Squares of four pixels in two tones: pixel 4 (column 4, row 0) sums to 1 and is grey, pixel
    // 36 (column 4, row 4) sums to 2 and is white.
    for (int i = 0; i < 64; ++i)
        drawn.setPixel(i % 8, i / 8, ((i % 8) / 4 + i / 32) % 2 ? 0xffc0c0c0 : 0xffffffff);
    return drawn;
}

// The nearest multiple of 10 of a truncated wavelength, an exact half rounding down.
int nearestTen(double x)
{
    // For example 385.9 is cut to 385 and gives 380, while 386 gives 390.
    const int w = int(x);
    const int rest = w % 10;
    return rest > 5 ? w - rest + 10 : w - rest;
}

} // namespace

// Draws the swatch as a comparison: the fill is the measured colour and the outline the chart's
// own or, in analyze mode, the reference's. Slot 0 of displayRgb holds the chart, slot 1 the
// measurement, and the reference slot is looked up by name. Without a measurement, fill and
// outline are both the chart colour.
void CQSVisualizeWindow::drawPatchImage(int patchIndex)
{
    const CQSDataCenter *dc = model->dataCenter;
    const QVector<float> chart = dc->displayRgb.value(0);
    // White stands in when the chart has no colour for this patch, so a swatch is drawn in any
    // case.
    const QColor chartColour = hasRgb(chart, patchIndex) ? rgbAt(chart, patchIndex) : QColor(Qt::white);
    QPen outline(chartColour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    QBrush fill(chartColour);
    if (model->chartView && model->chartView->hasMeasurement()) {
        const QVector<float> measured = dc->displayRgb.value(1);
        // One channel at -1 is enough to call the patch unmeasured, since rgbAt would turn that
        // channel into 0 and show a wrong colour.
        const bool unmeasured = !hasRgb(measured, patchIndex) || measured[patchIndex * 3] == -1.0f
                                || measured[patchIndex * 3 + 1] == -1.0f || measured[patchIndex * 3 + 2] == -1.0f;
        if (!unmeasured)
            fill = QBrush(rgbAt(measured, patchIndex));
        else
            fill = QBrush(checkerOr(checkerBoard));
    }
    if (analyzeMode) {
        const int r = dc->referenceSlot(QStringLiteral("Reference_") + ui->referenceNumberListViewComboBox->currentText());
        if (r < dc->displayRgb.size() && hasRgb(dc->displayRgb[r], patchIndex)) {
            const QVector<float> &ref = dc->displayRgb[r];
            const int at = patchIndex * 3;
            // Here all three channels must be -1 before the reference counts as missing; the
            // outline then keeps the chart colour.
            if (!(ref[at] == -1.0f && ref[at + 1] == -1.0f && ref[at + 2] == -1.0f))
                outline.setColor(rgbAt(ref, patchIndex));
        }
    }
    // The old item has to leave the scene before it is deleted. This relies on the pointer being
    // null whenever the scene was cleared, because clear() deletes the items itself; DisplayPatch
    // and clearPatchWindow reset it for that reason.
    if (patchSwatchItem) {
        patchScene->removeItem(patchSwatchItem);
        delete patchSwatchItem;
    }
    patchSwatchItem = new QGraphicsRectItem(0, 0, 16, 16);
    patchSwatchItem->setPen(outline);
    patchSwatchItem->setBrush(fill);
    patchScene->addItem(patchSwatchItem);
    // The scene keeps the bounds of earlier, larger items unless told otherwise.
    patchScene->setSceneRect(patchSwatchItem->boundingRect());
    ui->graphicsViewPatchImage->setScene(patchScene);
    ui->graphicsViewPatchImage->fitInView(patchScene->sceneRect(), Qt::KeepAspectRatio);
}

// Draws one curve for each chosen condition, taking the numbers from the text of the tree cells.
// fillDataTreeColumn must therefore have run for those columns, and the curves have the four
// decimals shown there. Hidden columns with an unchecked action are left out.
void CQSVisualizeWindow::drawSpectraGraph()
{
    const CQSDataCenter *dc = model->dataCenter;
    QTreeWidgetItem *spectral = dataTreeItem({dc->dataKindNames.value(2, QStringLiteral("Spectral Data"))});
    const int deviceType = dc->measurement.deviceType;
    const QVector<qint32> offered = i1ProConditionsOf(deviceType);
    QVector<int> drawn;
    for (int c = 0; c < 16; ++c) {
        if (!dataHeaderActions[c] || !dataHeaderActions[c]->isChecked())
            continue;
        // For an i1Pro device a checked action is not enough: conditions the device does not offer
        // would have no data to draw.
        if (isI1ProFamilyDevice(deviceType) && !offered.contains(c))
            continue;
        drawn.append(c);
    }
    // Stepping from patch to patch keeps the conditions: the curves take the new points
    // in place, as building a series and attaching its axes costs more than the values.
    QList<QAbstractSeries *> kept = spectraChart->series();
    // The curves are reused only if number, order, type and names all agree with what is to be
    // drawn; a single difference rebuilds the whole set.
    bool reuse = kept.size() == drawn.size();
    for (int i = 0; reuse && i < drawn.size(); ++i)
        reuse = qobject_cast<QSplineSeries *>(kept[i])
                && kept[i]->name() == QString::fromLatin1(measurementConditions[drawn[i]].code);
    if (!reuse) {
        spectraChart->removeAllSeries();
        kept.clear();
    }
    QTreeWidgetItem *row = ui->treeWidgetData->topLevelItem(0);
    double largest = 0;
    for (int i = 0; i < drawn.size(); ++i) {
        const int c = drawn[i];
        auto *series = reuse ? static_cast<QSplineSeries *>(kept[i]) : new QSplineSeries;
        if (!reuse)
            series->setName(QString::fromLatin1(measurementConditions[c].code));
        // The ticked condition stands out as a blue line three pixels wide; the others take their
        // own colour one pixel wide, or black if the colour text does not have three parts.
        const bool displayed = row && row->checkState(c + 1) == Qt::Checked;
        QPen pen;
        if (displayed) {
            pen = QPen(QColor(0, 159, 224), 3);
        } else {
            const QStringList parts = QString::fromLatin1(measurementConditions[c].displayColour).split(QLatin1Char(','));
            pen = QPen(parts.size() == 3 ? QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()) : QColor(Qt::black),
                       1);
        }
        // An unchanged pen is not set again, which spares the chart a needless update.
        if (series->pen() != pen)
            series->setPen(pen);
        // Each curve's own largest value sets the ambient and emissive axis, as before.
        largest = 0;
        QVector<QPointF> points;
        points.reserve(36);
        for (int j = 0; j < 36; ++j) {
            // An empty cell or a missing row converts to 0, so a missing value lies on the base
            // line and the curve still has its 36 points.
            const double y = spectral && j < spectral->childCount() ? spectral->child(j)->text(c + 1).toDouble() : 0.0;
            largest = std::max(largest, y);
            points.append(QPointF(380 + 10 * j, y));
        }
        // Exchanges all points in one step, so the chart reacts once and not 36 times.
        series->replace(points);
        if (dc->spectrumMode == 1 || dc->spectrumMode == 2) {
            spectraAxisY->setTitleText(dc->spectrumMode == 1 ? tr("Ambient") : tr("Emissive"));
            // A tenth of head room above the peak: a largest value of 2.0 gives an axis up to 2.2.
            spectraAxisY->setRange(0, 1.1 * largest);
        } else {
            spectraAxisY->setTitleText(tr("Reflectance"));
            spectraAxisY->setRange(0, 1.25);
        }
        if (reuse)
            continue;
        // A kept series already has its connection and axes; connecting it again would call
        // showPlotValues twice for one hover.
        connect(series, &QXYSeries::hovered, this, &CQSVisualizeWindow::showPlotValues);
        spectraChart->addSeries(series);
        // The series has to belong to the chart before an axis can be attached to it.
        series->attachAxis(spectraAxisX);
        series->attachAxis(spectraAxisY);
    }
    // Many conditions in the dock's width: "F10" and "F11" must not both read "F1...".
    keepLegendNamesApart(spectraChart);
}

// Shows a tool tip with the values of all curves at the sample nearest to the mouse, the highest
// value first. state is false when the mouse leaves a curve, which removes the tip.
void CQSVisualizeWindow::showPlotValues(const QPointF &point, bool state)
{
    if (!state) {
        spectraChartView->setToolTip(QString());
        return;
    }
    // The hovered point can lie between two samples, but values exist only at every tenth
    // nanometre.
    const int w = nearestTen(point.x());
    QStringList names;
    QVector<float> values;
    for (QAbstractSeries *abstract : spectraChart->series()) {
        auto *series = qobject_cast<QXYSeries *>(abstract);
        if (!series)
            continue;
        // The exact comparison works because drawSpectraGraph places the points on whole multiples
        // of 10, which a double holds exactly.
        for (const QPointF &p : series->pointsVector())
            if (p.x() == w) {
                names << series->name();
                values << float(p.y());
            }
    }
    // Sorting positions instead of values keeps names and values paired: 0.2, 0.5, 0.3 gives the
    // order 1, 2, 0. Equal values keep the order of the curves.
    QVector<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&values](int a, int b) { return values[a] > values[b]; });
    QStringList lines;
    for (int i : order)
        lines << names[i] + QStringLiteral(":\t") + QString::number(double(values[i]), 'g', 6);
    spectraChartView->setToolTip(QString::number(w) + QStringLiteral("nm \n") + lines.join(QLatin1Char('\n')));
}

// Shows or hides the column of one condition, 0 to 15, according to its action; an index out of
// range or without an action is ignored.
void CQSVisualizeWindow::SetDataHeaderActionConnection(int index)
{
    if (index < 0 || index > 15 || !dataHeaderActions[index])
        return;
    QTreeWidget *tree = ui->treeWidgetData;
    if (dataHeaderActions[index]->isChecked()) {
        const CQSDataCenter *dc = model->dataCenter;
        if (model->chartView && model->chartView->hasMeasurement() && !dc->xyz.isEmpty()) {
            // The column is filled before the graph is drawn, because the graph reads its cells.
            fillDataTreeColumn(currentPatch, index);
            drawSpectraGraph();
            if (QTreeWidgetItem *row = tree->topLevelItem(0))
                for (int c = 16; c >= 1; --c)
                    if (row->checkState(c) == Qt::Checked) {
                        displayCondition[0] = c - 1;
                        break;
                    }
        }
        // The column appears even without a measurement, with whatever its cells hold.
        tree->setColumnHidden(index + 1, false);
    } else {
        tree->setColumnHidden(index + 1, true);
        // The curve disappears because the action is no longer checked; drawSpectraGraph does not
        // look at whether a column is hidden.
        drawSpectraGraph();
    }
}

// Makes the check boxes of the Condition row behave like radio buttons and moves the whole window
// to the newly ticked condition. The chart's colours, the swatch, the slot header, the label and
// the list page follow from displayCondition[0], so that is set before anything is recalculated.
void CQSVisualizeWindow::checkStateChanged(QTreeWidgetItem *item, int column)
{
    QTreeWidget *tree = ui->treeWidgetData;
    QTreeWidgetItem *row = tree->topLevelItem(0);
    // Every cell change arrives here; only the Condition row's ticks matter.
    if (!item || item != row || column < 1 || column > 16 || applyingCondition)
        return;
    if (item->checkState(column) != Qt::Checked) {
        // Unticking is accepted while another tick remains; otherwise the tick is put back with
        // signals blocked, so this method is not entered again.
        for (int c = 1; c <= 16; ++c)
            if (c != column && row->checkState(c) == Qt::Checked)
                return;
        // The last tick cannot be removed.
        const QSignalBlocker blocker(tree);
        row->setCheckState(column, Qt::Checked);
        return;
    }
    // Keeps out any further tick change that the updates below might cause; it is released only
    // after the last of them.
    applyingCondition = true;
    {
        const QSignalBlocker blocker(tree);
        for (int c = 1; c <= 16; ++c)
            if (c != column)
                row->setCheckState(c, Qt::Unchecked);
    }
    // Column c + 1 stands for condition c, so a tick in column 3 stores 2.
    displayCondition[0] = column - 1;
    CQSDataCenter *dc = model->dataCenter;
    if (CQSChartView *cv = model->chartView) {
        cv->updatePaperWhite();
        cv->calculateDisplayValues(ColorDataXYZ);
        cv->updateMeasuredColors();
    }
    // Comes after the chart's update, because the swatch takes its fill from the measured display
    // colours.
    drawPatchImage(currentPatch);
    for (int g = 11; g < dc->dataColumnGroups.size() && g < 44; ++g)
        SetHeaderConnections(g, true);
    // False leaves the density status alone, as only the measurement condition has changed. The
    // label is updated after this because it reads the header.
    copyDisplayConditionToSlotHeader(false);
    updateDensityLabels();
    if (ui->mainTabwidget->currentIndex() != 2)
        TabChanged(1);
    applyingCondition = false;
}

// displayCondition holds the measurement condition, illuminant, observer, density status and, at
// index 4, 0 for absolute or 1 for relative density. The first four have a place in the header of
// slot 1, the measurement; the fifth is not copied. Without a slot 1 nothing happens.
void CQSVisualizeWindow::copyDisplayConditionToSlotHeader(bool withDensity)
{
    CQSDataCenter *dc = model->dataCenter;
    if (dc->slotHeaders.size() <= 1)
        return;
    dc->slotHeaders[1].measurementCondition = displayCondition[0];
    dc->slotHeaders[1].illuminant = displayCondition[1];
    dc->slotHeaders[1].observer = displayCondition[2];
    if (withDensity)
        dc->slotHeaders[1].densityStatus = displayCondition[3];
}

// Builds a fresh menu each time, in the order of dataTypeHeaders, from the lasting header actions.
// The menu deletes itself on closing; the actions are only added to it, not owned by it, and
// survive.
QMenu *CQSVisualizeWindow::buildDataHeaderMenu()
{
    const CQSDataCenter *dc = model->dataCenter;
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The last condition, 15, is offered only in developer mode.
    const int last = developerMode() ? 15 : 14;
    for (const QString &header : dataTypeHeaders) {
        for (int j = 0; j <= last; ++j) {
            // The name of condition j stands at j + 1, since entry 0 of the names heads the name
            // column.
            if (dc->conditionNames.value(j + 1) != header || !dataHeaderActions[j])
                continue;
            // The displayed condition cannot be hidden from here.
            dataHeaderActions[j]->setEnabled(j != displayCondition[0]);
            // Entry 16 is the name of condition 15; its text is renewed on each call because the
            // illuminant's name can change.
            if (developerMode() && header == dc->conditionNames.value(16))
                dataHeaderActions[j]->setText(tr("User") + QStringLiteral(" (") + userIlluminantName + QLatin1Char(')'));
            menu->addAction(dataHeaderActions[j]);
            break;
        }
    }
    return menu;
}

void CQSVisualizeWindow::dataHeaderMenuRequested(const QPoint &pos)
{
    QMenu *menu = buildDataHeaderMenu();
    // popup returns at once, so the menu has to live on the heap until it closes.
    menu->popup(ui->treeWidgetData->viewport()->mapToGlobal(pos));
}

// Splits the chosen entry into the mode, absolute or relative, and the status letter. The mode is
// stored first, then the checked columns are refilled, and only then does the status switch the
// chart's values, the slot header and the label.
void CQSVisualizeWindow::densitySettingComboBoxActivated(int index)
{
    if (index < 0)
        return;
    QString text = ui->comboBoxDensity->currentData().toString();
    if (text.contains(QLatin1String("abs"))) {
        displayCondition[4] = 0;
        text.remove(QLatin1String(", abs"));
    } else if (text.contains(QLatin1String("rel"))) {
        displayCondition[4] = 1;
        text.remove(QLatin1String(", rel"));
    }
    CQSChartView *cv = model->chartView;
    if (cv)
        cv->updatePaperWhite();
    for (int c = 0; c < 16; ++c)
        if (dataHeaderActions[c] && dataHeaderActions[c]->isChecked())
            fillDataTreeColumn(currentPatch, c);
    if (QTreeWidgetItem *row = ui->treeWidgetData->topLevelItem(0))
        for (int c = 16; c >= 1; --c)
            if (row->checkState(c) == Qt::Checked) {
                displayCondition[0] = c - 1;
                break;
            }
    if (cv)
        cv->updatePaperWhite();
    // The search is case-sensitive, which makes the letter unambiguous: "Status" has only a small
    // t and a small a, so 'T' or 'A' can match the status letter alone. Text without any of the
    // four letters keeps the status in force.
    displayCondition[3] = text.contains(QLatin1Char('T'))   ? ColorDataStatusT
                          : text.contains(QLatin1Char('A')) ? ColorDataStatusA
                          : text.contains(QLatin1Char('E')) ? ColorDataStatusE
                          : text.contains(QLatin1Char('I')) ? ColorDataStatusI
                                                            : displayCondition[3];
    if (cv)
        cv->calculateDisplayValues(displayCondition[3]);
    SetHeaderConnections(15, false);
    // True this time, because the density status is what has changed.
    copyDisplayConditionToSlotHeader(true);
    updateDensityLabels();
    TabChanged(1);
}

// The list holds two blocks of 17 entries with a separator at 17; the second block sets observer
// index 1. Entries 0 and 18 select illuminant 20, the others count from 0: entry 5 gives
// illuminant 4 with observer 0, entry 22 gives illuminant 3 with observer 1. The separator, the
// entry already in force and anything past 34 are ignored.
void CQSVisualizeWindow::patchColorSettingComboBoxActivated(int index)
{
    if (index == colorSettingIndex || index < 0 || index == 17 || index > 34)
        return;
    if (index == 0 || index == 18)
        displayCondition[1] = 20;
    else if (index <= 16)
        displayCondition[1] = index - 1;
    else
        displayCondition[1] = index - 19;
    displayCondition[2] = index >= 18 ? 1 : 0;
    colorSettingIndex = index;
    // Kept aside so that the same patch is shown after the chart has been opened again, whatever
    // opening does to the selection.
    const int patch = currentPatch;
    // Raised for the whole reopening and the redrawing after it, and lowered only when the patch
    // is shown again.
    reopeningForColor = true;
    OpenSelectedChart();
    currentPatch = patch;
    TabChanged(0);
    DisplayPatch(currentPatch);
    reopeningForColor = false;
    customOnChange = false;
    copyDisplayConditionToSlotHeader(false);
    updateDensityLabels();
    if (ui->mainTabwidget->currentIndex() != 2)
        TabChanged(1);
}

// Writes the line naming condition, illuminant, observer and density status. It reads the header
// of slot 1 and not displayCondition, so copyDisplayConditionToSlotHeader has to come first after
// a change.
void CQSVisualizeWindow::updateDensityLabels()
{
    const CQSDataCenter *dc = model->dataCenter;
    if (dc->slotHeaders.size() <= 1)
        return;
    const SlotHeader &h = dc->slotHeaders[1];
    QString condition;
    // The header's numbers are checked against the tables before use; one outside leaves its part
    // of the line empty.
    if (h.measurementCondition >= 0 && h.measurementCondition < 20)
        condition = QString::fromLatin1(measurementConditions[h.measurementCondition].code);
    if (condition == QLatin1String("UserIlluminant"))
        condition += QStringLiteral(" (") + userIlluminantName + QLatin1Char(')');
    const QString illuminant =
        h.illuminant >= 0 && h.illuminant < 21 ? QString::fromLatin1(illuminants[h.illuminant].name) : QString();
    const QString observer = h.observer >= 0 && h.observer < 2 ? QString::fromLatin1(observers[h.observer].name) : QString();
    QString status = dc->parameterText(QStringLiteral("DensityStatus"), h.densityStatus);
    if (status.isEmpty())
        status = QStringLiteral("Status T");
    // Absolute or relative is not part of the header, so it is taken from the combo box, giving
    // for example "Status T, abs.".
    const QString mode = ui->comboBoxDensity->currentData().toString();
    if (mode.contains(QLatin1String("abs")))
        status += QStringLiteral(", abs.");
    else if (mode.contains(QLatin1String("rel")))
        status += QStringLiteral(", rel.");
    ui->labelFilter->setText(tr("Data") + QStringLiteral(": ") + condition + QStringLiteral(", ") + illuminant
                             + QLatin1Char('/') + observer + QChar(0x00B0) + QStringLiteral(", ") + tr("Density")
                             + QStringLiteral(" (") + status + QLatin1Char(')'));
    // A narrow list page cuts the line; the whole of it stays readable in the tip.
    ui->labelFilter->setToolTip(ui->labelFilter->text());
}


// Computes every value of one patch under one condition and writes them into column condition + 1.
// The calculations follow displayCondition[0], so it is switched to this condition for the
// duration and put back at the end, with the paper white renewed both times. A return in between
// would leave the window on the wrong condition.
void CQSVisualizeWindow::fillDataTreeColumn(int patchIndex, int condition)
{
    CQSDataCenter *dc = model->dataCenter;
    CQSChartView *chartView = model->chartView;
    if (!chartView || condition < 0 || condition > 15)
        return;
    const int k = condition + 1;
    const int saved = displayCondition[0];
    displayCondition[0] = condition;
    chartView->updatePaperWhite();
    const QString colour = dc->dataKindNames.value(0, QStringLiteral("Color"));
    // Writes as many values as both the array and the row have, so a tree with fewer rows is
    // harmless. The first value can have its own number of decimals: Yxy shows Y with two and x
    // and y with four.
    auto writeChildren = [&](QTreeWidgetItem *parent, const float *v, int count, int decimals, int firstDecimals) {
        if (!parent)
            return;
        for (int i = 0; i < count && i < parent->childCount(); ++i)
            setCell(parent->child(i), k, roundedValueText(v[i], 'f', i == 0 ? firstDecimals : decimals));
    };

    // Each array starts at -1, so a value that is not computed ends as an empty cell.
    float xyz[3] = {-1, -1, -1};
    PatchValues::calculatePatchValue(model, ColorDataXYZ, patchIndex, xyz);
    writeChildren(dataTreeItem({colour, QStringLiteral("XYZ")}), xyz, 3, 2, 2);
    // The first component alone decides; without XYZ the derived colours are not computed and
    // their cells are blanked.
    const bool haveXyz = xyz[0] != -1.0f;
    float lab[3] = {-1, -1, -1};
    float v[3] = {-1, -1, -1};
    if (haveXyz)
        PatchValues::calculatePatchColour(model, ColorDataLab, patchIndex, xyz, lab);
    if (QTreeWidgetItem *colourRow = dataTreeItem({colour}))
        colourRow->setExpanded(true);
    if (QTreeWidgetItem *labRow = dataTreeItem({colour, QStringLiteral("L*a*b*")})) {
        labRow->setExpanded(true);
        writeChildren(labRow, lab, 3, 2, 2);
    }
    // Reset because v is shared by the next two notations; otherwise a skipped calculation would
    // show the numbers of the one before.
    v[0] = v[1] = v[2] = -1;
    if (haveXyz)
        PatchValues::calculatePatchColour(model, ColorDataLCh, patchIndex, xyz, v);
    writeChildren(dataTreeItem({colour, QStringLiteral("L*C*h")}), v, 3, 2, 2);
    v[0] = v[1] = v[2] = -1;
    if (haveXyz)
        chartView->calculateColor(ColorDataYxy, xyz, v);
    writeChildren(dataTreeItem({colour, QStringLiteral("Yxy")}), v, 3, 4, 2);

    const QString density = dc->dataKindNames.value(1, QStringLiteral("Density"));
    const QPair<const char *, int> statuses[] = {{"Status A", ColorDataStatusA},
                                                 {"Status E", ColorDataStatusE},
                                                 {"Status I", ColorDataStatusI},
                                                 {"Status T", ColorDataStatusT}};
    // All four statuses are filled regardless of the one selected, since each has its own row.
    for (const auto &status : statuses) {
        float d[4] = {-1, -1, -1, -1};
        PatchValues::calculatePatchValue(model, status.second, patchIndex, d);
        writeChildren(dataTreeItem({density, QLatin1String(status.first)}), d, 4, 3, 3);
    }
    float spectrum[36];
    std::fill(spectrum, spectrum + 36, -1.0f);
    PatchValues::calculatePatchValue(model, ColorDataSpectrum, patchIndex, spectrum);
    // The four decimals written here are also the precision of the curves in drawSpectraGraph.
    writeChildren(dataTreeItem({dc->dataKindNames.value(2, QStringLiteral("Spectral Data"))}), spectrum, 36, 4, 4);

    if (analyzeMode && dc->lab.size() >= 4) {
        const int r = dc->referenceSlot(QStringLiteral("Reference_") + ui->referenceNumberListViewComboBox->currentText());
        QTreeWidgetItem *refRow = dataTreeItem({colour, QStringLiteral("L*a*b* ref")});
        if (refRow)
            refRow->setExpanded(true);
        // The reference may hold fewer patches than the chart; then its rows are not written.
        if (r < dc->lab.size() && dc->lab[r].size() >= (patchIndex + 1) * 3) {
            const float *ref = dc->lab[r].constData() + patchIndex * 3;
            writeChildren(refRow, ref, 3, 2, 2);
            QTreeWidgetItem *deltaRow = dataTreeItem({colour, QStringLiteral("∆ ...")});
            if (deltaRow) {
                deltaRow->setExpanded(true);
                const CQSColorCalculator *calc = model->colorCalculator;
                // A difference needs both values; -1 is a real difference here, not a
                // missing one, so the rows are written without the no-value rule.
                const bool both = haveXyz && lab[0] != -1.0f && ref[0] != -1.0f && ref[1] != -1.0f && ref[2] != -1.0f
                                  && !std::isnan(ref[0]);
                // The order must match the difference captions in kLabChildren. The differences
                // are computed in any case, but written only if both colours exist.
                const float deltas[8] = {calc->deltaE00(lab, ref), calc->deltaE76(lab, ref), calc->deltaL(lab, ref),
                                         calc->deltaA(lab, ref),   calc->deltaB(lab, ref),  calc->deltaC(lab, ref),
                                         calc->deltaH(lab, ref),   calc->deltaAb(lab, ref)};
                // Adding 0.0 removes a negative zero: -0.004 rounds to -0.0, which would print as
                // "-0.00", and -0.0 + 0.0 is 0.0.
                for (int i = 0; i < 8 && i < deltaRow->childCount(); ++i)
                    setCell(deltaRow->child(i), k,
                            both ? QString::number(std::round(double(deltas[i]) * 100.0) / 100.0 + 0.0, 'f', 2) : QString());
            }
        }
    }
    // Puts back the caller's condition, and the paper white with it, so that filling several
    // columns leaves no trace.
    displayCondition[0] = saved;
    chartView->updatePaperWhite();
}

// Brings the window to its state without a patch: no swatch, no labels, blank cells, hidden
// columns and an empty graph. Rows, ticks and header actions remain for the next chart.
void CQSVisualizeWindow::clearPatchWindow()
{
    // Reset before clear() deletes the item, or drawPatchImage would later remove and delete it a
    // second time.
    patchSwatchItem = nullptr;
    patchScene->clear();
    patchScene->setBackgroundBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    if (patchGroupBoxCustom)
        patchGroupBoxCustom->setTitle(QString());
    for (QLabel *label : {ui->labelPatchID, ui->labelPatchSeq, ui->labelPatchDevice, ui->labelPatchDeviceValue,
                          ui->labelPatchName, ui->labelPatchComment})
        label->clear();
    ui->groupBoxPatch->hide();
    QTreeWidget *tree = ui->treeWidgetData;
    // Blanks an item and everything below it; a std::function because it calls itself.
    const std::function<void(QTreeWidgetItem *)> blank = [&](QTreeWidgetItem *item) {
        if (item != tree->topLevelItem(0))
            for (int c = 1; c < tree->columnCount(); ++c)
                item->setText(c, QString());
        for (int i = 0; i < item->childCount(); ++i)
            blank(item->child(i));
    };
    {
        // The Condition row keeps its ticks; only values go.
        const QSignalBlocker blocker(tree);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            blank(tree->topLevelItem(i));
    }
    hideDataColumns();
    ui->dataSettingHLayout->hide();
    tree->header()->setContextMenuPolicy(Qt::NoContextMenu);
    spectraChart->removeAllSeries();
}

// Shows one patch: first the swatch and the box with its device values, which need only the chart,
// then the measured columns and the graph. Which columns appear depends on the device: an i1Pro
// device shows those it offers, imported data the single condition it came with. An index of -1
// means the first patch.
void CQSVisualizeWindow::DisplayPatch(int patchIndex)
{
    CQSDataCenter *dc = model->dataCenter;
    CQSChartView *chartView = model->chartView;
    // The scene is about to delete the item, so the pointer has to go first.
    patchSwatchItem = nullptr;
    patchScene->clear();
    patchScene->setBackgroundBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    if (patchIndex == -1)
        patchIndex = 0;
    // Without a chart there is no patch to show: nothing of the data shown before stays.
    if (dc->displayRgb.isEmpty() || dc->deviceValues.isEmpty() || dc->displayRgb[0].isEmpty() || dc->patchIds.isEmpty()
        || dc->patchIds[0].isEmpty() || dc->deviceValues[0].isEmpty()) {
        clearPatchWindow();
        return;
    }
    // An index outside the chart (a stale selection, a scan marker of another chart)
    // would read past every per-patch array: it shows nothing new.
    const int n = deviceChannelCount;
    // With four channels and 100 patches there are 400 device values; index 99 needs all 400 and
    // passes, index 100 is refused.
    if (patchIndex < 0 || patchIndex >= dc->patchIds[0].size() || (patchIndex + 1) * n > dc->deviceValues[0].size())
        return;
    drawPatchImage(patchIndex);

    // The same numbers in two forms: fixed decimals for the value label ("50.00") and the short
    // form for the title ("50").
    QStringList fixed;
    QStringList general;
    for (int k = 0; k < n; ++k) {
        const float value = dc->deviceValues[0][patchIndex * n + k];
        fixed << QString::number(double(value), 'f', 2);
        general << QString::number(double(value), 'g', 6);
    }
    const QString id = QString::number(dc->patchIds[0][patchIndex]);
    QString title = tr("Patch") + QStringLiteral(":   ") + id + QStringLiteral(" (");
    if (n == 3) {
        ui->labelPatchDevice->setText(QStringLiteral("RGB"));
        title += QStringLiteral("R%1 G%2 B%3").arg(general[0], general[1], general[2]);
    } else if (n == 4) {
        ui->labelPatchDevice->setText(QStringLiteral("CMYK"));
        title += QStringLiteral("C%1 M%2 Y%3 K%4").arg(general[0], general[1], general[2], general[3]);
    } else {
        ui->labelPatchDevice->setText(QStringLiteral("PC%1").arg(n));
        title += general.join(QLatin1Char(' '));
    }
    title += QLatin1Char(')');
    ui->labelPatchDeviceValue->setText(fixed.join(QLatin1Char(' ')));
    patchGroupBoxCustom->setTitle(title);
    ui->labelPatchID->setText(id);
    // The index counts from 0, the sequence shown to the user from 1.
    ui->labelPatchSeq->setText(QString::number(patchIndex + 1));
    ui->labelPatchName->setText(QStringLiteral(" -"));
    ui->labelPatchComment->setText(QStringLiteral(" -"));
    ui->groupBoxPatch->show();

    QTreeWidget *tree = ui->treeWidgetData;
    // Without a measurement the swatch and the device values stay, while everything that needs
    // measured data is hidden.
    if (!chartView || !chartView->hasMeasurement()) {
        spectraChart->removeAllSeries();
        ui->dataSettingHLayout->hide();
        tree->header()->setContextMenuPolicy(Qt::NoContextMenu);
        hideDataColumns();
        return;
    }
    if (!analyzeMode)
        ui->dataSettingHLayout->show();
    tree->show();
    tree->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    QTreeWidgetItem *conditionRow = tree->topLevelItem(0);
    // Fills a column before showing it, so the values of the previous patch are not seen in it.
    auto fillAndShow = [&](int c) {
        fillDataTreeColumn(patchIndex, c);
        tree->setColumnHidden(c + 1, false);
        tree->setColumnWidth(c + 1, 75);
    };
    // Ticks a condition as if the user had done so. The signal is deliberately not blocked:
    // checkStateChanged then removes the other ticks and moves the chart to this condition.
    auto tickCondition = [&](int c) {
        if (!conditionRow || conditionRow->checkState(c + 1) == Qt::Checked)
            return;
        // A list that already has rows is rebuilt first, with its signals held back during the
        // rebuild.
        if (listModel->rowCount() > 0) {
            const QSignalBlocker blocker(listModel);
            BuildListModel();
        }
        conditionRow->setCheckState(c + 1, Qt::Checked);
    };
    const int deviceType = dc->measurement.deviceType;
    if (isI1ProFamilyDevice(deviceType)) {
        const QVector<qint32> offered = i1ProConditionsOf(deviceType);
        hideDataColumns();
        bool any = false;
        for (int c : offered)
            if (dataHeaderActions[c]->isChecked()) {
                fillAndShow(c);
                any = true;
            }
        // The first offered condition is the default for both the column and the tick, so the list
        // must not be empty.
        const int f = offered.first();
        // At least one column has to be visible; the default is chosen if none of the checked
        // actions belongs to the device.
        if (!any) {
            fillAndShow(f);
            dataHeaderActions[f]->setChecked(true);
        }
        // A tick on an offered condition is kept from patch to patch; only a tick the device
        // cannot serve is replaced.
        bool ticked = false;
        for (int c : offered)
            ticked = ticked || (conditionRow && conditionRow->checkState(c + 1) == Qt::Checked);
        if (!ticked)
            tickCondition(f);
    } else if (isImportedOrPreviewDevice(deviceType) || isDevice(deviceType, DeviceType::Undefined)) {
        const int c = importedCondition();
        if (c >= 0 && c < 16) {
            hideDataColumns();
            // Imported values exist under one condition only, so its action is checked and all
            // others are unchecked.
            for (int a = 0; a < 16; ++a)
                dataHeaderActions[a]->setChecked(a == c);
            fillAndShow(c);
            tickCondition(c);
        }
    }
    if (!isDevice(deviceType, DeviceType::Undefined))
        for (int c = 0; c < 16; ++c)
            if (dataHeaderActions[c]->isChecked())
                fillAndShow(c);
    // Renewed here because the width follows the tree's current font and names.
    tree->setColumnWidth(0, nameColumnWidth(tree));
    // Comes last, because the curves are read from the cells and the checked actions settled
    // above.
    drawSpectraGraph();
}
