#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace eng {

void LineRenderer::SetPositions(std::span<const Vec3> points) { points_.assign(points.begin(), points.end()); }

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index < 0 || index >= PositionCount()) return;
    points_[static_cast<size_t>(index)] = point;
}

void LineRenderer::SetPositionCount(int count) { points_.resize(static_cast<size_t>(count < 0 ? 0 : count), Vec3(0)); }

Vec3 LineRenderer::WorldPoint(int index) const {
    const Vec3 p = points_[static_cast<size_t>(index)];
    return worldSpace_ ? p : GetTransform().TransformPoint(p);
}

float LineRenderer::Length() const {
    float total = 0;
    for (int i = 1; i < PositionCount(); ++i) total += glm::length(WorldPoint(i) - WorldPoint(i - 1));
    return total;
}

void LineRenderer::Register(RenderWorld& world) { world.Add(*this); }
void LineRenderer::Unregister(RenderWorld& world) { world.Remove(*this); }

}  // namespace eng
