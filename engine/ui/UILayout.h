#pragma once
// Panel layouts as text resources: a JSON file under data/ describes a tree of named UI elements,
// and Build turns it into scene objects. One file per panel ("UI/UIStart" is data/UI/UIStart.json).
//
// An element:
//   {
//     "name": "Play",                      required
//     "active": true,                      its own active flag
//     "layer": 5,                          scene layer (0-31)
//     "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
//               "position": [0, 0],        the anchored position
//               "size": [100, 100],        the size delta (the size itself for point anchors)
//               "stretch": false },        true: anchors 0..1 and size delta 0, filling the parent
//     "scale": [1, 1, 1], "rotation": [0, 0, 0],   local scale and Euler angles (degrees)
//     "canvas": { "sortingOrder": 0, "overrideSorting": false,
//                 "scaleRule": "Expand" | "MatchWidth" | "MatchHeight", "raycaster": true },
//     "image": { "color": [r, g, b, a], "sprite": "", "shape": "Rect" | "RoundedRect" | "Circle",
//                "radius": 0, "fill": "None" | "Horizontal" | "Vertical" | "Radial360",
//                "fillOrigin": 0, "fillAmount": 1, "fillClockwise": true, "raycastTarget": true },
//     "text": { "text": "", "size": 40, "color": [r, g, b, a], "align": "MiddleCenter",
//               "lineSpacing": 1, "raycastTarget": false },
//     "button": { "interactable": true },
//     "inputField": { "text": "", "characterLimit": 0, "placeholder": "<element name>" },
//     "grid": { "cellSize": [100, 100], "spacing": [0, 0], "columns": 0,   (0: as many as fit; at most 1000)
//               "padding": [left, right, top, bottom], "childAlignment": "UpperLeft" },
//     "components": [ { "type": "<registered kind>", ...its own fields } ],
//     "children": [ ...elements, drawn in this order, later ones on top ]
//   }
// Colours are 3 or 4 numbers from 0 to 1 (alpha 1 when left out). Every element gets a rect
// transform (100 × 100 at the parent's centre unless "rect" says otherwise). Elements nest at most
// UILayout::kMaxDepth deep (the root is depth 1).
//
// Components the engine does not know (the game's own) are added through kinds registered with
// RegisterComponent: the parser reads the entry's fields when the file is read (its errors name
// the file and the key) and returns the step that adds the component once every element exists, so
// it may refer to other elements by name.
//
// Bad input never builds half a tree: a missing file, text that is not JSON, a field of the wrong
// type or value, an unknown component kind or a name that a component refers to and the tree
// lacks is a dev-log error under "ui" naming the file and the key or name, and Build returns
// nullptr. The whole tree is made in one template build, so Awake and OnEnable run once it is
// complete.

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class GameObject;
class Scene;
class JsonNode;

// What a component's adding step may use: the file, the tree being built, and a way to report.
class LayoutBuild {
public:
    LayoutBuild(std::string file, GameObject* root) : file_(std::move(file)), root_(root) {}
    const std::string& File() const { return file_; }
    GameObject& Root() const { return *root_; }
    // The one element of the tree with this name; an error (and nullptr) when there is none or
    // there are several.
    GameObject* Find(std::string_view name);
    // Reports "<file>: <problem>" and makes the build fail.
    void Error(std::string_view problem);
    bool Failed() const { return failed_; }

private:
    std::string file_;
    GameObject* root_;
    bool failed_ = false;
};

using LayoutApply = std::function<void(GameObject& element, LayoutBuild& build)>;
using LayoutComponentParser = std::function<LayoutApply(JsonNode& fields)>;

struct LayoutOptions {
    bool inactiveRoot = false;  // build the root switched off whatever the file says (templates)
};

class UILayout {
public:
    // The deepest an element may sit in a layout file; deeper "children" are an error.
    static constexpr int kMaxDepth = 32;

    static GameObject* Build(Scene& scene, std::string_view path, GameObject* parent,
                             const LayoutOptions& options = {});
    // Builds from layout text; `source` names it in errors.
    static GameObject* BuildFromText(Scene& scene, std::string_view text, const std::string& source,
                                     GameObject* parent, const LayoutOptions& options = {});

    // Registers a component kind for "components" entries (replacing one of the same name). The
    // list returns to empty at the process reset.
    static void RegisterComponent(std::string type, LayoutComponentParser parser);
    static bool HasComponent(std::string_view type);
};

}  // namespace eng
