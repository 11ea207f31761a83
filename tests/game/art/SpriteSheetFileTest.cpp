// The UI sprites read from the sheet the build paints, and painted at start when that sheet is
// missing or damaged: both ways give the same pixels, and a bad sheet is named in the dev log.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/io/TextResources.h"
#include "engine/render/SpriteRegistry.h"
#include "game/art/SpriteArt.h"
#include "game/art/SpriteSheet.h"
#include "tests/engine/io/DataFile.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/Fixture.h"

namespace {

// Copies the texture's bytes, four to a pixel, into a string so that two textures can be compared
// with ==. The length is passed explicitly because pixel bytes may be zero.
std::string Pixels(const eng::Texture& t) {
    return {reinterpret_cast<const char*>(t.Data()), static_cast<size_t>(t.Width()) * t.Height() * 4};
}

class SpriteSheetFileTest : public dl::test::Fixture {
protected:
    // The sprites as the painter makes them, once for the whole suite (painting is the slow part).
    static const std::vector<SheetSprite>& Painted() {
        // Painted on the first call and kept until the program ends, so the references handed out
        // stay valid across tests.
        static const std::vector<SheetSprite> painted = SpriteArt::Paint();
        return painted;
    }

    // Compares sprites by position, so the order matters as well as the content. The size check
    // comes first and leaves the function on a mismatch, which keeps the indexing below in range.
    static void ExpectPainted(const std::vector<SheetSprite>& got) {
        ASSERT_EQ(got.size(), Painted().size());
        for (size_t i = 0; i < got.size(); ++i) {
            const eng::Texture& want = *Painted()[i].texture;
            const eng::Texture& tex = *got[i].texture;
            SCOPED_TRACE(Painted()[i].name);
            EXPECT_EQ(got[i].name, Painted()[i].name);
            EXPECT_EQ(tex.Name(), want.Name());
            EXPECT_EQ(tex.Width(), want.Width());
            EXPECT_EQ(tex.Height(), want.Height());
            EXPECT_EQ(tex.Mipmaps(), want.Mipmaps());
            // A plain == inside EXPECT_TRUE keeps gtest from printing whole pixel buffers when
            // they differ.
            EXPECT_TRUE(Pixels(tex) == Pixels(want)) << "the same pixels as painted";
        }
    }

    // Puts `bytes` where the game looks for its sheet, in a data folder of the test's own.
    void PlaceSheet(const std::string& bytes) { dl::test::PlaceDataFile(dir, SpriteArt::SheetFile, bytes); }

    // gtest builds a new fixture for each test, so a sheet placed by one test is not in another's
    // folder.
    dl::test::TempDir dir;
};

TEST_F(SpriteSheetFileTest, TheBuiltSheetGivesThePaintedPixelsToTheScene) {
    const std::vector<SheetSprite> loaded = SpriteArt::Load(SpriteArt::SheetFile);
    EXPECT_FALSE(eng::DevLog::Contains("sprites", eng::LogLevel::Warn)) << "read from the build's sheet, not painted";
    ExpectPainted(loaded);

    eng::Scene scene;
    SpriteArt::RegisterAll(scene);
    for (const SheetSprite& want : Painted()) {
        SCOPED_TRACE(want.name);
        const eng::Sprite* sprite = scene.System<eng::SpriteRegistry>().Find(want.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(Pixels(*sprite->texture) == Pixels(*want.texture));
    }
}

TEST_F(SpriteSheetFileTest, SpritesOfAnySizeComeBackAsWritten) {
    // Odd sizes too: the checksum and the pixel offsets must not assume whole words per sprite.
    std::vector<SheetSprite> sprites;
    // The pixel data takes 60, 4 and 56 bytes. The widths also differ because the names T3, T1 and
    // T7 are made from them.
    for (auto [w, h, mips] : {std::tuple{3, 5, false}, std::tuple{1, 1, true}, std::tuple{7, 2, false}}) {
        auto tex = std::make_shared<eng::Texture>("Sprite.T" + std::to_string(w), w, h);
        // The colour depends on x and y separately, so swapped axes or a shifted offset would
        // change the bytes. All channels stay within 0 to 1 for these sizes.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) tex->SetPixel(x, y, eng::Color(x / 7.0f, y / 5.0f, 0.5f, (x + y) / 12.0f));
        tex->SetMipmaps(mips);
        sprites.push_back({"T" + std::to_string(w), tex});
    }
    std::string error;
    const auto read = SpriteSheet::Read(SpriteSheet::Write(sprites), error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ((*read)[i].name, sprites[i].name);
        EXPECT_EQ((*read)[i].texture->Mipmaps(), sprites[i].texture->Mipmaps());
        EXPECT_TRUE(Pixels(*(*read)[i].texture) == Pixels(*sprites[i].texture));
    }
}

TEST_F(SpriteSheetFileTest, AMissingOrDamagedSheetIsNamedAndTheSpritesArePainted) {
    const std::string good = SpriteSheet::Write(Painted());
    // The pixels of all sprites form the tail of the sheet, so the file size less their total is
    // where they begin. A sheet of 1000 bytes with 900 of pixels would give 100. This must change
    // if anything is ever written after them.
    const size_t pixelsAt = good.size() - [] {
        size_t n = 0;
        for (const SheetSprite& s : Painted()) n += Pixels(*s.texture).size();
        return n;
    }();
    std::string flipped = good;
    // Flipping one bit always changes the byte and leaves the length alone, so the size check
    // passes and the checksum has to catch it.
    flipped[pixelsAt + 4000] ^= 0x10;
    // This sheet is written in the normal way, so it is sound as a file and fails only because a
    // sprite the game needs is absent.
    std::vector<SheetSprite> withoutHand;
    for (const SheetSprite& s : Painted())
        if (s.name != SpriteArt::Hand) withoutHand.push_back(s);
    std::string header = good;
    // Replaces the first line up to its newline, which stays, so the rest of the header keeps its
    // layout.
    header.replace(0, header.find('\n'), "dicelane-sprites 0");
    std::string hugeSprite = good;
    // 22 is the length of the text searched for. If the coin is no longer 96 x 96 the search finds
    // nothing and replace throws, so update both texts along with the sprite.
    hugeSprite.replace(hugeSprite.find("Coin Sprite.Coin 96 96"), 22, "Coin Sprite.Coin 99999 96");

    const struct {
        const char* what;
        std::optional<std::string> file;  // none: no sheet at all
        const char* logged;
    } cases[] = {
        {"no sheet", std::nullopt, "no sprite sheet"},
        {"cut short", good.substr(0, good.size() - 1000), "bytes where the header says"},
        {"a byte changed", flipped, "the checksum does not match"},
        {"another format", header, "does not start with"},
        {"a sprite missing", SpriteSheet::Write(withoutHand), "has no sprite \"Hand\""},
        {"an absurd size", hugeSprite, "(Coin): size 99999 x 96 is out of range"},
        {"empty", std::string(), "does not start with"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a message left by the previous case could satisfy the checks of the next
        // one.
        eng::DevLog::ClearRecent();
        if (c.file) PlaceSheet(*c.file);
        // The build's own sheet can be found under the usual name, so the case with no file asks
        // for a name that does not exist. The empty case differs: its file is there but has no
        // bytes.
        const std::vector<SheetSprite> loaded = SpriteArt::Load(c.file ? SpriteArt::SheetFile : "Sprites/NoSuch.sheet");
        const std::string file = c.file ? SpriteArt::SheetFile : "Sprites/NoSuch.sheet";
        EXPECT_TRUE(eng::DevLog::Contains(file + ": ", eng::LogLevel::Error)) << "the dev log names the file";
        EXPECT_TRUE(eng::DevLog::Contains(c.logged, eng::LogLevel::Error)) << "and says what is wrong";
        EXPECT_TRUE(eng::DevLog::Contains("painting the sprites instead", eng::LogLevel::Error));
        ExpectPainted(loaded);
    }
}

}  // namespace
