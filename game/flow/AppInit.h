#pragma once
// Start-up. When the scene is created it reads the upgrade table and hands the player spawner its
// upgrade lookups; on the first frame it sets up the level of the saved kind and builds the play
// screen once (shown and hidden at once) so it is ready before it is first needed. Later frames do
// nothing.

#include <cstdint>

#include "engine/core/Component.h"

class AppInit : public eng::Component {
public:
    int32_t UpdatedFrame = 0;  // frames handled, counted up to the first only

    void Awake() override;
    void Update() override;

private:
    void FirstFrame();
};
