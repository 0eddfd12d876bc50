// Measurement-parameter conversions and the settings-XML lookups of the data store.
#include "core/cqsdatacenter.h"

#include "core/cmodel.h"
#include "core/qstables.h"
#include "core/settingsdocument.h"

#include <QFileInfo>

#include <iterator>
#include <utility>

namespace {

// Used until the data window supplies its display condition: M1, D50, 2 degrees,
// Status T, Absolute.
constexpr qint32 kDefaultDisplayCondition[6] = {1, 2, 0, 6, 0, 0};

// Files and templates write the parameter texts in either case ("Absolute" in older
// templates, "absolute" from parameterText), so the comparisons ignore case: a text
// written by parameterText reads back as the same code.
bool isAuto(const QString &text)
{
    return text.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
}

// The name is read as Latin-1 here, while parameterText decodes the same tables as UTF-8. Only
// plain ASCII names come out the same both ways, so the table names compared here need to stay
// ASCII.
bool sameText(const QString &text, const char *name)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

// The index picks one of six codes; parameterIndex uses 0 for the measurement condition, 1 for the
// illuminant, 2 for the observer, 3 for the density status and 4 for the density mode. The source
// is read through its pointer on each call, so it must hold at least six values and stay alive
// while it is set.
qint32 CQSDataCenter::displayConditionValue(int index) const
{
    if (index < 0 || index >= 6)
        return 0;
    return displayConditionSource ? displayConditionSource[index] : kDefaultDisplayCondition[index];
}

// The attribute name, matched with its exact case, selects the branch, and each branch returns by
// itself. The five display attributes ask displayConditionValue when the text means "auto"; an
// unknown attribute gives 0, which a caller cannot tell from a real code 0.
qint32 CQSDataCenter::parameterIndex(const QString &attribute, const QString &text) const
{
    if (attribute == QLatin1String("MeasurementCondition")) {
        if (isAuto(text))
            return displayConditionValue(0);
        // The short names are rewritten to table codes first, so "d50" becomes "M1" and is then
        // found like any other code. The result is the row number in measurementConditions, so
        // reordering that table changes the codes.
        QString code = text;
        if (sameText(code, "A"))
            code = QStringLiteral("M0");
        else if (sameText(code, "D50"))
            code = QStringLiteral("M1");
        for (int i = 0; i < int(std::size(measurementConditions)); ++i)
            if (sameText(code, measurementConditions[i].code))
                return i;
        // A text that matches no row is treated like "auto" instead of being reported.
        return displayConditionValue(0);
    }
    if (attribute == QLatin1String("ObserverIlluminant")) {
        // "Auto" is the name of the last illuminant (the condition's own light); only
        // the lower-case "auto" asks for the display condition.
        if (text != QLatin1String("auto")) {
            for (int i = 0; i < int(std::size(illuminants)); ++i)
                if (sameText(text, illuminants[i].name))
                    return i;
        }
        return displayConditionValue(1);
    }
    if (attribute == QLatin1String("Observer")) {
        if (!isAuto(text)) {
            // The digit 2 is tested first: "2°" gives 0, and "10°" has no 2 and gives 1. A text
            // with neither falls through to the display condition.
            if (text.contains(QLatin1Char('2')))
                return 0;
            if (text.contains(QLatin1String("10")))
                return 1;
        }
        return displayConditionValue(2);
    }
    if (attribute == QLatin1String("DensityStatus")) {
        // The filter letter is looked for without the word "Status", whose own letters
        // would otherwise match ("status a" has a "t").
        if (!isAuto(text)) {
            QString letters = text;
            letters.remove(QLatin1String("status"), Qt::CaseInsensitive);
            // "Status A" leaves " A", which fails on T and matches A, giving 8. The first matching
            // letter in this list wins, so the order counts if a text holds several of them.
            for (const auto &[letter, code] : {std::pair<char, qint32>{'T', 6}, {'A', 8}, {'E', 7}, {'I', 9}})
                if (letters.contains(QLatin1Char(letter), Qt::CaseInsensitive))
                    return code;
        }
        return displayConditionValue(3);
    }
    if (attribute == QLatin1String("DensityMode")) {
        if (isAuto(text))
            return displayConditionValue(4);
        // Unlike the branches above, an unrecognised text does not fall back to the display
        // condition here; whatever lacks "absolute" counts as 1.
        return text.contains(QLatin1String("absolute"), Qt::CaseInsensitive) ? 0 : 1;
    }
    if (attribute == QLatin1String("DeviceType")) {
        // Device names must match in exact case. An unknown name gets the type of the last table
        // row, so that row has to remain the fallback when rows are added.
        for (const DeviceTypeNameRow &row : deviceTypeNames)
            if (text == QLatin1String(row.name))
                return row.deviceType;
        return deviceTypeNames[std::size(deviceTypeNames) - 1].deviceType;
    }
    if (attribute == QLatin1String("AnalyzeResultTable")) {
        for (const AnalyzeResultColumnRow &row : analyzeResultColumns)
            if (text == QLatin1String(row.key))
                return row.id;
        // An unknown column key gets the id of the first row, so the first row doubles as the
        // default.
        return analyzeResultColumns[0].id;
    }
    return 0;
}

// The reverse of parameterIndex for the attributes handled here. A code outside its table gives an
// empty string, but the density mode has no invalid code: 0 is "absolute" and any other value
// "relative".
QString CQSDataCenter::parameterText(const QString &attribute, qint32 code) const
{
    if (attribute == QLatin1String("DeviceType"))
        return deviceTypeName(code);
    if (attribute == QLatin1String("MeasurementCondition"))
        return code >= 0 && code < int(std::size(measurementConditions)) ? QString::fromUtf8(measurementConditions[code].code)
                                                                          : QString();
    if (attribute == QLatin1String("ObserverIlluminant"))
        return code >= 0 && code < int(std::size(illuminants)) ? QString::fromUtf8(illuminants[code].name) : QString();
    if (attribute == QLatin1String("Observer"))
        return code >= 0 && code < int(std::size(observers)) ? QString::fromUtf8(observers[code].name) + QChar(0x00B0)
                                                             : QString();
    if (attribute == QLatin1String("DensityStatus")) {
        switch (code) {
        case 6: return QStringLiteral("Status T");
        case 8: return QStringLiteral("Status A");
        case 7: return QStringLiteral("Status E");
        case 9: return QStringLiteral("Status I");
        default: return QString();
        }
    }
    if (attribute == QLatin1String("DensityMode"))
        return code == 0 ? QStringLiteral("absolute") : QStringLiteral("relative");
    return QString();
}

// The cached document is dropped at once, so pointers obtained earlier from settingsDocument must
// not be used after this call. The file itself is neither opened nor checked here, and the result
// is 0 in each case.
int CQSDataCenter::setXmlFileName(const QString &filePath)
{
    xmlFile.setFileName(filePath);
    xmlDocument.reset();
    return 0;
}

// The parsed file is kept and reused while path, size and modification time stay the same. The
// returned pointer belongs to xmlDocument and lasts only until the cache is reset or replaced, so
// fetch it again for each lookup rather than storing it.
const SettingsDocument *CQSDataCenter::settingsDocument()
{
    const QString path = xmlFile.fileName();
    const QFileInfo info(path);
    if (!info.isFile()) {
        xmlDocument.reset();
        return nullptr;
    }
    // An empty document is cached too: an unchanged file without content gives null again without
    // a second parse.
    if (xmlDocument && xmlDocument->path == path && xmlDocument->size == info.size()
        && xmlDocument->modified == info.lastModified())
        return xmlDocument->isEmpty() ? nullptr : xmlDocument.get();
    auto document = std::make_shared<SettingsDocument>();
    // Size and time are recorded before the content is read, so the stamp describes the file as it
    // was before parsing and a later write shows up as a difference.
    document->path = path;
    document->size = info.size();
    document->modified = info.lastModified();
    if (xmlFile.open(QIODevice::ReadOnly | QIODevice::Text))
        document->read(xmlFile.device());
    xmlFile.close();
    xmlDocument = document;
    return document->isEmpty() ? nullptr : document.get();
}

bool CQSDataCenter::xmlFileReadable()
{
    return settingsDocument() != nullptr;
}

// A missing file and an empty document both give an empty string; xmlFileReadable tells these
// apart from a key that has no value.
QString CQSDataCenter::xmlValue(const QString &key, const QString &group)
{
    const SettingsDocument *document = settingsDocument();
    return document ? document->value(key, group) : QString();
}

QStringList CQSDataCenter::xmlValues(const QString &key, const QString &group)
{
    const SettingsDocument *document = settingsDocument();
    return document ? document->values(key, group) : QStringList();
}

QString CQSDataCenter::localizedXmlValueIn(const QString &key, const QString &group, const QString &language)
{
    const SettingsDocument *document = settingsDocument();
    return document ? document->localizedValue(key, group, language) : QString();
}

// The language code is passed on in upper case, the form englishXmlValue uses too. Without a model
// the lookup is done in English.
QString CQSDataCenter::localizedXmlValue(const QString &key, const QString &group)
{
    const QString language = model ? model->languageCode().toUpper() : QStringLiteral("EN");
    return localizedXmlValueIn(key, group, language);
}

QString CQSDataCenter::englishXmlValue(const QString &key, const QString &group)
{
    return localizedXmlValueIn(key, group, QStringLiteral("EN"));
}
