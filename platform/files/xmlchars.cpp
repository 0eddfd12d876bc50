/*
 * Classifies each character by length, with 0 for a bad one, scans for the first bad one and
 * replaces from there on a copy, one code unit for one, so the length stays.
 */
#include "platform/files/xmlchars.h"

namespace XmlChars {

namespace {

// The length of the XML character at `i` (1, or 2 for a surrogate pair); 0 when XML 1.0
// cannot hold it.
int xmlCharacterAt(const QChar *chars, int size, int i)
{
    const ushort c = chars[i].unicode();
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
    if (c < 0xD800)
        return 1;
    // A high surrogate at the last index gives 0, as the bound is tested before the partner is
    // read.
    if (QChar::isHighSurrogate(c))
        return i + 1 < size && chars[i + 1].isLowSurrogate() ? 2 : 0;
    if (QChar::isLowSurrogate(c))
        return 0;
    return c == 0xFFFE || c == 0xFFFF ? 0 : 1;
}

} // namespace

QString cleaned(const QString &text)
{
    const QChar *chars = text.constData();
    const int size = text.size();
    int i = 0;
    for (int n; i < size && (n = xmlCharacterAt(chars, size, i)) != 0; i += n) {
    }
    if (i == size)
        return text;
    QString result = text;
    // data() detaches result from text, so chars still points at the unchanged original.
    QChar *out = result.data();
    while (i < size) {
        const int n = xmlCharacterAt(chars, size, i);
        if (n == 0) {
            out[i] = chars[i].unicode() < 0x20 ? QChar(QLatin1Char(' ')) : QChar(QChar::ReplacementCharacter);
            ++i;
        } else {
            i += n;
        }
    }
    return result;
}

} // namespace XmlChars
