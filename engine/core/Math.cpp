#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace eng {

Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

namespace {

// AngleAxis about an axis of length one, bit for bit: most turns are a yaw alone, and a zero
// angle's sine and cosine are known (sin ±0 = ±0, cos ±0 = 1) without asking for them.
Quat TurnAbout(float degrees, Vec3 unitAxis) {
    const float half = degrees * kDeg2Rad * 0.5f;
    if (half == 0.0f) return Quat(1.0f, unitAxis * half);
    return Quat(std::cos(half), unitAxis * std::sin(half));
}

}  // namespace

float Atan2(float y, float x) { return y == 0.0f && x > 0.0f ? y : std::atan2(y, x); }
float Asin(float v) { return v == 0.0f ? v : std::asin(v); }

Quat QuatFromEuler(Vec3 e) {
    // Applied z, then x, then y: the y rotation is outermost.
    return TurnAbout(e.y, kVecUp) * TurnAbout(e.x, kVecRight) * TurnAbout(e.z, kVecForward);
}

float WrapDegrees(float d) {
    // fmod leaves an angle within one turn as it is; most are, and fmod is slow.
    float w = d > -360.0f && d < 360.0f ? d : std::fmod(d, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vec3 EulerFromQuat(const Quat& qIn) {
    // R = Ry * Rx * Rz. Row 1, column 2 of R is -sin(x); the rest follows from the product.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float m12 = m[2][1];
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = Asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = Atan2(m[2][0], m[2][2]);  // m02, m22
        z = Atan2(m[0][1], m[1][1]);  // m10, m11
    } else {
        // Gimbal lock: fold z into y.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);  // -m20, m00
    }
    return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.z) < 0.9f ? kVecForward : kVecRight, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(Vec3 a, Vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0.0f;
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float unsignedAngle = AngleBetween(from, to);
    const float s = glm::dot(axis, glm::cross(from, to));
    return s < 0 ? -unsignedAngle : unsignedAngle;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDelta;
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxDegrees) {
    const float lc = glm::length(current), lt = glm::length(target);
    if (lc < 1e-9f || lt < 1e-9f) return current;
    const Vec3 a = current / lc, b = target / lt;
    const float angle = AngleBetween(a, b);
    if (angle <= maxDegrees) return b * lc;
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) axis = std::abs(a.y) < 0.9f ? kVecUp : kVecRight;
    return AngleAxis(maxDegrees, axis) * a * lc;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace eng
