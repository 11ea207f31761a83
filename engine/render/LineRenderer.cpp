#include "engine/render/LineRenderer.h"

#include <cmath>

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

void LineRenderer::BuildDots(std::vector<LineDot>& out) const {
    out.clear();
    const int n = PositionCount();
    if (n < 2) return;
    const float length = Length();
    // A point at infinity (or not a number) leaves nowhere to put the dots.
    if (!std::isfinite(length) || length <= 0) return;
    // Dot k is counted from the offset as k whole spacings, never as a running sum: a float grown
    // by a small step stops changing far from the origin, and the line would never end.
    const double spacing = dotSpacing_;
    double first = std::isfinite(dotOffset_) ? std::fmod(static_cast<double>(dotOffset_), spacing) : 0.0;
    if (first < 0) first += spacing;
    double walked = 0;
    int k = 0;
    for (int i = 1; i < n && k < kMaxDots; ++i) {
        const Vec3 a = WorldPoint(i - 1), b = WorldPoint(i);
        const double seg = glm::length(b - a);
        if (seg > 0) {
            for (; k < kMaxDots; ++k) {
                const double at = first + k * spacing;
                if (at > walked + seg) break;
                const float t = static_cast<float>((at - walked) / seg);
                out.push_back(LineDot{a + (b - a) * t, static_cast<float>(at / length)});
            }
        }
        walked += seg;
    }
}

void LineRenderer::Register(RenderWorld& world) { world.Add(*this); }
void LineRenderer::Unregister(RenderWorld& world) { world.Remove(*this); }

}  // namespace eng
