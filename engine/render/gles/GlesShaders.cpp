#include "engine/render/gles/GlesShaders.h"

#include <vector>

namespace eng::gles {

// Meshes, plain and rigidly skinned, instanced. Each instance carries its model matrix as three
// rows, a tint and the row of its bone matrices in the bone texture (64 instances per row, three
// texels per bone). Normals go through the inverse transpose of the model's scale.
const char* const kMeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aBone;
layout(location = 5) in vec4 iRow0;
layout(location = 6) in vec4 iRow1;
layout(location = 7) in vec4 iRow2;
layout(location = 8) in vec4 iTint;
layout(location = 9) in float iBoneSlot;
uniform mat4 uViewProj;
uniform int uSkinned;
uniform highp sampler2D uBones;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    mat4 model = transpose(mat4(iRow0, iRow1, iRow2, vec4(0.0, 0.0, 0.0, 1.0)));
    vec4 p = vec4(aPos, 1.0);
    vec3 n = aNormal;
    if (uSkinned == 1) {
        int slot = int(iBoneSlot + 0.5);
        int x = (slot % 64) * 48 + int(aBone + 0.5) * 3;
        int y = slot / 64;
        vec4 r0 = texelFetch(uBones, ivec2(x, y), 0);
        vec4 r1 = texelFetch(uBones, ivec2(x + 1, y), 0);
        vec4 r2 = texelFetch(uBones, ivec2(x + 2, y), 0);
        mat4 bone = transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
        p = bone * p;
        n = mat3(bone) * n;
    }
    vec4 w = model * p;
    mat3 m3 = mat3(model);
    vec3 s2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vNormal = m3 * (n / max(s2, vec3(1e-8)));
    vUv = aUv;
    vColor = aColor * iTint;
    vWorld = w.xyz;
    gl_Position = uViewProj * w;
}
)";

// uMode: 0 lit, 1 unlit, 2 transparent (unlit), 3 fill bar. Lighting is a wrapped diffuse from one
// directional light with a sky/ground ambient, so shaded sides stay soft and readable, plus a little
// distance haze towards the camera's background colour.
const char* const kMeshFs = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uMode;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFill;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 oColor;
void main() {
    vec4 albedo = uColor * vColor * texture(uTex, vUv);
    if (uMode == 0 || uMode == 1) {
        // Opaque: the vertex alpha is a tint mask (0 keeps the vertex colour, eyes stay white).
        albedo = vec4(vColor.rgb * mix(vec3(1.0), uColor.rgb, vColor.a), 1.0) * texture(uTex, vUv);
    }
    if (uMode == 0) {
        vec3 n = normalize(vNormal);
        float ndl = dot(n, -uLightDir);
        float diffuse = clamp(ndl * 0.65 + 0.35, 0.0, 1.0);
        float sky = 0.82 + 0.18 * n.y;
        vec3 c = albedo.rgb * (uAmbient * sky + uLightColor * diffuse * 0.62);
        float d = length(vWorld - uEye);
        float fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0) * 0.55;
        oColor = vec4(mix(c, uFogColor, fog), 1.0);
    } else if (uMode == 3) {
        vec3 back = albedo.rgb * 0.25;
        oColor = vec4(vUv.x <= uFill ? albedo.rgb : back, albedo.a);
    } else {
        oColor = albedo;
    }
}
)";

// Blob shadows: a flat disc on the ground per instance (centre x, y, z and radius; alpha).
const char* const kShadowVs = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 5) in vec4 iShadow;
layout(location = 8) in vec4 iAlpha;
uniform mat4 uViewProj;
out vec2 vQ;
out float vAlpha;
void main() {
    vQ = aCorner;
    vAlpha = iAlpha.x;
    vec3 w = vec3(iShadow.x + aCorner.x * iShadow.w, iShadow.y, iShadow.z + aCorner.y * iShadow.w);
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

const char* const kShadowFs = R"(#version 300 es
precision mediump float;
in vec2 vQ;
in float vAlpha;
out vec4 oColor;
void main() {
    float r = length(vQ);
    float a = vAlpha * (1.0 - smoothstep(0.35, 1.0, r));
    if (a <= 0.002) discard;
    oColor = vec4(0.05, 0.07, 0.15, a);
}
)";

// Lines, dots and particles, expanded on the CPU. uv runs -1..1 across a dot. Modes: 0 flat ribbon,
// 1 soft disc, 2 crisp dot, 3 shaded ball (puffs look round and lit).
const char* const kSpriteVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aMode;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = int(aMode + 0.5);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kSpriteFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform vec3 uLightCam;
out vec4 oColor;
void main() {
    if (vMode == 0) { oColor = vColor; return; }
    float r = length(vUv);
    if (vMode == 1) {
        float a = vColor.a * (1.0 - smoothstep(0.2, 1.0, r));
        if (a <= 0.002) discard;
        oColor = vec4(vColor.rgb, a);
        return;
    }
    float aa = fwidth(r) * 1.5;
    float edge = 1.0 - smoothstep(1.0 - aa, 1.0, r);
    if (edge <= 0.002) discard;
    if (vMode == 2) { oColor = vec4(vColor.rgb, vColor.a * edge); return; }
    vec3 n = vec3(vUv, sqrt(max(0.0, 1.0 - r * r)));
    float diffuse = clamp(dot(n, -uLightCam) * 0.6 + 0.5, 0.0, 1.0);
    vec3 c = vColor.rgb * (0.55 + 0.6 * diffuse);
    oColor = vec4(c, vColor.a * edge);
}
)";

// The 2D layer in pixels, origin bottom-left. Every quad carries its offset from its own centre, its
// half size and corner radius (a rounded-rectangle distance gives the anti-aliased edge) and a clip
// rectangle; mode 0 colour, 1 colour × texture, 2 colour × the texture's alpha (text).
const char* const kOverlayVs = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aModeRadius;
layout(location = 5) in vec2 aLocal;
layout(location = 6) in vec2 aHalf;
layout(location = 7) in vec4 aClip;
layout(location = 8) in vec2 aRadial;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vClip;
flat out int vMode;
out float vRadius;
out vec2 vRadial;
void main() {
    vUv = aUv;
    vColor = aColor;
    vRadial = aRadial;
    vLocal = aLocal;
    vHalf = aHalf;
    vClip = aClip;
    vMode = int(aModeRadius.x + 0.5);
    vRadius = aModeRadius.y;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vClip;
flat in int vMode;
in float vRadius;
in vec2 vRadial;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    vec2 f = gl_FragCoord.xy;
    if (f.x < vClip.x || f.y < vClip.y || f.x > vClip.z || f.y > vClip.w) discard;
    if (vRadial.x >= 0.0) {
        // The turn from the origin side (0 top, 1 right, 2 bottom, 3 left), clockwise unless +4.
        int code = int(vRadial.y + 0.5);
        float start = float(code % 4) * 1.5707963;
        float a = atan(vLocal.x, vLocal.y);  // 0 at the top, growing clockwise
        float turn = mod(a - start, 6.2831853);
        if (code >= 4) turn = mod(6.2831853 - turn, 6.2831853);
        if (turn > vRadial.x * 6.2831853) discard;
    }
    vec4 c = vColor;
    if (vMode == 1) c *= texture(uTex, vUv);
    if (vMode == 2) c.a *= texture(uTex, vUv).a;
    if (vRadius > 0.0) {
        vec2 q = abs(vLocal) - (vHalf - vec2(vRadius));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

namespace {

GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint BuildProgram(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace eng::gles
