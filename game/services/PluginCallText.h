#pragma once
// A plugin call as a line of text, for the dev log and the tests: SetNotification("A", "B", "C", 7, 3).

#include <span>
#include <string>
#include <string_view>

#include "game/services/AndroidPlugin.h"

std::string PluginCallText(std::string_view method, std::span<const PluginArg> args);
