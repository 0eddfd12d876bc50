#pragma once

#include <QString>
#include <QVector>

// The attribute text of a patch lists its attribute words separated by commas
// ("Center, Gamut"). A filter names one whole word: "Center" finds that patch,
// "Cent" or "Center, Gamut" do not.
inline bool patchHasAttribute(const QString &attributeText, const QString &word)
{
    const QString wanted = word.trimmed();
    if (wanted.isEmpty())
        return false;
    const QVector<QStringRef> words = attributeText.splitRef(QLatin1Char(','));
    for (const QStringRef &w : words) {
        if (w.trimmed() == wanted)
            return true;
    }
    return false;
}

// The first patch whose attribute text holds the word; -1 when none does.
inline int firstPatchWithAttribute(const QVector<QString> &attributeTexts, const QString &word)
{
    for (int i = 0; i < attributeTexts.size(); ++i) {
        if (patchHasAttribute(attributeTexts.at(i), word))
            return i;
    }
    return -1;
}
