#pragma once
// The game's colours, in one place so the lane, the crowd, the dice and the UI agree. Bright,
// saturated team colours over soft, light scenery keep units readable on a small screen.

#include <string_view>

#include "engine/core/Color.h"

namespace Palette {

// Team colours, by the colour texts units carry ("Red", "Green", "Blue", "Yellow").
inline constexpr eng::Color Red = eng::Color::Hex(0xf2433d);
inline constexpr eng::Color Green = eng::Color::Hex(0x3fcf5a);
inline constexpr eng::Color Blue = eng::Color::Hex(0x2f8cff);
inline constexpr eng::Color Yellow = eng::Color::Hex(0xffc61a);

// The colour for a colour text; `found` false (and white) for any other text.
eng::Color TeamColor(std::string_view colorText, bool* found = nullptr);

inline constexpr eng::Color Sky = eng::Color::Hex(0x8fd3ff);
inline constexpr eng::Color Water = eng::Color::Hex(0x46b8e8);
inline constexpr eng::Color GroundLight = eng::Color::Hex(0xf4efe6);
inline constexpr eng::Color GroundDark = eng::Color::Hex(0xe4ddd0);
inline constexpr eng::Color Wall = eng::Color::Hex(0xffffff);
inline constexpr eng::Color WallTrim = eng::Color::Hex(0xff8a3d);
inline constexpr eng::Color Wood = eng::Color::Hex(0xb86b35);
inline constexpr eng::Color WoodDark = eng::Color::Hex(0x8a4a22);
inline constexpr eng::Color Gold = eng::Color::Hex(0xffcf3a);
inline constexpr eng::Color GoldDark = eng::Color::Hex(0xe09a12);
inline constexpr eng::Color Pip = eng::Color::Hex(0x22283a);
inline constexpr eng::Color PipRed = eng::Color::Hex(0xe8303a);
inline constexpr eng::Color DieWhite = eng::Color::Hex(0xfbfbf8);
inline constexpr eng::Color Eye = eng::Color::Hex(0xffffff);
inline constexpr eng::Color Pupil = eng::Color::Hex(0x1c2030);
inline constexpr eng::Color BloodBack = eng::Color::Hex(0x3a1216);
inline constexpr eng::Color Blood = eng::Color::Hex(0xff3b3b);

// UI.
inline constexpr eng::Color UiPanel = eng::Color::Hex(0x1f2a44);
inline constexpr eng::Color UiButton = eng::Color::Hex(0x36c35a);
inline constexpr eng::Color UiButtonShade = eng::Color::Hex(0x23913e);
inline constexpr eng::Color UiText = eng::Color::Hex(0xffffff);

}  // namespace Palette
