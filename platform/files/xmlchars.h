#pragma once

#include <QString>

// What an XML 1.0 document can hold. A text read from a file or an instrument (a serial
// number, a colorant or patch name) may carry characters that no XML 1.0 document can
// hold, not even as a character reference: a writer that passes them on makes a file no
// parser reads.
namespace XmlChars {

// The text with each character XML 1.0 cannot hold replaced: a control character other
// than tab, line feed and carriage return by a space, U+FFFE, U+FFFF and a surrogate
// without its partner by U+FFFD. `text` itself (no copy) when it holds none of them.
// Markup never holds them, so a whole serialised document may be passed too.
QString cleaned(const QString &text);

} // namespace XmlChars
