/*
 * Turns patch values and cell contents into text. patchGroups() collects words from a table and
 * from its own tests on the device values, then trims the last separator. fileCellText() builds on
 * cellText(), so its test of the first character sees text already freed of tabs and line breaks.
 */
#include "datawindow/views/listviewtext.h"

#include "core/qstables.h"
#include "core/filenames.h"

namespace ListViewText {

namespace {

// Reduces a channel to its two ends for the table lookup: with full at 255, 0 and 255 stay and 128
// becomes -1. The comparison is exact, so 254.9 is not full.
float classOf(float value, float full)
{
    if (value == 0.0f)
        return 0.0f;
    if (value == full)
        return full;
    return -1.0f;
}

} // namespace

QString patchGroups(const float *v, int n)
{
    QString text;
    if (n == 3) {
        for (const auto &row : rgbPatchGroups) {
            if (classOf(v[0], 255) == row.r && classOf(v[1], 255) == row.g && classOf(v[2], 255) == row.b)
                text += QLatin1String(row.name) + QLatin1String(", ");
        }
        const float r = v[0], g = v[1], b = v[2];
        // One channel is full and the other two are equal but strictly between the ends: 255, 128,
        // 128 gives Wt_R. Pure white and black match no branch here.
        if (r == 255 && g == b && g != 0 && g != 255)
            text += QLatin1String("Wt_R, ");
        else if (g == 255 && r == b && r != 0 && r != 255)
            text += QLatin1String("Wt_G, ");
        else if (b == 255 && r == g && r != 0 && r != 255)
            text += QLatin1String("Wt_B, ");
        else if (r == g && g == b && r != 0 && r != 255)
            text += QLatin1String("Grey-rgb, ");
        if (r == 0 || r == 255 || g == 0 || g == 255 || b == 0 || b == 255)
            text += QLatin1String("Gamut.");
    } else if (n == 4) {
        for (const auto &row : cmykPatchGroups) {
            if (classOf(v[0], 100) == row.c && classOf(v[1], 100) == row.m && classOf(v[2], 100) == row.y
                && classOf(v[3], 100) == row.k)
                text += QLatin1String(row.name) + QLatin1String(", ");
        }
        const float c = v[0], m = v[1], y = v[2], k = v[3];
        // The inks mirror the RGB case: 0, 40, 40, 0 is a tint of red.
        if (c == 0 && k == 0 && m == y && m != 0 && m != 100)
            text += QLatin1String("Wt_R, ");
        else if (m == 0 && k == 0 && c == y && c != 0 && c != 100)
            text += QLatin1String("Wt_G, ");
        else if (y == 0 && k == 0 && c == m && c != 0 && c != 100)
            text += QLatin1String("Wt_B, ");
        else if (c == m && m == y && k == 0 && c != 0 && c != 100)
            text += QLatin1String("Grey-3c, ");
        // An ink at zero counts only without black: 0, 50, 50, 0 gets the word and 0, 50, 50, 20
        // does not, while a full ink counts with any black.
        if (c == 100 || m == 100 || y == 100 || ((c == 0 || m == 0 || y == 0) && k == 0))
            text += QLatin1String("Gamut.");
    } else {
        return QStringLiteral("N");
    }
    // Gamut is appended last and ends in a dot, the other endings are a comma and a blank: "Wt_R,
    // Gamut." loses one character, "Grey-3c, " two. Chopping an empty text leaves it empty.
    if (text.contains(QLatin1Char('.')))
        text.chop(1);
    else
        text.chop(2);
    return text.isEmpty() ? QStringLiteral("N") : text;
}

QString cellText(const QVariant &display)
{
    if (!display.isValid())
        return QString();
    // Qt's own conversion: doubles as the shortest text that reads back the same.
    QString text = display.toString();
    for (QChar &ch : text)
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    return text;
}

QString fileCellText(const QVariant &display)
{
    QString text = cellText(display);
    if (text.isEmpty())
        return text;
    const QChar first = text.at(0);
    if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') || first == QLatin1Char('@')) {
        // A negative number such as -12.5 stays as it is, whereas -abc becomes '-abc.
        bool number = false;
        text.toDouble(&number);
        if (!number)
            text.prepend(QLatin1Char('\''));
    }
    return text;
}

QString csvFileName(const QString &chosen)
{
    return FileNames::withExtension(chosen, QStringLiteral(".csv"));
}

} // namespace ListViewText
