#pragma once
// The lane's scenery and props, built in code: ground tiles, bound walls, spawn stands, the chest,
// the coin, the boss's crown and blood bar, the landing marker, the progress ring and the water
// round the lane. Sizes are in lane cells (1 unit). Parts meant to take a team or stand colour are
// white with a tint mask of 1; fixed-colour parts keep their vertex colour (mask 0).

#include "engine/render/Mesh.h"

namespace PropArt {

// A 1 × 1 ground cell, its top at y = 0, a little bevelled so a grid of them reads as tiles.
eng::MeshPtr GroundTile(bool dark);
// A wall piece: a 1 × 1 × 1 block standing on y = 0 (x and z centred), with a coloured cap. The
// scene stretches it along x and sets its thickness with z, as the bound layout does.
eng::MeshPtr Wall();
// A spawn stand: a round pad with an arch over it; the pad's ring and the arch take the material
// colour ("Stand_Red" ...), the rest is fixed. About 1.2 units across, 1.3 high, facing +z.
eng::MeshPtr SpawnStand();
// A treasure chest about 1 unit wide, standing on y = 0, facing −z (towards the player's end).
eng::MeshPtr Chest();
// A coin standing on its edge, radius 0.5, its faces towards ±z.
eng::MeshPtr Coin();
// A flat bar 1 wide, 0.14 high, facing −z, u running 0..1 along it: drawn with a FillBar material
// its "_Fill" property shows the blood left.
eng::MeshPtr BloodBar();
// The dark frame behind a blood bar, slightly larger.
eng::MeshPtr BloodBarFrame();
// A flat ring on the ground where a die will land (draw it Transparent); radius 0.5.
eng::MeshPtr LandingMarker();
// A flat progress ring of radius 0.5 lying on the ground, u running round it for a "_Fill" material.
eng::MeshPtr ProgressRing();
// A large flat sheet of water under and around the lane, `size` across, at y = 0.
eng::MeshPtr Water(float size);

}  // namespace PropArt
