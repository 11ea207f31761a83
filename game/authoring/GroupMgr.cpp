/*
 * Runs the bonus layout editor: typed sizes become a grid of cell objects, clicks become groups in
 * EditorLevel, and saving appends that record to a file. The current group id links these steps,
 * with -1 for none: the id field sets it, AddGroup files cells under it, and CreateItems and Edit
 * put it back to -1. CreateItems fills EditorLevel, and until it has, adding cells and saving
 * return false. Cells reach the editor through the static instance that Awake sets.
 */
#include "game/authoring/GroupMgr.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Scene.h"
#include "engine/io/WholeFile.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/authoring/GroupItem.h"
#include "game/core/GameReset.h"
#include "game/ui/UIEventManager.h"

GroupMgr* GroupMgr::Instance_ = nullptr;

namespace {
constexpr std::string_view kTag = "editor";
}

void GroupMgr::Awake() {
    // The static pointer outlives any one editor, so GameReset is given a way to clear it.
    GameReset::Register(&Instance_, [] { Instance_ = nullptr; });
    Instance_ = this;
}

void GroupMgr::OnDestroy() {
    // If a newer editor has already taken the place, the older one must not clear its pointer.
    if (Instance_ == this) Instance_ = nullptr;
}

// Controls left null are skipped. The handlers keep a plain pointer to this editor, so it has to
// live as long as the controls can call them.
void GroupMgr::Start() {
    if (GroupInput)
        GroupInput->onValueChanged.push_back([this](const std::string& text) {
            int32_t id = 0;
            // A half-typed or wrong id leaves the group being filled as it is.
            if (!eng::ParseNumber(text, id)) return;
            // Typing changes no record. A group comes into being when AddGroup puts its first cell
            // in.
            curGroupId_ = id;
            eng::DevLog::Info(kTag, "group " + std::to_string(id));
            Say(id == -1 ? "Type a group id" : "Click cells to put them in group " + std::to_string(id));
        });
    if (CreateBtn) UIEventManager::Get(*CreateBtn).OnClick = [this](eng::GameObject&) { OnCreateClicked(); };
    if (SaveBtn)
        UIEventManager::Get(*SaveBtn).OnClick = [this](eng::GameObject&) {
            if (EditorLevel) SaveToFile();
        };
}

// An empty field is ignored without a message. XCount and YCount change only after CreateItems
// succeeds, so a refused size leaves the previous numbers.
void GroupMgr::OnCreateClicked() {
    if (!XCountInput || !YCountInput || XCountInput->GetText().empty() || YCountInput->GetText().empty()) return;
    int32_t x = 0, y = 0;
    if (!eng::ParseNumber(XCountInput->GetText(), x) || !eng::ParseNumber(YCountInput->GetText(), y)) {
        Say("The size must be two whole numbers");
        return;
    }
    if (CreateItems(x, y)) {
        XCount = x;
        YCount = y;
    }
}

// Starts a new, empty record and lays out its cells, dropping the groups of the one before. The
// size test comes first, so a refused size leaves the present grid and record as they were.
bool GroupMgr::CreateItems(int32_t xcount, int32_t ycount) {
    // A side of 0 has no cell size, a negative one no cells, and a huge one more cells than memory.
    if (!IsLayoutSide(xcount) || !IsLayoutSide(ycount)) {
        Say("Each side must be 1 to " + std::to_string(AreaGroups::kMaxSide));
        eng::DevLog::Warn(kTag, "a grid of " + std::to_string(xcount) + " x " + std::to_string(ycount) +
                                    " is refused; each side must be 1 to " + std::to_string(AreaGroups::kMaxSide));
        return false;
    }
    EditorLevel = AreaGroups{xcount, ycount, {}};
    curGroupId_ = -1;
    // The id is typed afresh for a new grid; the field shows that.
    if (GroupInput) GroupInput->SetTextWithoutNotify("");
    HideAllItem();
    // The smaller quotient keeps cells square and inside both limits: 6 x 10 gives min(80, 64), so
    // 64.
    const float c = std::min(ContentWidth / static_cast<float>(xcount), ContentHeight / static_cast<float>(ycount));
    if (Content)
        if (auto* grid = Content->GetComponent<eng::GridLayoutGroup>()) {
            grid->cellSize = {c, c};
            grid->constraintCount = xcount;
        }
    eng::GameObject* templ = CloneObj;
    // References to objects that are gone would leave holes, and the loop below dereferences by
    // index. Removing them first means each index under the size holds a cell.
    std::erase_if(Items, [](const ObjectRef& item) { return !item; });
    for (int32_t y = 0; y < ycount; ++y)
        for (int32_t x = 0; x < xcount; ++x) {
            // Cells run row by row: in a grid 4 wide, x = 1, y = 2 is index 9. Edit finds cells
            // with the same formula, so the two must agree. As k rises by one, a missing cell is
            // always the next to append.
            const size_t k = static_cast<size_t>(y) * static_cast<size_t>(xcount) + static_cast<size_t>(x);
            if (k >= Items.size()) {
                eng::GameObject* item = templ && Content ? GetScene().Instantiate(templ->Name(), Content) : nullptr;
                if (!item) {
                    eng::DevLog::Error(kTag, "GroupMgr.CloneObj is not a registered template; no cells made");
                    return false;
                }
                Items.push_back(item);
            }
            eng::GameObject& item = *Items[k];
            if (auto* rect = item.GetComponent<eng::RectTransform>()) rect->SetSize({c, c});
            if (auto* cell = item.GetComponent<GroupItem>()) cell->Init(x, y);
            item.SetActive(true);
        }
    Say("Type a group id, then click cells");
    return true;
}

// Hides without removing, so cells can be used again. After a 5 x 5 grid, a 3 x 3 one shows 9
// cells and keeps 16 hidden.
void GroupMgr::HideAllItem() {
    for (eng::GameObject* item : Items)
        if (item) item->SetActive(false);
}

// True means the cell is now in the current group, even if it was there before, so the caller may
// show it. If group 3 holds just this cell and 5 is current, group 3 disappears and 5 gains the
// cell.
bool GroupMgr::AddGroup(CellPos v) {
    if (curGroupId_ == -1 || !EditorLevel) return false;
    std::vector<PosGroup>& groups = EditorLevel->Groups;
    // A cell belongs to one group: it leaves any other, and a group left empty goes.
    for (PosGroup& g : groups)
        if (g.GroupId != curGroupId_) std::erase(g.Groups, v);
    // Has to come before the search below, because erasing invalidates iterators into the vector.
    // AreaGroupsProblem also refuses a group without cells.
    std::erase_if(groups, [](const PosGroup& g) { return g.Groups.empty(); });
    auto group = std::ranges::find_if(groups, [this](const PosGroup& g) { return g.GroupId == curGroupId_; });
    if (group == groups.end())
        groups.push_back({curGroupId_, {v}});
    else if (std::ranges::find(group->Groups, v) == group->Groups.end())
        group->Groups.push_back(v);
    return true;
}

// Replays the record through AddGroup as if each cell were clicked. The check up front puts each
// cell on the grid, so the index into Items stays in range. The argument must not be this editor's
// own EditorLevel, which CreateItems replaces before the groups are read.
bool GroupMgr::Edit(const AreaGroups& ag) {
    if (!AreaGroupsProblem(ag).empty() || !CreateItems(ag.Width, ag.Height)) return false;
    XCount = ag.Width;
    YCount = ag.Height;
    for (const PosGroup& g : ag.Groups) {
        curGroupId_ = g.GroupId;
        for (const CellPos& c : g.Groups) {
            AddGroup(c);
            const size_t k = static_cast<size_t>(c.y) * static_cast<size_t>(ag.Width) + static_cast<size_t>(c.x);
            if (GroupItem* item = Items[k] ? Items[k]->GetComponent<GroupItem>() : nullptr) item->ShowGroup(g.GroupId);
        }
    }
    // Otherwise the first click after opening would add to the last group replayed.
    curGroupId_ = -1;
    if (XCountInput) XCountInput->SetTextWithoutNotify(std::to_string(ag.Width));
    if (YCountInput) YCountInput->SetTextWithoutNotify(std::to_string(ag.Height));
    Say("Last layout opened; Save adds a new line");
    return true;
}

std::string GroupMgr::SaveJson() const { return EditorLevel ? AreaGroupsJson(*EditorLevel) : std::string(); }

// Reads the old text, adds one line and writes the whole again; a file that does not exist yet
// starts from empty text.
bool GroupMgr::SaveToFile() {
    if (!EditorLevel) return false;
    std::string text;
    std::error_code ec;
    const bool existed = std::filesystem::exists(SaveFile, ec);
    // A folder, for example, exists but cannot take the text.
    if (existed && !std::filesystem::is_regular_file(SaveFile, ec)) {
        Say("Not saved: " + SaveFile.string() + " is not a file");
        return false;
    }
    if (existed) {
        std::ifstream in(SaveFile, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            Say("Not saved: cannot read " + SaveFile.string());
            return false;
        }
    }
    // One record per line: the new line goes after what the file holds, on a line of its own.
    if (!text.empty() && text.back() != '\n') text += '\n';
    // Counted before the new line is added: two finished lines give 3, and an empty file gives 1.
    const int32_t line = static_cast<int32_t>(std::ranges::count(text, '\n')) + 1;
    text += SaveJson();
    const eng::WriteResult written = eng::WriteWholeFile(SaveFile, text, existed);
    if (written.outcome != eng::WriteOutcome::Written && written.outcome != eng::WriteOutcome::Unchanged) {
        Say("Not saved: " + written.why);
        eng::DevLog::Error(kTag, "the layout is not saved: " + written.why);
        return false;
    }
    Say("Saved as " + SaveFile.filename().string() + ":" + std::to_string(line));
    eng::DevLog::Info(kTag, SaveFile.string() + ":" + std::to_string(line) + ": " + SaveJson());
    return true;
}

// Colours repeat after eight ids, so 0 and 8 look alike. The signed count and second remainder
// keep the index in range for negative ids: -2 gives -2, then 6.
eng::Color GroupMgr::GroupColor(int32_t id) {
    static constexpr uint32_t kColors[] = {0xf2433d, 0x3fcf5a, 0x2f8cff, 0xffc61a, 0xb05cff, 0xff8a3d, 0x1fc7c7, 0xff6fb5};
    if (id == -1) return eng::Color::Hex(0xb9bcc4);
    const auto n = static_cast<int64_t>(std::size(kColors));
    return eng::Color::Hex(kColors[((static_cast<int64_t>(id) % n) + n) % n]);
}

void GroupMgr::Say(const std::string& text) {
    if (StatusText) StatusText->text = text;
}
