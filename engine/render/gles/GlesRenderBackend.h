#pragma once
// The GLES 3.0 backend. It must be made while the platform's GL context is current and used only on
// that thread. It draws, per camera in depth order: opaque meshes (flat-lit by one soft directional
// light, instanced: one draw call per mesh kind per material however many renderers), blob shadows
// (one call), transparent meshes back to front, then lines, dotted lines and particles (one call);
// and finally the 2D layer (one call per texture change). GL types stay in its implementation.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace eng {

// The count of GL contexts its platform has made: the platform adds one whenever it makes a new
// context (a phone resuming without its old one). Shared, so that a backend never reads a freed one.
using GlContextCount = std::shared_ptr<const uint64_t>;

// Null, with the reason in `error`, when there is no usable GLES 3 context. Given the platform's
// context count, the backend looks at it before every frame and, when it has changed, forgets its
// GPU objects and builds them again in the new context -- however the frames are driven, with or
// without OnContextLost().
std::unique_ptr<RenderBackend> MakeGlesRenderBackend(std::string& error, GlContextCount contexts = nullptr);

}  // namespace eng
