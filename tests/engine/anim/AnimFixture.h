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

inline std::shared_ptr<const Ombrix::Engine::SkeletonData> Arm() {
    return Ombrix::Engine::SkeletonJson::Parse(nlohmann::json::parse(kArmJson), "arm.json");
}

}  // namespace AnimFixture

#include <vector>

#include "engine/core/Log.h"

namespace AnimFixture {

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = Ombrix::Engine::Log::AddSink(
            [this](Ombrix::Engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    ~LogCapture() { Ombrix::Engine::Log::RemoveSink(id_); }
    bool Has(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

}  // namespace AnimFixture
