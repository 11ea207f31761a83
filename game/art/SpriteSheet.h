#pragma once
// The UI sprites as one file: painted at build time by dicelane-make-sprite-sheet and read at start
// instead of painting them again on every launch. The file is a short text header, one line per
// sprite, then every sprite's RGBA8 pixels (bottom row first, as eng::Texture keeps them) in the
// header's order:
//
//     dicelane-sprites 1
//     sprites 17 checksum 9c0f3a51d2e4b7a8
//     Coin Sprite.Coin 96 96 mipmaps
//     Glow Sprite.Glow 64 64 plain
//     ...
//
// The checksum (64-bit FNV-1a over the pixel bytes) catches a file damaged after it was written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

struct SheetSprite {
    std::string name;  // the name the UI draws it by ("Coin")
    eng::TexturePtr texture;
};

namespace SpriteSheet {

std::string Write(const std::vector<SheetSprite>& sprites);
// The sprites in `bytes`, or nothing with the reason in `error` (which field, which sprite).
std::optional<std::vector<SheetSprite>> Read(std::string_view bytes, std::string& error);

}  // namespace SpriteSheet
