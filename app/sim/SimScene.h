#pragma once
// What the headless runner plays: the scene it builds and the counts it reports afterwards.

#include <string>

namespace eng {
class Scene;
}

struct SimReport {
    std::string name;
    int objects = 0;
    int liveComponents = 0;
    std::string detail;
};

// Builds the runner's scene into `scene`.
void BuildSimScene(eng::Scene& scene);
// Counts what the scene holds now.
SimReport ReportSimScene(eng::Scene& scene);
