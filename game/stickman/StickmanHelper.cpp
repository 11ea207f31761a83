/*
 * Looks up a size class's blood in a fixed table, through a single object built on demand. A game
 * reset destroys that object and the next Instance() call builds a new one, so callers should not
 * keep the reference across a reset.
 */
#include "game/stickman/StickmanHelper.h"

#include <array>
#include <utility>

#include "game/core/GameReset.h"
#include "game/stickman/StickManPrefabType.h"

std::unique_ptr<StickmanHelper> StickmanHelper::Mgr;

StickmanHelper& StickmanHelper::Instance() {
    if (!Mgr) {
        Mgr.reset(new StickmanHelper());
        GameReset::Register(&Mgr, [] { Mgr.reset(); });
    }
    return *Mgr;
}

int32_t StickmanHelper::GetStickmanBlood(std::string_view stickmanType) const {
    using P = StickManPrefabType;
    static constexpr std::array<std::pair<std::string_view, int32_t>, 9> kBlood = {{
        {P::Stickman_x1, 1},
        {P::Stickman_x1_5, 1},
        {P::Stickman_x2, 3},
        {P::Stickman_x2_5, 4},
        {P::Stickman_x3, 5},
        {P::Stickman_x3_5, 7},
        {P::Stickman_x4, 8},
        {P::Stickman_x4_5, 10},
        {P::Stickman_x5, 15},
    }};
    // "Stickman_x3" gives 5; "stickman_x3" matches nothing and falls through to 1.
    for (const auto& [text, blood] : kBlood)
        if (text == stickmanType) return blood;
    return 1;
}
