// The GLES 3.0 backend. Instanced by (material, mesh): every renderer that shares both goes into one
// instanced draw, whatever their number; skinned figures read their bone matrices from one float
// texture filled once per frame. GPU copies of meshes and textures are made on first use, refreshed
// when their version changes, and let go when unused for a few seconds. Nothing is allocated per
// frame once the scratch lists have grown.

#include "engine/render/gles/GlesRenderBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/DevLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gles/GlesShaders.h"

namespace eng {

namespace {

using namespace gles;

constexpr int kBonesPerRow = 64;                       // skinned instances per bone-texture row
// Three texels per bone, one for each kept row of its matrix: 64 * 16 * 3 = 3072 texels across.
constexpr int kBoneTexWidth = kBonesPerRow * kMaxBones * 3;
// Render calls Evict on every 60th frame, so an unused copy goes 301 to 360 frames after its last
// use.
constexpr int kEvictAfterFrames = 300;

// One interleaved vertex of 40 bytes, filled in Upload. The attribute offsets there come from
// offsetof, but the component counts and types are written out by hand and must follow a change
// made here.
struct MeshVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
    float bone;
};

// What differs between the copies in one instanced draw. The rows are the top three of the world
// matrix; the fourth is 0, 0, 0, 1 for an affine transform and is not sent.
struct InstanceData {
    float row[12];
    uint8_t tint[4];
    float boneSlot;
};
// DrawItems writes the offsets 0, 16, 32, 48 and 52 as plain numbers, so a change of layout must
// be made there too.
static_assert(sizeof(InstanceData) == 56);

// Shared by line ribbons, line dots and particles, so that one draw call covers them all.
// Billboards carry uv from -1 to 1 across the square, ribbons carry zeros, and the mode tells the
// shader which of them it has.
struct SpriteVertex {
    float pos[3];
    float uv[2];
    uint8_t color[4];
    float mode;
};

// One corner of a 2D quad. Apart from pos, uv and local, the values are the same at all six
// corners of a quad. The local position is measured from the quad's centre before rotation, so it
// stays in line with half.
struct OverlayVertex {
    float pos[2];
    float uv[2];
    uint8_t color[4];
    float modeRadius[2];
    float local[2];
    float half[2];
    float clip[4];
    float radial[2];  // amount (below 0: none), origin + 4 when anticlockwise
};

struct ShadowInstance {
    float center[4];  // x, y, z, radius
    float alpha;
};

// A vao of 0 means no GL objects were made yet. A mesh that was fine and then fails its check
// keeps its old objects but has an indexCount of 0, which is what stops it from being drawn.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    int lastUsed = 0;
    bool broken = false;  // this version failed its check and draws nothing; not checked again
};

struct GpuTexture {
    GLuint tex = 0;
    uint64_t version = 0;
    int lastUsed = 0;
};

// One renderer that passed culling for the current camera. The pointers are borrowed and the list
// is rebuilt for each camera, so nothing here may be kept beyond DrawCamera and the calls it
// makes.
struct DrawItem {
    int pass;             // 0 opaque, 1 transparent
    int order;            // sorting order
    int queue;            // material render queue
    const Material* material;
    const Mesh* mesh;
    int skinned;
    float depth;          // distance from the camera (transparent sorting)
    int matrix;           // index into the frame's matrices
    int boneSlot;
    const Renderer* renderer;
};

void PackColor(Color c, uint8_t out[4]) {
    out[0] = Color::Byte(c.r);
    out[1] = Color::Byte(c.g);
    out[2] = Color::Byte(c.b);
    out[3] = Color::Byte(c.a);
}

// Locations belong to one linked program, so Init asks for them again whenever it builds the
// program anew.
struct MeshProgram {
    GLuint id = 0;
    GLint viewProj, skinned, bones, color, tex, mode, lightDir, lightColor, ambient, fill, eye, fogColor, fog;
};

// Render drives everything: it rebuilds the GL objects if the context changed, uploads the bones,
// runs DrawCamera for each camera in depth order and puts the overlay on top. ready_ says that the
// GL objects exist, and failed_ stops a rebuild that did not work from being tried again each
// frame. The GL calls need the context to be current on the calling thread. The scratch lists are
// shared by the methods, so DrawCamera must fill items_ and instances_ before DrawItems and
// DrawShadows read them.
class GlesRenderBackend final : public RenderBackend {
public:
    explicit GlesRenderBackend(GlContextCount contexts) : contexts_(std::move(contexts)) {}
    bool Init(std::string& error);
    // Names made in a context that is gone mean nothing (or someone else's object) in the new one.
    ~GlesRenderBackend() override { Release(!ContextChanged()); }

    const char* Name() const override { return "gles3"; }
    bool Draws() const override { return true; }
    void Render(RenderWorld& world) override;
    RenderStats LastStats() const override { return stats_; }
    bool ReadPixels(int& width, int& height, std::string& rgba) override;
    // The old names must not be deleted here, since the same numbers may belong to other objects
    // in the new context. The next Render finds ready_ false and runs Init.
    void OnContextLost() override {
        Release(false);
        ready_ = false;
    }
    void SetInstancing(bool on) override { instancing_ = on; }

private:
    // Without a counter no change is ever seen here, and the owner has to call OnContextLost.
    bool ContextChanged() const { return contexts_ && *contexts_ != builtFor_; }
    void Release(bool deleteObjects);
    GpuMesh* Upload(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    void UploadMipLevels(int width, int height, const uint8_t* rgba);
    void UploadBones(const RenderWorld& world);
    void DrawCamera(RenderWorld& world, Camera& camera);
    void DrawItems(size_t begin, size_t end, const Mat4& viewProj, const Vec3& eye, const Camera& camera,
                   const RenderWorld& world);
    void DrawShadows(const Mat4& viewProj, const RenderWorld& world);
    void BuildSprites(RenderWorld& world, Camera& camera);
    void DrawSprites(const Mat4& viewProj, const Camera& camera, const RenderWorld& world);
    void DrawOverlay(const RenderWorld& world);
    void Evict();

    GlContextCount contexts_;
    uint64_t builtFor_ = 0;  // the context count when the GPU objects were made
    bool ready_ = false;
    bool failed_ = false;
    bool instancing_ = true;
    int frame_ = 0;
    RenderStats stats_;
    Vec2 screen_{0, 0};

    MeshProgram mesh_;
    GLuint shadowProgram_ = 0, spriteProgram_ = 0, overlayProgram_ = 0;
    GLint shadowViewProj_ = -1, spriteViewProj_ = -1, spriteLight_ = -1, overlayScreen_ = -1, overlayTex_ = -1;
    GLuint instanceVbo_ = 0, shadowVao_ = 0, shadowQuadVbo_ = 0, shadowInstVbo_ = 0;
    GLuint spriteVao_ = 0, spriteVbo_ = 0, overlayVao_ = 0, overlayVbo_ = 0;
    GLuint boneTex_ = 0, whiteTex_ = 0;
    int boneTexRows_ = 0;

    // Upload hands out pointers into this map. They survive later insertions, as unordered_map
    // keeps its elements in place, and end when Evict or Release drops the entry.
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;

    // Per-frame scratch, kept between frames.
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> items_;
    std::vector<Mat4> matrices_;
    std::vector<InstanceData> instances_;
    std::vector<ShadowInstance> shadows_;
    std::vector<SpriteVertex> sprites_;
    std::vector<LineDot> dots_;
    std::vector<OverlayVertex> overlay_;
    std::vector<float> boneData_;
    std::vector<uint8_t> mipLevel_, mipNext_;
    std::vector<std::pair<float, const ParticleSystem*>> particleOrder_;
    Material defaultMaterial_{"Default", Color::White(), Shading::Lit};
};

// Runs at creation and again from Render after a context change. ready_ is set at the very end, so
// a failure on the way leaves the backend not ready and the reason in error.
bool GlesRenderBackend::Init(std::string& error) {
    mesh_.id = BuildProgram(kMeshVs, kMeshFs, error);
    if (!mesh_.id) return false;
    shadowProgram_ = BuildProgram(kShadowVs, kShadowFs, error);
    if (!shadowProgram_) return false;
    spriteProgram_ = BuildProgram(kSpriteVs, kSpriteFs, error);
    if (!spriteProgram_) return false;
    overlayProgram_ = BuildProgram(kOverlayVs, kOverlayFs, error);
    if (!overlayProgram_) return false;

    auto loc = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    mesh_.viewProj = loc(mesh_.id, "uViewProj");
    mesh_.skinned = loc(mesh_.id, "uSkinned");
    mesh_.bones = loc(mesh_.id, "uBones");
    mesh_.color = loc(mesh_.id, "uColor");
    mesh_.tex = loc(mesh_.id, "uTex");
    mesh_.mode = loc(mesh_.id, "uMode");
    mesh_.lightDir = loc(mesh_.id, "uLightDir");
    mesh_.lightColor = loc(mesh_.id, "uLightColor");
    mesh_.ambient = loc(mesh_.id, "uAmbient");
    mesh_.fill = loc(mesh_.id, "uFill");
    mesh_.eye = loc(mesh_.id, "uEye");
    mesh_.fogColor = loc(mesh_.id, "uFogColor");
    mesh_.fog = loc(mesh_.id, "uFog");
    shadowViewProj_ = loc(shadowProgram_, "uViewProj");
    spriteViewProj_ = loc(spriteProgram_, "uViewProj");
    spriteLight_ = loc(spriteProgram_, "uLightCam");
    overlayScreen_ = loc(overlayProgram_, "uScreen");
    overlayTex_ = loc(overlayProgram_, "uTex");

    glGenBuffers(1, &instanceVbo_);

    // Shadows: a unit quad plus per-instance centre/radius and alpha.
    const float quad[12] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    glGenBuffers(1, &shadowQuadVbo_);
    // glVertexAttribPointer records the buffer bound at that moment. So the quad's buffer is bound
    // for kPos and the instance buffer for the two attributes after it; the order of these binds
    // decides where each one reads.
    glBindBuffer(GL_ARRAY_BUFFER, shadowQuadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPos);
    glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &shadowInstVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstVbo_);
    glEnableVertexAttribArray(kShadow);
    glVertexAttribPointer(kShadow, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance), nullptr);
    // A divisor of 1 steps the attribute once per shadow instead of once per corner, so all six
    // corners share one centre and radius.
    glVertexAttribDivisor(kShadow, 1);
    glEnableVertexAttribArray(kTint);
    glVertexAttribPointer(kTint, 1, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance),
                          reinterpret_cast<void*>(offsetof(ShadowInstance, alpha)));
    glVertexAttribDivisor(kTint, 1);

    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    const GLsizei ss = sizeof(SpriteVertex);
    glEnableVertexAttribArray(kPos);
    glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, pos)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE turns the bytes into 0..1, so 255 arrives in the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(kMode);
    glVertexAttribPointer(kMode, 1, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(offsetof(SpriteVertex, mode)));

    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    const GLsizei os = sizeof(OverlayVertex);
    auto attr = [&](GLuint slot, int n, GLenum type, bool norm, size_t off) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, n, type, norm ? GL_TRUE : GL_FALSE, os, reinterpret_cast<void*>(off));
    };
    attr(kPos, 2, GL_FLOAT, false, offsetof(OverlayVertex, pos));
    attr(kUv, 2, GL_FLOAT, false, offsetof(OverlayVertex, uv));
    attr(kColor, 4, GL_UNSIGNED_BYTE, true, offsetof(OverlayVertex, color));
    // Two floats share this slot: the mode and the corner radius.
    attr(kMode, 2, GL_FLOAT, false, offsetof(OverlayVertex, modeRadius));
    attr(kLocal, 2, GL_FLOAT, false, offsetof(OverlayVertex, local));
    attr(kHalf, 2, GL_FLOAT, false, offsetof(OverlayVertex, half));
    attr(kClip, 4, GL_FLOAT, false, offsetof(OverlayVertex, clip));
    attr(kRadial, 2, GL_FLOAT, false, offsetof(OverlayVertex, radial));
    glBindVertexArray(0);

    // TextureFor gives this texel for a null or empty texture, and DrawOverlay binds it for a run
    // of solid quads, so the sampler has something valid bound.
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mip levels. With only level 0 present the texture would
    // be incomplete, hence a filter without mips.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &boneTex_);
    glBindTexture(GL_TEXTURE_2D, boneTex_);
    // GLES 3.0 cannot filter 32-bit float textures, so anything but nearest would leave this one
    // incomplete. Blending neighbouring texels would also mix rows of different matrices.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // No storage exists yet; 0 makes the first UploadBones allocate it.
    boneTexRows_ = 0;

    // GL keeps an error until it is asked for, so this one look covers the calls above.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up";
        return false;
    }
    // Scratch lists start at a size a busy lane needs, so play does not grow them.
    items_.reserve(2048);
    matrices_.reserve(2048);
    instances_.reserve(2048);
    shadows_.reserve(2048);
    sprites_.reserve(8192);
    dots_.reserve(LineRenderer::kMaxDots);
    // Room for 512 quads of six vertices.
    overlay_.reserve(6 * 512);
    particleOrder_.reserve(64);
    // ContextChanged compares the live count with this one.
    if (contexts_) builtFor_ = *contexts_;
    ready_ = true;
    return true;
}

// The destructor and OnContextLost both end here. The maps and programs are cleared either way,
// while the plain buffer, vertex array and texture names keep their old values until Init
// overwrites them. ready_ is left to the caller.
void GlesRenderBackend::Release(bool deleteObjects) {
    if (deleteObjects && ready_) {
        for (auto& [id, m] : meshes_) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [id, t] : textures_) glDeleteTextures(1, &t.tex);
        GLuint buffers[] = {instanceVbo_, shadowQuadVbo_, shadowInstVbo_, spriteVbo_, overlayVbo_};
        glDeleteBuffers(5, buffers);
        GLuint vaos[] = {shadowVao_, spriteVao_, overlayVao_};
        glDeleteVertexArrays(3, vaos);
        GLuint texs[] = {boneTex_, whiteTex_};
        glDeleteTextures(2, texs);
        for (GLuint p : {mesh_.id, shadowProgram_, spriteProgram_, overlayProgram_}) glDeleteProgram(p);
    }
    // After a lost context the names are meaningless; forget them.
    meshes_.clear();
    textures_.clear();
    mesh_ = {};
    shadowProgram_ = spriteProgram_ = overlayProgram_ = 0;
    boneTexRows_ = 0;
}

// Returns the up-to-date GPU copy of a mesh, making or refreshing it when needed. The result is
// never null, but its indexCount can be 0, and the caller must check that before drawing.
GpuMesh* GlesRenderBackend::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.Id()];
    g.lastUsed = frame_;
    // A mesh that failed may have no vao, so broken counts as up to date as well. Otherwise the
    // check would run and log its error again each frame.
    if ((g.vao || g.broken) && g.version == mesh.Version()) return &g;
    if (std::string problem = mesh.Problem(); !problem.empty()) {
        DevLog::Error("render", "mesh " + problem);
        g.version = mesh.Version();
        g.indexCount = 0;
        g.broken = true;
        return &g;
    }
    g.broken = false;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Vertex lists shorter than the positions are filled up: normals point up, uv is zero, the
    // colour is white and the bone is 0. This temporary list is allocated only when a mesh is new
    // or has changed.
    std::vector<MeshVertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        MeshVertex& v = vertices[i];
        // Copies three floats starting at x, which relies on Vec3 keeping them next to each other.
        std::memcpy(v.pos, &mesh.positions[i].x, sizeof(v.pos));
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        std::memcpy(v.normal, &n.x, sizeof(v.normal));
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        PackColor(i < mesh.colors.size() ? mesh.colors[i] : Color::White(), v.color);
        v.bone = i < mesh.bones.size() ? static_cast<float>(mesh.bones[i]) : 0.0f;
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array object, so this must come while g.vao
    // is bound. That is also why DrawItems need not bind an index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei s = sizeof(MeshVertex);
    glEnableVertexAttribArray(kPos);
    glVertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(MeshVertex, pos)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(kBone);
    glVertexAttribPointer(kBone, 1, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(MeshVertex, bone)));
    // The per-instance attributes are only switched on here. Their pointers depend on where a run
    // begins in the instance buffer, so DrawItems sets them before each draw.
    for (GLuint a : {kRow0, kRow1, kRow2, kTint, kBoneRow}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // Recorded last, once the buffers hold this version's data.
    g.version = mesh.Version();
    return &g;
}

// An upload leaves the texture bound to the active unit, while a cached one is returned without
// binding. Callers therefore bind the returned name themselves.
GLuint GlesRenderBackend::TextureFor(const Texture* texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return whiteTex_;
    GpuTexture& g = textures_[texture->Id()];
    g.lastUsed = frame_;
    if (g.tex && g.version == texture->Version()) return g.tex;
    if (!g.tex) glGenTextures(1, &g.tex);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->Data());
    const bool linear = texture->Filter() == TextureFilter::Linear;
    if (texture->Mipmaps()) UploadMipLevels(texture->Width(), texture->Height(), texture->Data());
    // A mipmapping filter is set only when the smaller levels were uploaded, since GL treats a
    // texture that lacks them as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture->Mipmaps() ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture->Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = texture->Version();
    return g.tex;
}

// The smaller levels of the bound texture made here, each texel the rounded mean of the two by two
// above it, rather than by glGenerateMipmap: a software GL compiles a shader to make them, some
// 70 ms of the window's first frame, for a box filter that differs from this one by at most 2 in
// 255 on a few texels.
void GlesRenderBackend::UploadMipLevels(int width, int height, const uint8_t* rgba) {
    const uint8_t* above = rgba;
    // Goes on until both sides are 1, as a complete mip chain must: 8 by 2 gives 4 by 1, 2 by 1
    // and 1 by 1.
    for (int level = 1; width > 1 || height > 1; ++level) {
        const int w = std::max(1, width / 2), h = std::max(1, height / 2);
        mipNext_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (int y = 0; y < h; ++y) {
            // The clamps matter once a side has shrunk to 1: the same row or column is then read
            // twice. An odd side rounds down, so of 5 columns the first four make 2 and the last
            // is not read.
            const size_t row0 = static_cast<size_t>(std::min(2 * y, height - 1)) * static_cast<size_t>(width);
            const size_t row1 =
                static_cast<size_t>(std::min(2 * y + 1, height - 1)) * static_cast<size_t>(width);
            for (int x = 0; x < w; ++x) {
                const size_t x0 = static_cast<size_t>(std::min(2 * x, width - 1));
                const size_t x1 = static_cast<size_t>(std::min(2 * x + 1, width - 1));
                uint8_t* out =
                    &mipNext_[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11 and 11 sum to 42,
                // and 44 / 4 gives 11. The sum is done in int, so four bytes cannot overflow.
                for (size_t c = 0; c < 4; ++c)
                    out[c] =
                        static_cast<uint8_t>((above[(row0 + x0) * 4 + c] + above[(row0 + x1) * 4 + c] +
                                              above[(row1 + x0) * 4 + c] + above[(row1 + x1) * 4 + c] + 2) /
                                             4);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, mipNext_.data());
        // The level just made becomes the source of the next one, and the buffer that held the
        // older source is free to be written. Without the swap the next pass would overwrite what
        // it reads.
        mipLevel_.swap(mipNext_);
        above = mipLevel_.data();
        width = w;
        height = h;
    }
}

// Writes the matrices of each skinned renderer at its place in the world's list. DrawCamera passes
// registryIndex as the bone slot, so that index and the position in this list have to agree.
void GlesRenderBackend::UploadBones(const RenderWorld& world) {
    const auto& skinned = world.SkinnedRenderers();
    if (skinned.empty()) return;
    // Rounds up: 64 renderers fit in one row and 65 need (65 + 63) / 64 = 2.
    const int rows = static_cast<int>((skinned.size() + kBonesPerRow - 1) / kBonesPerRow);
    boneData_.resize(static_cast<size_t>(rows) * kBoneTexWidth * 4);
    for (size_t i = 0; i < skinned.size(); ++i) {
        // Renderer 70 falls in row 1, place 6: texel 3072 + 6 * 48 = 3360, which is float 13440.
        float* out = &boneData_[((i / kBonesPerRow) * kBoneTexWidth + (i % kBonesPerRow) * kMaxBones * 3) * 4];
        auto bones = skinned[i]->BoneMatrices();
        // Writes all 16 bones whatever the rig has. The identity in the rest replaces values left
        // in the buffer from an earlier frame and leaves vertices that name such a bone in their
        // rest position.
        for (size_t b = 0; b < static_cast<size_t>(kMaxBones); ++b) {
            const Mat4 m = b < bones.size() ? bones[b] : Mat4(1);
            // glm stores columns, so m[c][r] picks out rows; each row of four floats fills one
            // RGBA texel.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) *out++ = m[c][r];
        }
    }
    glBindTexture(GL_TEXTURE_2D, boneTex_);
    if (rows > boneTexRows_) {
        // At least doubles, so a slowly growing crowd does not reallocate for each new row: going
        // from 2 rows to 3 allocates 4. The null data only reserves storage, and the call below
        // fills the rows in use.
        boneTexRows_ = std::max(rows, boneTexRows_ * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kBoneTexWidth, boneTexRows_, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kBoneTexWidth, rows, GL_RGBA, GL_FLOAT, boneData_.data());
}

// Bounding sphere against the six planes of the view volume.
bool Visible(const Mat4& vp, Vec3 c, float r) {
    // The matrix rows, gathered from glm's columns. A point is inside when its clip x, y and z lie
    // between -w and w, so each sum or difference with row3 gives a plane that is positive on the
    // inner side.
    const Vec4 row0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
    const Vec4 row1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
    const Vec4 row2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
    const Vec4 row3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
    const Vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (const Vec4& p : planes) {
        float len = glm::length(Vec3(p));
        // The planes are not normalised, so the radius is scaled by the plane's length instead. A
        // sphere is refused only when it lies wholly behind one plane; near a corner one may pass
        // unseen, which costs a draw but loses nothing.
        if (glm::dot(Vec3(p), c) + p.w < -r * len) return false;
    }
    return true;
}

void GlesRenderBackend::Render(RenderWorld& world) {
    if (ContextChanged()) {
        // A new context since the objects were made: whoever drives the frames may not have said.
        OnContextLost();
        // Set before Init is tried. If Init then fails, the next frame sees no new change and
        // failed_ holds; otherwise failed_ would be cleared and the shaders built again on every
        // frame.
        builtFor_ = *contexts_;
        failed_ = false;  // and a new context deserves a new try
    }
    if (!ready_) {
        if (failed_) return;
        std::string error;
        if (!Init(error)) {
            DevLog::Error("render", "GLES backend could not be rebuilt: " + error);
            failed_ = true;
            return;
        }
    }
    // Also the clock for eviction: Upload and TextureFor stamp their entries with it.
    ++frame_;
    stats_ = {};
    screen_ = world.ScreenSize();

    // Cameras by depth; an insertion sort, stable and without the buffer std::stable_sort takes.
    cameras_.clear();
    for (Camera* c : world.Cameras()) {
        cameras_.push_back(c);
        // The strict comparison leaves cameras of equal depth in the order the world lists them.
        for (size_t j = cameras_.size() - 1; j > 0 && cameras_[j]->Depth() < cameras_[j - 1]->Depth(); --j)
            std::swap(cameras_[j], cameras_[j - 1]);
    }

    glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
    // glClear obeys the scissor and the write masks, so state left behind by other code could keep
    // part of the screen from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The first camera clears the screen itself only when its colour covers all of it.
    const bool firstClearsAll = !cameras_.empty() && cameras_.front()->ClearFlags() == CameraClear::SolidColor &&
                                cameras_.front()->ViewportRect() == Vec4(0, 0, 1, 1);
    // Otherwise last frame's picture could show around a smaller viewport, or through a camera
    // that does not clear colour.
    if (!firstClearsAll) {
        glClearColor(0.1f, 0.1f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Once for all cameras, because the bone matrices do not depend on the view.
    UploadBones(world);
    for (Camera* c : cameras_) DrawCamera(world, *c);
    DrawOverlay(world);
    // Comes after drawing, so whatever this frame used carries the current frame number and stays.
    if (frame_ % 60 == 0) Evict();
}

// Draws one camera: cull, sort, upload the instances, then opaque meshes, blob shadows,
// transparent meshes and sprites. The blended steps come after the opaque ones because they test
// against the finished depth without writing to it.
void GlesRenderBackend::DrawCamera(RenderWorld& world, Camera& camera) {
    const Vec4 rect = camera.ViewportRect();
    const Vec2 px = camera.PixelSize();
    // The rectangle is in fractions: with a PixelSize of 1280 by 720, a rect of (0.5, 0, 0.5, 1)
    // becomes x 640, y 0, 640 wide and 720 high.
    const GLint vx = static_cast<GLint>(rect.x * px.x), vy = static_cast<GLint>(rect.y * px.y);
    const GLsizei vw = static_cast<GLsizei>(rect.z * px.x), vh = static_cast<GLsizei>(rect.w * px.y);
    if (vw <= 0 || vh <= 0) return;  // an empty rectangle: GL would keep the last camera's viewport
    glViewport(vx, vy, vw, vh);
    if (camera.ClearFlags() != CameraClear::Nothing) {
        // The viewport does not limit glClear; the scissor does. Without it one camera's clear
        // would wipe what the others drew.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (camera.ClearFlags() == CameraClear::SolidColor) {
            Color bg = camera.BackgroundColor();
            glClearColor(bg.r, bg.g, bg.b, 1);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glDepthMask(GL_TRUE);
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }

    const Mat4 viewProj = camera.ViewProjectionMatrix();
    const Vec3 eye = camera.GetTransform().Position();
    const uint32_t mask = camera.CullingMask();
    items_.clear();
    matrices_.clear();
    // Adds a renderer to the draw list unless it has nothing to draw, its layer is not in the
    // camera's mask, or its bounding sphere lies outside the view.
    auto consider = [&](const Renderer& r, const Mesh* mesh, bool skinned, int slot) {
        if (!mesh || mesh->indices.empty()) return;
        // The & 31 keeps the shift within 32 bits, so layer 33 would test bit 1.
        if (!(mask & (1u << (r.GetGameObject().Layer() & 31)))) return;
        const Mat4 m = r.GetTransform().LocalToWorldMatrix();
        const Bounds& b = mesh->GetBounds();
        const Vec3 c = Vec3(m * Vec4(b.Center(), 1));
        // The longest matrix column is the largest axis scale. With a scale of (1, 3, 1) the
        // sphere grows by 3 and still encloses the stretched mesh.
        const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        // Half the diagonal of the box: a size of (2, 2, 1) has a diagonal of 3 and a radius of
        // 1.5. A skinned mesh gets 1.6 times that, here 2.4, as a pose can carry limbs beyond the
        // mesh's own bounds.
        const float radius = glm::length(b.Size()) * 0.5f * scale * (skinned ? 1.6f : 1.0f);
        if (!Visible(viewProj, c, radius)) return;
        const Material* mat = r.SharedMaterial() ? r.SharedMaterial().get() : &defaultMaterial_;
        const bool transparent = mat->GetShading() == Shading::Transparent;
        items_.push_back(DrawItem{transparent ? 1 : 0, r.SortingOrder(), mat->RenderQueue(), mat, mesh, skinned ? 1 : 0,
                                  glm::length(c - eye), static_cast<int>(matrices_.size()), slot, &r});
        // Pushed after the item, whose matrix index was the list's size just before; the two steps
        // belong together.
        matrices_.push_back(m);
    };
    for (MeshRenderer* r : world.MeshRenderers()) consider(*r, r->GetMesh().get(), false, 0);
    for (SkinnedMeshRenderer* r : world.SkinnedRenderers())
        consider(*r, r->GetMesh().get(), r->GetRig() != nullptr, r->registryIndex);

    // Equal materials and meshes end up side by side, which is what lets DrawItems batch them. In
    // the transparent pass depth is compared before them, because blending needs the order more
    // than the batch. The matrix index differs for each item, so there are no ties.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.order != b.order) return a.order < b.order;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.pass == 1 && a.depth != b.depth) return a.depth > b.depth;  // back to front
        // Ids and the order renderers joined, never addresses: the picture is the same every run.
        if (a.material != b.material) return a.material->Id() < b.material->Id();
        if (a.mesh != b.mesh) return a.mesh->Id() < b.mesh->Id();
        if (a.skinned != b.skinned) return a.skinned < b.skinned;
        return a.matrix < b.matrix;
    });

    // One upload of every instance of this camera, in draw order.
    instances_.resize(items_.size());
    // Instance i belongs to item i, so a run of items is also one unbroken stretch of the buffer.
    for (size_t i = 0; i < items_.size(); ++i) {
        const Mat4& m = matrices_[static_cast<size_t>(items_[i].matrix)];
        InstanceData& d = instances_[i];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) d.row[r * 4 + c] = m[c][r];
        // The tint is white for all; the colour comes from the material through a uniform.
        d.tint[0] = d.tint[1] = d.tint[2] = d.tint[3] = 255;
        d.boneSlot = static_cast<float>(items_[i].boneSlot);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Null data gives the buffer fresh storage, so the driver need not wait for draws of the
    // previous camera or frame that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
    if (!instances_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)), instances_.data());

    // The sort put pass 0 first, so one index splits the list; without transparent items it equals
    // the size and the second DrawItems returns at once.
    const size_t firstTransparent = static_cast<size_t>(
        std::find_if(items_.begin(), items_.end(), [](const DrawItem& d) { return d.pass == 1; }) - items_.begin());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // clockwise from outside, as the left-handed world winds its faces
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(0, firstTransparent, viewProj, eye, camera, world);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are hidden by opaque ones but must not hide each other through the depth
    // buffer.
    glDepthMask(GL_FALSE);
    DrawShadows(viewProj, world);
    DrawItems(firstTransparent, items_.size(), viewProj, eye, camera, world);
    // Ribbons may wind either way as they turn towards the camera, so culling could remove them.
    glDisable(GL_CULL_FACE);
    DrawSprites(viewProj, camera, world);
    // Depth writes go back on for the next camera's opaque pass.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws items begin to end of the sorted list, one instanced call per run. It relies on DrawCamera
// having uploaded instances_ in the same order, since positions in items_ serve as offsets into
// that buffer.
void GlesRenderBackend::DrawItems(size_t begin, size_t end, const Mat4& viewProj, const Vec3& eye, const Camera& camera,
                                  const RenderWorld& world) {
    if (begin >= end) return;
    const LightSettings& light = world.Light();
    glUseProgram(mesh_.id);
    glUniformMatrix4fv(mesh_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(mesh_.lightDir, light.direction.x, light.direction.y, light.direction.z);
    glUniform3f(mesh_.lightColor, light.color.r, light.color.g, light.color.b);
    glUniform3f(mesh_.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(mesh_.eye, eye.x, eye.y, eye.z);
    // Taken from the camera, so two cameras with different backgrounds fog towards different
    // colours.
    const Color fog = camera.BackgroundColor();
    glUniform3f(mesh_.fogColor, fog.r, fog.g, fog.b);
    glUniform2f(mesh_.fog, light.fogStart, light.fogEnd);
    glUniform1i(mesh_.tex, 0);
    glUniform1i(mesh_.bones, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, boneTex_);
    // Unit 0 must be active from here on. Material textures are bound, and uploaded by TextureFor,
    // on the active unit, and on unit 1 they would replace the bone texture.
    glActiveTexture(GL_TEXTURE0);

    const Material* boundMaterial = nullptr;
    int boundSkinned = -1;
    for (size_t i = begin; i < end;) {
        const DrawItem& first = items_[i];
        size_t j = i + 1;
        // Extends the run while the next item can share the call. Items A, A, A, B make runs of 3
        // and 1; with instancing off each run is a single item.
        while (instancing_ && j < end && items_[j].material == first.material && items_[j].mesh == first.mesh &&
               items_[j].skinned == first.skinned && items_[j].order == first.order)
            ++j;
        GpuMesh* g = Upload(*first.mesh);
        if (g->indexCount > 0) {
            // The uniforms belong to the program and survive between runs, so they are set again
            // only when the material changes.
            if (first.material != boundMaterial) {
                const Material& m = *first.material;
                const Color c = m.GetColor();
                glUniform4f(mesh_.color, c.r, c.g, c.b, c.a);
                // These numbers are the shader's own codes for the shading kinds; a new kind needs
                // a case here and in the shader.
                int mode = 0;
                switch (m.GetShading()) {
                    case Shading::Lit: mode = 0; break;
                    case Shading::Unlit: mode = 1; break;
                    case Shading::Transparent: mode = 2; break;
                    case Shading::FillBar: mode = 3; break;
                }
                glUniform1i(mesh_.mode, mode);
                glUniform1f(mesh_.fill, m.GetFloat("_Fill", 1.0f));
                glBindTexture(GL_TEXTURE_2D, TextureFor(m.GetTexture().get()));
                boundMaterial = first.material;
            }
            if (first.skinned != boundSkinned) {
                glUniform1i(mesh_.skinned, first.skinned);
                boundSkinned = first.skinned;
            }
            glBindVertexArray(g->vao);
            // Bound again for each run, because Upload may have left a mesh's vertex buffer here
            // and the pointers below record whichever is bound.
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            // GLES 3.0 has no draw call with a first instance, so the pointers are moved instead:
            // a run that begins at item 3 reads from byte 3 * 56 = 168.
            const size_t base = i * sizeof(InstanceData);
            const GLsizei s = sizeof(InstanceData);
            glVertexAttribPointer(kRow0, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(base));
            glVertexAttribPointer(kRow1, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(base + 16));
            glVertexAttribPointer(kRow2, 4, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(base + 32));
            glVertexAttribPointer(kTint, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, reinterpret_cast<void*>(base + 48));
            glVertexAttribPointer(kBoneRow, 1, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(base + 52));
            const GLsizei count = static_cast<GLsizei>(j - i);
            glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, count);
            ++stats_.drawCalls;
            stats_.instances += count;
            stats_.triangles += g->indexCount / 3 * count;
        }
        i = j;
    }
    glBindVertexArray(0);
}

// Draws one flat quad per blob shadow, in a single instanced call. It must follow the culling in
// DrawCamera, whose items_ it reads, and it expects blending on and depth writes off.
void GlesRenderBackend::DrawShadows(const Mat4& viewProj, const RenderWorld& world) {
    shadows_.clear();
    const LightSettings& light = world.Light();
    auto add = [&](const Renderer& r) {
        if (r.BlobShadowRadius() <= 0) return;
        const Transform& t = r.GetTransform();
        const Vec3 p = t.Position();
        const float height = std::max(0.0f, p.y - light.groundHeight);
        // The shadow fades and spreads with height. At 2 units above the ground lift is 0.5, so
        // the strength halves and the radius grows by 1 + 0.5 * 0.6 = 1.3. From 3 units up lift
        // stays at 0.25.
        const float lift = std::clamp(1.0f - height / 4.0f, 0.25f, 1.0f);
        const float radius = r.BlobShadowRadius() * std::fabs(t.LossyScale().x) * (1.0f + (1.0f - lift) * 0.6f);
        // Raised by 0.02 so the quad does not flicker against a ground surface at the same height;
        // the polygon offset below pulls it a little further towards the viewer.
        shadows_.push_back(ShadowInstance{{p.x, light.groundHeight + 0.02f, p.z, radius}, light.shadowStrength * lift});
    };
    // Only what this camera drew casts a shadow.
    for (const DrawItem& d : items_) add(*d.renderer);
    if (shadows_.empty()) return;
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(ShadowInstance)), shadows_.data(), GL_STREAM_DRAW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    glDisable(GL_CULL_FACE);  // the ground quads are seen from above whichever way they wind
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadows_.size()));
    // Back on for the transparent meshes, which are drawn next.
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

// Fills sprites_ with world-space triangles for this camera: lines in the world's order, then
// particles. They are drawn in buffer order with blending and without depth writes, so particles
// lie over lines whatever their distance.
void GlesRenderBackend::BuildSprites(RenderWorld& world, Camera& camera) {
    sprites_.clear();
    const Transform& ct = camera.GetTransform();
    const Vec3 eye = ct.Position();
    const Vec3 right = ct.Right(), up = ct.Up();
    const uint32_t mask = camera.CullingMask();
    auto vertex = [&](Vec3 p, Vec2 uv, const uint8_t color[4], float mode) {
        SpriteVertex v;
        std::memcpy(v.pos, &p.x, sizeof(v.pos));
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        std::memcpy(v.color, color, 4);
        v.mode = mode;
        sprites_.push_back(v);
    };
    // A square of two triangles spanned by the camera's right and up axes, so it faces the view.
    // The uv runs from -1 to 1 with 0 at the centre.
    auto billboard = [&](Vec3 c, float half, Color color, float mode) {
        uint8_t col[4];
        PackColor(color, col);
        const Vec3 r = right * half, u = up * half;
        const Vec3 p00 = c - r - u, p10 = c + r - u, p11 = c + r + u, p01 = c - r + u;
        vertex(p00, {-1, -1}, col, mode);
        vertex(p10, {1, -1}, col, mode);
        vertex(p11, {1, 1}, col, mode);
        vertex(p00, {-1, -1}, col, mode);
        vertex(p11, {1, 1}, col, mode);
        vertex(p01, {-1, 1}, col, mode);
    };

    for (const LineRenderer* line : world.Lines()) {
        if (!(mask & (1u << (line->GetGameObject().Layer() & 31)))) continue;
        const int n = line->PositionCount();
        if (n < 2) continue;
        const float length = line->Length();
        if (!std::isfinite(length) || length <= 0) continue;  // a point at infinity: nothing to draw
        const Color tint = line->SharedMaterial() ? line->SharedMaterial()->GetColor() : Color::White();
        if (line->Dotted()) {
            line->BuildDots(dots_);
            for (const LineDot& d : dots_)
                billboard(d.position, line->Width() * 0.5f, Color::Lerp(line->StartColor(), line->EndColor(), d.along) * tint, 2);
            continue;
        }
        // A ribbon turned towards the camera at every point.
        float walked = 0;
        Vec3 prevL{0}, prevR{0};
        uint8_t prevC[4] = {0, 0, 0, 0};
        for (int i = 0; i < n; ++i) {
            const Vec3 p = line->WorldPoint(i);
            // The direction at a point runs from its previous to its next neighbour, which smooths
            // the bend. At the ends the clamp uses the point itself, leaving the direction of the
            // one segment there.
            const Vec3 a = line->WorldPoint(std::max(0, i - 1)), b = line->WorldPoint(std::min(n - 1, i + 1));
            if (i > 0) walked += glm::length(p - line->WorldPoint(i - 1));
            Vec3 tangent = b - a;
            Vec3 side = glm::cross(tangent, eye - p);
            const float sl = glm::length(side);
            // The cross product vanishes when the line points straight at the eye or the
            // neighbours coincide. The camera's right axis then stands in, avoiding a division by
            // zero.
            side = sl > 1e-6f ? side / sl * (line->Width() * 0.5f) : right * (line->Width() * 0.5f);
            uint8_t col[4];
            // The gradient follows distance, not the point number: with points at 0, 1 and 4 along
            // the line, the middle one takes 0.25 of the way. The length was checked to be above
            // 0.
            PackColor(Color::Lerp(line->StartColor(), line->EndColor(), walked / length) * tint, col);
            const Vec3 l = p - side, r = p + side;
            if (i > 0) {
                // Two triangles join the previous pair of edge points to this one. Reusing the
                // same pair leaves no gap at a bend.
                vertex(prevL, {0, 0}, prevC, 0);
                vertex(prevR, {0, 0}, prevC, 0);
                vertex(r, {0, 0}, col, 0);
                vertex(prevL, {0, 0}, prevC, 0);
                vertex(r, {0, 0}, col, 0);
                vertex(l, {0, 0}, col, 0);
            }
            prevL = l;
            prevR = r;
            std::memcpy(prevC, col, 4);
        }
    }

    // Particles, systems back to front.
    particleOrder_.clear();
    for (const ParticleSystem* ps : world.ParticleSystems()) {
        if (ps->ParticleCount() == 0 || !(mask & (1u << (ps->GetGameObject().Layer() & 31)))) continue;
        // Whole systems are ordered by the distance of their object; particles within one keep
        // their own order.
        particleOrder_.push_back({glm::length(ps->GetTransform().Position() - eye), ps});
    }
    std::sort(particleOrder_.begin(), particleOrder_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [dist, ps] : particleOrder_) {
        const ParticleSystemDef& def = ps->Def();
        const Color tint = ps->SharedMaterial() ? ps->SharedMaterial()->GetColor() : Color::White();
        // Mode 1 for a transparent material, 3 for other materials and for none.
        const float mode = ps->SharedMaterial() && ps->SharedMaterial()->GetShading() == Shading::Transparent ? 1.0f : 3.0f;
        for (const Particle& p : ps->Particles()) {
            // A lifetime of 0 counts as fully aged, which avoids the division.
            const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            // Linear from 1 to endSize: with an endSize of 0.5, half way through life the factor
            // is 0.75.
            const float size = p.size * (1.0f + (def.endSize - 1.0f) * life);
            Color c = p.color * tint;
            // Squaring holds the alpha longer and drops it late: with an endAlpha of 0 it is still
            // 0.75 at half life.
            c.a *= 1.0f + (def.endAlpha - 1.0f) * life * life;
            billboard(p.position, size * 0.5f, c, mode);
        }
    }
}

// Depends on the state DrawCamera has set: blending and depth test on, depth writes and culling
// off.
void GlesRenderBackend::DrawSprites(const Mat4& viewProj, const Camera& camera, const RenderWorld& world) {
    BuildSprites(const_cast<RenderWorld&>(world), const_cast<Camera&>(camera));
    if (sprites_.empty()) return;
    glUseProgram(spriteProgram_);
    glUniformMatrix4fv(spriteViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    // The light's direction in camera terms (x right, y up, z towards the viewer) for shaded balls.
    const Transform& ct = camera.GetTransform();
    const Vec3 l = world.Light().direction;
    // Forward points away from the viewer, so its part is negated to make z point towards them.
    glUniform3f(spriteLight_, glm::dot(l, ct.Right()), glm::dot(l, ct.Up()), -glm::dot(l, ct.Forward()));
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites_.size() * sizeof(SpriteVertex)), sprites_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sprites_.size()));
    ++stats_.drawCalls;
    glBindVertexArray(0);
}

// Draws the 2D quads over the finished cameras in list order, so later quads cover earlier ones.
// All vertices go up in one buffer first, and then each run of quads with one texture is drawn
// from it.
void GlesRenderBackend::DrawOverlay(const RenderWorld& world) {
    const auto& quads = world.Overlay().Quads();
    stats_.quads2D = static_cast<int>(quads.size());
    if (quads.empty()) return;
    overlay_.clear();
    for (const Quad2D& q : quads) {
        OverlayVertex v{};
        PackColor(q.color, v.color);
        v.modeRadius[0] = q.kind == QuadKind::Solid ? 0.0f : q.kind == QuadKind::Image ? 1.0f : 2.0f;
        const Vec2 half = (q.max - q.min) * 0.5f;
        // Limits the radius to half the shorter side: a quad of 100 by 20 with a radius of 30 gets
        // 10.
        v.modeRadius[1] = std::min(q.radius, std::min(std::fabs(half.x), std::fabs(half.y)));
        v.half[0] = std::fabs(half.x);
        v.half[1] = std::fabs(half.y);
        std::memcpy(v.clip, &q.clip.x, sizeof(v.clip));
        v.radial[0] = q.radialAmount;
        // Packs two values into one float: the origin in 0..3, plus 4 when anticlockwise, so
        // origin 2 anticlockwise becomes 6.
        v.radial[1] = static_cast<float>((q.radialOrigin & 3) + (q.radialClockwise ? 0 : 4));
        Vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
        if (q.rotation != 0) {
            const Vec2 centre = (q.min + q.max) * 0.5f;
            const float cs = std::cos(q.rotation), sn = std::sin(q.rotation);
            // Turns the corners about the quad's centre. The clip rectangle and the local
            // positions are left unturned.
            for (Vec2& c : corners) {
                const Vec2 d = c - centre;
                c = centre + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
            }
        }
        const Vec2 uvs[4] = {{q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}, {q.uv.x, q.uv.w}};
        const Vec2 locals[4] = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
        // Two triangles over four corners. The six vertices per quad are what the draw call below
        // counts on when it multiplies by 6.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            v.pos[0] = corners[k].x;
            v.pos[1] = corners[k].y;
            v.uv[0] = uvs[k].x;
            v.uv[1] = uvs[k].y;
            v.local[0] = locals[k].x;
            v.local[1] = locals[k].y;
            overlay_.push_back(v);
        }
    }
    // The last camera may have left a smaller viewport.
    glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(overlayProgram_);
    glUniform2f(overlayScreen_, screen_.x, screen_.y);
    glUniform1i(overlayTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay_.size() * sizeof(OverlayVertex)), overlay_.data(), GL_STREAM_DRAW);
    // One call per run of quads that sample the same texture. Solid quads sample nothing and join
    // any run; an image or glyph quad without a texture samples the white one, never its
    // neighbour's.
    size_t i = 0;
    while (i < quads.size()) {
        GLuint tex = 0;
        size_t j = i;
        // Image A, a solid quad, image A and image B give a run of three and a run of one. tex is
        // 0 until the first textured quad, so a run takes in at least one quad and the outer loop
        // always advances.
        for (; j < quads.size(); ++j) {
            if (quads[j].kind == QuadKind::Solid) continue;
            const GLuint t = TextureFor(quads[j].texture);
            if (tex && t != tex) break;
            tex = t;
        }
        // Bound after the search, because TextureFor may have bound other textures while uploading
        // them.
        glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTex_);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(i * 6), static_cast<GLsizei>((j - i) * 6));
        ++stats_.drawCalls;
        i = j;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Frees GPU copies that were not used lately. A mesh or texture that comes back finds no entry and
// is uploaded afresh.
void GlesRenderBackend::Evict() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase gives the next entry; advancing the erased iterator would be invalid.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.tex);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies the current framebuffer at the size of the last rendered frame. It returns false before
// the first frame, when that size is still zero, and while the GL objects are not built.
bool GlesRenderBackend::ReadPixels(int& width, int& height, std::string& rgba) {
    if (!ready_) return false;
    width = static_cast<int>(screen_.x);
    height = static_cast<int>(screen_.y);
    if (width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; images want the top row first.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<char> tmp(stride);
    // Swaps rows from both ends towards the middle: with 5 rows, 0 with 4 and 1 with 3, while row
    // 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        char* a = rgba.data() + static_cast<size_t>(y) * stride;
        char* b = rgba.data() + static_cast<size_t>(height - 1 - y) * stride;
        std::memcpy(tmp.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, tmp.data(), stride);
    }
    return true;
}

}  // namespace

// Needs a current GL context. Null comes back with the reason in error when the context is too old
// or the setup fails.
std::unique_ptr<RenderBackend> MakeGlesRenderBackend(std::string& error, GlContextCount contexts) {
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    // Contexts before version 3 do not know this query: they raise an error and leave major at 0,
    // so either test refuses them.
    if (glGetError() != GL_NO_ERROR || major < 3) {
        error = "no current GLES 3 context";
        return nullptr;
    }
    auto backend = std::make_unique<GlesRenderBackend>(std::move(contexts));
    if (!backend->Init(error)) return nullptr;
    return backend;
}

}  // namespace eng
