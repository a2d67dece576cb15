#include "Engine/Audio/VoiceMixer.h"

#include <algorithm>

#include "Engine/Audio/AudioClip.h"

namespace engine {
namespace {

constexpr uint64_t kPositionMask = 0xffffffffull;

uint64_t PackPosition(VoiceId id, int64_t position) {
    const uint64_t frames = static_cast<uint64_t>(std::clamp<int64_t>(position, 0, kPositionMask));
    return (static_cast<uint64_t>(id) << 32) | frames;
}

}  // namespace

VoiceMixer::VoiceMixer() {
    groupGains_.fill(1.0f);
}

int64_t VoiceMixer::PublishedPosition(VoiceId voice) const {
    if (voice == 0) return -1;
    for (const std::atomic<uint64_t>& slot : published_) {
        const uint64_t packed = slot.load(std::memory_order_acquire);
        if (static_cast<VoiceId>(packed >> 32) == voice) {
            return static_cast<int64_t>(packed & kPositionMask);
        }
    }
    return -1;
}

void VoiceMixer::Mix(float* out, int frames) {
    ApplyCommands();
    while (frames > 0) {
        // Skipping computes no samples, so it needs no small blocks (a frame's skip was four
        // passes over every voice slot), except while a pause fades out: after the first
        // block the pause holds every voice in place.
        const int n = out || paused_ ? std::min(frames, kBlockFrames) : frames;
        MixBlock(out, n);
        if (out) out += n * kAudioChannels;
        frames -= n;
    }
    PublishPositions();
}

void VoiceMixer::Skip(int frames) {
    Mix(nullptr, frames);
}

void VoiceMixer::ApplyCommands() {
    MixCommand command;
    while (commands_.TryPop(command)) Apply(command);
}

void VoiceMixer::Apply(const MixCommand& c) {
    switch (c.kind) {
        case MixCommand::Kind::Start: {
            auto slot = std::find_if(voices_.begin(), voices_.end(),
                                     [](const Voice& v) { return v.id == 0; });
            if (slot == voices_.end() || c.clip == nullptr) {
                // No room: report it ended at once so the main thread lets go of it.
                ended_.TryPush(c.voice);
                return;
            }
            Voice& v = *slot;
            usedEnd_ = std::max(usedEnd_, static_cast<std::size_t>(slot - voices_.begin()) + 1);
            v.id = c.voice;
            v.clip = c.clip;
            v.position = std::clamp<int64_t>(c.frame, 0, c.clip->frames());
            v.gain = c.gain;
            v.group = (c.group >= 0 && c.group < kMaxMixerGroups) ? c.group : -1;
            v.loop = c.loop;
            v.stopping = false;
            // A new sound starts at its full level; only later changes ramp.
            v.appliedGain = TargetGain(v);
            return;
        }
        case MixCommand::Kind::SetGroupGain:
            if (c.group >= 0 && c.group < kMaxMixerGroups) groupGains_[c.group] = c.gain;
            return;
        case MixCommand::Kind::SetOutput:
            muted_ = c.muted;
            paused_ = c.paused;
            return;
        default:
            break;
    }
    Voice* v = Find(c.voice);
    if (v == nullptr) return;  // already ended; the main thread learns it from the queue
    switch (c.kind) {
        case MixCommand::Kind::Stop:
            v->stopping = true;
            break;
        case MixCommand::Kind::SetGain:
            v->gain = c.gain;
            break;
        case MixCommand::Kind::SetLoop:
            v->loop = c.loop;
            break;
        case MixCommand::Kind::SetGroup:
            v->group = (c.group >= 0 && c.group < kMaxMixerGroups) ? c.group : -1;
            break;
        case MixCommand::Kind::Seek:
            v->position = std::clamp<int64_t>(c.frame, 0, v->clip->frames());
            break;
        default:
            break;
    }
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (std::size_t i = 0; i < usedEnd_; ++i) {
        Voice& v = voices_[i];
        if (v.id == id) return &v;
    }
    return nullptr;
}

float VoiceMixer::TargetGain(const Voice& voice) const {
    if (voice.stopping) return 0.0f;
    return voice.gain * (voice.group >= 0 ? groupGains_[voice.group] : 1.0f);
}

void VoiceMixer::MixBlock(float* out, int frames) {
    const int samples = frames * kAudioChannels;
    const float outputTarget = (muted_ || paused_) ? 0.0f : 1.0f;
    if (paused_ && outputGain_ == 0.0f) {
        // Paused and already faded out: every voice keeps its place, and stopped ones can
        // end at once since nothing is heard.
        if (out) std::fill(out, out + samples, 0.0f);
        for (std::size_t i = 0; i < usedEnd_; ++i) {
            if (voices_[i].id != 0 && voices_[i].stopping) EndVoice(i);
        }
        return;
    }
    if (!out) {
        // Skipping: the voices move on and end as they would, nothing is computed.
        for (std::size_t i = 0; i < usedEnd_; ++i) {
            if (voices_[i].id != 0 && !RenderVoice(voices_[i], nullptr, frames)) EndVoice(i);
        }
        outputGain_ = outputTarget;
        return;
    }
    std::fill(block_.begin(), block_.begin() + samples, 0.0f);
    for (std::size_t i = 0; i < usedEnd_; ++i) {
        if (voices_[i].id != 0 && !RenderVoice(voices_[i], block_.data(), frames)) EndVoice(i);
    }
    const float start = outputGain_;
    const float step = (outputTarget - start) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        const float g = start + step * static_cast<float>(i + 1);
        block_[2 * i] *= g;
        block_[2 * i + 1] *= g;
    }
    outputGain_ = outputTarget;
    limiter_.Process(block_.data(), frames);
    std::copy(block_.begin(), block_.begin() + samples, out);
}

bool VoiceMixer::RenderVoice(Voice& v, float* block, int frames) {
    const int64_t total = v.clip->frames();
    const float target = TargetGain(v);
    const float start = v.appliedGain;
    const float step = (target - start) / static_cast<float>(frames);
    int64_t position = v.position;
    int done = 0;
    while (done < frames) {
        if (position >= total) {
            if (!v.loop || total == 0) break;
            position = 0;
        }
        const int n = static_cast<int>(std::min<int64_t>(frames - done, total - position));
        if (block) v.clip->Read(position, n, voiceBlock_.data());
        for (int i = 0; block && i < n; ++i) {
            const float g = start + step * static_cast<float>(done + i + 1);
            block[2 * (done + i)] += voiceBlock_[2 * i] * g;
            block[2 * (done + i) + 1] += voiceBlock_[2 * i + 1] * g;
        }
        position += n;
        done += n;
    }
    if (v.loop && total > 0 && position >= total) position = 0;
    v.position = position;
    v.appliedGain = target;
    if (v.stopping) return false;  // faded out over this block
    return total > 0 && (v.loop || position < total);
}

void VoiceMixer::EndVoice(std::size_t index) {
    published_[index].store(0, std::memory_order_release);
    // Cannot fail: the main thread never has more voices alive than this queue holds.
    ended_.TryPush(voices_[index].id);
    voices_[index] = Voice{};
}

void VoiceMixer::PublishPositions() {
    for (std::size_t i = 0; i < usedEnd_; ++i) {
        const Voice& v = voices_[i];
        published_[i].store(v.id != 0 ? PackPosition(v.id, v.position) : 0,
                            std::memory_order_release);
    }
    // Ended voices at the end have just published 0: the slots past them are empty again.
    while (usedEnd_ > 0 && voices_[usedEnd_ - 1].id == 0) --usedEnd_;
}

}  // namespace engine
