#include "widgets/elidedname.h"

#include <algorithm>
#include <functional>

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeView>
#include <QComboBox>
#include <QCursor>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QEvent>
#include <QLabel>
#include <QFontMetrics>
#include <QStyle>
#include <QVector>
#include <QSet>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QApplication>
#include <QPointer>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>

namespace {

// Keeps the whole name of one label and fits it again whenever the label is resized.
class ElidedName : public QObject
{
public:
    explicit ElidedName(QLabel *label) : QObject(label), label(label)
    {
        setObjectName(QStringLiteral("elidedName"));
        label->installEventFilter(this);
    }

    void setName(const QString &text, const QStringList &beside)
    {
        name = text;
        others = beside;
        fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == label && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const int room = label->contentsRect().width() - 2 * label->margin();
        QString shown = name;
        if (label->isVisible() && room > 0)
            shown = others.isEmpty() ? label->fontMetrics().elidedText(name, Qt::ElideMiddle, room)
                                     : shortenApart(name, others, label->fontMetrics(), room);
        if (label->text() != shown)
            label->setText(shown);
        label->setToolTip(shown == name ? QString() : name);
    }

    QLabel *label;
    QString name;
    QStringList others;
};

// The box is drawn again whenever its current entry changes, even one chosen with the
// box's signals blocked: the tip follows then.
class WholeNameTip : public QObject
{
public:
    explicit WholeNameTip(QComboBox *box) : QObject(box), box(box)
    {
        setObjectName(QStringLiteral("wholeNameTip"));
        box->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == box && (event->type() == QEvent::Paint || event->type() == QEvent::ToolTip))
            follow();
        if (watched == box && event->type() == QEvent::Paint && paintShortened())
            return true;
        return QObject::eventFilter(watched, event);
    }

    // A name longer than the box's field is drawn shortened in its middle with "…"
    // rather than cut off mid-letter; the tip holds it whole.
    bool paintShortened()
    {
        if (box->isEditable() || box->currentIndex() < 0)
            return false;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = box->hasFrame();
        option.subControls = QStyle::SC_All;
        option.currentText = box->currentText();
        option.currentIcon = box->itemIcon(box->currentIndex());
        option.iconSize = box->iconSize();
        if (box->view() && box->view()->isVisible())
            option.state |= QStyle::State_On;
        if (box->testAttribute(Qt::WA_UnderMouse))
            option.activeSubControls = box->style()->hitTestComplexControl(
                QStyle::CC_ComboBox, &option, box->mapFromGlobal(QCursor::pos()), box);
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const int room = field.width() - (option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4);
        if (room <= 0 || box->fontMetrics().horizontalAdvance(option.currentText) <= room)
            return false;
        // Shortened as the data list shortens its names, apart from the box's other
        // entries; measured as a whole line, runs of several scripts (Japanese and Latin
        // letters) included.
        const QString whole = option.currentText;
        QStringList others;
        for (int i = 0; i < box->count(); ++i)
            if (i != box->currentIndex())
                others << box->itemText(i);
        for (int width = room; width > 0; width -= 2) {
            option.currentText = shortenApart(whole, others, box->fontMetrics(), width);
            if (box->fontMetrics().horizontalAdvance(option.currentText) <= room)
                break;
        }
        QStylePainter painter(box);
        painter.setPen(box->palette().color(QPalette::Text));
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return true;
    }

    void follow()
    {
        if (box->toolTip() != box->currentText())
            box->setToolTip(box->currentText());
    }

private:
    QComboBox *box;
};

} // namespace

void showElidedName(QLabel *label, const QString &name, const QStringList &others)
{
    if (!label)
        return;
    auto *elided = label->findChild<ElidedName *>(QStringLiteral("elidedName"), Qt::FindDirectChildrenOnly);
    if (!elided) {
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(0);
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        elided = new ElidedName(label);
    }
    elided->setName(name, others);
}

void keepWholeNameInTip(QComboBox *box)
{
    if (!box || box->findChild<WholeNameTip *>(QStringLiteral("wholeNameTip"), Qt::FindDirectChildrenOnly))
        return;
    new WholeNameTip(box);
}

namespace {

// Words of a file name end at these; the rest ("IT8.7-4", "QUORIN-3", "00001.qn2") is read whole.
bool separates(QChar c)
{
    return c == QLatin1Char('_') || c == QLatin1Char(' ');
}

// The name with the letters not kept left out, each run of them standing as one "…"; a
// run of separators alone is shown as it stands, being no wider.
QString withGaps(const QString &name, const QVector<bool> &keep)
{
    QString shown;
    for (int i = 0; i < name.size();) {
        if (keep.at(i)) {
            shown += name.at(i++);
            continue;
        }
        int end = i;
        bool separatorsOnly = true;
        for (; end < name.size() && !keep.at(end); ++end)
            separatorsOnly = separatorsOnly && separates(name.at(end));
        shown += separatorsOnly && i > 0 && end < name.size() ? name.mid(i, end - i) : QString(QChar(0x2026));
        i = end;
    }
    return shown;
}

} // namespace

namespace {

// A name as its words, and the words it cannot give up among the others of its folder.
struct ApartWords
{
    QVector<QPair<int, int>> words; // [start, end) of each word
    QVector<bool> keep;             // per letter
    // Per word: its first letter that differs from the same word of another name
    // ("3" of "QUORIN-3" beside "QUORIN-6"); the word's start where none was compared.
    QVector<int> differsFrom;
};

QVector<bool> withWord(const QVector<QPair<int, int>> &words, QVector<bool> marks, int w)
{
    for (int i = words.at(w).first; i < words.at(w).second; ++i)
        marks[i] = true;
    return marks;
}

ApartWords essentials(const QString &name, const QStringList &others, bool withLast)
{
    ApartWords result;
    const int n = name.size();
    for (int i = 0; i < n;) {
        if (separates(name.at(i))) {
            ++i;
            continue;
        }
        int end = i;
        while (end < n && !separates(name.at(end)))
            ++end;
        result.words.append({i, end});
        i = end;
    }
    const QVector<QPair<int, int>> &words = result.words;
    for (const auto &word : words)
        result.differsFrom << word.second;
    const auto differsAt = [&result, &words](int w, int letter) {
        result.differsFrom[w] = qMin(result.differsFrom.at(w), qBound(words.at(w).first, letter, words.at(w).second - 1));
    };
    // Where the name differs from each other one: between the start and the end they
    // share; a name that is another one with letters left out differs at the letters
    // around the place where those stand. Any word there tells the two apart.
    QVector<bool> keep(n, false);
    QVector<QVector<int>> tellers;
    QSet<int> kept;
    const auto wordsOf = [](const QString &text) {
        return text.split(QRegularExpression(QStringLiteral("[_ ]+")), Qt::SkipEmptyParts);
    };
    QStringList own;
    for (const auto &word : words)
        own << name.mid(word.first, word.second - word.first);
    for (const QString &other : others) {
        if (other == name)
            continue;
        // A name of the same make (runs of one chart) differs in a word or two: the
        // instrument, the number, the condition. Every such word stays, so that the
        // run reads with its instrument and its number ("…QUORIN-3…00003.qn2").
        const QStringList theirs = wordsOf(other);
        if (theirs.size() == own.size()) {
            QVector<int> differing;
            for (int w = 0; w < own.size(); ++w)
                if (own.at(w) != theirs.at(w))
                    differing << w;
            if (!differing.isEmpty() && differing.size() <= 2) {
                for (const int w : qAsConst(differing)) {
                    kept.insert(w);
                    const QString &mine = own.at(w);
                    const QString &their = theirs.at(w);
                    int same = 0;
                    while (same < mine.size() && same < their.size() && mine.at(same) == their.at(same))
                        ++same;
                    differsAt(w, words.at(w).first + same);
                }
                continue;
            }
        }
        const int common = qMin(n, other.size());
        int start = 0;
        while (start < common && name.at(start) == other.at(start))
            ++start;
        int end = 0;
        while (end < common - start && name.at(n - 1 - end) == other.at(other.size() - 1 - end))
            ++end;
        int from = start;
        int to = n - end;
        if (from >= to) {
            from = qMax(0, start - 1);
            to = qMin(n, start + 1);
        }
        QVector<int> apart;
        for (int w = 0; w < words.size(); ++w)
            if (words.at(w).first < to && words.at(w).second > from) {
                apart << w;
                // A name that differs before this word already reads apart by its
                // start; one that differs only from inside it, by the letters from there.
                if (from > words.at(w).first)
                    differsAt(w, from);
            }
        // Only separators differ ("a_b", "a b"): they are kept themselves.
        if (apart.isEmpty()) {
            for (int i = from; i < to; ++i)
                keep[i] = true;
        } else {
            tellers << apart;
        }
    }
    // The last word is kept whatever the others are: a measurement's number stands
    // there ("00003.qn2"), and a name that lost it reads as its neighbours do.
    if (withLast && !words.isEmpty())
        kept.insert(words.size() - 1);
    // The closest names first: a name that differs in one word alone needs that word; one
    // that differs throughout is told apart by whichever word is kept already.
    std::sort(tellers.begin(), tellers.end(),
              [](const QVector<int> &a, const QVector<int> &b) { return a.size() < b.size(); });
    for (const QVector<int> &apart : qAsConst(tellers)) {
        bool told = false;
        for (const int w : apart)
            told = told || kept.contains(w);
        if (told)
            continue;
        // Of several, the word nearest the name's end: numbers and instruments stand there.
        kept.insert(apart.last());
    }
    for (const int w : qAsConst(kept))
        keep = withWord(words, keep, w);
    // A word kept for no difference of its own (the number of a name alone in its
    // kind) is kept whole.
    for (int w = 0; w < words.size(); ++w)
        if (result.differsFrom.at(w) >= words.at(w).second)
            result.differsFrom[w] = words.at(w).first;
    result.keep = keep;
    return result;
}

} // namespace

QString leastApart(const QString &name, const QStringList &others, bool withNumber)
{
    const ApartWords apart = essentials(name, others, withNumber);
    return apart.keep.contains(false) ? withGaps(name, apart.keep) : name;
}

QString shortenApart(const QString &name, const QStringList &others, const QFontMetrics &metrics, int room)
{
    if (metrics.horizontalAdvance(name) <= room)
        return name;
    const auto width = [&](const QVector<bool> &marks) { return metrics.horizontalAdvance(withGaps(name, marks)); };
    ApartWords apart = essentials(name, others, true);
    // Narrower than that (a dock the person narrowed), the words that tell the name
    // apart win over its number.
    if (width(apart.keep) > room)
        apart = essentials(name, others, false);
    const QVector<QPair<int, int>> &words = apart.words;
    QVector<bool> keep = apart.keep;
    if (width(keep) > room && keep.contains(true)) {
        // Narrower still (a list whose dock cannot grow, a long name), each word that
        // tells the name apart keeps its letters from the first that differs on
        // ("…3…1.qn2" beside "…6…1.qn2"), and as many before it as the room takes: a cut
        // through the middle of the name would take the differing letters with it.
        QVector<bool> tight(keep.size(), false);
        for (int i = 0; i < name.size(); ++i)
            tight[i] = keep.at(i) && separates(name.at(i));
        for (int w = 0; w < words.size(); ++w)
            for (int i = apart.differsFrom.at(w); keep.at(words.at(w).first) && i < words.at(w).second; ++i)
                tight[i] = true;
        if (width(tight) > room)
            return metrics.elidedText(withGaps(name, tight), Qt::ElideMiddle, room);
        // The number and suffix read whole first.
        for (int w = words.size() - 1; w >= 0; --w) {
            for (int i = apart.differsFrom.at(w) - 1; keep.at(words.at(w).first) && i >= words.at(w).first; --i) {
                QVector<bool> wider = tight;
                wider[i] = true;
                if (width(wider) > room)
                    break;
                tight = wider;
            }
        }
        keep = tight;
    } else if (width(keep) > room) {
        return metrics.elidedText(name, Qt::ElideMiddle, room);
    }
    // The room left shows more of the name: its first word, its last (the number and the
    // suffix), then the others in their order.
    QVector<int> more;
    for (int w = 0; w < words.size(); ++w)
        more << w;
    if (more.size() > 1)
        more.move(more.size() - 1, 1);
    for (const int w : qAsConst(more)) {
        const QVector<bool> wider = withWord(words, keep, w);
        if (width(wider) <= room)
            keep = wider;
    }
    if (!keep.contains(true))
        return metrics.elidedText(name, Qt::ElideMiddle, room);
    return withGaps(name, keep);
}

namespace {

// The names of `parent`'s rows that the tree shows, in row order.
QStringList shownNames(const QTreeView *tree, const QModelIndex &parent, int column)
{
    QStringList names;
    const QAbstractItemModel *model = tree->model();
    for (int row = 0; row < model->rowCount(parent); ++row)
        if (!tree->isRowHidden(row, parent))
            names << model->index(row, column, parent).data(Qt::DisplayRole).toString();
    return names;
}

} // namespace

int apartNamesWidth(const QTreeView *tree, bool withNumbers)
{
    if (!tree || !tree->model())
        return 0;
    const QAbstractItemModel *model = tree->model();
    const QFontMetrics metrics = tree->fontMetrics();
    // Besides its text an entry draws its icon, each with the focus frame's margin on
    // both sides (the item delegate's layout).
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const int icon = tree->iconSize().isValid() ? tree->iconSize().width()
                                                : tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    int need = 0;
    std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int depth) {
        const QStringList names = shownNames(tree, parent, 0);
        int at = 0;
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if (tree->isRowHidden(row, parent))
                continue;
            const QModelIndex index = model->index(row, 0, parent);
            const QString &text = names.at(at++);
            QStringList others = names;
            others.removeAt(at - 1);
            const int indent = tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
            const bool withIcon = !index.data(Qt::DecorationRole).isNull();
            const int least = metrics.horizontalAdvance(leastApart(text, others, withNumbers)) + 2 * margin
                              + (withIcon ? icon + 2 * margin : 0) + 1;
            need = qMax(need, indent + least);
            if (tree->isExpanded(index))
                walk(index, depth + 1);
        }
    };
    walk(tree->rootIndex(), 0);
    return need;
}

ApartNamesDelegate::ApartNamesDelegate(QSize rowSize) : CRowHeightCustom(rowSize) {}

void ApartNamesDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painting = index;
    CRowHeightCustom::paint(painter, option, index);
    painting = QPersistentModelIndex();
}

void ApartNamesDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                     const QString &text) const
{
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int room = rect.width() - 2 * margin;
    const QModelIndex index = painting;
    if (!index.isValid() || text.contains(QLatin1Char('\n')) || option.fontMetrics.horizontalAdvance(text) <= room) {
        shortened.remove(painting);
        CRowHeightCustom::drawDisplay(painter, option, rect, text);
        return;
    }
    // The names shown beside it: its folder's entries that the tree does not hide, in a
    // window around it wide enough for any folder a person reads through.
    const QAbstractItemModel *model = index.model();
    const QModelIndex parent = index.parent();
    const auto *tree = qobject_cast<const QTreeView *>(widget);
    const int rows = model->rowCount(parent);
    constexpr int reach = 500;
    QStringList others;
    for (int row = qMax(0, index.row() - reach); row < qMin(rows, index.row() + reach + 1); ++row) {
        if (row == index.row() || (tree && tree->isRowHidden(row, parent)))
            continue;
        others << model->index(row, index.column(), parent).data(Qt::DisplayRole).toString();
    }
    shortened.insert(painting);
    CRowHeightCustom::drawDisplay(painter, option, rect, shortenApart(text, others, option.fontMetrics, room));
}

bool ApartNamesDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid() && shortened.contains(index)) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
        return true;
    }
    return CRowHeightCustom::helpEvent(event, view, option, index);
}

namespace {

// The names a legend draws, as its entries show them now.
void drawnLegendNames(const QGraphicsItem *item, QStringList &names)
{
    for (const QGraphicsItem *child : item->childItems()) {
        if (const auto *text = qgraphicsitem_cast<const QGraphicsTextItem *>(child)) {
            if (text->isVisible())
                names << text->toPlainText();
        }
        drawnLegendNames(child, names);
    }
}

void fitLegendNames(QtCharts::QChart *chart)
{
    QtCharts::QLegend *legend = chart->legend();
    QList<QtCharts::QLegendMarker *> shown;
    for (QtCharts::QLegendMarker *marker : legend->markers())
        if (marker->isVisible() && marker->series())
            shown << marker;
    if (shown.isEmpty() || !legend->isVisible() || legend->geometry().width() <= 0 || !legend->layout()
        || legend->property("fittingNames").toBool())
        return;
    legend->setProperty("fittingNames", true);
    const QFontMetrics metrics(legend->font());
    QStringList names;
    int widest = 0;
    for (QtCharts::QLegendMarker *marker : qAsConst(shown)) {
        names << marker->series()->name();
        widest = qMax(widest, metrics.horizontalAdvance(names.last()));
    }
    // The legend lays its entries out in the room it has and cuts the longest names
    // at their ends ("F1...", "UserIllu..."); each name gets a room of its own until
    // none is cut, shortened so that the words and letters that tell it apart stay.
    const auto show = [&](const QStringList &labels) {
        for (int i = 0; i < shown.size(); ++i)
            if (shown.at(i)->label() != labels.at(i))
                shown.at(i)->setLabel(labels.at(i));
        // Laid out at once in the room the legend has, as it will be drawn.
        legend->layout()->setGeometry(legend->layout()->geometry());
        // The entries draw their names as rich text, blanks run together.
        QSet<QString> whole;
        for (const QString &label : labels)
            whole.insert(label.simplified());
        QStringList drawn;
        drawnLegendNames(legend, drawn);
        for (const QString &text : qAsConst(drawn))
            if (!whole.contains(text.simplified()))
                return false;
        return true;
    };
    if (!show(names)) {
        for (int each = widest - 1; each > 0; --each) {
            QStringList labels;
            for (int i = 0; i < names.size(); ++i) {
                QStringList others = names;
                others.removeAt(i);
                labels << shortenApart(names.at(i), others, metrics, each);
            }
            if (show(labels))
                break;
        }
    }
    legend->setProperty("fittingNames", false);
}

} // namespace

void keepLegendNamesApart(QtCharts::QChart *chart)
{
    if (!chart)
        return;
    QtCharts::QLegend *legend = chart->legend();
    if (!legend->property("namesKeptApart").toBool()) {
        legend->setProperty("namesKeptApart", true);
        QPointer<QtCharts::QChart> watched(chart);
        QObject::connect(legend, &QGraphicsWidget::geometryChanged, legend, [watched] {
            if (watched)
                fitLegendNames(watched);
        });
    }
    fitLegendNames(chart);
}
