#pragma once
// Draws a polyline through a list of world points (or points local to the object when
// UseWorldSpace is off) as a ribbon that faces the camera, Width() wide. Dotted lines are drawn as
// round dots every DotSpacing() along the line instead, starting DotOffset() in (moving the offset
// makes the dots crawl). Colour fades from StartColor() to EndColor() along the line. Setting the
// points reuses the list's storage, so an aim path updated every frame allocates nothing.

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace eng {

// One dot of a dotted line: where it is, and how far along the line (0 at the start, 1 at the end).
struct LineDot {
    Vec3 position{0};
    float along = 0;
};

class LineRenderer : public Renderer {
public:
    // The most dots one line draws.
    static constexpr int kMaxDots = 1024;

    void SetPositions(std::span<const Vec3> points);
    void SetPosition(int index, Vec3 point);
    Vec3 GetPosition(int index) const { return points_[static_cast<size_t>(index)]; }
    // Changing the count keeps the first points and fills new ones with zeros.
    void SetPositionCount(int count);
    int PositionCount() const { return static_cast<int>(points_.size()); }
    std::span<const Vec3> Positions() const { return points_; }

    bool UseWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool on) { worldSpace_ = on; }
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    Color StartColor() const { return startColor_; }
    Color EndColor() const { return endColor_; }
    void SetColor(Color c) { startColor_ = endColor_ = c; }
    void SetColors(Color start, Color end) { startColor_ = start; endColor_ = end; }

    bool Dotted() const { return dotted_; }
    float DotSpacing() const { return dotSpacing_; }
    float DotOffset() const { return dotOffset_; }
    void SetDotted(bool dotted, float spacing = 0.3f) { dotted_ = dotted; dotSpacing_ = spacing > 1e-3f ? spacing : 1e-3f; }
    void SetDotOffset(float offset) { dotOffset_ = offset; }

    // Points in world space (the object's transform applied when not in world space).
    Vec3 WorldPoint(int index) const;
    // Length of the polyline in world units.
    float Length() const;
    // The dots of the line drawn dotted, nearest the start first, into `out` (cleared first; reuse
    // it between frames and nothing is allocated). Dot k lies DotOffset() (wrapped into one
    // spacing) plus k × DotSpacing() along the line; at most kMaxDots of them. A line whose length
    // is not finite (a point at infinity or not a number) has none.
    void BuildDots(std::vector<LineDot>& out) const;

protected:
    void Register(RenderWorld& world) override;
    void Unregister(RenderWorld& world) override;

private:
    std::vector<Vec3> points_;
    bool worldSpace_ = true;
    float width_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool dotted_ = false;
    float dotSpacing_ = 0.3f;
    float dotOffset_ = 0;
};

}  // namespace eng
