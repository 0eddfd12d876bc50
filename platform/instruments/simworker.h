#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The thread of a simulated SDK: runs posted jobs in the order of their due time, one
// at a time, the way a maker's SDK calls back from a thread of its own.
class SimWorker
{
public:
    ~SimWorker()
    {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_quit = true;
            m_jobs.clear();
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void post(int delayMs, std::function<void()> job)
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { loop(); });
        const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
        auto at = m_jobs.begin();
        while (at != m_jobs.end() && at->due <= due)
            ++at;
        m_jobs.insert(at, Job{due, std::move(job)});
        m_wake.notify_all();
    }

    // Drops the jobs not yet run and waits until the running one has returned.
    void clear()
    {
        std::unique_lock<std::mutex> g(m_lock);
        m_jobs.clear();
        // A job that clears its own worker (a callback stopping the SDK) must not wait
        // for itself.
        if (std::this_thread::get_id() != m_thread.get_id())
            m_idle.wait(g, [this] { return !m_running; });
    }

    // Blocks until no job is due or running (a job that posts another keeps it busy);
    // false after timeoutMs.
    bool waitUntilQuiet(int timeoutMs)
    {
        std::unique_lock<std::mutex> g(m_lock);
        return m_idle.wait_for(g, std::chrono::milliseconds(timeoutMs), [this] { return m_jobs.empty() && !m_running; });
    }

    bool onWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    struct Job
    {
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
    };

    void loop()
    {
        std::unique_lock<std::mutex> g(m_lock);
        while (!m_quit) {
            if (m_jobs.empty()) {
                m_wake.wait(g);
                continue;
            }
            const auto due = m_jobs.front().due;
            if (std::chrono::steady_clock::now() < due) {
                m_wake.wait_until(g, due);
                continue;
            }
            std::function<void()> job = std::move(m_jobs.front().run);
            m_jobs.pop_front();
            m_running = true;
            g.unlock();
            job();
            g.lock();
            m_running = false;
            m_idle.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_running = false;
    bool m_quit = false;
    std::thread m_thread;
};
