#pragma once
// The GLES 3.0 backend. It must be made while the platform's GL context is current and used only on
// that thread. It draws, per camera in depth order: opaque meshes (flat-lit by one soft directional
// light, instanced: one draw call per mesh kind per material however many renderers), blob shadows
// (one call), transparent meshes back to front, then lines, dotted lines and particles (one call);
// and finally the 2D layer (one call per texture change). GL types stay in its implementation.

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace eng {

// Null, with the reason in `error`, when there is no usable GLES 3 context.
std::unique_ptr<RenderBackend> MakeGlesRenderBackend(std::string& error);

}  // namespace eng
