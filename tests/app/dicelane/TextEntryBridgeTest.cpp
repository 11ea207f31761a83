// What the player types reaches the selected input field in the order it was typed.

#include <gtest/gtest.h>

#include "app/dicelane/TextEntryBridge.h"
#include "engine/core/Scene.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UITestKit.h"
#include "tests/support/Fixture.h"

namespace {

class TextEntryBridgeTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        scene.System<eng::EventSystem>();
        scene.System<TextEntryBridge>();
        auto& canvas = uitest::MakeCanvas(scene);
        auto& box = uitest::MakeBox(scene, canvas, "Name", {0, 0}, {400, 100});
        field = &box.AddComponent<eng::InputField>();
        // Press and release are both queued before the single tick, which is enough to select the
        // field. The assertion below ends a test early if it would otherwise type into an
        // unselected field.
        uitest::Push(scene, 0, eng::PointerPhase::Down, {540, 960});
        uitest::Push(scene, 0, eng::PointerPhase::Up, {540, 960});
        scene.Tick(0.016f);
        ASSERT_TRUE(field->IsFocused());
    }
    eng::Scene scene;
    eng::InputField* field = nullptr;
};

// The backspace must remove the "a" typed just before it, leaving "c" for the "t" to follow. Were
// the text gathered first and the keys applied afterwards, "cat" would shrink to "ca".
TEST_F(TextEntryBridgeTest, TextAndBackspaceOfOneFrameKeepTheirOrder) {
    auto& text = scene.System<eng::TextInput>();
    EXPECT_TRUE(text.Wanted()) << "the selected field turns text entry on";
    text.PushText("c");
    text.PushText("a");
    text.PushKey(eng::TextKey::Backspace);
    text.PushText("t");
    scene.Tick(0.016f);
    EXPECT_EQ(field->GetText(), "ct");
    // Starting from "ct", the backspace leaves "c" and "ow" completes "cow". Submit then ends the
    // edit within the same tick, so the order also decides that the "s" is dropped.
    text.PushKey(eng::TextKey::Backspace);
    text.PushText("ow");
    text.PushKey(eng::TextKey::Submit);
    text.PushText("s");  // after the edit ended: nowhere to go
    scene.Tick(0.016f);
    EXPECT_EQ(field->GetText(), "cow");
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
