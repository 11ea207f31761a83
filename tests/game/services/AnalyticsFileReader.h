#pragma once
// Reads the analytics file back as a tool would: one JSON object per line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace dl::test {

// Each line's event as "service name key=value", in file order; a line that is not one JSON
// object with the four fields fails the test.
inline std::vector<std::string> AnalyticsEvents(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object() || !e.contains("time") || !e["time"].is_string() || !e.contains("service") ||
            !e.contains("name") || !e.contains("parameters") || !e["parameters"].is_object()) {
            ADD_FAILURE() << file << ": not an event: " << line;
            continue;
        }
        std::string text = e["service"].get<std::string>() + " " + e["name"].get<std::string>();
        for (const auto& [key, value] : e["parameters"].items())
            text += " " + key + "=" + value.get<std::string>();
        out.push_back(text);
    }
    return out;
}

}  // namespace dl::test
