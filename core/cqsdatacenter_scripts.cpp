// Folder listings and tool-script headers of the data store; no engine involved.
#include "core/cqsdatacenter.h"
#include "core/filenames.h"

#include "core/qspaths.h"
#include "platform/files/xmlentities.h"

#include <QFileInfo>
#include <QMap>
#include <QXmlStreamReader>

// The two extra filters are added to whatever the caller asks for, so "." and ".." and symbolic
// links are left out of each listing.
QStringList CQSDataCenter::entryList(const QString &folder, QDir::Filters filters, const QStringList &nameFilters,
                                     QDir::SortFlags sort) const
{
    // An empty path would list the process's current folder.
    if (folder.isEmpty())
        return QStringList();
    return QDir(folder).entryList(nameFilters, filters | QDir::NoDotAndDotDot | QDir::NoSymLinks, sort);
}

QStringList CQSDataCenter::folderEntryList(int root, int base, int module, QDir::Filters filters,
                                           const QStringList &nameFilters) const
{
    // An index outside a list would silently drop that part of the path (and list, say,
    // /Data at the file-system root).
    if (root < 0 || root >= rootFolders.size() || base < 0 || base >= baseFolders.size() || module < 0
        || module >= moduleFolders.size())
        return QStringList();
    // The three parts are joined without adding separators, so the list entries have to bring
    // their own slashes.
    const QString folder = rootFolders[root] + baseFolders[base] + moduleFolders[module];
    return entryList(folder, filters, nameFilters, QDir::NoSort);
}

// Checks the name, then the file, then the header, and stops at the first failure with a message.
// Once the file is found, xmlFile stays pointed at the script even if its header is refused, so
// later xmlValue lookups read from this script.
CQSDataCenter::ToolScriptStatus CQSDataCenter::loadToolScript(const QString &name)
{
    // A tool name is a bare file name: it must not lead out of Command/Tool.
    if (!FileNames::isBareName(name))
        return {false, tr("Failed to load the file.")};
    const QString path = workingFolder + QStringLiteral("/Command/Tool/%1.ws").arg(name);
    if (!QFileInfo(path).isFile())
        return {false, tr("Failed to load the file.")};
    (void)setXmlFileName(path); // always 0
    const ScriptHeader header = readScriptHeader();
    if (header.accepted)
        return {true, QString()};
    return {false, header.message};
}

// Opens xmlFile only for the header and closes it again, leaving the cached settings document
// alone. A file that cannot be opened gives a default ScriptHeader.
CQSDataCenter::ScriptHeader CQSDataCenter::readScriptHeader()
{
    if (!xmlFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return ScriptHeader();
    const ScriptHeader result = readScriptHeader(xmlFile.device());
    xmlFile.close();
    return result;
}

// Gathers the header fields first and decides on acceptance only after the loop, so the order of
// elements within the header does not matter.
CQSDataCenter::ScriptHeader CQSDataCenter::readScriptHeader(QIODevice *device)
{
    ScriptHeader result;
    QXmlStreamReader reader(device);
    QString application;
    QString version;
    QString scriptVersion;
    QString format;
    QMap<QString, EnvironmentEntry> environments;
    bool inHeader = false;
    // A parse error also makes atEnd() true, so a damaged file ends the loop and is judged by the
    // fields read up to then.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = XmlEntities::readNext(reader);
        if (token == QXmlStreamReader::StartElement) {
            // The name only refers to text held by the reader and must not be used after the
            // reader moves on. Each branch below compares first and reads afterwards.
            const QStringRef name = reader.name();
            if (!inHeader) {
                // Until the header starts, elements are entered rather than skipped, so Header is
                // found at any depth.
                inHeader = name == QLatin1String("Header");
                continue;
            }
            if (name == QLatin1String("ScriptVersion")) {
                scriptVersion = reader.readElementText(QXmlStreamReader::SkipChildElements);
            } else if (name == QLatin1String("Format")) {
                format = reader.readElementText(QXmlStreamReader::SkipChildElements);
            } else if (name == QLatin1String("Application")) {
                application = reader.readElementText(QXmlStreamReader::SkipChildElements);
            } else if (name == QLatin1String("Version")) {
                version = reader.readElementText(QXmlStreamReader::SkipChildElements);
            } else if (name == QLatin1String("Environment")) {
                EnvironmentEntry entry;
                while (XmlEntities::readNextStartElement(reader)) {
                    if (reader.name() == QLatin1String("Application"))
                        entry.application = reader.readElementText(QXmlStreamReader::SkipChildElements);
                    else if (reader.name() == QLatin1String("MinAppVersion"))
                        entry.version = reader.readElementText(QXmlStreamReader::SkipChildElements);
                    else
                        reader.skipCurrentElement();
                }
                // Entries are keyed by application, so a second Environment for the same
                // application replaces the first.
                environments.insert(entry.application, entry);
            } else {
                // Skipping the whole element keeps its children from being taken for header
                // fields.
                reader.skipCurrentElement();
            }
        } else if (token == QXmlStreamReader::EndElement && inHeader && reader.name() == QLatin1String("Header")) {
            // Nothing after the closing Header tag is needed, so the rest of the script is not
            // parsed.
            break;
        }
    }

    // A header can qualify in two ways: by its own Application, in any case, together with Version
    // exactly "1.0", or by an Environment entry for this application. The first way wins when both
    // apply.
    if (application.toLower() == QLatin1String("quorintools") && version == QLatin1String("1.0")) {
        result.accepted = true;
        // The values are assigned by position, so this list has to follow the field order of
        // EnvironmentEntry.
        result.environment = {application, QStringLiteral("1.0"), scriptVersion, format};
    } else if (environments.contains(applicationId())) {
        result.accepted = true;
        result.environment = environments.value(applicationId());
        // Script version and format belong to the header as a whole, so they are filled in here;
        // the entry itself carries only application and minimum version. That version is returned
        // with the result, not compared here.
        result.environment.scriptVersion = scriptVersion;
        result.environment.format = format;
    } else {
        result.message = tr("Working folder may be invalid. Please set correct working folder in System.");
    }
    return result;
}
