#pragma once

#include "data/ItemResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"

namespace Ombrix::Engine {
class SceneObject;
class Transform;
}  // namespace Ombrix::Engine
namespace Ombrix::Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Ombrix::Engine::UI

// A booster button of the HUD. It shows the count (a green badge), a "+" when none is left, or the mark of
// unlimited use with the time left; a tap uses one (or opens the offer when none is left and the booster is
// not unlimited). The shuffle rests under a sweeping cover for a moment after each use.
class AItem : public Ombrix::Engine::Component {
public:
    enum class TypeShowItem { Enable = 0, Disable = 1, Infinity = 2 };
    static constexpr float kShuffleCooldown = 1.5f;

    ItemResourceType typeItem = ItemResourceType::Knife;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> imgBGEnable, imgBGDisable;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> txtCountEnable, txtCountDisable;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> objInfinity;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> btnItem;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> objInfinityTime;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> txtInfinityTime;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> tutorial, handTutorial;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> effectUserPlate;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> imgsInteractableFalse;
    TypeShowItem shown = TypeShowItem::Enable;

    // Dresses a HUD booster button (badges, infinity mark, time, cover, highlight, lesson hand).
    static AItem* Attach(Ombrix::Engine::UI::Button& button, ItemResourceType type);

    void ItemClick();
    void ItemKnifeClick();
    void DisableEffectPlate();
    // The lesson's highlight and bobbing hand; ending it stops the bob and puts the hand back.
    void SetActiveTutorial();
    void EndTutorial();
    void SetInteractable(bool interactable);
    void Draw();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState(TypeShowItem state);
    // Stops the lesson hand's bob and puts it back where it began.
    Ombrix::Engine::Transform* RestHand();
    void OpenOffer();
    void UpdateItem(Ombrix::Engine::Component*, const Ombrix::EventPayload*);
    void UpdateTimeResourceUI(Ombrix::Engine::Component*, const Ombrix::EventPayload*);
    bool listening_ = false;
    float handRestY_ = 0.0f;
};
