#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

// CGATS text as Little CMS's IT8 parser is to read it.
//
// The parser refuses a file that starts with a UTF-8 byte-order mark, which editors on
// other systems write; the mark is taken off. It keeps header keywords in lists that it
// searches whole for every keyword it adds, so a header of n keywords costs n² steps
// (100,000 keywords: more than a minute). Only the first kParsedKeywords distinct
// keyword names go to the parser; later names, where they stand on a line of their own
// with one value, are blanked in its text and handed back here, in file order, so that
// nothing is lost and the work stays linear.
namespace CgatsText {

constexpr int kParsedKeywords = 1000;

struct Text
{
    // For cmsIT8LoadFromMem; line numbers stay those of the file.
    QByteArray it8;
    // Keywords left out of it8 with their values (without quotes), in file order; a
    // name stands once, with the value of its last line, as the parser keeps it.
    QVector<QPair<QByteArray, QByteArray>> setAside;

    // The value of a set-aside keyword; null when it was not set aside.
    QByteArray value(const QByteArray &keyword) const;
};

Text prepare(const QByteArray &bytes);

// Reads path when it is a regular file; false (and nothing read) otherwise.
bool read(const QString &path, Text *text);

} // namespace CgatsText
