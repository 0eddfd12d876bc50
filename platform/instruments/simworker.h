#pragma once

#include <algorithm>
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

    void post(int delayMs, std::function<void()> job) { post(delayMs, std::move(job), false); }

    // A job that only watches (the simulated person's tick, which posts itself again):
    // waitUntilQuiet does not wait for it, only for what it starts.
    void postBackground(int delayMs, std::function<void()> job) { post(delayMs, std::move(job), true); }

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

    // Blocks until nothing but background jobs is due or running: what was started has
    // run its course, including the jobs it posted in turn. False after timeoutMs.
    bool waitUntilQuiet(int timeoutMs)
    {
        std::unique_lock<std::mutex> g(m_lock);
        return m_idle.wait_for(g, std::chrono::milliseconds(timeoutMs), [this] {
            return (!m_running || m_runningBackground)
                && std::none_of(m_jobs.begin(), m_jobs.end(), [](const Job &j) { return !j.background; });
        });
    }

    bool onWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    struct Job
    {
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
        bool background = false;
    };

    void post(int delayMs, std::function<void()> job, bool background)
    {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { loop(); });
        const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
        auto at = m_jobs.begin();
        while (at != m_jobs.end() && at->due <= due)
            ++at;
        m_jobs.insert(at, Job{due, std::move(job), background});
        m_wake.notify_all();
    }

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
            m_runningBackground = m_jobs.front().background;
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
    bool m_runningBackground = false;
    bool m_quit = false;
    std::thread m_thread;
};
