// The backend of headless runs: the frame is dropped. Particles still step in RenderWorld, so
// their stopped notifications arrive exactly as in a drawing run.

#include "engine/render/RenderBackend.h"

namespace eng {

namespace {

class NullRenderBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    bool Draws() const override { return false; }
    void Render(RenderWorld&) override {}
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullRenderBackend() { return std::make_unique<NullRenderBackend>(); }

}  // namespace eng
