#include "platform/instruments/siminternal.h"

namespace simbench::detail {
void resetTz6() {}
} // namespace simbench::detail
