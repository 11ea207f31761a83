#pragma once
// A panel's layout lacks something its code needs (a part name, a component on a part, a name
// index). Thrown while a panel is created; the panel manager reports it and registers nothing.

#include <stdexcept>
#include <string>

class UIBindError : public std::runtime_error {
public:
    explicit UIBindError(const std::string& what) : std::runtime_error(what) {}
};
