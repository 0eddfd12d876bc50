#pragma once

#include <QLoggingCategory>

// Traces of the configuration tool; off unless QT_LOGGING_RULES="qs.configtool.debug=true".
// Nothing written here may carry the Wi-Fi security key.
Q_DECLARE_LOGGING_CATEGORY(lcConfigTool)
