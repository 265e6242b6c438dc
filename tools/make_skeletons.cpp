// Writes the skeleton data of the fruits, the mascot and the plate into content/skeletons/, and, with
// --preview DIR, pictures of every skeleton in every skin and expression for checking the art by eye; with
// --render DIR, sheets drawn through the game's renderer (board sizes, large and small, each drawing mode).
//
//   make_skeletons [--out content/skeletons] [--preview DIR] [--render DIR]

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
#include "skeletons/Customers.h"
#include "skeletons/Fruits.h"
#include "skeletons/Loading.h"
#include "skeletons/Mascot.h"
#include "skeletons/Plate.h"
#include "skeletons/Raster.h"
#include "skeletons/RenderSheets.h"
#include "skeletons/Tutorial.h"
#include "skeletons/VictoryTitle.h"

using namespace Ombrix::Engine;

namespace {

// Builds each skeleton as JSON in memory, writes it out, parses that same JSON into SkeletonData
// and, when asked, draws it. main drives the run: Write lays the text out through Pretty, then
// Sheet sets skins against poses and calls DrawPose for each cell. RenderSheets comes last because
// it names skeletons by their path under the content folder instead of taking the parsed data.
// Warnings logged before that step are counted and make the exit code 1 even when every skeleton
// was written.
struct Pose {
    std::string animation;  // empty: setup pose
    float time = 0.0f;
    bool loop = false;
};

// Draws one skeleton posed at `pose` in `skin`, centred at (cx, cy) pixels.
void DrawPose(SkeletonArt::Image& image, const std::shared_ptr<const SkeletonData>& data,
              const std::string& skin, const Pose& pose, float cx, float cy, float pixelsPerUnit) {
    // Each call makes its own Skeleton and AnimationState over the shared data, so the skin, pose
    // or time of one cell can't carry over into the next. An empty skin name skips SetSkins, and
    // an empty animation name leaves track 0 unset.
    Skeleton skeleton(data);
    if (!skin.empty()) skeleton.SetSkins({skin});
    AnimationState state(data);
    if (!pose.animation.empty()) state.SetAnimation(0, pose.animation, pose.loop);
    state.Update(0.0f);
    state.Update(pose.time);
    // The order matters: Apply puts the animation's values on the skeleton, UpdateWorldTransform
    // works out the world placement from them, and the draw list is then built from that. Building
    // the list earlier would draw a stale pose.
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    SkeletonDrawList list;
    skeleton.BuildDrawList(list);
    SkeletonMesher mesher;
    // The mesher works in skeleton units, so pixel sizes are divided by the scale: the feather is
    // one pixel and the tolerance a fifth of a pixel. At 50 pixels per unit that is 0.02 and 0.004
    // units.
    mesher.feather = 1.0f / pixelsPerUnit;
    mesher.tolerance = 0.2f / pixelsPerUnit;
    mesher.Add(list);
    image.Draw(mesher, pixelsPerUnit, cx, cy);
}

// One row per skin, one column per pose.
void Sheet(const std::string& path, const std::shared_ptr<const SkeletonData>& data,
           const std::vector<std::string>& skins, const std::vector<Pose>& poses, float cell,
           float pixelsPerUnit, float centreY = 0.5f) {
    // Nine poses and six skins at a cell of 150 give a picture of 1350 by 900. A list holding one
    // empty skin name still makes one row, while an empty list would make none.
    SkeletonArt::Image image(int(cell * poses.size()), int(cell * skins.size()), Color::FromHex(0xfff4e0));
    for (size_t r = 0; r < skins.size(); ++r) {
        for (size_t c = 0; c < poses.size(); ++c) {
            Color tile = (r + c) % 2 ? Color::FromHex(0xffefd5) : Color::FromHex(0xfff7ea);
            image.FillRect(int(c * cell), int(r * cell), int((c + 1) * cell), int((r + 1) * cell), tile);
            // centreY is the height of the skeleton's origin within the cell, as a fraction from
            // the top. With 0.86 and a cell of 190 it lies about 163 pixels down, which leaves the
            // room above it for a figure that stands on its origin.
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
    // A value goes on one line if its text plus the depth, which equals its indent, is at most 110
    // characters, so at depth 3 up to 107 fit. The key in front and the comma behind are not
    // counted. Numbers, strings and empty containers can't be split and stay whole at any length.
    if (flat.size() + size_t(depth) <= 110 || !j.is_structured() || j.empty()) {
        out += flat;
        return;
    }
    // Children stand one space deeper than the closing bracket. The caller has already written
    // this value's own indent and key, so the opening bracket goes out without a pad.
    std::string pad(size_t(depth + 1), ' ');
    bool object = j.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
        out += pad;
        // Dumping the key through json adds its quotes and escapes. Only objects may do this,
        // since nlohmann's iterators throw on key() for an array.
        if (object) out += nlohmann::json(it.key()).dump() + ": ";
        Pretty(*it, depth + 1, out);
        // JSON allows no comma after the last entry: of three entries, i = 0 and 1 get one and i =
        // 2 gets only the line break.
        out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(depth), ' ') + (object ? "}" : "]");
}

// A file that can't be opened leaves the stream failed, so the insertion does nothing and the
// result is false. Binary mode keeps each line end a single newline on every platform.
bool Write(const std::filesystem::path& path, const nlohmann::json& json) {
    std::string text;
    Pretty(json, 0, text);
    std::ofstream out(path, std::ios::binary);
    out << text << '\n';
    return bool(out);
}

using SkeletonArt::Placed;

// The path is relative to the content folder, so kind 3 gives skeletons/fruit_3.json.
std::string FruitPath(int kind) {
    std::string path = "skeletons/fruit_";
    path += std::to_string(kind);
    path += ".json";
    return path;
}

std::string SkinName(int k) {
    std::string name = "S";
    name += std::to_string(k);
    return name;
}

bool RenderSheets(const std::string& dir, const std::string& content) {
    const float radius[11] = {0.42f, 0.56f, 0.72f, 0.86f, 1.02f, 1.2f, 1.38f, 1.58f, 1.82f, 2.1f, 2.45f};
    const float ppu = 50.0f;  // the board: 960 pixels for 19.2 units
    const char* moods[] = {"happy", "suprise", "sad", "die", "satisfy", "drop"};
    const float moodTimes[] = {0.3f, 0.3f, 1.0f, 0.8f, 0.3f, 0.1f};
    // Using &= on each call's result draws the remaining sheets even after one has failed, and a
    // single false stays to the end.
    bool ok = true;
    {
        // Every kind at its board size: natural skin at rest, then the other skins turned, with moods.
        std::vector<Placed> items;
        // x is the left edge of the next fruit and x + r its centre. Kind 0 has r = 21 and is
        // centred at 33; x then moves to 60, past its width of 42 and a gap of 6.
        float x = 12.0f;
        for (int k = 0; k < 11; ++k) {
            float r = radius[k] * ppu;
            items.push_back({FruitPath(k), "S0", "idle", 0.5f, x + r, 140.0f - r * 0.0f, r});
            // 1 + k % 5 goes through S1 to S5 and leaves out S0, which the upper row shows. The
            // turn stays within -35 to 34: k = 0 gives -35, k = 1 gives 2 and k = 2 gives -31.
            // moods and moodTimes share one index, so they must keep the same length and order.
            items.push_back({FruitPath(k), SkinName(1 + k % 5), moods[k % 6], moodTimes[k % 6], x + r, 400.0f,
                             r, float((k * 37) % 70) - 35.0f});
            x += 2.0f * r + 6.0f;
        }
        ok &= SkeletonArt::RenderSheet(dir + "/fruits_board.png", int(x + 6.0f), 540, items, content);
    }
    {
        // Large: a few kinds close up.
        std::vector<Placed> items = {
            {FruitPath(1), "S1", "happy", 0.3f, 200, 210, 180, -8},
            {FruitPath(8), "S4", "idle", 0.5f, 590, 210, 180, 6},
            {FruitPath(10), "S2", "suprise", 0.3f, 980, 210, 180, 0},
            {FruitPath(3), "S3", "sad", 1.0f, 1370, 210, 180, -15},
        };
        ok &= SkeletonArt::RenderSheet(dir + "/fruits_large.png", 1570, 430, items, content);
    }
    {
        // Small: icon sizes, 12 and 20 pixels per unit.
        std::vector<Placed> items;
        // At scale 22 a radius of one unit spans 44 of the 46 pixels between centres, so larger
        // icons would need a wider step and sheet. k % 6 starts the skins over at kind 6.
        for (int k = 0; k < 11; ++k) {
            items.push_back({FruitPath(k), SkinName(k % 6), "idle", 0.5f, 24.0f + k * 46.0f, 26.0f, 16.0f});
            items.push_back({FruitPath(k), SkinName(k % 6), "happy", 0.3f, 24.0f + k * 46.0f, 72.0f, 22.0f});
        }
        ok &= SkeletonArt::RenderSheet(dir + "/fruits_small.png", 520, 100, items, content);
    }
    {
        // The drawing modes side by side: pictures, shapes, triangles.
        std::vector<Placed> items;
        const SkeletonDrawMode modes[] = {SkeletonDrawMode::Pictures, SkeletonDrawMode::Shapes,
                                          SkeletonDrawMode::Mesh};
        // Each mode gets a column 260 pixels wide with the same three fruits, poses and turns, so
        // a difference between columns comes from the mode alone.
        for (int m = 0; m < 3; ++m) {
            float x = 130.0f + m * 260.0f;
            items.push_back({FruitPath(1), "S0", "happy", 0.3f, x, 120.0f, 100.0f, 20.0f, modes[m]});
            items.push_back({FruitPath(6), "S5", "idle", 0.5f, x - 60.0f, 290.0f, 36.0f, -30.0f, modes[m]});
            items.push_back({FruitPath(9), "S3", "drop", 0.1f, x + 50.0f, 290.0f, 50.0f, 45.0f, modes[m]});
        }
        ok &= SkeletonArt::RenderSheet(dir + "/modes.png", 780, 360, items, content);
    }
    {
        // The mascot: board size and close up, in its moods and skins.
        std::vector<Placed> items;
        const char* poses[] = {"idle", "drop", "happy", "sad", "die"};
        const float times[] = {0.5f, 0.15f, 0.3f, 1.0f, 1.0f};
        // i picks skin, pose and time together, from S0 with idle to S4 with die. S5 appears in
        // the close-up that follows, so the sheet shows all six skins.
        for (int i = 0; i < 5; ++i)
            items.push_back({"skeletons/mascot.json", SkinName(i), poses[i], times[i], 70.0f + i * 130.0f,
                             190.0f, 50.0f});
        items.push_back({"skeletons/mascot.json", "S5", "idle", 1.2f, 860.0f, 300.0f, 130.0f});
        ok &= SkeletonArt::RenderSheet(dir + "/mascot.png", 1060, 330, items, content);
    }
    {
        std::vector<Placed> items;
        const float times[] = {0.0f, 0.15f, 0.25f, 0.35f, 0.5f};
        for (int i = 0; i < 5; ++i)
            items.push_back({"skeletons/plate.json", "", i == 0 ? "idle" : "animation", times[i],
                             80.0f + i * 150.0f, 130.0f, 55.0f});
        items.push_back({"skeletons/plate.json", "", "idle", 0.3f, 950.0f, 130.0f, 130.0f});
        ok &= SkeletonArt::RenderSheet(dir + "/plate.png", 1140, 250, items, content);
    }
    {
        // The characters of the other screens, each in its animations, at screen size and close up.
        struct Character {
            const char* path;
            // Animation and time pairs. There must be at least one, because the last pair is used
            // again for the close-up.
            std::vector<std::pair<const char*, float>> poses;
            float scale, y;
        };
        const Character characters[] = {
            {"skeletons/loading.json",
             {{"idle", 0.0f},
              {"idle", 0.3f},
              {"idle", 0.56f},
              {"ready", 0.15f},
              {"ready", 0.45f},
              {"ready", 0.9f}},
             60.0f,
             200.0f},
            {"skeletons/hippo.json",
             {{"idle", 0.5f},
              {"dance", 0.3f},
              {"dance", 0.9f},
              {"dance2", 0.2f},
              {"dance3", 0.4f},
              {"dance3", 1.2f}},
             60.0f,
             210.0f},
            {"skeletons/capybara.json",
             {{"idle", 0.5f},
              {"dance", 0.3f},
              {"dance2", 0.2f},
              {"dance3", 0.4f},
              {"dance4", 0.3f},
              {"dance4", 0.9f}},
             60.0f,
             210.0f},
            {"skeletons/victory_title.json",
             {{"animation", 0.3f}, {"animation", 0.55f}, {"idle", 0.5f}},
             70.0f,
             130.0f},
        };
        for (const Character& c : characters) {
            std::vector<Placed> items;
            // The victory title gets wider cells and a centred close-up. The others have their
            // close-up origin at 380 of 400 pixels, near the lower edge.
            bool title = std::string(c.path).find("victory") != std::string::npos;
            float cell = title ? 290.0f : 150.0f;
            for (size_t i = 0; i < c.poses.size(); ++i)
                items.push_back({c.path, "", c.poses[i].first, c.poses[i].second,
                                 cell * 0.5f + cell * float(i), c.y, c.scale});
            // The close-up stands to the right of the row: six poses give 6 * 150 + 170 = 1070.
            // The same margin again on its right makes the sheet 1240 wide.
            float closeX = cell * float(c.poses.size()) + (title ? 300.0f : 170.0f);
            items.push_back({c.path, "", c.poses.back().first, c.poses.back().second, closeX,
                             title ? 170.0f : 380.0f, 150.0f});
            std::string file = std::filesystem::path(c.path).stem().string();
            ok &= SkeletonArt::RenderSheet(dir + "/" + file + ".png", int(closeX + (title ? 300.0f : 170.0f)),
                                           title ? 340 : 400, items, content);
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir = "content/skeletons";
    std::string previewDir;
    std::string renderDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that comes last without its folder fails the i + 1 < argc test and ends up in
        // the usage branch, as an unknown word does. That exit code is 2, while failures later in
        // the run return 1.
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--preview" && i + 1 < argc) {
            previewDir = argv[++i];
        } else if (arg == "--render" && i + 1 < argc) {
            renderDir = argv[++i];
        } else {
            std::fprintf(stderr, "usage: make_skeletons [--out DIR] [--preview DIR] [--render DIR]\n");
            return 2;
        }
    }
    std::filesystem::create_directories(outDir);
    if (!previewDir.empty()) std::filesystem::create_directories(previewDir);

    // Each name serves as the file stem and also decides the preview layout further down, so
    // renaming an entry can change which branch draws it.
    std::vector<std::pair<std::string, nlohmann::json>> files;
    for (const auto& fruit : SkeletonArt::FruitDesigns())
        files.emplace_back("fruit_" + std::to_string(fruit.id), SkeletonArt::BuildFruit(fruit));
    files.emplace_back("mascot", SkeletonArt::BuildMascot());
    files.emplace_back("plate", SkeletonArt::BuildPlate());
    files.emplace_back("loading", SkeletonArt::BuildLoading());
    files.emplace_back("hippo", SkeletonArt::BuildHippo());
    files.emplace_back("capybara", SkeletonArt::BuildCapybara());
    files.emplace_back("victory_title", SkeletonArt::BuildVictoryTitle());
    files.emplace_back("tutorial", SkeletonArt::BuildTutorial());

    int warnings = 0;
    // The comparison adds one for each message of a level other than Info. The sink holds warnings
    // by reference and is in place before the first Parse, so what parsing logs is counted.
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
        // Parse works on the JSON still in memory, not on the file just written. A null result
        // ends the run at once, and files later in the list are not written.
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
            // Each skin adds two columns, its idle and the change to the next skin. (k + 1) % 6
            // closes the ring, so k = 5 gives idle_S5 and S5_S0, twelve columns in all.
            for (int k = 0; k < 6; ++k) {
                cycle.push_back({"idle_" + SkinName(k), 0.5f, false});
                cycle.push_back({SkinName(k) + "_" + SkinName((k + 1) % 6), 0.22f, false});
            }
            Sheet(previewDir + "/mascot_cycle.png", data, {""}, cycle, 150, 48, 0.86f);
        } else if (name == "plate") {
            Sheet(previewDir + "/plate.png", data, {""},
                  {{"idle", 0.0f},
                   {"idle", 0.5f},
                   {"animation", 0.1f},
                   {"animation", 0.2f},
                   {"animation", 0.3f},
                   {"animation", 0.45f},
                   {"animation", 0.7f}},
                  170, 55);
        } else {
            // The remaining skeletons need no list of poses: each animation is shown at 25 and 60
            // percent of its length, so one of 2 seconds is drawn at 0.5 and 1.2. New animations
            // appear by themselves.
            std::vector<Pose> poses;
            for (const Animation& animation : data->animations)
                for (float t : {0.25f, 0.6f}) poses.push_back({animation.name, t * animation.duration, true});
            Sheet(previewDir + "/" + name + ".png", data, {""}, poses, 170, name == "victory_title" ? 40 : 60,
                  name == "victory_title" ? 0.5f : 0.86f);
        }
    }
    if (!previewDir.empty() && !fruitData.empty()) {
        // All kinds side by side at growing sizes, as on the board.
        SkeletonArt::Image image(1700, 300, Color::FromHex(0xfff4e0));
        float x = 20.0f;
        for (size_t i = 0; i < fruitData.size(); ++i) {
            // The radius is also the scale, and the centre lies one radius above 280, so fruits of
            // one unit radius all rest on that line. The first radii are 18, 29 and 40.
            float radius = 18.0f + 11.0f * float(i);
            DrawPose(image, fruitData[i], "S0", {"idle", 0.5f, true}, x + radius, 280.0f - radius, radius);
            x += 2.0f * radius + 8.0f;
        }
        image.SavePng(previewDir + "/fruits.png");
    }
    // Counting stops here, so messages logged while rendering don't change the exit code; a failed
    // render returns 1 on its own.
    Log::RemoveSink(sink);
    if (!renderDir.empty()) {
        std::filesystem::create_directories(renderDir);
        // Item paths already begin with skeletons/, so the renderer gets the folder above outDir,
        // whose last part must therefore be skeletons. Making the path absolute first gives even a
        // bare "skeletons" a parent.
        std::filesystem::path content = std::filesystem::absolute(outDir).parent_path();
        if (!RenderSheets(renderDir, content.string())) return 1;
    }
    if (warnings) std::fprintf(stderr, "make_skeletons: %d warnings\n", warnings);
    return warnings ? 1 : 0;
}
