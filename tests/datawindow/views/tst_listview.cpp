#include "../../settle.h"
#include "../dialoganswers.h"
#include "widgets/freezetablewidget.h"
#include "core/illuminantspectrum.h"
#include "datafile/ciodatafile.h"
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "widgets/mycustomabchart.h"
#include "datawindow/views/labpointlayer.h"
#include "datawindow/views/listviewtext.h"
#include "ui_visualizewindow.h"
#include "viewfixture.h"

#include <QStyledItemDelegate>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidgetItemIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QSplineSeries>
#include <QGraphicsRectItem>
#include <QMenu>
#include <QSlider>
#include <QCheckBox>
#include <QLabel>
#include <cmath>

#include <limits>
#include <QValidator>
#include <QXmlStreamReader>
#include <QtTest>

using namespace viewtest;

namespace {

QList<QStringList> parseTsv(const QString &text)
{
    QList<QStringList> rows;
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts)) {
        QStringList cells = line.split('\t');
        cells.removeLast(); // every line ends with a TAB
        rows << cells;
    }
    return rows;
}

void writeLvs(const QString &path, const QString &group, const QString &attributes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><FilteringSetting><Name><EN>%1</EN>"
                              "</Name></FilteringSetting><FilterGroup>%2</FilterGroup><FilterAttributes>%3"
                              "</FilterAttributes></Data>\n")
                   .arg(QFileInfo(path).baseName(), group, attributes)
                   .toUtf8());
}

} // namespace

class TestListView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }
    void patchGroups_data();
    void patchGroups();
    void cellTexts_data();
    void cellTexts();
    void numbersIgnoreTheLocale();
    void modelFromTheStore();
    void groupSortAndHeaderClicks();
    void blocksMoveTogether();
    void copyAndExport();
    void filters();
    void listHeaderFromKeys();
    void nameEditor();
    void valueTexts_data();
    void valueTexts();
    void patchWindow();
    void lab2DGamut();
    void lab2DDrift();
    void driftTexts_data();
    void driftTexts();
    void driftTolerances_data();
    void driftTolerances();
    void lab2DOrderAndSlider();
    void patchWindowSettings();
    void loadUserIlluminant();
    void fogra39AgainstFile();
    void listShowsWhatCxfCarries();
    void textsShowWhole();
    void screenshots();
};

void TestListView::patchGroups_data()
{
    QTest::addColumn<QVector<float>>("values");
    QTest::addColumn<QString>("groups");
    QTest::newRow("rgb light red") << QVector<float>{255, 128, 128} << "Wt_R, Gamut";
    QTest::newRow("rgb white") << QVector<float>{255, 255, 255} << "WtPt, Gamut";
    QTest::newRow("rgb black") << QVector<float>{0, 0, 0} << "Bk-rgb, Gamut";
    QTest::newRow("rgb grey") << QVector<float>{128, 128, 128} << "Grey-rgb";
    QTest::newRow("rgb other") << QVector<float>{100, 150, 200} << "N";
    QTest::newRow("cmyk black") << QVector<float>{0, 0, 0, 100} << "So_K, Bk-k100";
    QTest::newRow("cmyk light red") << QVector<float>{0, 40, 40, 0} << "Wt_R, Gamut";
    QTest::newRow("cmyk cyan") << QVector<float>{100, 0, 0, 0} << "So_C, Gamut";
    QTest::newRow("cmyk grey") << QVector<float>{50, 50, 50, 0} << "Grey-3c";
    QTest::newRow("cmyk other") << QVector<float>{50, 50, 50, 20} << "N";
    QTest::newRow("two channels") << QVector<float>{0, 100} << "N";
    QTest::newRow("five channels") << QVector<float>{0, 0, 0, 0, 100} << "N";
}

void TestListView::patchGroups()
{
    QFETCH(QVector<float>, values);
    QFETCH(QString, groups);
    QCOMPARE(ListViewText::patchGroups(values.constData(), values.size()), groups);
}

void TestListView::cellTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("file");
    QTest::newRow("single precision") << QVariant(double(12.34f)) << "12.34000015258789" << "12.34000015258789";
    QTest::newRow("rounded") << QVariant(52.35) << "52.35" << "52.35";
    QTest::newRow("negative number") << QVariant(-3.5) << "-3.5" << "-3.5";
    QTest::newRow("negative text number") << QVariant(QStringLiteral("-0.125")) << "-0.125" << "-0.125";
    QTest::newRow("formula") << QVariant(QStringLiteral("=HYPERLINK(\"x\")")) << "=HYPERLINK(\"x\")"
                             << "'=HYPERLINK(\"x\")";
    QTest::newRow("plus") << QVariant(QStringLiteral("+cmd")) << "+cmd" << "'+cmd";
    QTest::newRow("at") << QVariant(QStringLiteral("@SUM(A1)")) << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("minus text") << QVariant(QStringLiteral("-x")) << "-x" << "'-x";
    QTest::newRow("tab and breaks") << QVariant(QStringLiteral("a\tb\r\nc")) << "a b  c" << "a b  c";
    QTest::newRow("empty") << QVariant() << "" << "";
    QTest::newRow("integer") << QVariant(17) << "17" << "17";
}

void TestListView::cellTexts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, clipboard);
    QFETCH(QString, file);
    QCOMPARE(ListViewText::cellText(value), clipboard);
    QCOMPARE(ListViewText::fileCellText(value), file);
    QCOMPARE(ListViewText::csvFileName(QStringLiteral("report.CSV")), QStringLiteral("report.CSV"));
    QCOMPARE(ListViewText::csvFileName(QStringLiteral("report")), QStringLiteral("report.csv"));
}

void TestListView::numbersIgnoreTheLocale()
{
    // Under a German interface the list still shows every number with a point, the
    // decimals of the L*a*b* and xy columns as well as the plain ones beside them.
    struct GermanDefault
    {
        QLocale before;
        GermanDefault() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
        ~GermanDefault() { QLocale::setDefault(before); }
    } german;
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    w.listHeaderActions[14]->trigger();
    QCOMPARE(w.listTable->locale().decimalPoint(), QLatin1Char(','));
    for (int c : {12, 31, 32, 41}) {
        const QModelIndex index = w.listProxy->index(2, c);
        QAbstractItemDelegate *delegate = w.listTable->itemDelegateForColumn(c);
        QVERIFY(delegate);
        const QString shown = static_cast<QStyledItemDelegate *>(delegate)->displayText(index.data(), w.listTable->locale());
        QVERIFY2(!shown.contains(QLatin1Char(',')), qPrintable(QString::number(c) + QLatin1Char(' ') + shown));
        const int decimals = c == 12 ? -1 : (c == 41 ? 4 : 2);
        if (decimals > 0)
            QCOMPARE(shown.section(QLatin1Char('.'), 1).size(), decimals);
    }
    const auto *two = static_cast<QStyledItemDelegate *>(w.listTable->itemDelegateForColumn(31));
    QCOMPARE(two->displayText(12.345, QLocale(QLocale::German)), QStringLiteral("12.35"));
    QCOMPARE(two->displayText(QStringLiteral("n/a"), QLocale(QLocale::German)), QStringLiteral("n/a"));
}

void TestListView::modelFromTheStore()
{
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    CQSDataCenter *dc = o.f.model.dataCenter;
    QCOMPARE(w.listModel->columnCount(), 163);
    QCOMPARE(w.listModel->rowCount(), 20);
    QCOMPARE(w.deviceChannelCount, 4);
    // Sequence, ID, device values (as stored, one block of four) are shown.
    QCOMPARE(w.listModel->item(3, 1)->data(Qt::DisplayRole).toInt(), 4);
    QCOMPARE(w.listModel->item(3, 6)->data(Qt::DisplayRole).toInt(), dc->patchIds[0][3]);
    QCOMPARE(w.listModel->item(1, 12)->data(Qt::DisplayRole).toDouble(), double(dc->deviceValues[0][4]));
    QCOMPARE(w.listModel->item(1, 12)->data(Qt::UserRole).toInt(), 4);
    QCOMPARE(w.listModel->item(1, 13)->data(Qt::UserRole).toInt(), 1);
    for (int c : {1, 6, 12, 15, 31, 33})
        QVERIFY2(!w.listTable->isColumnHidden(c), qPrintable(QString::number(c)));
    QVERIFY(w.listTable->isColumnHidden(16)); // n-colour columns stay hidden for CMYK
    // L*a*b* under the display condition, rounded to 2 decimals, from the store.
    const double l = w.listModel->item(2, 31)->data(Qt::DisplayRole).toDouble();
    QCOMPARE(l, std::round(double(dc->lab[1][6]) * 100) / 100);
    QVERIFY(l > 0 && l < 100);
    // Unmeasured patches: no value, marked, checkerboard swatch.
    QStandardItem *unmeasured = w.listModel->item(17, 31);
    QVERIFY(unmeasured);
    QVERIFY(!unmeasured->data(Qt::DisplayRole).isValid());
    QCOMPARE(unmeasured->data(Qt::UserRole + 1).toString(), QString());
    QVERIFY(unmeasured->data(Qt::UserRole + 1).isValid());
    const QImage checker = w.listModel->item(17, 0)->data(Qt::DecorationRole).value<QPixmap>().toImage();
    QCOMPARE(checker.size(), QSize(48, 22));
    QCOMPARE(QColor(checker.pixel(0, 0)), QColor(204, 204, 204));
    QCOMPARE(QColor(checker.pixel(8, 0)), QColor(255, 255, 255));
    QCOMPARE(QColor(checker.pixel(8, 8)), QColor(204, 204, 204));
    QVERIFY(!(w.listModel->item(17, 0)->flags() & Qt::ItemIsSelectable));
    // Attributes from the device values.
    QCOMPARE(w.listModel->item(4, 83)->text(), QStringLiteral("So_K, Bk-k100"));
    QCOMPARE(w.listModel->item(6, 83)->text(), QStringLiteral("Grey-3c"));
    // The header menu holds every group, the separators included.
    QCOMPARE(w.listHeaderActions[6]->isSeparator(), true);
    QVERIFY(!w.listHeaderActions[0]->isEnabled());
    QVERIFY(!w.listHeaderActions[9]->isVisible());
    // A group switched off by its action hides its columns; on again shows them.
    w.listHeaderActions[11]->trigger();
    QVERIFY(w.listTable->isColumnHidden(31));
    w.listHeaderActions[11]->trigger();
    QVERIFY(!w.listTable->isColumnHidden(32));
    // XYZ on demand: the group fills when it is switched on.
    w.listHeaderActions[13]->setChecked(false);
    w.SetHeaderConnections(13, true);
    w.listHeaderActions[13]->trigger();
    QVERIFY(!w.listTable->isColumnHidden(37));
    QCOMPARE(w.listModel->item(0, 38)->data(Qt::DisplayRole).toDouble(),
             std::round(double(dc->xyz[1][1]) * 100) / 100);
}

void TestListView::groupSortAndHeaderClicks()
{
    Opened o;
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    for (const QString &typed : {QStringLiteral("LAB_L, Sequence"), QStringLiteral("LAB_L,Sequence"),
                                 QStringLiteral("LAB_L Sequence")}) {
        w.listTable->sortByColumn(6, Qt::DescendingOrder); // some other order first
        QTest::keyClicks(w.ui->lineEditSort, typed);
        QTest::mouseClick(w.ui->pushSort, Qt::LeftButton);
        QVERIFY(w.ui->lineEditSort->text().isEmpty());
        QCOMPARE(w.ui->labelSort->text(), QStringLiteral("Sorted by: LAB_L, Sequence"));
        // L* ascending, equal L* in sequence order.
        double lastL = -1;
        int lastSeq = 0;
        for (int r = 0; r < w.listProxy->rowCount(); ++r) {
            const double l = w.listProxy->index(r, 31).data().toDouble();
            const int seq = w.listProxy->index(r, 1).data().toInt();
            QVERIFY(l >= lastL);
            if (l == lastL)
                QVERIFY2(seq > lastSeq, qPrintable(typed));
            lastL = l;
            lastSeq = seq;
        }
    }
    // "Patch" sorts by the sequence.
    QTest::keyClicks(w.ui->lineEditSort, QStringLiteral("Patch"));
    QTest::mouseClick(w.ui->pushSort, Qt::LeftButton);
    QCOMPARE(w.listProxy->index(0, 1).data().toInt(), 1);
    QCOMPARE(w.listProxy->index(19, 1).data().toInt(), 20);
    // A title whose column holds nothing stops with the load hint.
    QTest::keyClicks(w.ui->lineEditSort, QStringLiteral("LABref_L"));
    QTest::mouseClick(w.ui->pushSort, Qt::LeftButton);
    QVERIFY(w.ui->labelSort->text().startsWith(QStringLiteral("Please load (LABref_L)")));
    // A header click names the column.
    const QHeaderView *header = w.listTable->horizontalHeader();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ui->mainTabwidget->setCurrentWidget(w.ui->tabListView);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(6) + 5, header->height() / 2));
    QCOMPARE(w.ui->labelSort->text(), QStringLiteral("Sorted by: ID"));
    // Selecting a row makes it the window's patch and tells the instrument its place.
    QSignalSpy geometry(&w, &CQSVisualizeWindow::setGeometries);
    const int row = w.listRowOfPatch(7);
    w.listTable->selectRow(row);
    QCOMPARE(w.currentPatch, 7);
    QCOMPARE(geometry.count(), 1);
    QCOMPARE(geometry.at(0).at(1).toInt(), 1); // row 2 of the area, 0-based
    QCOMPARE(geometry.at(0).at(2).toInt(), 2);
    w.listTable->selectRow(row); // the same patch again: nothing new
    QCOMPARE(geometry.count(), 1);
}

void TestListView::blocksMoveTogether()
{
    Opened o;
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    QHeaderView *header = w.listTable->horizontalHeader();
    // Drag L* in front of the ID: a* and b* follow.
    header->moveSection(header->visualIndex(31), header->visualIndex(6));
    QCOMPARE(header->visualIndex(32), header->visualIndex(31) + 1);
    QCOMPARE(header->visualIndex(33), header->visualIndex(31) + 2);
    QVERIFY(header->visualIndex(31) < header->visualIndex(6));
    // a* alone moves alone.
    const int before = header->visualIndex(31);
    header->moveSection(header->visualIndex(32), header->visualIndex(1));
    QCOMPARE(header->visualIndex(31), before + 1);
    // Copy follows the screen order: the L*a*b* block before the ID.
    w.listTable->selectRow(0);
    w.actionEditCopyTriggered(true);
    const QList<QStringList> rows = parseTsv(QGuiApplication::clipboard()->text());
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[0].indexOf(QStringLiteral("LAB_A")) < rows[0].indexOf(QStringLiteral("LAB_L")));
    QVERIFY(rows[0].indexOf(QStringLiteral("LAB_L")) < rows[0].indexOf(QStringLiteral("ID")));
    // Dropped before the swatch: the swatch goes back in front.
    header->moveSection(header->visualIndex(6), 0);
    QCOMPARE(header->visualIndex(0), 0);
    QCOMPARE(header->visualIndex(6), 1);
}

void TestListView::copyAndExport()
{
    Opened o;
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    CQSDataCenter *dc = o.f.model.dataCenter;
    // A name from an imported chart with a formula and a TAB in it.
    w.listModel->item(2, 7)->setText(QStringLiteral("=1+2\tx"));
    w.listHeaderActions[8]->trigger(); // names on
    w.listTable->setColumnHidden(97, false); // a visible Patch Ref stays out
    o.window->freezeTable->setRowHidden(w.listRowOfPatch(5), true);
    w.actionEditSelectAllTriggered();
    w.actionEditCopyTriggered(true);
    const QList<QStringList> rows = parseTsv(QGuiApplication::clipboard()->text());
    QCOMPARE(rows.size(), 20); // header + 19 shown rows
    const QStringList header = rows[0];
    QVERIFY(!header.contains(QStringLiteral("Patch Ref")));
    QVERIFY(!header.contains(QStringLiteral("Patch")));
    QCOMPARE(header.mid(0, 3), (QStringList{"Sequence", "ID", "Name"}));
    const int l = header.indexOf(QStringLiteral("LAB_L"));
    const int c = header.indexOf(QStringLiteral("CMYK_C"));
    QVERIFY(l > 0 && c > 0);
    QStringList sequences;
    for (int r = 1; r < rows.size(); ++r) {
        QCOMPARE(rows[r].size(), header.size());
        sequences << rows[r][0];
        const int patch = rows[r][0].toInt() - 1;
        // The copied L* reads back as the list's value at the shown decimals.
        QCOMPARE(QString::number(rows[r][l].toDouble(), 'f', 2),
                 QString::number(std::round(double(dc->lab[1][patch * 3]) * 100) / 100, 'f', 2));
        QCOMPARE(rows[r][c].toFloat(), dc->deviceValues[0][patch * 4]);
    }
    QVERIFY(!sequences.contains(QStringLiteral("6")));
    QCOMPARE(rows[3][2], QStringLiteral("=1+2 x")); // clipboard verbatim, TAB made a blank

    // The file: the same text, the formula made inert, written whole or not at all.
    const QString csv = o.f.path(QStringLiteral("list.csv"));
    w.actionEditSelectAllTriggered();
    QVERIFY(w.exportListText(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QStringList> written = parseTsv(QString::fromUtf8(file.readAll()));
    file.close();
    QCOMPARE(written.size(), 20);
    QCOMPARE(written[3][2], QStringLiteral("'=1+2 x"));
    QCOMPARE(written[1][l], rows[1][l]);
    // Targets that cannot be written: false, nothing written, the file beside intact.
    const QString notAFolder = o.f.path(QStringLiteral("plain"));
    QFile plain(notAFolder);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("old");
    plain.close();
    const QString folder = o.f.path(QStringLiteral("folder.csv"));
    QVERIFY(QDir().mkpath(folder));
    for (const QString &target : {notAFolder + QStringLiteral("/list.csv"), folder}) {
        w.actionEditSelectAllTriggered();
        QVERIFY2(!w.exportListText(target), qPrintable(target));
    }
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(plain.open(QIODevice::ReadOnly));
    QCOMPARE(plain.readAll(), QByteArray("old"));
}

void TestListView::filters()
{
    Opened o;
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    CQSDataCenter *dc = o.f.model.dataCenter;
    const QString folder = dc->workingFolder + QStringLiteral("/System/Templates/Visualize/ListView/ListViewSubSettings/Filtering/");
    writeLvs(folder + QStringLiteral("Solids.lvs"), QStringLiteral("ALL"), QStringLiteral("So_C,So_K"));
    writeLvs(folder + QStringLiteral("All.lvs"), QStringLiteral("ALL"), QStringLiteral("ALL,Gamut"));
    QDir().mkpath(folder);
    QFile garbage(folder + QStringLiteral("Broken.lvs"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("<Root><Data><FilterAttr");
    garbage.close();
    w.fillFilterCombo();
    QComboBox *combo = w.ui->comboBoxFilter;
    // A template that does not read whole is not offered.
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->findText(QStringLiteral("Broken")), -1);
    QCOMPARE(combo->itemData(w.filterEntryIndex).toString(), QStringLiteral("Custom"));
    auto shownPatches = [&w]() {
        QList<int> shown;
        for (int r = 0; r < w.listProxy->rowCount(); ++r)
            if (!w.listTable->isRowHidden(r))
                shown << w.listProxy->index(r, 1).data().toInt() - 1;
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    const int solids = combo->findText(QStringLiteral("Solids"));
    QVERIFY(solids >= 0);
    w.filterComboBoxActivated(solids);
    const QList<int> expected{1, 4, 11, 14};
    QCOMPARE(shownPatches(), expected);
    // A sorted list hides the same patches.
    w.listTable->sortByColumn(31, Qt::DescendingOrder);
    w.filterComboBoxActivated(solids);
    QCOMPARE(shownPatches(), expected);
    for (const QString &name : {QStringLiteral("All"), QStringLiteral("Broken")}) {
        w.filterComboBoxActivated(combo->findText(name));
        QCOMPARE(shownPatches().size(), 20);
    }
    // Analyze mode keeps the patches, not the view rows, that pass.
    w.analyzeMode = true;
    w.matchingPatches = {0, 1, 2, 3, 4, 5};
    w.filterComboBoxActivated(solids);
    QCOMPARE(dc->viewArrays.filteredPatches, (QVector<qint32>{1, 4}));
    w.analyzeMode = false;
    // The outside name list goes through the Custom entry; one empty word ends it.
    w.showFilteredPatches({QStringLiteral("Grey-3c")});
    QCOMPARE(combo->currentIndex(), w.filterEntryIndex);
    QCOMPARE(shownPatches(), (QList<int>{6, 16}));
    w.showFilteredPatches({QString()});
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(w.filterPatchNames.isEmpty());
}

void TestListView::listHeaderFromKeys()
{
    Opened o;
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    w.showListHeader({QStringLiteral("DEVICE"), QStringLiteral("LAB_L")});
    const QHeaderView *header = w.listTable->horizontalHeader();
    const QList<int> expected{12, 13, 14, 15, 31};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(header->visualIndex(expected[i]), i + 1);
        QVERIFY(!w.listTable->isColumnHidden(expected[i]));
    }
    QVERIFY(w.listTable->isColumnHidden(32));
    QVERIFY(w.listTable->isColumnHidden(1));
    w.showListHeader({QStringLiteral("DeltaLCH")});
    QVERIFY(w.listHeaderActions[33]->isChecked());
    QVERIFY(w.listHeaderActions[34]->isChecked());
    for (int c = 144; c <= 146; ++c)
        QVERIFY(!w.listTable->isColumnHidden(c));
    w.showListHeader({QStringLiteral("StatusCriteria")});
    QVERIFY(!w.listTable->isColumnHidden(107));
    QVERIFY(w.listTable->isColumnHidden(108));
    QCOMPARE(w.getCriteriaCount(), 1);
    // Simulated device values: CMYK in 87-90, never past them.
    int first = 0, count = 0;
    w.listGroupColumns(19, first, count);
    QCOMPARE(first, 87);
    QCOMPARE(count, 4);
    w.deviceChannelCount = 3;
    w.listGroupColumns(19, first, count);
    QCOMPARE(first, 84);
    QCOMPARE(count, 3);
    w.deviceChannelCount = 6;
    w.listGroupColumns(19, first, count);
    QCOMPARE(count, 0);
}

void TestListView::nameEditor()
{
    Opened o;
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    CQSDataCenter *dc = o.f.model.dataCenter;
    QVERIFY(w.listEditAllowed);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ui->mainTabwidget->setCurrentWidget(w.ui->tabListView);
    const QModelIndex name = w.listProxy->index(w.listRowOfPatch(2), 7);
    w.listTable->edit(name);
    QVERIFY(w.listViewEditor && w.listViewEditor->isVisible());
    QVERIFY(w.ui->mainTabwidget->isHidden());
    auto *edit = w.listTable->findChild<QLineEdit *>();
    QVERIFY(edit);
    QString text = QStringLiteral("Patch 1:A,b-c.d_e");
    int pos = 0;
    QCOMPARE(edit->validator()->validate(text, pos), QValidator::Acceptable);
    text = QString(33, QLatin1Char('a'));
    QCOMPARE(edit->validator()->validate(text, pos), QValidator::Invalid);
    text = QStringLiteral("=cmd|x");
    QCOMPARE(edit->validator()->validate(text, pos), QValidator::Invalid);
    // Cancel gives back the stored names.
    const QString stored = dc->patchNames[0].value(2);
    w.listModel->item(2, 7)->setText(QStringLiteral("Changed"));
    w.listModel->item(3, 7)->setText(QStringLiteral("Changed too"));
    w.closeListViewEditor();
    QVERIFY(!w.listViewEditor->isVisible());
    QCOMPARE(w.listModel->item(2, 7)->text(), stored);
    QCOMPARE(w.listModel->item(3, 7)->text(), dc->patchNames[0].value(3));
    QVERIFY(!w.ui->mainTabwidget->isHidden());
    QCOMPARE(w.listTable->parentWidget(), w.ui->VlayoutListView->parentWidget());
    // OK writes the names into the store in chart order, whatever the sort.
    w.listTable->sortByColumn(31, Qt::DescendingOrder);
    w.editLVPushButtonClicked();
    w.listModel->item(2, 7)->setText(QStringLiteral("Renamed"));
    w.editLVOk();
    QCOMPARE(dc->patchNames[0].value(2), QStringLiteral("Renamed"));
    QCOMPARE(w.measureState, newMeasurementMode::Overwrite);
}

void TestListView::valueTexts_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");
    QTest::newRow("no value") << -1.0f << 2 << "";
    QTest::newRow("near the mark") << -0.999f << 2 << "-1.00";
    QTest::newRow("half away from zero") << 0.125f << 2 << "0.13";
    QTest::newRow("negative half") << -0.125f << 2 << "-0.13";
    QTest::newRow("four places") << 0.31271f << 4 << "0.3127";
}

void TestListView::valueTexts()
{
    QFETCH(float, value);
    QFETCH(int, precision);
    QFETCH(QString, text);
    QCOMPARE(CQSVisualizeWindow::roundedValueText(value, 'f', precision), text);
    QVERIFY(CQSVisualizeWindow::CheckNoValue(-1.0f));
    QVERIFY(!CQSVisualizeWindow::CheckNoValue(std::numeric_limits<float>::quiet_NaN()));
}

void TestListView::patchWindow()
{
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    CQSDataCenter *dc = o.f.model.dataCenter;
    QTreeWidget *tree = w.ui->treeWidgetData;
    QCOMPARE(tree->columnCount(), 17);
    w.DisplayPatch(-1); // patch 0
    QCOMPARE(w.ui->labelPatchSeq->text(), QStringLiteral("1"));
    w.DisplayPatch(4);
    QCOMPARE(w.ui->labelPatchSeq->text(), QStringLiteral("5"));
    QCOMPARE(w.ui->labelPatchDevice->text(), QStringLiteral("CMYK"));
    QCOMPARE(w.ui->labelPatchDeviceValue->text(), QStringLiteral("0.00 0.00 0.00 100.00"));
    QCOMPARE(w.ui->groupBoxPatch->title(), QStringLiteral("Patch:   5 (C0 M0 Y0 K100)"));
    // Outside the chart: nothing changes, nothing is read past the arrays.
    w.DisplayPatch(20);
    w.DisplayPatch(100000);
    QCOMPARE(w.ui->labelPatchSeq->text(), QStringLiteral("5"));
    // The M1 and M2 columns are shown, filled under their condition.
    QVERIFY(!tree->isColumnHidden(2));
    QVERIFY(!tree->isColumnHidden(3));
    QVERIFY(tree->isColumnHidden(1));
    QTreeWidgetItem *xyz = w.dataTreeItem({QStringLiteral("Color"), QStringLiteral("XYZ")});
    QTreeWidgetItem *lab = w.dataTreeItem({QStringLiteral("Color"), QStringLiteral("L*a*b*")});
    QVERIFY(xyz && lab);
    // Under M1 (the display condition) the tree equals the list.
    QCOMPARE(lab->child(0)->text(2), QString::number(w.listModel->item(4, 31)->data(Qt::DisplayRole).toDouble(), 'f', 2));
    QCOMPARE(xyz->child(1)->text(2), CQSVisualizeWindow::roundedValueText(dc->xyz[1][4 * 3 + 1], 'f', 2));
    // A flat 0.1 reflectance: every spectral cell reads 0.1000.
    QTreeWidgetItem *spectral = w.dataTreeItem({QStringLiteral("Spectral Data")});
    QCOMPARE(spectral->childCount(), 36);
    QCOMPARE(spectral->child(0)->text(0), QStringLiteral("nm_380"));
    QCOMPARE(spectral->child(10)->text(2), QStringLiteral("0.1000"));
    // Densities of a flat reflectance of 0.1: 1.000 in every filter, every status.
    QTreeWidgetItem *statusT = w.dataTreeItem({QStringLiteral("Density"), QStringLiteral("Status T")});
    QVERIFY(statusT);
    QCOMPARE(statusT->child(3)->text(2), QStringLiteral("1.000"));
    // The spectral graph: one series per shown condition.
    QCOMPARE(w.spectraChart->series().size(), 2);
    // An unmeasured patch leaves the cells empty.
    w.DisplayPatch(17);
    QCOMPARE(xyz->child(0)->text(2), QString());
    // Blanking empties the reference rows of the shown conditions.
    QTreeWidgetItem *ref = w.dataTreeItem({QStringLiteral("Color"), QStringLiteral("L*a*b* ref")});
    ref->child(0)->setText(2, QStringLiteral("50.00"));
    w.blankDataTreeValues();
    QCOMPARE(ref->child(0)->text(2), QString());
    // Selecting a list row shows that patch.
    w.ui->mainTabwidget->setCurrentWidget(w.ui->tabListView);
    w.listTable->selectRow(w.listRowOfPatch(9));
    QCOMPARE(w.ui->labelPatchSeq->text(), QStringLiteral("10"));
}

namespace {

LabPointLayer *layer(QtCharts::QChart *chart)
{
    return chart->findChild<LabPointLayer *>();
}

void chooseLabKind(CQSVisualizeWindow &w, const QString &kind)
{
    QComboBox *combo = w.ui->LABSettingComboBox;
    const int index = combo->findData(kind);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

void TestListView::lab2DGamut()
{
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    QCOMPARE(w.ui->LABSettingComboBox->count(), 4);
    QCOMPARE(w.ui->sortingLABComboBox->count(), 7);
    chooseLabKind(w, QStringLiteral("Gamut Plot"));
    // Every measured patch once on the a*b* and the L* chart.
    QCOMPARE(layer(w.abChart)->points().size(), 15);
    QCOMPARE(layer(w.lChart)->points().size(), 15);
    QCOMPARE(layer(w.deltaEChart)->points().size(), 0); // no reference
    const CQSDataCenter *dc = o.f.model.dataCenter;
    QCOMPARE(layer(w.abChart)->points().at(3).value, QPointF(dc->lab[1][3 * 3 + 1], dc->lab[1][3 * 3 + 2]));
    QCOMPARE(layer(w.lChart)->points().at(3).value, QPointF(1.0, dc->lab[1][3 * 3]));
    // Series: the point layer, the zero cross, one spoke per solid (8 of them) and
    // the two outlines, however many patches there are. Seven solids are measured.
    QCOMPARE(w.abChart->series().size(), 1 + 2 + 7 + 2);
    QCOMPARE(w.lChart->series().size(), 1);
    QCOMPARE(w.aAxis->min(), -100.0);
    // Only the first three orders are offered without a reference.
    auto *orders = qobject_cast<QStandardItemModel *>(w.ui->sortingLABComboBox->model());
    QVERIFY(orders->item(2)->isEnabled());
    QVERIFY(!orders->item(3)->isEnabled());
    // Measurement points off: the redraw keeps the lines, drops the points.
    w.ui->LABMeasCheckBox->click();
    QCOMPARE(layer(w.abChart)->points().size(), 0);
    QCOMPARE(w.abChart->series().size(), 12);
    w.ui->LABMeasCheckBox->click();
    // The grid box only toggles the a*b* grid.
    w.ui->LABGridCheckBox->click();
    QVERIFY(!w.aAxis->isGridLineVisible());
    QVERIFY(w.lAxis->isGridLineVisible());

    // G7: paper, the solids and the black solid by its word "Bk-k100", once each.
    chooseLabKind(w, QStringLiteral("Gamut Plot - G7"));
    QCOMPARE(layer(w.abChart)->points().size(), 11);
    QVERIFY(!w.ui->sortingLABComboBox->isEnabled());
    chooseLabKind(w, QStringLiteral("please select"));
    QCOMPARE(layer(w.abChart)->points().size(), 0);
}

namespace {

// Reference slot 2 named "Reference_1", chosen in the Analyze tab's combo box, holding
// the measurement's own L*a*b*.
void giveReference(Opened &o)
{
    CQSDataCenter *dc = o.f.model.dataCenter;
    while (dc->lab.size() < 3)
        dc->lab.append(QVector<float>());
    dc->lab[2] = dc->lab[1];
    dc->referenceSlots.append({QStringLiteral("Reference_1"), 2});
    o.window->ui->referenceNumberComboBox->addItem(QStringLiteral("1"));
    o.window->ui->referenceNumberComboBox->setCurrentIndex(0);
    QVERIFY(o.window->hasValidReference());
}

// Three analysed patches (2, 5, 7) of a 20-patch chart: ∆L*, ∆a*, ∆b*, ∆C* per analysed
// patch, ∆E by patch index with zeros elsewhere.
void analyseThree(Opened &o)
{
    CQSDataCenter *dc = o.f.model.dataCenter;
    o.window->matchingPatches = {2, 5, 7};
    ViewArrays &v = dc->viewArrays;
    v.deltaA = {1, 2, 3};
    v.deltaB = {-1, -2, -3};
    v.deltaL = {0.25f, 0.25f, 0.25f};
    v.deltaC = {0.5f, 1, 1.5f};
    v.deltaE00 = QVector<float>(20, 0.0f);
    v.deltaE00[2] = 1;
    v.deltaE00[5] = 2;
    v.deltaE00[7] = 3;
    v.deltaEab = v.deltaE00;
}

QList<QtCharts::QLineSeries *> lines(QtCharts::QChart *chart)
{
    QList<QtCharts::QLineSeries *> out;
    for (QtCharts::QAbstractSeries *s : chart->series())
        if (auto *l = qobject_cast<QtCharts::QLineSeries *>(s))
            if (!qobject_cast<QtCharts::QSplineSeries *>(s))
                out << l;
    return out;
}

// The visible horizontal line of a chart from x0 at height y, if any.
QtCharts::QLineSeries *lineAt(QtCharts::QChart *chart, double x0, double y)
{
    for (QtCharts::QLineSeries *l : lines(chart)) {
        const QVector<QPointF> p = l->pointsVector();
        if (p.size() == 2 && qFuzzyCompare(p[0].x() + 1, x0 + 1) && qFuzzyCompare(p[0].y() + 1, y + 1)
            && qFuzzyCompare(p[1].y() + 1, y + 1) && l->pen().style() != Qt::NoPen)
            return l;
    }
    return nullptr;
}

QList<QtCharts::QScatterSeries *> meanMarkers(QtCharts::QChart *chart)
{
    QList<QtCharts::QScatterSeries *> out;
    for (QtCharts::QAbstractSeries *s : chart->series())
        if (auto *m = qobject_cast<QtCharts::QScatterSeries *>(s))
            if (m->markerSize() == 22)
                out << m;
    return out;
}

} // namespace

void TestListView::lab2DDrift()
{
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    CQSDataCenter *dc = o.f.model.dataCenter;
    // Without a reference the drift charts stay empty with their titles.
    chooseLabKind(w, QStringLiteral("Drift Indicator"));
    QVERIFY(!w.driftTextPanel->isHidden());
    QCOMPARE(layer(w.abChart)->points().size(), 0);
    QCOMPARE(w.abChart->title(), QStringLiteral("∆a* ∆b*"));
    QCOMPARE(w.deltaEChart->title(), QStringLiteral("∆E"));

    giveReference(o);
    // A reference but no analysis yet: statistics read "–", never NaN.
    chooseLabKind(w, QStringLiteral("Drift Indicator"));
    QVERIFY(w.deltaETextLabel->text().contains(QStringLiteral("∆Eavg = –")));
    QVERIFY(!w.driftTextLabel->text().contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    QCOMPARE(meanMarkers(w.abChart).size(), 0);

    analyseThree(o);
    chooseLabKind(w, QStringLiteral("Drift Indicator"));
    QCOMPARE(w.ui->sortingLABComboBox->currentData().toString(), QStringLiteral("deltaE00 Ascending"));
    QVERIFY(!w.ui->LABRefCheckBox->isChecked());
    // Automatic scaling: the largest |∆a*|, |∆b*| (3) plus 2.
    QCOMPARE(w.driftRange, 5);
    QCOMPARE(w.ui->zoomLABHorizontalSlider->value(), -5);
    QCOMPARE(w.aAxis->max(), 5.0);
    QCOMPARE(w.lAxis->min(), -5.0);
    QCOMPARE(w.deltaEAxis->max(), 6.0); // max ∆E00 + 3
    // One point per analysed patch, ∆a*∆b* through the analysis' patch list.
    QCOMPARE(layer(w.abChart)->points().size(), 3);
    QList<QPointF> ab;
    for (const LabPointLayer::Point &p : layer(w.abChart)->points())
        ab << p.value;
    QVERIFY(ab.contains(QPointF(2, -2)));
    QCOMPARE(layer(w.lChart)->points().first().value.x(), 1.3);
    QCOMPARE(layer(w.deltaEChart)->points().size(), 3);
    // Means over the analysed patches only: ∆E00 2 (not diluted by the 17 zeros), max 3.
    QCOMPARE(w.deltaETextLabel->text(), QStringLiteral("<b>∆Eavg = 2<br><br>∆Emax = 3</b>"));
    QCOMPARE(w.deltaLTextLabel->text(), QStringLiteral("<b>∆L*avg  = 0.3</b><br><br> "));
    QCOMPARE(w.deltaCTextLabel->text(), QStringLiteral("<b>∆C*avg = 1</b><br><br> "));
    QCOMPARE(w.driftTextLabel->text(),
             QStringLiteral("<b>Drift(∆ab*) = </b><p><pre>∆a*= 2   ∆b*= -2   h= 315°</pre></p>"));
    // A diamond per chart at the means; the series count does not follow the patches.
    const QList<QtCharts::QScatterSeries *> abMean = meanMarkers(w.abChart);
    QCOMPARE(abMean.size(), 1);
    QCOMPARE(abMean.first()->at(0), QPointF(2, -2));
    QCOMPARE(meanMarkers(w.deltaEChart).first()->at(0), QPointF(0.6, 2));
    const int series = w.abChart->series().size();
    w.matchingPatches = {2, 5, 7, 9, 11};
    dc->viewArrays.deltaA << 4 << -1;
    dc->viewArrays.deltaB << 1 << 0;
    w.drawDriftView();
    QCOMPARE(layer(w.abChart)->points().size(), 5);
    QCOMPARE(w.abChart->series().size(), series);
    // Colour bars of the drift range on the L* and ∆C* charts.
    QVERIFY(lineAt(w.lChart, 0, 6));
    QVERIFY(lineAt(w.deltaCChart, 0, -6));
    QCOMPARE(lineAt(w.lChart, 0, 6)->pen().width(), 15);

    // Arrays shorter than the analysed list are read only as far as they reach.
    dc->viewArrays.deltaB = {-1};
    dc->viewArrays.deltaL.clear();
    dc->viewArrays.deltaE00 = {0, 0, 1};
    w.drawDriftView();
    QCOMPARE(layer(w.abChart)->points().size(), 1);
    QCOMPARE(layer(w.lChart)->points().size(), 0);
    QVERIFY(w.deltaLTextLabel->text().contains(QStringLiteral("–")));

    // Report pictures: four files of the asked sizes in the temporary folder.
    w.exportLABChartImages();
    const QString temp = dc->tempPath();
    const QPair<const char *, QSize> pictures[] = {{"/abChart.png", {1000, 1000}},
                                                   {"/LCChart.png", {500, 1000}},
                                                   {"/deltaCChart.png", {500, 1000}},
                                                   {"/deltaEChart.png", {500, 1000}}};
    for (const auto &picture : pictures) {
        const QImage image(temp + QLatin1String(picture.first));
        QCOMPARE(image.size(), picture.second);
    }
    QVERIFY(!w.saveChartImage(w.abChartView, o.f.path(QStringLiteral("missing/folder/x.png")), 100, 100));
}

void TestListView::driftTexts_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<float>("l");
    QTest::addColumn<QString>("hue");
    QTest::addColumn<QString>("lText");
    QTest::newRow("4th quadrant") << 1.0f << -0.5f << 0.25f << "333" << "0.3";
    QTest::newRow("2nd quadrant") << -1.0f << 0.5f << -0.25f << "153" << "-0.3";
    QTest::newRow("1st quadrant") << 2.0f << 1.0f << 1.0f << "26" << "1";
    QTest::newRow("3rd quadrant") << -2.0f << -1.0f << 0.04f << "206" << "0";
}

void TestListView::driftTexts()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(float, l);
    QFETCH(QString, hue);
    QFETCH(QString, lText);
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    giveReference(o);
    w.matchingPatches = {3};
    ViewArrays &v = o.f.model.dataCenter->viewArrays;
    v.deltaA = {a};
    v.deltaB = {b};
    v.deltaL = {l};
    v.deltaC = {0};
    v.deltaE00 = QVector<float>(20, 0.0f);
    chooseLabKind(w, QStringLiteral("Drift Indicator"));
    QVERIFY2(w.driftTextLabel->text().contains(QStringLiteral("h= ") + hue + QStringLiteral("°")),
             qPrintable(w.driftTextLabel->text()));
    QCOMPARE(w.deltaLTextLabel->text(), QStringLiteral("<b>∆L*avg  = ") + lText + QStringLiteral("</b><br><br> "));
}

void TestListView::driftTolerances_data()
{
    QTest::addColumn<QList<float>>("chroma");
    QTest::addColumn<QList<double>>("lineLevels");
    QTest::addColumn<QList<double>>("hiddenLevels");
    QTest::newRow("both") << QList<float>{0, 2, 3, 4, 5} << QList<double>{2, 5} << QList<double>{};
    QTest::newRow("second tolerance 0") << QList<float>{0, 0, 3, 4, 5} << QList<double>{5} << QList<double>{0};
    // A criterion with too few tolerances counts the missing ones as 0.
    QTest::newRow("short list") << QList<float>{0, 2} << QList<double>{2} << QList<double>{0};
}

void TestListView::driftTolerances()
{
    QFETCH(QList<float>, chroma);
    QFETCH(QList<double>, lineLevels);
    QFETCH(QList<double>, hiddenLevels);
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    CQSDataCenter *dc = o.f.model.dataCenter;
    giveReference(o);
    analyseThree(o);
    AnalysisCriterion ab;
    ab.name = QStringLiteral("Drift ∆ab*");
    ab.inscription = QStringLiteral("Drift(∆ab*) ≤ 1.5");
    ab.tolerances = {0, 1.5f, 3};
    ab.result = 2.84f;
    AnalysisCriterion c;
    c.name = QStringLiteral("∆C*");
    c.tolerances = chroma;
    AnalysisCriterion avg;
    avg.name = QStringLiteral("Average");
    avg.inscription = QStringLiteral("Avg.(∆E00) ≤ 2.5");
    AnalysisCriterion max;
    max.name = QStringLiteral("Maximum ∆E");
    max.inscription = QStringLiteral("Max.(∆E00) ≤ abc");
    dc->analysisRule.criteria = {ab, c, avg, max};
    chooseLabKind(w, QStringLiteral("Drift Indicator"));
    QCOMPARE(w.abTolerance, 1.5f);
    for (double level : lineLevels)
        QVERIFY2(lineAt(w.deltaCChart, 0, level), qPrintable(QString::number(level)));
    for (double level : hiddenLevels)
        QVERIFY(!lineAt(w.deltaCChart, 0, level));
    // The circle is unaffected by the C* tolerances: 21 points at radius 1.5.
    QtCharts::QSplineSeries *circle = nullptr;
    for (QtCharts::QAbstractSeries *s : w.abChart->series())
        if (auto *spline = qobject_cast<QtCharts::QSplineSeries *>(s))
            circle = spline;
    QVERIFY(circle);
    QCOMPARE(circle->count(), 21);
    QCOMPARE(circle->at(0), QPointF(1.5, 0));
    QVERIFY(circle->pen().style() != Qt::NoPen);
    // Average line from the inscription; an unreadable maximum falls back to axis - 1.
    QVERIFY(lineAt(w.deltaEChart, 0, 2.5));
    QVERIFY(lineAt(w.deltaEChart, 1, w.deltaEAxisMaximum - 1));
    QVERIFY(w.driftTextLabel->text().startsWith(QStringLiteral("<b>Drift(∆ab*) = 2.8</b>")));
}

void TestListView::lab2DOrderAndSlider()
{
    Opened o(20);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    CQSDataCenter *dc = o.f.model.dataCenter;
    w.resize(1600, 900);
    w.show();
    w.ui->mainTabwidget->setTabEnabled(3, true);
    w.ui->mainTabwidget->setCurrentWidget(w.ui->tab2DLAB);
    chooseLabKind(w, QStringLiteral("Gamut Plot"));
    QCOMPARE(w.ui->sliderPatchLeftLabel->text(), QStringLiteral("0"));
    QCOMPARE(w.ui->sliderPatchMidLabel->text(), QStringLiteral("   20   "));
    QCOMPARE(w.ui->sliderPatchRightLabel->text(), QStringLiteral("20"));
    QSlider *slider = w.ui->patchesLABHorizontalSlider;
    // By keyboard: one page step down from 100 shows 90 % of the patches.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageDown);
    QVERIFY(slider->value() < 100);
    const int shown = int(slider->value() * (20 / 100.0));
    QCOMPARE(w.labShownCount, shown);
    QCOMPARE(w.ui->sliderPatchMidLabel->text(), QStringLiteral("   %1   ").arg(shown));
    QCOMPARE(layer(w.abChart)->points().size(), shown);
    slider->setValue(50);
    QCOMPARE(w.labShownCount, 10);
    QCOMPARE(layer(w.lChart)->points().size(), 10);
    // Releasing the slider shows the last shown patch in the patch window.
    emit slider->sliderReleased();
    QCOMPARE(w.currentPatch, 9);
    QCOMPARE(w.ui->labelPatchSeq->text(), QStringLiteral("10"));
    slider->setValue(0);
    QCOMPARE(w.ui->sliderPatchMidLabel->text(), QStringLiteral("   0   "));
    emit slider->sliderReleased(); // nothing shown: the patch window keeps its patch
    QCOMPARE(w.currentPatch, 9);

    // L* descending: equal L* keep their patch order; labels are whole L* values.
    QComboBox *orders = w.ui->sortingLABComboBox;
    orders->setCurrentIndex(2);
    emit orders->activated(2);
    QCOMPARE(slider->value(), 100);
    QCOMPARE(w.labSortOrder.mid(0, 5), (QVector<int>{0, 5, 10, 15, 1}));
    const float top = dc->lab[1][0];
    const float bottom = dc->lab[1][4 * 3];
    QCOMPARE(w.ui->sliderPatchLeftLabel->text(), QString::number(std::round(top)));
    QCOMPARE(w.ui->sliderPatchRightLabel->text(), QString::number(std::round(bottom)));
    slider->setValue(25);
    QCOMPARE(w.ui->sliderPatchMidLabel->text(), QStringLiteral("   ") + QString::number(std::round(dc->lab[1][1 * 3]))
                                                     + QStringLiteral("   "));
    // The ∆E orders need a reference; without one nothing is sorted or drawn.
    orders->setCurrentIndex(3);
    w.sortingLABComboBoxActivated(3);
    QVERIFY(w.labSortOrder.isEmpty());

    giveReference(o);
    analyseThree(o);
    dc->viewArrays.deltaE00[11] = 4.6f;
    orders->setCurrentIndex(4); // ∆E00 descending
    emit orders->activated(4);
    QCOMPARE(w.labSortOrder.mid(0, 4), (QVector<int>{11, 7, 5, 2}));
    QCOMPARE(w.ui->sliderPatchLeftLabel->text(), QStringLiteral("5"));
    QCOMPARE(w.ui->sliderPatchRightLabel->text(), QStringLiteral("0"));

    // Zoom of the drift view: scaling off enables the slider, its release sets the range.
    chooseLabKind(w, QStringLiteral("Drift Indicator"));
    QVERIFY(!w.ui->zoomLABHorizontalSlider->isEnabled());
    QTest::mouseClick(w.ui->scalingLABCheckBox, Qt::LeftButton);
    QVERIFY(w.ui->zoomLABHorizontalSlider->isEnabled());
    w.ui->zoomLABHorizontalSlider->setValue(-4);
    emit w.ui->zoomLABHorizontalSlider->sliderReleased();
    QCOMPARE(w.driftRange, 4);
    QCOMPARE(w.aAxis->min(), -4.0);
    QCOMPARE(w.deltaCAxis->max(), 4.0);
    QVERIFY(lineAt(w.deltaCChart, 0, 4));
    QVERIFY(lineAt(w.lChart, 0, -4));
    QTest::mouseClick(w.ui->scalingLABCheckBox, Qt::LeftButton);
    QVERIFY(!w.ui->zoomLABHorizontalSlider->isEnabled());
    QCOMPARE(w.driftRange, 5);

    // Refresh after opening: reference points follow the analyze mode; three-channel
    // data closes the LIN tab.
    w.analyzeMode = true;
    w.ui->mainTabwidget->setTabEnabled(4, true);
    w.ui->mainTabwidget->setCurrentIndex(4);
    dc->slotHeaders[0].deviceChannelCount = 3;
    w.refreshAnalysisTabs();
    dc->slotHeaders[0].deviceChannelCount = 4;
    QVERIFY(w.ui->LABRefCheckBox->isEnabled());
    QVERIFY(w.ui->LABRefCheckBox->isChecked());
    QCOMPARE(w.ui->mainTabwidget->currentIndex(), 0);
    QVERIFY(!w.ui->mainTabwidget->isTabEnabled(4));
    w.analyzeMode = false;
    w.refreshAnalysisTabs();
    QVERIFY(!w.ui->LABRefCheckBox->isEnabled());
}

void TestListView::patchWindowSettings()
{
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    CQSDataCenter *dc = o.f.model.dataCenter;
    QTreeWidget *tree = w.ui->treeWidgetData;
    // One checkable action per condition, named by the condition.
    QCOMPARE(w.dataHeaderActions[0]->text(), QStringLiteral("M0"));
    QCOMPARE(w.dataHeaderActions[14]->text(), QStringLiteral("F12"));
    QVERIFY(w.dataHeaderActions[15]->isCheckable());
    w.DisplayPatch(4);
    QTreeWidgetItem *condition = tree->topLevelItem(0);
    QCOMPARE(condition->checkState(2), Qt::Checked);

    // Ticking M2 unticks M1 and makes M2 the display condition everywhere.
    condition->setCheckState(3, Qt::Checked);
    QCOMPARE(condition->checkState(2), Qt::Unchecked);
    QCOMPARE(w.displayCondition[0], 2);
    QVERIFY(dc->slotHeaders.size() > 1);
    QCOMPARE(dc->slotHeaders[1].measurementCondition, 2);
    QCOMPARE(w.ui->labelFilter->text(), QStringLiteral("Data: M2, D50/2°, Density (Status T, abs.)"));
    // The last tick cannot be removed.
    condition->setCheckState(3, Qt::Unchecked);
    QCOMPARE(condition->checkState(3), Qt::Checked);
    // Text changes of other cells change nothing.
    tree->topLevelItem(1)->setText(3, QStringLiteral("x"));
    QCOMPARE(w.displayCondition[0], 2);

    // Density by keyboard: Status A, relative.
    QComboBox *density = w.ui->comboBoxDensity;
    density->setCurrentIndex(density->findData(QStringLiteral("Status A, rel.")));
    emit density->activated(density->currentIndex());
    QCOMPARE(w.displayCondition[3], 8);
    QCOMPARE(w.displayCondition[4], 1);
    QCOMPARE(dc->slotHeaders[1].densityStatus, 8);
    QCOMPARE(w.ui->labelFilter->text(), QStringLiteral("Data: M2, D50/2°, Density (Status A, rel.)"));
    w.densitySettingComboBoxActivated(-1); // no entry: nothing
    QCOMPARE(w.displayCondition[3], 8);

    // The swatch: a measured patch in its measured colour, an unmeasured one checkered.
    w.drawPatchImage(4);
    QCOMPARE(w.patchSwatchItem->rect(), QRectF(0, 0, 16, 16));
    QCOMPARE(w.patchSwatchItem->brush().color(),
             QColor(int(dc->displayRgb[1][12]), int(dc->displayRgb[1][13]), int(dc->displayRgb[1][14])));
    w.drawPatchImage(17);
    QCOMPARE(w.patchSwatchItem->brush().style(), Qt::TexturePattern);

    // Spectral graph from the tree: the display condition thick in blue, others thin.
    w.DisplayPatch(4);
    QList<QtCharts::QSplineSeries *> curves;
    for (QtCharts::QAbstractSeries *s : w.spectraChart->series())
        if (auto *spline = qobject_cast<QtCharts::QSplineSeries *>(s))
            curves << spline;
    QCOMPARE(curves.size(), 2);
    QCOMPARE(curves[0]->name(), QStringLiteral("M1"));
    QCOMPARE(curves[0]->pen().width(), 1);
    QCOMPARE(curves[0]->pen().color(), QColor(100, 100, 220));
    QCOMPARE(curves[1]->pen().color(), QColor(0, 159, 224));
    QCOMPARE(curves[1]->pen().width(), 3);
    QCOMPARE(curves[1]->count(), 36);
    // Hover read-out: the nearest 10 nm (an exact half rounds down), equal values in
    // drawing order.
    w.showPlotValues(QPointF(555.4, 0.1), true);
    QCOMPARE(w.spectraChartView->toolTip(), QStringLiteral("550nm \nM1:\t0.1\nM2:\t0.1"));
    w.showPlotValues(QPointF(556, 0.1), true);
    QVERIFY(w.spectraChartView->toolTip().startsWith(QStringLiteral("560nm \n")));
    w.showPlotValues(QPointF(556, 0.1), false);
    QCOMPARE(w.spectraChartView->toolTip(), QString());
    // Ambient spectra: the axis follows the largest value.
    dc->spectrumMode = 1;
    w.drawSpectraGraph();
    QCOMPARE(w.spectraAxisY->max(), 1.1 * 0.1);
    dc->spectrumMode = 0;
    w.drawSpectraGraph();
    QCOMPARE(w.spectraAxisY->max(), 1.25);

    // Header menu: the data type's conditions; the displayed one cannot be hidden.
    QMenu *menu = w.buildDataHeaderMenu();
    QVERIFY(menu->actions().contains(w.dataHeaderActions[0]));
    QVERIFY(!w.dataHeaderActions[2]->isEnabled());
    QVERIFY(w.dataHeaderActions[0]->isEnabled());
    QVERIFY(!menu->actions().contains(w.dataHeaderActions[15])); // "User" only in developer mode
    delete menu;
    // Choosing M0 shows and fills its column, choosing it again hides it.
    QVERIFY(tree->isColumnHidden(1));
    w.currentPatch = 4;
    w.dataHeaderActions[0]->trigger();
    QVERIFY(!tree->isColumnHidden(1));
    QTreeWidgetItem *spectral = w.dataTreeItem({QStringLiteral("Spectral Data")});
    QCOMPARE(spectral->child(10)->text(1), QStringLiteral("0.1000"));
    w.dataHeaderActions[0]->trigger();
    QVERIFY(tree->isColumnHidden(1));

    // Colour setting D65/2°: illuminant 3, observer 2°; the same entry again reopens nothing.
    QComboBox *colour = w.ui->comboBoxColor;
    colour->setCurrentIndex(4);
    emit colour->activated(4);
    QCOMPARE(w.displayCondition[1], 3);
    QCOMPARE(w.displayCondition[2], 0);
    QCOMPARE(w.colorSettingIndex, 4);
    QVERIFY2(w.ui->labelFilter->text().contains(QStringLiteral("D65/2°")), qPrintable(w.ui->labelFilter->text()));
    colour->setCurrentIndex(20); // "C/10°"
    emit colour->activated(20);
    QCOMPARE(w.displayCondition[1], 1);
    QCOMPARE(w.displayCondition[2], 1);
    w.patchColorSettingComboBoxActivated(17); // the separator is never applied
    QCOMPARE(w.colorSettingIndex, 20);
}

namespace {

int listColumn(const CQSVisualizeWindow &w, const QString &title)
{
    for (int c = 0; c < w.listModel->columnCount(); ++c)
        if (w.listModel->horizontalHeaderItem(c) && w.listModel->horizontalHeaderItem(c)->text() == title)
            return c;
    return -1;
}

} // namespace

void TestListView::loadUserIlluminant()
{
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    CQSDataCenter *dc = o.f.model.dataCenter;
    QVERIFY(dc->dataFile);
    QTreeWidget *tree = w.ui->treeWidgetData;
    w.DisplayPatch(4); // a flat reflectance of 0.1
    w.currentPatch = 4;
    QTreeWidgetItem *condition = tree->topLevelItem(0);
    QTreeWidgetItem *xyz = w.dataTreeItem({QStringLiteral("Color"), QStringLiteral("XYZ")});
    QVERIFY(condition && xyz);
    QCOMPARE(condition->checkState(2), Qt::Checked);

    // A file that is no illuminant: the status says so, the display stays as it was.
    const QString broken = o.f.path(QStringLiteral("Broken.uid2"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an illuminant\n");
    }
    answerFileDialog(broken);
    w.actionToolLoadUserIlluminantTriggered();
    QCOMPARE(w.statusLabel->text(), QStringLiteral("Failed to load file."));
    QVERIFY(!w.dataHeaderActions[15]->isChecked());
    QVERIFY(tree->isColumnHidden(16));
    QCOMPARE(w.displayCondition[0], 1);

    // An equal-energy light: its column is shown, ticked and filled.
    IlluminantSpectrum spectrum;
    spectrum.name = QStringLiteral("Equal");
    spectrum.beginWavelength = 300;
    spectrum.pitchWavelength = 5;
    spectrum.endWavelength = 780;
    spectrum.values.fill(1.0f);
    const QString file = o.f.path(QStringLiteral("Equal energy.uid2"));
    QCOMPARE(dc->dataFile->writeIlluminantFile(file, 0, spectrum), 0);
    answerFileDialog(file);
    w.actionToolLoadUserIlluminantTriggered();
    QCOMPARE(w.statusLabel->text(), QStringLiteral("Ready"));
    QCOMPARE(w.userIlluminantName, QStringLiteral("Equal energy"));
    QVERIFY(w.dataHeaderActions[15]->isChecked());
    QVERIFY(!tree->isColumnHidden(16));
    QCOMPARE(condition->checkState(16), Qt::Checked);
    QCOMPARE(condition->checkState(2), Qt::Unchecked);
    QCOMPARE(w.displayCondition[0], 15);
    QCOMPARE(dc->slotHeaders[1].measurementCondition, 15);
    QVERIFY2(w.ui->labelFilter->text().startsWith(QStringLiteral("Data: UserIlluminant (Equal energy), ")),
             qPrintable(w.ui->labelFilter->text()));
    for (int k = 0; k < 3; ++k)
        QVERIFY(!xyz->child(k)->text(16).isEmpty());
    // The list follows the new display condition.
    const int listX = listColumn(w, QStringLiteral("XYZ_X"));
    QVERIFY(listX >= 0);
    QCOMPARE(w.listModel->item(w.listRowOfPatch(4), listX)->data(Qt::DisplayRole).toString(), xyz->child(0)->text(16));

    // Another spectrum while the user condition is shown: applied again.
    for (int i = 0; i < 97; ++i)
        spectrum.values[size_t(i)] = 0.2f + float(i) / 96.0f;
    const QString ramp = o.f.path(QStringLiteral("Ramp.uid2"));
    QCOMPARE(dc->dataFile->writeIlluminantFile(ramp, 0, spectrum), 0);
    answerFileDialog(ramp);
    w.actionToolLoadUserIlluminantTriggered();
    QCOMPARE(w.userIlluminantName, QStringLiteral("Ramp"));
    QCOMPARE(w.displayCondition[0], 15);
    QCOMPARE(condition->checkState(16), Qt::Checked);
    QCOMPARE(w.listModel->item(w.listRowOfPatch(4), listX)->data(Qt::DisplayRole).toString(), xyz->child(0)->text(16));
}

void TestListView::textsShowWhole()
{
    // Texts set on the shown window are drawn whole at once, on the narrowest window:
    // a status line before its bar is laid out again, the collapsed patch line, the
    // names of the patch data and the captions beside a long filter line.
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    w.resize(1280, 720);
    w.ui->mainTabwidget->setCurrentIndex(1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.DisplayPatch(4);
    settlePostedEvents();
    const auto fits = [](const QWidget *widget, const QString &text) {
        return widget->width() >= widget->fontMetrics().horizontalAdvance(text);
    };

    const QString status = QStringLiteral("Ready to measure patch 1617 of 1617");
    w.statusLabel->setText(status);
    QVERIFY(fits(w.statusLabel, status));

    QGroupBox *patch = w.ui->groupBoxPatch;
    QVERIFY(!patch->isChecked());
    QVERIFY2(patch->height() > patch->fontMetrics().height(), qPrintable(QString::number(patch->height())));

    QTreeWidget *tree = w.ui->treeWidgetData;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 1;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            ++depth;
        QVERIFY2(tree->columnWidth(0) >= tree->fontMetrics().horizontalAdvance((*it)->text(0))
                                             + depth * tree->indentation(),
                 qPrintable((*it)->text(0)));
    }

    // The list page lays its row out again once the filter line changed.
    QVERIFY(w.ui->labelFilter->text().size() > 40);
    for (QLabel *caption : {w.ui->labelFilterCaption, w.ui->referenceListViewLabel})
        QTRY_VERIFY2(fits(caption, caption->text()),
                     qPrintable(caption->text() + QStringLiteral(" in ") + QString::number(caption->width())));
    // The line has a row of its own below the filter's, so that nothing covers it.
    QVERIFY(w.ui->labelFilter->geometry().top() > w.ui->referenceListViewLabel->geometry().bottom());
    QCOMPARE(w.ui->labelFilter->toolTip(), w.ui->labelFilter->text());
}

void TestListView::listShowsWhatCxfCarries()
{
    // A chart measured with spectra of every hue and depth, exported as CxF through the
    // window as a person does it and read back: each patch's L*a*b* in the file, read to
    // the list's two decimals, is the number its list cells hold and show.
    Fixture f;
    const ChartDefinition chart = cmykChart(12, 10);
    const QString chartFile = f.path(QStringLiteral("Spectra.cdx"));
    QCOMPARE(f.model.dataCenter->writeChartDefinition(chartFile, chart), 0);
    MeasurementDefinition m;
    m.deviceType = 1;
    m.sheetCount = 1;
    MeasurementSheet sheet;
    for (const ChartPatch &p : chart.sheets[0].patches) {
        MeasuredPatch mp;
        mp.index = sheet.patches.size();
        mp.row = p.row;
        mp.column = p.column;
        const double i = mp.index;
        for (int k = 0; k < kRawSpectrumValues; ++k) {
            const double band = k % kRawBlockValues;
            mp.raw[size_t(k)] = float(0.04 + 0.46 * (1.0 + std::sin(band * (0.09 + 0.011 * std::fmod(i, 13.0)) + 0.7 * i))
                                                 * (0.35 + 0.65 * std::fmod(i * 0.37, 1.0)));
        }
        sheet.patches.append(mp);
    }
    sheet.patchCount = sheet.patches.size();
    sheet.measuredCount = sheet.patches.size();
    m.measuredCount = sheet.patches.size();
    m.sheets.append(sheet);
    f.model.dataCenter->measurement = m;
    const QString file = f.path(QStringLiteral("Spectra_0001.mdl"));
    QCOMPARE(f.model.dataCenter->saveMeasurementFile(file, false), 0);
    f.model.dataCenter->measurement = MeasurementDefinition();

    CQSVisualizeWindow w(&f.model);
    w.currentPath = file;
    QVERIFY(w.OpenFile(file, 0));
    const int patches = chart.sheets[0].patches.size();
    QCOMPARE(w.listModel->rowCount(), patches);
    w.showListHeader({QStringLiteral("ID"), QStringLiteral("LAB_L"), QStringLiteral("LAB_A"), QStringLiteral("LAB_B")});
    // What the list holds and shows, by patch ID: each cell's number, and its text as
    // its delegate draws it.
    const QStringList keys{QStringLiteral("LAB_L"), QStringLiteral("LAB_A"), QStringLiteral("LAB_B")};
    QHash<QString, QStringList> held;
    QHash<QString, QStringList> shown;
    const int idColumn = f.model.dataCenter->dataColumnKeys.indexOf(QStringLiteral("ID"));
    QVERIFY(idColumn >= 0);
    for (int r = 0; r < w.listProxy->rowCount(); ++r) {
        QStringList numbers;
        QStringList cells;
        for (const QString &key : keys) {
            const int c = f.model.dataCenter->dataColumnKeys.indexOf(key);
            QVERIFY2(c >= 0 && !w.listTable->isColumnHidden(c), qPrintable(key));
            const QModelIndex index = w.listProxy->index(r, c);
            const auto *delegate = static_cast<QStyledItemDelegate *>(w.listTable->itemDelegateForColumn(c));
            QVERIFY(delegate);
            numbers << QString::number(index.data().toDouble(), 'g', 17);
            cells << delegate->displayText(index.data(), w.listTable->locale());
        }
        const QString id = w.listProxy->index(r, idColumn).data().toString();
        held.insert(id, numbers);
        shown.insert(id, cells);
    }
    QCOMPARE(shown.size(), patches);

    const QString out = f.path(QStringLiteral("out/Spectra.cxf"));
    QVERIFY(QDir().mkpath(f.path(QStringLiteral("out"))));
    w.lastExportFolder = f.path(QStringLiteral("out"));
    answerFileDialog(out);
    w.actionFileExportCxfTriggered();
    QFile cxf(out);
    QVERIFY2(cxf.open(QIODevice::ReadOnly), qPrintable(out));
    QXmlStreamReader xml(&cxf);
    QString id;
    QHash<QString, QStringList> written;
    QHash<QString, QStringList> read;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Each object's Id is its patch ID after a "p".
        if (xml.name() == QLatin1String("Object"))
            id = xml.attributes().value(QStringLiteral("Id")).toString().mid(1);
        else if (xml.name() == QLatin1String("L") || xml.name() == QLatin1String("A") || xml.name() == QLatin1String("B")) {
            const double value = xml.readElementText().toDouble();
            read[id] << QString::number(value, 'f', 2);
            written[id] << QString::number(read[id].constLast().toDouble(), 'g', 17);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(written.size(), patches);
    int differing = 0;
    QString first;
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (written.value(it.key()) != it.value() || read.value(it.key()) != shown.value(it.key())) {
            if (differing++ == 0)
                first = QStringLiteral("patch %1: list %2 (%3), CxF %4")
                            .arg(it.key(), it.value().join(QLatin1Char(' ')), shown.value(it.key()).join(QLatin1Char(' ')),
                                 written.value(it.key()).join(QLatin1Char(' ')));
        }
    }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 of %2 patches differ; %3").arg(differing).arg(patches).arg(first)));
}

void TestListView::fogra39AgainstFile()
{
    // FOGRA39L's characterisation data imported against a chart of its own device
    // values: the copied list shows the file's L*a*b* and XYZ at the shown decimals, and
    // the patch groups count what the device values say.
    const QString ti3 = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
    QFile source(ti3);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        QSKIP("icc-profiles-free missing");
    QStringList fields;
    QVector<QVector<double>> rows;
    bool inData = false;
    bool inFormat = false;
    while (!source.atEnd()) {
        const QString line = QString::fromLatin1(source.readLine()).trimmed();
        if (line == QLatin1String("BEGIN_DATA_FORMAT") || line == QLatin1String("END_DATA_FORMAT")) {
            inFormat = line.startsWith(QLatin1String("BEGIN"));
        } else if (inFormat) {
            fields += line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        } else if (line == QLatin1String("BEGIN_DATA") || line == QLatin1String("END_DATA")) {
            inData = line == QLatin1String("BEGIN_DATA");
        } else if (inData && !line.isEmpty()) {
            QVector<double> values;
            for (const QString &cell : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                values << cell.toDouble();
            rows << values;
        }
    }
    QCOMPARE(rows.size(), 1617);
    const int cmyk = fields.indexOf(QStringLiteral("CMYK_C"));
    QVERIFY(cmyk > 0);
    const int columns = 49;
    ChartDefinition chart;
    chart.chartName = QStringLiteral("FOGRA39L");
    chart.sheetCount = 1;
    ChartSheet sheet;
    sheet.width = 32000;
    sheet.height = 23000;
    sheet.areaCount = 1;
    sheet.areas[0] = {33, columns, int(rows.size())};
    sheet.areaGeometry[0] = {1000, 1000, 550, 550, 600, 600};
    for (int i = 0; i < rows.size(); ++i) {
        ChartPatch p;
        p.id = int(rows[i][0]);
        p.row = i / columns;
        p.column = i % columns;
        p.colorFormat = ColorFormatCmyk;
        for (int c = 0; c < 4; ++c)
            p.deviceValues[size_t(c)] = float(rows[i][cmyk + c]);
        sheet.patches.append(p);
    }
    sheet.patchCount = quint32(rows.size());
    chart.sheets = {sheet};
    chart.chartPatchCount = rows.size();
    Fixture f;
    const QString chartFile = f.path(QStringLiteral("FOGRA39L.cdx"));
    QCOMPARE(f.model.dataCenter->writeChartDefinition(chartFile, chart), 0);
    CQSVisualizeWindow w(&f.model);
    QVERIFY(w.OpenFile(chartFile, 0));
    QCOMPARE(w.loadMeasurementFile(ti3), 0);
    QCOMPARE(w.listModel->rowCount(), 1617);

    w.showListHeader({QStringLiteral("Sequence"), QStringLiteral("LAB_L"), QStringLiteral("LAB_A"), QStringLiteral("LAB_B"),
                      QStringLiteral("XYZ_X"), QStringLiteral("XYZ_Y"), QStringLiteral("XYZ_Z")});
    w.actionEditSelectAllTriggered();
    w.actionEditCopyTriggered(true);
    const QList<QStringList> copied = parseTsv(QGuiApplication::clipboard()->text());
    QCOMPARE(copied.size(), 1618);
    const QStringList header = copied[0];
    const int sequence = header.indexOf(QStringLiteral("Sequence"));
    QVERIFY(sequence >= 0);
    int compared = 0;
    double worstXyz = 0;
    for (const char *key : {"LAB_L", "LAB_A", "LAB_B", "XYZ_X", "XYZ_Y", "XYZ_Z"}) {
        const int shown = header.indexOf(QLatin1String(key));
        const int inFile = fields.indexOf(QLatin1String(key));
        QVERIFY2(shown >= 0 && inFile >= 0, key);
        for (int r = 1; r < copied.size(); ++r) {
            const int patch = copied[r][sequence].toInt() - 1;
            QVERIFY(patch >= 0 && patch < rows.size());
            // The copy carries the list's number; shown, it reads with two decimals.
            const QString listed = QString::number(copied[r][shown].toDouble(), 'f', 2);
            const QString expected = QString::number(rows[patch][inFile], 'f', 2);
            ++compared;
            if (key[0] == 'X') {
                // The loaded XYZ are derived again from the file's two-decimal L*a*b*, so
                // they may differ from the file's own XYZ by a few hundredths.
                worstXyz = qMax(worstXyz, qAbs(listed.toDouble() - expected.toDouble()));
                continue;
            }
            QVERIFY2(listed == expected || (listed == QLatin1String("-0.00") && expected == QLatin1String("0.00")),
                     qPrintable(QStringLiteral("%1 patch %2: %3 != %4").arg(key).arg(patch + 1).arg(listed, expected)));
        }
    }
    QCOMPARE(compared, 6 * 1617);
    qInfo("list XYZ against FOGRA39L.ti3: largest difference %.2f", worstXyz);
    QVERIFY2(worstXyz <= 0.05, qPrintable(QString::number(worstXyz)));

    // Patch groups against a count of the device values themselves.
    const QPair<const char *, QVector<double>> groups[] = {
        {"WtPt", {0, 0, 0, 0}},     {"So_C", {100, 0, 0, 0}},   {"So_M", {0, 100, 0, 0}},
        {"So_Y", {0, 0, 100, 0}},   {"So_R", {0, 100, 100, 0}}, {"So_G", {100, 0, 100, 0}},
        {"So_B", {100, 100, 0, 0}}, {"Bk-k100", {0, 0, 0, 100}},
    };
    for (const auto &group : groups) {
        int expected = 0;
        for (const QVector<double> &row : rows)
            expected += row.mid(cmyk, 4) == group.second;
        int listed = 0;
        for (int r = 0; r < w.listModel->rowCount(); ++r)
            listed += w.listModel->item(r, 83)->text().contains(QLatin1String(group.first));
        QVERIFY2(expected > 0, group.first);
        QCOMPARE(listed, expected);
    }
}

void TestListView::screenshots()
{
    Opened o(15);
    QVERIFY(o.window);
    CQSVisualizeWindow &w = *o.window;
    w.resize(1600, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ui->mainTabwidget->setCurrentWidget(w.ui->tabListView);
    w.listTable->selectRow(w.listRowOfPatch(6));
    settlePostedEvents();
    QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
    QVERIFY(w.grab().save(QStringLiteral(QS_SCREENS_DIR "/listview.png")));
    QVERIFY(w.ui->dockPatchWindow->grab().save(QStringLiteral(QS_SCREENS_DIR "/patchwindow.png")));
    w.ui->mainTabwidget->setTabEnabled(3, true);
    w.ui->mainTabwidget->setCurrentWidget(w.ui->tab2DLAB);
    for (const QString &kind : {QStringLiteral("Gamut Plot"), QStringLiteral("Gamut Plot - G7")}) {
        chooseLabKind(w, kind);
        settlePostedEvents();
        QVERIFY(w.grab().save(QStringLiteral(QS_SCREENS_DIR "/lab2d_") + QString(kind).remove(' ') + ".png"));
    }
    giveReference(o);
    AnalysisCriterion ab;
    ab.name = QStringLiteral("Drift ∆ab*");
    ab.tolerances = {0, 3, 5};
    AnalysisCriterion chroma;
    chroma.name = QStringLiteral("∆C*");
    chroma.tolerances = {0, 1, 2, 3, 2.5f};
    o.f.model.dataCenter->analysisRule.criteria = {ab, chroma};
    w.matchingPatches = {2, 5, 7, 9};
    o.f.model.dataCenter->viewArrays.deltaA = {1, 2, 3, -4};
    o.f.model.dataCenter->viewArrays.deltaB = {-1, -2, -3, 1.5f};
    o.f.model.dataCenter->viewArrays.deltaL = {0.5f, -0.5f, 1, 2};
    o.f.model.dataCenter->viewArrays.deltaC = {0.1f, 0.2f, 0.3f, 1};
    o.f.model.dataCenter->viewArrays.deltaE00 = QVector<float>(20, 1.5f);
    chooseLabKind(w, QStringLiteral("Drift Indicator"));
    settlePostedEvents();
    QVERIFY(w.grab().save(QStringLiteral(QS_SCREENS_DIR "/lab2d_drift.png")));
    w.exportLABChartImages();
    for (const char *name : {"abChart.png", "LCChart.png"}) {
        const QString target = QStringLiteral(QS_SCREENS_DIR "/report_") + QLatin1String(name);
        QFile::remove(target);
        QVERIFY(QFile::copy(o.f.model.dataCenter->tempPath() + '/' + QLatin1String(name), target));
    }
}

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
