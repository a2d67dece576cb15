#pragma once
// Threads kept for drawing a frame in bands: Run(n, job) calls job(0) .. job(n - 1), spread
// over the workers and the calling thread, and returns when all are done. The threads are
// made on first use and wait between frames. In the browser (no threads) every job runs on
// the calling thread.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    /// Up to `threads` threads in all, counting the caller.
    explicit BandWorkers(unsigned threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    unsigned threads() const { return threads_; }
    void Run(size_t jobs, const std::function<void(size_t)>& job);

private:
    void Work();
    void TakeJobs();

    unsigned threads_;
    std::vector<std::thread> pool_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(size_t)>* job_ = nullptr;
    size_t jobs_ = 0, next_ = 0, finished_ = 0;
    unsigned long long round_ = 0;
    bool quit_ = false;
};

}  // namespace engine
