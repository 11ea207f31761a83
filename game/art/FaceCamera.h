#pragma once
// Keeps its object turned the way the main camera looks, after everything has moved in the frame,
// so a flat sign over a unit (the boss's blood bar) always shows its face to the player whatever
// way the unit turns.

#include "engine/core/Component.h"

class FaceCamera : public eng::Component {
public:
    void LateUpdate() override;
};
