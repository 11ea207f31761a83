#pragma once
// The nine size classes. Each text is at once the name of the template object of that size (for
// each side), the identifier a unit keeps (StickmanInfo::StickmanId) and the key of its blood. The
// number in the text is the nominal size; scale, controller and speed come with the template.

#include <array>
#include <string_view>

class StickManPrefabType {
public:
    static constexpr std::string_view Stickman_x1 = "Stickman_x1";
    static constexpr std::string_view Stickman_x1_5 = "Stickman_x1.5";
    static constexpr std::string_view Stickman_x2 = "Stickman_x2";
    static constexpr std::string_view Stickman_x2_5 = "Stickman_x2.5";
    static constexpr std::string_view Stickman_x3 = "Stickman_x3";
    static constexpr std::string_view Stickman_x3_5 = "Stickman_x3.5";
    static constexpr std::string_view Stickman_x4 = "Stickman_x4";
    static constexpr std::string_view Stickman_x4_5 = "Stickman_x4.5";
    static constexpr std::string_view Stickman_x5 = "Stickman_x5";

    // Smallest first.
    static constexpr std::array<std::string_view, 9> All = {Stickman_x1,   Stickman_x1_5, Stickman_x2,
                                                            Stickman_x2_5, Stickman_x3,   Stickman_x3_5,
                                                            Stickman_x4,   Stickman_x4_5, Stickman_x5};
};
