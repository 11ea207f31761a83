// The layout editor on its own screen, driven as an author drives it: taps on the fields, the
// buttons and the cells, and typed text. The grid's cell size, the sizes it refuses, cells moving
// between groups as they are clicked, and saving a layout as one more line of the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/authoring/GroupItem.h"
#include "game/authoring/GroupMgr.h"
#include "game/authoring/LayoutEditor.h"
#include "game/bonus/BonusLayoutFile.h"
#include "tests/support/Fixture.h"

namespace {

class LayoutEditorTest : public dl::test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("layout-editor-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        scene.System<eng::RenderWorld>().SetScreenSize({1080, 1920});
        scene.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
        editor = LayoutEditor::Build(scene, folder / "layouts.txt");
        ASSERT_NE(editor, nullptr);
        Frames(2);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Fixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1 / 60.0f);
    }
    void Tap(const eng::GameObject& element) {
        const eng::Vec2 at = element.GetComponent<eng::RectTransform>()->ScreenRect().Center();
        scene.System<eng::PointerInput>().Push({0, eng::PointerPhase::Down, at});
        scene.System<eng::PointerInput>().Push({0, eng::PointerPhase::Up, at});
        Frames(1);
    }
    // Taps the field, clears it with backspaces and types `text`, as the author does.
    void Type(eng::InputField* field, const std::string& text) {
        ASSERT_NE(field, nullptr);
        Tap(field->GetGameObject());
        auto& events = scene.System<eng::EventSystem>();
        for (size_t i = field->GetText().size(); i > 0; --i) events.SubmitKey(eng::EditKey::Backspace);
        events.SubmitText(text);
    }
    void Create(const std::string& w, const std::string& h) {
        Type(editor->XCountInput, w);
        Type(editor->YCountInput, h);
        Tap(*editor->CreateBtn);
        Frames(1);  // the grid lays its cells out after the frame's Update
    }
    // The cells on show, as the author sees them, row by row.
    std::vector<const eng::GameObject*> ShownCells() const {
        std::vector<const eng::GameObject*> out;
        for (const auto& c : editor->Content->Children())
            if (c->ActiveInHierarchy()) out.push_back(c.get());
        return out;
    }
    const eng::GameObject& Cell(int32_t x, int32_t y) const {
        for (const eng::GameObject* c : ShownCells())
            if (c->GetComponent<GroupItem>()->Pos2D == CellPos{x, y}) return *c;
        throw std::runtime_error("no such cell on show");
    }
    static std::string Label(const eng::GameObject& cell) {
        const GroupItem* item = cell.GetComponent<GroupItem>();
        return item->GroupIdText->GetGameObject().ActiveInHierarchy() ? item->GroupIdText->text : "";
    }
    std::string FileText() const {
        std::ifstream in(editor->SaveFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path folder;
    eng::Scene scene;
    GroupMgr* editor = nullptr;
};

TEST_F(LayoutEditorTest, TheGridsCellsFitTheEditingArea) {
    struct Case {
        const char *w, *h;
        float cell;
    } cases[] = {{"3", "4", 160}, {"4", "3", 120}, {"1", "1", 480}, {"30", "30", 16}};
    for (const Case& c : cases) {
        Create(c.w, c.h);
        const std::vector<const eng::GameObject*> cells = ShownCells();
        ASSERT_EQ(cells.size(), static_cast<size_t>(std::stoi(c.w) * std::stoi(c.h))) << c.w << " x " << c.h;
        EXPECT_EQ(editor->Content->GetComponent<eng::GridLayoutGroup>()->cellSize, eng::Vec2(c.cell, c.cell));
        EXPECT_EQ(cells.front()->GetComponent<eng::RectTransform>()->Size(), eng::Vec2(c.cell, c.cell));
        // Row by row from the top left: the second cell on show is (1, 0), to the right of the first.
        if (cells.size() > 1) {
            EXPECT_EQ(cells[1]->GetComponent<GroupItem>()->Pos2D, (CellPos{1, 0}));
            EXPECT_GT(cells[1]->GetComponent<eng::RectTransform>()->ScreenRect().min.x,
                      cells[0]->GetComponent<eng::RectTransform>()->ScreenRect().min.x);
        }
    }
}

TEST_F(LayoutEditorTest, ASizeOutsideOneToThirtyBuildsNoGrid) {
    struct Case {
        const char *w, *h, *says;
    } cases[] = {{"0", "3", "Each side must be 1 to 30"},       {"3", "0", "Each side must be 1 to 30"},
                 {"-2", "3", "Each side must be 1 to 30"},      {"100000", "100000", "Each side must be 1 to 30"},
                 {"31", "1", "Each side must be 1 to 30"},      {"abc", "3", "The size must be two whole numbers"},
                 // The field takes six figures; what it holds is still far too many cells.
                 {"99999999999", "2", "Each side must be 1 to 30"}};
    for (const Case& c : cases) {
        Create(c.w, c.h);
        EXPECT_TRUE(ShownCells().empty()) << c.w << " x " << c.h;
        EXPECT_FALSE(editor->EditorLevel.has_value());
        EXPECT_EQ(editor->StatusText->text, c.says);
    }
    // A grid that stands stays when a bad size is typed after it.
    Create("2", "2");
    Create("0", "2");
    EXPECT_EQ(ShownCells().size(), 4u);
}

TEST_F(LayoutEditorTest, AClickedCellMovesToTheCurrentGroup) {
    Create("3", "1");
    Tap(Cell(0, 0));
    EXPECT_EQ(Label(Cell(0, 0)), "") << "no group chosen yet";
    Type(editor->GroupInput, "1");
    Tap(Cell(0, 0));
    Tap(Cell(1, 0));
    Tap(Cell(1, 0));
    Type(editor->GroupInput, "2");
    Tap(Cell(1, 0));
    Tap(Cell(2, 0));
    EXPECT_EQ(Label(Cell(0, 0)), "1");
    EXPECT_EQ(Label(Cell(1, 0)), "2");
    EXPECT_EQ(Cell(1, 0).FindDescendant("Fill")->GetComponent<eng::Image>()->color, GroupMgr::GroupColor(2));
    EXPECT_NE(GroupMgr::GroupColor(1), GroupMgr::GroupColor(2));
    EXPECT_EQ(editor->SaveJson(),
              R"({"Width":3,"Height":1,"Groups":[{"GroupId":1,"Groups":[{"x":0,"y":0}]},)"
              R"({"GroupId":2,"Groups":[{"x":1,"y":0},{"x":2,"y":0}]}]})");
    // A group whose last cell leaves it goes.
    Type(editor->GroupInput, "2");
    Tap(Cell(0, 0));
    EXPECT_EQ(editor->SaveJson(),
              R"({"Width":3,"Height":1,"Groups":[{"GroupId":2,"Groups":[{"x":1,"y":0},{"x":2,"y":0},{"x":0,"y":0}]}]})");
    // A new grid starts with no group chosen and no cell in one.
    Create("2", "2");
    Tap(Cell(0, 0));
    EXPECT_EQ(Label(Cell(0, 0)), "");
    EXPECT_EQ(editor->SaveJson(), R"({"Width":2,"Height":2,"Groups":[]})");
}

TEST_F(LayoutEditorTest, SaveAddsTheLayoutAsOneLineOfTheFile) {
    Tap(*editor->SaveBtn);
    EXPECT_FALSE(std::filesystem::exists(editor->SaveFile)) << "nothing to save before a grid";
    Create("2", "1");
    Type(editor->GroupInput, "1");
    Tap(Cell(0, 0));
    Type(editor->GroupInput, "2");
    Tap(Cell(1, 0));
    const std::string first = editor->SaveJson();
    Tap(*editor->SaveBtn);
    EXPECT_EQ(FileText(), first);
    EXPECT_EQ(editor->StatusText->text, "Saved as layouts.txt:1");
    Create("1", "2");
    Tap(*editor->SaveBtn);
    EXPECT_EQ(FileText(), first + "\n" + editor->SaveJson());
    EXPECT_EQ(editor->StatusText->text, "Saved as layouts.txt:2");
    // What the editor saves is what the bonus floor reads, line for line.
    const std::vector<BonusLayoutLine> read = ReadBonusLayouts(FileText(), "layouts.txt");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(AreaGroupsJson(read[0].Layout), first);
    // A file that ends in a line feed, as an editor leaves it, gets the next line after it.
    { std::ofstream(editor->SaveFile, std::ios::binary) << first << "\n"; }
    Tap(*editor->SaveBtn);
    EXPECT_EQ(FileText(), first + "\n" + editor->SaveJson());
    // Only the file itself is left in the folder: no temporary file beside it.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(LayoutEditorTest, TheFilesLastLayoutOpensForEditing) {
    const std::string last = R"({"Width":2,"Height":2,"Groups":[{"GroupId":4,"Groups":[{"x":1,"y":1},{"x":0,"y":1}]}]})";
    { std::ofstream(editor->SaveFile, std::ios::binary) << R"({"Width":1,"Height":1,"Groups":[]})" << "\n" << last << "\n"; }
    eng::Scene again;
    again.System<eng::RenderWorld>().SetScreenSize({1080, 1920});
    again.System<eng::CanvasSystem>().SetScreenSize({1080, 1920});
    editor = LayoutEditor::Build(again, editor->SaveFile);
    ASSERT_NE(editor, nullptr);
    again.Tick(1 / 60.0f);
    EXPECT_EQ(ShownCells().size(), 4u);
    EXPECT_EQ(Label(Cell(0, 1)), "4");
    EXPECT_EQ(Label(Cell(0, 0)), "");
    EXPECT_EQ(editor->SaveJson(), last);
    EXPECT_EQ(editor->CurGroupId(), -1) << "a group is chosen by typing it";
}

TEST_F(LayoutEditorTest, ASaveThatCannotBeWrittenLeavesTheFileAsItWas) {
    Create("2", "2");
    // A folder stands where the file should go: nothing is written, nothing lost.
    editor->SaveFile = folder / "taken";
    std::filesystem::create_directories(editor->SaveFile / "inside");
    Tap(*editor->SaveBtn);
    EXPECT_TRUE(std::filesystem::is_directory(editor->SaveFile / "inside"));
    EXPECT_EQ(editor->StatusText->text.rfind("Not saved: ", 0), 0u) << editor->StatusText->text;
    // A folder that does not exist.
    editor->SaveFile = folder / "missing" / "layouts.txt";
    Tap(*editor->SaveBtn);
    EXPECT_FALSE(std::filesystem::exists(editor->SaveFile));
    EXPECT_EQ(editor->StatusText->text.rfind("Not saved: ", 0), 0u) << editor->StatusText->text;
}

}  // namespace
