/*
 * Small value types for positions, directions and colours, with the scalar helpers that go with
 * them. They are plain floats passed by value, and much of the arithmetic is constexpr, so
 * constants can be built at compile time. Angles are given to Vector2 in degrees and turned into
 * radians for CosSin. The Lerp functions do not limit t, so callers that need a result between the
 * ends clamp it first, for example with Mathf::Clamp01.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Ombrix::Engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// Cosine and sine of an angle in radians; no library call for the unturned angle (±0), which most bones and
// transforms have: the values are those the library gives.
inline void CosSin(float radians, float& c, float& s) {
    // Negative zero compares equal too; handing the angle back as the sine keeps its sign.
    if (radians == 0.0f) {
        c = 1.0f;
        s = radians;
        return;
    }
    c = std::cos(radians);
    s = std::sin(radians);
}

// Equality is exact, component by component; for computed values compare with a tolerance instead.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; compare it with a squared distance, such as 25 for a range of 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float l = Length();
        // A vector of length 1e-6 or less gives zero instead of a division by almost nothing. (3,
        // 4) has length 5 and becomes (0.6, 0.8).
        return l > 1e-6f ? Vector2{x / l, y / l} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // t = 0 gives a and t = 1 gives b, up to rounding; t = 1.5 goes half the distance past b.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Rotates counter-clockwise by an angle in degrees.
    Vector2 Rotated(float degrees) const {
        float c, s;
        CosSin(degrees * kDeg2Rad, c, s);
        // (1, 0) turned by 90 degrees gives about (0, 1), with y pointing up.
        return {x * c - y * s, x * s + y * c};
    }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected; its z becomes 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    // Drops z, so going to Vector2 and back loses the depth.
    constexpr Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Multiplies component by component: (1, 2, 3) and (2, 2, 2) give (2, 4, 6).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
};

// Linear RGBA, each channel 0..1.
struct Color {
    // A default colour is opaque white, unlike Clear(), which is transparent black.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    // Blends alpha like the other channels and leaves results outside 0..1 as they are.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 0xRRGGBB (opaque) or with an explicit alpha.
    static constexpr Color FromHex(unsigned rgb, float alpha = 1.0f) {
        // 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502) and b = 0. Bits above the lowest 24
        // are ignored, so alpha cannot be packed into the number.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
// `lo` must not be greater than `hi`, as std::clamp requires.
inline float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// The tolerance is absolute, not relative: near 1000 neighbouring floats are already about 6e-5
// apart, so the default accepts only equal values there. Pass a larger eps for large numbers.
inline bool Approximately(float a, float b, float eps = 1e-5f) {
    return std::fabs(a - b) <= eps;
}
}  // namespace Mathf

}  // namespace Ombrix::Engine
