#pragma once

#include <QString>
#include <QStringList>

class CIODataFile;

// What an export setting writes, told by the exporter itself so that whoever asks
// before replacing files asks about the files the export really writes.
namespace ExportedFiles {

// 4 or 6 for a RIP linearisation format ("SCREEN" with Lin4c or Lin6c), else 0.
int ripChannels(const QString &fileFormat);
// True when a RIP linearisation of this TVI type writes a "_target" file; without one,
// the pair's second file is the CGATS export itself.
bool ripWritesTarget(const QString &tviType);
// Every file an export through a setting of this FileFormat, TVItype and FileExtension
// writes for `outputPath`: the export itself, or a RIP linearisation's pair.
QStringList of(const QString &outputPath, const QString &fileFormat, const QString &tviType,
               const QString &extensionSetting);
// The files an export of `outputPath` through the setting `exportTemplate` (named as
// the export takes it) writes, read from the setting aside so that the store's settings
// file stays; empty when there is no such setting. A run judges each before it starts.
QStringList forSetting(const CIODataFile &files, const QString &outputPath, const QString &exportTemplate);

} // namespace ExportedFiles
