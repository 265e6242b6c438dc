#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"

// An avatar that wears the fruits' skin: when shown, and on every skin change while shown, each of its two
// skeletons that is present puts on the worn skin.
class AvaFruitProgress : public Ombrix::Engine::Component {
public:
    Ombrix::Engine::Ref<Ombrix::Engine::SkeletonAnimation> skeleton;
    Ombrix::Engine::Ref<Ombrix::Engine::SkeletonGraphic> skeletonGraphic;

    void SetSkin();
    void UpdateSkin(Ombrix::Engine::Component*, const Ombrix::EventPayload*) { SetSkin(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
