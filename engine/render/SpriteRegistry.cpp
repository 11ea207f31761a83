/*
 * Keeps sprites by name in a hash map whose lookup takes a string view without building a string.
 */
#include "engine/render/SpriteRegistry.h"

namespace eng {

void SpriteRegistry::Add(std::string name, TexturePtr texture, Vec4 uv) {
    sprites_[std::move(name)] = Sprite{std::move(texture), uv};
}

const Sprite* SpriteRegistry::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace eng
