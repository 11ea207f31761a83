/*
 * Builds the editor's screen in a scene and returns the GroupMgr that runs it. Order matters: the
 * layout kinds and the cell template are registered before anything is built from them, then the
 * screen's parts are found by name and handed to the editor, and last the save file is read and
 * its final layout opened. The registered cell function serves both the one model cell made here
 * and the cells GroupMgr asks for later.
 */
#include "game/authoring/LayoutEditor.h"

#include <fstream>
#include <iterator>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ui/CanvasPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/art/Palette.h"
#include "game/authoring/GroupItem.h"
#include "game/authoring/GroupMgr.h"
#include "game/bonus/BonusLayoutFile.h"
#include "game/ui/UIEventManager.h"
#include "game/ui/UILayoutKinds.h"

namespace {

// Gives null and logs when either the object or its component is missing. Building goes on, since
// GroupMgr tests these fields before using them.
template <class T>
T* Part(eng::GameObject& root, const char* name) {
    eng::GameObject* part = root.FindDescendant(name);
    T* c = part ? part->GetComponent<T>() : nullptr;
    if (!c) eng::DevLog::Error("editor", std::string("UI/LayoutEditor: part \"") + name + "\" is missing");
    return c;
}

}  // namespace

GroupMgr* LayoutEditor::Build(eng::Scene& scene, const std::filesystem::path& saveFile) {
    UILayoutKinds::EnsureRegistered();
    eng::CanvasPainter::Install(scene);
    scene.System<eng::EventSystem>();
    auto& camObj = scene.CreateObject("Camera");
    camObj.AddComponent<eng::Camera>().SetBackgroundColor(Palette::UiPanel);

    // Captures nothing, so it can run long after Build has returned.
    scene.GetTemplates().Register(kCellTemplate, [](eng::Scene& s, eng::GameObject* parent) -> eng::GameObject& {
        eng::GameObject* cell = eng::UILayout::Build(s, "UI/LayoutEditorCell", parent);
        // The function must return an object, so a failed layout gives a bare one. Its image and
        // text stay null, which GroupItem allows for.
        if (!cell) cell = &s.CreateObject(kCellTemplate, parent);
        auto& item = cell->AddComponent<GroupItem>();
        // The fill shows the group's colour inside a thin dark edge, so neighbours stay apart.
        if (eng::GameObject* fill = cell->FindDescendant("Fill")) item.CellImage = fill->GetComponent<eng::Image>();
        if (eng::GameObject* id = cell->FindDescendant("GroupIdText")) item.GroupIdText = id->GetComponent<eng::Text>();
        UIEventManager::Get(*cell);
        return *cell;
    });

    eng::GameObject* canvas = eng::UILayout::Build(scene, "UI/UICanvas", nullptr);
    eng::GameObject* root = canvas ? eng::UILayout::Build(scene, "UI/LayoutEditor", canvas) : nullptr;
    if (!root) {
        eng::DevLog::Error("editor", "the layout editor's screen did not build");
        return nullptr;
    }
    eng::GameObject& holder = scene.CreateObject("Templates");
    // The model cell hangs under this inactive object, out of sight. GroupMgr needs it for its
    // name, which it passes to Instantiate.
    holder.SetActive(false);

    auto& editor = root->AddComponent<GroupMgr>();
    editor.GroupInput = Part<eng::InputField>(*root, "GroupInput");
    editor.XCountInput = Part<eng::InputField>(*root, "XCountInput");
    editor.YCountInput = Part<eng::InputField>(*root, "YCountInput");
    editor.CreateBtn = root->FindDescendant("CreateBtn");
    editor.SaveBtn = root->FindDescendant("SaveBtn");
    editor.Content = root->FindDescendant("Content");
    editor.StatusText = Part<eng::Text>(*root, "StatusText");
    editor.CloneObj = scene.Instantiate(kCellTemplate, &holder);
    editor.SaveFile = saveFile;
    // Built now, so the grid stands from the first frame.
    std::ifstream in(saveFile, std::ios::binary);
    // A file that cannot be opened gives an empty text.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Saving appends, so the last entry is the newest. Edit has to follow the wiring above,
    // because it fills the size fields and makes cells under Content.
    if (const std::vector<BonusLayoutLine> layouts = ReadBonusLayouts(text, saveFile.string()); !layouts.empty())
        editor.Edit(layouts.back().Layout);
    return &editor;
}
