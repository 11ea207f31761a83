/*
 * Finds a team colour by its exact, case-sensitive name. Unknown text gives white, which only
 * `found` reports as a miss; callers may pass null for it.
 */
#include "game/art/Palette.h"

namespace Palette {

eng::Color TeamColor(std::string_view colorText, bool* found) {
    struct Entry {
        std::string_view name;
        eng::Color color;
    };
    static constexpr Entry kTeams[] = {{"Red", Red}, {"Green", Green}, {"Blue", Blue}, {"Yellow", Yellow}};
    for (const Entry& e : kTeams)
        if (e.name == colorText) {
            if (found) *found = true;
            return e.color;
        }
    if (found) *found = false;
    return eng::Color::White();
}

}  // namespace Palette
