/*
 * Qt Test checks of the suite's small widgets and graphics items: they are built directly, driven
 * with clicks, keys, scroll bars or setters, and then asked for their geometry, texts or
 * visibility. Tests with several cases take their rows from a function of the same name ending in
 * _data. One CModel, made before the first test, is handed to the widgets that need it, while item
 * models, views and scenes belong to the test that builds them. Tests on drawn legends, the frozen
 * table and the about box first wait for a window to be exposed, since their results depend on a
 * real layout.
 */
#include "app/cqsversion.h"
#include "../drawntext.h"
#include "../settle.h"
#include "widgets/cgroupboxcustom.h"
#include "widgets/elidedname.h"
#include "widgets/freezetablewidget.h"
#include "widgets/graphicsitems.h"
#include "widgets/mycustomabchart.h"
#include "widgets/smallwidgets.h"
#include "core/cmodel.h"
#include "core/qspaths.h"
#include "core/qsversion.h"

#include <QGraphicsScene>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStringListModel>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include <memory>

class tst_AppWidgets : public QObject
{
    Q_OBJECT
    QStringList arguments;
    // Declared after the argument list whose address its constructor takes, so it is destroyed
    // before that list.
    std::unique_ptr<CModel> model;

    // Fills the cells with "row/column", so row 3, column 0 reads "3/0". The model owns its items;
    // the caller owns the model and has to keep it alive while a view shows it.
    static std::unique_ptr<QStandardItemModel> tableModel(int rows, int columns)
    {
        auto m = std::make_unique<QStandardItemModel>(rows, columns);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                m->setItem(r, c, new QStandardItem(QStringLiteral("%1/%2").arg(r).arg(c)));
        return m;
    }

private slots:
    void initTestCase()
    {
        // Test mode comes before the model is built, so that standard paths looked up from then on
        // point to Qt's test locations and not to the user's own data.
        QStandardPaths::setTestModeEnabled(true);
        model = std::make_unique<CModel>(&arguments);
    }

    void groupBoxCollapses_data()
    {
        // Whether the minimum height is raised along with the maximum when the box opens. Without
        // it an open box may still be squeezed to 15.
        QTest::addColumn<bool>("fixMinimum");
        QTest::newRow("maximum only") << false;
        QTest::newRow("minimum follows") << true;
    }
    // The box's own limits serve as its two states: the minimum of 15 is the closed height and the
    // maximum of 160 the open one. Both have to be set before CGroupBoxCustom is built, because
    // the box is expected to be closed right after that.
    void groupBoxCollapses()
    {
        QFETCH(bool, fixMinimum);
        QGroupBox box;
        box.setMinimumHeight(15);
        box.setMaximumHeight(160);
        CGroupBoxCustom custom(model.get(), &box, false, fixMinimum);
        QVERIFY(box.isCheckable());
        QCOMPARE(box.maximumHeight(), 15);
        QVERIFY(box.styleSheet().contains(model->resourcesPath + "/Closed.png"));
        box.show();
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 8));
        // Whether the click lands on the check box depends on the style. If it missed, the box is
        // checked here and the handler called by hand, as setChecked() does not emit clicked().
        if (!box.isChecked())
            box.setChecked(true), custom.GroupBoxClicked(true);
        QCOMPARE(box.maximumHeight(), 160);
        QCOMPARE(box.minimumHeight(), fixMinimum ? 160 : 15);
        // Closing has to bring the minimum back to 15 in both rows; a minimum left at 160 would
        // hold the box open whatever its maximum.
        custom.GroupBoxClicked(false);
        QCOMPARE(box.minimumHeight(), 15);
    }

    // The line edit holds a list separated by commas, of which just the last entry is completed.
    // splitPath() reduces "Cyan,  Mag" to the prefix "Mag", blanks dropped, and pathFromIndex()
    // puts the earlier entries back in front of the chosen one.
    void completerTakesTheLastEntry()
    {
        QLineEdit edit;
        CAutoCompleterCustom completer({"Cyan", "Magenta", "Yellow"}, &edit);
        edit.setCompleter(&completer);
        QCOMPARE(completer.splitPath("Cyan,  Mag"), QStringList{"Mag"});
        QCOMPARE(completer.splitPath("Mag"), QStringList{"Mag"});
        // The text has to be in the edit before pathFromIndex() is asked: the index stands for
        // "Magenta" alone, and the "Cyan, " in front of it can come from nowhere else.
        edit.setText("Cyan, Mag");
        const QModelIndex magenta = completer.model()->index(1, 0);
        QCOMPARE(completer.pathFromIndex(magenta), QStringLiteral("Cyan, Magenta"));
        QCOMPARE(completer.maxVisibleItems(), 15);
    }

    void clickableLabel()
    {
        CLabelCustom label;
        QSignalSpy spy(&label, &CLabelCustom::clicked);
        // The right button is used on purpose: the signal is not tied to the left one.
        QTest::mouseClick(&label, Qt::RightButton);
        QCOMPARE(spy.count(), 1);
    }

    // Names of one folder, shortened to a narrow list's room: each fits, keeps the word
    // that tells it from the others and reads apart from them; a name that fits stays whole.
    // A legend with more names than its width holds (the spectral curves of many
    // conditions in the patch dock): Qt cuts the longest at their ends ("UserIllu...")
    // and leaves several reading alike; kept apart, each reads apart as drawn. Names
    // with room enough stay whole, blanks and all.
    void legendNamesReadApart_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("width");
        // True where the plain legend is expected to draw some names alike, false where the names
        // must come out whole.
        QTest::addColumn<bool>("cut");
        QTest::newRow("conditions in a narrow dock")
            << QStringList{"M0", "M1", "F10", "F11", "UserIlluminant2", "UserIlluminant3"} << 480 << true;
        // Two of these names differ in trailing blanks alone, so this row is compared name by name
        // and not for being distinct.
        QTest::newRow("G7 Verify with room") << QStringList{"∆L* (CMY)", "|w∆L*|     ", "∆L* (K)", "|w∆L*|"} << 600
                                             << false;
    }
    // Draws the same legend twice, first as Qt leaves it and then with keepLegendNamesApart(), and
    // compares the texts that reach the painter.
    void legendNamesReadApart()
    {
        QFETCH(QStringList, names);
        QFETCH(int, width);
        QFETCH(bool, cut);
        // Builds a fresh chart for each call, so the plain run leaves nothing behind for the
        // second. The chart takes over its series and the view takes over the chart. No axes or
        // title are added, which leaves the legend's names as the texts to draw. A view that is
        // never exposed gives an empty list, and the count check below then fails.
        const auto legendTexts = [&names, width](bool apart) {
            auto *chart = new QtCharts::QChart;
            for (const QString &name : names) {
                auto *series = new QtCharts::QLineSeries;
                series->setName(name);
                series->append(0, 0);
                series->append(1, 1);
                chart->addSeries(series);
            }
            chart->legend()->setAlignment(Qt::AlignBottom);
            QtCharts::QChartView view(chart);
            view.resize(width, 260);
            view.show();
            if (!QTest::qWaitForWindowExposed(&view))
                return QStringList();
            // Called once the view is exposed, when the legend has already been given its width;
            // the names are shortened to that room.
            if (apart)
                keepLegendNamesApart(chart);
            settlePostedEvents();
            return drawntext::drawnTexts(&view);
        };
        const QStringList alone = legendTexts(false);
        const QStringList apart = legendTexts(true);
        QVERIFY2(apart.size() == names.size(), qPrintable(apart.join(QLatin1String(" | "))));
        if (cut) {
            // Proves that the case is a real one: if Qt drew six different texts by itself, the
            // check after this one would pass without any help from keepLegendNamesApart().
            QVERIFY2(alone.size() > QSet<QString>(alone.begin(), alone.end()).size(),
                     qPrintable(alone.join(QLatin1String(" | "))));
            QVERIFY2(apart.size() == QSet<QString>(apart.begin(), apart.end()).size(),
                     qPrintable(apart.join(QLatin1String(" | "))));
        } else {
            // The texts are expected in the order the series were added. Blanks are evened out on
            // both sides, so padding does not count as a difference.
            for (int i = 0; i < names.size(); ++i)
                QCOMPARE(apart.at(i).simplified(), names.at(i).simplified());
        }
    }

    void namesStayApart_data()
    {
        QTest::addColumn<QStringList>("names");
        // A text whose width in the application font is the room given to the names, so the rows
        // do not depend on a font's pixel sizes. Empty means that the test works the room out
        // itself.
        QTest::addColumn<QString>("roomOf");
        // For each name, at the same index, the part that must survive the shortening.
        QTest::addColumn<QStringList>("kept");
        const QStringList charts{"IT8.7-4_QUORIN-3_A4_00001.qn2", "IT8.7-4_QUORIN-6_A4_00001.qn2",
                                 "MediaWedge_QUORIN-3_A4_00001.qn2", "FOGRA40L_M0.qn2"};
        // The instrument tells the first two names apart, but the third shares QUORIN-3 with the
        // first and so has to keep its chart word. The last one fits whole.
        QTest::newRow("one chart, two instruments") << charts << "MediaWedge_QUORIN-3_A"
                                                    << QStringList{"QUORIN-3", "QUORIN-6", "MediaWedge", "FOGRA40L_M0.qn2"};
        QTest::newRow("numbered runs")
            << QStringList{"MediaWedge_QUORIN-3_00001.qn2", "MediaWedge_QUORIN-3_00002.qn2", "MediaWedge_QUORIN-3_00012.qn2"}
            << "MediaWedge_QUORIN" << QStringList{"00001.qn2", "00002.qn2", "00012.qn2"};
        // The first name has no word the second lacks, so it keeps its end, with the letter before
        // ".qn2" to show that no "copy" stands there.
        QTest::newRow("a word more") << QStringList{"Press run_morning.qn2", "Press run_morning copy.qn2"} << "Press run_morn"
                                     << QStringList{"g.qn2", "copy"};
        // The room is that of the longest name, so nothing may be shortened.
        QTest::newRow("room enough") << charts << charts.at(2) << charts;
        // Three runs of one instrument, two of another and an import with its copy, in the
        // room of their shortest forms: each keeps its instrument and its number.
        const QStringList chart{"IT8.7-4_QUORIN-3_A4_00001.qn2", "IT8.7-4_QUORIN-3_A4_00002.qn2",
                                "IT8.7-4_QUORIN-3_A4_00003.qn2", "IT8.7-4_QUORIN-6_A4_00001.qn2",
                                "IT8.7-4_QUORIN-6_A4_00002.qn2", "FOGRA39L_M0.qn2", "FOGRA39L_M0 copy.qn2"};
        QTest::newRow("runs of two instruments and an import")
            << chart << ""
            << QStringList{"QUORIN-3…00001.qn2", "QUORIN-3…00002.qn2", "QUORIN-3…00003.qn2", "QUORIN-6…00001.qn2",
                           "QUORIN-6…00002.qn2", "M0.qn2", "copy.qn2"};
        // Narrower than the differing words whole (a list that cannot grow further): each
        // keeps the letters at which it differs, never cut through them.
        const QStringList imports{"IT8.7-4_QUORIN-3_A4_00001.qn2", "IT8.7-4_QUORIN-3_A4_00002.qn2",
                                  "IT8.7-4_QUORIN-3_A4_00003.qn2", "IT8.7-4_QUORIN-6_A4_00001.qn2",
                                  "IT8.7-4_QUORIN-6_A4_00002.qn2", "FOGRA39L_M0.qn2", "FOGRA40L_M0.qn2"};
        QTest::newRow("runs and imports, narrower than their words")
            << imports << "QUORIN-3…0001"
            << QStringList{"3…00001.qn2", "3…00002.qn2", "3…00003.qn2", "6…00001.qn2", "6…00002.qn2", "39L", "40L"};
        // With no other name to differ from, the end of the name with its number is what stays.
        QTest::newRow("a single measurement") << QStringList{"IT8.7-4_QUORIN-3_A4_00001.qn2"} << "IT8.7-4_QUORIN-3"
                                              << QStringList{"00001.qn2"};
    }
    // Shortens each name against the others and checks three things: it fits the room, it keeps
    // the expected part, and no earlier name was shortened to the same text.
    void namesStayApart()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, roomOf);
        QFETCH(QStringList, kept);
        const QFontMetrics metrics(QApplication::font());
        // No room given: the room of the widest shortest form.
        int room = metrics.horizontalAdvance(roomOf);
        // Runs only when no room was given. The widest of the shortest forms is the least room in
        // which all of them still fit.
        for (int i = 0; roomOf.isEmpty() && i < names.size(); ++i) {
            QStringList others = names;
            others.removeAt(i);
            room = qMax(room, metrics.horizontalAdvance(leastApart(names.at(i), others)));
        }
        // Maps a shortened text to the full name it came from, so that a clash can name both.
        QHash<QString, QString> shown;
        for (int i = 0; i < names.size(); ++i) {
            QStringList others = names;
            others.removeAt(i);
            const QString text = shortenApart(names.at(i), others, metrics, room);
            const QString what = names.at(i) + " -> " + text;
            QVERIFY2(metrics.horizontalAdvance(text) <= room, qPrintable(what));
            QVERIFY2(text.contains(kept.at(i)), qPrintable(what + ", not " + kept.at(i)));
            QVERIFY2(!shown.contains(text), qPrintable(what + ", as " + shown.value(text)));
            shown.insert(text, names.at(i));
        }
    }

    void breadCrumbs_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("current");
        // The expected row of crumbs, with "|" between them and brackets around the highlighted
        // one. The current step counts from 0, so 6 of twelve is G.
        QTest::addColumn<QString>("shown");
        QTest::newRow("five steps") << 5 << 1 << "A|[B]|C|D|E";
        // With more than seven steps the first and last names stay, and "..." stands for the steps
        // left out: around G on both sides here, on one side when the current step is near an end.
        QTest::newRow("twelve, in the middle") << 12 << 6 << "A|...|F|[G]|H|...|L";
        QTest::newRow("twelve, near the end") << 12 << 9 << "A|...|H|I|[J]|K|L";
        QTest::newRow("twelve, near the start") << 12 << 2 << "A|B|[C]|D|E|...|L";
    }
    void breadCrumbs()
    {
        QFETCH(int, steps);
        QFETCH(int, current);
        QFETCH(QString, shown);
        QVector<QString> names;
        for (int i = 0; i < steps; ++i)
            names << QString(QChar('A' + i));
        QStringList texts;
        // At most seven crumbs are built, however many steps there are. Each works out its own
        // text from its position, the number of steps and the current one, without knowing its
        // neighbours.
        for (int position = 0; position < qMin(steps, 7); ++position) {
            BreadCrumbs crumb(model.get(), position, steps, current, names);
            texts << (crumb.isHighlighted() ? "[" + crumb.segmentText() + "]" : crumb.segmentText());
            QImage image(900, 40, QImage::Format_ARGB32);
            QPainter painter(&image);
            // The option and widget are null here and in the gradient frame's test, so neither
            // paint() may rely on them.
            crumb.paint(&painter, nullptr, nullptr);
        }
        QCOMPARE(texts.join('|'), shown);
    }

    void arrows()
    {
        BlackStartArrow none(model.get(), 0);
        QCOMPARE(none.shapePath().boundingRect(), QRectF(116, 172, 16, 16));
        // The arrow rises with its value, as y grows downwards: its top goes from 172 at 0 to 113
        // at 50.
        BlackStartArrow fifty(model.get(), 50);
        QCOMPARE(fifty.shapePath().boundingRect().top(), 113.0);
        BlackWidthArrow width(model.get(), 20);
        QCOMPARE(width.shapePath().boundingRect(), QRectF(120, 106, 10, 37));
    }

    void gradientFrame()
    {
        auto *chart = new MyCustomABChart(model.get());
        QGraphicsScene scene;
        chart->hideGradientFrame(); // before a frame exists: only an update
        // From here the scene owns the chart and deletes it at the end of the test.
        scene.addItem(chart);
        chart->addGradientFrame();
        // Adding the frame only creates it; it stays hidden until it is shown.
        QVERIFY(chart->gradientFrame && !chart->gradientFrame->isVisible());
        chart->showGradientFrame();
        QVERIFY(chart->gradientFrame->isVisible());
        QCOMPARE(chart->gradientFrame->zValue(), 100.0);
        chart->hideGradientFrame();
        // Hiding also lowers the frame from 100 to -2, beneath items at the default z value of 0.
        QCOMPARE(chart->gradientFrame->zValue(), -2.0);
        QImage image(400, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        chart->gradientFrame->paint(&painter, nullptr, nullptr);
        QCOMPARE(image.pixelColor(40, 100).green() > 150, true); // the left bar
    }

    // Column 0 is shown by a second view, frozenView, laid over the table. The steps build on one
    // another: scroll positions, the width of 150 and the hidden rows carry over into the later
    // checks.
    void frozenColumn()
    {
        // Large enough to scroll both ways in a window of 400 by 300. Declared before the table,
        // so it outlives it.
        auto data = tableModel(50, 30);
        FreezeTableWidget table(data.get());
        table.resize(400, 300);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QVERIFY(table.frozenView->isColumnHidden(1));
        QVERIFY(!table.frozenView->isColumnHidden(0));
        // Horizontal scrolling leaves the frozen column in place.
        const QRect before = table.frozenView->geometry();
        table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
        QCOMPARE(table.frozenView->geometry(), before);
        // Vertical scrolling moves both, from either scroll bar.
        table.verticalScrollBar()->setValue(100);
        // A value of 100 with only 50 rows shows that the bars count pixels, which the sum for the
        // horizontal bar further down relies on.
        QCOMPARE(table.frozenView->verticalScrollBar()->value(), 100);
        table.frozenView->verticalScrollBar()->setValue(40);
        QCOMPARE(table.verticalScrollBar()->value(), 40);
        // Column 0 and row sizes follow.
        table.setColumnWidth(0, 150);
        QCOMPARE(table.frozenView->columnWidth(0), 150);
        QCOMPARE(table.frozenView->width(), 150);
        table.setRowHeight(3, 60);
        QCOMPARE(table.frozenView->rowHeight(3), 60);
        // Hidden rows are hidden in both views, and the rows stay side by side.
        table.setRowHidden(2, true);
        QVERIFY(table.frozenView->isRowHidden(2));
        for (int row = 10; row < 40; row += 3)
            table.setRowHidden(row, true);
        // Hiding rows only schedules a new layout; the scroll bar ranges are up to date once the
        // events have run.
        QCoreApplication::processEvents();
        // With a smaller maximum the frozen view would stop short at the bottom, and its rows
        // would no longer line up with the table's.
        QCOMPARE(table.frozenView->verticalScrollBar()->maximum(), table.verticalScrollBar()->maximum());
        table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
        QCOMPARE(table.frozenView->rowViewportPosition(45), table.rowViewportPosition(45));
        // scrollTo on column 0 does not scroll.
        const int horizontal = table.horizontalScrollBar()->value();
        // The table is still scrolled to the right, so a plain QTableView would jump back to the
        // left edge to reach column 0.
        table.scrollTo(data->index(0, 0));
        QCOMPARE(table.horizontalScrollBar()->value(), horizontal);
        // Moving left into a cell under the frozen column scrolls it into view.
        table.horizontalScrollBar()->setValue(0);
        table.setCurrentIndex(data->index(5, 5));
        // The position of column 2 plus the bar's value is its distance from the start of the
        // content. Adding 150 - 10 leaves column 2 starting 140 pixels left of the viewport, so
        // three steps left from column 5 end on a cell that must be scrolled back.
        table.horizontalScrollBar()->setValue(table.columnViewportPosition(2) + 150 + table.horizontalScrollBar()->value() - 10);
        table.setFocus();
        QTest::keyClick(&table, Qt::Key_Left);
        QTest::keyClick(&table, Qt::Key_Left);
        QTest::keyClick(&table, Qt::Key_Left);
        // Being inside the viewport is not enough: the cell has to start where the frozen column
        // ends, give or take one pixel.
        QVERIFY(table.visualRect(table.currentIndex()).left() >= table.frozenView->columnWidth(0) - 1);

        // A new model sets the frozen view up again.
        auto other = tableModel(10, 8);
        table.setModel(other.get());
        QVERIFY(table.frozenView->isColumnHidden(7));
        // QTableView makes a new selection model for a new model, so the frozen view has to be
        // given that one again for the two to share a selection.
        QCOMPARE(table.frozenView->selectionModel(), table.selectionModel());
        QCOMPARE(table.frozenView->model(), other.get());
    }

    void aboutBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        // Escape and Return, which a QDialog acts on by default, have to leave the box open.
        QTest::newRow("escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("enter") << int(Qt::Key_Return) << false;
        QTest::newRow("letter") << int(Qt::Key_A) << false;
    }
    void aboutBox()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        CQSVersion about(model.get());
        QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(about.findChild<QLabel *>("versionLabel"));
        // The about box names the build's one version: CMake's project version.
        const QStringList project = QStringLiteral(QS_PROJECT_VERSION).split(QLatin1Char('.'));
        // Checked before the parts are read: fewer than four would put the indexes below out of
        // range.
        QCOMPARE(project.size(), 4);
        const std::array<int, 4> numbers{project[0].toInt(), project[1].toInt(), project[2].toInt(), project[3].toInt()};
        QCOMPARE(suiteVersion(), numbers);
        QCOMPARE(about.findChild<QLabel *>("versionLabel")->text(), QStringLiteral("Ver. ") + suiteVersionText(numbers));
        QLabel *label = about.findChild<QLabel *>("label");
        // Asks for the overload that returns the pixmap itself and not a pointer to it.
        const QPixmap picture = label->pixmap(Qt::ReturnByValue);
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() <= 748 && picture.height() <= 458);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::keyClick(&about, Qt::Key(key));
        QCOMPARE(about.isVisible(), !closes);
        // Shown again because Space has closed it; after the other keys it is still open and this
        // changes nothing.
        about.show();
        QTest::mouseClick(&about, Qt::MiddleButton);
        QVERIFY(!about.isVisible());
    }
};

// Creates the QApplication that widgets need before it runs the slots. The moc file is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_AppWidgets)
#include "tst_appwidgets.moc"
