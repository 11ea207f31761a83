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
#include <initializer_list>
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

// How loud the clip is in the recording where it starts: its share of the recording there (1: at
// the level it was made, whatever else sounds with it, as long as that is nothing like it; 0: none
// of it). A sound asked for when the stream stood at `from` starts there or one block on.
double LevelAt(const std::vector<float>& rec, const std::vector<float>& clip, size_t from) {
    double best = 0;
    for (size_t lag : {from, from + eng::SdlAudioDevice::kBlockFrames}) {
        if (lag + clip.size() > rec.size()) continue;
        double dot = 0, made = 0;
        for (size_t i = 0; i < clip.size(); ++i) {
            dot += static_cast<double>(clip[i]) * rec[lag + i];
            made += static_cast<double>(clip[i]) * clip[i];
        }
        best = std::max(best, dot / made);
    }
    return best;
}

// The root-mean-square of `n` samples from `from`.
double Rms(const std::vector<float>& s, size_t from, size_t n) {
    double sum = 0;
    for (size_t i = from; i < from + n && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(n));
}

TEST_F(SoundRecordingTest, ALevelPlayedLeavesItsThrowCoinAndWinSoundsWhereTheyBelong) {
    const fs::path rec = dir / "recording.raw", log = dir / "sounds.txt";
    // Frames paced in real time: level 1 ends in about 25 s and its coins are in by about 29 s;
    // 2100 frames are 35 s at 60 a second, more on a slower machine, and the run stops there. Only
    // the sound is checked, so the window is small: drawing a phone-sized one in software GL made
    // the frames several times slower.
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                                rec.string() + "' '" DICELANE_APP "' --bot --save '" +
                                (dir / "save.db").string() + "' --frames 2100 --width 180 --height 320" +
                                " --sound-log '" + log.string() +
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

    // Each throw and the win is in the recording at its place and at its level, whatever else
    // sounds with it (a throw may come while the win rings). The coins come in a shower, a coin a
    // block or several at once, each ringing into the next, so each is found by its energy: where
    // it starts the recording is at least as loud as the coin alone.
    const std::vector<float>& coin = clips["coin"];
    const size_t ring = 2 * eng::SdlAudioDevice::kBlockFrames;
    for (const Played& p : level) {
        SCOPED_TRACE(p.name + " at sample " + std::to_string(p.at));
        if (p.name == "throw" || p.name == "win") {
            EXPECT_NEAR(LevelAt(heard, clips[p.name], p.at), 1.0, 0.25);
        } else if (p.name == "coin") {
            // Like every sound it starts where it was asked for or one block on.
            const double loudest = std::max(Rms(heard, p.at, ring),
                                            Rms(heard, p.at + eng::SdlAudioDevice::kBlockFrames, ring));
            EXPECT_GT(loudest, 0.6 * Rms(coin, 0, ring));
        }
    }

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
