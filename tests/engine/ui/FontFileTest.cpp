// The game's font read from the file the build bakes, and baked at start when that file is missing
// or damaged: both ways give the same glyphs and atlas, and a bad file is named in the dev log.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/DevLog.h"
#include "engine/io/TextResources.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFile.h"
#include "tests/engine/io/DataFile.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace {

// Takes the font baked straight from the TrueType resource as the reference and holds fonts that
// come by other routes against it. ExpectSame does the comparing, on metrics, atlas and glyphs.
// The first test loads the build's file, the second sends fonts through Write and Read in memory,
// and the third edits a good file's bytes, puts them in the temporary folder and expects Load to
// log the fault and still return a matching font.
class FontFileTest : public dl::test::Fixture {
protected:
    // The font as the baker makes it from the shipped TrueType file, once for the suite.
    static const eng::Font& Baked() {
        // Baked on the first call and held by the static pointer, so the reference handed out
        // stays valid for later tests.
        static const std::shared_ptr<const eng::Font> baked = eng::Font::Load(eng::Font::kDefaultResource);
        return *baked;
    }

    // An ASSERT here leaves only this helper; the calling test goes on.
    static void ExpectSame(const eng::Font& got, const eng::Font& want) {
        EXPECT_EQ(got.BakedSize(), want.BakedSize());
        EXPECT_EQ(got.Ascent(), want.Ascent());
        EXPECT_EQ(got.Descent(), want.Descent());
        EXPECT_EQ(got.LineGap(), want.LineGap());
        ASSERT_EQ(got.AtlasWidth(), want.AtlasWidth());
        ASSERT_EQ(got.AtlasHeight(), want.AtlasHeight());
        EXPECT_TRUE(got.AtlasPixels() == want.AtlasPixels()) << "the same atlas";
        // The loop indexes both lists by got's size, so differing counts must stop here.
        ASSERT_EQ(got.Glyphs().size(), want.Glyphs().size());
        for (size_t i = 0; i < got.Glyphs().size(); ++i) {
            const eng::Glyph &a = got.Glyphs()[i], &b = want.Glyphs()[i];
            SCOPED_TRACE(b.codepoint);
            EXPECT_EQ(a.codepoint, b.codepoint);
            // Exactly the same floats: text is laid out and drawn to the same pixel either way.
            EXPECT_TRUE(a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.u0 == b.u0 &&
                        a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1 && a.advance == b.advance);
        }
        EXPECT_EQ(got.GlyphFor(0x4E2D).codepoint, uint32_t('?')) << "a missing character still draws as '?'";
    }

    dl::test::TempDir dir;
};

TEST_F(FontFileTest, TheBuiltFontIsTheOneTheBakerMakes) {
    // Checked first because Load would otherwise fall back to baking, and the comparisons below
    // would pass without the file.
    ASSERT_TRUE(eng::TextResources::Read(eng::Font::kDefaultBaked))
        << "the build bakes the font into its data";
    const std::shared_ptr<const eng::Font> font =
        eng::FontFile::Load(eng::Font::kDefaultBaked, eng::Font::kDefaultResource);
    ASSERT_NE(font, nullptr);
    // A baked fallback has the same contents, so only the quiet log tells the two routes apart.
    EXPECT_FALSE(eng::DevLog::Contains("ui", eng::LogLevel::Warn)) << "read from the build's file, not baked";
    ExpectSame(*font, Baked());
    ExpectSame(*eng::Font::Default(), Baked());
}

TEST_F(FontFileTest, AFontOfAnySizeComesBackAsWritten) {
    // An odd size gives fractions that are not short in decimal: they must read back as the same floats.
    for (float size : {13.0f, 37.5f}) {
        SCOPED_TRACE(size);
        const std::shared_ptr<const eng::Font> font = eng::Font::Load(eng::Font::kDefaultResource, size);
        ASSERT_NE(font, nullptr);
        std::string error;
        const std::shared_ptr<const eng::Font> read = eng::FontFile::Read(eng::FontFile::Write(*font), error);
        ASSERT_NE(read, nullptr) << error;
        ExpectSame(*read, *font);
    }
}

TEST_F(FontFileTest, AMissingOrDamagedFontFileIsNamedAndTheFontIsBaked) {
    const std::string good = eng::FontFile::Write(Baked());
    // The pixels are the last part of the file, so this is the offset of the first atlas byte.
    const size_t atlasAt = good.size() - Baked().AtlasPixels().size();
    std::string flipped = good;
    // One flipped bit leaves the length and the header lines as they were, so only the checksum
    // can tell.
    flipped[atlasAt + good.size() / 3] ^= 0x10;
    // Changes the first match only, and the text must occur in the file: otherwise find gives npos
    // and replace throws. The leading newline in "\n33 " ties the match to the start of a line, so
    // "133 " is not hit.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };

    const struct {
        const char* what;
        std::optional<std::string> file;  // none: no file at all
        const char* logged;
    } cases[] = {
        {"no file", std::nullopt, "cannot be opened"},
        {"cut short", good.substr(0, good.size() - 1000), "bytes where the header says"},
        {"a byte of the atlas changed", flipped, "the checksum does not match"},
        {"a glyph line broken", replaced("\n33 ", "\n3x "), "glyph 2: not \"codepoint"},
        {"glyphs out of order", replaced("\n33 ", "\n31 "), "glyph 2: codepoint 31 is out of order"},
        {"another format", replaced("dicelane-font 1", "dicelane-font 0"), "does not start with"},
        {"an absurd atlas", replaced("atlas 1024 512", "atlas 99999 512"),
         "atlas: 99999 x 512 is out of range"},
        {"no glyphs", replaced("glyphs 209", "glyphs 0"), "glyphs: 0 is out of range"},
        {"empty", std::string(), "does not start with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a line logged by an earlier case could satisfy a later one: "does not
        // start with" is expected twice.
        eng::DevLog::ClearRecent();
        // The folder is shared by the cases, so the missing file needs a name that none of them
        // writes.
        const std::string file = c.file ? "Fonts/Game.font" : "Fonts/NoSuch.font";
        // Tests for presence, not content: the "empty" case holds an empty string and so does
        // place a file, of zero bytes.
        if (c.file) dl::test::PlaceDataFile(dir, file, *c.file);
        const std::shared_ptr<const eng::Font> font = eng::FontFile::Load(file, eng::Font::kDefaultResource);
        EXPECT_TRUE(eng::DevLog::Contains(file + ": ", eng::LogLevel::Error)) << "the dev log names the file";
        EXPECT_TRUE(eng::DevLog::Contains(c.logged, eng::LogLevel::Error)) << "and says what is wrong";
        EXPECT_TRUE(eng::DevLog::Contains(std::string("baking ") + eng::Font::kDefaultResource + " instead",
                                          eng::LogLevel::Error));
        ASSERT_NE(font, nullptr) << "baked from the TrueType file instead";
        ExpectSame(*font, Baked());
    }
}

}  // namespace
