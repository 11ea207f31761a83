#pragma once
// A frame-rate text for diagnostics: from its first frame it counts frames and their real
// durations, and once more than a second has passed it shows the average rate since then, as
// "FPS:59", refreshed every frame. The counters are never reset. Real time, not the game's scaled
// time: a slowed or paused game still draws its frames.

#include "engine/core/Component.h"

namespace eng {
class Scene;
class Text;
}  // namespace eng

class GameFps : public eng::Component {
public:
    eng::Text* FPSText = nullptr;  // where the rate is shown; its own text stays for the first second
    float PassedTime = 0;          // seconds since the first frame
    float PassedFrame = 0;         // frames since the first frame

    // A small rate text in the top-left corner over everything else, on a canvas of its own.
    static GameFps& AddOverlay(eng::Scene& scene);

    void Start() override;
    void Update() override;
};
