#include "platform/files/cgatstext.h"

#include "platform/files/regularfile.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace CgatsText {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9');
}

// The first word of a line, for telling header lines from the table blocks.
QByteArray firstWord(const char *at, const char *end)
{
    while (at < end && isSpace(*at))
        ++at;
    const char *start = at;
    while (at < end && !isSpace(*at))
        ++at;
    return QByteArray(start, int(at - start));
}

// A header line of one keyword and one value ("KEY value", "KEY \"text\""), an end of
// line comment allowed: name and value, else false. Anything else (a comment line, a
// value of several words, a string left open) is left to the parser.
bool keywordLine(const char *at, const char *end, QByteArray *name, QByteArray *value)
{
    while (at < end && isSpace(*at))
        ++at;
    if (at == end || !isNameStart(*at))
        return false;
    const char *nameStart = at;
    while (at < end && isNameChar(*at))
        ++at;
    const char *nameEnd = at;
    if (at == end || !isSpace(*at))
        return false;
    while (at < end && isSpace(*at))
        ++at;
    if (at == end)
        return false;
    const char *valueStart = at;
    const char *valueEnd = nullptr;
    if (*at == '"') {
        ++valueStart;
        ++at;
        while (at < end && *at != '"')
            ++at;
        if (at == end)
            return false;
        valueEnd = at++;
    } else {
        while (at < end && !isSpace(*at) && *at != '"' && *at != '\'' && *at != '#')
            ++at;
        valueEnd = at;
        if (valueEnd == valueStart)
            return false;
    }
    while (at < end && isSpace(*at))
        ++at;
    if (at < end && *at != '#')
        return false;
    *name = QByteArray(nameStart, int(nameEnd - nameStart));
    *value = QByteArray(valueStart, int(valueEnd - valueStart));
    return true;
}

// Words the parser reads as structure, not as keywords, and keywords whose value it
// takes apart: these always go to it.
bool parserOwn(const QByteArray &name)
{
    return name.startsWith("BEGIN_") || name.startsWith("END_") || name == "KEYWORD" || name == "DATA_FORMAT_IDENTIFIER"
        || name == "NUMBER_OF_FIELDS" || name == "NUMBER_OF_SETS" || name == "WEIGHTING_FUNCTION"
        || name == "COMPUTATIONAL_PARAMETER" || name == "SAMPLE_ID";
}

} // namespace

QByteArray Text::value(const QByteArray &keyword) const
{
    for (const auto &entry : setAside)
        if (qstricmp(entry.first.constData(), keyword.constData()) == 0)
            return entry.second;
    return QByteArray();
}

Text prepare(const QByteArray &bytes)
{
    Text text;
    text.it8 = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QHash<QByteArray, bool> parsed;   // name -> goes to the parser
    QHash<QByteArray, int> asideAt;   // name -> place in setAside
    int kept = 0;
    enum class Block { Header, Format, Data } block = Block::Header;
    char *data = text.it8.data();
    const char *const end = data + text.it8.size();
    // The first line names the file's type, whatever it looks like.
    const char *firstEnd = static_cast<const char *>(memchr(data, '\n', size_t(end - data)));
    for (char *line = firstEnd ? data + (firstEnd - data) + 1 : const_cast<char *>(end); line < end;) {
        char *lineEnd = static_cast<char *>(memchr(line, '\n', size_t(end - line)));
        if (!lineEnd)
            lineEnd = const_cast<char *>(end);
        const QByteArray word = firstWord(line, lineEnd);
        if (block == Block::Format) {
            if (word == "END_DATA_FORMAT")
                block = Block::Header;
        } else if (block == Block::Data) {
            if (word == "END_DATA")
                block = Block::Header;
        } else if (word == "BEGIN_DATA_FORMAT") {
            block = Block::Format;
        } else if (word == "BEGIN_DATA") {
            block = Block::Data;
        } else {
            QByteArray name;
            QByteArray value;
            // Little CMS takes keyword names in any letter case as one.
            const bool keyword = keywordLine(line, lineEnd, &name, &value);
            const QByteArray key = name.toUpper();
            if (keyword && !parserOwn(key)) {
                auto known = parsed.find(key);
                if (known == parsed.end())
                    known = parsed.insert(key, kept++ < kParsedKeywords);
                if (!*known) {
                    const auto at = asideAt.constFind(key);
                    if (at == asideAt.cend()) {
                        asideAt.insert(key, text.setAside.size());
                        text.setAside.append(qMakePair(name, value));
                    } else {
                        text.setAside[*at].second = value;
                    }
                    std::fill(line, lineEnd, ' ');
                }
            } else if (!word.startsWith('#')) {
                // A string left open may run on over lines: what follows is not looked at.
                int quotes = 0;
                for (const char *c = line; c < lineEnd; ++c)
                    quotes += *c == '"';
                if (quotes % 2 != 0)
                    break;
            }
        }
        line = lineEnd + 1;
    }
    return text;
}

bool read(const QString &path, Text *text)
{
    QFile file(path);
    if (!RegularFile::open(file, QIODevice::ReadOnly))
        return false;
    *text = prepare(file.readAll());
    return true;
}

} // namespace CgatsText
