/*
 * Formats printf-style trace text for the instrument modules' logging categories, and registers
 * their value types with Qt so that queued signals can carry them between threads.
 */
#include "instruments/instrumenttrace.h"

#include "instruments/measresult.h"

#include <cstdarg>
#include <cstdio>

Q_LOGGING_CATEGORY(lcQuorin3, "qs.instruments.quorin3", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTz6, "qs.instruments.tz6", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTz6Events, "qs.instruments.tz6.events", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTz4, "qs.instruments.tz4", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSpec1, "qs.instruments.spec1", QtWarningMsg)

void instrumentTrace(const QLoggingCategory &(*category)(), const char *format, ...)
{
    // Tested before formatting, so a disabled trace costs little.
    if (!category().isDebugEnabled())
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // noquote keeps QDebug from adding quotes and escapes; trimmed drops the format's trailing
    // newline, as qCDebug ends the message itself.
    qCDebug(category).noquote() << QString::fromLocal8Bit(buffer).trimmed();
}

void registerInstrumentTypes()
{
    qRegisterMetaType<MeasResult>("MeasResult");
    qRegisterMetaType<CaptureImage>("CaptureImage");
    qRegisterMetaType<TZ6_BarcodeData>("TZ6_BarcodeData");
    qRegisterMetaType<TZ6_ChartCoordinate>("TZ6_ChartCoordinate");
    qRegisterMetaType<MeasurePoints>("MeasurePoints");
}
