/*
 * Builds the text in a stack buffer and assigns it only if it differs from the one shown.
 */
#include "game/ui/screens/ScreenText.h"

#include <charconv>

#include "engine/ui/Text.h"

void ScreenText::Set(eng::Text* text, std::string_view prefix, int64_t number, std::string_view suffix) {
    if (!text) return;
    char buf[48];
    // Eight characters of prefix at most leave 24 for the number, and an int64_t needs no more
    // than 20.
    size_t n = prefix.copy(buf, 8);
    n = static_cast<size_t>(std::to_chars(buf + n, buf + 32, number).ptr - buf);
    n += suffix.copy(buf + n, 8);
    const std::string_view now(buf, n);
    if (text->text != now) text->text.assign(now);
}
