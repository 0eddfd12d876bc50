/*
 * Wakes waiting threads through a mutex-guarded counter: a caller reads generation(), checks its
 * state, then waits for the counter to move.
 */
#include "instruments/instrumentactivity.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex lock;
std::condition_variable changed;
uint64_t counter = 0;

} // namespace

namespace instrumentactivity {

uint64_t generation()
{
    std::lock_guard<std::mutex> g(lock);
    return counter;
}

void announce()
{
    {
        std::lock_guard<std::mutex> g(lock);
        ++counter;
    }
    changed.notify_all();
}

bool waitAfter(uint64_t seen, int ms)
{
    std::unique_lock<std::mutex> g(lock);
    // An announcement made since `seen` was read returns true at once; false means ms elapsed
    // without one.
    return changed.wait_for(g, std::chrono::milliseconds(ms), [seen] { return counter != seen; });
}

} // namespace instrumentactivity
