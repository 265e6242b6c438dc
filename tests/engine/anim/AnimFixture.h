/*
 * Two skeletons written as JSON text, and a log recorder, for the animation tests. Arm and Badge
 * each turn their text into read-only skeleton data by way of a JSON tree, with no file on disk
 * involved. A test hands the resulting pointer to both the Skeleton it poses and the
 * AnimationState that drives it, so the two agree on bones, slots and animations. LogCapture works
 * apart from them: it listens from its construction to its destruction, and a test then searches
 * what it gathered.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"

namespace AnimFixture {

// A small arm: root, an arm turned up at (2, 0), a hand stretched along the arm; two slots and a few
// animations with known values.
inline const char* kArmJson = R"({
  "name": "arm",
  "mix": {"default": 0.0, "pairs": [{"from": "move", "to": "hold", "duration": 0.4}]},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 2, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 1, "scaleX": 2},
    {"name": "oval", "parent": "root", "rotation": 30, "scaleX": 2}
  ],
  "slots": [
    {"name": "a", "bone": "arm", "attachment": "dot"},
    {"name": "b", "bone": "hand", "color": "ffffff80", "attachment": "box"},
    {"name": "c", "bone": "oval"}
  ],
  "skins": {
    "default": {
      "a": {"dot": {"type": "circle", "radius": 0.5, "fill": "ffffff"},
            "star": {"type": "polygon", "points": [0, 0, 1, 0, 0, 1], "fill": "ffff00"}},
      "b": {"box": {"type": "rect", "width": 1, "height": 1, "corner": 0.1, "fill": "00ff00"}},
      "c": {"ring": {"type": "circle", "radius": 1, "stroke": "000000", "strokeWidth": 0.1}}
    },
    "red": {"a": {"dot": {"type": "circle", "radius": 0.25, "fill": "ff0000"}}},
    "big": {"a": {"dot": {"type": "circle", "radius": 2, "fill": "0000ff"}},
            "b": {"box": {"type": "rect", "width": 3, "height": 3, "fill": "0000ff"}}}
  },
  "animations": {
    "move": {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": 0}]}},
             "events": [{"time": 0.5, "name": "half", "int": 7}]},
    "hold": {"duration": 1, "bones": {"arm": {"translate": [{"time": 0, "x": -10, "y": 0}]}}},
    "steps": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"},
                                           {"time": 0.5, "angle": 40}, {"time": 1, "angle": 80}]}}},
    "ease": {"bones": {"arm": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": [0.42, 0, 0.58, 1]},
                                         {"time": 1, "x": 3, "y": 3}]}}},
    "tint": {"slots": {"b": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "000000ff"}]},
                       "a": {"attachment": [{"time": 0, "name": "dot"}, {"time": 0.5, "name": null},
                                            {"time": 0.8, "name": "star"}]},
                       "c": {"attachment": [{"time": 0, "name": "ring"}]}}}
  }
})";

// Parses the text anew on each call, so callers hold separate data objects. The tests' expected
// numbers follow from the JSON: translate keys are offsets from the arm's setup x of 2, so "move"
// ends at 2 + 10 = 12 and "hold" stands at 2 - 10 = -8. Changing a value there means changing
// those expectations too.
inline std::shared_ptr<const Ombrix::Engine::SkeletonData> Arm() {
    // Malformed JSON text throws from the inner parse, before the skeleton parser is reached.
    return Ombrix::Engine::SkeletonJson::Parse(nlohmann::json::parse(kArmJson), "arm.json");
}

// A badge of known colours: a red disc of radius 1 with a blue outline 0.2 wide, a green square on a bone
// at (1.5, 0) turned 30 degrees, a white line below and a yellow dot above (on a bone at (0, 1.5)) that a
// pose can swap for a magenta one.
inline const char* kBadge = R"({
  "name": "badge",
  "bones": [{"name": "root"}, {"name": "tilt", "parent": "root", "x": 1.5, "rotation": 30},
            {"name": "top", "parent": "root", "y": 1.5}],
  "slots": [{"name": "disc", "bone": "root", "attachment": "disc"},
            {"name": "line", "bone": "root", "attachment": "line"},
            {"name": "square", "bone": "tilt", "attachment": "square"},
            {"name": "dot", "bone": "top", "attachment": "yellow"}],
  "skins": {"default": {
    "disc": {"disc": {"type": "circle", "radius": 1, "fill": "ff0000", "stroke": "0000ff", "strokeWidth": 0.2}},
    "line": {"line": {"type": "polyline", "points": [-1, -1.5, 1, -1.5], "stroke": "ffffff", "strokeWidth": 0.1}},
    "square": {"square": {"type": "polygon", "points": [-0.3, -0.3, 0.3, -0.3, 0.3, 0.3, -0.3, 0.3],
                          "fill": "00ff00"}},
    "dot": {"yellow": {"type": "ellipse", "rx": 0.3, "ry": 0.2, "fill": "ffff00"},
            "magenta": {"type": "ellipse", "rx": 0.3, "ry": 0.2, "fill": "ff00ff"}}}},
  "animations": {"swap": {"slots": {"dot": {"attachment": [{"time": 0, "name": "magenta"}]}}}}
})";

// The yellow and magenta dots share the same radii, 0.3 by 0.2, so "swap" changes the colour at
// that spot and leaves the outline alone. Its single key at time 0 applies from the start.
inline std::shared_ptr<const Ombrix::Engine::SkeletonData> Badge() {
    return Ombrix::Engine::SkeletonJson::Parse(nlohmann::json::parse(kBadge), "badge.json");
}

}  // namespace AnimFixture

#include <vector>

#include "engine/core/Log.h"

namespace AnimFixture {

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        // The callback holds this object's address, so the object must stay where it was built
        // until the destructor removes the sink.
        id_ = Ombrix::Engine::Log::AddSink(
            [this](Ombrix::Engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    ~LogCapture() { Ombrix::Engine::Log::RemoveSink(id_); }
    // Matches a part of a single line, so a prefix or suffix around the message does no harm, but
    // text split over two log calls is not found. With nothing logged the answer is false, even
    // for an empty text.
    bool Has(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Messages in order of arrival, without their level.
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

}  // namespace AnimFixture
