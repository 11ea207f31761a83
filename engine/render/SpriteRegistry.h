#pragma once
// Named sprites for the UI: a texture made in code and the part of it a sprite covers. UI images
// name a sprite ("Coin", "Dice"); the canvas painter draws it from here. One registry per scene:
// scene.System<SpriteRegistry>().

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/Texture.h"

namespace eng {

class Scene;

struct Sprite {
    TexturePtr texture;
    Vec4 uv{0, 0, 1, 1};  // u0, v0 (bottom-left), u1, v1
};

class SpriteRegistry : public SceneSystem {
public:
    explicit SpriteRegistry(Scene&) {}

    // Adds or replaces.
    void Add(std::string name, TexturePtr texture, Vec4 uv = {0, 0, 1, 1});
    // The sprite of that name, or null.
    const Sprite* Find(std::string_view name) const;
    size_t Count() const { return sprites_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Sprite, Hash, std::equal_to<>> sprites_;
};

}  // namespace eng
