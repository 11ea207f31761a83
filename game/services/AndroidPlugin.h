#pragma once
// The game's own Android plugin class, reached by static calls by method name. Arguments go in the
// order given, each as its Java type: text as a Java String, integers as int, booleans as boolean;
// the method's signature follows from them (a call with a text and a boolean reaches
// "(Ljava/lang/String;Z)V"). The plugin reports none of its own failures.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

using PluginArg = std::variant<std::string, int32_t, bool>;

class AndroidPlugin {
public:
    virtual ~AndroidPlugin() = default;
    // A static method of the plugin class that returns nothing.
    virtual void CallStatic(std::string_view method, std::span<const PluginArg> args) = 0;
    // A static method that returns a boolean; false when the call cannot be made.
    virtual bool CallStaticBoolean(std::string_view method, std::span<const PluginArg> args) = 0;
};
