#pragma once
// Threads kept for drawing a frame in bands: Run(n, job) calls job(0) .. job(n - 1), spread
// over the workers and the calling thread, and returns when all are done. The threads are
// made on first use and wait between frames. In the browser (no threads) every job runs on
// the calling thread.

#include <condition_variable>
#include <cstddef>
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
    /// `job` is called as job(size_t) from several threads; it is not copied (a frame's
    /// bands are handed out without allocating).
    template <class Job>
    void Run(size_t jobs, Job& job) {
        RunJobs(
            jobs, [](void* j, size_t i) { (*static_cast<Job*>(j))(i); }, &job);
    }

private:
    using JobFn = void (*)(void* job, size_t index);
    void RunJobs(size_t jobs, JobFn fn, void* job);
    void Work();
    void TakeJobs();

    unsigned threads_;
    std::vector<std::thread> pool_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    JobFn fn_ = nullptr;
    void* job_ = nullptr;
    size_t jobs_ = 0, next_ = 0, finished_ = 0;
    unsigned long long round_ = 0;
    bool quit_ = false;
};

}  // namespace engine
