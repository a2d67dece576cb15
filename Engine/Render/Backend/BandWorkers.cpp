/*
 * Shares out numbered jobs between the caller and a pool that sleeps between rounds. RunJobs
 * publishes a round under mutex_, takes jobs itself, then waits for the rest. There is one set of
 * round fields, so calls must not overlap.
 */
#include "Engine/Render/Backend/BandWorkers.h"

#include <algorithm>

namespace engine {

BandWorkers::BandWorkers(unsigned threads) : threads_(std::max(1u, threads)) {
#ifdef __EMSCRIPTEN__
    threads_ = 1;
#endif
}

BandWorkers::~BandWorkers() {
    {
        // Set under the lock, so a worker about to sleep cannot miss it.
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : pool_) t.join();
}

void BandWorkers::RunJobs(size_t jobs, JobFn fn, void* job) {
    if (threads_ <= 1 || jobs <= 1) {
        for (size_t i = 0; i < jobs; ++i) fn(job, i);
        return;
    }
#ifndef __EMSCRIPTEN__
    if (pool_.empty())
        for (unsigned t = 1; t < threads_; ++t) pool_.emplace_back([this] { Work(); });
#endif
    {
        std::lock_guard lock(mutex_);
        fn_ = fn;
        job_ = job;
        jobs_ = jobs;
        next_ = 0;
        finished_ = 0;
        ++round_;
    }
    wake_.notify_all();
    TakeJobs();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_ == jobs_; });
    // A worker waking late finds no job to take.
    job_ = nullptr;
}

// Takes jobs until none are left; the last one to finish wakes the caller.
void BandWorkers::TakeJobs() {
    std::unique_lock lock(mutex_);
    while (job_ && next_ < jobs_) {
        size_t i = next_++;
        JobFn fn = fn_;
        void* job = job_;
        // Released while the job runs, so others can take theirs.
        lock.unlock();
        fn(job, i);
        lock.lock();
        if (++finished_ == jobs_) done_.notify_one();
    }
}

void BandWorkers::Work() {
    unsigned long long seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || round_ != seen; });
            if (quit_) return;
            // Remembers the round, so each worker joins it at most once.
            seen = round_;
        }
        TakeJobs();
    }
}

}  // namespace engine
