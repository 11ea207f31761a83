// The effects as made: each starts and ends at silence, peaks at its level without going past full
// scale, and lasts what its event wants (short for the frequent ones, longer for a level's end).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/sound/SoundSynth.h"
#include "tests/support/Fixture.h"

namespace {

class SoundSynthTest : public dl::test::Fixture {};

constexpr int kRate = 44100;

float PeakOf(const std::vector<float>& s) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    return top;
}

TEST_F(SoundSynthTest, EachEffectStartsAndEndsAtSilenceAndPeaksAtItsLevel) {
    const struct {
        SoundEffect effect;
        float atMostSeconds;
    } cases[] = {
        {SoundEffect::Throw, 0.4f}, {SoundEffect::Land, 0.3f}, {SoundEffect::Clash, 0.2f},
        {SoundEffect::Coin, 0.5f},  {SoundEffect::Win, 1.5f},  {SoundEffect::Loss, 1.5f},
        {SoundEffect::Tap, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SoundEffectName(c.effect));
        const std::vector<float> s = SoundSynth::Make(c.effect, kRate);
        ASSERT_GT(s.size(), static_cast<size_t>(kRate / 50)) << "at least 20 ms";
        EXPECT_LE(s.size(), static_cast<size_t>(c.atMostSeconds * kRate));
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_NEAR(PeakOf(s), SoundSynth::Peak(c.effect), 1e-4f);
        EXPECT_LE(SoundSynth::Peak(c.effect), 1.0f);
        // No click at either end: the first and last samples are silence and the first and last
        // millisecond stay quiet.
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_LT(std::abs(s.back()), 1e-3f);
        const size_t ms = kRate / 1000;
        EXPECT_LT(PeakOf({s.begin(), s.begin() + ms}), 0.3f * SoundSynth::Peak(c.effect));
        EXPECT_LT(PeakOf({s.end() - ms, s.end()}), 0.3f * SoundSynth::Peak(c.effect));
        EXPECT_EQ(s, SoundSynth::Make(c.effect, kRate)) << "the same sound every time";
    }
}

// The ones heard many times a level sit under a level's end.
TEST_F(SoundSynthTest, TheFrequentSoundsAreQuieterThanTheLevelsEnd) {
    for (SoundEffect frequent : {SoundEffect::Clash, SoundEffect::Coin, SoundEffect::Tap})
        for (SoundEffect end : {SoundEffect::Win, SoundEffect::Loss})
            EXPECT_LT(PeakOf(SoundSynth::Make(frequent, kRate)), PeakOf(SoundSynth::Make(end, kRate)))
                << SoundEffectName(frequent) << " against " << SoundEffectName(end);
}

// The noisy effects sound apart even when they start together, as a throw does among the crowd's
// clashes: each is made of noise of its own, so one hardly shows in another's share of the mix
// (three clashes started with a throw must not read as a second throw).
TEST_F(SoundSynthTest, TheNoisyEffectsStartingTogetherDoNotSoundAsOne) {
    const SoundEffect noisy[] = {SoundEffect::Throw, SoundEffect::Land, SoundEffect::Clash};
    for (SoundEffect a : noisy)
        for (SoundEffect b : noisy) {
            if (a == b) continue;
            const std::vector<float> x = SoundSynth::Make(a, kRate), y = SoundSynth::Make(b, kRate);
            double dot = 0, own = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                own += static_cast<double>(x[i]) * x[i];
                if (i < y.size()) dot += static_cast<double>(x[i]) * y[i];
            }
            EXPECT_LT(std::abs(dot / own), 0.1) << SoundEffectName(b) << " in " << SoundEffectName(a);
        }
}

}  // namespace
