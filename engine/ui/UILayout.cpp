/*
 * Turns layout JSON into scene objects in two stages. The MapJson overloads first read the text
 * into plain definition structs, gathering errors without touching the scene. Only when that
 * reading reports no error does Make create the objects, depth first, while listing the work that
 * needs other elements by name. BuildFromText runs that work once the whole tree exists, and
 * switches off and destroys the tree if any of it reports an error. Component kinds live in one
 * registry shared by all builds, so a kind must be registered before a file that uses it is read.
 */
#include "engine/ui/UILayout.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/core/Scene.h"
#include "engine/io/JsonReader.h"
#include "engine/io/TextResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

constexpr std::string_view kTag = "ui";

// The registry behind RegisterComponent. The reset hook is registered on the first call only, and
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, LayoutComponentParser, std::less<>>& Kinds() {
    static std::map<std::string, LayoutComponentParser, std::less<>> kinds;
    static bool registered = false;
    if (!registered) {
        registered = true;
        ProcessReset::Register(&kinds, [] { kinds.clear(); });
    }
    return kinds;
}

// Reads a string and looks it up in a table of names, matching case exactly. An absent or empty
// value leaves `out` as it was, so the caller's default holds. An unknown name fails with every
// choice listed: "Wide" for scaleRule gives: is "Wide", not one of Expand, MatchWidth,
// MatchHeight.
template <class E, size_t N>
void EnumField(JsonNode& json, std::string_view key, E& out, const std::pair<const char*, E> (&table)[N]) {
    std::string text;
    json.Field(key, text);
    if (!json.Has(key) || text.empty()) return;
    for (const auto& [name, value] : table)
        if (text == name) {
            out = value;
            return;
        }
    std::string choices;
    for (const auto& [name, value] : table) choices += (choices.empty() ? "" : ", ") + std::string(name);
    json.Fail(key, "is \"" + text + "\", not one of " + choices);
}

// A fixed-length list of numbers, or nothing when absent.
template <int N>
bool NumbersField(JsonNode& json, std::string_view key, glm::vec<N, float>& out) {
    // Absence is not an error: `out` keeps its default. It is also left alone when the length is
    // wrong, so it is never half written.
    if (!json.Has(key)) return false;
    std::vector<float> v;
    json.Field(key, v);
    if (static_cast<int>(v.size()) != N) {
        json.Fail(key, "must be a list of " + std::to_string(N) + " numbers");
        return false;
    }
    for (int i = 0; i < N; ++i) out[i] = v[static_cast<size_t>(i)];
    return true;
}

void ColorField(JsonNode& json, std::string_view key, Color& out) {
    if (!json.Has(key)) return;
    std::vector<float> v;
    json.Field(key, v);
    if (v.size() != 3 && v.size() != 4) {
        json.Fail(key, "must be 3 or 4 numbers (red, green, blue, alpha)");
        return;
    }
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // Both 0 and 1 are accepted.
    for (float f : v)
        if (!(f >= 0.0f && f <= 1.0f)) {
            json.Fail(key, "values must be between 0 and 1");
            return;
        }
    out = Color(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f);
}

// Shared by a text's "align" and a grid's "childAlignment".
const std::pair<const char*, TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// The defaults are what an element without "rect" gets, since Make applies this struct to every
// element.
struct RectDef {
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0}, size{100, 100};
};
void MapJson(JsonNode& json, RectDef& r) {
    // Stretch is applied before the other fields so that they can still adjust it: "stretch": true
    // with "size": [-20, -20] keeps anchors 0 to 1 and ends up 20 units smaller than the parent on
    // each axis.
    bool stretch = false;
    json.Field("stretch", stretch);
    if (stretch) {
        r.anchorMin = Vec2(0);
        r.anchorMax = Vec2(1);
        r.size = Vec2(0);
    }
    NumbersField(json, "anchorMin", r.anchorMin);
    NumbersField(json, "anchorMax", r.anchorMax);
    NumbersField(json, "pivot", r.pivot);
    NumbersField(json, "position", r.position);
    NumbersField(json, "size", r.size);
}

struct CanvasDef {
    int sortingOrder = 0;
    bool overrideSorting = false;
    CanvasScaleRule scaleRule = CanvasScaleRule::Expand;
    // Not a canvas field: it decides whether Make adds a GraphicRaycaster beside the canvas.
    bool raycaster = true;
};
void MapJson(JsonNode& json, CanvasDef& c) {
    json.Field("sortingOrder", c.sortingOrder).Field("overrideSorting", c.overrideSorting).Field("raycaster", c.raycaster);
    static const std::pair<const char*, CanvasScaleRule> rules[] = {{"Expand", CanvasScaleRule::Expand},
                                                                     {"MatchWidth", CanvasScaleRule::MatchWidth},
                                                                     {"MatchHeight", CanvasScaleRule::MatchHeight}};
    EnumField(json, "scaleRule", c.scaleRule, rules);
}

// `filled` and `fill` are kept apart: when `filled` is false, Make sets the simple image type and
// `fill` just holds its default.
struct ImageDef {
    Color color = Color::White();
    std::string sprite;
    ImageShape shape = ImageShape::Rect;
    float radius = 0;
    bool filled = false;
    FillMethod fill = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool raycastTarget = true;
};
void MapJson(JsonNode& json, ImageDef& i) {
    ColorField(json, "color", i.color);
    json.Field("sprite", i.sprite).Field("radius", i.radius).Field("fillOrigin", i.fillOrigin);
    json.Field("fillAmount", i.fillAmount).Field("fillClockwise", i.fillClockwise).Field("raycastTarget", i.raycastTarget);
    static const std::pair<const char*, ImageShape> shapes[] = {
        {"Rect", ImageShape::Rect}, {"RoundedRect", ImageShape::RoundedRect}, {"Circle", ImageShape::Circle}};
    EnumField(json, "shape", i.shape, shapes);
    // A local enum, because the file's single "fill" key answers two questions: whether the image
    // is filled at all, and by which method. "None", or no key, gives filled = false.
    enum class Fill { None, Horizontal, Vertical, Radial360 } fill = Fill::None;
    static const std::pair<const char*, Fill> fills[] = {{"None", Fill::None},
                                                         {"Horizontal", Fill::Horizontal},
                                                         {"Vertical", Fill::Vertical},
                                                         {"Radial360", Fill::Radial360}};
    EnumField(json, "fill", fill, fills);
    i.filled = fill != Fill::None;
    // Horizontal needs no line here because it is already the default of i.fill.
    if (fill == Fill::Vertical) i.fill = FillMethod::Vertical;
    if (fill == Fill::Radial360) i.fill = FillMethod::Radial360;
    if (i.radius < 0) json.Fail("radius", "must not be negative");
}

struct TextDef {
    std::string text;
    float size = 40;
    Color color = Color::White();
    TextAnchor align = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    bool raycastTarget = false;
};
void MapJson(JsonNode& json, TextDef& t) {
    json.Field("text", t.text).Field("size", t.size).Field("lineSpacing", t.lineSpacing);
    json.Field("raycastTarget", t.raycastTarget);
    ColorField(json, "color", t.color);
    EnumField(json, "align", t.align, kAnchors);
    // The negated test refuses NaN as well as zero and negative sizes.
    if (!(t.size > 0)) json.Fail("size", "must be above 0");
}

struct ButtonDef {
    bool interactable = true;
};
void MapJson(JsonNode& json, ButtonDef& b) { json.Field("interactable", b.interactable); }

struct InputFieldDef {
    std::string text;
    int characterLimit = 0;
    // The name of another element, not the text to show; it is looked up after the whole tree has
    // been made.
    std::string placeholder;
};
void MapJson(JsonNode& json, InputFieldDef& f) {
    json.Field("text", f.text).Field("characterLimit", f.characterLimit).Field("placeholder", f.placeholder);
}

struct GridDef {
    Vec2 cellSize{100, 100}, spacing{0};
    Vec4 padding{0};
    int columns = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
};
void MapJson(JsonNode& json, GridDef& g) {
    NumbersField(json, "cellSize", g.cellSize);
    NumbersField(json, "spacing", g.spacing);
    NumbersField(json, "padding", g.padding);
    json.Field("columns", g.columns);
    EnumField(json, "childAlignment", g.childAlignment, kAnchors);
    // Checked while reading, so a bad count is reported with its key before any object exists.
    if (g.columns < 0 || g.columns > GridLayoutGroup::kMaxColumns)
        json.Fail("columns", "must be from 0 to " + std::to_string(GridLayoutGroup::kMaxColumns));
}

// One "components" entry: its kind and the step its parser returned, which runs later against the
// finished tree.
struct ComponentDef {
    std::string type;
    LayoutApply apply;
};
void MapJson(JsonNode& json, ComponentDef& c) {
    json.Field("type", c.type);
    auto& kinds = Kinds();
    // The kind is looked up while the file is being read, so an unknown one stops the build before
    // the scene is touched. `apply` then stays empty.
    auto it = kinds.find(c.type);
    if (it == kinds.end()) {
        json.Fail("type", c.type.empty() ? "is missing" : "names no component kind \"" + c.type + "\"");
        return;
    }
    // The parser gets this same node, so its own fields sit beside "type" in the entry. It may
    // return an empty function, which Make skips.
    c.apply = it->second(json);
}

// One element and, through `children`, everything below it. The has... flags record which blocks
// the file contains, because a block's defaults alone cannot tell "absent" from "present but
// empty": "button": {} still adds a button.
struct ElementDef {
    std::string name;
    bool active = true;
    // -1 means the file gives no layer, and Make then leaves the new object's layer alone.
    int layer = -1;
    RectDef rect;
    Vec3 scale{1}, rotation{0};
    bool hasCanvas = false, hasImage = false, hasText = false, hasButton = false, hasInput = false, hasGrid = false;
    CanvasDef canvas;
    ImageDef image;
    TextDef text;
    ButtonDef button;
    InputFieldDef input;
    GridDef grid;
    std::vector<ComponentDef> components;
    std::vector<ElementDef> children;
};
// The depth of the element being mapped, so that a file nested without end stops at the limit
// instead of running the mapping (and later the build) down the stack.
thread_local int mappingDepth = 0;

void MapJson(JsonNode& json, ElementDef& e) {
    json.Field("name", e.name).Field("active", e.active).Field("layer", e.layer).Field("rect", e.rect);
    if (e.name.empty()) json.Fail("name", "is missing");
    // The range is tested only when the key is present, since the default -1 would fail it. An
    // explicit -1 is therefore an error.
    if (json.Has("layer") && (e.layer < 0 || e.layer > 31)) json.Fail("layer", "must be from 0 to 31");
    if (json.Has("scale")) {
        std::vector<float> s;
        json.Field("scale", s);
        // A list of one number scales all axes alike: [2] becomes (2, 2, 2). Any other length goes
        // through NumbersField, which demands three.
        if (s.size() == 1) e.scale = Vec3(s[0]);
        else NumbersField(json, "scale", e.scale);
    }
    NumbersField(json, "rotation", e.rotation);
    if ((e.hasCanvas = json.Has("canvas"))) json.Field("canvas", e.canvas);
    if ((e.hasImage = json.Has("image"))) json.Field("image", e.image);
    if ((e.hasText = json.Has("text"))) json.Field("text", e.text);
    if ((e.hasButton = json.Has("button"))) json.Field("button", e.button);
    if ((e.hasInput = json.Has("inputField"))) json.Field("inputField", e.input);
    if ((e.hasGrid = json.Has("grid"))) json.Field("grid", e.grid);
    if (e.hasImage && e.hasText) json.Fail("text", "cannot share an element with an image (one graphic each)");
    json.Field("components", e.components);
    if (!json.Has("children")) return;
    // mappingDepth is 0 while the root is mapped, so an element on level 32 sees 31, and 31 + 1 >=
    // 32 refuses its children.
    if (mappingDepth + 1 >= UILayout::kMaxDepth) {
        json.Fail("children", "nest elements deeper than " + std::to_string(UILayout::kMaxDepth) + " levels");
        return;
    }
    // Raised only while the children are mapped and lowered again afterwards, so siblings see the
    // same depth and the next file starts from 0.
    ++mappingDepth;
    json.Field("children", e.children);
    --mappingDepth;
}

// A component step waiting for the tree to be complete. `apply` points into the ElementDef tree,
// which must stay alive and unchanged until the step has run.
struct Pending {
    GameObject* object;
    const LayoutApply* apply;
};

// An input field whose placeholder is still only a name. The string is borrowed from the
// definition, under the same rule as Pending.
struct PendingInput {
    InputField* field;
    const std::string* placeholder;
};

// Creates the object for `e`, then its descendants by recursion, in file order. Nothing here looks
// up another element: whatever needs a name goes into `pending` or `inputs` for BuildFromText to
// finish. It has no failure path, as MapJson has already checked the values.
GameObject& Make(Scene& scene, const ElementDef& e, GameObject* parent, std::vector<Pending>& pending,
                 std::vector<PendingInput>& inputs) {
    GameObject& o = scene.CreateObject(e.name, parent);
    if (e.layer >= 0) o.SetLayer(e.layer);
    // Added to every element, before the graphics and controls that are laid out in its rectangle.
    RectTransform& r = o.AddComponent<RectTransform>();
    r.SetAnchors(e.rect.anchorMin, e.rect.anchorMax);
    r.SetPivot(e.rect.pivot);
    r.SetSizeDelta(e.rect.size);
    r.SetAnchoredPosition(e.rect.position);
    o.GetTransform().SetLocalScale(e.scale);
    o.GetTransform().SetLocalEulerAngles(e.rotation);
    if (e.hasCanvas) {
        Canvas& c = o.AddComponent<Canvas>();
        c.sortingOrder = e.canvas.sortingOrder;
        c.overrideSorting = e.canvas.overrideSorting;
        c.scaleRule = e.canvas.scaleRule;
        if (e.canvas.raycaster) o.AddComponent<GraphicRaycaster>();
    }
    if (e.hasImage) {
        Image& i = o.AddComponent<Image>();
        i.color = e.image.color;
        i.sprite = e.image.sprite;
        i.shape = e.image.shape;
        i.cornerRadius = e.image.radius;
        i.type = e.image.filled ? ImageType::Filled : ImageType::Simple;
        i.fillMethod = e.image.fill;
        i.fillOrigin = e.image.fillOrigin;
        i.SetFillAmount(e.image.fillAmount);
        i.fillClockwise = e.image.fillClockwise;
        i.raycastTarget = e.image.raycastTarget;
    }
    if (e.hasText) {
        Text& t = o.AddComponent<Text>();
        t.text = e.text.text;
        t.fontSize = e.text.size;
        t.color = e.text.color;
        t.alignment = e.text.align;
        t.lineSpacing = e.text.lineSpacing;
        t.raycastTarget = e.text.raycastTarget;
    }
    if (e.hasButton) o.AddComponent<Button>().interactable = e.button.interactable;
    if (e.hasInput) {
        InputField& f = o.AddComponent<InputField>();
        f.characterLimit = e.input.characterLimit;
        f.SetTextWithoutNotify(e.input.text);
        // Queued even when no placeholder is named; the caller skips empty names. The lookup has
        // to wait because the placeholder may be a child of this field or come later in the file,
        // and so not exist yet.
        inputs.push_back({&f, &e.input.placeholder});
    }
    if (e.hasGrid) {
        GridLayoutGroup& g = o.AddComponent<GridLayoutGroup>();
        g.cellSize = e.grid.cellSize;
        g.spacing = e.grid.spacing;
        g.padding = e.grid.padding;
        g.constraintCount = e.grid.columns;
        g.childAlignment = e.grid.childAlignment;
    }
    // Queued before the recursion, so an element's steps run before those of its descendants, and
    // in the order of its "components" list.
    for (const ComponentDef& c : e.components)
        if (c.apply) pending.push_back({&o, &c.apply});
    for (const ElementDef& child : e.children) Make(scene, child, &o, pending, inputs);
    // Sets only this object's own flag, after its children have been made beneath it.
    o.SetActive(e.active);
    return o;
}

// Counts matches in the whole subtree, `at` included, and keeps the first one met, parents before
// children. `first` must be null at the outermost call, or an old value would survive. It does not
// stop at a match, because the caller needs to know about duplicates.
int CountNamed(const GameObject& at, std::string_view name, GameObject*& first) {
    int n = 0;
    if (at.Name() == name) {
        if (!first) first = const_cast<GameObject*>(&at);
        ++n;
    }
    for (const auto& c : at.Children()) n += CountNamed(*c, name, first);
    return n;
}

}  // namespace

// Searches from the root of this build, so objects elsewhere in the scene never match. Duplicate
// names are allowed in a file and become an error only when something looks one up: with two
// elements called "Label", Find("Label") reports "2 elements are named" and gives nullptr.
GameObject* LayoutBuild::Find(std::string_view name) {
    GameObject* first = nullptr;
    const int n = CountNamed(*root_, name, first);
    if (n == 1) return first;
    Error(n == 0 ? "no element is named \"" + std::string(name) + "\""
                 : std::to_string(n) + " elements are named \"" + std::string(name) + "\"");
    return nullptr;
}

void LayoutBuild::Error(std::string_view problem) {
    // Only marks the build as failed. The remaining steps still run, so one attempt can report
    // several problems, and a step that got nullptr from Find must cope with it.
    failed_ = true;
    DevLog::Error(kTag, file_ + ": " + std::string(problem));
}

void UILayout::RegisterComponent(std::string type, LayoutComponentParser parser) {
    // Assigning through operator[] is what replaces an earlier parser of the same name.
    Kinds()[std::move(type)] = std::move(parser);
}

bool UILayout::HasComponent(std::string_view type) { return Kinds().contains(type); }

GameObject* UILayout::Build(Scene& scene, std::string_view path, GameObject* parent, const LayoutOptions& options) {
    std::optional<TextResource> file = TextResources::Read(path);
    if (!file) {
        DevLog::Error(kTag, std::string(path) + ": no such layout file");
        return nullptr;
    }
    // Passes on the name the resource came back with, so errors from here on use that name and not
    // `path`.
    return BuildFromText(scene, file->text, file->name, parent, options);
}

GameObject* UILayout::BuildFromText(Scene& scene, std::string_view text, const std::string& source,
                                    GameObject* parent, const LayoutOptions& options) {
    // Must outlive scene.Build below, since the queued steps and placeholder names point into it.
    ElementDef def;
    JsonReader reader(text, source);
    reader.Read(def);
    // Leaves before the scene is touched if reading or mapping found any error.
    if (!reader.Report(kTag)) return nullptr;

    // Both are set inside the callback and read after scene.Build returns, which is how the
    // outcome gets out of it.
    GameObject* root = nullptr;
    bool failed = false;
    scene.Build(
        [&](Scene& s, GameObject* under) -> GameObject& {
            std::vector<Pending> pending;
            std::vector<PendingInput> inputs;
            root = &Make(s, def, under, pending, inputs);
            // Comes after Make, which has applied the file's own "active" flag, and before the
            // component steps, so those already see the root switched off.
            if (options.inactiveRoot) root->SetActive(false);
            LayoutBuild build(source, root);
            // Placeholders are joined to their fields before any component step runs, so a step
            // can rely on them. A name that is missing or not unique marks the build as failed
            // through Find.
            for (const PendingInput& in : inputs)
                if (!in.placeholder->empty()) in.field->placeholder = build.Find(*in.placeholder);
            // By now every element of the file exists, so a step may look up any of them, whatever
            // their order in the file.
            for (const Pending& p : pending) (*p.apply)(*p.object, build);
            if (build.Failed()) {
                // Switched off before the build ends, so nothing of it wakes; gone at the frame's end.
                root->SetActive(false);
                failed = true;
            }
            // The callback has to return an object even after a failure, so the root is handed
            // back here and destroyed only once scene.Build is over.
            return *root;
        },
        parent);
    if (failed) {
        scene.Destroy(*root);
        return nullptr;
    }
    return root;
}

}  // namespace eng
