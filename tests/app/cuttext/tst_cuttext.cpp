// Opens the windows and dialogs of both programs at 1280 x 720, with each program's own
// style (Fusion, StyleSheetWin.qss, the start-up font), in each language it ships,
// and fails where a shown label's, button's or list's text is wider than the room it
// gets: a cut text ("onfiguratio") tells a newcomer nothing. German texts run longest,
// Japanese ones need a wider face. Pictures of each page go to build/screens. Under a
// window manager, as a person sees them, every window and dialog keeps its frame,
// status line and buttons on the screen.
#include "colour/cqsanalyze.h"
#include "../../settle.h"
#include "../../datawindow/dialoganswers.h"
#include "../../datawindow/instrumentroad.h"
#include "../../datawindow/support/analyzeroad.h"
#include "../../screencheck.h"
#include "../../drawntext.h"
#include "../../replacecheck.h"
#include "../../paperreadapart.h"

#include "app/cqsmainwindow.h"
#include "app/startup.h"
#include "appengine/cqssettings.h"
#include "configtool/connectselectdialog.h"
#include "configtool/cruvudo_ctrl.h"
#include "configtool/initsettingdialog.h"
#include "configtool/langselectdialog.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "core/qspaths.h"
#include "datawindow/frame/cqsexportreferencedialog.h"
#include "datawindow/frame/cqsfilterdialog.h"
#include "datawindow/frame/cqsimportmeasurementdialog.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "datawindow/frame/windowprompts.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "profiler/cqsprofiler.h"
#include "workflow/cqsworkflow.h"
#include "workflow/cqsworkflowwindow.h"
#include "profiler/cqsprofilerwindow.h"
#include "platform/instruments/simbench.h"
#include "platform/instruments/simperson.h"
#include "ui_profilerwindow.h"
#include "ui_visualizewindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QSlider>
#include <QAbstractSpinBox>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>
#include <QTableView>
#include <QRegularExpression>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QInputDialog>
#include <QTranslator>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QSet>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextBoundaryFinder>
#include <QToolBar>
#include <QtTest>
#include <QPaintEngine>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>

#include <algorithm>
#include <tuple>
#include <functional>
#include <memory>

namespace {

QString withoutMnemonics(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

int textWidth(const QFont &font, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, QFontMetrics(font).horizontalAdvance(line));
    return widest;
}

QString describe(const QWidget *widget, const QString &text, int need, int room)
{
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(widget->objectName().isEmpty()
                                                                   ? QString::fromLatin1(widget->metaObject()->className())
                                                                   : widget->objectName(),
                                                               text, QString::number(need), QString::number(room));
}

// Where a word-wrapped entry breaks inside a Japanese word ("プリンタープロファイ" /
// "ル"): the view's own text layout at the width its cell leaves the text.
QString brokenWord(QAbstractItemView *view, const QModelIndex &index)
{
    auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate(index));
    const QString text = delegate ? delegate->displayText(index.data(Qt::DisplayRole), view->locale())
                                  : index.data(Qt::DisplayRole).toString();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, view->font());
    layout.setTextOption(option);
    layout.beginLayout();
    // The view measures a wrapped name in its grid's width.
    auto *list = qobject_cast<QListView *>(view);
    const qreal width = (list && list->gridSize().isValid() ? list->gridSize().width() : view->visualRect(index).width())
                        - 2 * margin;
    QString broken;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const int end = line.textStart() + line.textLength();
        if (end <= 0 || end >= text.size())
            continue;
        // Word joiners are no letters.
        int before = end - 1;
        while (before > 0 && text.at(before) == QChar(0x2060))
            --before;
        int after = end;
        while (after + 1 < text.size() && text.at(after) == QChar(0x2060))
            ++after;
        const QChar a = text.at(before);
        const QChar b = text.at(after);
        const auto japanese = [](QChar c) {
            return c.script() == QChar::Script_Han || c.script() == QChar::Script_Hiragana
                   || c.script() == QChar::Script_Katakana || c.unicode() == 0x30FC;
        };
        if ((japanese(a) || japanese(b)) && !a.isSpace() && !b.isSpace() && a.unicode() != 0x30FB
            && a.unicode() != 0x3001 && a.unicode() != 0x3002)
            broken = QString(text.left(end)).remove(QChar(0x2060)) + QStringLiteral(" / ")
                     + QString(text.mid(end)).remove(QChar(0x2060));
    }
    layout.endLayout();
    return broken;
}

// The entries of a list or tree whose text the view cuts or elides ("DeviceLin…"):
// each entry needs its text and icon, and gets the part of its cell that
// lies within the view. A view that scrolls sideways shows the rest on demand.
void cutItems(QAbstractItemView *view, const QString &owner, QStringList &faults)
{
    QAbstractItemModel *model = view->model();
    if (!model || (view->horizontalScrollBar() && view->horizontalScrollBar()->isVisible()))
        return;
    auto *list = qobject_cast<QListView *>(view);
    auto *tree = qobject_cast<QTreeView *>(view);
    const QRect viewport = view->viewport()->rect();
    // A list that scrolls on further down without a bar (a combo box's open list
    // with its scroll arrows) shows the rest when the person points there.
    const bool scrollsDown = view->verticalScrollBar() && view->verticalScrollBar()->value() < view->verticalScrollBar()->maximum();
    // An icon whose name wraps to a second line needs that line's room below it: a
    // view that cannot scroll down shows "QUORIN-3 …" instead.
    if (list && (!view->verticalScrollBar() || !view->verticalScrollBar()->isVisible())) {
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
            const QRect rect = view->visualRect(index);
            if (list->isRowHidden(row) || rect.isEmpty() || index.data(Qt::DisplayRole).toString().trimmed().isEmpty())
                continue;
            // A grid lower than the wrapped name cuts it as well ("DeviceLin…").
            const int tall = view->sizeHintForIndex(index).height();
            if (list->wordWrap() && list->gridSize().isValid() && tall > list->gridSize().height())
                faults << QStringLiteral("%1 entry \"%2\": needs %3 px of height, its grid has %4")
                              .arg(owner, index.data(Qt::DisplayRole).toString())
                              .arg(tall)
                              .arg(list->gridSize().height());
            const QString broken = brokenWord(view, index);
            if (!broken.isEmpty())
                faults << QStringLiteral("%1 entry breaks inside a word: \"%2\"").arg(owner, broken);
            if (rect.top() < viewport.bottom() && rect.bottom() > viewport.bottom() && !scrollsDown)
                faults << QStringLiteral("%1 entry \"%2\": needs %3 px of height, has %4")
                              .arg(owner, index.data(Qt::DisplayRole).toString())
                              .arg(rect.height())
                              .arg(viewport.bottom() - rect.top() + 1);
        }
    }
    // A table whose cells wrap: each breaks between words and keeps its lines in its
    // row ("ベタ マゼン" / "タ", "重ね刷り レッド・…").
    if (auto *table = qobject_cast<QTableView *>(view); table && table->wordWrap()) {
        for (int row = 0; row < model->rowCount(table->rootIndex()); ++row) {
            for (int column = 0; column < model->columnCount(table->rootIndex()); ++column) {
                const QModelIndex index = model->index(row, column, table->rootIndex());
                const QRect rect = view->visualRect(index);
                if (table->isRowHidden(row) || table->isColumnHidden(column) || rect.isEmpty()
                    || index.data(Qt::DisplayRole).toString().trimmed().isEmpty())
                    continue;
                const QString broken = brokenWord(view, index);
                if (!broken.isEmpty())
                    faults << QStringLiteral("%1 cell breaks inside a word: \"%2\"").arg(owner, broken);
                // A word wider than its cell is shortened ("Zusamm…", "明度のド…"): the
                // cell's lines as the view lays them out, between words.
                {
                    auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate(index));
                    const QString text = delegate ? delegate->displayText(index.data(Qt::DisplayRole), view->locale())
                                                  : index.data(Qt::DisplayRole).toString();
                    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
                    const qreal room = rect.width() - 2 * margin;
                    const QFont font = index.data(Qt::FontRole).canConvert<QFont>() ? index.data(Qt::FontRole).value<QFont>()
                                                                                     : view->font();
                    QTextOption option;
                    option.setWrapMode(QTextOption::WordWrap);
                    QTextLayout layout(text, font);
                    layout.setTextOption(option);
                    layout.beginLayout();
                    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                        line.setLineWidth(room);
                        if (line.naturalTextWidth() > room + 0.5)
                            faults << QStringLiteral("%1 cell \"%2\": \"%3\" needs %4 px, has %5")
                                          .arg(owner, index.data(Qt::DisplayRole).toString(),
                                               QString(text.mid(line.textStart(), line.textLength())).remove(QChar(0x2060)).trimmed())
                                          .arg(qCeil(line.naturalTextWidth()))
                                          .arg(int(room));
                    }
                    layout.endLayout();
                }
                QStyleOptionViewItem option;
                option.initFrom(view);
                option.rect = rect;
                option.features |= QStyleOptionViewItem::WrapText;
                const int tall = view->itemDelegate(index)->sizeHint(option, index).height();
                if (tall > rect.height() + 1)
                    faults << QStringLiteral("%1 cell \"%2\": needs %3 px of height, has %4")
                                  .arg(owner, index.data(Qt::DisplayRole).toString())
                                  .arg(tall)
                                  .arg(rect.height());
            }
        }
        return;
    }
    // A tree that shortens long names keeps apart the names of one folder, as it draws
    // them: "MediaWedge_…_00001.qn2" and "MediaWedge_…_00002.qn2", and names of one
    // chart that differ in their middle ("IT8.7-4_QUORIN-3_…", "IT8.7-4_QUORIN-6_…").
    if (tree && tree->textElideMode() == Qt::ElideMiddle) {
        std::function<void(const QModelIndex &)> apart = [&](const QModelIndex &parent) {
            QHash<QString, QString> shown;
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                const QRect rect = view->visualRect(index);
                if (tree->isRowHidden(row, parent) || rect.isEmpty() || !viewport.intersects(rect))
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                drawntext::TextRecorder recorder(view->viewport()->size());
                view->viewport()->render(&recorder, QPoint(), QRegion(rect.intersected(viewport)), QWidget::DrawChildren);
                const QString drawn = recorder.texts().join(QString());
                if (shown.contains(drawn) && shown.value(drawn) != text)
                    faults << QStringLiteral("%1 entries \"%2\" and \"%3\" both read \"%4\"")
                                  .arg(owner, shown.value(drawn), text, drawn);
                shown.insert(drawn, text);
                if (tree->isExpanded(index))
                    apart(index);
            }
        };
        apart(view->rootIndex());
        return;
    }
    if ((!list && !tree) || (list && list->wordWrap()) || (tree && tree->wordWrap()))
        return;
    const int small = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    const int frame = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if ((list && list->isRowHidden(row)) || (tree && tree->isRowHidden(row, parent)))
                continue;
            for (int column = 0; column < model->columnCount(parent); ++column) {
                if ((list && column != list->modelColumn()) || (tree && tree->isColumnHidden(column)))
                    continue;
                const QModelIndex index = model->index(row, column, parent);
                const QString text = index.data(Qt::DisplayRole).toString();
                const QRect rect = view->visualRect(index);
                if (text.trimmed().isEmpty() || rect.isEmpty())
                    continue;
                // The text and its icon, inside the focus frame the item draws.
                const QFont font = index.data(Qt::FontRole).canConvert<QFont>() ? index.data(Qt::FontRole).value<QFont>()
                                                                                 : view->font();
                int need = textWidth(font, text) + 2 * (frame + 1);
                if (!index.data(Qt::DecorationRole).isNull())
                    need += (view->iconSize().isValid() ? view->iconSize().width() : small) + 4;
                const int room = qMin(rect.right(), viewport.right()) - qMax(rect.left(), viewport.left()) + 1;
                if (need > room)
                    faults << QStringLiteral("%1 entry \"%2\": needs %3 px, has %4").arg(owner, text).arg(need).arg(room);
            }
            if (tree && tree->isExpanded(model->index(row, 0, parent)))
                walk(model->index(row, 0, parent));
        }
    };
    walk(view->rootIndex());
}

// The column titles a table's header cuts (".ABref_l"): each section in view needs
// its title and the header's margins.
void cutHeader(QHeaderView *header, QStringList &faults)
{
    QAbstractItemModel *model = header->model();
    if (!model || header->orientation() != Qt::Horizontal)
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QString owner = header->parentWidget() && !header->parentWidget()->objectName().isEmpty()
                              ? header->parentWidget()->objectName()
                              : QStringLiteral("header");
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        const int left = header->sectionViewportPosition(section);
        // A section out of view is reached by scrolling sideways.
        if (left < 0 || left + header->sectionSize(section) > header->viewport()->width())
            continue;
        const QString text = model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.trimmed().isEmpty())
            continue;
        QFont font = header->font();
        const QVariant own = model->headerData(section, Qt::Horizontal, Qt::FontRole);
        if (own.canConvert<QFont>())
            font = own.value<QFont>();
        const int need = textWidth(font, text) + 2 * margin;
        if (need > header->sectionSize(section))
            faults << QStringLiteral("%1 column \"%2\": needs %3 px, has %4")
                          .arg(owner, text)
                          .arg(need)
                          .arg(header->sectionSize(section));
    }
}

// Shown texts drawn over each other ("Tolerance Scaling: 100 %" under "Pass", a check
// box over "Ink limit", "x2" across the drift slider): a layout squeezed below what its
// row needs lays its widgets on top of one another, as a widget keeps its own minimum
// size where the row has less room.
void overlaps(QWidget *top, QStringList &faults)
{
    const auto texty = [](QWidget *w) {
        if (auto *label = qobject_cast<QLabel *>(w))
            return !label->text().trimmed().isEmpty();
        return qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w)
               || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QSlider *>(w);
    };
    QList<QWidget *> shown;
    for (QWidget *widget : top->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->width() <= 1 || !texty(widget) || widget->window() != top)
            continue;
        // The parts of a combo box or spin box are the box.
        bool part = false;
        for (QWidget *up = widget->parentWidget(); up && up != top && !part; up = up->parentWidget())
            part = qobject_cast<QComboBox *>(up) || qobject_cast<QAbstractSpinBox *>(up)
                   || qobject_cast<QAbstractItemView *>(up) || qobject_cast<QTabBar *>(up);
        if (!part && !qobject_cast<QTabBar *>(widget->parentWidget()))
            shown << widget;
    }
    const auto name = [](QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    // What the parents let show of each (a folded part draws nothing).
    const auto seen = [top](QWidget *w) {
        return w->visibleRegion().boundingRect().translated(w->mapTo(top, QPoint(0, 0)));
    };
    for (int i = 0; i < shown.size(); ++i) {
        const QRect a = seen(shown[i]);
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect b = seen(shown[j]);
            const QRect both = a.intersected(b);
            if (both.width() > 1 && both.height() > 1)
                faults << QStringLiteral("%1 and %2 lie over each other (%3 x %4 px)")
                              .arg(name(shown[i]), name(shown[j]))
                              .arg(both.width())
                              .arg(both.height());
        }
    }
}

// The texts of `top`'s shown widgets that do not fit their room.
QStringList cutTexts(QWidget *top)
{
    QStringList faults;
    for (QWidget *widget : top->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->width() <= 1)
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const QString text = label->text();
            if (text.trimmed().isEmpty() || label->pixmap(Qt::ReturnByValue).isNull() == false)
                continue;
            QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            const bool rich = label->textFormat() == Qt::RichText
                              || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height() + 1)
                    faults << describe(label, text, label->heightForWidth(label->width()), label->height())
                                  + QStringLiteral(" (height)");
                // A wrapping label breaks between words only: a word wider than the
                // label is cut ("Densit").
                if (!rich) {
                    QTextBoundaryFinder words(QTextBoundaryFinder::Line, text);
                    int from = 0;
                    for (int to = words.toNextBoundary(); to > 0; to = words.toNextBoundary()) {
                        const QString word = text.mid(from, to - from).trimmed();
                        from = to;
                        const int need = textWidth(label->font(), word);
                        if (need > room.width())
                            faults << describe(label, word, need, room.width()) + QStringLiteral(" (a word of \"%1\")").arg(text);
                    }
                }
                continue;
            }
            int need;
            if (rich) {
                QTextDocument document;
                document.setDefaultFont(label->font());
                document.setDocumentMargin(0);
                document.setHtml(text);
                need = qCeil(document.idealWidth());
            } else {
                // Blanks after the text of a label read from the left ("    -    ") are
                // no text a person misses when they lie beyond the edge.
                const bool leading = !(QStyle::visualAlignment(label->layoutDirection(), label->alignment())
                                       & (Qt::AlignRight | Qt::AlignHCenter));
                QString shown = text;
                if (leading)
                    while (!shown.isEmpty() && shown.back().isSpace())
                        shown.chop(1);
                need = textWidth(label->font(), shown);
                // A row lower than its text cuts the letters' ascenders or descenders
                // ("Default Gateway:" without the tail of its "y"): the ink of the text
                // where the label places its lines.
                if (!shown.contains(QLatin1Char('\n')) && !shown.trimmed().isEmpty()) {
                    const QFontMetrics metrics(label->font());
                    const Qt::Alignment align = label->alignment();
                    const int offset = align & Qt::AlignTop      ? 0
                                       : align & Qt::AlignBottom ? room.height() - metrics.height()
                                                                 : (room.height() - metrics.height()) / 2;
                    const int baseline = offset + metrics.ascent();
                    const QRect ink = metrics.tightBoundingRect(shown);
                    if (baseline + ink.top() < 0 || baseline + ink.bottom() > room.height())
                        faults << describe(label, text, ink.height(), room.height()) + QStringLiteral(" (height)");
                }
            }
            if (need > room.width())
                faults << describe(label, text, need, room.width());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            const QString text = withoutMnemonics(button->text());
            if (text.trimmed().isEmpty())
                continue;
            int need = textWidth(button->font(), text);
            if (!button->icon().isNull())
                need += button->iconSize().width() + 4;
            QRect room;
            if (qobject_cast<QPushButton *>(button)) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = text;
                room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                // A small square button whose sheet padding exceeds it draws its
                // sign over the whole face.
                if (room.width() <= 0)
                    room = button->contentsRect();
            } else if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = text;
                room = button->style()->subElementRect(qobject_cast<QCheckBox *>(button) ? QStyle::SE_CheckBoxContents
                                                                                       : QStyle::SE_RadioButtonContents,
                                                       &option, button);
            } else {
                continue;
            }
            if (need > room.width())
                faults << describe(button, text, need, room.width());
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            const QString text = combo->currentText();
            if (text.trimmed().isEmpty() || combo->isEditable())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = false;
            option.frame = combo->hasFrame();
            option.currentText = text;
            const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            int need = textWidth(combo->font(), text);
            if (!combo->itemIcon(combo->currentIndex()).isNull())
                need += combo->iconSize().width() + 4;
            // A name that is data (a setting's, a criterion's) may be shortened with
            // "…" when the box's tip shows it whole; never cut mid-letter. What the box
            // draws is what a person reads.
            drawntext::TextRecorder drawn(combo->size());
            combo->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            // A name of several scripts is drawn in runs ("オフセット コート紙 - ", "FOGRA39L").
            QString shown = drawn.texts().join(QString());
            if (shown.trimmed().isEmpty())
                shown = text;
            if (shown != text) {
                need = textWidth(combo->font(), shown)
                       + (combo->itemIcon(combo->currentIndex()).isNull() ? 0 : combo->iconSize().width() + 4);
                if (!shown.contains(QChar(0x2026)) || combo->toolTip() != text)
                    faults << describe(combo, shown, need, room.width()) + QStringLiteral(" (shortened from \"%1\" without its tip)").arg(text);
            }
            if (need > room.width())
                faults << describe(combo, shown, need, room.width());
            // The open list, as a user who clicks the box sees it.
            if (combo->isEnabled() && combo->count() > 0) {
                combo->showPopup();
                cutItems(combo->view(), combo->objectName() + QStringLiteral(" list"), faults);
                combo->hidePopup();
            }
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            cutHeader(header, faults);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            cutItems(view, view->objectName(), faults);
        } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
            // A tab with neither title nor picture is a blank box a user cannot read.
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && bar->tabText(i).trimmed().isEmpty() && bar->tabIcon(i).isNull())
                    faults << QStringLiteral("%1 tab %2 is blank").arg(bar->parentWidget() ? bar->parentWidget()->objectName() : QString()).arg(i);
            // A tab that does nothing when clicked looks it: its title is drawn unlike
            // those of the tabs that open.
            drawntext::TextRecorder drawn(bar->size());
            bar->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            const QHash<QString, QColor> colours = drawn.colours();
            QSet<QRgb> open;
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && bar->isTabEnabled(i) && i != bar->currentIndex())
                    open.insert(colours.value(withoutMnemonics(bar->tabText(i))).rgb());
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && !bar->isTabEnabled(i)
                    && open.contains(colours.value(withoutMnemonics(bar->tabText(i))).rgb()))
                    faults << QStringLiteral("%1 tab \"%2\" is off but looks like one that opens")
                                  .arg(bar->parentWidget() ? bar->parentWidget()->objectName() : QString(), bar->tabText(i));
        } else if (auto *graphics = qobject_cast<QGraphicsView *>(widget)) {
            // A chart shortens an axis number or title that does not fit its share of
            // the chart to "-10..." or "-10…".
            if (!graphics->scene())
                continue;
            for (QGraphicsItem *item : graphics->scene()->items()) {
                QString text;
                if (auto *rich = qgraphicsitem_cast<QGraphicsTextItem *>(item))
                    text = rich->toPlainText();
                else if (auto *simple = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item))
                    text = simple->text();
                if (item->isVisible() && (text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026))))
                    faults << QStringLiteral("%1 chart text \"%2\" is shortened")
                                  .arg(graphics->objectName().isEmpty()
                                           ? QString::fromLatin1(graphics->metaObject()->className())
                                           : graphics->objectName(),
                                       text);
            }
        } else if (auto *dock = qobject_cast<QDockWidget *>(widget)) {
            // A plain dock title elides what does not fit between its edge and its buttons.
            const QString text = dock->windowTitle();
            if (dock->titleBarWidget() || text.trimmed().isEmpty())
                continue;
            int buttons = dock->width();
            for (QAbstractButton *button : dock->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
                if (button->isVisible() && button->objectName().startsWith(QLatin1String("qt_dockwidget_")))
                    buttons = qMin(buttons, button->x());
            QStyleOptionDockWidget option;
            option.initFrom(dock);
            option.title = text;
            option.rect = QRect(0, 0, buttons, dock->fontMetrics().height() + 4);
            const QRect room = dock->style()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, dock);
            const int need = textWidth(dock->font(), text);
            if (need > room.width())
                faults << describe(dock, text, need, room.width()) + QStringLiteral(" (title)");
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            const QString text = withoutMnemonics(box->title());
            if (text.trimmed().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = text;
            option.subControls = QStyle::SC_GroupBoxLabel | (box->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
            const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, box);
            if (label.right() > box->width())
                faults << describe(box, text, label.right(), box->width());
        }
    }
    overlaps(top, faults);
    faults.removeDuplicates();
    return faults;
}

const QString kMeasurement = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");

// The lists and boxes that offer what the program ships: settings, charts, criteria,
// workflows and tools. Each of their entries reads in the chosen language.
const QStringList kShippedLists{
    QStringLiteral("rulesComboBox"),          QStringLiteral("dockStatusAnalyzeRulesComboBox"),
    QStringLiteral("layoutComboBox"),         QStringLiteral("comboBoxFilter"),
    QStringLiteral("autoExportComboBox"),     QStringLiteral("LABSettingComboBox"),
    QStringLiteral("LINSettingComboBox"),     QStringLiteral("storageSettingsCombobox"),
    QStringLiteral("advProfSettingComboBox"), QStringLiteral("profilerListWidget"),
    QStringLiteral("toolListwidget"),         QStringLiteral("workflowListwidget"),
    QStringLiteral("analyseTableWidget"),     QStringLiteral("toolBar")};

// Names that read the same in English and in German or Japanese: data sets,
// instruments, sizes, notations, and words German takes from English.
const QStringList kSameInEveryLanguage{
    QStringLiteral("FOGRA39L"), QStringLiteral("QUORIN-3"), QStringLiteral("QUORIN-6 (TZ-6)"), QStringLiteral("i1Pro"),
    QStringLiteral("A4"),       QStringLiteral("2D"),       QStringLiteral("LIN"),             QStringLiteral("Desktop"),
    QStringLiteral("Profiler"), QStringLiteral(".."),       QStringLiteral(" - - - ")};

// The entries of the shipped lists and boxes below `top`, by list.
QHash<QString, QStringList> shippedEntries(QWidget *top)
{
    QHash<QString, QStringList> entries;
    for (QWidget *widget : top->findChildren<QWidget *>()) {
        if (!kShippedLists.contains(widget->objectName()) || !widget->isVisible())
            continue;
        QStringList &texts = entries[widget->objectName()];
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (auto *table = qobject_cast<QTableWidget *>(widget)) {
            // The criteria's names.
            for (int row = 0; row < table->rowCount(); ++row)
                if (QTableWidgetItem *item = table->item(row, 1))
                    texts << item->text();
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            for (int row = 0; view->model() && row < view->model()->rowCount(view->rootIndex()); ++row)
                texts << view->model()->index(row, 0, view->rootIndex()).data().toString();
        } else if (auto *bar = qobject_cast<QToolBar *>(widget)) {
            for (QAction *action : bar->actions())
                if (action->isEnabled() && !action->toolTip().isEmpty())
                    texts << action->toolTip();
        }
        texts.removeAll(QString());
    }
    return entries;
}


} // namespace

class tst_CutText : public QObject
{
    Q_OBJECT
    QStringList arguments{QStringLiteral("QUORINtools")};
    std::unique_ptr<CModel> model;
    QStringList faults;
    QTemporaryDir scratch;
    QString language;
    std::vector<std::unique_ptr<QTranslator>> translators;
    // The entries of the shipped lists as English shows them, by screen and list.
    QHash<QString, QSet<QString>> englishEntries;

    // As the program does when the language is chosen: Qt's texts and its own, then
    // the vocabulary the windows fill their lists from.
    void useLanguage(const QString &wanted)
    {
        if (wanted == language)
            return;
        for (const auto &translator : translators)
            QCoreApplication::removeTranslator(translator.get());
        translators.clear();
        auto qt = std::make_unique<QTranslator>();
        if (loadQtTranslation(qt.get(), model->resourcesPath, wanted))
            translators.push_back(std::move(qt));
        auto program = std::make_unique<QTranslator>();
        QVERIFY2(program->load(model->resourcesPath + QLatin1Char('/') + wanted + QStringLiteral(".qm")),
                 qPrintable(wanted));
        translators.push_back(std::move(program));
        for (const auto &translator : translators)
            QCoreApplication::installTranslator(translator.get());
        model->language = wanted;
        (void)model->dataCenter->buildVocabulary(); // always 0
        language = wanted;
    }

    QString screenName(const QString &name) const
    {
        return language + QLatin1Char('_') + name;
    }

    // As the program opened it, then as large as the screen lets it be.
    void openAsShown(QWidget *window, const QString &name)
    {
        if (!window->isVisible())
            window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, 60000));
        for (const QString &fault : screencheck::beyondScreen())
            faults << screenName(name) + QStringLiteral(" as opened: ") + fault;
        window->showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(window->isMaximized(), 10000);
        // The state is set at once; the size comes when the window manager answers: the
        // screen's room less the frame, or the window's largest size.
        const QRect room = window->screen()->availableGeometry();
        const auto filled = [window, room] {
            const QRect frame = window->frameGeometry();
            return window->width() >= qMin(window->maximumWidth(), room.width() - (frame.width() - window->width()))
                   && window->height() >= qMin(window->maximumHeight(), room.height() - (frame.height() - window->height()));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(filled(),
                                  qPrintable(QStringLiteral("%1 x %2 framed in %3 x %4")
                                                 .arg(window->frameGeometry().width())
                                                 .arg(window->frameGeometry().height())
                                                 .arg(room.width())
                                                 .arg(room.height())),
                                  10000);
    }

    void check(QWidget *top, const QString &name)
    {
        QVERIFY(QTest::qWaitForWindowExposed(top, 60000));
        settlePostedEvents();
        for (const QString &fault : screencheck::beyondScreen())
            faults << screenName(name) + QStringLiteral(": ") + fault;
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        top->grab().save(QStringLiteral(QS_SCREENS_DIR "/cuttext_") + screenName(name) + QStringLiteral(".png"));
        for (const QString &fault : cutTexts(top))
            faults << screenName(name) + QStringLiteral(": ") + fault;
        checkShippedNames(top, name);
    }

    // What the program ships reads in the chosen language: an entry of a shipped list
    // that English shows the same is a name left untranslated ("G7 Grayscale").
    void checkShippedNames(QWidget *top, const QString &name)
    {
        const QHash<QString, QStringList> entries = shippedEntries(top);
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            const QString key = name + QLatin1Char('/') + it.key();
            if (language == QLatin1String("en")) {
                for (const QString &text : it.value())
                    englishEntries[key].insert(text);
                continue;
            }
            for (const QString &text : it.value())
                if (englishEntries.value(key).contains(text) && !kSameInEveryLanguage.contains(text))
                    faults << screenName(name) + QStringLiteral(": %1 entry \"%2\" reads in English").arg(it.key(), text);
        }
    }

    // A dock column shorter than what its docks need squeezes the lowest one under the
    // status line, where its foot is lost.
    void checkDockHeights(QWidget *top, const QString &name)
    {
        auto *main = qobject_cast<QMainWindow *>(top);
        QStatusBar *bar = main ? main->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!bar || !bar->isVisible())
            return;
        for (QDockWidget *dock : main->findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (dock->isVisible() && !dock->isFloating() && dock->geometry().bottom() >= bar->geometry().top())
                faults << screenName(name) + QStringLiteral(": dock %1 reaches under the status line (needs %2 px, has %3)")
                                                 .arg(dock->objectName())
                                                 .arg(dock->minimumSizeHint().height())
                                                 .arg(dock->height());
    }

    // Every tab of the bar in view at once: a tab behind the scroll arrows ("Scan")
    // is one a newcomer never finds.
    void checkTabs(QTabWidget *tabs, const QString &name)
    {
        QTabBar *bar = tabs->tabBar();
        for (QToolButton *arrow : bar->findChildren<QToolButton *>())
            if (arrow->isVisible()) {
                faults << screenName(name) + QStringLiteral(": the tab bar scrolls (%1 px for %2 tabs, has %3)")
                                                 .arg(bar->sizeHint().width())
                                                 .arg(bar->count())
                                                 .arg(bar->width());
                break;
            }
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i) && !bar->rect().contains(bar->tabRect(i)))
                faults << screenName(name) + QStringLiteral(": tab \"%1\" lies outside the bar").arg(bar->tabText(i));
        // A page narrower than its controls clips the right-hand ones (a chart's axis).
        if (QWidget *page = tabs->currentWidget())
            if (page->minimumSizeHint().width() > page->width())
                faults << screenName(name) + QStringLiteral(": page \"%1\" needs %2 px, has %3")
                                                 .arg(tabs->tabText(tabs->currentIndex()))
                                                 .arg(page->minimumSizeHint().width())
                                                 .arg(page->width());
    }

    // A table whose columns all belong in view (the Analyze result) shows each whole:
    // a Status column that reaches past the table's edge reads "Stat" until the person
    // scrolls sideways.
    void checkWholeColumns(QTableView *table, const QString &name)
    {
        QHeaderView *header = table->horizontalHeader();
        const int room = table->viewport()->visibleRegion().boundingRect().right() + 1;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int section = header->logicalIndex(visual);
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
                continue;
            const int right = header->sectionPosition(section) + header->sectionSize(section);
            if (right > room)
                faults << screenName(name) + QStringLiteral(": %1 column \"%2\" reaches %3 px, the table shows %4")
                                                 .arg(table->objectName(),
                                                      table->model()->headerData(section, Qt::Horizontal).toString())
                                                 .arg(right)
                                                 .arg(room);
        }
    }

    // Closes the data window out of measuring mode and the instrument window with it.
    void closeMeasuring(CQSVisualizeWindow *window, const QPointer<CQSMeasureWindow> &measure)
    {
        window->measureMode = false;
        window->ui->actionCloseWindow->trigger();
        if (measure)
            measure->close();
        model->measure->ModuleCloseWindow(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void verifyNoFaults()
    {
        const QStringList found = faults;
        faults.clear();
        for (const QString &fault : found)
            qWarning("cut: %s", qPrintable(fault));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit").arg(found.size())));
    }

private slots:
    // Every test runs once per language.
    void initTestCase_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"en", "de", "jp"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void init()
    {
        QFETCH_GLOBAL(QString, language);
        useLanguage(language);
    }

    void initTestCase()
    {
        QVERIFY2(screencheck::waitForWindowManager(), "no window manager frames the windows (tests/underwm.sh)");
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QDir(dataRootPath()).removeRecursively();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        // As the program starts: its font, then Fusion and its style sheet.
        applyProgramFont();
        applyProgramStyle(model->resourcesPath);
    }

    void mainWindow()
    {
        CQSMainWindow window(model.get());
        openAsShown(&window, QStringLiteral("main"));
        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("mainTabwidget"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            check(&window, QStringLiteral("main_%1").arg(i));
        }
        verifyNoFaults();
    }

    void dataWindow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("measuring");
        QTest::addColumn<bool>("measurement");
        const char *pages[] = {"chart", "list", "analyze", "2d", "lin", "scan"};
        for (int i = 0; i < 6; ++i)
            QTest::newRow(pages[i]) << i << false << false;
        QTest::newRow("chart measuring") << 0 << true << false;
        QTest::newRow("2d measuring") << 3 << true << false;
        // A measurement opened: the list's line of its data condition and density.
        QTest::newRow("list measurement") << 1 << false << true;
    }
    void dataWindow()
    {
        QFETCH(int, page);
        QFETCH(bool, measuring);
        QFETCH(bool, measurement);
        QCOMPARE(model->visualize->CreateModuleWindow(), 0);
        CQSVisualizeWindow *window = model->visualize->window;
        openAsShown(window, QStringLiteral("data"));
        if (measurement) {
            // As a measurement under M1, D50/2° shows it.
            SlotHeader &shown = model->dataCenter->slotHeaders[1];
            const SlotHeader before = shown;
            shown.measurementCondition = 1;
            shown.illuminant = 2;
            shown.observer = 0;
            window->updateDensityLabels();
            shown = before;
            QVERIFY(window->ui->labelFilter->text().contains(QStringLiteral("M1")));
        }
        // The default layout with every dock a user meets: the data list and patch
        // colour, the status of the analysis and, while measuring, the device settings.
        window->analyzeMode = true;
        window->measureMode = measuring;
        window->actionRestoreWindow();
        QTabWidget *tabs = window->ui->mainTabwidget;
        tabs->setTabEnabled(page, true);
        tabs->setCurrentIndex(page);
        // The 2D page names the measurement chosen in the data list: one of the shipped
        // chart has the chart's long name.
        if (page == 3) {
            window->currentPath = window->measureDataFolder()
                                  + QStringLiteral("/IT8.7-4 and Media Wedge/IT8.7-4 and Media Wedge_00001.qn2");
            window->LABSettingComboBoxActivated(window->ui->LABSettingComboBox->currentIndex());
        }
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).prepend(QStringLiteral("data_"));
        check(window, name);
        checkTabs(tabs, name);
        if (page == 2)
            checkWholeColumns(window->ui->analyseTableWidget, name);
        verifyNoFaults();
        // The column menu and the list's word headers name them in the chosen language.
        if (page == 1 && language == QLatin1String("de")) {
            QCOMPARE(window->listHeaderActions[16]->text(), QStringLiteral("Spektraldaten"));
            QCOMPARE(window->listModel->horizontalHeaderItem(0)->text(), QStringLiteral("Feld"));
            QCOMPARE(window->listModel->horizontalHeaderItem(1)->text(), QStringLiteral("Reihenfolge"));
        }
        window->measureMode = false;
        window->ui->actionCloseWindow->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The data list in every state its dock takes: as the window opens it, while
    // measuring, with the Analyze tool switched on by its button, at the dock's narrowest,
    // opened from the Commander's Analyze icon, and opened so again after the window was
    // closed (its place kept in the settings). The chart's folder holds three runs of
    // one instrument and two of another, two imports and a copy of one; another folder a
    // single measurement. Each name, read as drawn, reads apart from the others of its
    // folder; with the Analyze tool off it keeps its number too.
    void dataListNames_data()
    {
        QTest::addColumn<bool>("measuring");
        QTest::addColumn<bool>("analyzeButton");
        QTest::addColumn<bool>("narrowest");
        QTest::addColumn<bool>("fromCommander");
        QTest::addColumn<bool>("reopened");
        QTest::newRow("opened") << false << false << false << false << false;
        QTest::newRow("measuring") << true << false << false << false << false;
        QTest::newRow("analyze") << false << true << false << false << false;
        QTest::newRow("analyze_narrowest") << false << true << true << false << false;
        QTest::newRow("commander_analyze") << false << false << false << true << false;
        QTest::newRow("commander_analyze_reopened") << false << false << true << true << true;
    }
    void dataListNames()
    {
        QFETCH(bool, measuring);
        QFETCH(bool, analyzeButton);
        QFETCH(bool, narrowest);
        QFETCH(bool, fromCommander);
        QFETCH(bool, reopened);
        const auto open = [this, fromCommander]() -> CQSVisualizeWindow * {
            // As the Commander's Analyze icon opens the window.
            model->settings->startInAnalyzeMode = fromCommander;
            const int opened = model->visualize->CreateModuleWindow();
            model->settings->startInAnalyzeMode = false;
            return opened == 0 ? model->visualize->window : nullptr;
        };
        const auto close = [this](CQSVisualizeWindow *window) {
            window->measureMode = false;
            window->ui->actionCloseWindow->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        CQSVisualizeWindow *window = open();
        QVERIFY(window);
        // A folder of its own, so that the later states keep the chart's folder as they
        // know it.
        const QString chartFolder = window->measureDataFolder() + QStringLiteral("/IT8.7-4 runs");
        const QString single = window->measureDataFolder() + QStringLiteral("/IT8.7-4 single");
        QVERIFY(QDir().mkpath(chartFolder));
        QVERIFY(QDir().mkpath(single));
        const auto touch = [](const QString &path) {
            QFile file(path);
            return file.exists() || file.open(QIODevice::WriteOnly);
        };
        for (const char *run : {"QUORIN-3_A4_00001", "QUORIN-3_A4_00002", "QUORIN-3_A4_00003", "QUORIN-6_A4_00001",
                                "QUORIN-6_A4_00002"})
            QVERIFY(touch(chartFolder + QStringLiteral("/IT8.7-4_%1.qn2").arg(QLatin1String(run))));
        QVERIFY(touch(single + QStringLiteral("/IT8.7-4_QUORIN-3_A4_00001.qn2")));
        // The runs of the shipped charts' folder as the window names them, beside
        // another chart's: names that differ only far inside.
        const QString shippedRuns = window->measureDataFolder() + QStringLiteral("/IT8.7-4 and Media Wedge");
        for (const char *run : {"IT8.7-4 and Media Wedge_QUORIN-6 (TZ-6)_IT8.7-4_A4_00001",
                                "IT8.7-4 and Media Wedge_QUORIN-6 (TZ-6)_MediaWedge_A4_00001",
                                "IT8.7-4 and Media Wedge_QUORIN-3_MediaWedge_A4_00001",
                                "IT8.7-4_PressCheckMorningShiftWithTheNewInkSet_A4_00001",
                                "IT8.7-4_PressCheckEveningShiftWithTheOldInkSet_A4_00001"})
            QVERIFY(touch(shippedRuns + QLatin1Char('/') + QLatin1String(run) + QStringLiteral(".qn2")));
        // Two imports, and a copy of one named as the window names a second import.
        for (const char *import : {"FOGRA40L_M0", "FOGRA39L_M0"})
            QVERIFY(touch(chartFolder + QLatin1Char('/') + QLatin1String(import) + QStringLiteral(".qn2")));
        const QString import = QStringLiteral("FOGRA39L_M0");
        if (QDir(chartFolder).entryList({import + QStringLiteral("*.qn2")}, QDir::Files).size() < 2)
            QVERIFY(touch(chartFolder + QLatin1Char('/') + CQSVisualizeWindow::freeImportName(chartFolder, import)
                          + QStringLiteral(".qn2")));
        openAsShown(window, QStringLiteral("datalist"));
        if (reopened) {
            close(window);
            window = open();
            QVERIFY(window);
            openAsShown(window, QStringLiteral("datalist"));
        }
        window->measureMode = measuring;
        window->actionRestoreWindow();
        analyzeroad::BoxCatcher boxes;
        if (analyzeButton) {
            // The tool is offered for a chart of three or four channels: the shipped one.
            QVERIFY(instrumentroad::clickDataListEntry(
                window, window->measureDataFolder() + QStringLiteral("/IT8.7-4 and Media Wedge")));
            QTRY_COMPARE(model->dataCenter->patchIds.value(0).size(), 1617);
            QVERIFY(instrumentroad::clickToolBarAction(window, QStringLiteral("Analyze")));
        }
        QCOMPARE(window->analyzeMode, analyzeButton || fromCommander);
        auto *dataList = window->findChild<QTreeView *>(QStringLiteral("treeChartList"));
        auto *files = dataList ? qobject_cast<QFileSystemModel *>(dataList->model()) : nullptr;
        QVERIFY(files);
        for (const QString &folder : {chartFolder, single, shippedRuns}) {
            QTRY_VERIFY(files->index(folder).isValid());
            dataList->expand(files->index(folder));
        }
        QTRY_COMPARE(files->rowCount(files->index(single)), 1);
        QTRY_VERIFY(files->rowCount(files->index(chartFolder)) >= 8);
        settlePostedEvents();
        // Dragged as narrow as the dock goes.
        if (narrowest) {
            window->resizeDocks({window->ui->dockDataList}, {1}, Qt::Horizontal);
            settlePostedEvents();
        }
        const QString state = QStringLiteral("datalist_") + QString::fromLatin1(QTest::currentDataTag());
        check(window, state);
        // The folders unfolded leave the pages the room they need: the Analyze page's
        // settings and the 2D page's rows stay whole beside the list.
        if (window->analyzeMode) {
            QTabWidget *tabs = window->ui->mainTabwidget;
            const int shown = tabs->currentIndex();
            for (const int page : {2, 3}) {
                tabs->setTabEnabled(page, true);
                tabs->setCurrentIndex(page);
                settlePostedEvents();
                check(window, state + (page == 2 ? QStringLiteral("_analyze") : QStringLiteral("_2d")));
                checkTabs(tabs, state);
            }
            tabs->setCurrentIndex(shown);
            settlePostedEvents();
        }
        const QRect viewport = dataList->viewport()->rect();
        for (const QString &folder : {chartFolder, single}) {
            const QModelIndex parent = files->index(folder);
            dataList->scrollTo(files->index(0, 0, parent), QAbstractItemView::PositionAtTop);
            settlePostedEvents();
            QHash<QString, QString> shown;
            for (int row = 0; row < files->rowCount(parent); ++row) {
                const QModelIndex index = files->index(row, 0, parent);
                const QString name = index.data(Qt::DisplayRole).toString();
                const QRect rect = dataList->visualRect(index);
                if (!viewport.contains(rect)) {
                    faults << screenName(state) + QStringLiteral(": \"%1\" is out of view").arg(name);
                    continue;
                }
                drawntext::TextRecorder recorder(dataList->viewport()->size());
                dataList->viewport()->render(&recorder, QPoint(), QRegion(rect), QWidget::DrawChildren);
                const QString drawn = recorder.texts().join(QString());
                // The number and suffix: the name's last word, which the names give up
                // first where an analysis needs the room.
                const QString number = name.mid(name.lastIndexOf(QRegularExpression(QStringLiteral("[_ ]"))) + 1);
                if (!window->analyzeMode && !drawn.contains(number))
                    faults << screenName(state) + QStringLiteral(": \"%1\" reads \"%2\" without \"%3\"").arg(name, drawn, number);
                if (shown.contains(drawn))
                    faults << screenName(state)
                                  + QStringLiteral(": \"%1\" and \"%2\" both read \"%3\"").arg(shown.value(drawn), name, drawn);
                shown.insert(drawn, name);
            }
        }
        for (const QString &folder : {chartFolder, single})
            dataList->collapse(files->index(folder));
        verifyNoFaults();
        close(window);
    }

    // The chart page as a person meets it with the Analyze tool on: the shipped IT8.7/4
    // chart with its measurement imported, the tool switched on by its button and a
    // setting analysed, a patch clicked on the chart and the patch dock on its Data
    // tab. The drift tools are then shown with the zoom and the page buttons, the
    // Status dock narrows the page, and the patch's box is titled with the patch; then
    // the box unfolded in the dock's short column, the docks dragged as narrow and as
    // wide as they go, and the drift check's view switched on.
    void chartPageAnalysed()
    {
        const QString measurement = model->dataCenter->workingFolder
                                    + QStringLiteral("/System/Templates/Analyze/ReferenceFile/ISO/FOGRA40L.txt");
        QVERIFY2(QFile::exists(measurement), qPrintable(measurement));
        analyzeroad::BoxCatcher boxes;
        QCOMPARE(model->visualize->CreateModuleWindow(), 0);
        CQSVisualizeWindow *window = model->visualize->window;
        openAsShown(window, QStringLiteral("chart_analysed"));
        QVERIFY(instrumentroad::clickDataListEntry(
            window, window->measureDataFolder() + QStringLiteral("/IT8.7-4 and Media Wedge")));
        QTRY_COMPARE(model->dataCenter->patchIds.value(0).size(), 1617);
        QVERIFY(analyzeroad::importMeasurement(window, measurement));
        QVERIFY(model->chartView->hasMeasurement());
        QVERIFY(instrumentroad::clickToolBarAction(window, QStringLiteral("Analyze")));
        QVERIFY(window->analyzeToolOn);
        QVERIFY(analyzeroad::chooseSetting(window, QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as")));
        QTRY_VERIFY_WITH_TIMEOUT(window->analysisShown() || window->ui->calculateAnalyzePushButton->isEnabled(), 120000);
        if (!window->analysisShown())
            QTest::mouseClick(window->ui->calculateAnalyzePushButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window->analysisShown(), 120000);

        QTabBar *pages = window->ui->mainTabwidget->tabBar();
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(0).center());
        QCOMPARE(window->ui->mainTabwidget->currentIndex(), 0);
        QGraphicsView *chart = window->ui->CQSgraphicsView;
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        settlePostedEvents();
        // A patch of the page in view, some way into it.
        CQSGraphicsView *page = model->chartView->pages.value(window->currentPage);
        QVERIFY(page);
        int patch = -1;
        for (int candidate = 0, found = 0; candidate < 1617 && found < 8; ++candidate)
            if (page->frameItem(uint(candidate)) && ++found == 8)
                patch = candidate;
        QGraphicsRectItem *frame = page->frameItem(uint(patch));
        QVERIFY(frame);
        const int clicked = frame->data(ChartItemKey::Patch).toInt();
        QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->mapFromScene(frame->sceneBoundingRect().center()));
        QTRY_COMPARE(window->currentPatch, clicked);
        QTabBar *patchTabs = window->ui->tabWidgetPatchWindow->tabBar();
        QTest::mouseClick(patchTabs, Qt::LeftButton, {}, patchTabs->tabRect(2).center());
        QCOMPARE(window->ui->tabWidgetPatchWindow->currentWidget(), window->ui->tabData);
        QTRY_VERIFY(window->ui->groupBoxPatch->isVisible());
        QTRY_VERIFY(window->driftToolWidget->isVisible());
        check(window, QStringLiteral("chart_analysed"));
        checkDockHeights(window, QStringLiteral("chart_analysed"));
        // The patch's box unfolded by its arrow: its rows of ID, sequence and names.
        QGroupBox *box = window->ui->groupBoxPatch;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
        option.features = QStyleOptionFrame::None;
        const QRect arrow = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
        QTRY_VERIFY(box->isChecked());
        check(window, QStringLiteral("chart_analysed_patch_unfolded"));
        checkDockHeights(window, QStringLiteral("chart_analysed_patch_unfolded"));

        QList<QDockWidget *> docks;
        for (QDockWidget *dock : window->findChildren<QDockWidget *>())
            if (dock->isVisible() && !dock->isFloating())
                docks << dock;
        // The docks dragged as narrow as they go, then as wide: the page keeps the room
        // its rows need.
        for (const int width : {1, 2000}) {
            window->resizeDocks(docks, QVector<int>(docks.size(), width).toList(), Qt::Horizontal);
            settlePostedEvents();
            const QString state = QStringLiteral("chart_analysed_docks_") + (width == 1 ? QStringLiteral("narrow") : QStringLiteral("wide"));
            check(window, state);
            checkDockHeights(window, state);
        }
        // The drift check: its view switched on by its box and the factor slid to its
        // widest ("x10").
        QVERIFY(analyzeroad::chooseSetting(window, QStringLiteral("ISO"), QStringLiteral("Drift FOGRA39L.as")));
        QTRY_VERIFY_WITH_TIMEOUT(window->analysisShown() || window->ui->calculateAnalyzePushButton->isEnabled(), 120000);
        if (!window->analysisShown())
            QTest::mouseClick(window->ui->calculateAnalyzePushButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window->analysisShown(), 120000);
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(0).center());
        QCOMPARE(window->ui->mainTabwidget->currentIndex(), 0);
        QTRY_VERIFY(window->ui->driftViewCheckBox->isEnabled());
        QTest::mouseClick(window->ui->driftViewCheckBox, Qt::LeftButton, {}, QPoint(4, window->ui->driftViewCheckBox->height() / 2));
        QVERIFY(window->ui->driftViewCheckBox->isChecked());
        window->ui->driftViewHorizontalSlider->setFocus();
        QTest::keyClick(window->ui->driftViewHorizontalSlider, Qt::Key_End);
        QCOMPARE(window->ui->driftFactorLabel->text(), QStringLiteral("x10"));
        check(window, QStringLiteral("chart_analysed_drift"));
        checkDockHeights(window, QStringLiteral("chart_analysed_drift"));

        // The next language imports it afresh under the same name.
        QDir chartFolder(window->measureDataFolder() + QStringLiteral("/IT8.7-4 and Media Wedge"));
        for (const QString &imported : chartFolder.entryList({QStringLiteral("FOGRA40L*")}, QDir::Files))
            chartFolder.remove(imported);
        window->ui->actionCloseWindow->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        verifyNoFaults();
    }

    // The data window as an analysis leaves it: the whole IT8.7/4 chart measured and
    // imported, the shipped press check run, the Status dock open by itself and, while
    // measuring, the instrument's panel above the data list, which holds the chart's
    // measurements of two instruments. Each page as a person turns to it: the result
    // with its sub-settings folded and unfolded, its columns whole in view, the list's
    // analysis columns, the 2D page's patch counter, the LIN page with each shipped
    // setting.
    void analysedWindow()
    {
        const QString measurement = model->dataCenter->workingFolder
                                    + QStringLiteral("/System/Templates/Analyze/ReferenceFile/ISO/FOGRA40L.txt");
        QVERIFY2(QFile::exists(measurement), qPrintable(measurement));
        QCOMPARE(model->visualize->CreateModuleWindow(), 0);
        CQSVisualizeWindow *window = model->visualize->window;
        // Five measurements of one wedge, told apart by their number only.
        const QString wedges = window->measureDataFolder() + QStringLiteral("/Media Wedge");
        QVERIFY(QDir().mkpath(wedges));
        for (int i = 1; i <= 5; ++i) {
            QFile file(wedges + QStringLiteral("/MediaWedge_QUORIN-3_%1.qn2").arg(i, 5, 10, QLatin1Char('0')));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The chart's measurements of two instruments, told apart in their middle.
        const QString chartFolder = window->measureDataFolder() + QStringLiteral("/IT8.7-4 and Media Wedge");
        for (const char *instrument : {"QUORIN-3", "QUORIN-6"}) {
            QFile file(chartFolder + QStringLiteral("/IT8.7-4_%1_A4_00001.qn2").arg(QLatin1String(instrument)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        openAsShown(window, QStringLiteral("analysed"));
        // The wedge's folder opened in the data list, its five files in view.
        QVERIFY(instrumentroad::clickDataListEntry(window, wedges));
        auto *dataList = window->findChild<QTreeView *>(QStringLiteral("treeChartList"));
        auto *files = dataList ? qobject_cast<QFileSystemModel *>(dataList->model()) : nullptr;
        QVERIFY(files);
        dataList->expand(files->index(wedges));
        QTRY_COMPARE(files->rowCount(files->index(wedges)), 5);
        window->ui->mainTabwidget->setTabEnabled(2, true);
        window->ui->mainTabwidget->setCurrentWidget(window->ui->tabAnalyze);
        // The shipped chart chosen in the data list, then its measurement imported
        // through the menu's command, under the condition it was measured in.
        QVERIFY(instrumentroad::clickDataListEntry(
            window, window->measureDataFolder() + QStringLiteral("/IT8.7-4 and Media Wedge")));
        QTRY_COMPARE(model->dataCenter->patchIds.value(0).size(), 1617);
        dataList->expand(files->index(chartFolder));
        QTRY_VERIFY(files->rowCount(files->index(chartFolder)) >= 2);
        window->importMeasurementAction->setEnabled(true);
        analyzeroad::importMeasurement(window, measurement);
        QVERIFY(model->chartView->hasMeasurement());
        // The shipped coated check, chosen in its lists.
        QVERIFY(analyzeroad::chooseSetting(window, QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as")));
        QTRY_VERIFY_WITH_TIMEOUT(window->analysisShown(), 120000);
        // Calculated with the button, as a person does after choosing.
        if (window->ui->autoCalculateCheckBox->isChecked())
            QTest::mouseClick(window->ui->autoCalculateCheckBox, Qt::LeftButton, {},
                              QPoint(4, window->ui->autoCalculateCheckBox->height() / 2));
        window->model->analyze->clearOutcome();
        QTest::mouseClick(window->ui->calculateAnalyzePushButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(window->analysisShown(), 120000);
        QVERIFY(window->ui->analyseTableWidget->rowCount() > 1);
        window->analyzeMode = true;
        window->measureMode = true;
        window->actionRestoreWindow();
        QTabWidget *tabs = window->ui->mainTabwidget;
        const auto turnTo = [tabs](int page) {
            tabs->setTabEnabled(page, true);
            tabs->setCurrentIndex(page);
        };

        turnTo(2);
        QTableWidget *table = window->ui->analyseTableWidget;
        check(window, QStringLiteral("analysed_analyze"));
        checkWholeColumns(table, QStringLiteral("analysed_analyze"));
        // A shortened name is whole in its tip.
        {
            const QString whole = QStringLiteral("IT8.7-4_QUORIN-6_A4_00001.qn2");
            const QPoint at = dataList->visualRect(files->index(chartFolder + QLatin1Char('/') + whole)).center();
            QHelpEvent tip(QEvent::ToolTip, at, dataList->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(dataList->viewport(), &tip);
            QTRY_COMPARE(QToolTip::text(), whole);
            QToolTip::hideText();
        }
        // Unfolded, the sub-settings leave the result its rows (the page scrolls).
        auto *arrow = window->findChild<QLabel *>(QStringLiteral("subSettingArrow"));
        QVERIFY(arrow);
        QTest::mouseClick(arrow, Qt::LeftButton);
        QVERIFY(window->ui->analyzeSubSettingGroupBox->isVisible());
        check(window, QStringLiteral("analysed_analyze_unfolded"));
        checkWholeColumns(table, QStringLiteral("analysed_analyze_unfolded"));
        const int rowsShown = table->viewport()->height() / qMax(1, table->rowHeight(0));
        if (rowsShown < 2)
            faults << screenName(QStringLiteral("analysed_analyze_unfolded"))
                          + QStringLiteral(": the result shows %1 row(s) of %2").arg(rowsShown).arg(table->rowCount());
        QTest::mouseClick(arrow, Qt::LeftButton);
        // The data list widened by hand as far as it goes: the page keeps the names of
        // its lists and the setting's name reads apart from the others of its folder.
        {
            const int listWidth = window->ui->dockDataList->width();
            window->resizeDocks({window->ui->dockDataList}, {2000}, Qt::Horizontal);
            settlePostedEvents();
            check(window, QStringLiteral("analysed_analyze_list_wide"));
            window->resizeDocks({window->ui->dockDataList}, {listWidth}, Qt::Horizontal);
            settlePostedEvents();
        }
        // The G7 grey check and the US web setting, each calculated: their criteria
        // ("Graubalance CMY", "明度のドリフト") and the Status dock's setting name.
        const std::pair<QString, QString> others[] = {
            {QStringLiteral("G7 Verify"), QStringLiteral("G7 Grayscale.as")},
            {QStringLiteral("ISO"), QStringLiteral("US Web Coated TR003.as")},
            {QStringLiteral("ISO"), QStringLiteral("Drift FOGRA39L.as")},
            {QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as")}};
        for (const auto &[folder, file] : others) {
            QVERIFY2(analyzeroad::chooseSetting(window, folder, file), qPrintable(file));
            // Calculated by itself, or by the button where it waits for a click.
            QTRY_VERIFY_WITH_TIMEOUT(window->analysisShown() || window->ui->calculateAnalyzePushButton->isEnabled(), 120000);
            if (!window->analysisShown())
                QTest::mouseClick(window->ui->calculateAnalyzePushButton, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(window->analysisShown(), 120000);
            const QString state = QStringLiteral("analysed_analyze_") + QString(file).remove(QStringLiteral(".as")).replace(QLatin1Char(' '), QLatin1Char('_'));
            check(window, state);
            checkWholeColumns(table, state);
            // The G7 check's curves on the LIN page: each legend entry whole, and the
            // grey's curves named apart from the black's.
            if (file == QLatin1String("G7 Grayscale.as")) {
                turnTo(4);
                QComboBox *linSetting = window->ui->LINSettingComboBox;
                analyzeroad::choose(linSetting, linSetting->findData(QStringLiteral("G7 Verify")));
                const QString lin = QStringLiteral("analysed_lin_g7_verify_curves");
                settlePostedEvents();
                check(window, lin);
                for (QtCharts::QChart *chart : {window->linLeftChart, window->linRightChart}) {
                    QStringList labels;
                    for (QtCharts::QLegendMarker *marker : chart->legend()->markers())
                        if (marker->isVisible())
                            labels << marker->label();
                    if (labels.size() < 3)
                        faults << screenName(lin) + QStringLiteral(": the legend names %1 curve(s)").arg(labels.size());
                    for (const QString &label : qAsConst(labels)) {
                        if (label.contains(QChar(0x2026)) || label.contains(QLatin1String("...")))
                            faults << screenName(lin) + QStringLiteral(": legend entry \"%1\" is shortened").arg(label);
                        if (labels.count(label) > 1 || labels.count(label.simplified()) > 1)
                            faults << screenName(lin) + QStringLiteral(": two curves are named \"%1\"").arg(label);
                    }
                    QStringList apart;
                    for (const QString &label : qAsConst(labels))
                        apart << label.simplified();
                    apart.removeDuplicates();
                    if (apart.size() != labels.size())
                        faults << screenName(lin) + QStringLiteral(": curves named alike: %1").arg(labels.join(QStringLiteral(" | ")));
                }
                turnTo(2);
            }
        }

        // The chart's folder folded, then unfolded by a click on its arrow as a person
        // opens it: the data list takes no room the pages need, on the Analyze page with
        // its result and on the 2D page.
        {
            const QModelIndex folder = files->index(chartFolder);
            dataList->collapse(folder);
            settlePostedEvents();
            dataList->scrollTo(folder);
            const QRect row = dataList->visualRect(folder);
            QTest::mouseClick(dataList->viewport(), Qt::LeftButton, {},
                              QPoint(row.left() - dataList->indentation() / 2, row.center().y()));
            QTRY_VERIFY(dataList->isExpanded(folder));
            settlePostedEvents();
            for (const int page : {2, 3}) {
                turnTo(page);
                settlePostedEvents();
                const QString state = QStringLiteral("analysed_folder_unfolded_%1").arg(page == 2 ? QStringLiteral("analyze") : QStringLiteral("2d"));
                check(window, state);
                if (page == 2)
                    checkWholeColumns(table, state);
            }
        }

        // The chart page after the analysis.
        turnTo(0);
        check(window, QStringLiteral("analysed_chart"));

        turnTo(1);
        check(window, QStringLiteral("analysed_list"));
        // The analysis columns at the list's end, as scrolling sideways shows them.
        window->listTable->horizontalScrollBar()->setValue(window->listTable->horizontalScrollBar()->maximum());
        check(window, QStringLiteral("analysed_list_end"));
        // Degrees are written with the degree sign, not the ordinal indicator.
        if (window->ui->labelFilter->text().contains(QChar(0x00BA)))
            faults << screenName(QStringLiteral("analysed_list")) + QStringLiteral(": \"%1\" writes degrees with \"º\"")
                                                                     .arg(window->ui->labelFilter->text());

        turnTo(3);
        check(window, QStringLiteral("analysed_2d"));
        // The counter names the last patch whole.
        const QString last = window->ui->sliderPatchRightLabel->text();
        const QFontMetrics metrics(window->ui->sliderPatchRightLabel->font());
        if (last != QLatin1String("1617") || metrics.horizontalAdvance(last) > window->ui->sliderPatchRightLabel->contentsRect().width())
            faults << screenName(QStringLiteral("analysed_2d")) + QStringLiteral(": the patch counter shows \"%1\" in %2 px for 1617")
                                                                   .arg(last).arg(window->ui->sliderPatchRightLabel->contentsRect().width());

        turnTo(4);
        QComboBox *lin = window->ui->LINSettingComboBox;
        for (int i = 1; i < lin->count(); ++i) {
            lin->setCurrentIndex(i);
            emit lin->activated(i);
            check(window, QStringLiteral("analysed_lin_") + lin->itemData(i).toString().replace(QLatin1Char(' '), QLatin1Char('_')));
        }
        checkTabs(tabs, QStringLiteral("analysed"));

        // The chart's measurements of the two instruments opened in turn from the data
        // list: the Status dock and the Analyze page name each, read as drawn, so that
        // the two read apart ("IT8.7-4_QU…_00001.qn2" named both).
        {
            const QStringList imports = QDir(chartFolder).entryList({QStringLiteral("FOGRA40L*.qn2")}, QDir::Files);
            QVERIFY(!imports.isEmpty());
            QHash<QString, QString> dockShown, pageShown;
            for (const char *instrument : {"QUORIN-3", "QUORIN-6"}) {
                const QString name = QStringLiteral("IT8.7-4_%1_A4_00001.qn2").arg(QLatin1String(instrument));
                const QString path = chartFolder + QLatin1Char('/') + name;
                QFile::remove(path);
                QVERIFY(QFile::copy(chartFolder + QLatin1Char('/') + imports.first(), path));
                QVERIFY(instrumentroad::clickDataListEntry(window, path));
                QTRY_VERIFY(model->chartView->hasMeasurement());
                turnTo(2);
                QVERIFY(window->ui->dockStatusWidget->isVisible());
                settlePostedEvents();
                const QString state = QStringLiteral("analysed_status_") + QLatin1String(instrument);
                check(window, state);
                const QString dock = drawntext::drawnTexts(window->ui->dockMeasureFileLabel).join(QString());
                const QString page = drawntext::drawnTexts(window->ui->measureFileNameLabel).join(QString());
                for (const auto &[shown, where, text] :
                     {std::tuple{&dockShown, QStringLiteral("Status dock"), dock},
                      std::tuple{&pageShown, QStringLiteral("Analyze page"), page}}) {
                    if (text.isEmpty())
                        faults << screenName(state) + QStringLiteral(": the %1 names no data").arg(where);
                    else if (shown->contains(text))
                        faults << screenName(state)
                                      + QStringLiteral(": the %1 reads \"%2\" for both \"%3\" and \"%4\"")
                                            .arg(where, text, shown->value(text), name);
                    shown->insert(text, name);
                }
            }
        }
        // The chart alone opened from the data list: no verdict stays, and G7 Verify on
        // the LIN tab says what it needs, in the language chosen.
        QVERIFY(instrumentroad::clickDataListEntry(window, chartFolder));
        QTRY_VERIFY(!model->chartView->hasMeasurement());
        QVERIFY(!window->analysisShown());
        QCOMPARE(window->ui->statusTextLabel->text(), QString());
        QVERIFY(!window->ui->reportPushButton->isEnabled() && !window->ui->labelPushButton->isEnabled());
        turnTo(4);
        {
            QComboBox *linSetting = window->ui->LINSettingComboBox;
            analyzeroad::choose(linSetting, linSetting->findData(QStringLiteral("G7 Verify")));
            QCOMPARE(window->statusLabel->text(),
                     CQSVisualizeWindow::tr("G7 Verify needs a measurement: choose one in the data list."));
            check(window, QStringLiteral("analysed_lin_needs_measurement"));
        }
        // The next language imports it afresh under the same name.
        QDir chart(window->measureDataFolder() + QStringLiteral("/IT8.7-4 and Media Wedge"));
        for (const QString &imported : chart.entryList({QStringLiteral("FOGRA40L*")}, QDir::Files))
            chart.remove(imported);
        window->measureMode = false;
        window->ui->actionCloseWindow->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        verifyNoFaults();
    }

    // While measuring for real: the instrument found, connected and handed over by OK in
    // the instrument window; the instrument's panel then sits above the
    // data list and narrows the pages between the docks.
    void measuringMode_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::newRow("QUORIN-3") << QStringLiteral("QUORIN-3");
        QTest::newRow("TZ-6") << QStringLiteral("QUORIN-6 (TZ-6)");
    }
    void measuringMode()
    {
        QFETCH(QString, instrument);
        // Nobody at the instruments: nothing is measured while the window is looked at.
        qputenv("QS_SIM_PERSON", "off");
        simbench::reset();
        QCOMPARE(model->measure->CreateModuleWindow(), 0);
        QPointer<CQSMeasureWindow> measure = model->measure->measureWindow;
        QVERIFY(measure);
        measure->show();
        auto *devices = measure->findChild<QComboBox *>(QStringLiteral("deviceComboBox"));
        QVERIFY(devices);
        if (!instrumentroad::connectInstrument(measure, instrument)) {
            QStringList entries;
            for (int i = 0; i < devices->count(); ++i)
                entries << devices->itemText(i);
            QFAIL(qPrintable(entries.join(QLatin1String(" | "))));
        }
        auto *calibrateButton = measure->findChild<QPushButton *>(QStringLiteral("calibratePushButton"));
        auto *ok = measure->findChild<QPushButton *>(QStringLiteral("okPushButton"));
        QVERIFY(calibrateButton && ok);
        // The QUORIN-3's configuration page (its network rows), as its button opens it.
        auto *configuration = measure->findChild<QPushButton *>(QStringLiteral("configurationPushButton"));
        if (configuration && configuration->isVisible() && configuration->isEnabled()) {
            QTest::mouseClick(configuration, Qt::LeftButton);
            auto *quorin = measure->findChild<QWidget *>(QStringLiteral("QUORINconfiguration"));
            auto *tz6 = measure->findChild<QWidget *>(QStringLiteral("TZ6configuration"));
            QTRY_VERIFY((quorin && quorin->isVisible()) || (tz6 && tz6->isVisible()));
            check(measure, QStringLiteral("measure_configuration_") + QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char('-')));
            QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("setCancelPushButton")), Qt::LeftButton);
        }
        QVERIFY(QTest::qWaitFor([&] { return ok->isEnabled() || calibrateButton->isEnabled(); }, 20000));
        if (!ok->isEnabled())
            QTest::mouseClick(calibrateButton, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return ok->isEnabled(); }, 20000));
        QTest::mouseClick(ok, Qt::LeftButton);
        CQSVisualizeWindow *window = model->visualize->window;
        QVERIFY(window && window->measureMode);
        openAsShown(window, QStringLiteral("data measuring"));
        const QString name = QStringLiteral("measuring_") + QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char('-'));
        QTabWidget *tabs = window->ui->mainTabwidget;
        // The shipped chart chosen in the data list: the chart page's lists then hold
        // the catalogue's names ("IT8.7/4 (1617 patches)").
        QVERIFY(instrumentroad::clickDataListEntry(
            window, window->measureDataFolder() + QStringLiteral("/IT8.7-4 and Media Wedge")));
        QTRY_VERIFY(!window->ui->layoutComboBox->currentText().isEmpty());
        // The chart page as the hand-over shows it, then the pages a user turns to
        // while measuring, in the room the docks leave them.
        for (const int page : {0, 1, 3, 4}) {
            tabs->setTabEnabled(page, true);
            tabs->setCurrentIndex(page);
            check(window, name + QStringLiteral("_%1").arg(page));
        }
        checkTabs(tabs, name);
        closeMeasuring(window, measure);
        verifyNoFaults();
    }

    // The shipped G7 chart measured patch by patch by the person at the QUORIN-3: the
    // patch window then shows the values of a measured patch, and the tab bar between
    // the docks still shows every page.
    void measuredChart()
    {
        qputenv("QS_SIM_PERSON", "off");
        qputenv("QS_SIM_PACE_MS", "20");
        simbench::reset();
        QCOMPARE(model->measure->CreateModuleWindow(), 0);
        QPointer<CQSMeasureWindow> measure = model->measure->measureWindow;
        QVERIFY(measure);
        measure->show();
        QVERIFY(instrumentroad::connectInstrument(measure, QStringLiteral("QUORIN-3")));
        QVERIFY(instrumentroad::calibrate(measure, QStringLiteral("QUORIN-3")));
        QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
        CQSVisualizeWindow *window = model->visualize->window;
        QVERIFY(window && window->measureMode);
        openAsShown(window, QStringLiteral("data measured"));
        const QString folder = window->measureDataFolder() + QStringLiteral("/G7 Grey Ramps");
        const QStringList before = QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files);
        QVERIFY(instrumentroad::clickDataListEntry(window, folder));
        // The person measures once the chart is chosen, not the one an earlier
        // measurement left open.
        instrumentroad::setPersonActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files).size() > before.size(),
                                 60000);
        instrumentroad::setPersonActive(false);
        QTRY_VERIFY(model->chartView->hasMeasurement());
        QTRY_VERIFY(window->ui->groupBoxPatch->isVisible());
        // The tab bar once the window has settled, as the person looks at it.
        const QString name = QStringLiteral("data_measured");
        check(window, name);
        checkTabs(window->ui->mainTabwidget, name);
        closeMeasuring(window, measure);
        verifyNoFaults();
    }

    // The data window's dialogs, as they open over it.
    void dialogs_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"import", "export_reference", "filter", "analyze_results", "rename"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void dialogs()
    {
        QFETCH(QString, kind);
        QCOMPARE(model->visualize->CreateModuleWindow(), 0);
        CQSVisualizeWindow *window = model->visualize->window;
        std::unique_ptr<QDialog> dialog;
        if (kind == QLatin1String("analyze_results")) {
            // As a workflow's Analyze step shows its results.
            window->analyzeResultsDialog = window->buildAnalyzeResultsDialog(QStringLiteral("Press_00001.qn2"),
                                                                             QStringLiteral("Offset Coated"));
            window->analyzeResultsDialog->show();
            check(window->analyzeResultsDialog, QStringLiteral("dialog_") + kind);
            window->releaseAnalyzeResultsDialog();
            window->ui->actionCloseWindow->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            verifyNoFaults();
            return;
        }
        if (kind == QLatin1String("rename")) {
            // The Rename box after a replace question was declined, proposing a copy's
            // name: the name whole in its field, not scrolled to its end.
            const QString proposal = QStringLiteral("FOGRA39L_M0 copy.txt");
            QString shown;
            QTimer::singleShot(0, this, [this, kind, &shown] {
                auto *input = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
                if (!input)
                    return;
                check(input, QStringLiteral("dialog_") + kind);
                auto *edit = input->findChild<QLineEdit *>();
                QStyleOptionFrame option;
                option.initFrom(edit);
                const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
                // The field's own margin of two pixels on each side.
                if (edit->fontMetrics().horizontalAdvance(edit->text()) > room.width() - 4)
                    faults << screenName(QStringLiteral("dialog_rename")) + QStringLiteral(": \"%1\" needs %2 px, the field shows %3")
                                                                     .arg(edit->text())
                                                                     .arg(edit->fontMetrics().horizontalAdvance(edit->text()))
                                                                     .arg(room.width() - 4);
                shown = edit->text();
                input->reject();
            });
            bool ok = true;
            windowprompts::askName(window, window->tr("Rename"), proposal, &ok);
            QCOMPARE(shown, proposal);
            window->ui->actionCloseWindow->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            verifyNoFaults();
            return;
        }
        if (kind == QLatin1String("import")) {
            if (!QFile::exists(kMeasurement))
                QSKIP("icc-profiles-free is not installed");
            const QString measurement = scratch.path() + QStringLiteral("/FOGRA39L.txt");
            QVERIFY(QFile::exists(measurement) || QFile::copy(kMeasurement, measurement));
            dialog = std::make_unique<ImportMeasurementFileDialog>(model.get(), measurement, window);
        } else if (kind == QLatin1String("export_reference")) {
            dialog = std::make_unique<ExportReferenceDialog>(model.get(), window, QStringLiteral("nil"), QString(), 0, window);
        } else {
            // Two of the person's own filters, named alike and with the time each was
            // saved: the one chosen reads apart from the other in the dialog's width.
            const QString own = CQSFilterDialog::userFilterFolder(model.get());
            QVERIFY(QDir().mkpath(own));
            QFile shipped(CQSFilterDialog::systemFilterFolder(model.get()) + QStringLiteral("/Gamut.lvs"));
            QVERIFY(shipped.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(shipped.readAll());
            for (const char *name : {"Press proof coated sheet side A", "Press proof coated sheet side B"}) {
                QFile file(own + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".lvs"));
                QVERIFY(file.open(QIODevice::WriteOnly));
                QString named = text;
                named.replace(QRegularExpression(QStringLiteral("<Name>[^<]*</Name>")),
                              QStringLiteral("<Name>%1</Name>").arg(QLatin1String(name)));
                file.write(named.toUtf8());
            }
            auto *filter = new CQSFilterDialog(model.get(), window);
            dialog.reset(filter);
            auto *list = filter->findChild<QComboBox *>(QStringLiteral("filterSettingDialogComboBox"));
            QVERIFY(list && list->count() > filter->customEntryIndex() + 2);
            analyzeroad::choose(list, list->count() - 1);
        }
        dialog->show();
        check(dialog.get(), QStringLiteral("dialog_") + kind);
        dialog->reject();
        dialog.reset();
        window->ui->actionCloseWindow->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        verifyNoFaults();
    }

    // The first page of each shipped workflow, as a double click on the Commander tab
    // opens it.
    void workflowWindow_data()
    {
        QTest::addColumn<QString>("script");
        for (const char *script : {"Daily", "Linearization", "Press Check", "Printer Profile"})
            QTest::newRow(script) << QString::fromLatin1(script);
    }
    void workflowWindow()
    {
        QFETCH(QString, script);
        const QString path = model->dataCenter->workingFolder + QStringLiteral("/Command/Workflow/") + script
                             + QStringLiteral(".ws");
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QCOMPARE(model->workflow->CreateModuleWindow(), 0);
        model->workflow->runScript(path);
        QPointer<CQSWorkflowWindow> window = model->workflow->window;
        QVERIFY(window);
        openAsShown(window, QStringLiteral("workflow"));
        check(window, QStringLiteral("workflow_") + QString(script).replace(QLatin1Char(' '), QLatin1Char('_')));
        model->workflow->ModuleCloseWindow(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        verifyNoFaults();
    }

    // SpectroConfigTool's dialogs, as the tool shows them: its own font, no style sheet.
    void configTool_data()
    {
        QTest::addColumn<QString>("dialog");
        for (const char *dialog : {"language", "choose_instrument", "settings"})
            QTest::newRow(dialog) << QString::fromLatin1(dialog);
    }
    void configTool()
    {
        QFETCH(QString, dialog);
        if (language == QLatin1String("de"))
            QSKIP("the tool speaks English and Japanese only");
        const QString sheet = qApp->styleSheet();
        qApp->setStyleSheet(QString());
        simbench::reset();
        simbench::configure("quorin3=2");
        auto ctrl = std::make_shared<CRuvUdo_Ctrl>();
        ctrl->GetPortList();
        ConnectSelectDialog choose;
        choose.setSdkCtrl(ctrl);
        std::unique_ptr<QDialog> shown;
        if (dialog == QLatin1String("language")) {
            shown = std::make_unique<LangSelectDialog>();
        } else if (dialog == QLatin1String("choose_instrument")) {
            choose.show();
        } else {
            auto settings = std::make_unique<InitSettingDialog>();
            settings->setSdkCtrl(ctrl);
            settings->setConnectSelectDialog(&choose);
            settings->connectAndReadDevice(0, true);
            shown = std::move(settings);
        }
        QDialog *top = shown ? shown.get() : &choose;
        top->show();
        check(top, QStringLiteral("configtool_") + dialog);
        // The language box is titled with a word, not with the key behind it.
        if (auto *box = top->findChild<QGroupBox *>(QStringLiteral("langselgrpBox")))
            QVERIFY2(box->title() != QLatin1String("LanguageType"), qPrintable(box->title()));
        top->hide();
        shown.reset();
        qApp->setStyleSheet(sheet);
        verifyNoFaults();
    }

    void measureWindow()
    {
        QCOMPARE(model->measure->CreateModuleWindow(), 0);
        QPointer<CQSMeasureWindow> window = model->measure->measureWindow;
        QVERIFY(window);
        openAsShown(window, QStringLiteral("measure"));
        check(window, QStringLiteral("measure"));
        verifyNoFaults();
        window->close();
        model->measure->ModuleCloseWindow(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void profilerWindow()
    {
        QCOMPARE(model->profiler->CreateModuleWindow(), 0);
        QPointer<CQSProfilerWindow> window = model->profiler->window;
        QVERIFY(window);
        // At the size it opens with, then as large as the screen lets it be.
        window->show();
        check(window, QStringLiteral("profiler_easy_opened"));
        openAsShown(window, QStringLiteral("profiler"));
        check(window, QStringLiteral("profiler_easy"));
        verifyNoFaults();

        // The Advanced page opens only once a destination was chosen in a file dialog.
        if (!QFile::exists(kMeasurement))
            QSKIP("icc-profiles-free is not installed");
        QListWidget *list = window->ui->profilerListWidget;
        // Found by its file: the list shows it by its name in the chosen language.
        QListWidgetItem *printer = nullptr;
        for (int row = 0; row < list->count() && !printer; ++row)
            if (list->item(row)->data(Qt::UserRole + 1).toString() == QLatin1String("Printer CMYK.ps"))
                printer = list->item(row);
        QVERIFY(printer);
        list->scrollToItem(printer);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(printer).center());
        // Measurement files are chosen as text.
        const QString measurement = scratch.path() + QStringLiteral("/FOGRA39L.txt");
        QVERIFY(QFile::exists(measurement) || QFile::copy(kMeasurement, measurement));
        answerFileDialog(measurement);
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        QVERIFY(!window->ui->destinationInfo->text().isEmpty());
        // The Easy tab with a setting chosen and its measurement named: the profile is
        // named after the measurement in every language.
        check(window, QStringLiteral("profiler_easy_chosen"));
        QCOMPARE(window->ui->nameLineEdit->text(), QStringLiteral("FOGRA39L.icc"));
        QTabBar *tabs = window->ui->mainTabwidget->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(window->ui->mainTabwidget->currentIndex(), 1);
        check(window, QStringLiteral("profiler_advanced"));
        // The page scrolls down at 720 pixels, but never sideways.
        auto *page = window->findChild<QScrollArea *>(QStringLiteral("advancedScrollArea"));
        QVERIFY(page);
        QVERIFY(!page->horizontalScrollBar()->isVisible());
        verifyNoFaults();

        // A build from there, as the first storage setting says: the profile in the data
        // folder and its copy in the colour folder, which the ticked copy box shows.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QVERIFY(window->ui->saveCopyCheckBox->isChecked());
        QCOMPARE(window->ui->saveCopyComboBox->currentData(Qt::ToolTipRole).toString(), window->saveCopyPath);
        QVERIFY(!window->ui->saveCopyComboBox->currentText().trimmed().isEmpty());
        const QString profile = window->storagePath + QStringLiteral("/FOGRA39L.icc");
        const QString copy = window->saveCopyPath + QStringLiteral("/FOGRA39L.icc");
        // Older files of both names: one question, before the build, names both by
        // their folders, whole.
        for (const QString &older : {profile, copy}) {
            QFile file(older);
            QVERIFY2(file.open(QIODevice::WriteOnly) && file.write("older") == 5, qPrintable(older));
        }
        QStringList asked;
        {
            const auto answering = replacecheck::answerEachWithYes([&](QMessageBox *box) {
                asked << box->text();
                check(box, QStringLiteral("profiler_replace"));
            });
            QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        }
        QCOMPARE(asked.size(), 1);
        const QString question = QString(asked.first()).remove(QLatin1Char('\n'));
        QVERIFY2(question.contains(profile) && question.contains(copy), qPrintable(asked.first()));
        QCOMPARE(window->lastRunResult, 0);
        QVERIFY2(window->shownStatus().contains(QLatin1Char('\n')), qPrintable(window->shownStatus()));
        // The window as the build left it: every label whole beside the two-line result,
        // and the setting still chosen for the next build.
        check(window, QStringLiteral("profiler_built"));
        QVERIFY(printer->isSelected());
        QVERIFY(window->ui->mainTabwidget->isTabVisible(1));
        QVERIFY(window->ui->startPushbutton->isEnabled());
        verifyNoFaults();

        // The longest result: paper copies that nothing tells apart are averaged and
        // named below it, every label still whole.
        const QString paper = scratch.path() + QStringLiteral("/TR002 paper.txt");
        if (!QFile::exists(paper)) {
            const QByteArray apart = tr002PaperReadApart();
            QVERIFY(!apart.isEmpty());
            QFile written(paper);
            QVERIFY(written.open(QIODevice::WriteOnly) && written.write(apart) == apart.size());
        }
        answerFileDialog(paper);
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(window->ui->nameLineEdit->text(), QStringLiteral("TR002 paper.icc"));
        QTest::mouseClick(window->ui->saveCopyCheckBox, Qt::LeftButton, {},
                          QPoint(6, window->ui->saveCopyCheckBox->height() / 2));
        QVERIFY(!window->ui->saveCopyCheckBox->isChecked());
        QFile::remove(window->storagePath + QStringLiteral("/TR002 paper.icc"));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        QVERIFY2(window->shownStatus().count(QLatin1Char('\n')) >= 2, qPrintable(window->shownStatus()));
        check(window, QStringLiteral("profiler_copies_kept"));
        window->hide();
        verifyNoFaults();
        // Closed without a question, so the next language builds it anew.
        model->profiler->ModuleCloseWindow(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The settings whose inputs stand tallest (a link's pure inks, a linearisation's
    // options), with a measurement of a long path and a result on two lines: every
    // label stays whole at the size the window opens with and as large as it gets, the
    // inputs scroll instead ("FOGRA39L_M0.qn2" read "FOGRA39L M0.an2").
    void profilerTallestInputs()
    {
        QCOMPARE(model->profiler->CreateModuleWindow(), 0);
        QPointer<CQSProfilerWindow> window = model->profiler->window;
        QVERIFY(window);
        window->show();
        QListWidget *list = window->ui->profilerListWidget;
        auto *result = window->findChild<QLabel *>(QStringLiteral("statusMessageLabel"));
        QVERIFY(result);
        for (const QString &file : {QStringLiteral("DeviceLink - CMYK.ps"), QStringLiteral("Linearization"),
                                    QStringLiteral("G7Lin - CMYK.ps")}) {
            QListWidgetItem *item = nullptr;
            for (int row = 0; row < list->count() && !item; ++row)
                if (list->item(row)->data(Qt::UserRole + 1).toString() == file)
                    item = list->item(row);
            QVERIFY2(item, qPrintable(file));
            window->actionListItemDoubleClicked(item);
            if (!file.endsWith(QLatin1String(".ps")))
                continue;
            window->ui->destinationInfo->setText(dataRootPath()
                                                 + QStringLiteral("/Data/Tool/Measure/IT8.7-4 and Media Wedge/FOGRA39L_M0.qn2"));
            result->setText(QStringLiteral("Profiling OK: %1/Data/Tool/Profiler/FOGRA39L_M0.icc\nCopy: %2/FOGRA39L_M0.icc")
                                .arg(dataRootPath(), window->saveCopyPath));
            check(window, QStringLiteral("profiler_tallest_") + file);
            window->showMaximized();
            QTRY_VERIFY(window->isMaximized());
            check(window, QStringLiteral("profiler_tallest_maximized_") + file);
            window->showNormal();
        }
        window->hide();
        verifyNoFaults();
        model->profiler->ModuleCloseWindow(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(tst_CutText)
#include "tst_cuttext.moc"

