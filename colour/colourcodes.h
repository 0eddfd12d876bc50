#pragma once

#include <QLoggingCategory>

// Result codes of the colour engine (0 is success; callers test for non-zero).
namespace ColourCode {
enum : int {
    Ok = 0,
    NoTransform = 201,          // no ICC transform is prepared (or display transform built)
    NotPrepared = 90001,        // the conversion cannot be prepared, or was not
    UnsupportedOutput = 90002,  // an output type the spectral calculation does not give
    CalculationFailed = 90003,  // the spectral calculation refused the values
};
}

// The colour engine's messages: Little CMS's own errors as warnings, the reason of
// each refused preparation or conversion at debug level.
Q_DECLARE_LOGGING_CATEGORY(lcColour)
