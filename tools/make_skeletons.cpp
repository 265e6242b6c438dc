// Writes the skeleton data of the fruits, the mascot and the plate into content/skeletons/, and, with
// --preview DIR, pictures of every skeleton in every skin and expression for checking the art by eye.
//
//   make_skeletons [--out content/skeletons] [--preview DIR]

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/anim/SkeletonMesher.h"
#include "engine/core/Log.h"
#include "skeletons/Fruits.h"
#include "skeletons/Mascot.h"
#include "skeletons/Plate.h"
#include "skeletons/Raster.h"

using namespace Ombrix::Engine;

namespace {

struct Pose {
    std::string animation;  // empty: setup pose
    float time = 0.0f;
    bool loop = false;
};

// Draws one skeleton posed at `pose` in `skin`, centred at (cx, cy) pixels.
void DrawPose(SkeletonArt::Image& image, const std::shared_ptr<const SkeletonData>& data,
              const std::string& skin, const Pose& pose, float cx, float cy, float pixelsPerUnit) {
    Skeleton skeleton(data);
    if (!skin.empty()) skeleton.SetSkins({skin});
    AnimationState state(data);
    if (!pose.animation.empty()) state.SetAnimation(0, pose.animation, pose.loop);
    state.Update(0.0f);
    state.Update(pose.time);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    SkeletonDrawList list;
    skeleton.BuildDrawList(list);
    SkeletonMesher mesher;
    mesher.feather = 1.0f / pixelsPerUnit;
    mesher.tolerance = 0.2f / pixelsPerUnit;
    mesher.Add(list);
    image.Draw(mesher, pixelsPerUnit, cx, cy);
}

// One row per skin, one column per pose.
void Sheet(const std::string& path, const std::shared_ptr<const SkeletonData>& data,
           const std::vector<std::string>& skins, const std::vector<Pose>& poses, float cell,
           float pixelsPerUnit, float centreY = 0.5f) {
    SkeletonArt::Image image(int(cell * poses.size()), int(cell * skins.size()), Color::FromHex(0xfff4e0));
    for (size_t r = 0; r < skins.size(); ++r) {
        for (size_t c = 0; c < poses.size(); ++c) {
            Color tile = (r + c) % 2 ? Color::FromHex(0xffefd5) : Color::FromHex(0xfff7ea);
            image.FillRect(int(c * cell), int(r * cell), int((c + 1) * cell), int((r + 1) * cell), tile);
            DrawPose(image, data, skins[r], poses[c], (float(c) + 0.5f) * cell, (float(r) + centreY) * cell,
                     pixelsPerUnit);
        }
    }
    if (!image.SavePng(path)) std::fprintf(stderr, "make_skeletons: could not write %s\n", path.c_str());
}

// JSON with short values (keys, attachments, point lists) kept on one line, so the files stay small and
// their diffs readable.
void Pretty(const nlohmann::json& j, int depth, std::string& out) {
    std::string flat = j.dump();
    if (flat.size() + size_t(depth) <= 110 || !j.is_structured() || j.empty()) {
        out += flat;
        return;
    }
    std::string pad(size_t(depth + 1), ' ');
    bool object = j.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += pad;
        if (object) out += nlohmann::json(it.key()).dump() + ": ";
        Pretty(*it, depth + 1, out);
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(depth), ' ') + (object ? "}" : "]");
}

bool Write(const std::filesystem::path& path, const nlohmann::json& json) {
    std::string text;
    Pretty(json, 0, text);
    std::ofstream out(path, std::ios::binary);
    out << text << '\n';
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir = "content/skeletons";
    std::string previewDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--preview" && i + 1 < argc) {
            previewDir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: make_skeletons [--out DIR] [--preview DIR]\n");
            return 2;
        }
    }
    std::filesystem::create_directories(outDir);
    if (!previewDir.empty()) std::filesystem::create_directories(previewDir);

    std::vector<std::pair<std::string, nlohmann::json>> files;
    for (const auto& fruit : SkeletonArt::FruitSpecs())
        files.emplace_back("fruit_" + std::to_string(fruit.id), SkeletonArt::BuildFruit(fruit));
    files.emplace_back("mascot", SkeletonArt::BuildMascot());
    files.emplace_back("plate", SkeletonArt::BuildPlate());

    int warnings = 0;
    int sink = Log::AddSink([&](LogLevel level, const std::string&) { warnings += level != LogLevel::Info; });
    std::vector<std::string> skins = {"S0", "S1", "S2", "S3", "S4", "S5"};
    std::vector<std::shared_ptr<const SkeletonData>> fruitData;
    for (auto& [name, json] : files) {
        if (!Write(outDir / (name + ".json"), json)) {
            std::fprintf(stderr, "make_skeletons: could not write %s\n", (outDir / (name + ".json")).c_str());
            return 1;
        }
        // Read it back as the game will.
        auto data = SkeletonJson::Parse(json, "skeletons/" + name + ".json");
        if (!data) return 1;
        std::printf("%s: %zu bones, %zu slots, %zu skins, %zu animations\n", name.c_str(), data->bones.size(),
                    data->slots.size(), data->skins.size(), data->animations.size());
        if (previewDir.empty()) continue;
        if (name.rfind("fruit_", 0) == 0) {
            fruitData.push_back(data);
            Sheet(previewDir + "/" + name + ".png", data, skins,
                  {{"", 0},
                   {"idle", 2.35f, true},
                   {"drop", 0.1f},
                   {"happy", 0.3f},
                   {"happy", 0.9f},
                   {"suprise", 0.5f},
                   {"satisfy", 0.3f},
                   {"sad", 1.2f},
                   {"die", 0.8f}},
                  150, 52);
        } else if (name == "mascot") {
            std::vector<Pose> poses = {{"idle", 0.0f, true}, {"idle", 2.45f, true}, {"drop", 0.15f},
                                       {"drop", 0.35f},      {"happy", 0.3f},       {"sad", 1.0f},
                                       {"die", 1.0f}};
            Sheet(previewDir + "/mascot.png", data, skins, poses, 190, 62, 0.86f);
            std::vector<Pose> cycle;
            for (int k = 0; k < 6; ++k) {
                cycle.push_back({"idle_S" + std::to_string(k), 0.5f, false});
                cycle.push_back({"S" + std::to_string(k) + "_S" + std::to_string((k + 1) % 6), 0.22f, false});
            }
            Sheet(previewDir + "/mascot_cycle.png", data, {""}, cycle, 150, 48, 0.86f);
        } else {
            Sheet(previewDir + "/plate.png", data, {""},
                  {{"idle", 0.0f},
                   {"idle", 0.5f},
                   {"animation", 0.1f},
                   {"animation", 0.2f},
                   {"animation", 0.3f},
                   {"animation", 0.45f},
                   {"animation", 0.7f}},
                  170, 55);
        }
    }
    if (!previewDir.empty() && !fruitData.empty()) {
        // All kinds side by side at growing sizes, as on the board.
        SkeletonArt::Image image(1700, 300, Color::FromHex(0xfff4e0));
        float x = 20.0f;
        for (size_t i = 0; i < fruitData.size(); ++i) {
            float radius = 18.0f + 11.0f * float(i);
            DrawPose(image, fruitData[i], "S0", {"idle", 0.5f, true}, x + radius, 280.0f - radius, radius);
            x += 2.0f * radius + 8.0f;
        }
        image.SavePng(previewDir + "/fruits.png");
    }
    Log::RemoveSink(sink);
    if (warnings) std::fprintf(stderr, "make_skeletons: %d warnings\n", warnings);
    return warnings ? 1 : 0;
}
