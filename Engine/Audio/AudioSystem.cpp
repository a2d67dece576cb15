/*
 * Keeps the main thread's record of playing voices and turns calls on them into commands for the
 * voice mixer, which may run on the device thread. Commands go through a lock-free queue, with
 * pending_ holding back what a full queue refuses. The mixer answers with published positions and
 * a queue of ended voices. live_ owns a voice's clip until the mixer reports that voice ended,
 * because commands carry a bare clip pointer. Update ties this together: decode, send, advance,
 * collect.
 */
#include "Engine/Audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioFormat.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Resources.h"

namespace engine {
namespace {

constexpr float kMaxVoiceGain = 16.0f;

float SafeGain(float gain) {
    if (!(gain > 0.0f)) return 0.0f;  // negative and NaN
    return std::min(gain, kMaxVoiceGain);
}

int64_t SecondsToFrames(double seconds) {
    // The cap of 1e9 s keeps the product well inside int64_t, even for infinity; NaN gives 0. At
    // 48000 frames per second, 0.5 s becomes 24000.
    if (!(seconds > 0.0)) return 0;
    return std::llround(std::min(seconds, 1e9) * kAudioSampleRate);
}

std::shared_ptr<AudioMixer> MainMixer() {
    if (auto mixer = Resources::Load<AudioMixer>(AudioSystem::kMainMixerPath)) return mixer;
    Log::Warning(std::string("Audio: no mixer asset \"") + AudioSystem::kMainMixerPath +
                 "\"; using the built-in groups");
    return AudioMixer::CreateDefault();
}

}  // namespace

AudioSystem::AudioSystem(AudioOutput output)
    : voiceMixer_(std::make_unique<VoiceMixer>()), mixer_(MainMixer()) {
    UseOutput(output);
    SyncMixer();
}

bool AudioSystem::UseOutput(AudioOutput output) {
    // backend_ is null here only when the constructor calls. After a failed device request the
    // silent backend is in place, so asking for the device again makes a new attempt.
    if (backend_ && IsSilent() == (output == AudioOutput::Silent)) return true;
    // Close the old output first: the device thread must be gone before anyone else mixes.
    backend_.reset();
    if (output == AudioOutput::Device) {
        std::string error;
        backend_ = OpenSdlAudioBackend(*voiceMixer_, error);
        if (backend_) return true;
        Log::Warning("Audio: no sound device (" + error + "); playing silently");
    }
    backend_ = CreateSilentAudioBackend(*voiceMixer_);
    return output == AudioOutput::Silent;
}

AudioSystem::~AudioSystem() {
    // Stop the device thread before the mixer it reads and the clips it plays go away.
    backend_.reset();
}

const char* AudioSystem::BackendName() const {
    return backend_->Name();
}

bool AudioSystem::IsSilent() const {
    return !backend_->RunsOnDeviceThread();
}

void AudioSystem::SetMixer(std::shared_ptr<AudioMixer> mixer) {
    mixer_ = mixer ? std::move(mixer) : MainMixer();
    // Version 0 stands for nothing sent, so SyncMixer sends unchanged group gains too. It runs
    // before the voices move, so they arrive in groups that already have the new mixer's gains.
    sentMixerVersion_ = 0;
    reportedGroups_.clear();
    SyncMixer();
    for (auto& [id, voice] : live_) {
        MixCommand c;
        c.kind = MixCommand::Kind::SetGroup;
        c.voice = id;
        c.group = ResolveGroup(voice.group);
        Send(c);
    }
}

VoiceId AudioSystem::Play(std::shared_ptr<AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || !clip->Prepare()) return 0;
    // Ended voices are dropped first so they do not count against the limit. Stopped ones still
    // count until the mixer reports them ended.
    CollectEnded();
    if (live_.size() >= static_cast<std::size_t>(kMaxAudioVoices)) {
        if (!reportedVoiceLimit_) {
            Log::Warning("Audio: more than " + std::to_string(kMaxAudioVoices) +
                         " sounds at once; further sounds are not played");
            reportedVoiceLimit_ = true;
        }
        return 0;
    }
    SyncMixer();  // so a new voice starts at the group volume set just before
    const VoiceId id = nextVoice_;
    // Ids wrap from UINT32_MAX to 1, since 0 means no voice.
    nextVoice_ = nextVoice_ == UINT32_MAX ? 1 : nextVoice_ + 1;

    if (clip->DecodesInPieces()) {
        clip->DecodeFrom(settings.startSeconds);
        // A clip is listed once however many voices play it; listed twice, it would be decoded on
        // twice per update.
        if (std::find(decoding_.begin(), decoding_.end(), clip) == decoding_.end())
            decoding_.push_back(clip);
    }
    LiveVoice voice;
    voice.clip = std::move(clip);
    voice.group = settings.group;
    // A start past the end is held to the clip's length: 2 s into a 72000-frame clip gives 72000,
    // not 96000. Without loop the voice then ends in its first block; with loop it wraps to 0.
    voice.knownFrame = std::min(SecondsToFrames(settings.startSeconds), voice.clip->frames());

    MixCommand c;
    c.kind = MixCommand::Kind::Start;
    c.voice = id;
    c.clip = voice.clip.get();
    c.gain = SafeGain(settings.gain);
    c.loop = settings.loop;
    c.group = ResolveGroup(settings.group);
    c.frame = voice.knownFrame;
    // The entry goes in before the command is sent, because it owns the clip that c.clip points
    // to.
    liveNodes_.Emplace(live_, id, std::move(voice));
    Send(c);
    return id;
}

void AudioSystem::Stop(VoiceId voice) {
    LiveVoice* live = FindLive(voice);
    if (live == nullptr || live->stopped) return;
    // The entry is only marked: the mixer still reads the clip while it fades the voice out, so
    // CollectEnded removes it later.
    live->stopped = true;
    MixCommand c;
    c.kind = MixCommand::Kind::Stop;
    c.voice = voice;
    Send(c);
}

void AudioSystem::SetGain(VoiceId voice, float gain) {
    if (FindLive(voice) == nullptr) return;
    MixCommand c;
    c.kind = MixCommand::Kind::SetGain;
    c.voice = voice;
    c.gain = SafeGain(gain);
    Send(c);
}

void AudioSystem::SetLoop(VoiceId voice, bool loop) {
    if (FindLive(voice) == nullptr) return;
    MixCommand c;
    c.kind = MixCommand::Kind::SetLoop;
    c.voice = voice;
    c.loop = loop;
    Send(c);
}

void AudioSystem::SetGroup(VoiceId voice, std::string_view group) {
    LiveVoice* live = FindLive(voice);
    if (live == nullptr || live->group == group) return;
    live->group = std::string(group);
    MixCommand c;
    c.kind = MixCommand::Kind::SetGroup;
    c.voice = voice;
    c.group = ResolveGroup(group);
    Send(c);
}

void AudioSystem::Seek(VoiceId voice, double seconds) {
    LiveVoice* live = FindLive(voice);
    if (live == nullptr) return;
    MixCommand c;
    c.kind = MixCommand::Kind::Seek;
    c.voice = voice;
    c.frame = std::min(SecondsToFrames(seconds), live->clip->frames());
    live->knownFrame = c.frame;
    Send(c);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    const auto it = live_.find(voice);
    return it != live_.end() && !it->second.stopped;
}

double AudioSystem::Time(VoiceId voice) const {
    const auto it = live_.find(voice);
    if (it == live_.end() || it->second.stopped) return 0.0;
    const int64_t published = voiceMixer_->PublishedPosition(voice);
    if (published >= 0) it->second.knownFrame = published;
    return FramesToSeconds(it->second.knownFrame);
}

int AudioSystem::PlayingCount() const {
    return static_cast<int>(std::count_if(live_.begin(), live_.end(),
                                          [](const auto& entry) { return !entry.second.stopped; }));
}

void AudioSystem::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    SendOutputState();
}

void AudioSystem::SetMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    SendOutputState();
}

// Clips decoded in pieces keep ahead of their voices (a voice plays at most as fast as the
// clock; a paused one stands still, which only puts the decoding further ahead).
void AudioSystem::DecodeOn(double seconds) {
    // A clip leaves the list once its DecodeOn returns true; voices playing it hold their own
    // reference.
    std::erase_if(decoding_,
                  [&](const std::shared_ptr<AudioClip>& clip) { return clip->DecodeOn(seconds); });
}

void AudioSystem::Update(double unscaledDeltaSeconds) {
    // Decoding comes first so that samples are there before playback moves over them. Collecting
    // comes last so that voices the silent backend ends in this Advance are gone on return.
    DecodeOn(unscaledDeltaSeconds);
    SyncMixer();
    FlushCommands();
    backend_->Advance(unscaledDeltaSeconds);
    CollectEnded();
}

void AudioSystem::OnFrameEnd() {
    // Sources are kept by id, so one that no longer resolves drops out instead of leaving a
    // dangling pointer. Syncing before Update lets this frame's flush carry the changes.
    std::erase_if(watchedSources_, [](ObjectId id) {
        auto* source = dynamic_cast<AudioSource*>(Object::Resolve(id));
        return source == nullptr || !source->SyncVoices();
    });
    if (Runtime::Exists()) Update(Runtime::Get().time().unscaledDeltaTime);
}

bool AudioSystem::WatchSource(const AudioSource& source) {
    watchedSources_.push_back(source.GetId());
    return true;
}

std::vector<float> AudioSystem::RenderMix(int frames) {
    if (!IsSilent()) {
        Log::Error("Audio: RenderMix needs the silent backend; the sound device owns the mix");
        return {};
    }
    if (frames <= 0) return {};
    // Decodes on by the length of this render, 0.01 s for 480 frames, before the mixer reads the
    // samples. Those 480 frames come back as 960 floats.
    DecodeOn(FramesToSeconds(frames));
    SyncMixer();
    FlushCommands();
    std::vector<float> out(static_cast<std::size_t>(frames) * kAudioChannels);
    voiceMixer_->Mix(out.data(), frames);
    CollectEnded();
    return out;
}

void AudioSystem::Send(const MixCommand& command) {
    // Once something is pending, a new command must line up behind it. A Stop that overtook its
    // Start would find no voice in the mixer and be lost, and the sound would play on.
    if (pending_.empty() && voiceMixer_->Submit(command)) return;
    pending_.push_back(command);  // keeps the order; handed over by the next flush
}

void AudioSystem::FlushCommands() {
    while (!pending_.empty() && voiceMixer_->Submit(pending_.front())) pending_.pop_front();
}

void AudioSystem::CollectEnded() {
    VoiceId id = 0;
    while (voiceMixer_->PollEnded(id))
        if (auto it = live_.find(id); it != live_.end()) liveNodes_.Erase(live_, it);
}

void AudioSystem::SyncMixer() {
    // An unchanged version makes this cheap enough to call before each mix. Otherwise only groups
    // whose effective gain moved send a command, unless resend forces them all.
    if (sentMixerVersion_ == mixer_->Version()) return;
    const bool resend = sentMixerVersion_ == 0;
    sentGroupGains_.resize(kMaxMixerGroups, 1.0f);
    for (int i = 0; i < mixer_->GroupCount() && i < kMaxMixerGroups; ++i) {
        const float gain = mixer_->EffectiveGain(i);
        if (!resend && gain == sentGroupGains_[i]) continue;
        sentGroupGains_[i] = gain;
        MixCommand c;
        c.kind = MixCommand::Kind::SetGroupGain;
        c.group = i;
        c.gain = gain;
        Send(c);
    }
    sentMixerVersion_ = mixer_->Version();
}

int AudioSystem::ResolveGroup(std::string_view group) {
    // Gives -1, straight to the output, when neither the voice nor the default names a group. An
    // unknown name falls back to group 0 and is logged once until SetMixer clears the list.
    if (group.empty()) group = defaultGroup_;
    if (group.empty()) return -1;
    const int index = mixer_->FindGroup(group);
    if (index >= 0) return index;
    if (reportedGroups_.insert(std::string(group)).second) {
        Log::Warning("Audio: mixer " + mixer_->name() + " has no group \"" + std::string(group) +
                     "\"; playing through " + mixer_->Group(0).name);
    }
    return 0;
}

void AudioSystem::SendOutputState() {
    // The mixer overwrites both flags from this one command, so changing one must repeat the
    // other.
    MixCommand c;
    c.kind = MixCommand::Kind::SetOutput;
    c.muted = muted_;
    c.paused = paused_;
    Send(c);
}

AudioSystem::LiveVoice* AudioSystem::FindLive(VoiceId voice) {
    // Also finds stopped voices that are still fading out. The pointer holds until CollectEnded
    // erases the entry.
    const auto it = live_.find(voice);
    return it == live_.end() ? nullptr : &it->second;
}

}  // namespace engine
