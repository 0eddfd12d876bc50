#include "platform/instruments/siminternal.h"

namespace simbench::detail {
void resetQm() {}
} // namespace simbench::detail
