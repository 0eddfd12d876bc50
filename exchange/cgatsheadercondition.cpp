#include "exchange/cgatsheadercondition.h"

#include "core/qstables.h"
#include "platform/files/regularfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>

namespace {

// Keyword and value of a header line; the value without its quotes, empty for a
// keyword that stands alone (BEGIN_DATA_FORMAT).
bool keywordLine(const QString &line, QString *keyword, QString *value)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(.*?))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return false;
    *keyword = match.captured(1).toUpper();
    QString text = match.captured(2).trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    *value = text.trimmed();
    return true;
}

// "ILLUMINANT, D50" and "OBSERVER = 2" name their value after the word.
QString withoutLead(const QString &value, const char *word)
{
    const QRegularExpression lead(QStringLiteral("^\\s*%1\\s*[,=:]?\\s*").arg(QLatin1String(word)),
                                  QRegularExpression::CaseInsensitiveOption);
    return QString(value).remove(lead).trimmed();
}

// The suite's name of a measurement condition: the whole value as a condition code or
// as the light of M0, M1 or M2, else the first word of it that is one ("ISO 13655 M1",
// "ILLUMINANT, A").
QString conditionOf(const QString &value)
{
    const struct
    {
        const char *light;
        const char *condition;
    } lights[] = {{"A", "M0"}, {"D50", "M1"}, {"UVCUT", "M2"}};
    const auto named = [&lights](const QString &text, bool codes) -> QString {
        for (const auto &l : lights) {
            if (text.compare(QLatin1String(l.light), Qt::CaseInsensitive) == 0)
                return QLatin1String(l.condition);
        }
        for (const MeasurementConditionRow &row : measurementConditions) {
            const QLatin1String code(row.code);
            if (row.userSlot < 0 && (codes || code.startsWith(QLatin1Char('M')))
                && text.compare(code, Qt::CaseInsensitive) == 0)
                return code;
        }
        return QString();
    };
    const QString whole = named(value.trimmed(), true);
    if (!whole.isEmpty())
        return whole;
    static const QRegularExpression separators(QStringLiteral("[^A-Za-z0-9]+"));
    const QStringList words = value.split(separators, Qt::SkipEmptyParts);
    // An M code in the text outweighs a light beside it ("M1 (D50)").
    for (const QString &word : words) {
        const QString code = named(word, false);
        if (code.startsWith(QLatin1Char('M')) && word.startsWith(QLatin1Char('M'), Qt::CaseInsensitive))
            return code;
    }
    for (const QString &word : words) {
        const QString code = named(word, false);
        if (!code.isEmpty())
            return code;
    }
    return QString();
}

QString illuminantOf(const QString &value)
{
    const QString text = withoutLead(value, "ILLUMINANT");
    for (const IlluminantRow &row : illuminants) {
        if (row.userSlot < 0 && text.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0
            && text.compare(QLatin1String("Auto"), Qt::CaseInsensitive) != 0)
            return QLatin1String(row.name);
    }
    return QString();
}

QString observerOf(const QString &value)
{
    // "2", "2°", "2 degree", "CIE 2 degree", "CIE 1964 10°": the angle is the number
    // that stands on its own.
    static const QRegularExpression angle(QStringLiteral("(?<![0-9.])(2|10)(?![0-9.])"));
    const QRegularExpressionMatch match = angle.match(withoutLead(value, "OBSERVER"));
    return match.hasMatch() ? match.captured(1) + QChar(0x00B0) : QString();
}

} // namespace

QString CgatsHeaderCondition::illuminantEntry() const
{
    return illuminant.isEmpty() || observer.isEmpty() ? QString() : illuminant + QLatin1Char('/') + observer;
}

CgatsHeaderCondition cgatsHeaderCondition(const QByteArray &header)
{
    // Files come in UTF-8 or in Latin-1 ("2°" is one byte there).
    QTextCodec::ConverterState state;
    QString text = QTextCodec::codecForName("UTF-8")->toUnicode(header.constData(), header.size(), &state);
    if (state.invalidChars > 0)
        text = QString::fromLatin1(header);
    // The first value of each keyword, the two of WEIGHTING_FUNCTION by their lead word.
    QString condition, source, illuminant, observer, weightedIlluminant, weightedObserver;
    const auto keep = [](QString &into, const QString &value) {
        if (into.isEmpty())
            into = value;
    };
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        QString keyword;
        QString value;
        if (!keywordLine(line, &keyword, &value))
            continue;
        if (keyword == QLatin1String("BEGIN_DATA_FORMAT") || keyword == QLatin1String("BEGIN_DATA"))
            break;
        if (keyword == QLatin1String("MEASUREMENT_CONDITION"))
            keep(condition, value);
        else if (keyword == QLatin1String("MEASUREMENT_SOURCE"))
            keep(source, value);
        else if (keyword == QLatin1String("ILLUMINANT"))
            keep(illuminant, value);
        else if (keyword == QLatin1String("OBSERVER"))
            keep(observer, value);
        else if (keyword == QLatin1String("WEIGHTING_FUNCTION")) {
            if (value.startsWith(QLatin1String("ILLUMINANT"), Qt::CaseInsensitive))
                keep(weightedIlluminant, value);
            else if (value.startsWith(QLatin1String("OBSERVER"), Qt::CaseInsensitive))
                keep(weightedObserver, value);
        }
    }
    CgatsHeaderCondition found;
    found.condition = conditionOf(condition);
    if (found.condition.isEmpty())
        found.condition = conditionOf(source);
    found.illuminant = illuminantOf(illuminant);
    if (found.illuminant.isEmpty())
        found.illuminant = illuminantOf(weightedIlluminant);
    found.observer = observerOf(observer);
    if (found.observer.isEmpty())
        found.observer = observerOf(weightedObserver);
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
    if (path.isEmpty() || !RegularFile::open(file, QIODevice::ReadOnly))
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
