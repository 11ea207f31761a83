#pragma once
// The stickman figure: one rigidly skinned mesh (round head with eyes, capsule body and limbs), its
// rig of eleven bones, and the procedural clips the renderer poses it with, named like the states of
// the unit's animator: "idle", "walk", "run", "cheer" and "attack". The mesh stands on y = 0, faces
// +z and is 1 unit tall at scale 1; its colour comes from the team material (named after the colour
// text), the eyes stay white.
//
// Size classes: the nominal number in a class text ("Stickman_x2.5") times SizeUnit is the scale a
// template gives the unit, so a "Stickman_x1.5" player stands 0.75 units tall beside a 0.5-unit die.

#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/render/Rig.h"

namespace StickmanArt {

inline constexpr float SizeUnit = 0.5f;

// Bone indices of the rig.
enum Bone : int { Hips, Chest, Head, UpperArmL, LowerArmL, UpperArmR, LowerArmR, ThighL, ShinL, ThighR, ShinR, BoneCount };

eng::MeshPtr MakeMesh();
// The same figure wearing a gold crown (the boss).
eng::MeshPtr MakeBossMesh();
eng::RigPtr MakeRig();
// The nominal size in a class text: 1.5 for "Stickman_x1.5"; 1 for a text without one.
float NominalSize(std::string_view sizeClass);
// NominalSize × SizeUnit.
float ScaleFor(std::string_view sizeClass);

}  // namespace StickmanArt
