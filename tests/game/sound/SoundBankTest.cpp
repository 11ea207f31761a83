// The sound effects read from the bank the build makes, and made at start when that file is
// missing or damaged: both ways give the same samples, and a bad file is named in the dev log.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/io/TextResources.h"
#include "game/sound/SoundBank.h"
#include "tests/engine/io/DataFile.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace {

class SoundBankTest : public dl::test::Fixture {
protected:
    // The effects as the synthesiser makes them, once for the suite.
    static const SoundClips& Made() {
        // Made on first use and then shared by the tests as const; a test that wants other samples
        // changes a copy.
        static const SoundClips made = SoundBank::Make();
        return made;
    }

    // Compares one effect at a time so that a failure names the effect. The samples must be equal
    // with no tolerance, so writing and reading a bank may lose nothing.
    static void ExpectMade(const SoundClips& got) {
        for (size_t i = 0; i < kSoundEffects; ++i) {
            SCOPED_TRACE(SoundEffectName(static_cast<SoundEffect>(i)));
            EXPECT_TRUE(got[i] == Made()[i]) << "the same samples as made";
        }
    }

    dl::test::TempDir dir;
};

TEST_F(SoundBankTest, TheBuiltBankHoldsTheEffectsAsMade) {
    const SoundClips read = SoundBank::Load(SoundBank::File);
    // Samples made at start would pass the comparison below just as well, so only the quiet log
    // shows that the bank itself was read.
    EXPECT_FALSE(eng::DevLog::Contains("sound", eng::LogLevel::Warn))
        << "read from the build's bank, not made";
    ExpectMade(read);
}

TEST_F(SoundBankTest, AMissingOrDamagedBankIsNamedAndTheSoundsAreMade) {
    const std::string good = SoundBank::Write(Made());
    std::string flipped = good;
    // Flips a single bit and keeps the length, so the size still agrees with the header and the
    // checksum has to catch it.
    flipped[good.size() - 5000] ^= 0x10;
    // Changes the first match only. The text must occur, or replace throws out_of_range. The
    // leading line break in "\nland " ties the match to the start of a line, and "\ntap 99999"
    // puts its digits in front of the real count.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Passed through Write like the good bank, so the file agrees with itself and only the check
    // on sample range can refuse it.
    SoundClips loud = Made();
    loud[static_cast<size_t>(SoundEffect::Coin)][100] = 1.5f;

    const struct {
        const char* what;
        // No value and an empty string are different cases: the first places no file, the second a
        // file of zero bytes, and each has its own message.
        std::optional<std::string> file;  // none: no file at all
        const char* logged;
    } cases[] = {
        {"no file", std::nullopt, "cannot be opened"},
        {"cut short", good.substr(0, good.size() - 1000), "bytes where the header says"},
        {"a byte changed", flipped, "the checksum does not match"},
        {"another rate", replaced("rate 44100", "rate 22050"), "rate: 22050 where the mixer plays 44100"},
        {"another effect's name", replaced("\nland ", "\nthud "), "clip 2: not \"land SAMPLES\""},
        {"an absurd length", replaced("\ntap ", "\ntap 99999"), "clip 7: not \"tap SAMPLES\""},
        {"a sample past full scale", SoundBank::Write(loud), "clip \"coin\": a sample beyond full scale"},
        {"another format", replaced("dicelane-sounds 1", "dicelane-sounds 0"), "does not start with"},
        {"empty", std::string(), "does not start with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share some messages, such as "making the sounds instead", so one left from an
        // earlier row would satisfy this row's checks.
        eng::DevLog::ClearRecent();
        const std::string file = c.file ? "Sounds/Game.clips" : "Sounds/NoSuch.clips";
        if (c.file) dl::test::PlaceDataFile(dir, file, *c.file);
        const SoundClips got = SoundBank::Load(file);
        EXPECT_TRUE(eng::DevLog::Contains(file + ": ", eng::LogLevel::Error)) << "the dev log names the file";
        EXPECT_TRUE(eng::DevLog::Contains(c.logged, eng::LogLevel::Error)) << "and says what is wrong";
        EXPECT_TRUE(eng::DevLog::Contains("making the sounds instead", eng::LogLevel::Error));
        ExpectMade(got);
    }
}

}  // namespace
