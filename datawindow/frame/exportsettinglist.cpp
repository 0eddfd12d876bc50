/*
 * Reads export-setting templates as XML and turns a folder of them into the entries a user can
 * choose from. The listing filters file names first, so a template ruled out by its name is never
 * opened, then parses each remaining one into a fresh entry and adds the file name itself. A
 * chosen entry's file name is later turned back into a full path, with anything but a bare name
 * refused.
 */
#include "datawindow/frame/exportsettinglist.h"

#include "core/maybeencryptedfile.h"
#include "platform/files/xmlentities.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>

bool readExportSetting(QIODevice *device, const QString &languageCode, ExportSettingEntry &entry)
{
    if (!device)
        return false;
    // The language elements are matched in capitals and case counts, so "de" finds DE. For "en"
    // both the English and the interface name are filled from the same element.
    const QString language = languageCode.toUpper();
    QXmlStreamReader xml(device);
    // Names of the open elements from the root down; its depth and contents decide which field a
    // text belongs to.
    QStringList path;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = XmlEntities::readNext(xml);
        if (token == QXmlStreamReader::StartElement) {
            path.append(xml.name().toString());
            if (path.size() == 1) {
                if (path.first() != QLatin1String("Data"))
                    return false;
                sawRoot = true;
                continue;
            }
            // Data/DataExportSetting/Info/<LANG>/Name
            if (path.size() == 5 && path.at(1) == QLatin1String("DataExportSetting")
                && path.at(2) == QLatin1String("Info") && path.at(4) == QLatin1String("Name")) {
                const QString lang = path.at(3);
                const QString text = xml.readElementText();
                // readElementText has already consumed the end tag, so the EndElement branch never
                // sees it. Without this removal every later path would be one level too deep and
                // match nothing.
                path.removeLast();
                if (lang == QLatin1String("EN"))
                    entry.englishName = text;
                if (lang == language)
                    entry.name = text;
                continue;
            }
            // Data/DataExportSetting/DataExportParameters/FileType/<field>
            if (path.size() == 5 && path.at(1) == QLatin1String("DataExportSetting")
                && path.at(2) == QLatin1String("DataExportParameters") && path.at(3) == QLatin1String("FileType")) {
                const QString field = path.at(4);
                const QString text = xml.readElementText();
                path.removeLast();
                if (field == QLatin1String("FileFormat"))
                    entry.fileFormat = text;
                else if (field == QLatin1String("FileExtension"))
                    entry.fileExtension = text;
                continue;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (!path.isEmpty())
                path.removeLast();
        }
    }
    // atEnd() is also true after a parse error, so leaving the loop proves nothing by itself. On
    // false, entry may already hold some fields.
    return sawRoot && !xml.hasError();
}

QVector<ExportSettingEntry> listExportSettings(const QString &folder, const QString &languageCode,
                                               const QString &instrument)
{
    QVector<ExportSettingEntry> result;
    if (folder.isEmpty())
        return result;
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*.es")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    MaybeEncryptedFile file;
    for (const QString &name : files) {
        if (name.contains(QLatin1String("Machine Calibration")))
            continue;
        if (instrument == QLatin1String("i1Pro") && !name.contains(QLatin1String("M0")))
            continue;
        if (instrument == QLatin1String("i1Pro UVcut") && !name.contains(QLatin1String("M2")))
            continue;
        file.setFileName(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        ExportSettingEntry entry;
        const bool ok = readExportSetting(file.device(), languageCode, entry);
        // Closed before the result is looked at, because the same file object is reused for the
        // next template.
        file.close();
        if (!ok)
            continue;
        entry.fileName = name;
        result.append(entry);
    }
    return result;
}

QString exportSettingPath(const QString &folder, const QString &fileName)
{
    // A name with a folder part, such as "a/b.es", differs from its own fileName() "b.es" and is
    // refused. "." and ".." come through that comparison unchanged, hence their own tests.
    if (folder.isEmpty() || fileName.isEmpty() || fileName != QFileInfo(fileName).fileName()
        || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return QString();
    const QString path = QDir(folder).filePath(fileName);
    return QFileInfo(path).isFile() ? path : QString();
}
