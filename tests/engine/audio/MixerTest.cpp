// The mixer on plain buffers, no device: what one clip, two together and too many sound like, the
// clipping at full scale, the fades of a stop and of a voice taken, pause, and a game thread
// asking for sounds while another thread mixes.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/support/Fixture.h"

namespace {

using eng::Mixer;

class MixerTest : public dl::test::Fixture {
protected:
    std::vector<int16_t> Mix(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames), int16_t{12345});
        mixer.Mix(out.data(), frames);
        return out;
    }
    static int16_t Full(float s) {
        return static_cast<int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    }
    // The largest step between neighbouring samples: a click is a step far above the sound's own.
    static int Steepest(const std::vector<int16_t>& s) {
        int most = 0;
        for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::abs(s[i] - s[i - 1]));
        return most;
    }
    Mixer mixer;
};

TEST_F(MixerTest, OneClipPlaysAsMadeThenSilence) {
    const std::vector<float> ramp = {0.1f, 0.2f, -0.3f, 0.5f, -1.0f};
    const int clip = mixer.AddClip(ramp);
    ASSERT_NE(clip, Mixer::kNoClip);
    EXPECT_EQ(Mix(4), std::vector<int16_t>(4, 0)) << "silence before anything is asked";
    ASSERT_TRUE(mixer.Play(clip, 0.5f));
    const std::vector<int16_t> out = Mix(8);
    const std::vector<int16_t> expected = {Full(0.05f), Full(0.1f), Full(-0.15f), Full(0.25f), Full(-0.5f), 0,
                                           0,           0};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(mixer.FramesMixed(), 12u);
}

// Two voices add; beyond full scale the sum is held at the top and bottom, never wrapped round.
TEST_F(MixerTest, VoicesAddAndTheSumClipsAtFullScale) {
    const struct {
        float a, b;
        int16_t expected;
    } cases[] = {
        {0.25f, 0.5f, Full(0.75f)}, {0.25f, -0.5f, Full(-0.25f)},
        {0.75f, 0.75f, 32767},      {-0.75f, -0.75f, -32767},
        {1.0f, -1.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        Mixer m;
        const int a = m.AddClip(std::vector<float>(3, c.a));
        const int b = m.AddClip(std::vector<float>(3, c.b));
        ASSERT_TRUE(m.Play(a));
        ASSERT_TRUE(m.Play(b));
        std::vector<int16_t> out(3);
        m.Mix(out.data(), 3);
        EXPECT_EQ(out, std::vector<int16_t>(3, c.expected));
    }
}

// A sound asked for mid-block starts with the next block, and a block longer than the mixer's
// chunk carries a clip across chunks without a seam.
TEST_F(MixerTest, ASoundStartsWithTheNextBlockAndRunsAcrossChunks) {
    std::vector<float> long_(1000);
    for (size_t i = 0; i < long_.size(); ++i) long_[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    const int clip = mixer.AddClip(long_);
    Mix(100);
    mixer.Play(clip);
    const std::vector<int16_t> out = Mix(1200);
    for (size_t i = 0; i < long_.size(); ++i) ASSERT_EQ(out[i], Full(long_[i])) << "sample " << i;
    EXPECT_TRUE(std::all_of(out.begin() + 1000, out.end(), [](int16_t s) { return s == 0; }));
}

// A shower of one sound in one frame: the copies asked for before a block start once in it, at the
// sound's own level, and the next block takes the next copy.
TEST_F(MixerTest, OneClipAskedForManyTimesBeforeABlockStartsOnceInIt) {
    const int coin = mixer.AddClip(std::vector<float>(1000, 0.3f));
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(mixer.Play(coin));
    EXPECT_EQ(Mix(4), std::vector<int16_t>(4, Full(0.3f)));
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    mixer.Play(coin);
    EXPECT_EQ(Mix(4), std::vector<int16_t>(4, Full(0.6f)));
    EXPECT_EQ(mixer.ActiveVoices(), 2);
}

// Muting is heard at once: every voice fades out within the fade and nothing clicks on the way.
TEST_F(MixerTest, StopAllFadesEveryVoiceOutWithoutAClick) {
    const int hum = mixer.AddClip(std::vector<float>(44100, 0.6f));
    mixer.Play(hum);
    Mix(256);
    mixer.Play(hum);
    Mix(256);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    mixer.StopAll();
    mixer.Play(hum);  // asked before the stop was taken: dropped with the rest
    std::vector<int16_t> out = Mix(Mixer::kFadeFrames + 64);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(out.front(), 32767) << "the first sample of the fade is still the full sum, clipped";
    EXPECT_TRUE(std::all_of(out.begin() + Mixer::kFadeFrames, out.end(), [](int16_t s) { return s == 0; }));
    EXPECT_LT(Steepest(out), 32767 / 32) << "a fade, not a cut";
}

// With every voice busy a new sound takes the one that has played longest, which fades out, and
// the others play on.
TEST_F(MixerTest, ANewSoundOverFullVoicesFadesTheOldestOut) {
    const int hum = mixer.AddClip(std::vector<float>(44100, 0.05f));
    const int blip = mixer.AddClip(std::vector<float>(2000, 0.1f));
    for (int i = 0; i < Mixer::kVoices; ++i) {
        mixer.Play(hum);
        Mix(10);  // the first is the oldest
    }
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoices);
    ASSERT_TRUE(mixer.Play(blip));
    const std::vector<int16_t> out = Mix(Mixer::kFadeFrames + 10);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoices);
    // Seven hums and the blip once the oldest hum has faded.
    EXPECT_EQ(out.back(), Full(7 * 0.05f + 0.1f));
    EXPECT_LT(Steepest(out), Full(0.1f) + 10) << "only the blip's own start is a step";
}

TEST_F(MixerTest, PauseWritesSilenceAndResumeGoesOnFromThere) {
    std::vector<float> steps(600);
    for (size_t i = 0; i < steps.size(); ++i) steps[i] = static_cast<float>(i % 100) / 200.0f;
    mixer.Play(mixer.AddClip(steps));
    const std::vector<int16_t> first = Mix(300);
    mixer.Pause();
    EXPECT_EQ(Mix(500), std::vector<int16_t>(500, 0));
    mixer.Resume();
    const std::vector<int16_t> rest = Mix(300);
    for (size_t i = 0; i < 300; ++i) EXPECT_EQ(rest[i], Full(steps[300 + i])) << "sample " << 300 + i;
    EXPECT_EQ(mixer.FramesMixed(), 1100u) << "the silence is part of the stream";
}

TEST_F(MixerTest, UnknownClipsEmptyClipsAndAFullRingAreRefused) {
    EXPECT_FALSE(mixer.Play(0)) << "no clip yet";
    EXPECT_EQ(mixer.AddClip({}), Mixer::kNoClip);
    const int clip = mixer.AddClip({0.1f});
    EXPECT_FALSE(mixer.Play(clip + 1));
    int taken = 0;
    while (mixer.Play(clip) && taken < 1000) ++taken;
    EXPECT_GT(taken, Mixer::kVoices);
    EXPECT_LT(taken, 1000) << "the ring has a bound";
    Mix(4);
    EXPECT_TRUE(mixer.Play(clip)) << "a mixed block empties the ring";
    for (int i = 1; i < Mixer::kMaxClips; ++i) mixer.AddClip({0.1f});
    EXPECT_EQ(mixer.AddClip({0.1f}), Mixer::kNoClip) << "the clip table is full";
}

// The game's thread asks for sounds and stops while another thread mixes, as SDL's audio thread
// does: every block stays within full scale and the stream counts every frame (run under
// ThreadSanitizer in the tsan preset).
TEST_F(MixerTest, AGameThreadAndAnAudioThreadShareTheMixer) {
    const int tone = mixer.AddClip(std::vector<float>(300, 0.2f));
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        std::vector<int16_t> block(128);
        while (!done.load()) {
            mixer.Mix(block.data(), 128);
            blocks.fetch_add(1);
        }
    });
    int refused = 0;
    for (int i = 0; i < 20000; ++i) {
        refused += !mixer.Play(tone);
        if (i % 1000 == 999) mixer.StopAll();
        if (i % 3000 == 0) mixer.Pause();
        if (i % 3000 == 10) mixer.Resume();
        if (i % 64 == 0) std::this_thread::yield();
    }
    // Bounded: the audio thread has to mix a few blocks more, whatever the machine's load.
    const int seen = blocks.load();
    for (int spin = 0; spin < 10'000'000 && blocks.load() < seen + 4; ++spin) std::this_thread::yield();
    done = true;
    audio.join();
    EXPECT_GE(blocks.load(), seen + 4);
    EXPECT_EQ(mixer.FramesMixed(), static_cast<uint64_t>(blocks.load()) * 128u);
    EXPECT_LE(mixer.ActiveVoices(), Mixer::kVoices);
    EXPECT_LT(refused, 20000);
}

}  // namespace
