#pragma once
// The obstacles' looks, built in code in the lane's style: white blocks with a coloured cap like
// the bound walls, the colour telling how each moves (blue slides, yellow lifts, red turns). Each
// is a 1 × 1 × 1 block standing on y = 0, x and z centred, which the layout scales to the
// obstacle's size; the hub a turning bar turns on is apart, so that it keeps its round shape.

#include "engine/render/Mesh.h"

namespace ObstacleArt {

eng::MeshPtr Slider();
eng::MeshPtr Lift();
eng::MeshPtr Turner();
eng::MeshPtr Block();
// An upright post of radius 0.5 and height 1, standing on y = 0.
eng::MeshPtr Hub();

}  // namespace ObstacleArt
