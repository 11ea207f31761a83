#pragma once
// Dice: a bevelled unit cube (edge 1, centred on its origin, so a die template scaled to 0.5 is a
// 0.5-unit die) with pips that match its side values. Values are given in the order the dice kit
// lists sides: +y, −y, +z, −z, +x, −x. Each style has its own body colour and decoration; the pips
// always stay readable. Colours are vertex colours, so every die shares one white material.

#include <array>
#include <string_view>

#include "engine/render/Mesh.h"

enum class DieStyle { Classic, Cow, Pig, Sunflower, Cactus, Lucky };

namespace DiceArt {

eng::MeshPtr MakeMesh(const std::array<int, 6>& values, DieStyle style = DieStyle::Classic);
// The style of a die template name ("PlayerDice", "AnimalDice_Cow", ...); Classic for others.
DieStyle StyleFor(std::string_view templateName);
// Where the pips of a face value sit, in face units (-0.5..0.5); `count` says how many are used.
int PipLayout(int value, std::array<eng::Vec2, 9>& out);

}  // namespace DiceArt
