/*
 * Builds the text in one pass, choosing each argument's form from the type it holds.
 */
#include "game/services/PluginCallText.h"

#include <type_traits>

std::string PluginCallText(std::string_view method, std::span<const PluginArg> args) {
    std::string text(method);
    text += '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // bool needs a branch of its own: std::to_string would take it as an integer and
                // print 1 for true.
                if constexpr (std::is_same_v<T, std::string>)
                    text += '"' + v + '"';
                else if constexpr (std::is_same_v<T, bool>)
                    text += v ? "true" : "false";
                else
                    text += std::to_string(v);
            },
            args[i]);
    }
    text += ')';
    return text;
}
