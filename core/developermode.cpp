/*
 * Keeps one atomic flag that threads can read without locking.
 */
#include "core/developermode.h"

#include <atomic>

namespace {
std::atomic<bool> flag{false};
}

bool developerMode()
{
    return flag.load();
}

void setDeveloperMode(bool on)
{
    flag.store(on);
}
