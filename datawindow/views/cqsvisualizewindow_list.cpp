// The data window's list view: the model of 163 columns, its column groups, header,
// sorting, filters, copying and the patch-name editor.
#include "datawindow/frame/cqsvisualizewindow.h"
#include "datawindow/views/listcells.h"
#include "datawindow/frame/cqsfilterdialog.h"

#include "widgets/freezetablewidget.h"
#include "widgets/savefailedmessage.h"
#include "widgets/savefiledialog.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/filenames.h"
#include "core/qstables.h"
#include "datafile/datafilelookups.h"
#include "exchange/exportoptions.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "datawindow/frame/framewidgets.h"
#include "datawindow/views/listviewtext.h"
#include "datawindow/views/sortproxymodel.h"
#include "ui_visualizewindow.h"
#include "platform/files/savefile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <cstdio>

namespace {

// The first column of a block holds the block's width and the other columns hold 1.
// HeaderColumnMoved reads the role from row 0 to learn how many neighbours have to follow a
// dragged column, so code that creates block cells must set it.
constexpr int kUserBlock = Qt::UserRole;      // width of a column block on its first column
// A missing value stores a QString here and a present one stores an invalid QVariant. Readers
// should therefore test the variant for validity, since the text itself carries nothing.
constexpr int kUserNoValue = Qt::UserRole + 1; // set on an item whose value is missing

// Columns available to the device values of each colour space: RGB 9-11, CMYK 12-15,
// n colours 16-30. Data with more channels shows what fits.
int deviceColumnSpan(int firstColumn)
{
    // A column that starts no device block gives 0, which callers treat as no device columns to
    // show.
    switch (firstColumn) {
    case ListColumn::DeviceRgb:
        return 3;
    case ListColumn::DeviceCmyk:
        return 4;
    case ListColumn::DeviceMulti:
        return ListColumn::DeviceMultiCount;
    default:
        return 0;
    }
}

} // namespace

// Starts from the fixed table row of the group and then replaces the range for the three groups
// whose width depends on the loaded data. A count of 0 means there is nothing to show, and loops
// from first to first + count then do nothing. Callers must look at count before using first,
// which can be -1 for the simulated device values.
void CQSVisualizeWindow::listGroupColumns(int group, int &first, int &count) const
{
    first = 0;
    count = 0;
    if (group < 0 || group >= ListColumnGroup::Count)
        return;
    const PatchDataColumnGroupRow &row = patchDataColumnGroups[group];
    first = row.firstColumn;
    count = row.columnCount;
    if (group == ListColumnGroup::Device) {
        // Without a chart view there is no device column, and 0 stands for that because column 0
        // holds the swatch. With a chart of seven channels starting at column 16 the group becomes
        // columns 16 to 22: qMin(7, 15) gives a count of 7.
        first = model->chartView ? model->chartView->deviceColumn() : 0;
        count = qMin(deviceChannelCount, deviceColumnSpan(first));
        if (first == 0)
            count = 0;
    } else if (group == ListColumnGroup::SimulatedDevice) {
        first = simulatedDeviceColumn();
        count = first < 0 ? 0 : deviceChannelCount;
    } else if (group == ListColumnGroup::StatusCriteria) {
        // Limits the number of criteria in the rule to the status columns the table has, so a rule
        // with more criteria shows the first ones.
        count = qBound(0, getCriteriaCount(), int(criterionStatusColumnCount()));
    }
    // Last guard for all groups: a range that leaves the column table is reported as empty, not
    // cut short, so no caller reaches past the last column.
    if (first < 0 || first + count > patchDataColumnCount)
        count = 0;
}

// Simulated values have columns for three and four channels. Any other channel count gives -1,
// which listGroupColumns turns into an empty range.
int CQSVisualizeWindow::simulatedDeviceColumn() const
{
    if (deviceChannelCount == 3)
        return ListColumn::SimulatedRgb;
    if (deviceChannelCount == 4)
        return ListColumn::SimulatedCmyk;
    return -1;
}

// The result is at least 1, also outside analysis or with a rule without criteria, so one status
// column remains in the group.
int CQSVisualizeWindow::getCriteriaCount() const
{
    if (analyzeMode && model->dataCenter->analysisRule.criteriaCount > 0)
        return model->dataCenter->analysisRule.criteriaCount;
    return 1;
}

int CQSVisualizeWindow::GetFilterIndex() const
{
    return ui->comboBoxFilter->currentIndex();
}

// Cuts the patch's channels out of the flat device array and lets ListViewText name the groups.
// "N" is the answer when the channel count has no groups or the values are missing, and
// BuildListModel relies on that exact text to keep it out of the stored attributes.
QString CQSVisualizeWindow::evaluatePatchGroups(int patch) const
{
    const CQSDataCenter *dc = model->dataCenter;
    const int n = deviceChannelCount;
    if ((n != 3 && n != 4) || dc->deviceValues.isEmpty() || patch < 0)
        return QStringLiteral("N");
    const QVector<float> &values = dc->deviceValues[0];
    // The patch must be there with all its channels. Patch 2 of a CMYK chart reads values 8 to 11,
    // so the array needs at least (2 + 1) * 4 = 12 entries.
    if ((patch + 1) * n > values.size())
        return QStringLiteral("N");
    return ListViewText::patchGroups(values.constData() + patch * n, n);
}

// Rebuilds the list in two stages. The first creates one row per patch with swatch, attributes,
// name, position and device values; the second runs SetHeaderConnections over the column groups,
// which fills the measured values and sets the visibility of the columns. Rows are created in
// chart order, and listRowOfPatch depends on this.
void CQSVisualizeWindow::BuildListModel()
{
    CQSDataCenter *dc = model->dataCenter;
    CQSChartView *chartView = model->chartView;
    // Has to be set before anything below: evaluatePatchGroups, listGroupColumns and the header
    // titles all work from this member.
    deviceChannelCount = dc->slotHeaders.isEmpty() ? 0 : dc->slotHeaders[0].deviceChannelCount;
    listModel->removeRows(0, listModel->rowCount());

    const int patches = dc->patchIds.isEmpty() ? 0 : dc->patchIds[0].size();
    const int chartPatches = dc->chartPatchCounts.isEmpty() ? dc->chart.chartPatchCount : dc->chartPatchCounts[0];
    // The old rows are gone by now, so data that is incomplete or does not match the chart's patch
    // count leaves an empty list rather than rows of the previous chart. The position arrays are
    // only tested for being present; a shorter one yields 0 for the patches it lacks.
    if (patches == 0 || patches != chartPatches || dc->displayRgb.isEmpty() || dc->displayRgb[0].isEmpty()
        || dc->patchSheet.isEmpty() || dc->patchArea.isEmpty() || dc->patchRow.isEmpty() || dc->patchColumn.isEmpty()
        || dc->deviceValues.isEmpty() || dc->deviceValues[0].isEmpty())
        return;

    {
        // The proxy stays away while the rows are created, which spares a sort for the cells as
        // they arrive. The enclosing braces end this before the column groups are filled.
        ProxyDetach detach(listProxy, listModel, true);
        // The swatch column stays ticked and its action is disabled, so the header menu cannot
        // hide it. For the same reason the loops over the groups start at 1.
        listHeaderActions[ListColumnGroup::Patch]->setChecked(true);
        listHeaderActions[ListColumnGroup::Patch]->setEnabled(false);
        listTable->showColumn(0);
        // Only the ticks are set here. SetHeaderConnections reads them further down and shows or
        // hides the columns to match.
        for (int g : {1, 7, 10})
            listHeaderActions[g]->setChecked(true);

        // Override cursors are stacked, so each one needs its restore. A return added between here
        // and restoreOverrideCursor would leave the wait cursor on for the whole application.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QImage swatch(48, 22, QImage::Format_RGB32);
        QImage checker(48, 22, QImage::Format_RGB32);
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 48; ++x) {
                // Squares of 8 pixels: a pixel is grey when its square's column and row are both
                // even or both odd. At x = 10, y = 3 the squares are 1 and 0, which gives white;
                // at x = 3, y = 3 both are 0, which gives grey.
                const bool grey = ((x / 8) % 2) == ((y / 8) % 2);
                checker.setPixel(x, y, grey ? qRgb(204, 204, 204) : qRgb(255, 255, 255));
            }
        const QPixmap checkerPixmap = QPixmap::fromImage(checker);
        // Patches of one colour share one swatch: thousands of separate 4 kB images
        // fragment the heap so badly that a reload of a large chart grows faster than
        // its row count.
        QHash<QRgb, QPixmap> swatches;
        // One scratch image is refilled for each new colour. A pixmap made from it earlier keeps
        // its own pixels, so the refill does not change swatches that are already in use.
        auto swatchOf = [&](const QColor &colour) {
            auto it = swatches.find(colour.rgb());
            if (it == swatches.end()) {
                swatch.fill(colour);
                it = swatches.insert(colour.rgb(), QPixmap::fromImage(swatch));
            }
            return *it;
        };

        const QVector<float> &chartRgb = dc->displayRgb[0];
        const QVector<float> measuredRgb = dc->displayRgb.value(1);
        // Slot 0 holds the chart's colours and slot 1 the measured ones. Without a measurement the
        // second array is empty, the sizes differ, and the swatches show the chart's colour alone.
        const bool sameSize = chartRgb.size() == measuredRgb.size();
        int referenceSlot = 0;
        if (analyzeMode)
            referenceSlot = dc->referenceSlot(QStringLiteral("Reference_") + ui->referenceNumberListViewComboBox->currentText());
        // Slot 0 belongs to the chart, so a result of 0 or less counts as no reference. The array
        // is then empty and hasColour answers false for each patch.
        const QVector<float> referenceRgb = referenceSlot > 0 ? dc->displayRgb.value(referenceSlot) : QVector<float>();
        const int n = deviceChannelCount;
        const int d = chartView ? chartView->deviceColumn() : 0;
        // Has to agree with the range listGroupColumns gives for the device group, or cells would
        // be created in columns that are not shown, or the other way round.
        const int shownChannels = d > 0 ? qMin(n, deviceColumnSpan(d)) : 0;
        const QVector<float> &device = dc->deviceValues[0];
        const bool haveAttributes = !dc->patchAttributes.isEmpty();
        const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;

        // Reads one patch from a flat array of three values each and clamps them to 0 to 255 after
        // cutting off the fraction. Past the end it gives white. A component of -1 would turn into
        // 0, so measured and reference colours go through hasColour first.
        auto rgbAt = [](const QVector<float> &v, int i) -> QColor {
            if (3 * i + 2 >= v.size())
                return QColor(255, 255, 255);
            return QColor(qBound(0, int(v[3 * i]), 255), qBound(0, int(v[3 * i + 1]), 255),
                          qBound(0, int(v[3 * i + 2]), 255));
        };
        // One component of -1 is enough to call a colour missing here. The number cells in
        // fillListColumnGroup differ: there all components must be -1, because a single -1 can be
        // a real a* value.
        auto hasColour = [](const QVector<float> &v, int i) {
            return 3 * i + 2 < v.size() && v[3 * i] != -1.0f && v[3 * i + 1] != -1.0f && v[3 * i + 2] != -1.0f;
        };
        // Centred cells are copies of one prototype, so that each shares its roles
        // rather than growing its own list role by role.
        QStandardItem centredCell;
        centredCell.setTextAlignment(centred);
        auto intItem = [&](int value) {
            QStandardItem *item = centredCell.clone();
            item->setData(value, Qt::DisplayRole);
            return item;
        };

        listModel->setRowCount(patches);
        for (int i = 0; i < patches; ++i) {
            auto *swatchItem = new QStandardItem;
            // A cell that cannot be selected does not turn up among the indexes of a selection.
            // TableRowSelectionChange depends on this, as it reads the first index as the patch
            // number.
            swatchItem->setFlags(swatchItem->flags() & ~Qt::ItemIsSelectable & ~Qt::ItemIsEditable);
            swatchItem->setBackground(QBrush(rgbAt(chartRgb, i), Qt::SolidPattern));
            // Two colours meet in one cell: the pixmap shows the measured colour, and the
            // background shows what it is compared with, either the chart's colour or, in
            // analysis, the reference's if the patch has one. A patch without a measured colour
            // gets the checker pattern in place of the pixmap.
            if (sameSize) {
                if (hasColour(measuredRgb, i)) {
                    swatchItem->setData(swatchOf(rgbAt(measuredRgb, i)), Qt::DecorationRole);
                    if (analyzeMode && hasColour(referenceRgb, i))
                        swatchItem->setBackground(QBrush(rgbAt(referenceRgb, i), Qt::SolidPattern));
                } else {
                    swatchItem->setData(checkerPixmap, Qt::DecorationRole);
                }
            } else {
                swatchItem->setData(swatchOf(rgbAt(chartRgb, i)), Qt::DecorationRole);
            }
            setListItem(listModel, i, ListColumn::Patch, swatchItem);

            QString attributes = evaluatePatchGroups(i);
            if (haveAttributes && i < dc->patchAttributes[0].size()) {
                QString &stored = dc->patchAttributes[0][i];
                // The groups are written back to the data centre as well as shown. The contains
                // test keeps a rebuild from adding them twice: "A, B" with new groups "C" becomes
                // "A, B, C" and stays so the next time.
                if (attributes != QLatin1String("N") && !stored.contains(attributes)) {
                    if (!stored.isEmpty())
                        stored += QLatin1String(", ");
                    stored += attributes;
                }
                attributes = stored;
            }
            QStandardItem *attributeItem = centredCell.clone();
            attributeItem->setText(attributes);
            setListItem(listModel, i, ListColumn::Attributes, attributeItem);

            QStandardItem *nameItem = centredCell.clone();
            nameItem->setText(dc->patchNames.value(0).value(i));
            setListItem(listModel, i, ListColumn::ColorName, nameItem);
            // The number counts from 1 in chart order and is the link from a view row back to its
            // patch. Sorting moves rows in the view, so other methods take this cell minus 1 as
            // the patch index.
            setListItem(listModel, i, ListColumn::Sequence, intItem(i + 1));
            setListItem(listModel, i, ListColumn::Id, intItem(dc->patchIds[0][i]));
            setListItem(listModel, i, ListColumn::Page, intItem(dc->patchSheet.value(i)));
            setListItem(listModel, i, ListColumn::Area, intItem(dc->patchArea.value(i)));
            setListItem(listModel, i, ListColumn::Row, intItem(dc->patchRow.value(i)));
            setListItem(listModel, i, ListColumn::Column, intItem(dc->patchColumn.value(i)));
            for (int k = 0; k < shownChannels; ++k) {
                auto *item = new QStandardItem;
                // The step between patches is the full channel count n, even where fewer channels
                // are shown. The second channel of patch 3 in a CMYK chart is at 3 * 4 + 1 = 13.
                // Beyond the end of the array the cell is created without a value.
                const int at = i * n + k;
                if (at < device.size())
                    item->setData(double(device[at]), Qt::DisplayRole);
                item->setData(k == 0 ? shownChannels : 1, kUserBlock);
                item->setTextAlignment(centred);
                setListItem(listModel, i, d + k, item);
            }
        }
    }

    // With a measurement each group is filled, ticked or not, so that ticking it later finds its
    // cells ready. Groups without a tick are filled and then hidden.
    if (chartView && chartView->hasMeasurement()) {
        listHeaderActions[ListColumnGroup::Lab]->setChecked(true);
        chartView->updatePaperWhite();
        // One detach for all groups: the proxy sorts the whole list each time it comes
        // back, once per group otherwise.
        ProxyDetach detach(listProxy, listModel, true);
        for (int g = 1; g < ListColumnGroup::Count; ++g)
            SetHeaderConnections(g, true);
    } else {
        // Without a measurement only ticked groups matter. Those from Lab onwards show values that
        // do not exist yet, so their tick is removed first; SetHeaderConnections then reads the
        // new state and hides their columns.
        for (int g = 1; g < ListColumnGroup::Count; ++g) {
            if (!listHeaderActions[g] || !listHeaderActions[g]->isChecked())
                continue;
            if (g >= ListColumnGroup::Lab)
                listHeaderActions[g]->setChecked(false);
            SetHeaderConnections(g, true);
        }
    }
    QApplication::restoreOverrideCursor();

    const int n = deviceChannelCount;
    if (n == 3 || n == 4) {
        ui->comboBoxFilter->setEnabled(true);
        ui->pushFilter->setEnabled(true);
    } else {
        ui->comboBoxFilter->setEnabled(false);
        ui->pushFilter->setEnabled(false);
    }
    // These 15 columns serve every chart with a channel count other than 3 or 4. For 7 channels
    // the first seven read PC7_1 to PC7_7. The remaining headers get their standard titles back,
    // which also undoes the titles of a chart loaded before.
    for (int k = 0; k < 15; ++k) {
        QStandardItem *header = listModel->horizontalHeaderItem(16 + k);
        if (!header)
            continue;
        const bool retitled = n != 3 && n != 4 && k < n;
        header->setText(retitled ? QStringLiteral("PC%1_%2").arg(n).arg(k + 1)
                                 : dc->dataColumnKeys.value(16 + k));
    }
    // No filter has been applied to the new rows yet, so all patches count as listed, in chart
    // order.
    QVector<qint32> listed;
    listed.reserve(patches);
    for (int i = 0; i < patches; ++i)
        listed.append(i);
    setListedPatches(listed);
}

// Writes one column group, c columns from column f on. It has the chart view bring the values up
// to date for the display condition, picks the array and slot that hold them, and then creates or
// refills the cells. Where data is absent it returns without touching the existing cells.
void CQSVisualizeWindow::fillListColumnGroup(int group, int f, int c, bool detach)
{
    CQSDataCenter *dc = model->dataCenter;
    CQSChartView *chartView = model->chartView;
    if (!chartView || !chartView->hasMeasurement() || dc->xyz.size() < 2 || dc->xyz[1].isEmpty() || c <= 0)
        return;
    // Skips a group that already has cells when the measurement's condition, illuminant and
    // observer equal the displayed ones. Density and ReferenceLab are exempt: they also depend on
    // the chosen density setting and on the reference combo box, which this test does not see. The
    // test looks at the second row, so a list of one patch is refilled each time.
    if (listModel->item(1, f) && dc->slotHeaders.size() > 1) {
        const SlotHeader &h = dc->slotHeaders[1];
        if (h.measurementCondition == displayCondition[0] && h.illuminant == displayCondition[1]
            && h.observer == displayCondition[2] && group != ListColumnGroup::ReferenceLab && group != ListColumnGroup::Density)
            return;
    }

    // Points at the whole set of slots, not at one array, so it stays usable after the chart view
    // has recalculated a slot. Slot 1 is the measurement and serves unless a case chooses another.
    const QVector<QVector<float>> *source = nullptr;
    int slot = 1;
    int decimals = 2;
    bool asText = false;
    switch (group) {
    case ListColumnGroup::Lab:
        // The recalculation has to come before the values are read further down. XYZ is read as it
        // is stored and needs no such call.
        chartView->recalculateLab(ColorDataLab);
        source = &dc->lab;
        break;
    case ListColumnGroup::Lch:
        chartView->recalculateLab(ColorDataLCh);
        source = &dc->lch;
        break;
    case ListColumnGroup::Xyz:
        source = &dc->xyz;
        break;
    case ListColumnGroup::Yxy:
        chartView->recalculateLab(ColorDataYxy);
        source = &dc->yxy;
        break;
    case ListColumnGroup::Density:
        chartView->calculateDisplayValues(displayCondition[3]);
        source = &dc->density;
        decimals = 3;
        // Text keeps the fixed number of decimals, so a density of 1.5 reads 1.500. The colour
        // groups store numbers instead.
        asText = true;
        break;
    case ListColumnGroup::Spectrum:
        chartView->calculateDisplayValues(ColorDataSpectrum);
        source = &dc->spectra;
        decimals = 4;
        asText = true;
        break;
    case ListColumnGroup::SimulatedLab:
        source = &dc->lab;
        slot = 4;
        break;
    case ListColumnGroup::ReferenceLab:
    case ListColumnGroup::ReferenceDensity:
        slot = dc->referenceSlot(QStringLiteral("Reference_") + ui->referenceNumberListViewComboBox->currentText());
        // Slot 0 is the chart and not a reference, so a name that leads to no slot above it leaves
        // the reference columns as they are.
        if (slot <= 0)
            return;
        source = group == ListColumnGroup::ReferenceLab ? &dc->lab : &dc->density;
        if (group == ListColumnGroup::ReferenceDensity) {
            decimals = 3;
            asText = true;
        }
        break;
    default:
        return;
    }
    if (slot >= source->size())
        return;
    // Holds the values of whichever group is being filled, not just of a reference, and is emptied
    // again at the end. The loop below reads through a reference to this member, so nothing called
    // from there may change it.
    currentReferenceLab = source->at(slot);
    if (currentReferenceLab.isEmpty())
        return;

    {
        ProxyDetach detachProxy(listProxy, listModel, detach);
        const int rows = listModel->rowCount();
        const QVector<float> &values = currentReferenceLab;
        QStandardItem firstCell;
        firstCell.setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        firstCell.setData(c, kUserBlock);
        QStandardItem otherCell;
        otherCell.setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        otherCell.setData(1, kUserBlock);
        for (int r = 0; r < rows; ++r) {
            const QStandardItem *sequence = listModel->item(r, ListColumn::Sequence);
            // Values are looked up by the number shown in the row and not by the row's position.
            // The row position serves when the cell does not exist.
            const int q = sequence ? sequence->data(Qt::DisplayRole).toInt() : r + 1;
            if (q < 1)
                continue;
            // A patch without data has -1 in every component; a single -1 (an a* of
            // -1.00) is a value like any other.
            bool noData = true;
            for (int k = 0; k < c && noData; ++k) {
                // The step between patches is c, so c must equal the number of components per
                // patch in the source. For Lab, patch number 3 starts at 3 * 2 = 6, and its a* is
                // at 7. An index past the end and a NaN count as missing too, and the loop stops
                // at the first real value.
                const int j = c * (q - 1) + k;
                noData = j >= values.size() || values[j] == -1.0f || std::isnan(values[j]);
            }
            for (int k = 0; k < c; ++k) {
                const int j = c * (q - 1) + k;
                // A missing cell starts as a copy of its column's prototype and is filled
                // before it joins the model: the model then hears of it once, and the copy
                // shares the prototype's roles instead of growing its own one by one.
                QStandardItem *item = listModel->item(r, f + k);
                const bool fresh = !item;
                if (fresh) {
                    item = (k == 0 ? firstCell : otherCell).clone();
                } else {
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    item->setData(k == 0 ? c : 1, kUserBlock);
                }
                const float v = j < values.size() ? values[j] : -1.0f;
                // Yxy shows Y with 2 decimals and x, y with 4.
                const int places = (group == 14 && k > 0) ? 4 : decimals;
                if (noData || std::isnan(v)) {
                    // Both branches write both roles, because a refilled cell may change from
                    // missing to present or back. Setting just one would leave the old number or
                    // the old marker behind.
                    item->setData(QString(), kUserNoValue);
                    item->setData(QVariant(), Qt::DisplayRole);
                } else {
                    item->setData(QVariant(), kUserNoValue);
                    if (asText) {
                        item->setData(QString::number(double(v), 'f', places), Qt::DisplayRole);
                    } else {
                        // The number the exports write (their decimals, their rounding),
                        // read to the column's decimals: the cell shows what a file says.
                        // It stays a number for sorting.
                        const int written = group == 14 ? kExportYxyDecimals : kExportColourDecimals;
                        // Going through the exported text rounds twice, which can differ in the
                        // last digit from rounding straight to the column's decimals. Replacing
                        // this by a single rounding would let the list and an exported file
                        // disagree.
                        const double exported = QString::number(double(v), 'f', written).toDouble();
                        item->setData(QString::number(exported, 'f', places).toDouble(), Qt::DisplayRole);
                    }
                }
                if (fresh)
                    setListItem(listModel, r, f + k, item);
            }
        }
    }
    currentReferenceLab.clear();
}

// Brings a group's columns in line with the tick of its action. The cells are filled first and the
// columns shown afterwards. The second argument is handed on as the wish to detach the proxy
// during the fill. A group with no columns for the loaded data is left alone.
void CQSVisualizeWindow::SetHeaderConnections(int index, bool isFirstUpdate)
{
    if (index < 0 || index >= ListColumnGroup::Count || !listHeaderActions[index] || listHeaderActions[index]->isSeparator())
        return;
    // DeltaH takes over the tick of DeltaLch here, so the two cannot drift apart when DeltaLch is
    // switched.
    if (index == ListColumnGroup::DeltaLch && listHeaderActions[ListColumnGroup::DeltaH])
        listHeaderActions[ListColumnGroup::DeltaH]->setChecked(listHeaderActions[ListColumnGroup::DeltaLch]->isChecked());
    int first = 0;
    int count = 0;
    listGroupColumns(index, first, count);
    if (count <= 0)
        return;
    fillListColumnGroup(index, first, count, isFirstUpdate);
    const bool shown = listHeaderActions[index]->isChecked();
    for (int column = first; column < first + count; ++column)
        listTable->setColumnHidden(column, !shown);
}

// Sets up the controls around the list for the loaded measurement. The device type decides the
// icon, the list of measurement conditions and which chart field tells whether this is a spot
// chart. The sections build on each other: the controls are enabled first and switched off again
// at the end for data that allows no choice.
void CQSVisualizeWindow::fillListHeaders()
{
    CQSDataCenter *dc = model->dataCenter;
    const QString resources = model->resourcesPath;
    // A folder is not a single measurement, so it gets its icon and none of the settings below.
    if (QFileInfo(currentPath).isDir()) {
        ui->measurementIconLabel->setPixmap(QPixmap(resources + QStringLiteral("/Measurement_Folder.png")));
        return;
    }
    ui->measurementIconLabel->setPixmap(QPixmap(resources + QStringLiteral("/Measurement_File.png")));
    ui->comboBoxColor->setEnabled(true);
    // The default density is chosen only while nothing is selected, so an earlier choice of the
    // user survives the next load.
    if (ui->comboBoxDensity->currentIndex() < 0) {
        const int i = ui->comboBoxDensity->findData(QStringLiteral("Status T, abs."));
        if (i >= 0)
            ui->comboBoxDensity->setCurrentIndex(i);
    }
    ui->comboBoxDensity->setEnabled(true);
    if (ui->tabWidgetPatchWindow->count() > 1)
        ui->tabWidgetPatchWindow->setTabEnabled(1, true);

    int deviceType = dc->measurement.deviceType;
    // Where the measurement names no device type, it is looked up from the instrument name in the
    // header of slot 1.
    if (deviceType == noDeviceType && dc->slotHeaders.size() > 1 && !dc->slotHeaders[1].instrument.isEmpty())
        deviceType = dc->parameterIndex(QStringLiteral("DeviceType"), dc->slotHeaders[1].instrument);

    // Brings the standard columns back after a spot chart. The flag tells that this method
    // switched to the spot layout, so a layout with colour names that came about otherwise is
    // kept. It must be cleared before the spot test further down, which may set it anew.
    if (listHeaderActions[ListColumnGroup::ColorName]->isChecked() && spotHeaderShown)
        showListHeader({QStringLiteral("Sequence"), QStringLiteral("ID"), QStringLiteral("DEVICE"),
                        QStringLiteral("LAB_L"), QStringLiteral("LAB_A"), QStringLiteral("LAB_B")});
    spotHeaderShown = false;

    QString icon;
    QString spotField;
    const ChartDefinition &chart = dc->chart;
    const QString tzx = chart.tzxMode.isEmpty() ? chart.tz4Mode : chart.tzxMode;
    // The first matching device wins. If none matches, the icon stays empty and the plain file
    // icon set above remains; an empty spot field also means that the spot layout is not chosen.
    if (isQuorinOrTzDevice(deviceType) || isDevice(deviceType, DeviceType::SpecimFx10)) {
        icon = QStringLiteral("/Measurement_File_spectral-VFS.png");
        spotField = tzx;
    } else if (isDevice(deviceType, DeviceType::I1Pro) || isDevice(deviceType, DeviceType::I1ProUvCut)) {
        icon = QStringLiteral("/Measurement_File_spectral-1.png");
        spotField = chart.i1proMode;
    } else if (isDevice(deviceType, DeviceType::I1Pro2)) {
        icon = QStringLiteral("/Measurement_File_spectral-3.png");
        spotField = chart.i1pro2Mode;
    } else if (isDevice(deviceType, DeviceType::Undefined)) {
        icon = QStringLiteral("/Measurement_File_spectral-1.png");
        spotField = tzx;
    } else if (isImportedOrPreviewDevice(deviceType)) {
        icon = QStringLiteral("/Measurement_File_colorimetric.png");
    }
    if (!icon.isEmpty())
        ui->measurementIconLabel->setPixmap(QPixmap(resources + icon));

    const QString headerCondition = dc->slotHeaders.size() > 1
        ? dc->parameterText(QStringLiteral("MeasurementCondition"), dc->slotHeaders[1].measurementCondition)
        : QString();
    if (isQuorinOrTzDevice(deviceType) || isDevice(deviceType, DeviceType::SpecimFx10))
        dataTypeHeaders = dc->conditionNames.mid(1);
    else if (isDevice(deviceType, DeviceType::I1Pro))
        dataTypeHeaders = QStringList{QStringLiteral("M0")};
    else if (isDevice(deviceType, DeviceType::I1ProUvCut))
        dataTypeHeaders = QStringList{QStringLiteral("M2")};
    else if (isDevice(deviceType, DeviceType::I1Pro2))
        dataTypeHeaders = QStringList{QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2")};
    else if (isImportedDevice(deviceType))
        dataTypeHeaders = QStringList{QStringLiteral("M%1").arg(importedMeasurementCondition(deviceType))};
    else if (isDevice(deviceType, DeviceType::Preview) || isDevice(deviceType, DeviceType::Undefined))
        dataTypeHeaders = QStringList{headerCondition.isEmpty() ? QStringLiteral("M1") : headerCondition};

    if (!spotField.isEmpty() && spotField == QLatin1String("spot")) {
        showListHeader({QStringLiteral("ID"), QStringLiteral("ColorNames"), QStringLiteral("LAB_L"),
                        QStringLiteral("LAB_A"), QStringLiteral("LAB_B"), QStringLiteral("LCH_L"),
                        QStringLiteral("LCH_C"), QStringLiteral("LCH_H")});
        spotHeaderShown = true;
    }

    // Must stay behind the code that enables these controls, because it takes that back for
    // imported and preview data. For a preview the colour combo box is first set to the condition
    // in the slot header, given as illuminant, slash, observer, so that the locked box shows the
    // right entry.
    if (isImportedOrPreviewDevice(deviceType)) {
        if (isDevice(deviceType, DeviceType::Preview) && dc->slotHeaders.size() > 1) {
            const SlotHeader &h = dc->slotHeaders[1];
            const QString text = dc->parameterText(QStringLiteral("ObserverIlluminant"), h.illuminant) + QLatin1Char('/')
                + dc->parameterText(QStringLiteral("Observer"), h.observer);
            const int i = ui->comboBoxColor->findData(text);
            if (i >= 0)
                ui->comboBoxColor->setCurrentIndex(i);
        }
        ui->comboBoxColor->setEnabled(false);
        ui->comboBoxDensity->clear();
        ui->comboBoxDensity->setEnabled(false);
        if (ui->tabWidgetPatchWindow->count() > 1)
            ui->tabWidgetPatchWindow->setTabEnabled(1, false);
    }
}

void CQSVisualizeWindow::fillFilterCombo()
{
    // The same entries in the same order as the filter dialog, so that an index means
    // the same filter in both.
    QComboBox *combo = ui->comboBoxFilter;
    combo->clear();
    // Disabled entries stay visible but cannot be picked. This works through the item model that a
    // QComboBox has by default; with another kind of model the call does nothing.
    auto disable = [combo](int i) {
        if (auto *m = qobject_cast<QStandardItemModel *>(combo->model()))
            if (QStandardItem *item = m->item(i))
                item->setEnabled(false);
    };
    // Stays -1 if the templates have no custom entry. showFilteredPatches uses the index to select
    // that entry, so it is worked out anew on each refill.
    filterEntryIndex = -1;
    for (const auto &entry : CQSFilterDialog::templateEntries(model)) {
        // Decisions rest on the entry's data and not on its label, which is translated. The
        // spelling of both marker words must match the comparisons here and in
        // filterComboBoxActivated.
        if (entry.second == QLatin1String("Custom")) {
            combo->addItem(QIcon(), tr("Custom"), entry.second);
            filterEntryIndex = combo->count() - 1;
            disable(filterEntryIndex);
        } else if (entry.second == QLatin1String("seperator")) {
            combo->addItem(QIcon(), entry.first, entry.second);
            disable(combo->count() - 1);
        } else {
            // An entry without a title is labelled with its file name without folder and last
            // extension, so a template file "Dark.xml" reads "Dark".
            combo->addItem(QIcon(), entry.first.isEmpty() ? QFileInfo(entry.second).completeBaseName() : entry.first,
                           entry.second);
        }
    }
}

// Replaces the column layout: hides all groups, then shows the columns named by the keys and lines
// them up in the order of the keys. An empty list keeps the present layout. The ticks in the
// header menu are updated along with the columns.
void CQSVisualizeWindow::showListHeader(const QStringList &keys)
{
    if (keys.isEmpty())
        return;
    for (int g = 1; g < ListColumnGroup::Count; ++g) {
        if (!listHeaderActions[g] || listHeaderActions[g]->isSeparator())
            continue;
        listHeaderActions[g]->setChecked(false);
        int first = 0;
        int count = 0;
        listGroupColumns(g, first, count);
        for (int column = first; column < first + count; ++column)
            listTable->setColumnHidden(column, true);
    }
    QVector<int> columns;
    for (const QString &key : keys) {
        // A key can name a whole group or a single column, so both tables are searched. Columns
        // are collected first and shown later, because their position follows from their place in
        // the list of keys.
        for (int g = 1; g < ListColumnGroup::Count; ++g) {
            if (key != QLatin1String(patchDataColumnGroups[g].key))
                continue;
            listHeaderActions[g]->setChecked(true);
            if (g == ListColumnGroup::DeltaLch)
                listHeaderActions[ListColumnGroup::DeltaH]->setChecked(true);
            int first = 0;
            int count = 0;
            listGroupColumns(g, first, count);
            for (int column = first; column < first + count; ++column)
                columns.append(column);
        }
        for (const PatchDataColumnRow &row : patchDataColumns) {
            if (key != QLatin1String(row.key))
                continue;
            // Device keys of other colour spaces share the columns; the loaded data
            // has no value beyond its own channels.
            columns.append(row.column);
            // The group is ticked even if just one of its columns is shown. Unticking it in the
            // menu then hides that column again.
            if (row.group >= 0 && row.group < ListColumnGroup::Count && listHeaderActions[row.group])
                listHeaderActions[row.group]->setChecked(true);
        }
    }
    QHeaderView *header = listTable->horizontalHeader();
    // Moving sections emits sectionMoved, and HeaderColumnMoved would pull along the other columns
    // of a block and upset the order being built. The connection is restored at the end, so no
    // return may be added in between.
    disconnect(header, &QHeaderView::sectionMoved, this, &CQSVisualizeWindow::HeaderColumnMoved);
    // Position 0 belongs to the swatch column. The first key lands at position 1, the next at 2,
    // and so on; a column number outside the table takes no position.
    int position = 1;
    for (int column : qAsConst(columns)) {
        if (column <= 0 || column >= patchDataColumnCount)
            continue;
        listTable->setColumnHidden(column, false);
        header->moveSection(header->visualIndex(column), qMin(position, header->count() - 1));
        ++position;
    }
    connect(header, &QHeaderView::sectionMoved, this, &CQSVisualizeWindow::HeaderColumnMoved);
}

// A list with one empty name asks for the custom filter to be dropped, an empty list changes
// nothing, and any other list becomes the custom filter.
void CQSVisualizeWindow::showFilteredPatches(const QStringList &names)
{
    if (names.size() == 1 && names.first().isEmpty()) {
        filterPatchNames.clear();
        // The list goes back to the first entry only if the custom filter is the one in use.
        // Another filter chosen by the user stays in force.
        if (ui->comboBoxFilter->currentIndex() == filterEntryIndex) {
            ui->comboBoxFilter->setCurrentIndex(0);
            filterComboBoxActivated(0);
        }
        return;
    }
    if (names.isEmpty())
        return;
    // The names must be stored before the filter runs, as filterComboBoxActivated takes them from
    // this member for the custom entry.
    filterPatchNames = names;
    ui->comboBoxFilter->setCurrentIndex(filterEntryIndex);
    filterComboBoxActivated(filterEntryIndex);
}

// Translates a patch index into its present view row, or -1 if the patch does not exist or the
// proxy does not show it. The answer holds until the next sort, so it should be fetched when
// needed and not kept.
int CQSVisualizeWindow::listRowOfPatch(int patch) const
{
    if (patch < 0 || patch >= listModel->rowCount())
        return -1;
    // Model rows stand in chart order, so the patch's model row is the patch itself.
    const QModelIndex source = listModel->index(patch, ListColumn::Sequence);
    return listProxy->mapFromSource(source).row();
}

// ---- Header ----

void CQSVisualizeWindow::customHeaderMenuRequested(const QPoint &pos)
{
    // One menu for the window's lifetime, refilled per request.
    static const char *menuName = "listHeaderMenu";
    QMenu *menu = findChild<QMenu *>(QLatin1String(menuName));
    if (!menu) {
        menu = new QMenu(this);
        menu->setObjectName(QLatin1String(menuName));
    }
    // QMenu::clear deletes actions that the menu owns. Adding an existing action does not make the
    // menu its owner, so the header actions have to belong to another object to survive the
    // refill.
    menu->clear();
    for (QAction *action : listHeaderActions)
        if (action)
            menu->addAction(action);
    // The position arrives in the coordinates of the header's viewport, so that widget has to do
    // the mapping.
    menu->popup(listTable->horizontalHeader()->viewport()->mapToGlobal(pos));
}

void CQSVisualizeWindow::ChangeHeaderList(int index)
{
    SetHeaderConnections(index, false);
}

// Keeps a block such as L*, a*, b* together when its first column is dragged, and keeps the swatch
// column in front. Each moveSection emits the signal again and so calls this method for the column
// moved. Those columns carry a block width of 1, which ends the recursion.
void CQSVisualizeWindow::HeaderColumnMoved(int logical, int oldVisual, int newVisual)
{
    QHeaderView *header = listTable->horizontalHeader();
    int w = 1;
    // The width comes from the first row. Without a cell or a stored width it is 1, and the column
    // moves alone.
    if (const QStandardItem *item = listModel->item(0, logical))
        w = qMax(1, item->data(kUserBlock).toInt());
    w = qMin(w, patchDataColumnCount - logical);
    bool together = true;
    for (int i = 1; i < w; ++i) {
        // Checks that the block was whole before the move. With a block at 5, 6, 7 and its first
        // column dragged to 10, the others have slipped to 5 and 6, which is oldVisual + i - 1.
        // Dragged to 2 instead, they are still at 6 and 7, which is oldVisual + i. A block already
        // split is not pulled together.
        const int expected = oldVisual < newVisual ? oldVisual + i - 1 : oldVisual + i;
        if (header->visualIndex(logical + i) != expected) {
            together = false;
            break;
        }
    }
    if (together && w > 1) {
        if (oldVisual < newVisual) {
            // Continues the example: with the first column at 10, the second moves from 5 to 10
            // and pushes the first to 9. The third then moves from 5 to 9 + 1 = 10, which leaves
            // the block at 8, 9, 10. Positions are asked for anew on each pass because every move
            // shifts the first column.
            for (int i = 0; i <= w - 2; ++i)
                header->moveSection(header->visualIndex(logical + i + 1), header->visualIndex(logical) + i);
        } else {
            // To the left the first column stays where it was dropped. From 2, 6, 7 the others
            // move to 3 and 4.
            for (int i = 1; i <= w - 1; ++i)
                header->moveSection(header->visualIndex(logical + i), header->visualIndex(logical) + i);
        }
    }
    // A column dropped in front of the swatch goes behind it. A block of three is at 0, 1, 2 with
    // the swatch at 3; its first column moves to 3, the signal calls this method again, and that
    // call brings the other two after it. The swatch ends at 0 and the block at 1, 2, 3.
    if (newVisual == 0)
        header->moveSection(header->visualIndex(logical), header->visualIndex(0));
}

void CQSVisualizeWindow::HeaderColumnSelected(int logical)
{
    ui->labelSort->setText(tr("Sorted by") + QStringLiteral(": ") + columnTitle(model->dataCenter->dataColumnKeys.value(logical)));
    // In analysis the status columns are sorted by the data under Qt::UserRole, so code that fills
    // them has to store a sortable value there.
    if (analyzeMode && logical >= ListColumn::StatusMax
        && logical < ListColumn::CriterionStatus + ListColumn::CriterionStatusCount)
        listProxy->setSortRole(Qt::UserRole);
}

// Sorts by several columns through one sort per key, from the last key to the first. For "A, B" it
// sorts by B and then by A, so rows with equal A remain ordered by B. This needs a sort that keeps
// the order of equal rows. The label still names the keys as typed.
void CQSVisualizeWindow::GroupSort()
{
    const QStringList &titles = model->dataCenter->dataColumnKeys;
    const QStringList parts = ui->lineEditSort->text().split(QRegularExpression(QStringLiteral("(\\ |\\, |\\,)")));
    QString description = tr("Sorted by") + QStringLiteral(": ");
    const int n = parts.size();
    const int slotTotal = model->dataCenter->slotCount();
    for (int i = 0; i < n; ++i) {
        const QString &p = parts[n - 1 - i];
        for (int j = 0; j < titles.size(); ++j) {
            if (titles[j] != p)
                continue;
            bool any = false;
            // Columns get their cells when their group is filled, so a column without cells in the
            // first rows has not been loaded. The user is then told to load it through the header
            // menu. Sorts already done for keys further right stay in effect.
            for (int r = 0; r < slotTotal && r < listModel->rowCount() && !any; ++r)
                any = listModel->item(r, j) != nullptr;
            if (!any) {
                ui->labelSort->setWordWrap(true);
                ui->labelSort->setText(tr("Please load") + QStringLiteral(" (") + p + QStringLiteral(")  (")
                                       + tr("Right click on header") + QLatin1Char(')'));
                ui->lineEditSort->clear();
                return;
            }
            // The swatch column has nothing to sort by, so its key sorts by column 1 instead.
            listTable->sortByColumn(p == QLatin1String("Patch") ? 1 : j, Qt::AscendingOrder);
            description += parts[i];
            if (i != n - 1)
                description += QStringLiteral(", ");
        }
    }
    ui->lineEditSort->clear();
    ui->labelSort->setText(description);
}

// Makes the rest of the window follow the selected row. It expects the first selectable cell of
// the selection to show the patch number, which counts from 1; anything below 1 is ignored.
void CQSVisualizeWindow::TableRowSelectionChange(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (selected.isEmpty() || selected.indexes().isEmpty())
        return;
    const int a = selected.indexes().first().data(Qt::DisplayRole).toInt();
    if (a < 1)
        return;
    // The same patch in both sets means that the selection changed its extent but not its patch,
    // so nothing needs to be redrawn.
    if (!deselected.isEmpty() && !deselected.indexes().isEmpty()
        && deselected.indexes().first().data(Qt::DisplayRole).toInt() == a)
        return;
    const CQSDataCenter *dc = model->dataCenter;
    const int patch = a - 1;
    if (patch >= dc->patchSheet.size())
        return;
    if (ui->mainTabwidget->currentWidget() == ui->tabListView)
        DisplayPatch(patch);
    currentPatch = patch;
    // Sheets count from 1 and pages from 0, so sheet 2 is page 1. A patch with no sheet gives -1
    // and keeps the current page.
    const int page = dc->patchSheet.value(patch) - 1;
    if (page >= 0 && page != currentPage)
        DisplayPage(page);
    // Area, row and column are stored from 1 and passed on from 0: area 1, row 3, column 5 becomes
    // 0, 2, 4.
    emit setGeometries(dc->patchArea.value(patch) - 1, dc->patchRow.value(patch) - 1, dc->patchColumn.value(patch) - 1);
}

// ---- Copy ----

QString CQSVisualizeWindow::listSelectionText(bool forFile) const
{
    // Builds a tab-separated table of the visible selected cells: a line with the column keys,
    // then one line per row. Each field, the last included, is followed by a tab. The same layout
    // serves the clipboard and the file; forFile only changes how a cell's value becomes text.
    QItemSelectionModel *selection = listTable->selectionModel();
    if (!listTable->model() || !selection || !selection->hasSelection())
        return QString();
    const QStringList &titles = model->dataCenter->dataColumnKeys;
    const QHeaderView *header = listTable->horizontalHeader();
    const QModelIndexList indexes = selection->selectedIndexes();
    int headerRow = -1;
    QVector<QPair<int, int>> columns; // visual index, logical column
    QVector<QVector<QPair<int, QString>>> rows;
    int previousRow = -1;
    for (const QModelIndex &index : indexes) {
        if (listTable->isRowHidden(index.row()))
            continue;
        // The first visible row of the selection decides which columns are written. Cells of later
        // rows in other columns are collected but find no place in the output.
        if (headerRow < 0)
            headerRow = index.row();
        if (listTable->isColumnHidden(index.column()) || titles.value(index.column()) == QLatin1String("Patch Ref"))
            continue;
        if (index.row() == headerRow)
            columns.append({header->visualIndex(index.column()), index.column()});
        const QVariant value = index.data(Qt::DisplayRole);
        const QString text = forFile ? ListViewText::fileCellText(value) : ListViewText::cellText(value);
        // A new output row starts when the row number changes, which relies on the cells of one
        // row following one another in the selection.
        if (index.row() != previousRow) {
            rows.append(QVector<QPair<int, QString>>());
            previousRow = index.row();
        }
        rows.last().append({index.column(), text});
    }
    // The pairs begin with the visual index, so sorting them gives the order on screen after the
    // user has moved columns.
    std::sort(columns.begin(), columns.end());
    QString out;
    for (const auto &column : qAsConst(columns))
        out += titles.value(column.second) + QLatin1Char('\t');
    out += QLatin1Char('\n');
    for (const auto &row : qAsConst(rows)) {
        for (const auto &column : qAsConst(columns)) {
            // A row without a cell in this column still gets its tab, so the fields after it stay
            // under their headers.
            for (const auto &cell : row)
                if (cell.first == column.second) {
                    out += cell.second;
                    break;
                }
            out += QLatin1Char('\t');
        }
        out += QLatin1Char('\n');
    }
    return out;
}

bool CQSVisualizeWindow::exportListText(const QString &file)
{
    const QString text = listSelectionText(true);
    // QSaveFile writes to a temporary file and replaces the target on commit. Each return before
    // that leaves an existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size() || !SaveFile::commit(out))
        return false;
    // The selection is dropped after a successful save only; a failed one keeps it.
    listTable->clearSelection();
    return true;
}

// Serves two commands: with clipboard set it copies the selection, otherwise it selects the whole
// list and saves it as a file. Hidden rows and columns are left out by listSelectionText, so the
// file follows the current filter and layout.
void CQSVisualizeWindow::actionEditCopyTriggered(bool clipboard)
{
    if (!clipboard)
        listTable->selectAll();
    if (!listTable->model() || !listTable->selectionModel() || !listTable->selectionModel()->hasSelection())
        return;
    if (clipboard) {
        QApplication::clipboard()->setText(listSelectionText(false));
        return;
    }
    // The last export folder may have been removed since, so it is used only while it still is a
    // folder.
    const QString folder = QFileInfo(lastExportFolder).isDir()
        ? lastExportFolder
        : model->dataCenter->dialogStartFolder();
    const QString suggested = folder + QLatin1Char('/')
        + FileNames::withoutKnownExtension(QFileInfo(model->dataCenter->measurementFilePath).fileName());
    // The dialog's question covers the file written, the name completed with ".csv".
    SaveFileDialog dialog(this, tr("Save"), suggested, tr("CSV File (*.csv)"));
    dialog.setObjectName(QStringLiteral("saveCsvDialog"));
    dialog.setExtension(QStringLiteral(".csv"));
    const QString chosen = dialog.run();
    if (chosen.isEmpty())
        return;
    lastExportFolder = QFileInfo(chosen).absolutePath();
    // The completed name is used for writing and for the error message, so the message names the
    // file that was really tried.
    const QString target = ListViewText::csvFileName(chosen);
    if (!exportListText(target)) {
        // In command line mode the failure goes to stderr, since a message box would wait for
        // somebody to close it.
        if (model->commandLineMode)
            std::fprintf(stderr, "Failed to save the file. %s\n", qPrintable(target));
        else
            showSaveFailedMessage();
    }
}

void CQSVisualizeWindow::actionEditSelectAllTriggered()
{
    listTable->selectAll();
}

// ---- Filter ----

void CQSVisualizeWindow::filterComboBoxActivated(int index)
{
    // Works in three steps: turn the chosen entry into a list of words, hide the rows that match
    // none of them, then report the remaining patches and select the first visible row. An empty
    // word list means that no filter applies.
    CQSDataCenter *dc = model->dataCenter;
    QComboBox *combo = ui->comboBoxFilter;
    if (index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
    filterGroups.clear();
    QString group;
    const QString data = combo->itemData(index).toString();
    const bool custom = data == QLatin1String("Custom");
    // Custom and separator entries name no template file, so nothing is read for them. For the
    // others the file has to be set before xmlValue is asked, as the values come from it.
    if (!custom && index >= 0 && index < combo->count() && data != QLatin1String("seperator")) {
        (void)dc->setXmlFileName(data); // always 0
        group = dc->xmlValue(QStringLiteral("FilterGroup"), QStringLiteral("Data"));
        // The attribute text is split at commas and trimmed, so "A, B" gives the words "A" and
        // "B". If the first word is ALL, the whole list is dropped and each row passes.
        filterGroups = dc->xmlValue(QStringLiteral("FilterAttributes"), QStringLiteral("Data")).split(QLatin1Char(','));
        for (QString &word : filterGroups)
            word = word.trimmed();
        if (!filterGroups.isEmpty() && filterGroups.first() == QLatin1String("ALL"))
            filterGroups.clear();
    }
    if (custom && !filterPatchNames.isEmpty())
        filterGroups = filterPatchNames;
    // One empty word (an unreadable file) is contained in every text: nothing is hidden.
    if (filterGroups.size() == 1 && filterGroups.first().isEmpty())
        filterGroups.clear();
    // Patch groups exist for RGB and CMYK charts only; other charts have no group words
    // to pass, and their filter controls are off.
    if (deviceChannelCount != 3 && deviceChannelCount != 4)
        filterGroups.clear();

    const int rows = listProxy->rowCount();
    auto attributesOfRow = [this](int row) { return listProxy->index(row, ListColumn::Attributes).data().toString(); };
    auto setHidden = [this](int row, bool hide) {
        if (freezeTable)
            freezeTable->setRowHidden(row, hide);
        else
            listTable->setRowHidden(row, hide);
    };
    // One matching word is enough, and it may be part of a longer one: "A" also matches the
    // attribute "AB".
    auto passes = [this](const QString &attributes) {
        for (const QString &w : qAsConst(filterGroups))
            if (attributes.contains(w))
                return true;
        return false;
    };

    if (analyzeMode) {
        dc->viewArrays.filteredPatches.clear();
        // In analysis only the patches matched with the reference are shown or hidden; other rows
        // keep their state. The filtered list is collected anew in the same pass.
        for (int m : qAsConst(matchingPatches)) {
            const int row = listRowOfPatch(m);
            if (row < 0)
                continue;
            if (filterGroups.isEmpty()) {
                setHidden(row, false);
                dc->viewArrays.filteredPatches.append(m);
            } else if (passes(attributesOfRow(row))) {
                setHidden(row, false);
                // The patch itself, not its view row: readers take it as a patch index,
                // which a sorted view would otherwise scramble.
                dc->viewArrays.filteredPatches.append(m);
            } else {
                setHidden(row, true);
            }
        }
    } else {
        const QVector<QString> groups = dc->patchGroups.value(0);
        for (int row = 0; row < rows; ++row) {
            bool shown = filterGroups.isEmpty();
            if (!shown) {
                const QString attributes = attributesOfRow(row);
                const int patch = listProxy->index(row, ListColumn::Sequence).data().toInt() - 1;
                const QString chartGroup = groups.value(patch);
                for (const QString &w : qAsConst(filterGroups)) {
                    // A template can also demand a chart group, and then both the group and a word
                    // must match. A custom filter leaves the group empty, which any text contains,
                    // so its rows are judged by their attributes alone.
                    const bool inGroup = group == QLatin1String("ALL") || chartGroup.contains(group);
                    if (inGroup && attributes.contains(w)) {
                        shown = true;
                        break;
                    }
                }
            }
            setHidden(row, !shown);
        }
    }
    // Collected from the view after hiding, so the patches are in the order on screen and not in
    // chart order.
    QVector<qint32> listed;
    for (int row = 0; row < rows; ++row)
        if (!listTable->isRowHidden(row))
            listed.append(listProxy->index(row, ListColumn::Sequence).data().toInt() - 1);
    setListedPatches(listed);
    // Moves the selection to a row that is still visible. When the filter hides all rows, nothing
    // is selected.
    for (int row = 0; row < rows; ++row)
        if (!listTable->isRowHidden(row)) {
            listTable->selectRow(row);
            break;
        }
}

void CQSVisualizeWindow::filterButtonClicked()
{
    CQSFilterDialog::WindowLink link;
    link.currentFilterIndex = [this] { return ui->comboBoxFilter->currentIndex(); };
    // The dialog works on the window's own list of names, the one filterComboBoxActivated reads
    // for the custom entry. The window must therefore outlive the dialog.
    link.customPatchNames = &filterPatchNames;
    link.applyFilterIndex = [this](int index) {
        // The check is made against the combo box as it is when the callback runs, which is after
        // the refill below if the dialog calls it on closing.
        if (index >= 0 && index < ui->comboBoxFilter->count()) {
            ui->comboBoxFilter->setCurrentIndex(index);
            filterComboBoxActivated(index);
        }
    };
    {
        // The dialog hands its choice over when it goes, after the combo box holds the
        // filters saved meanwhile.
        std::unique_ptr<CQSFilterDialog> dialog(new CQSFilterDialog(model, this, link));
        dialog->exec();
        fillFilterCombo();
    }
}

void CQSVisualizeWindow::referenceNumberListViewComboActivated(int)
{
    if (ui->referenceNumberListViewComboBox->count() < 2)
        return;
    // The model stays silent while the reference columns are replaced and the layout is set. The
    // block has to be lifted before the analysis part, so that the changes made there are
    // announced.
    QSignalBlocker blocker(listModel);
    setupWhitePoint(model->dataCenter->referenceSlot(QStringLiteral("Reference_")
                                                     + ui->referenceNumberListViewComboBox->currentText()));
    // ReferenceLab is exempt from the early return for groups already filled, so this call reads
    // the values of the newly chosen reference.
    fillListColumnGroup(ListColumnGroup::ReferenceLab, ListColumn::ReferenceLab, 3, true);
    const bool shown = listHeaderActions[ListColumnGroup::ReferenceLab]->isChecked();
    for (int column = ListColumn::ReferenceLab; column < ListColumn::ReferenceLab + 3; ++column)
        listTable->setColumnHidden(column, !shown);
    // The rule's layout overrides the visibility set just above; a rule without a layout leaves it
    // alone.
    showListHeader(model->dataCenter->analysisRule.dataFormat);
    blocker.unblock();
    if (analysisShown()) {
        // Differences, statuses and dots follow the reference the list shows.
        fillReferenceColumns();
        if (model->chartView) {
            // Dots on all pages go, because they were made for the previous reference. Only the
            // page on display gets new ones here.
            for (CQSGraphicsView *page : qAsConst(model->chartView->pages)) {
                if (page && page->hasStatusDots())
                    page->HideStatusDots();
            }
        }
        ShowStatusDots(currentPage);
        driftViewCheckBoxSelected();
    }
    // Comes last so that the filter runs on the refilled list. A rule without filtering leaves the
    // present filter in place.
    if (!model->dataCenter->analysisRule.filtering.isEmpty())
        showFilteredPatches(model->dataCenter->analysisRule.filtering);
}

// ---- Editor ----

void CQSVisualizeWindow::editLVPushButtonClicked()
{
    // The editor borrows the window's own table and does not show a copy, so edits go straight
    // into the list model. Putting the table into the dialog's layout takes it out of the window,
    // and editLVOk and editLVCancel have to put it back.
    if (!ui->mainTabwidget->isHidden())
        ui->mainTabwidget->hide();
    const QRect r = ui->VlayoutListView->geometry();
    if (listViewEditor) {
        // The dialog is created once and used again. Its layout is found by the object name given
        // below, and position 0 puts the table above the buttons.
        if (auto *box = listViewEditor->findChild<QVBoxLayout *>(QStringLiteral("vbox")))
            box->insertWidget(0, listTable);
    } else {
        // These flags give a title bar without a close button. The dialog's buttons are connected
        // to the two methods that return the table to the window.
        listViewEditor = new QDialog(this, Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
        listViewEditor->setWindowModality(Qt::ApplicationModal);
        listViewEditor->setGeometry(r);
        listViewEditor->setObjectName(QStringLiteral("ListViewEditor"));
        listViewEditor->setWindowTitle(tr("List View Editor"));
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, listViewEditor);
        connect(buttons, &QDialogButtonBox::accepted, this, &CQSVisualizeWindow::editLVOk);
        connect(buttons, &QDialogButtonBox::rejected, this, &CQSVisualizeWindow::editLVCancel);
        auto *box = new QVBoxLayout;
        box->setObjectName(QStringLiteral("vbox"));
        box->addWidget(listTable);
        box->addWidget(buttons);
        listViewEditor->setLayout(box);
    }
    listViewEditor->move(rect().center() - r.center());
    listViewEditor->show();
}

// Takes the edited names from the model into the data centre, returns the table to the window and
// saves the measurement.
void CQSVisualizeWindow::editLVOk()
{
    CQSDataCenter *dc = model->dataCenter;
    const int rows = qMin(listModel->rowCount(), dc->patchIds.value(0).size());
    if (!dc->patchNames.isEmpty()) {
        // The name list may grow here but is never cut, so names beyond the listed rows are kept.
        // A row without a name cell keeps its stored name.
        dc->patchNames[0].resize(qMax(dc->patchNames[0].size(), rows));
        for (int i = 0; i < rows; ++i)
            if (const QStandardItem *item = listModel->item(i, ListColumn::ColorName))
                dc->patchNames[0][i] = item->text();
    }
    if (listViewEditor)
        listViewEditor->hide();
    ui->VlayoutListView->addWidget(listTable);
    ui->mainTabwidget->show();
    // Lets the window redraw with the table back in place before the save starts. Other pending
    // events run here too, and by then the names are already stored.
    QCoreApplication::processEvents();
    measureState = newMeasurementMode::Overwrite;
    (void)saveMeasurement(); // a failed save was reported to the user there
}

// Undoes the edits by comparing each name cell with the stored name and replacing those that
// differ. The stored names are still the old ones, because only editLVOk writes them.
void CQSVisualizeWindow::editLVCancel()
{
    const CQSDataCenter *dc = model->dataCenter;
    const QVector<QString> names = dc->patchNames.value(0);
    for (int i = 0; i < listModel->rowCount(); ++i) {
        const QStandardItem *item = listModel->item(i, ListColumn::ColorName);
        const QString stored = names.value(i);
        if (!item || item->text() != stored) {
            // A new item has no alignment of its own, so it is centred again to match the cells
            // made by BuildListModel.
            auto *fresh = new QStandardItem(stored);
            fresh->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            setListItem(listModel, i, ListColumn::ColorName, fresh);
        }
    }
    if (listViewEditor)
        listViewEditor->hide();
    ui->VlayoutListView->addWidget(listTable);
    ui->mainTabwidget->show();
}

// Closing from outside counts as a cancel, so unsaved names are dropped and the table returns to
// the window. The visibility test keeps this from running when the editor is not open.
void CQSVisualizeWindow::closeListViewEditor()
{
    if (listEditAllowed && listViewEditor && listViewEditor->isVisible())
        editLVCancel();
}
