#pragma once
// The names under the icons of the launcher and setting lists wrap between words. Qt
// breaks Japanese between any two kana or kanji, which cuts a word in two
// ("プリンタープロファイ" / "ル"). This delegate joins the letters of each Japanese
// word, so that a name breaks at its spaces, where Japanese separates the words of a
// compound name (or at a middle dot "・" or a comma "、"). A word wider than the
// whole line still breaks where it must.
#include <QStyledItemDelegate>

class WordWrapDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;

    // `text` with a word joiner between the letters of each Japanese word.
    static QString joinWords(const QString &text);
    // True where a Japanese line may break between `before` and `after` only by
    // cutting a word.
    static bool insideWord(QChar before, QChar after);
};
