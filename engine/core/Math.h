#pragma once
// Vector and rotation types of the engine, and the Euler-angle conventions game code relies on.
// Coordinates: +x right, +y up, +z forward (up the lane). A yaw of θ degrees turns +z towards +x,
// so forward = (sin θ, 0, cos θ). Euler angles are degrees, applied z, then x, then y; reading them
// back gives each in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kVecUp{0, 1, 0};
inline const Vec3 kVecForward{0, 0, 1};
inline const Vec3 kVecRight{1, 0, 0};

// Rotation from Euler angles in degrees: z first, then x, then y.
Quat QuatFromEuler(Vec3 eulerDegrees);
// Euler angles in degrees, each in [0, 360), that QuatFromEuler turns back into `q`.
Vec3 EulerFromQuat(const Quat& q);
// Rotation of `degrees` about `axis` (any length but zero).
Quat AngleAxis(float degrees, Vec3 axis);
// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = kVecUp);
// Angle in degrees between two directions, in [0, 180].
float AngleBetween(Vec3 a, Vec3 b);
// Signed yaw-style angle in degrees from `from` to `to` about `axis`, in (-180, 180].
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
// Rotates direction `current` towards `target` by at most `maxDegrees` (keeps its length).
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxDegrees);
float Clamp01(float v);
float Lerp(float a, float b, float t);
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);
// std::atan2 and std::asin, bit for bit, answering at once where the answer is a zero (a heading
// read back from a yaw-only rotation has two such), so that a heading costs one call.
float Atan2(float y, float x);
float Asin(float v);

}  // namespace eng
