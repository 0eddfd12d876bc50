#ifndef VKPBUILDCONTEXT_H
#define VKPBUILDCONTEXT_H

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// What every builder gets: its worker count, the abort flag raised by the
// progress callback, and a progress sink in 0..1 (thread-safe).
struct VkpBuildContext {
    int threads = 1;
    std::atomic<bool> abort{false};
    std::atomic<int> progressPermille{0};

    bool aborted() const { return abort.load(); }
    void progress(double fraction)
    {
        const int p = static_cast<int>(fraction * 1000.0);
        int old = progressPermille.load();
        while (p > old && !progressPermille.compare_exchange_weak(old, p)) {
        }
    }
    // Runs body(i) for i in [0, count) over the workers; false when aborted.
    bool parallelFor(int count, const std::function<void(int)>& body)
    {
        std::atomic<int> next{0};
        auto work = [&] {
            for (int i = next++; i < count && !aborted(); i = next++)
                body(i);
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread& t : pool)
            t.join();
        return !aborted();
    }
};

#endif
