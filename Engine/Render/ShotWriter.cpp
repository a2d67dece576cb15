/*
 * Passes frames from the calling thread to a background writer and brings the results back. A job
 * goes from queue_ to the writer, then into written_, where it stays until Poll() runs its
 * callback and keeps its pixel buffer for TakeBuffer(). One mutex guards the queues, the spare
 * buffers, busy_ and quit_; the slow file write happens with it released.
 */
#include "Engine/Render/ShotWriter.h"

#include <algorithm>
#include <filesystem>

#include "Engine/Render/PngStripWriter.h"

namespace engine {
namespace {
#ifndef __EMSCRIPTEN__
constexpr size_t kMaxPending = 3;  // frames held at once (8 MiB each at 1920x1080)
#endif
constexpr size_t kMaxSpare = 2;

// hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 1, and
// 16 into 8.
unsigned CompressThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}
}  // namespace

ShotWriter::ShotWriter() = default;

ShotWriter::~ShotWriter() {
    Finish();
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::vector<uint8_t> ShotWriter::TakeBuffer(size_t bytes) {
    std::vector<uint8_t> buffer;
    {
        std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            buffer = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    // A reused buffer still holds pixels of an earlier frame, so the caller must overwrite all of
    // it.
    buffer.resize(bytes);
    return buffer;
}

void ShotWriter::Write(Job& job) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(job.file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!png_) png_ = std::make_unique<PngStripWriter>(CompressThreads());
    job.ok = png_->Write(job.file, job.width, job.height, job.rgba.data(), job.error);
}

void ShotWriter::Submit(std::string file, int width, int height, std::vector<uint8_t> rgba,
                        Done done) {
    Job job{std::move(file), width, height, std::move(rgba), std::move(done), false, {}};
#ifdef __EMSCRIPTEN__
    Write(job);
    std::lock_guard lock(mutex_);
    written_.push_back(std::move(job));
#else
    std::unique_lock lock(mutex_);
    // With two frames queued and one being written the sum is 3, so the caller sleeps here until
    // Work() lowers busy_.
    changed_.wait(lock, [&] { return queue_.size() + busy_ < kMaxPending; });
    queue_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    lock.unlock();
    wake_.notify_one();
#endif
}

void ShotWriter::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || !queue_.empty(); });
        if (queue_.empty()) return;  // quitting with nothing left
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Raised under the same lock as the pop; otherwise Finish() could see an empty queue and
        // busy_ at 0 while this job is still unwritten.
        ++busy_;
        lock.unlock();
        Write(job);
        lock.lock();
        --busy_;
        written_.push_back(std::move(job));
        changed_.notify_all();
    }
}

void ShotWriter::Poll() {
    std::vector<Job> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(written_);
    }
    for (Job& job : done) {
        // Runs with the mutex released, so a callback may call Submit() or TakeBuffer(), which
        // lock it themselves.
        if (job.done) job.done(job.file, job.ok, job.error);
        std::lock_guard lock(mutex_);
        if (spare_.size() < kMaxSpare) spare_.push_back(std::move(job.rgba));
    }
}

void ShotWriter::Finish() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
    }
    Poll();
}

size_t ShotWriter::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + busy_;
}

}  // namespace engine
