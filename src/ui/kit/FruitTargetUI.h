#pragma once

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"

namespace Ombrix::Engine {
class SceneObject;
class SkeletonGraphic;
}  // namespace Ombrix::Engine
namespace Ombrix::Engine::UI {
class Image;
class Text;
}  // namespace Ombrix::Engine::UI

// One entry of a customer's order: the kind's icon in the worn skin, "current/total" on a plate that reads
// not done, done (with a tick) or, on the loss popup, failed; and a glow shown when the level is won.
// Redraws its icon on every skin change from its first frame on.
class FruitTargetUI : public Ombrix::Engine::Component {
public:
    // Distance between two entries of the order bar, reference units.
    static constexpr float kSpacing = 200.0f;
    Ombrix::Engine::Ref<Ombrix::Engine::SkeletonGraphic> skeletonGraphic;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> progress;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> effectFruitDone;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> imgBGText;
    // The tick shown over the icon once the entry has its number.
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> doneMark;
    // The plate's three looks.
    Ombrix::Engine::Color spriteDone = Ombrix::Engine::Color::FromHex(0x8CCB5E);
    Ombrix::Engine::Color spriteNotDone = Ombrix::Engine::Color::FromHex(0xFFF3DC);
    Ombrix::Engine::Color spriteFail = Ombrix::Engine::Color::FromHex(0xF08A7E);
    int currentFruit = 0;
    int totalFruit = 0;
    int _idFruit = 6;

    void SetIconFruit(int idFruit);
    void SetTotalFruit(int total);
    void SetCurrentFruit(int current);
    void ShowTextProgress();
    void SetEffectDone(bool isShow);
    void SetSpriteInLose();
    bool IsDone() const { return currentFruit >= totalFruit; }

    void UpdateSkin(Ombrix::Engine::Component*, const Ombrix::EventPayload*) { SetIconFruit(_idFruit); }

protected:
    void Start() override;
    void OnEnable() override { SetIconFruit(_idFruit); }
    void OnDestroy() override;

private:
    bool listening_ = false;
};
