#pragma once
// The team colours. Colours are plain texts everywhere: a unit's colour, the name of its material,
// the key of the cloud puff it leaves and the suffix of the enemy stand materials. Blue is every
// player unit; the enemy waves draw from the other three.

#include <string_view>

class StickmanColor {
public:
    static constexpr std::string_view Red() { return "Red"; }
    static constexpr std::string_view Green() { return "Green"; }
    static constexpr std::string_view Blue() { return "Blue"; }
    static constexpr std::string_view Yellow() { return "Yellow"; }
};
