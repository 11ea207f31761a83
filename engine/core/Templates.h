#pragma once
// Named templates (prefabs): factories that build an object tree under a parent. Making a copy of a
// template runs its factory inside a build scope, so the components of the whole tree get Awake and
// OnEnable only once the tree is complete, as they would for a loaded prefab.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class GameObject;
class Scene;

using TemplateFactory = std::function<GameObject&(Scene&, GameObject* parent)>;

class Templates {
public:
    void Register(std::string name, TemplateFactory factory);
    bool Has(std::string_view name) const;
    const TemplateFactory* Find(std::string_view name) const;
    void Clear() { factories_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, TemplateFactory, Hash, std::equal_to<>> factories_;
};

}  // namespace eng
