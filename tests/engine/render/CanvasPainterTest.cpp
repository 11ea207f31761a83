// The UI canvas painted into the 2D layer without a GPU: what quads come out, and the font atlases
// the painter keeps for them.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ui/CanvasPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/Fixture.h"

namespace {

class CanvasPainterTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<eng::Canvas>();
        auto& label = scene.CreateObject("Label", &canvas);
        label.AddComponent<eng::RectTransform>().SetSizeDelta({600, 200});
        text = &label.AddComponent<eng::Text>();
        text->text = "Coins";
    }
    // The atlas the text's glyphs were drawn from.
    const eng::Texture* Paint() {
        list.Clear();
        eng::CanvasPainter::Install(scene).PaintOverlay(list, {1080, 1920});
        EXPECT_GT(list.Count(), 0);
        return list.Count() > 0 ? list.Quads().front().texture : nullptr;
    }

    eng::Scene scene;
    eng::Text* text = nullptr;
    eng::DrawList2D list;
};

TEST_F(CanvasPainterTest, AFontsAtlasGoesWithItAndANewFontNeverDrawsWithAnOldOnesAtlas) {
    auto& painter = eng::CanvasPainter::Install(scene);
    for (float baked : {16.0f, 64.0f, 16.0f, 64.0f}) {
        SCOPED_TRACE(testing::Message() << "baked at " << baked);
        // A new font, often made just where the last one was freed.
        text->font = eng::Font::Load(eng::Font::kDefaultResource, baked);
        ASSERT_TRUE(text->font);
        const eng::Texture* atlas = Paint();
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas->Width(), text->font->AtlasWidth());
        EXPECT_EQ(atlas->Height(), text->font->AtlasHeight());
        EXPECT_EQ(painter.AtlasCount(), 1) << "the atlases of freed fonts are let go";
        text->font.reset();
    }
    // Two fonts at once hold two atlases; when one is freed its atlas goes at the next paint.
    auto& other = scene.CreateObject("Other", &text->GetGameObject());
    other.AddComponent<eng::RectTransform>();
    auto& second = other.AddComponent<eng::Text>();
    second.text = "Level";
    text->font = eng::Font::Load(eng::Font::kDefaultResource, 16);
    second.font = eng::Font::Load(eng::Font::kDefaultResource, 24);
    Paint();
    EXPECT_EQ(painter.AtlasCount(), 2);
    second.font = text->font;
    Paint();
    EXPECT_EQ(painter.AtlasCount(), 1);
}

}  // namespace
