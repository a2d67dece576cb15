/*
 * Turns WAV and Ogg data into clips and hands them out as interleaved stereo floats at the mix
 * rate. A clip holds either floats already at that rate or 16-bit samples at their own rate, which
 * are interpolated as they are read. Long Ogg clips keep their stream and decode in steps, and
 * 16-bit WAV files with a readable layout stay on disk until Prepare. So Prepare comes before
 * Read, and DecodeFrom or DecodeOn must then keep ahead of playback. Decoding and reading share
 * pcm_ and the atomic count decoded_, which tells how many of its frames are ready.
 */
#include "Engine/Audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Engine/Audio/AudioFormat.h"
#include "Engine/Audio/VorbisDecode.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Resources.h"

namespace engine {
namespace {

void LogLoadFailure(const std::string& what, const char* reason) {
    Log::Error("Audio clip not loaded: " + what + ": " + reason);
}

// Decodes a WAV from an SDL stream (which it closes) and converts it to the mix format.
std::shared_ptr<AudioClip> DecodeWav(SDL_RWops* rw, const std::string& what,
                                     const std::string& name) {
    // Callers pass the result of the SDL open call unchecked, so a failed open is reported here.
    if (rw == nullptr) {
        LogLoadFailure(what, SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec source{};
    Uint8* wav = nullptr;
    Uint32 wavBytes = 0;
    // The 1 makes SDL close rw, on failure too, so no path below closes it.
    if (SDL_LoadWAV_RW(rw, 1, &source, &wav, &wavBytes) == nullptr) {
        LogLoadFailure(what, SDL_GetError());
        return nullptr;
    }
    if (source.format == AUDIO_S16SYS && (source.channels == 1 || source.channels == 2)) {
        // The game's own clips: kept as they are; the mixer changes the rate as it plays.
        Pcm16Clip pcm{source.freq, source.channels, {}};
        // Rounds down to whole frames: 10 bytes of stereo are 2 frames of 4 bytes, so 4 samples
        // are kept and 2 bytes dropped.
        pcm.samples.resize(wavBytes / (sizeof(int16_t) * source.channels) * source.channels);
        if (!pcm.samples.empty())
            std::memcpy(pcm.samples.data(), wav, pcm.samples.size() * sizeof(int16_t));
        SDL_FreeWAV(wav);
        auto clip = AudioClip::FromPcm16(name, std::move(pcm));
        if (!clip) LogLoadFailure(what, "no sample rate");
        return clip;
    }
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq,
                                        AUDIO_F32SYS, kAudioChannels, kAudioSampleRate);
    // Negative is an error, 0 means the data already has the mix format, and positive means a
    // conversion has to run.
    if (built < 0) {
        LogLoadFailure(what, SDL_GetError());
        SDL_FreeWAV(wav);
        return nullptr;
    }
    // SDL converts in place in a buffer len_mult times the input size.
    std::vector<Uint8> buffer(static_cast<std::size_t>(wavBytes) *
                              static_cast<std::size_t>(built > 0 ? cvt.len_mult : 1));
    if (wavBytes > 0) std::memcpy(buffer.data(), wav, wavBytes);
    // The buffer has its own copy by now, so the returns below have nothing of SDL's left to free.
    SDL_FreeWAV(wav);
    std::size_t outBytes = wavBytes;
    if (built > 0) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(wavBytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            LogLoadFailure(what, SDL_GetError());
            return nullptr;
        }
        // The converted length differs from the input length, and the buffer may be larger than
        // either, so only len_cvt tells how much is valid.
        outBytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    std::vector<float> samples(outBytes / sizeof(float));
    if (!samples.empty())
        std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(name, std::move(samples));
}

std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, const std::string& what,
                                     const std::string& name) {
    Pcm16Clip pcm;
    std::string error;
    if (!DecodeVorbis(bytes, pcm, error)) {
        LogLoadFailure(what, error.c_str());
        return nullptr;
    }
    auto clip = AudioClip::FromPcm16(name, std::move(pcm));
    if (!clip) LogLoadFailure(what, "no sound");
    return clip;
}

}  // namespace

// Clips longer than this are decoded in pieces as they play: the music. Sounds are decoded
// whole when they load, so a one-shot starts at once.
constexpr double kPiecedSeconds = 8.0;

// Opens the stream just to learn its length. A clip of exactly 8 s (352800 frames at 44100 Hz) is
// still decoded whole, as the test is strictly greater. An error from opening is dropped because
// DecodeOgg then tries the same bytes and logs its own.
std::shared_ptr<AudioClip> MakeOggClip(std::string bytes, const std::string& what,
                                       const std::string& name) {
    std::string unused;
    if (auto stream = VorbisStream::Open(bytes, unused);
        stream && double(stream->frames()) > kPiecedSeconds * stream->rate())
        return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(stream)));
    return DecodeOgg({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, what, name);
}

namespace {

bool IsOggFile(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ogg";
}

bool StartsWithOggPage(const void* bytes, std::size_t size) {
    return size >= 4 && std::memcmp(bytes, "OggS", 4) == 0;
}

}  // namespace

AudioClip::~AudioClip() = default;

// The channel count is read through stream_, since the parameter has been moved from by then. This
// relies on stream_ being declared before channels_ in the class.
AudioClip::AudioClip(std::string name, std::unique_ptr<VorbisStream> stream)
    : pieced_(true), stream_(std::move(stream)), channels_(stream_->channels()) {
    resourcePath = std::move(name);
    SetFormat(stream_->rate(), static_cast<int64_t>(stream_->frames()));
}

AudioClip::AudioClip(std::string name, std::vector<float> interleavedStereo)
    : AudioClip(std::move(name), std::move(interleavedStereo), 2) {}

// Takes samples already at the mix rate; any channel count other than 1 is treated as stereo.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels)
    : floats_(std::move(samples)), channels_(channels == 1 ? 1 : 2), rate_(kAudioSampleRate) {
    resourcePath = std::move(name);
    // Half a stereo frame at the end is dropped: 5 floats become 4, which is 2 frames.
    if (channels_ == 2 && floats_.size() % 2 != 0) floats_.pop_back();
    sourceFrames_ = frames_ = static_cast<int64_t>(floats_.size()) / channels_;
}

// The channel count must not be zero, as it is divided by here; FromPcm16 checks it beforehand.
AudioClip::AudioClip(std::string name, Pcm16Clip pcm)
    : pcm_(std::move(pcm.samples)), channels_(pcm.channels) {
    resourcePath = std::move(name);
    pcm_.resize(pcm_.size() / channels_ * channels_);
    SetFormat(pcm.rate, static_cast<int64_t>(pcm_.size()) / channels_);
}

AudioClip::AudioClip(std::string name, std::string file, const WavLayout& layout)
    : unreadFile_(std::move(file)),
      unreadOffset_(layout.dataOffset),
      readsFile_(true),
      channels_(layout.channels) {
    resourcePath = std::move(name);
    SetFormat(layout.rate, layout.frames);
}

void AudioClip::SetFormat(int rate, int64_t sourceFrames) {
    rate_ = rate;
    sourceFrames_ = sourceFrames;
    // Source frames per mix frame. A source at half the mix rate has a step of 0.5, so its 1000
    // frames become 2000 mix frames.
    step_ = static_cast<double>(rate_) / kAudioSampleRate;
    // As many mix-rate frames as fit before the last source frame is passed.
    frames_ = rate_ == kAudioSampleRate
                  ? sourceFrames_
                  : static_cast<int64_t>(std::floor(static_cast<double>(sourceFrames_) / step_));
}

// Makes the samples available and returns false only if they cannot be read. Repeated calls are
// cheap, because each kind of clip remembers that its work is done. A pieced clip gets its full
// buffer, zeroed, and the first stretch decoded; the buffer must not be resized after that while
// another thread may read it.
bool AudioClip::Prepare() const {
    if (pieced_) {
        if (pcm_.empty() && sourceFrames_ > 0) {
            // Room for all of it at once: the audio thread reads while the rest comes in.
            pcm_.assign(static_cast<std::size_t>(sourceFrames_ * channels_), 0);
            DecodeFrom(0);
        }
        return true;
    }
    if (unreadable_) return false;
    if (unreadFile_.empty()) return true;
    Pcm16Clip pcm;
    const WavLayout layout{rate_, channels_, unreadOffset_, sourceFrames_};
    if (!ReadPcm16WavSamples(unreadFile_, layout, pcm)) {
        Log::Error("Audio clip not loaded: " + unreadFile_ + ": its samples cannot be read");
        // Remembers the failure, so later calls neither read the file nor log again.
        unreadable_ = true;
        return false;
    }
    pcm_ = std::move(pcm.samples);
    // An empty name marks the samples as loaded.
    unreadFile_.clear();
    return true;
}

void AudioClip::DecodeFrom(double seconds) const {
    if (!pieced_ || !stream_) return;
    // The position only moves forward. The stream decodes in order from the start, so a jump ahead
    // also decodes everything before the new position, and a jump back needs nothing.
    reachedSeconds_ = std::max(reachedSeconds_, seconds);
    DecodeUpTo(static_cast<int64_t>((reachedSeconds_ + kDecodeLeadSeconds) * rate_));
}

// Meant to be called repeatedly with the time passed. Each call aims for the lead ahead of the
// position or one piece more than is decoded, whichever is further, so decoding gains on playback
// until the stream is used up. Returns true once nothing is left to decode; without Prepare there
// is no buffer and no progress.
bool AudioClip::DecodeOn(double seconds) const {
    if (!stream_) return true;
    reachedSeconds_ += seconds;
    const int64_t lead = static_cast<int64_t>((reachedSeconds_ + kDecodeLeadSeconds) * rate_);
    const int64_t piece = decoded_.load(std::memory_order_relaxed) +
                          static_cast<int64_t>(kDecodePieceSeconds * rate_);
    DecodeUpTo(std::max(lead, piece));
    return !stream_;
}

void AudioClip::DecodeUpTo(int64_t target) const {
    if (!stream_ || pcm_.empty()) return;
    target = std::min(target, sourceFrames_);
    // Relaxed is enough as long as a single thread does the decoding, since it reads back its own
    // value.
    int64_t have = decoded_.load(std::memory_order_relaxed);
    if (have >= target) return;
    const auto want = static_cast<std::size_t>(target - have);
    const std::size_t got = stream_->Decode(pcm_.data() + have * channels_, want);
    have += static_cast<int64_t>(got);
    if (got < want) {
        // Damaged or shorter than it said: what is left stays silent.
        Log::Warning("Audio clip " + resourcePath + ": its stream ends at " +
                     std::to_string(static_cast<double>(have) / rate_) + " s of " +
                     std::to_string(static_cast<double>(sourceFrames_) / rate_) +
                     " s; the rest is silent");
        // Counts the missing part as decoded, so the stream is released below and the warning
        // comes once. The zeros from Prepare stand in for the missing sound.
        have = sourceFrames_;
    }
    // Release pairs with the acquire in Read: whoever sees the new count also sees the samples
    // written before it.
    decoded_.store(have, std::memory_order_release);
    if (have >= sourceFrames_) stream_.reset();
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, std::span<const float> mono) {
    return FromMono(std::move(name), std::vector<float>(mono.begin(), mono.end()));
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, std::vector<float> mono) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(mono), 1));
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, Pcm16Clip pcm) {
    // A rate of zero would give a zero step, and the readers handle one or two channels only.
    if ((pcm.channels != 1 && pcm.channels != 2) || pcm.rate <= 0) return nullptr;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pcm)));
}

float AudioClip::length() const {
    return static_cast<float>(FramesToSeconds(frames()));
}

namespace {
// Maps the 16-bit range to [-1, 1): -32768 becomes -1 and 16384 becomes 0.5.
constexpr float kPcmScale = 1.f / 32768.f;

// Catmull-Rom through four neighbouring samples, t in [0, 1) between p1 and p2.
float Cubic(float p0, float p1, float p2, float p3, float t) {
    float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
    float b = p0 - 2.5f * p1 + 2.f * p2 - 0.5f * p3;
    float c = -0.5f * p0 + 0.5f * p2;
    // At t = 0 this is exactly p1, and it approaches p2 as t nears 1. For 0, 0, 1, 1 and t = 0.5
    // the result is 0.5.
    return ((a * t + b) * t + c) * t + p1;
}
}  // namespace

// A source sample; frames before the start and past the end repeat the first and last.
float AudioClip::PcmAt(int64_t frame, int channel) const {
    frame = std::clamp<int64_t>(frame, 0, sourceFrames_ - 1);
    return static_cast<float>(pcm_[static_cast<std::size_t>(frame * channels_ + channel)]) *
           kPcmScale;
}

float AudioClip::Sample(int64_t frame, int channel) const {
    if (!Prepare()) return 0.f;
    // Decodes all that is left of a pieced clip at once, so the first call on a long one is slow.
    DecodeUpTo(sourceFrames_);
    const int c = channels_ == 2 ? channel : 0;
    if (!floats_.empty()) return floats_[static_cast<std::size_t>(frame * channels_ + c)];
    if (rate_ == kAudioSampleRate) return PcmAt(frame, c);
    // With a step of 0.5, frame 5 lies at source position 2.5: k is 2, t is 0.5, and source frames
    // 1 to 4 are blended.
    const double pos = static_cast<double>(frame) * step_;
    const auto k = static_cast<int64_t>(pos);
    const float t = static_cast<float>(pos - static_cast<double>(k));
    return Cubic(PcmAt(k - 1, c), PcmAt(k, c), PcmAt(k + 1, c), PcmAt(k + 2, c), t);
}

// Writes count stereo frames, so out needs room for 2 * count floats. It neither loads nor
// decodes; what is not ready comes out silent.
void AudioClip::Read(int64_t first, int count, float* out) const {
    if (pieced_) {
        const int64_t ready = decoded_.load(std::memory_order_acquire);
        if (ready < sourceFrames_) {
            // Only mix-rate frames whose four source neighbours are all decoded; the main
            // thread keeps ahead of every voice, so this is a guard, not a plan.
            const int64_t whole =
                ready < 3 ? 0 : static_cast<int64_t>(std::floor(double(ready - 3) / step_)) + 1;
            // With 10 source frames ready and a step of 0.5, whole is 15. Asking for 8 frames from
            // 12 then gives 3 real ones and 5 silent; a start past 15 gives only silence.
            const int n = static_cast<int>(std::clamp<int64_t>(whole - first, 0, count));
            ReadReady(first, n, out);
            std::fill(out + 2 * n, out + 2 * count, 0.f);
            return;
        }
    }
    ReadReady(first, count, out);
}

void AudioClip::ReadReady(int64_t first, int count, float* out) const {
    const int last = channels_ - 1;  // a mono clip feeds both channels
    if (!floats_.empty()) {
        // No clamping on this path: the caller must keep first + count within frames().
        const float* in = floats_.data() + first * channels_;
        for (int i = 0; i < count; ++i, in += channels_) {
            out[2 * i] = in[0];
            out[2 * i + 1] = in[last];
        }
        return;
    }
    if (pcm_.empty()) {
        std::fill(out, out + 2 * count, 0.f);  // never prepared: nothing to hear
        return;
    }
    if (rate_ == kAudioSampleRate) {
        const int16_t* in = pcm_.data() + first * channels_;
        for (int i = 0; i < count; ++i, in += channels_) {
            out[2 * i] = static_cast<float>(in[0]) * kPcmScale;
            out[2 * i + 1] = static_cast<float>(in[last]) * kPcmScale;
        }
        return;
    }
    const int16_t* pcm = pcm_.data();
    for (int i = 0; i < count; ++i) {
        // Computed from the frame number instead of adding up steps, so rounding errors do not
        // build up and consecutive reads join without a jump.
        const double pos = static_cast<double>(first + i) * step_;
        const auto k = static_cast<int64_t>(pos);
        const float t = static_cast<float>(pos - static_cast<double>(k));
        float* frame = out + 2 * i;
        // All four neighbours, k - 1 to k + 2, must exist: with 100 source frames that is k from 1
        // to 97.
        if (k >= 1 && k + 2 < sourceFrames_) {
            // Away from the ends: no clamping. The mixer spends its time here.
            const int16_t* p = pcm + (k - 1) * channels_;
            if (channels_ == 1) {
                frame[0] = frame[1] = Cubic(p[0] * kPcmScale, p[1] * kPcmScale, p[2] * kPcmScale,
                                            p[3] * kPcmScale, t);
            } else {
                // Samples alternate left and right, so the even offsets are the left channel of
                // four successive frames and the odd ones the right.
                frame[0] = Cubic(p[0] * kPcmScale, p[2] * kPcmScale, p[4] * kPcmScale,
                                 p[6] * kPcmScale, t);
                frame[1] = Cubic(p[1] * kPcmScale, p[3] * kPcmScale, p[5] * kPcmScale,
                                 p[7] * kPcmScale, t);
            }
        } else {
            // Near the ends PcmAt clamps: at k = 0 the neighbour before the start repeats frame 0.
            for (int c = 0; c < 2; ++c) {
                const int ch = c == 0 ? 0 : last;
                frame[c] =
                    Cubic(PcmAt(k - 1, ch), PcmAt(k, ch), PcmAt(k + 1, ch), PcmAt(k + 2, ch), t);
            }
        }
    }
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& filePath) {
    const std::string name = std::filesystem::path(filePath).stem().string();
    if (IsOggFile(filePath)) {
        const auto bytes = Resources::ReadFile(filePath);
        if (!bytes) {
            LogLoadFailure(filePath, "cannot read the file");
            return nullptr;
        }
        return MakeOggClip(std::move(*bytes), filePath, name);
    }
    // The game's own clips: only the header now, the samples when the clip first plays.
    if (auto layout = ReadPcm16WavLayout(filePath))
        return std::shared_ptr<AudioClip>(new AudioClip(name, filePath, *layout));
    // Any other file is decoded in full right away.
    return DecodeWav(SDL_RWFromFile(filePath.c_str(), "rb"), filePath, name);
}

std::shared_ptr<AudioClip> LoadAudioClipFromMemory(const void* bytes, std::size_t size,
                                                   const std::string& name) {
    // SDL takes the size as an int, so larger blocks are refused before the cast below.
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        LogLoadFailure(name, "no WAV data");
        return nullptr;
    }
    // There is no file extension to go by here, so the leading bytes decide.
    if (StartsWithOggPage(bytes, size))
        return MakeOggClip(std::string(static_cast<const char*>(bytes), size), name, name);
    // The bytes need to live only for this call, as DecodeWav copies what it keeps.
    return DecodeWav(SDL_RWFromConstMem(bytes, static_cast<int>(size)), name, name);
}

}  // namespace engine
