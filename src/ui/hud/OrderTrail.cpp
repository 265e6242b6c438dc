/*
 * Sends a pooled trail from the board to an order slot and sets the slot's count when it lands.
 * Fly turns the slot's canvas position into a world point, takes a trail from the pool, tints it
 * by the slot's fruit and moves it along a path. A false return means the count was not touched
 * and the caller must set it.
 */
#include "ui/hud/OrderTrail.h"

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "presentation/pooling/PoolingManager.h"
#include "presentation/pooling/VfxPooling.h"
#include "ui/kit/FruitTargetUI.h"

using namespace Ombrix::Engine;
using Ombrix::ObjectPool::ePrefabPool;
using Ombrix::ObjectPool::PoolingManager;
using Ombrix::ObjectPool::VfxPooling;

namespace {
// Full colorMax at the start, colorMin at 60% of the lifetime, then faded out in that same colour.
Gradient Tint(const FruitEffectColor& c) {
    return Gradient{{0.0f, c.colorMax}, {0.6f, c.colorMin}, {1.0f, c.colorMin.WithAlpha(0.0f)}};
}
}  // namespace

bool OrderTrail::Fly(Vector3 from, FruitTargetUI& slot, int value) {
    PoolingManager* pool = PoolingManager::TryInstance();
    Camera* camera = Camera::main();
    if (!pool || !camera) return false;
    // The slot lives on the canvas: its point on screen, then in the board's world.
    Vector2 screen = UI::Canvas::WorldToScreen(slot.transform()->position().XY());
    Vector3 to = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    to.z = 0.0f;
    auto* pooled = pool->GetObject(ePrefabPool::EffectTrail, nullptr, from);
    if (!pooled) return false;
    if (auto* vfx = dynamic_cast<VfxPooling*>(pooled)) {
        // An unknown fruit id leaves the trail's colours as they are; it still flies.
        if (const AFruit* kind = FruitCatalog().Find(slot._idFruit)) {
            if (ParticleSystem* main = vfx->ParticleSystem())
                main->colorOverLifetime = Tint(kind->colorStartEffect);
            if (!vfx->Childs().empty() && vfx->Childs().front())
                vfx->Childs().front()->colorOverLifetime = Tint(kind->colorVfx);
        }
    }
    pooled->Disable(1.0f);
    const float dx = Random::Range(-3.0f, 3.0f), dy = Random::Range(1.0f, 2.0f);
    // Held as a Ref so that a slot gone before landing is skipped.
    Ref<FruitTargetUI> target(&slot);
    // The middle point bends the path: from (0, 0) with dx -2 and dy 1.5, it passes (-2, 1.5).
    Tweens::Path(pooled->transform(), {from, {from.x + dx, from.y + dy, 0.0f}, to}, kFlightSeconds, 10)
        .SetEase(Ease::OutQuad)
        .OnComplete([target, value] {
            if (FruitTargetUI* s = target.Get()) s->SetCurrentFruit(value);
        });
    return true;
}
