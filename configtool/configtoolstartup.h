#pragma once

#include <QString>

// The whole run of SpectroConfigTool after the application object exists: language
// choice, instrument choice, settings dialog. `localeName` is the system locale's
// name (such as "ja_JP"); `applicationDir` is the folder whose Resources folder
// holds the translations and the icon. Returns the exit code, always 0.
int runSpectroConfigTool(const QString &localeName, const QString &applicationDir);
