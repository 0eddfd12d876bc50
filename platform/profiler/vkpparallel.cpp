#include "platform/profiler/vkpparallel.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <pthread.h>

namespace {

// Worker threads kept between calls. A profile build hands out thousands of short
// loops; starting and ending threads for each took about a third of the build's
// processor time. One loop at a time uses the pool: a loop started while it is taken
// (another build at the same time, or a loop inside a loop's body) starts threads of
// its own, as every loop did before.
class WorkerPool
{
public:
    static WorkerPool *take()
    {
        // Never destroyed: its threads wait until the program ends.
        static WorkerPool *pool = new WorkerPool;
        std::lock_guard<std::mutex> guard(pool->lock);
        if (pool->busy)
            return nullptr;
        pool->busy = true;
        return pool;
    }

    // Runs work on the calling thread and on up to helpers pool threads, and returns
    // when every one of them has finished it.
    void run(int helpers, const std::function<void()> &work)
    {
        std::unique_lock<std::mutex> guard(lock);
        while (static_cast<int>(threads) < helpers) {
            try {
                std::thread([this] { loop(); }).detach();
                ++threads;
            } catch (const std::exception &) {
                break; // fewer threads than asked: the running ones share the work
            }
        }
        job = &work;
        wanted = std::min(helpers, static_cast<int>(threads));
        guard.unlock();
        wake.notify_all();
        work();
        guard.lock();
        // The loop is done once the caller's share ends: helpers not yet started
        // have nothing left to take.
        wanted = 0;
        finished.wait(guard, [this] { return running == 0; });
        job = nullptr;
        busy = false;
    }

private:
    void loop()
    {
        pthread_setname_np(pthread_self(), "ProfilerWorker");
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            wake.wait(guard, [this] { return wanted > 0; });
            --wanted;
            ++running;
            const std::function<void()> *work = job;
            guard.unlock();
            (*work)();
            guard.lock();
            if (--running == 0)
                finished.notify_all();
        }
    }

    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable finished;
    const std::function<void()> *job = nullptr;
    unsigned threads = 0;
    int wanted = 0;
    int running = 0;
    bool busy = false;
};

} // namespace

bool vkpParallelFor(int threads, int count, const std::function<void(int)>& body, const std::atomic<bool>* stop)
{
    if (count <= 0)
        return !(stop && stop->load());
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorLock;
    const std::function<void()> work = [&]() noexcept {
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
    const int workers = std::clamp(threads, 1, count);
    if (workers == 1) {
        work();
    } else if (WorkerPool *pool = WorkerPool::take()) {
        pool->run(workers - 1, work);
    } else {
        std::vector<std::thread> own;
        try {
            own.reserve(static_cast<size_t>(workers - 1));
            for (int t = 1; t < workers; ++t)
                own.emplace_back(work);
        } catch (const std::system_error&) {
            // Fewer threads than asked: the running ones share the work.
        } catch (const std::bad_alloc&) {
        }
        work();
        for (std::thread& t : own)
            t.join();
    }
    if (error)
        std::rethrow_exception(error);
    return !(stop && stop->load());
}
