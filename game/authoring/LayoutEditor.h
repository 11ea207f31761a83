#pragma once
// The layout editor's screen, built into an empty scene for `dicelane --layout-editor`: the canvas
// with the editor's layout ("UI/LayoutEditor": the size and group inputs, Create and Save, the
// status line and the grid area), the cell template ("UI/LayoutEditorCell", registered as
// "LayoutEditorCell") and a camera that clears the screen behind it. Saves go to `saveFile`; when it
// already holds layouts, the last one opens for editing.

#include <filesystem>

namespace eng {
class Scene;
}
class GroupMgr;

class LayoutEditor {
public:
    static constexpr const char* kCellTemplate = "LayoutEditorCell";
    // The editor, or nullptr when its layout did not build (a dev-log error says why).
    static GroupMgr* Build(eng::Scene& scene, const std::filesystem::path& saveFile);
};
