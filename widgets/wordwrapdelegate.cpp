#include "wordwrapdelegate.h"

namespace {

constexpr QChar kWordJoiner(0x2060);

bool isJapanese(QChar c)
{
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        // The long-vowel mark and the iteration mark belong to no one script.
        return c.unicode() == 0x30FC || c.unicode() == 0x3005 || c.unicode() == 0xFF70;
    }
}

// The places between words: spaces, the middle dot and the Japanese comma and stop.
bool separates(QChar c)
{
    return c.isSpace() || c.unicode() == 0x200B || c.unicode() == 0x30FB || c.unicode() == 0x3001
           || c.unicode() == 0x3002 || c == kWordJoiner;
}

} // namespace

bool WordWrapDelegate::insideWord(QChar before, QChar after)
{
    return !separates(before) && !separates(after) && (isJapanese(before) || isJapanese(after));
}

QString WordWrapDelegate::joinWords(const QString &text)
{
    QString joined;
    joined.reserve(text.size() + text.size() / 2);
    for (int i = 0; i < text.size(); ++i) {
        if (i > 0 && insideWord(text.at(i - 1), text.at(i)) && !text.at(i).isLowSurrogate())
            joined += kWordJoiner;
        joined += text.at(i);
    }
    return joined;
}

QString WordWrapDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    return joinWords(QStyledItemDelegate::displayText(value, locale));
}
