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
// nothing is lost and the work stays linear. KEYWORD declarations go the same way: the
// parser is handed each declared name once and at most kParsedKeywords of them (a
// declaration changes nothing in what it reads: an undeclared keyword is taken all the
// same).
//
// The parser's own number tokens lose what the file says: an integer with an exponent
// ("1e2", "95e0") comes back glued to the word before it, a decimal comma or a word
// ("1,5", "0x1p6") splits into several cells or into the wrong number, and decimals keep
// ten digits. Every cell of a data table is therefore handed to it as a quoted string,
// so that each cell arrives as written and the readers judge its number themselves. An
// empty string goes as one blank: the parser would hand back the string before it.
namespace CgatsText {

constexpr int kParsedKeywords = 1000;

// A row of a data table that does not hold one cell per field of its format.
struct RowProblem
{
    int row = 0;    // within its table, from 1; 0 when every row is whole
    int line = 0;   // line of the file, from 1
    int cells = 0;
    int fields = 0;
    // The first field the row gives no cell for; empty when it holds too many cells.
    QByteArray field;

    bool isNull() const { return row == 0; }
};

struct Text
{
    // For cmsIT8LoadFromMem; line numbers stay those of the file.
    QByteArray it8;
    // Keywords left out of it8 with their values (without quotes), in file order; a
    // name stands once, with the value of its last line, as the parser keeps it.
    QVector<QPair<QByteArray, QByteArray>> setAside;
    // The first data row whose cells do not match the fields.
    RowProblem rowProblem;
    // The field names of each table's format, in file order, as the file writes them.
    QVector<QVector<QByteArray>> formats;

    // The value of a set-aside keyword; null when it was not set aside.
    QByteArray value(const QByteArray &keyword) const;
};

Text prepare(const QByteArray &bytes);

// The text loaded by Little CMS (a cmsHANDLE, freed by cmsIT8Free) in the given Little
// CMS context; nullptr when it cannot be read. The parser glues a field name that starts
// with a digit ("6CLR_1", the CGATS name of six-colour values) onto the name before it:
// such names are given back as the file writes them.
void *load(const Text &text, void *context = nullptr);

// Reads path when it is a regular file; false (and nothing read) otherwise.
bool read(const QString &path, Text *text);

// A cell as a finite number in any form CGATS allows ("95e0", "1E2", "-5.371e2", ".5",
// "+3"), blanks around it allowed; false for anything else (a word, a decimal comma,
// "0x1p6", "nan", "inf", a number beyond a double). Allocates nothing.
bool number(const char *first, const char *last, double *value);
bool number(const char *text, double *value);

} // namespace CgatsText
