// The mixer's voice slots: a voice sounds and reports its place whichever slot it got, as
// voices before and after it start and end.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AudioTestClips.h"
#include "Engine/Audio/VoiceMixer.h"

namespace {

using engine::MixCommand;
using engine::VoiceId;
using engine::VoiceMixer;

TEST(VoiceMixerTest, EveryVoiceSoundsAndReportsItsPlaceWhateverSlotItHas) {
    // Each voice plays a constant level of its own (a power of two), so the mix says
    // exactly which voices sounded. Short voices end inside the first block after them.
    auto shortClip = audiotest::ConstantClip(1.f / 256, 0.001, "short");
    auto longClip = audiotest::ConstantClip(1.f / 256, 10.0, "long");
    VoiceMixer mixer;
    std::vector<float> out(VoiceMixer::kBlockFrames * 2);
    auto start = [&](VoiceId id, bool isLong) {
        MixCommand c;
        c.kind = MixCommand::Kind::Start;
        c.voice = id;
        c.gain = static_cast<float>(id);  // level id/256
        c.clip = isLong ? longClip.get() : shortClip.get();
        ASSERT_TRUE(mixer.Submit(c));
    };
    auto stop = [&](VoiceId id) {
        MixCommand c;
        c.kind = MixCommand::Kind::Stop;
        c.voice = id;
        ASSERT_TRUE(mixer.Submit(c));
    };
    struct Step {
        const char* what;
        std::vector<std::pair<VoiceId, bool>> starts;  // (voice, long)
        std::vector<VoiceId> stops;
        std::vector<VoiceId> sounding;  // long voices heard at the block's end, placed
    };
    const std::vector<Step> steps = {
        {"three voices in the first slots, the last one long",
         {{1, false}, {2, false}, {4, true}},
         {},
         {4}},
        {"the short ones ended: the long one in the third slot goes on", {}, {}, {4}},
        {"new voices fill the freed slots and one goes past the long one",
         {{8, true}, {16, true}, {32, true}},
         {},
         {4, 8, 16, 32}},
        {"the last slot's voice stops", {}, {32}, {4, 8, 16}},
        {"every voice stops", {}, {4, 8, 16}, {}},
        {"a voice after all ended", {{1, true}}, {}, {1}},
    };
    int64_t blocks = 0;
    std::vector<int64_t> startedAt(64, -1);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (auto [id, isLong] : step.starts) {
            start(id, isLong);
            startedAt[id] = blocks;
        }
        for (VoiceId id : step.stops) stop(id);
        // Two blocks: a stop fades over the first; short clips end in it.
        mixer.Mix(out.data(), VoiceMixer::kBlockFrames);
        mixer.Mix(out.data(), VoiceMixer::kBlockFrames);
        blocks += 2;
        float expected = 0;
        for (VoiceId id : step.sounding) expected += static_cast<float>(id) / 256;
        EXPECT_NEAR(out[out.size() - 2], expected, 1e-5f);
        for (VoiceId id : {1u, 2u, 4u, 8u, 16u, 32u}) {
            const bool sounding =
                std::find(step.sounding.begin(), step.sounding.end(), id) != step.sounding.end();
            EXPECT_EQ(mixer.PublishedPosition(id),
                      sounding ? (blocks - startedAt[id]) * VoiceMixer::kBlockFrames : -1)
                << "voice " << id;
        }
    }
}

}  // namespace
