#pragma once

// Pictures of the shipped skeletons drawn through the game's own renderer (headless, software), to check
// the look as a player sees it: board sizes and large ones, every skin, each drawing mode side by side.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"

namespace SkeletonArt {

using namespace Ombrix::Engine;

struct Placed {
    std::string path;
    std::string skin;
    std::string animation;  // empty: setup pose
    float time = 0.0f;
    float x = 0.0f, y = 0.0f;  // pixels from the top-left
    float radius = 50.0f;      // pixels per skeleton unit
    float rotation = 0.0f;
    SkeletonDrawMode mode = SkeletonDrawMode::Auto;
};

// Draws one sheet `width` x `height` pixels and writes it to `path`.
inline bool RenderSheet(const std::string& path, int width, int height, const std::vector<Placed>& items,
                        const std::string& contentDir, const std::function<void()>& extra = nullptr) {
    EngineOptions options;
    options.headless = true;
    options.contentDir = contentDir;
    options.logicalWidth = width;
    options.logicalHeight = height;
    if (!Engine::Init(options)) return false;
    SceneManager::CreateScene("Sheet");
    // One world unit per pixel, origin at the top-left corner, y up.
    SceneObject* cam = SceneObject::Create("Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = float(height) * 0.5f;
    camera->backgroundColor = Color::FromHex(0xFFF1DC);
    cam->transform()->SetLocalPosition({float(width) * 0.5f, -float(height) * 0.5f});
    if (extra) extra();
    for (const Placed& p : items) {
        SceneObject* o = SceneObject::Create(p.path);
        o->transform()->SetLocalPosition({p.x, -p.y});
        o->transform()->SetLocalScale({p.radius, p.radius, 1.0f});
        o->transform()->SetLocalRotation(p.rotation);
        auto* s = o->AddComponent<SkeletonAnimation>(p.path, p.skin);
        if (!s->valid()) continue;
        s->drawMode = p.mode;
        if (!p.animation.empty()) {
            s->state()->SetAnimation(0, p.animation, true);
            s->UpdateSkeleton(0.0f);
            s->UpdateSkeleton(p.time);
        }
        s->timeScale = 0.0f;
    }
    Engine::RunFrames(1);
    bool ok = RenderSystem::Get().SaveScreenshot(path);
    Engine::Shutdown();
    if (ok) std::printf("wrote %s\n", path.c_str());
    return ok;
}

// A card behind a group of skeletons.
inline void Card(float x, float y, float w, float h, unsigned rgb) {
    auto* card = SceneObject::Create("Card")->AddComponent<ShapeRenderer>();
    card->shape = ShapeKind2D::RoundedRect;
    card->size = {w, h};
    card->cornerRadius = 14.0f;
    card->color = Color::FromHex(rgb);
    card->transform()->SetLocalPosition({x + w * 0.5f, -(y + h * 0.5f)});
    card->orderInLayer = -1;
}

}  // namespace SkeletonArt
