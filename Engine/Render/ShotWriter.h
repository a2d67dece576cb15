#pragma once
// Writes frames as PNG files on a thread of its own, so that the frame loop never waits for
// compression (--shots frames, F12 screenshots). The loop hands over a copy of the frame;
// what became of each write is reported on the loop's thread, by Poll() each frame and by
// Finish(), which waits for every write still pending (call it before the program ends; the
// destructor does too). A few writes may be pending at once: one more waits for a free place,
// so a slow disk slows the loop instead of filling the memory. In the browser (no threads)
// each write is made at once and reported by the next Poll().

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class PngStripWriter;

class ShotWriter {
public:
    /// Told the file, and false with a one-line error when it could not be written.
    using Done = std::function<void(const std::string& file, bool ok, const std::string& error)>;

    ShotWriter();
    ~ShotWriter();
    ShotWriter(const ShotWriter&) = delete;
    ShotWriter& operator=(const ShotWriter&) = delete;

    /// A buffer of `bytes` bytes for the next frame (reused from earlier writes).
    std::vector<uint8_t> TakeBuffer(size_t bytes);
    /// Queues `rgba` (width * height * 4 bytes, top row first) to be written to `file`.
    void Submit(std::string file, int width, int height, std::vector<uint8_t> rgba, Done done);
    /// Reports the writes finished since the last call.
    void Poll();
    /// Waits for every pending write, then reports them.
    void Finish();
    /// Writes queued or being written.
    size_t Pending() const;

private:
    struct Job {
        std::string file;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        Done done;
        bool ok = false;
        std::string error;
    };
    void Write(Job& job);  // on the writer's thread
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_, changed_;
    std::deque<Job> queue_;     // waiting to be written, oldest first
    std::vector<Job> written_;  // written, not yet reported
    std::vector<std::vector<uint8_t>> spare_;
    size_t busy_ = 0;  // being written now
    bool quit_ = false;
    std::unique_ptr<PngStripWriter> png_;  // used by the writer's thread only
    std::thread thread_;
};

}  // namespace engine
