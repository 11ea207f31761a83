// The game window played by the bot with SDL's disk audio driver, which writes what would have
// been heard to a file: the recording holds each throw, coin and win sound where the game played
// it (the sound log says at which sample of the stream), and nothing anywhere else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "game/sound/SoundSynth.h"
#include "tests/support/Fixture.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    std::string name;
    size_t at = 0;  // the stream's sample when it was asked for; it starts there or one block on
};

class SoundRecordingTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        dir = fs::path(DICELANE_TEST_OUTPUT_DIR) / "sound_recording";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    fs::path dir;
};

std::vector<Played> ReadLog(const fs::path& file) {
    std::vector<Played> out;
    std::ifstream in(file);
    Played p;
    while (in >> p.name >> p.at) out.push_back(p);
    return out;
}

std::vector<float> ReadRecording(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        int16_t s = 0;
        std::memcpy(&s, &bytes[2 * i], 2);
        out[i] = static_cast<float>(s) / 32767.0f;
    }
    return out;
}

// The clip (its first `length` samples; 0: all of it) in the recording where it starts, at `from`
// or up to one block on, at the start that matches best: how alike the two are (the normalised
// correlation: 1 the clip alone, near 0 nothing like it) and how loud it is there (its share of
// the recording: 1 at the level it was made, whatever else sounds with it).
struct Found {
    double likeness = 0;
    double level = 0;
};

Found Find(const std::vector<float>& rec, const std::vector<float>& clip, size_t from, size_t length = 0) {
    const size_t n = length ? std::min(length, clip.size()) : clip.size();
    Found best{.likeness = -1};
    for (size_t lag = from; lag <= from + eng::SdlAudioDevice::kBlockFrames && lag + n <= rec.size(); ++lag) {
        double dot = 0, heard = 0, made = 0;
        for (size_t i = 0; i < n; ++i) {
            dot += static_cast<double>(clip[i]) * rec[lag + i];
            heard += static_cast<double>(rec[lag + i]) * rec[lag + i];
            made += static_cast<double>(clip[i]) * clip[i];
        }
        const double likeness = heard > 0 ? dot / std::sqrt(heard * made) : 0;
        if (likeness > best.likeness) best = Found{.likeness = likeness, .level = dot / made};
    }
    return best;
}

TEST_F(SoundRecordingTest, ALevelPlayedLeavesItsThrowCoinAndWinSoundsWhereTheyBelong) {
    const fs::path rec = dir / "recording.raw", log = dir / "sounds.txt";
    // Frames paced in real time: level 1 ends in about 12 s and its coins are in by about 15 s;
    // 1100 frames are 18 s at 60 a second, more on a slower machine, and the run stops there.
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                                rec.string() + "' '" DICELANE_APP "' --bot --save '" +
                                (dir / "save.db").string() + "' --frames 1100 --sound-log '" + log.string() +
                                "' > '" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "out.txt");
    const std::vector<Played> played = ReadLog(log);
    const std::vector<float> heard = ReadRecording(rec);
    ASSERT_FALSE(played.empty()) << "nothing in " << log;
    ASSERT_GT(heard.size(), static_cast<size_t>(eng::Mixer::kSampleRate)) << "no recording in " << rec;

    std::map<std::string, std::vector<float>> clips;
    for (size_t i = 0; i < kSoundEffects; ++i) {
        const auto e = static_cast<SoundEffect>(i);
        clips[SoundEffectName(e)] = SoundSynth::Make(e, eng::Mixer::kSampleRate);
    }
    // Level 1: everything before the first throw after its coins (the next level's first).
    std::vector<Played> level;
    bool coins = false;
    for (const Played& p : played) {
        ASSERT_TRUE(clips.count(p.name)) << "an unknown sound " << p.name;
        if (p.name == "throw" && coins) break;
        coins = coins || p.name == "coin";
        level.push_back(p);
    }
    std::map<std::string, int> count;
    size_t win = 0;
    for (const Played& p : level) {
        ++count[p.name];
        if (p.name == "win") win = p.at;
    }
    ASSERT_EQ(count["win"], 1) << "level 1 is won once";
    EXPECT_EQ(count["loss"], 0);
    EXPECT_GE(count["throw"], 1);
    EXPECT_EQ(count["coin"], 25) << "25 coins fly to the counter";
    // In the order of the level: the first throw, the win, then the coins of the claim.
    const auto first = [&](const char* name) {
        return std::find_if(level.begin(), level.end(), [&](const Played& p) { return p.name == name; })->at;
    };
    EXPECT_LT(first("throw"), win);
    EXPECT_GT(first("coin"), win);
    const size_t end = level.back().at + eng::SdlAudioDevice::kBlockFrames + clips[level.back().name].size();
    ASSERT_LE(end, heard.size()) << "the recording stops before level 1's last sound ends";

    // Each throw and the win is in the recording at its place and its level, whatever else sounds
    // with it (a throw may come while the win rings). The coins come in a shower, several at once,
    // and with every voice busy the oldest makes way: each is looked for in its first 23 ms, where
    // it is at least at its own level (more when others started with it). A coin looked for where
    // the win is finds none.
    const size_t coinStart = 1024;
    for (const Played& p : level) {
        SCOPED_TRACE(p.name + " at sample " + std::to_string(p.at));
        if (p.name == "throw" || p.name == "win") {
            const Found f = Find(heard, clips[p.name], p.at);
            EXPECT_GT(f.likeness, 0.4);
            EXPECT_NEAR(f.level, 1.0, 0.2);
        } else if (p.name == "coin") {
            const Found f = Find(heard, clips[p.name], p.at, coinStart);
            EXPECT_GT(f.likeness, 0.6);
            EXPECT_GT(f.level, 0.8);
        }
    }
    EXPECT_LT(Find(heard, clips["coin"], win, coinStart).likeness, 0.3) << "no coin where the win is";

    // Nothing is heard where no sound was played.
    std::vector<bool> covered(heard.size(), false);
    for (const Played& p : played) {
        const size_t until =
            std::min(heard.size(), p.at + eng::SdlAudioDevice::kBlockFrames + clips[p.name].size());
        for (size_t i = p.at; i < until; ++i) covered[i] = true;
    }
    size_t stray = 0;
    for (size_t i = 0; i < heard.size(); ++i) stray += !covered[i] && heard[i] != 0.0f;
    EXPECT_EQ(stray, 0u) << "samples heard where no sound was played";
}

}  // namespace
