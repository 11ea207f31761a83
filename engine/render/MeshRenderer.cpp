/*
 * Each method forwards to the world's overload for this class, which picks the mesh list and
 * count.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"

namespace eng {

void MeshRenderer::Register(RenderWorld& world) { world.Add(*this); }
void MeshRenderer::Unregister(RenderWorld& world) { world.Remove(*this); }
void MeshRenderer::KeepRoom(RenderWorld& world, int change) { world.KeepRoom(*this, change); }

}  // namespace eng
