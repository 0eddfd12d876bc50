#include "platform/profiler/vkpparallel.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

bool vkpParallelFor(int threads, int count, const std::function<void(int)>& body, const std::atomic<bool>* stop)
{
    if (count <= 0)
        return !(stop && stop->load());
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorLock;
    auto work = [&]() noexcept {
        try {
            for (int i = next++; i < count && !failed.load() && !(stop && stop->load()); i = next++)
                body(i);
        } catch (...) {
            std::lock_guard<std::mutex> guard(errorLock);
            if (!error)
                error = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> pool;
    const int workers = std::clamp(threads, 1, count);
    try {
        pool.reserve(static_cast<size_t>(workers - 1));
        for (int t = 1; t < workers; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked: the running ones share the work.
    } catch (const std::bad_alloc&) {
    }
    work();
    for (std::thread& t : pool)
        t.join();
    if (error)
        std::rethrow_exception(error);
    return !(stop && stop->load());
}
