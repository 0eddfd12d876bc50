#include "core/programend.h"

#include <atomic>

namespace {
std::atomic<int> requestedStatus{0};
std::atomic<bool> requestedFlag{false};
} // namespace

namespace ProgramEnd {

void request(int status)
{
    bool expected = false;
    if (requestedFlag.compare_exchange_strong(expected, true))
        requestedStatus = status;
}

bool requested()
{
    return requestedFlag.load();
}

int status()
{
    return requestedStatus.load();
}

} // namespace ProgramEnd
