#pragma once
// What draws a RenderWorld: the null backend (draws nothing; headless runs and tests) or the GLES 3
// backend (made by the platform once it has a GL context). The backend owns every GPU resource.

#include <memory>
#include <string>

namespace eng {

class RenderWorld;

struct RenderStats {
    int drawCalls = 0;   // GL draw calls this frame
    int instances = 0;   // renderers drawn (an instanced call draws many)
    int triangles = 0;
    int quads2D = 0;     // 2D layer quads
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // False for the null backend: poses and the 2D layer are then not even evaluated.
    virtual bool Draws() const = 0;
    virtual void Render(RenderWorld& world) = 0;
    virtual RenderStats LastStats() const { return {}; }
    // The GL context was lost and made again (a phone resuming): forget every GPU object without
    // deleting it; they are rebuilt from the CPU copies on the next frame.
    virtual void OnContextLost() {}
    // Off: one draw call per renderer, the straightforward way (benchmarks compare the two).
    virtual void SetInstancing(bool on) { (void)on; }
    // Reads the last frame's pixels as RGBA8, top row first (for screenshots and tests); false when
    // the backend has none.
    virtual bool ReadPixels(int& width, int& height, std::string& rgba) { (void)width; (void)height; (void)rgba; return false; }
};

// A backend that draws nothing.
std::unique_ptr<RenderBackend> MakeNullRenderBackend();

}  // namespace eng
