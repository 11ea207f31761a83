#pragma once
// Number texts the screens refresh often ("x3", "+150", "44s"): written only when they change, and
// short enough to stay in the string's own buffer, so a frame that refreshes them allocates nothing.

#include <cstdint>
#include <string_view>

namespace eng {
class Text;
}

class ScreenText {
public:
    // `prefix` + `number` in decimal + `suffix`; nothing happens for a missing text.
    static void Set(eng::Text* text, std::string_view prefix, int64_t number, std::string_view suffix = {});
};
