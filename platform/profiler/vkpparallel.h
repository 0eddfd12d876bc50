#ifndef VKPPARALLEL_H
#define VKPPARALLEL_H

#include <atomic>
#include <functional>

// Runs body(i) for every i in [0, count) on up to `threads` threads, the
// calling thread being one of them. Once stop is raised (when given), no
// further index starts and the result is false.
//
// An exception thrown by body on any thread stops the handing out of
// indices; when every thread has finished its current index, the first such
// exception is rethrown on the calling thread. A thread that cannot be
// started leaves its share to the others. So a std::bad_alloc in a worker
// reaches the caller's try/catch instead of calling std::terminate.
bool vkpParallelFor(int threads, int count, const std::function<void(int)>& body, const std::atomic<bool>* stop = nullptr);

#endif
