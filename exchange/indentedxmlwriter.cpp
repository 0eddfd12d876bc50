/*
 * Builds indented XML in a memory buffer and passes it to a save file in pieces. A stack of open
 * elements drives the layout: each entry remembers whether its start tag still lacks the ">" and
 * whether text was written, and the next call decides how the tag is closed. Callers open the
 * file, write balanced elements and finish with commit(). A failed piece is only remembered on the
 * way and reported by commit().
 */
#include "exchange/indentedxmlwriter.h"

#include "datafile/datafilecodes.h"
#include "platform/files/xmlchars.h"
#include "platform/files/savefile.h"

#include <QLatin1String>

#include <algorithm>

namespace {

// The buffer goes to the file in pieces of this size, so that a document of any number
// of patches takes no more memory than one piece.
constexpr int kFlushSize = 1 << 18;

} // namespace

IndentedXmlWriter::IndentedXmlWriter(const QString &file) : out(file)
{
    // The extra room is for what goes beyond the flush size, because fullness is checked only when
    // an element ends.
    buffer.reserve(kFlushSize + 4096);
}

// A document abandoned before commit() is cancelled here, so the old file stays.
IndentedXmlWriter::~IndentedXmlWriter()
{
    if (out.isOpen())
        out.cancelWriting();
}

bool IndentedXmlWriter::open()
{
    if (out.open(QIODevice::WriteOnly))
        return true;
    qCDebug(lcExchange, "Cannot open %s for writing: %s", qPrintable(out.fileName()), qPrintable(out.errorString()));
    return false;
}

void IndentedXmlWriter::writeLine(const char *line)
{
    buffer += line;
    buffer += '\n';
}

void IndentedXmlWriter::startElement(const QLatin1String &name)
{
    if (!stack.isEmpty())
        closeStartTag(false);
    // The stack does not yet hold the new element, so its size is the depth: none for the root,
    // two spaces for its child.
    indent(stack.size());
    buffer += '<';
    buffer.append(name.data(), name.size());
    stack.append(Open{name});
}

void IndentedXmlWriter::writeAttribute(const QLatin1String &name, const QString &value)
{
    // Goes straight into the buffer without consulting the stack, so it has to come before the
    // element's text or first child.
    buffer += ' ';
    buffer.append(name.data(), name.size());
    buffer += "=\"";
    appendEscaped(value, true);
    buffer += '"';
}

void IndentedXmlWriter::writeText(const QString &text)
{
    // Closes the tag even for an empty text, which is why writeTextElement skips this call to get
    // a self-closing element.
    closeStartTag(true);
    appendEscaped(text, false);
    stack.last().endsWithText = true;
}

void IndentedXmlWriter::endElement()
{
    // Taken off first so that the stack size is again the depth startElement indented by. A start
    // tag still open means neither text nor a child came.
    const Open element = stack.takeLast();
    if (element.startTagOpen) {
        buffer += "/>\n";
    } else {
        if (!element.endsWithText)
            indent(stack.size());
        buffer += "</";
        buffer.append(element.name.data(), element.name.size());
        buffer += ">\n";
    }
    flushIfFull();
}

void IndentedXmlWriter::writeTextElement(const QLatin1String &name, const QString &text)
{
    startElement(name);
    if (!text.isEmpty())
        writeText(text);
    endElement();
}

int IndentedXmlWriter::commit()
{
    // Writes the rest that never reached the flush size. Elements still on the stack are not
    // closed here.
    if (!writeFailed && !buffer.isEmpty() && out.write(buffer) != buffer.size())
        writeFailed = true;
    buffer.clear();
    if (writeFailed) {
        qCDebug(lcExchange, "Cannot write %s: %s", qPrintable(out.fileName()), qPrintable(out.errorString()));
        out.cancelWriting();
        return DataFileCode::CannotWrite;
    }
    QString why;
    if (!SaveFile::commit(out, &why)) {
        qCDebug(lcExchange, "Cannot write %s: %s", qPrintable(out.fileName()), qPrintable(why));
        return DataFileCode::CannotWrite;
    }
    return DataFileCode::Ok;
}

void IndentedXmlWriter::closeStartTag(bool textFollows)
{
    Open &parent = stack.last();
    // Only the first child or text closes the tag; later ones find it closed.
    if (!parent.startTagOpen)
        return;
    parent.startTagOpen = false;
    buffer += textFollows ? ">" : ">\n";
}

void IndentedXmlWriter::indent(int depth)
{
    buffer.append(2 * depth, ' ');
}

void IndentedXmlWriter::appendEscaped(const QString &given, bool attribute)
{
    // What no XML 1.0 document can hold, even as a reference, is replaced first.
    const QString value = XmlChars::cleaned(given);
    const QChar *chars = value.constData();
    const int size = value.size();
    // Room for the longest escape of every character, written through a pointer and cut
    // back to what was written: the reserved room stays.
    const int start = buffer.size();
    // Six bytes is the length of "&quot;", the longest escape. "a<b" reserves 18 bytes, fills 6
    // with "a&lt;b" and is cut back to those at the end.
    buffer.resize(start + 6 * size);
    char *to = buffer.data() + start;
    auto put = [&to](const char *text) {
        while (*text)
            *to++ = *text++;
    };
    int i = 0;
    while (i < size) {
        const ushort c = chars[i].unicode();
        if (c >= 0x80) {
            // A run of other characters goes through Qt's UTF-8 encoder whole, so that
            // surrogate pairs stay pairs; none of them needs escaping.
            int end = i + 1;
            while (end < size && chars[end].unicode() >= 0x80)
                ++end;
            const QByteArray utf8 = QStringView(chars + i, end - i).toUtf8();
            const int written = int(to - buffer.constData());
            // Keeps what is written, adds the encoded run and leaves six bytes for each character
            // after it. The resize may move the data, so `to` is worked out again from its offset.
            buffer.resize(written + utf8.size() + 6 * (size - end));
            to = buffer.data() + written;
            to = std::copy(utf8.constBegin(), utf8.constEnd(), to);
            i = end;
            continue;
        }
        switch (c) {
        case '<':
            put("&lt;");
            break;
        case '&':
            put("&amp;");
            break;
        case '>':
            if (i >= 2 && chars[i - 1] == QLatin1Char(']') && chars[i - 2] == QLatin1Char(']'))
                put("&gt;");
            else
                *to++ = '>';
            break;
        case '\r':
            // Escaped in text too, because an XML parser turns a bare carriage return into a line
            // feed.
            put("&#xd;");
            break;
        case '"':
            put(attribute ? "&quot;" : "\"");
            break;
        case '\t':
            // A parser reads a bare tab or line feed in an attribute as a space; the reference
            // preserves it.
            put(attribute ? "&#x9;" : "\t");
            break;
        case '\n':
            put(attribute ? "&#xa;" : "\n");
            break;
        default:
            *to++ = char(c);
        }
        ++i;
    }
    buffer.resize(int(to - buffer.constData()));
}

void IndentedXmlWriter::flushIfFull()
{
    if (buffer.size() < kFlushSize)
        return;
    // After a failure nothing more is written, but the buffer is still emptied, so it does not
    // grow with the rest of the document.
    if (!writeFailed && out.write(buffer) != buffer.size())
        writeFailed = true;
    buffer.resize(0); // keeps the reserved room
}
