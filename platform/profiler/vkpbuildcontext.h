#ifndef VKPBUILDCONTEXT_H
#define VKPBUILDCONTEXT_H

#include "platform/profiler/vkpparallel.h"

#include <atomic>
#include <functional>
#include <string>

// What every builder gets: its worker count, the abort flag raised by the
// progress callback, and a progress sink in 0..1 (thread-safe).
struct VkpBuildContext {
    int threads = 1;
    std::atomic<bool> abort{false};
    std::atomic<int> progressPermille{0};
    // Why the builder refused, in words a person can act on; read once the build is over.
    std::string message;

    bool aborted() const { return abort.load(); }
    void progress(double fraction)
    {
        const int p = static_cast<int>(fraction * 1000.0);
        int old = progressPermille.load();
        while (p > old && !progressPermille.compare_exchange_weak(old, p)) {
        }
    }
    // Runs body(i) for i in [0, count) over the workers; false when aborted.
    // An exception in any worker reaches the caller (see vkpParallelFor).
    bool parallelFor(int count, const std::function<void(int)>& body) { return vkpParallelFor(threads, count, body, &abort); }
};

#endif
