#pragma once
// UI sprites drawn in code into textures and registered by name with the scene's SpriteRegistry:
// "Coin" (a gold coin with a star), "Dice" (a white die showing five), "Star" (white, to tint),
// "Glow" (a soft white radial spot), "Hand" (a white pointing hand in a blue cuff, the finger tip
// at the top middle), "Chest" (a wooden chest with gold bands), "Boss_Red", "Boss_Yellow",
// "Boss_Green" (a crowned boss head in the team colour), "Stickman" (a white figure, to tint),
// "Spinner" (a ring of white dots fading round, to tint and turn), "VibrateOn" and "VibrateOff"
// (a phone shaking, and the same phone dimmed and struck through), "SoundOn" and "SoundOff" (a
// speaker with two waves, and the same speaker dimmed and struck through), "Home" (a white house),
// "Clock" (a white clock face), "Video" (a white play sign in a ring) and "Pointer" (a white
// arrow pointing down with a dark rim).

#include <string_view>
#include <vector>

#include "game/art/SpriteSheet.h"

namespace eng {
class Scene;
}

namespace SpriteArt {

inline constexpr const char* Coin = "Coin";
inline constexpr const char* Dice = "Dice";
inline constexpr const char* Star = "Star";
inline constexpr const char* Glow = "Glow";
inline constexpr const char* Hand = "Hand";
inline constexpr const char* Chest = "Chest";
inline constexpr const char* BossRed = "Boss_Red";
inline constexpr const char* BossYellow = "Boss_Yellow";
inline constexpr const char* BossGreen = "Boss_Green";
inline constexpr const char* Stickman = "Stickman";
inline constexpr const char* Spinner = "Spinner";
inline constexpr const char* VibrateOn = "VibrateOn";
inline constexpr const char* VibrateOff = "VibrateOff";
inline constexpr const char* SoundOn = "SoundOn";
inline constexpr const char* SoundOff = "SoundOff";
inline constexpr const char* Home = "Home";
inline constexpr const char* Clock = "Clock";
inline constexpr const char* Video = "Video";
inline constexpr const char* Pointer = "Pointer";

// The sheet the build paints them into (dicelane-make-sprite-sheet), found with the data files.
inline constexpr const char* SheetFile = "Sprites/UiSprites.sheet";

// Every sprite above painted on the CPU: what the build's sheet is made of, and the fallback.
std::vector<SheetSprite> Paint();
// Every sprite above from the sheet at `sheetPath`; a missing or damaged sheet, or one without a
// sprite above, is a dev-log error naming the file, and the sprites are painted instead.
std::vector<SheetSprite> Load(std::string_view sheetPath);
// Registers every sprite above, from SheetFile, read once per process (idempotent).
void RegisterAll(eng::Scene& scene);

}  // namespace SpriteArt
