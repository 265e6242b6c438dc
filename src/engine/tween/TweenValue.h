#pragma once

#include "engine/core/Math.h"

namespace Ombrix::Engine {

// How a tweened value maps to the up to four floats a tween interpolates. Specialised for float, Vector2,
// Vector3 and Color; other types have kDims 0 and are refused at compile time.
template <class T>
struct TweenValue {
    static constexpr int kDims = 0;
};

template <>
struct TweenValue<float> {
    static constexpr int kDims = 1;
    static void Write(float v, float* out) { out[0] = v; }
    static float Read(const float* in) { return in[0]; }
};

template <>
struct TweenValue<Vector2> {
    static constexpr int kDims = 2;
    static void Write(Vector2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vector2 Read(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValue<Vector3> {
    static constexpr int kDims = 3;
    static void Write(Vector3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vector3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValue<Color> {
    static constexpr int kDims = 4;
    static void Write(Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

}  // namespace Ombrix::Engine
