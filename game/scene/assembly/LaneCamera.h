#pragma once
// Keeps the whole lane on screen, whatever the phone's shape: from where the camera stands and looks,
// it sets the field of view so that the lane's width fills the screen between the side margins
// and, should the screen be too wide for that, opens it further until the lane's length fits between
// the top and bottom margins too. Portrait screens from 9:16 to 9:21 then show the lane edge to edge,
// a taller screen showing more around it; nothing of the lane is cut off. It refits whenever the
// camera's aspect changes (a resize, a rotation), before the frame is drawn.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Camera;
}

class LaneCamera : public eng::Component {
public:
    // World points that must be seen: the lane's corners, at the heights that matter.
    std::vector<eng::Vec3> FitPoints;
    float SideMargin = 0.02f;
    float TopMargin = 0.1f;
    float BottomMargin = 0.04f;

    // The vertical field of view (degrees) that fits the points for a width / height `aspect`, from
    // the camera's current place and heading.
    float FieldOfViewFor(float aspect) const;
    // Sets the camera's field of view for `aspect`.
    void Fit(float aspect);

    void Awake() override;
    void LateUpdate() override;

private:
    eng::Camera* camera_ = nullptr;
    float fittedAspect_ = -1;
};
