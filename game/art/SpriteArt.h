#pragma once
// UI sprites drawn in code into textures and registered by name with the scene's SpriteRegistry:
// "Coin" (a gold coin with a star), "Dice" (a white die showing five), "Star" (white, to tint) and
// "Glow" (a soft white radial spot).

namespace eng {
class Scene;
}

namespace SpriteArt {

inline constexpr const char* Coin = "Coin";
inline constexpr const char* Dice = "Dice";
inline constexpr const char* Star = "Star";
inline constexpr const char* Glow = "Glow";

// Registers every sprite above (idempotent).
void RegisterAll(eng::Scene& scene);

}  // namespace SpriteArt
