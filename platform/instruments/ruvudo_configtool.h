#pragma once

// The RUVUDO calls that only the QUORIN-3 configuration tool makes, beside the SDK's
// common ones in ruvudo.h.

#include "platform/instruments/ruvudo.h"

// Factory option record; byte 0 is non-zero when the instrument has a wireless module.
struct TZX_ActionOptionData
{
    uint8_t wifiModuleEnable;
    uint8_t reserved[15];
};
static_assert(sizeof(TZX_ActionOptionData) == 16, "action option record is 16 bytes");

// Automatic power-off modes: 0 disabled, 1 15 minutes, 2 30 minutes, 3 60 minutes.
extern "C" {
int32_t TZX_GetShutdownTime(uint8_t *mode);
int32_t TZX_SetShutdownTime(const uint8_t *mode);
int32_t TZX_JIG_GetFactoryCalib_ACTIONOPTIONDATA(TZX_ActionOptionData *data);
}
