/*
 * Chooses between two hint objects, switches them on or off, and remembers whether the game's
 * first drop has happened. Changes of visibility go through Show, which skips an object that is
 * not set.
 */
#include "gameplay/board/DropHint.h"

#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/locale/Localization.h"
#include "engine/render/TextRenderer.h"

using namespace Ombrix::Engine;

namespace {
bool Active(const Ref<SceneObject>& o) {
    const SceneObject* s = o.Get();
    return s && s->activeSelf();
}
}  // namespace

bool DropHint::CheckShowGameplayTut(bool levelMode, std::optional<float> screenBottomY) {
    if (levelMode || dropped_) {
        Show(false, false);
        return false;
    }
    const SceneObject* straight = gameplayTutStraight.Get();
    // With a reach of 5, a hint at y -4 is straight for a bottom edge at -8 and curved for one at
    // -10.
    const bool fits = !straight || !screenBottomY ||
                      std::fabs(straight->transform()->position().y - *screenBottomY) <= kStraightReach;
    Show(fits, !fits);
    return Showing();
}

bool DropHint::Dropped() {
    if (dropped_) return false;
    dropped_ = true;
    // Read before Show hides both forms, or the result would be false every time.
    const bool was = Showing();
    Show(false, false);
    return was;
}

bool DropHint::Showing() const {
    return Active(gameplayTutStraight) || Active(gameplayTutCurved);
}

void DropHint::Show(bool straight, bool curved) {
    for (auto [ref, on] :
         {std::pair{&gameplayTutStraight, straight}, std::pair{&gameplayTutCurved, curved}}) {
        SceneObject* o = ref->Get();
        if (!o) continue;
        if (auto* label = on ? o->GetComponentInChildren<TextRenderer>(true) : nullptr)
            label->text = Localization::Translate("DRAG FINGER TO MOVE FRUIT");
        if (o->activeSelf() != on) o->SetActive(on);
    }
}
