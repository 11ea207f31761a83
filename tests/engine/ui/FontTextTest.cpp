#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/io/TextResources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/io/TempDir.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

class FontTextTest : public dl::test::Fixture {
protected:
    eng::Scene scene;
};

TEST_F(FontTextTest, TheGameFontBakesAnAtlasWithMetrics) {
    std::shared_ptr<const eng::Font> font = eng::Font::Default();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->AtlasPixels().size(), static_cast<size_t>(font->AtlasWidth() * font->AtlasHeight()));
    EXPECT_GT(std::count_if(font->AtlasPixels().begin(), font->AtlasPixels().end(), [](uint8_t p) { return p > 128; }),
              1000);
    EXPECT_GT(font->Ascent(), 0);
    EXPECT_LT(font->Descent(), 0);
    for (uint32_t cp : {uint32_t('A'), uint32_t('x'), uint32_t('0'), 0xE9u, 0xD7u}) {
        const eng::Glyph* g = font->Find(cp);
        ASSERT_NE(g, nullptr) << cp;
        EXPECT_GT(g->advance, 0);
        EXPECT_GT(g->x1, g->x0);
        EXPECT_GT(g->u1, g->u0);
        EXPECT_GT(g->v1, g->v0);  // v0 is the glyph's top row
    }
    EXPECT_LT(font->Find('g')->y0, 0) << "a descender reaches below the baseline";
    EXPECT_EQ(&font->GlyphFor(0x4E2D), font->Find('?')) << "a missing character draws as '?'";
}

TEST_F(FontTextTest, WidthsScaleWithSizeAndTakeTheWidestLine) {
    std::shared_ptr<const eng::Font> font = eng::Font::Default();
    ASSERT_NE(font, nullptr);
    const float a = font->MeasureWidth("x12", 64);
    EXPECT_FLOAT_EQ(a, font->Find('x')->advance + font->Find('1')->advance + font->Find('2')->advance);
    EXPECT_FLOAT_EQ(font->MeasureWidth("x12", 32), a / 2);
    EXPECT_FLOAT_EQ(font->MeasureWidth("x1\nx12\n", 64), a);
    EXPECT_FLOAT_EQ(font->MeasureWidth("", 64), 0);
    EXPECT_GT(font->MeasureWidth("WWW", 64), font->MeasureWidth("iii", 64));
    // Broken UTF-8 measures as replacement characters rather than reading past the end.
    EXPECT_GT(font->MeasureWidth("a\xC3", 64), font->MeasureWidth("a", 64));
}

TEST_F(FontTextTest, BrokenUtf8DecodesToReplacementsWithoutSwallowingWhatFollows) {
    constexpr uint32_t bad = 0xFFFD;
    struct Case {
        const char* bytes;
        std::vector<uint32_t> codepoints;
    } cases[] = {
        {"\xF0" "ab", {bad, 'a', 'b'}},              // a four-byte lead with no continuation
        {"a\x80" "b", {'a', bad, 'b'}},              // a stray continuation byte
        {"\xE2\x82" "x", {bad, 'x'}},              // cut short by the next character
        {"x\xE2\x82", {'x', bad}},                 // cut short by the end of the text
        {"\xE2\x82\xAC", {0x20AC}},               // the euro sign
        {"\xF0\x9F\x98\x80!", {0x1F600, '!'}},
        {"\xC0\xAF", {bad, bad}},                  // an overlong '/'
        {"\xE0\x80\xAF", {bad, bad, bad}},        // another
        {"\xED\xA0\x80", {bad, bad, bad}},        // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},  // beyond U+10FFFF
        {"\xFF" "x", {bad, 'x'}},
    };
    for (const Case& c : cases) {
        const std::string_view bytes(c.bytes);
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        std::vector<uint32_t> got;
        for (size_t i = 0; i < bytes.size();) got.push_back(eng::Font::NextCodepoint(bytes, i));
        EXPECT_EQ(got, c.codepoints);
    }
}

TEST_F(FontTextTest, AnUnreadableFontIsReportedByPath) {
    EXPECT_EQ(eng::Font::Load("Fonts/NoSuchFont.ttf"), nullptr);
    EXPECT_TRUE(eng::DevLog::Contains("Fonts/NoSuchFont.ttf: font file cannot be opened", eng::LogLevel::Error));
    // A font is read like any shipped file, from the data folder.
    dl::test::TempDir data;
    std::filesystem::create_directories(data / "Fonts");
    std::ofstream(data.Path() / "Fonts" / "NotAFont.ttf") << "plain text, no glyphs";
    eng::TextResources::SetDataFolder(data.Path());
    EXPECT_EQ(eng::Font::Load("Fonts/NotAFont.ttf"), nullptr);
    EXPECT_TRUE(eng::DevLog::Contains("Fonts/NotAFont.ttf: not a TrueType font", eng::LogLevel::Error));
}

// Damaged fonts are refused by the font check, named by table and field, before stb_truetype
// reads past them. The cases start from the small seed font of the fuzz corpus.
TEST_F(FontTextTest, ADamagedFontIsRefusedByTableAndField) {
    auto read = [](const char* file) {
        std::ifstream in(std::string("tests/fuzz/corpus/font/") + file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string tiny = read("tiny.ttf");
    ASSERT_GT(tiny.size(), 300u);
    auto with = [&](size_t at, std::string bytes) { return std::string(tiny).replace(at, bytes.size(), bytes); };
    // The tables of tiny.ttf, from its directory: glyf at 184 (two 36-byte glyphs), loca at 360, maxp at 368.
    const struct {
        std::string name, bytes, problem;
    } cases[] = {
        {"tiny", tiny, ""},
        // Found by the font harness: a glyph ending before it starts sent the baker outside the file.
        {"fuzzed", read("glyph_ends_before_it_starts.ttf"), "loca: glyph 2 ends before it starts"},
        // And a last contour of one point off the curve, which stb_truetype reads one point past.
        {"fuzzed, one point off the curve", read("last_contour_one_point_off_the_curve.ttf"),
         "glyf: glyph 1: its last contour is one point off the curve"},
        // And a glyph whose box is wider than the atlas, which stb_truetype drew past the atlas's end.
        {"fuzzed, wider than the atlas", read("glyph_wider_than_the_atlas.ttf"),
         "glyf: glyph 1 is 5442 px wide at 64 px, wider than the 1024 px atlas; not baked"},
        {"locations fall", with(364, std::string("\0\x01", 2)), "loca: glyph 1 ends before it starts"},
        {"glyphs beyond the map", with(372, std::string("\0\x01", 2)), "cmap: U+0020 maps to glyph 2 of 1"},
        {"composite of itself", with(184, std::string("\xff\xff\0\0\0\0\x02\xbc\x02\xbc\0\x02\0\0\0\0", 16)),
         "glyf: glyph 0 is made of itself"},
        {"point outside its box", with(202, std::string("\x7f\xff", 2)), "glyf: glyph 0: a point lies outside its box"},
    };
    dl::test::TempDir data;
    std::filesystem::create_directories(data / "Fonts");
    eng::TextResources::SetDataFolder(data.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(data.Path() / "Fonts" / "Damaged.ttf", std::ios::binary | std::ios::trunc) << c.bytes;
        eng::DevLog::ClearRecent();
        const auto font = eng::Font::Load("Fonts/Damaged.ttf");
        if (c.problem.empty()) {
            ASSERT_NE(font, nullptr);
            EXPECT_NE(font->Find('A'), nullptr);
        } else {
            EXPECT_EQ(font, nullptr);
            EXPECT_TRUE(eng::DevLog::Contains("Fonts/Damaged.ttf: " + c.problem, eng::LogLevel::Error))
                << (eng::DevLog::Recent().empty() ? std::string("no dev-log line") : eng::DevLog::Recent().back().text);
        }
    }
}

TEST_F(FontTextTest, TextLaysItsGlyphsOutByAlignment) {
    eng::GameObject& canvas = uitest::MakeCanvas(scene);
    eng::GameObject& go = scene.CreateObject("Label", &canvas);
    auto& rect = go.AddComponent<eng::RectTransform>();
    rect.SetSizeDelta({600, 200});
    auto& text = go.AddComponent<eng::Text>();
    text.text = "x12";
    text.fontSize = 80;
    EXPECT_NEAR(text.PreferredWidth(), eng::Font::Default()->MeasureWidth("x12", 80), 1e-4f);

    struct Case {
        eng::TextAnchor anchor;
        float left, right;  // where the run of glyphs may start and end
    };
    const float w = text.PreferredWidth();
    std::vector<eng::GlyphQuad> quads;
    for (const Case& c : {Case{eng::TextAnchor::UpperLeft, -300, -300 + w},
                          Case{eng::TextAnchor::MiddleCenter, -w / 2, w / 2},
                          Case{eng::TextAnchor::LowerRight, 300 - w, 300}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text.alignment = c.anchor;
        quads.clear();
        text.BuildQuads(quads);
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_NEAR(quads.front().min.x, c.left, 10);  // a glyph's ink starts a little after the pen
        EXPECT_NEAR(quads.back().max.x, c.right, 10);
        EXPECT_LT(quads[0].max.x, quads[1].max.x);
        for (const auto& q : quads) {
            EXPECT_GE(q.min.y, -100 - 1e-3f);
            EXPECT_LE(q.max.y, 100 + 1e-3f);
        }
    }
    text.alignment = eng::TextAnchor::UpperLeft;
    quads.clear();
    text.BuildQuads(quads);
    EXPECT_NEAR(quads[1].max.y, 100, 20) << "the digits' tops sit near the rectangle's top";

    text.text = "a b\nc";  // the space makes no quad; the second line is lower
    quads.clear();
    text.BuildQuads(quads);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_LT(quads[2].max.y, quads[0].min.y);
}

}  // namespace
