#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QVector>

class QLatin1String;

// Writes an XML document element by element into a file, in UTF-8 with two spaces of
// indentation a level, as the suite's XML exports have always been laid out: an element
// with element children opens and closes on lines of its own, an element with text holds
// it on its line, an element with neither closes itself. The text is escaped as those
// files have it: "<" and "&" always, ">" only after "]]", a carriage return as "&#xd;";
// in attribute values also '"' and tab, line feed and carriage return as "&#x9;",
// "&#xa;" and "&#xd;". A character XML 1.0 cannot hold at all (another control
// character, U+FFFE, U+FFFF, a lone surrogate) is replaced as XmlChars::cleaned does.
// Nothing reaches `file` until `commit()` succeeds: a failed write leaves the old file.
class IndentedXmlWriter
{
public:
    explicit IndentedXmlWriter(const QString &file);
    ~IndentedXmlWriter();
    IndentedXmlWriter(const IndentedXmlWriter &) = delete;
    IndentedXmlWriter &operator=(const IndentedXmlWriter &) = delete;

    // False with the reason in the exchange log when the file cannot be written at all.
    bool open();
    // A line written as it stands (the declaration, the document type).
    void writeLine(const char *line);
    // The name is kept until the element ends: a literal.
    void startElement(const QLatin1String &name);
    // Attributes follow their element's start and stand in the order they are written.
    void writeAttribute(const QLatin1String &name, const QString &value);
    // The text of the element last started; written even when empty ("<a></a>").
    void writeText(const QString &text);
    void endElement();
    // An element holding `text`, or closing itself when the text is empty.
    void writeTextElement(const QLatin1String &name, const QString &text);
    // Finishes the document in place of the old file: DataFileCode::Ok, or the
    // code of the failure with the old file untouched.
    int commit();

private:
    struct Open
    {
        QLatin1String name;
        bool startTagOpen = true;
        bool endsWithText = false;
    };
    void closeStartTag(bool textFollows);
    void indent(int depth);
    void appendEscaped(const QString &value, bool attribute);
    void flushIfFull();

    QSaveFile out;
    QByteArray buffer;
    QVector<Open> stack;
    bool writeFailed = false;
};
