/*
 * Turns shapes, colours, bones and key frames into one JSON document held by SkeletonBuilder. The
 * shape functions return standalone JSON objects, which the caller hands to
 * SkeletonBuilder::Attach to place under a skin, slot and name. Animation opens an entry in the
 * same document and returns an AnimBuilder that writes straight into it, so there is no final
 * build step and Json() shows the current state at any time. Numbers pass through R and colours
 * through Rgb::Text on their way in. Names of bones, slots and attachments are not checked against
 * each other, so a misspelt one goes into the document as it is.
 */
#pragma once

// Helpers that write skeleton data in the content format (see src/engine/anim/SkeletonJson.cpp).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace SkeletonArt {

using nlohmann::json;

constexpr float kPi = 3.14159265358979f;

// Rounds to three decimals so the files stay short and stable.
inline double R(double v) {
    // Also removes the noise of widening a float: 0.1f arrives as 0.10000000149 and leaves as 0.1.
    double r = std::round(v * 1000.0) / 1000.0;
    // Turns negative zero into plain zero; otherwise -0.0004 would be written as -0.0.
    return r == 0.0 ? 0.0 : r;
}

struct P {
    float x = 0.0f;
    float y = 0.0f;
};
inline P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
inline P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
inline P operator*(P a, float s) {
    return {a.x * s, a.y * s};
}
// Turns counterclockwise when y points up: 90 degrees takes (1, 0) to (0, 1).
inline P Rot(P p, float degrees) {
    float r = degrees * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// A colour in 0..1 with alpha.
struct Rgb {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static Rgb Hex(unsigned rgb, float alpha = 1.0f) {
        // Takes 0xRRGGBB; higher bits are masked off. 0xffc83a gives 255, 200 and 58, each divided
        // by 255.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    Rgb Mix(Rgb o, float t) const {
        // Alpha is blended too, and t is not limited, so a t outside 0..1 can leave the colour
        // range until Text clamps it.
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgb Alpha(float alpha) const { return {r, g, b, alpha}; }
    // Black takes this colour's own alpha, so the blend leaves transparency alone. With t = 0.2
    // each channel keeps 80 percent of its value.
    Rgb Darker(float t) const { return Mix(Rgb{0.0f, 0.0f, 0.0f, a}, t); }
    Rgb Lighter(float t) const { return Mix(Rgb{1.0f, 1.0f, 1.0f, a}, t); }
    Rgb Saturate(float factor) const {
        // The weights add up to 1, so a grey colour stays as it is. Factor 0 gives pure grey, 1
        // changes nothing, and larger values push the channels apart until the clamp stops them.
        float grey = 0.299f * r + 0.587f * g + 0.114f * b;
        auto f = [&](float c) { return std::clamp(grey + (c - grey) * factor, 0.0f, 1.0f); };
        return {f(r), f(g), f(b), a};
    }
    std::string Text() const {
        // The clamp keeps each channel to two hex digits; 1.2 would otherwise become 306, which
        // needs three. 0.5 gives 127.5, rounded to 128, written as 80.
        auto byte = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
        return buffer;
    }
};

// Paint of one shape: fill, outline and its width. A clear fill or outline is left out.
struct Paint {
    Rgb fill{0, 0, 0, 0};
    Rgb stroke{0, 0, 0, 0};
    float width = 0.0f;
};
inline Paint Fill(Rgb c) {
    return {c, {0, 0, 0, 0}, 0.0f};
}
inline Paint Line(Rgb c, float w) {
    return {{0, 0, 0, 0}, c, w};
}
inline Paint FillLine(Rgb f, Rgb s, float w) {
    return {f, s, w};
}

inline void PutPaint(json& j, const Paint& p) {
    if (p.fill.a > 0.0f) j["fill"] = p.fill.Text();
    // An outline needs both a visible colour and a width, so a Paint made by Fill adds no stroke
    // keys.
    if (p.stroke.a > 0.0f && p.width > 0.0f) {
        j["stroke"] = p.stroke.Text();
        j["strokeWidth"] = R(p.width);
    }
}

inline json Circle(P c, float radius, const Paint& paint) {
    json j{{"type", "circle"}, {"x", R(c.x)}, {"y", R(c.y)}, {"radius", R(radius)}};
    PutPaint(j, paint);
    return j;
}
inline json Ellipse(P c, float rx, float ry, float rotation, const Paint& paint) {
    json j{{"type", "ellipse"}, {"x", R(c.x)}, {"y", R(c.y)}, {"rx", R(rx)}, {"ry", R(ry)}};
    if (rotation != 0.0f) j["rotation"] = R(rotation);
    PutPaint(j, paint);
    return j;
}
inline json RectShape(P c, float w, float h, float corner, float rotation, const Paint& paint) {
    json j{{"type", "rect"}, {"x", R(c.x)},    {"y", R(c.y)},
           {"width", R(w)},  {"height", R(h)}, {"corner", R(corner)}};
    if (rotation != 0.0f) j["rotation"] = R(rotation);
    PutPaint(j, paint);
    return j;
}
// Flattens the points into x, y, x, y: (1, 2) and (3, 4) become [1, 2, 3, 4].
inline json PointList(const std::vector<P>& points) {
    json list = json::array();
    for (P p : points) {
        list.push_back(R(p.x));
        list.push_back(R(p.y));
    }
    return list;
}
inline json Polygon(const std::vector<P>& points, const Paint& paint) {
    json j{{"type", "polygon"}, {"points", PointList(points)}};
    PutPaint(j, paint);
    return j;
}
inline json Polyline(const std::vector<P>& points, Rgb colour, float width, bool closed = false) {
    json j{{"type", "polyline"}, {"points", PointList(points)}};
    if (closed) j["closed"] = true;
    // Line has a clear fill, so even a closed polyline is only an outline; use Polygon for a
    // filled area.
    PutPaint(j, Line(colour, width));
    return j;
}
// An arc from `start` to `end` degrees; filled, it covers the area up to its chord.
inline json Arc(P c, float rx, float ry, float start, float end, const Paint& paint) {
    json j{{"type", "arc"}, {"x", R(c.x)},       {"y", R(c.y)},  {"rx", R(rx)},
           {"ry", R(ry)},   {"start", R(start)}, {"end", R(end)}};
    PutPaint(j, paint);
    return j;
}
// Nothing drawn: lets a skin hide what the default skin shows.
inline json Nothing() {
    return json{{"type", "circle"}, {"radius", 0}};
}

// Points around a closed curve given by radius as a function of angle (radians).
inline std::vector<P> Profile(int count, const std::function<P(float)>& at) {
    std::vector<P> points;
    // Dividing by count leaves out the full turn, so the first point is not repeated: count 4
    // samples 0, 90, 180 and 270 degrees. The function receives the angle and returns the finished
    // point.
    for (int i = 0; i < count; ++i) points.push_back(at(2.0f * kPi * float(i) / float(count)));
    return points;
}
inline std::vector<P> Transformed(std::vector<P> points, float scale, P offset) {
    for (P& p : points) p = p * scale + offset;
    return points;
}

// Easings for keys (bezier control points).
inline json EaseInOut() {
    return json::array({0.42, 0.0, 0.58, 1.0});
}
inline json EaseOut() {
    return json::array({0.0, 0.0, 0.58, 1.0});
}
inline json EaseIn() {
    return json::array({0.42, 0.0, 1.0, 1.0});
}
inline json OutBack() {
    // The second number lies above 1, so the value runs past its target and then settles back.
    return json::array({0.34, 1.56, 0.64, 1.0});
}

struct Key2 {
    float time;
    float x;
    float y;
    // Null means that no "curve" key is written for this key frame.
    json curve = nullptr;
};
struct Key1 {
    float time;
    float value;
    json curve = nullptr;
};
struct NameKey {
    float time;
    std::string name;  // empty hides
};
struct ColorKey {
    float time;
    Rgb colour;
    json curve = nullptr;
};

// Builds one animation.
class AnimBuilder {
public:
    explicit AnimBuilder(json& target) : j_(target) {}

    AnimBuilder& Translate(const std::string& bone, const std::vector<Key2>& keys) {
        return Keys2(bone, "translate", keys);
    }
    AnimBuilder& Scale(const std::string& bone, const std::vector<Key2>& keys) {
        return Keys2(bone, "scale", keys);
    }
    AnimBuilder& Rotate(const std::string& bone, const std::vector<Key1>& keys) {
        // Missing levels are created on the way, and the first push_back turns the null entry into
        // an array. A second call for the same bone appends to the same track. Keys stay in the
        // order given, as nothing sorts them by time; an empty list leaves the entry null.
        json& list = j_["bones"][bone]["rotate"];
        for (const Key1& k : keys) {
            json key{{"time", R(k.time)}, {"angle", R(k.value)}};
            if (!k.curve.is_null()) key["curve"] = k.curve;
            list.push_back(key);
        }
        return *this;
    }
    AnimBuilder& Attachment(const std::string& slot, const std::vector<NameKey>& keys) {
        json& list = j_["slots"][slot]["attachment"];
        for (const NameKey& k : keys) {
            json key{{"time", R(k.time)}};
            // The name key is written even when hiding, as an explicit null rather than an empty
            // string.
            key["name"] = k.name.empty() ? json(nullptr) : json(k.name);
            list.push_back(key);
        }
        return *this;
    }
    AnimBuilder& Colour(const std::string& slot, const std::vector<ColorKey>& keys) {
        json& list = j_["slots"][slot]["color"];
        for (const ColorKey& k : keys) {
            json key{{"time", R(k.time)}, {"color", k.colour.Text()}};
            if (!k.curve.is_null()) key["curve"] = k.curve;
            list.push_back(key);
        }
        return *this;
    }
    AnimBuilder& Event(float time, const std::string& name) {
        j_["events"].push_back({{"time", R(time)}, {"name", name}});
        return *this;
    }

private:
    AnimBuilder& Keys2(const std::string& bone, const char* type, const std::vector<Key2>& keys) {
        json& list = j_["bones"][bone][type];
        for (const Key2& k : keys) {
            json key{{"time", R(k.time)}, {"x", R(k.x)}, {"y", R(k.y)}};
            if (!k.curve.is_null()) key["curve"] = k.curve;
            list.push_back(key);
        }
        return *this;
    }
    // Refers into the SkeletonBuilder's document, so an AnimBuilder must not outlive that builder.
    json& j_;
};

// Builds one skeleton file.
class SkeletonBuilder {
public:
    explicit SkeletonBuilder(const std::string& name) {
        // The first access by key turns the null root into an object. The containers below are
        // created at once so that they appear even when nothing is added.
        root_["name"] = name;
        root_["bones"] = json::array();
        root_["slots"] = json::array();
        root_["skins"] = json::object();
        root_["animations"] = json::object();
    }

    void Bone(const std::string& name, const std::string& parent, P at, float rotation = 0.0f,
              float sx = 1.0f, float sy = 1.0f) {
        json b{{"name", name}};
        // Values equal to the defaults, 0 for position and rotation and 1 for scale, are left out,
        // and so is the parent of a root bone.
        if (!parent.empty()) b["parent"] = parent;
        if (at.x != 0.0f) b["x"] = R(at.x);
        if (at.y != 0.0f) b["y"] = R(at.y);
        if (rotation != 0.0f) b["rotation"] = R(rotation);
        if (sx != 1.0f) b["scaleX"] = R(sx);
        if (sy != 1.0f) b["scaleY"] = R(sy);
        root_["bones"].push_back(b);
    }
    void Slot(const std::string& name, const std::string& bone, const std::string& attachment = {}) {
        json s{{"name", name}, {"bone", bone}};
        if (!attachment.empty()) s["attachment"] = attachment;
        root_["slots"].push_back(s);
    }
    void Skin(const std::string& skin) {
        // The check keeps the attachments of a skin that already exists, so repeated calls do no
        // harm.
        if (!root_["skins"].contains(skin)) root_["skins"][skin] = json::object();
    }
    void Attach(const std::string& skin, const std::string& slot, const std::string& name, json attachment) {
        // Creates the skin and slot entries if needed, and replaces an earlier attachment with the
        // same three names.
        root_["skins"][skin][slot][name] = std::move(attachment);
    }
    AnimBuilder Animation(const std::string& name, float duration) {
        json& a = root_["animations"][name];
        a["duration"] = R(duration);
        // JSON objects here keep their elements in a map, so adding further animations does not
        // invalidate this reference. Asking for the same name again continues that animation and
        // overwrites its duration.
        return AnimBuilder(a);
    }
    void Mix(float defaultSeconds) { root_["mix"]["default"] = R(defaultSeconds); }
    void MixPair(const std::string& from, const std::string& to, float seconds) {
        // Pairs are appended without a check for duplicates. "mix" exists only once this or Mix
        // has been called, in either order.
        root_["mix"]["pairs"].push_back({{"from", from}, {"to", to}, {"duration", R(seconds)}});
    }

    const json& Json() const { return root_; }

private:
    json root_;
};

}  // namespace SkeletonArt
