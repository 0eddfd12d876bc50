#include "platform/profilestring/profilestring.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

namespace {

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

    QFile file(QFile::decodeName(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return useDefault(defaultValue, out, outSize);

    const QByteArray wantedSection = trimmed(section, section + std::strlen(section));
    const QByteArray wantedKey = trimmed(key, key + std::strlen(key));
    bool inSection = false;
    bool firstLine = true;
    // Lines are read one at a time so that a key near the top of a large file is
    // found without reading the rest of it.
    QByteArray line;
    while (!file.atEnd()) {
        line = file.readLine();
        const char *b = line.constData();
        const char *e = b + line.size();
        if (firstLine && line.startsWith("\xEF\xBB\xBF"))
            b += 3;
        firstLine = false;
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
        if (!eq)
            continue;
        if (!sameName(trimmed(b, eq), wantedKey.constData()))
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
