#pragma once
// The panel tags. Each is at once the name of a panel class and the name of its template object.

struct UITagType {
    static constexpr const char* UIStart = "UIStart";
    static constexpr const char* UIPlay = "UIPlay";
    static constexpr const char* UIFinish = "UIFinish";
    static constexpr const char* UIFailed = "UIFailed";
};
