#pragma once
// The level's name as the start and play screens show it: "Level 7" for a normal level (the saved
// level counter), "Boss" for a boss level and "Bonus" for a chest level, from the saved kind of the
// level being set up or played. Written only when it changes, without allocating.

#include <string_view>

#include "game/core/GameState.h"

namespace eng {
class Text;
}

class LevelLabel {
public:
    static constexpr std::string_view kLevel = "Level ";
    static constexpr std::string_view kBoss = "Boss";
    static constexpr std::string_view kBonus = "Bonus";

    // Shows the current level's name on `text`; nothing for a missing text.
    static void Show(eng::Text* text);
};
