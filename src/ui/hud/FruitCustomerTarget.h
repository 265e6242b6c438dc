#pragma once

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "frame/EventDispatcher.h"

namespace Ombrix::Engine {
class SkeletonGraphic;
}
namespace Ombrix::Engine::UI {
class Text;
}

// One entry of the order in the customer's speech panel: the kind's icon in the worn skin and "xN". Pops in
// when the panel opens; redraws its icon on every skin change from its first frame on.
class FruitCustomerTarget : public Ombrix::Engine::Component {
public:
    // Distance between two entries in the speech bubble, reference units.
    static constexpr float kSpacing = 150.0f;
    Ombrix::Engine::Ref<Ombrix::Engine::SkeletonGraphic> skeletonGraphic;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> textTarget;
    int totalFruit = 0;
    int _idFruit = 6;

    void SetIconFruit(int idFruit);
    void SetTotalFruit(int total);
    // Only while active: the icon redrawn, the entry shrunk to nothing, then grown after `time` - 0.1 s.
    void SetAnimShow(float time);
    void AnimScale();

    void UpdateSkin(Ombrix::Engine::Component*, const Ombrix::EventPayload*) { SetIconFruit(_idFruit); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static Ombrix::Engine::Routine ScaleLater(FruitCustomerTarget* self, float delay);
    Ombrix::Engine::RoutineHandle showRoutine_;
    bool listening_ = false;
};
