#pragma once
// The backend's GLSL ES 3.00 programs and the helper that builds them. Private to the backend.

#include <GLES3/gl3.h>

#include <string>

namespace eng::gles {

// Vertex attribute slots shared by the programs and the vertex layouts.
enum Attrib : GLuint {
    kPos = 0, kNormal = 1, kUv = 2, kColor = 3, kBone = 4,
    kRow0 = 5, kRow1 = 6, kRow2 = 7, kTint = 8, kBoneRow = 9,
    // sprites, shadows and the 2D layer
    kMode = 4, kLocal = 5, kHalf = 6, kClip = 7, kRadial = 8, kShadow = 5,
};

extern const char* const kMeshVs;
extern const char* const kMeshFs;
extern const char* const kShadowVs;
extern const char* const kShadowFs;
extern const char* const kSpriteVs;
extern const char* const kSpriteFs;
extern const char* const kOverlayVs;
extern const char* const kOverlayFs;

// Compiles and links; 0 with the log in `error` on failure.
GLuint BuildProgram(const char* vs, const char* fs, std::string& error);

}  // namespace eng::gles
