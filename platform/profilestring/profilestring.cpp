#include "platform/profilestring/profilestring.h"
#include "platform/files/regularfile.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

namespace {

// No line of a setting file comes near this; a longer one is no setting and is
// passed over, so that no value is ever made from gigabytes of text.
constexpr qint64 kMaxLine = 64 * 1024;
// A file that cannot be mapped is read into memory only up to this size.
constexpr qint64 kMaxCopy = 64 * 1024 * 1024;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

QByteArray trimmed(const char *begin, const char *end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    return QByteArray(begin, int(end - begin));
}

bool sameName(const QByteArray &a, const char *b)
{
    const int n = int(std::strlen(b));
    return a.size() == n && qstrnicmp(a.constData(), b, uint(n)) == 0;
}

int copyOut(const QByteArray &value, char *out, int outSize)
{
    if (outSize <= 0 || !out)
        return 0;
    int n = qMin(value.size(), outSize - 1);
    // A value stops at an embedded zero byte, as it would in the C string it becomes.
    const void *zero = std::memchr(value.constData(), 0, size_t(n));
    if (zero)
        n = int(static_cast<const char *>(zero) - value.constData());
    std::memcpy(out, value.constData(), size_t(n));
    out[n] = '\0';
    return n;
}

int useDefault(const char *defaultValue, char *out, int outSize)
{
    return copyOut(QByteArray(defaultValue ? defaultValue : ""), out, outSize);
}

} // namespace

int readProfileString(const char *section, const char *key, const char *defaultValue, char *out, int outSize,
                      const char *fileName)
{
    if (out && outSize > 0)
        out[0] = '\0';
    if (!section || !key || !fileName)
        return useDefault(defaultValue, out, outSize);

    // A FIFO or a device named as the file would block the reader or never end.
    QFile file(QFile::decodeName(fileName));
    if (!RegularFile::open(file, QIODevice::ReadOnly))
        return useDefault(defaultValue, out, outSize);

    const QByteArray wantedSection = trimmed(section, section + std::strlen(section));
    const QByteArray wantedKey = trimmed(key, key + std::strlen(key));
    // The file is mapped rather than read line by line: the tool looks up eight keys,
    // each through the whole file, and a mapped file is scanned without copies.
    const qint64 size = file.size();
    QByteArray readCopy;
    const char *data = nullptr;
    qint64 length = 0;
    if (size > 0) {
        data = reinterpret_cast<const char *>(file.map(0, size));
        length = size;
        if (!data) {
            if (size > kMaxCopy)
                return useDefault(defaultValue, out, outSize);
            readCopy = file.readAll();
            data = readCopy.constData();
            length = readCopy.size();
        }
    }
    const char *const end = data ? data + length : nullptr;
    bool inSection = false;
    for (const char *line = data; line && line < end;) {
        const char *newline = static_cast<const char *>(std::memchr(line, '\n', size_t(end - line)));
        const char *e = newline ? newline : end;
        const char *b = line;
        line = newline ? newline + 1 : end;
        if (e - b > kMaxLine)
            continue;
        if (b == data && e - b >= 3 && std::memcmp(b, "\xEF\xBB\xBF", 3) == 0)
            b += 3;
        while (b < e && isBlank(*b))
            ++b;
        if (b == e || *b == ';')
            continue;
        if (*b == '[') {
            const char *close = static_cast<const char *>(std::memchr(b, ']', size_t(e - b)));
            if (!close)
                continue;
            // The wanted section already passed: a later one of the same name does
            // not count, the first match wins.
            if (inSection)
                break;
            inSection = sameName(trimmed(b + 1, close), wantedSection.constData());
            continue;
        }
        if (!inSection)
            continue;
        const char *eq = static_cast<const char *>(std::memchr(b, '=', size_t(e - b)));
        if (!eq || !sameName(trimmed(b, eq), wantedKey.constData()))
            continue;
        QByteArray value = trimmed(eq + 1, e);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        if (value.isEmpty())
            return useDefault(defaultValue, out, outSize);
        return copyOut(value, out, outSize);
    }
    return useDefault(defaultValue, out, outSize);
}
