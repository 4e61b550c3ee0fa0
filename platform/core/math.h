// Vectors, quaternions, colours and the scalar helpers the game code uses. Angles are in degrees
// at the API, as the scenes and the game values are written that way.
#pragma once

#include <algorithm>
#include <cmath>

namespace mma {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Compares the floats exactly, so two results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // A zero vector normalises to zero, never to NaN.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Anything no longer than 1e-5 gives an exact zero vector as well. LookRotation tests for that
    // exact zero to spot a direction it cannot use, so the two have to stay in step.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters, as swapping a and b negates the result. Right cross up is forward here,
    // (1,0,0) x (0,1,0) = (0,0,1), and LookRotation relies on up cross forward giving right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // Keeps the result between a and b: t = 1.5 gives the same point as t = 1.
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    // Critically damped smoothing; `velocity` carries over between calls.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime);
};

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// A rotation with its vector part in x, y, z and its scalar part in w; the default is no rotation.
// The operators assume unit length and do not restore it, so rounding error can build up over a
// long chain of products.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quaternion identity() { return {}; }
    // Euler angles in degrees, applied z, then x, then y, as the engine does.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Angle(Quaternion a, Quaternion b);
    Vector3 eulerAngles() const;  // each in [0, 360)
    // This is the conjugate, which equals the inverse only at unit length; it saves dividing by
    // the squared length.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    // Inline: every world position and rotation goes through these.
    Quaternion operator*(Quaternion o) const {
        // Composes so that (a * b) * v equals a * (b * v), up to rounding: the right operand turns
        // the vector first. Swapping the operands generally gives a different rotation.
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates v with two cross products, which is cheaper than two full quaternion products. For
    // 90 degrees about up and v = (0,0,1): u is (0,0.707,0), t is (1.414,0,0), t * w adds (1,0,0)
    // and the last cross adds (0,0,-1), so forward turns to right, (1,0,0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    bool operator==(const Quaternion&) const = default;
};

struct Color {
    // Alpha starts at 1, so a default Color is opaque black and differs from clear().
    float r = 0, g = 0, b = 0, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // The left and top limits x and y are inside, the far ones outside, so rectangles that share
    // an edge never both claim a point on it. With x = 10 and width = 5, 10 is in and 15 is out; a
    // zero width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// A 4 x 4 transformation acting on column vectors: m[row][column]; the GUI matrix is one.
struct Matrix4x4 {
    // Starts as the identity. TRS relies on this for its bottom row, and inverse has to clear it
    // to return the zero matrix.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    static constexpr Matrix4x4 identity() { return {}; }
    // Translation, then rotation, then scale, as the engine composes them.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // A matrix that cannot be inverted gives the zero matrix.
    Matrix4x4 inverse() const;
    Vector3 MultiplyPoint(Vector3 p) const;
    // The product applies o to a point first, then this matrix.
    Matrix4x4 operator*(const Matrix4x4& o) const;
    bool operator==(const Matrix4x4&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// At t = 1 rounding in b - a can leave the result a hair away from b; test for arrival with a
// tolerance.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returns the target itself once within reach, so repeated calls arrive exactly and do not
    // swing around it: from 2 towards 5 in steps of 2 gives 4, then 5.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// The engine's rounding: halves go to the even neighbour.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// The velocity is both read and written, so each smoothed value needs its own, kept between calls
// and normally started at 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
}  // namespace Mathf

}  // namespace mma
