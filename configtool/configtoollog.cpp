/*
 * Defines the tool's log category, which by default passes warnings and above.
 */
#include "configtool/configtoollog.h"

Q_LOGGING_CATEGORY(lcConfigTool, "qs.configtool", QtWarningMsg)
