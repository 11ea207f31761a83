#pragma once
// The name index on the root of every panel tree: the parts of the panel that code uses, each with
// a name unique within the panel. Source names the layout file the panel was built from, for error
// messages.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

class UIAnalysis : public eng::Component {
public:
    std::vector<eng::GameObject*> Component;
    std::string Source;

    // A new map from part name to part. Two parts of the same name are a configuration error:
    // UIBindError naming the file and the name.
    std::unordered_map<std::string, eng::GameObject*> PanelAnalysis() const;

    bool WantsFrameCalls() const override { return false; }
};
