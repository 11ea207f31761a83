#pragma once
// The coin the reward animations fly: a template named "3DPrefab\CoinObj", one UI element a
// few canvas units across showing the "Coin" sprite (the animations scale it up to about 70 units)
// that takes no touches. Register() adds it to a scene's templates once.

namespace eng {
class Scene;
}

class CoinObj {
public:
    static constexpr const char* kTemplate = "3DPrefab\\CoinObj";
    static constexpr float kSize = 3.2f;  // canvas units before the animations' scale

    static void Register(eng::Scene& scene);
};
