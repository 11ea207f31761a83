#include "game/services/GameFps.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

void GameFps::Start() {
    PassedTime = 0;
    PassedFrame = 0;
}

void GameFps::Update() {
    PassedTime += GetScene().GetTime().unscaledDeltaTime;
    PassedFrame += 1;
    if (PassedTime > 1 && FPSText) {
        // Written into the text's own buffer: "FPS:" and a few digits fit its small-string room, so
        // a refresh every frame allocates nothing.
        char line[24];
        std::snprintf(line, sizeof line, "FPS:%d", static_cast<int>(std::floor(PassedFrame / PassedTime)));
        FPSText->text.assign(line);
    }
}
