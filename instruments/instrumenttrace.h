#pragma once

#include <QLoggingCategory>

// Debug traces of the instrument modules: one logging category per module, off by
// default; switch one on with QT_LOGGING_RULES, e.g. "qs.instruments.tz6.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcQuorin3)
Q_DECLARE_LOGGING_CATEGORY(lcTz6)
Q_DECLARE_LOGGING_CATEGORY(lcTz6Events)
Q_DECLARE_LOGGING_CATEGORY(lcTz4)
Q_DECLARE_LOGGING_CATEGORY(lcSpec1)

// printf-style; the text is cut to 1,023 bytes. Does nothing while the category's
// debug output is off.
void instrumentTrace(const QLoggingCategory &(*category)(), const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
