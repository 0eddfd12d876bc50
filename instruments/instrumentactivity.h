#pragma once

#include <cstdint>

// Tells the polling thread that an instrument's state may have changed, so that an idle
// connection is not polled a hundred times a second. The SDK callbacks and the
// dispatcher's state-changing calls announce; the polling thread, once a few polls in a
// row found nothing new, waits for the next announcement instead of sleeping 10 ms.
namespace instrumentactivity {

// Counts the announcements so far; a waiter compares against the value it last saw.
uint64_t generation();
void announce();
// Waits until an announcement after `seen` has come or `ms` have passed; true when one came.
bool waitAfter(uint64_t seen, int ms);

// Announces when it goes out of scope: every return of a callback counts.
struct Note
{
    Note() = default;
    Note(const Note &) = delete;
    Note &operator=(const Note &) = delete;
    ~Note() { announce(); }
};

} // namespace instrumentactivity
