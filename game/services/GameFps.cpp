#include "game/services/GameFps.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

GameFps& GameFps::AddOverlay(eng::Scene& scene) {
    eng::GameObject& root = scene.CreateObject("GameFps");
    root.AddComponent<eng::Canvas>().sortingOrder = 32000;  // over everything, the save notice too
    eng::GameObject& label = scene.CreateObject("FPSText", &root);
    auto& rect = label.AddComponent<eng::RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({260, 56});
    rect.SetAnchoredPosition({16, -16});
    auto& text = label.AddComponent<eng::Text>();
    text.text = "FPS";
    text.fontSize = 36;
    text.color = eng::Color::White();
    auto& fps = root.AddComponent<GameFps>();
    fps.FPSText = &text;
    return fps;
}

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
