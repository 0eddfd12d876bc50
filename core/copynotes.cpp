/*
 * Turns notes about the copies of patches printed more than once into translated text.
 * copyNotesText() splits them into copies set aside and copies kept, and the total of both decides
 * whether a group is worded note by note or summed up in one line. The wording functions share
 * small helpers for patch names, Lab values and mean shifts, so a figure looks the same wherever
 * it appears.
 */
#include "core/copynotes.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// More than this many notes are summed up, one line for each kind.
constexpr int namedOneByOne = 4;
// The library keeps a copy that moves its patch's mean by more than this, and names it.
constexpr double moveLimit = 1.0;

// A copy without an id is named by its row alone: row 12 gives "row 12", and with the id A7 "patch
// A7 (row 12)".
QString patchText(const QString &id, int row)
{
    if (id.isEmpty())
        return QCoreApplication::translate("CopyNotes", "row %1").arg(row);
    return QCoreApplication::translate("CopyNotes", "patch %1 (row %2)").arg(id).arg(row);
}

QString labText(const double *lab)
{
    // QString::number() writes a decimal point whatever the language shown: 52.34, -3.18 and 10
    // give "L* 52.3 a* -3.2 b* 10.0".
    return QStringLiteral("L* %1 a* %2 b* %3")
        .arg(QString::number(lab[0], 'f', 1), QString::number(lab[1], 'f', 1), QString::number(lab[2], 'f', 1));
}

QString moveText(double move)
{
    return QString::number(move, 'f', 2);
}

QString setAsideText(const CopyNote &n)
{
    const QString text = n.byNeighbours
        ? QCoreApplication::translate("CopyNotes", "%1 (%2) set aside as misread: %3, where %4, which agrees with its neighbours, reads %5")
        : QCoreApplication::translate("CopyNotes", "%1 (%2) set aside as misread: %3, where %4, which agrees with the other copies, reads %5");
    // One arg() call fills all markers in a single pass, so a "%1" inside an id or a device text
    // stays as it is. A translation may reorder the markers but has to keep their numbers.
    return text.arg(patchText(n.id, n.row), n.device, labText(n.lab), patchText(n.otherId, n.otherRow), labText(n.otherLab));
}

// Only the first note is worded in full, and its byNeighbours alone picks the sentence. The count
// includes that first copy.
QString setAsideManyText(int count, const CopyNote &n)
{
    const QString text = n.byNeighbours
        ? QCoreApplication::translate("CopyNotes",
                                      "%1 copies of patches printed more than once set aside as misread, each beyond the copy that "
                                      "agrees with the other copies or with its neighbours; the first, %2 (%3): %4, where %5, which "
                                      "agrees with its neighbours, reads %6")
        : QCoreApplication::translate("CopyNotes",
                                      "%1 copies of patches printed more than once set aside as misread, each beyond the copy that "
                                      "agrees with the other copies or with its neighbours; the first, %2 (%3): %4, where %5, which "
                                      "agrees with the other copies, reads %6");
    return text.arg(QString::number(count), patchText(n.id, n.row), n.device, labText(n.lab), patchText(n.otherId, n.otherRow),
                    labText(n.otherLab));
}

QString keptText(const CopyNote &n)
{
    const bool within = n.kind == CopyNote::KeptWithinSpread;
    const QString head = patchText(n.id, n.row);
    // A single other copy can be named by id and row. Several have no one row to name, so the
    // second pair of sentences leaves that marker out and takes six values instead of seven.
    if (n.others == 1) {
        const QString text = within
            ? QCoreApplication::translate("CopyNotes",
                                          "%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where %6 "
                                          "reads %7; the copies lie within the file's usual spread between copies")
            : QCoreApplication::translate("CopyNotes",
                                          "%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where %6 "
                                          "reads %7; neither the other copies nor the neighbouring patches tell which is right");
        return text.arg(head, n.device, QString::number(n.copies), moveText(n.deltaE00), labText(n.lab),
                        patchText(n.otherId, n.otherRow), labText(n.otherLab));
    }
    const QString text = within
        ? QCoreApplication::translate("CopyNotes",
                                      "%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where the other "
                                      "copies read %6 in the middle; the copies lie within the file's usual spread between copies")
        : QCoreApplication::translate("CopyNotes",
                                      "%1 (%2) kept although it moves the mean of its %3 copies by %4 Delta E00: %5, where the other "
                                      "copies read %6 in the middle; neither the other copies nor the neighbouring patches tell "
                                      "which is right");
    return text.arg(head, n.device, QString::number(n.copies), moveText(n.deltaE00), labText(n.lab), labText(n.otherLab));
}

// The list must not be empty, since the result of max_element() is dereferenced at once;
// copyNotesText() passes two or more. Among equal largest moves the first note is named.
QString keptManyText(const QVector<const CopyNote *> &kept)
{
    const CopyNote *most =
        *std::max_element(kept.begin(), kept.end(), [](const CopyNote *a, const CopyNote *b) { return a->deltaE00 < b->deltaE00; });
    // Selects one of three endings: of 6 kept notes, 0 within the spread gives the first, 6 the
    // second, and 2 the mixed one, which states the 2.
    const int within = static_cast<int>(
        std::count_if(kept.begin(), kept.end(), [](const CopyNote *n) { return n->kind == CopyNote::KeptWithinSpread; }));
    // The number of notes is printed as a number of patches, which relies on one kept note for
    // each patch. The limit is only quoted here and filters nothing, so it has to match the one
    // the notes were made with.
    const QString count = QString::number(kept.size()), limit = QString::number(moveLimit, 'f', 1),
                  patch = patchText(most->id, most->row), move = moveText(most->deltaE00);
    if (within == 0)
        return QCoreApplication::translate("CopyNotes",
                                           "the copies of %1 patches printed more than once are averaged although one copy of each moves "
                                           "its patch's mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; neither the other "
                                           "copies nor the neighbouring patches tell which copies are right")
            .arg(count, limit, patch, most->device, move);
    if (within == kept.size())
        return QCoreApplication::translate("CopyNotes",
                                           "the copies of %1 patches printed more than once are averaged although one copy of each moves "
                                           "its patch's mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; their copies lie "
                                           "within the file's usual spread between copies")
            .arg(count, limit, patch, most->device, move);
    return QCoreApplication::translate("CopyNotes",
                                       "the copies of %1 patches printed more than once are averaged although one copy of each moves "
                                       "its patch's mean by more than %2 Delta E00, most %3 (%4), by %5 Delta E00; of those, %6 lie "
                                       "within the file's usual spread between copies, and for the others neither the other copies "
                                       "nor the neighbouring patches tell which copies are right")
        .arg(count, limit, patch, most->device, move, QString::number(within));
}

} // namespace

QString copyNotesText(const CopyNotes &notes)
{
    // These point into the caller's notes, which must stay unchanged until the text is built.
    QVector<const CopyNote *> aside, kept;
    for (const CopyNote &n : notes)
        (n.kind == CopyNote::SetAside ? aside : kept).append(&n);
    // Both kinds count together: 3 set aside and 2 kept make 5, so each becomes one line, while 4
    // notes in all are still worded one by one.
    const bool many = aside.size() + kept.size() > namedOneByOne;
    QStringList lines;
    // A lone note of its kind keeps its full sentence, as the summary speaks of several copies.
    if (many && aside.size() > 1) {
        lines << setAsideManyText(aside.size(), *aside.first());
    } else {
        for (const CopyNote *n : qAsConst(aside))
            lines << setAsideText(*n);
    }
    if (many && kept.size() > 1) {
        lines << keptManyText(kept);
    } else {
        for (const CopyNote *n : qAsConst(kept))
            lines << keptText(*n);
    }
    // No notes give an empty string.
    return lines.join(QLatin1Char('\n'));
}
