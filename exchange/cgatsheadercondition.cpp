#include "exchange/cgatsheadercondition.h"

#include "platform/files/regularfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>

namespace {

// Keyword and value of a header line; the value without its quotes.
bool keywordLine(const QString &line, QString *keyword, QString *value)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s+(.*?)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return false;
    *keyword = match.captured(1).toUpper();
    QString text = match.captured(2);
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    *value = text.trimmed();
    return true;
}

QString conditionOf(const QString &value)
{
    static const QRegularExpression code(QStringLiteral("\\bM([0-3])\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = code.match(value);
    if (match.hasMatch())
        return QStringLiteral("M") + match.captured(1);
    // The older way of naming the light source: A (no UV filter) or D50.
    if (value.contains(QLatin1String("D50"), Qt::CaseInsensitive))
        return QStringLiteral("M1");
    static const QRegularExpression lightA(QStringLiteral("(^|[^A-Za-z0-9])A($|[^A-Za-z0-9])"));
    if (lightA.match(value).hasMatch())
        return QStringLiteral("M0");
    return QString();
}

QString illuminantOf(QString value)
{
    value.remove(QRegularExpression(QStringLiteral("^\\s*ILLUMINANT\\s*[,=:]?\\s*"), QRegularExpression::CaseInsensitiveOption));
    return value.trimmed().toUpper();
}

QString observerOf(const QString &value)
{
    static const QRegularExpression number(QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch match = number.match(value);
    if (!match.hasMatch())
        return QString();
    const QString degrees = match.captured(1);
    if (degrees == QLatin1String("2") || degrees == QLatin1String("10"))
        return degrees + QChar(0x00B0);
    return QString();
}

} // namespace

CgatsHeaderCondition cgatsHeaderCondition(const QByteArray &header)
{
    // Files come in UTF-8 or in Latin-1 ("2°" is one byte there).
    QTextCodec::ConverterState state;
    QString text = QTextCodec::codecForName("UTF-8")->toUnicode(header.constData(), header.size(), &state);
    if (state.invalidChars > 0)
        text = QString::fromLatin1(header);
    CgatsHeaderCondition found;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QString keyword;
        QString value;
        if (!keywordLine(line, &keyword, &value))
            continue;
        if (keyword == QLatin1String("BEGIN_DATA_FORMAT") || keyword == QLatin1String("BEGIN_DATA"))
            break;
        if (keyword == QLatin1String("MEASUREMENT_SOURCE") || keyword == QLatin1String("MEASUREMENT_CONDITION")) {
            if (found.condition.isEmpty())
                found.condition = conditionOf(value);
        } else if (keyword == QLatin1String("ILLUMINANT")) {
            found.illuminant = illuminantOf(value);
        } else if (keyword == QLatin1String("OBSERVER")) {
            found.observer = observerOf(value);
        } else if (keyword == QLatin1String("WEIGHTING_FUNCTION")) {
            if (value.startsWith(QLatin1String("ILLUMINANT"), Qt::CaseInsensitive) && found.illuminant.isEmpty())
                found.illuminant = illuminantOf(value);
            else if (value.startsWith(QLatin1String("OBSERVER"), Qt::CaseInsensitive) && found.observer.isEmpty())
                found.observer = observerOf(value);
        }
    }
    if (found.condition.isEmpty())
        found.missing << QStringLiteral("MEASUREMENT_SOURCE (or MEASUREMENT_CONDITION)");
    if (found.illuminant.isEmpty())
        found.missing << QStringLiteral("ILLUMINANT");
    if (found.observer.isEmpty())
        found.missing << QStringLiteral("OBSERVER");
    return found;
}

CgatsHeaderCondition readCgatsHeaderCondition(const QString &path)
{
    QFile file(path);
    if (!RegularFile::open(file, QIODevice::ReadOnly))
        return cgatsHeaderCondition(QByteArray());
    // A header is a few hundred bytes; the data table after it is not needed.
    QByteArray header;
    while (header.size() < (1 << 20) && !file.atEnd()) {
        const QByteArray line = file.readLine(1 << 16);
        if (line.isEmpty())
            break;
        header += line;
        if (line.trimmed().startsWith("BEGIN_DATA"))
            break;
    }
    return cgatsHeaderCondition(header);
}
