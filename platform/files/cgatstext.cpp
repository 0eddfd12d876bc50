#include "platform/files/cgatstext.h"

#include "platform/files/regularfile.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <lcms2.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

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
    return name.startsWith("BEGIN_") || name.startsWith("END_") || name == "DATA_FORMAT_IDENTIFIER"
        || name == "NUMBER_OF_FIELDS" || name == "NUMBER_OF_SETS" || name == "WEIGHTING_FUNCTION"
        || name == "COMPUTATIONAL_PARAMETER" || name == "SAMPLE_ID";
}

bool sameWord(const char *first, const char *last, const char *word)
{
    const size_t length = strlen(word);
    return size_t(last - first) == length && qstrnicmp(first, word, uint(length)) == 0;
}

// Words the parser takes as structure wherever they stand: never quoted as a cell.
bool structureWord(const char *first, const char *last)
{
    for (const char *word : {"BEGIN_DATA", "BEGIN_DATA_FORMAT", "DATA_FORMAT_IDENTIFIER", "END_DATA",
                             "END_DATA_FORMAT", "KEYWORD"})
        if (sameWord(first, last, word))
            return true;
    return false;
}

// One token of a table line as the parser splits it: a quoted string (to its closing
// quote or the end of the line), or a run up to a blank, a quote or a comment.
const char *tokenEnd(const char *at, const char *end)
{
    if (*at == '"' || *at == '\'') {
        const char quote = *at++;
        while (at < end && *at != quote)
            ++at;
        return at < end ? at + 1 : end;
    }
    while (at < end && !isSpace(*at) && *at != '"' && *at != '\'' && *at != '#')
        ++at;
    return at;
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
    const QByteArray source = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QHash<QByteArray, bool> parsed;   // name -> goes to the parser
    QHash<QByteArray, int> asideAt;   // name -> place in setAside
    QSet<QByteArray> declared;        // KEYWORD names handed to the parser
    int kept = 0;
    QVector<QByteArray> fields;       // of the table whose format was read last
    int tableRow = 0;
    enum class Block { Header, Format, Data } block = Block::Header;
    const char *const data = source.constData();
    const char *const end = data + source.size();
    QByteArray &out = text.it8;
    // Each cell gains two quotes.
    out.reserve(source.size() + source.size() / 2 + 16);
    // The first line names the file's type, whatever it looks like.
    const char *firstEnd = static_cast<const char *>(memchr(data, '\n', size_t(end - data)));
    const char *line = firstEnd ? firstEnd + 1 : end;
    out.append(data, int(line - data));
    int lineNumber = 1;
    while (line < end) {
        ++lineNumber;
        const char *lineEnd = static_cast<const char *>(memchr(line, '\n', size_t(end - line)));
        if (!lineEnd)
            lineEnd = end;
        const char *const next = lineEnd < end ? lineEnd + 1 : end;
        if (block == Block::Data) {
            int cells = 0;
            const char *at = line;
            while (at < lineEnd) {
                if (isSpace(*at)) {
                    out.append(*at++);
                    continue;
                }
                if (*at == '#')
                    break;
                const char *const tokenStop = tokenEnd(at, lineEnd);
                if (structureWord(at, tokenStop)) {
                    if (sameWord(at, tokenStop, "END_DATA"))
                        block = Block::Header;
                    break;
                }
                ++cells;
                if ((*at == '"' || *at == '\'') && tokenStop - at == 2 && at[1] == at[0]) {
                    // The parser hands an empty string back as the string before it.
                    out.append("\" \"");
                } else if (*at == '"' || *at == '\'') {
                    out.append(at, int(tokenStop - at));
                } else {
                    out.append('"');
                    out.append(at, int(tokenStop - at));
                    out.append('"');
                }
                at = tokenStop;
            }
            // A comment or what follows the table's end goes on as written.
            out.append(at, int(next - at));
            if (cells > 0) {
                ++tableRow;
                if (!fields.isEmpty() && cells != fields.size() && text.rowProblem.isNull()) {
                    text.rowProblem.row = tableRow;
                    text.rowProblem.line = lineNumber;
                    text.rowProblem.cells = cells;
                    text.rowProblem.fields = fields.size();
                    text.rowProblem.field = cells < fields.size() ? fields.at(cells) : QByteArray();
                }
            }
            line = next;
            continue;
        }
        const QByteArray word = firstWord(line, lineEnd);
        bool blank = false;
        if (block == Block::Format) {
            if (word == "END_DATA_FORMAT") {
                block = Block::Header;
            } else {
                for (const char *at = line; at < lineEnd;) {
                    if (isSpace(*at)) {
                        ++at;
                        continue;
                    }
                    if (*at == '#')
                        break;
                    const char *const tokenStop = tokenEnd(at, lineEnd);
                    fields.append(QByteArray(at, int(tokenStop - at)));
                    at = tokenStop;
                }
            }
        } else if (word == "BEGIN_DATA_FORMAT") {
            block = Block::Format;
            fields.clear();
        } else if (word == "BEGIN_DATA") {
            text.formats.append(fields);
            block = Block::Data;
            tableRow = 0;
        } else {
            QByteArray name;
            QByteArray value;
            // Little CMS takes keyword names in any letter case as one.
            const bool keyword = keywordLine(line, lineEnd, &name, &value);
            const QByteArray key = name.toUpper();
            if (keyword && key == "KEYWORD") {
                const QByteArray declaredName = value.toUpper();
                if (declared.contains(declaredName) || declared.size() >= kParsedKeywords)
                    blank = true;
                else
                    declared.insert(declaredName);
            } else if (keyword && !parserOwn(key)) {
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
                    blank = true;
                }
            } else if (!keyword && !word.startsWith('#')) {
                // A string left open may run on over lines: what follows goes to the
                // parser as written.
                int quotes = 0;
                for (const char *c = line; c < lineEnd; ++c)
                    quotes += *c == '"';
                if (quotes % 2 != 0) {
                    out.append(line, int(end - line));
                    break;
                }
            }
        }
        if (blank)
            out.append(next == end && lineEnd == end ? "" : "\n");
        else
            out.append(line, int(next - line));
        line = next;
    }
    return text;
}

void *load(const Text &text, void *context)
{
    // Little CMS asserts on an empty text.
    cmsHANDLE it8 = text.it8.isEmpty() ? nullptr : cmsIT8LoadFromMem(static_cast<cmsContext>(context), text.it8.constData(), cmsUInt32Number(text.it8.size()));
    if (!it8)
        return nullptr;
    const int tables = int(cmsIT8TableCount(it8));
    for (int t = 0; t < tables && t < text.formats.size(); ++t) {
        if (cmsIT8SetTable(it8, cmsUInt32Number(t)) < 0)
            break;
        char **names = nullptr;
        const int count = cmsIT8EnumDataFormat(it8, &names);
        for (int f = 0; names && f < count && f < text.formats.at(t).size(); ++f) {
            const QByteArray &written = text.formats.at(t).at(f);
            const QByteArray parsed(names[f] ? names[f] : "");
            if (!written.isEmpty() && isdigit(static_cast<unsigned char>(written.at(0))) && parsed != written && parsed.endsWith(written))
                cmsIT8SetDataFormat(it8, f, written.constData());
        }
    }
    if (tables > 0)
        cmsIT8SetTable(it8, 0);
    return it8;
}

bool read(const QString &path, Text *text)
{
    QFile file(path);
    if (!RegularFile::open(file, QIODevice::ReadOnly))
        return false;
    *text = prepare(file.readAll());
    return true;
}

bool number(const char *first, const char *last, double *value)
{
    while (first != last && (isSpace(*first) || *first == '\n'))
        ++first;
    while (last != first && (isSpace(last[-1]) || last[-1] == '\n'))
        --last;
    if (first != last && *first == '+') {
        ++first;
        // No second sign: "+-1" is no number.
        if (first != last && (*first == '-' || *first == '+'))
            return false;
    }
    if (first == last)
        return false;
    double v = 0.0;
    // The general format reads no hexadecimal ("0x1p6" stops after its "0"); what it
    // reads of "nan" and "inf" is no measurement either.
    const auto parsed = std::from_chars(first, last, v, std::chars_format::general);
    if (parsed.ec != std::errc() || parsed.ptr != last || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool number(const char *text, double *value)
{
    return text && number(text, text + strlen(text), value);
}

} // namespace CgatsText
