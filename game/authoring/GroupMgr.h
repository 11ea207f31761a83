#pragma once
// The bonus layout editor: the author types a grid size and presses Create, types a group id and
// clicks cells to put them in that group, and presses Save to add the layout, one record line, to
// the editor's file. Cells show their group's id and colour (GroupItem).
//
// Guards: a size that is not a whole number from 1 to AreaGroups::kMaxSide (0, negative, text, or
// so large the grid would not fit in memory) builds no grid and says why; a group id that is not a
// whole number leaves the current one. A cell clicked while a group is chosen moves to that group,
// out of any other (a group left with no cells goes), so a saved layout never holds a cell twice.
// A save never half-writes the file and never loses what it held: the file is written whole beside
// itself with the new line added, then renamed into place (eng::WriteWholeFile).
//
// Cells are copies of CloneObj (a template object: copies come from the template of its name) under
// Content, whose grid lays them out; they are made only when a grid needs more than exist and are
// reused by index, never destroyed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/bonus/AreaGroups.h"
#include "game/core/ObjectRef.h"

namespace eng {
class InputField;
class Text;
}  // namespace eng

class GroupMgr : public eng::Component {
public:
    static GroupMgr* Instance() { return Instance_; }

    static constexpr float ContentWidth = 480;
    static constexpr float ContentHeight = 640;

    eng::InputField* GroupInput = nullptr;
    eng::GameObject* SaveBtn = nullptr;
    eng::GameObject* CreateBtn = nullptr;
    eng::InputField* XCountInput = nullptr;
    eng::InputField* YCountInput = nullptr;
    ObjectRef CloneObj;
    eng::GameObject* Content = nullptr;
    eng::Text* StatusText = nullptr;  // what the last action came to
    int32_t XCount = 0;
    int32_t YCount = 0;
    std::vector<ObjectRef> Items;
    std::optional<AreaGroups> EditorLevel;
    // Where Save adds the layout's line.
    std::filesystem::path SaveFile = "bonus-layouts.txt";

    int32_t CurGroupId() const { return curGroupId_; }
    void CurGroupId(int32_t id) { curGroupId_ = id; }

    // False (and no grid built, the status saying why) for a size outside 1 to kMaxSide.
    bool CreateItems(int32_t xcount, int32_t ycount);
    void HideAllItem();
    // Puts cell `v` in the current group, out of any other; false while no group is chosen.
    bool AddGroup(CellPos v);
    // Opens `ag` for editing (a buildable record: see AreaGroupsProblem): its grid with its groups.
    bool Edit(const AreaGroups& ag);
    // The layout being edited as one line of the bonus layout file.
    std::string SaveJson() const;
    // Adds SaveJson()'s line to SaveFile; false (the file untouched, the status saying why) when it
    // cannot.
    bool SaveToFile();
    // The colour cells of group `id` are shown in; −1 (no group) is grey.
    static eng::Color GroupColor(int32_t id);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCalls() const override { return false; }

private:
    void Say(const std::string& text);
    void OnCreateClicked();

    int32_t curGroupId_ = -1;
    static GroupMgr* Instance_;
};
