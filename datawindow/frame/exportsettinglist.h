#pragma once

#include <QString>
#include <QVector>

class QIODevice;

// One export setting offered to the user.
struct ExportSettingEntry
{
    // Name in the user-interface language, English name, file format and extension,
    // as the template gives them; a field stays empty when its element is absent.
    QString name;
    QString englishName;
    QString fileFormat;
    QString fileExtension;
    // The template's bare file name inside the export-setting folder.
    QString fileName;

    // The name to show: the user-interface name, else the English one.
    QString displayName() const { return name.isEmpty() ? englishName : name; }
};

// Fills the first four fields of entry from an export-setting document. False when the
// device does not hold a well-formed document with a Data root.
bool readExportSetting(QIODevice *device, const QString &languageCode, ExportSettingEntry &entry);

// The export settings "*.es" of folder that automatic export offers, by file name with
// letter case ignored: never a "Machine Calibration" template; for slot 1's instrument
// "i1Pro" only names with "M0", for "i1Pro UVcut" only names with "M2". Each template
// is opened (and deciphered) once; templates that cannot be opened or read are skipped.
QVector<ExportSettingEntry> listExportSettings(const QString &folder, const QString &languageCode,
                                               const QString &instrument);

// The path of an export setting named by its bare file name inside folder; empty for
// anything that is not a bare name of an existing file there.
QString exportSettingPath(const QString &folder, const QString &fileName);
