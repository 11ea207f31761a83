#pragma once
// The look of a die, made in code: a bevelled cube of unit size in one body colour with its face
// values as pips in another (values outside 1-6 show as the nearest of them). Sides follow the
// kit's cube order: +y, −y, +z, −z, +x, −x. The mesh carries the colours, so every die can share
// one white material.

#include <array>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

namespace DiceModel {

eng::MeshPtr Build(std::string name, const std::array<int, 6>& values, eng::Color body, eng::Color pips);

}  // namespace DiceModel
