#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "frame/SingletonComponent.h"
#include "ui/stack/AnimatedPopup.h"

class StarSlotRateController;

namespace Ombrix::Engine::UI {
class Button;
class Image;
class RectTransform;
}  // namespace Ombrix::Engine::UI
namespace Ombrix::UIManager {
class PopupAnimatorController;
}

// Asks for a rating of one to five stars. Rating with four or five opens the game's store page; any rating
// marks the game as rated, which ends the prompts; "later" just closes.
class RatePopup : public Ombrix::SingletonComponent<RatePopup, Ombrix::UIManager::AnimatedPopup> {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;

    Ref<Ombrix::Engine::UI::Button> rateBtn;
    Ref<Ombrix::Engine::UI::Button> laterBtn;
    // Grey until a star is chosen.
    Ref<Ombrix::Engine::UI::Image> rateBtnImage;
    std::vector<Ref<StarSlotRateController>> listStarSlotRateControl;
    // The highest chosen star, -1 for none.
    int32_t starRateCount = -1;
    // Played at each show: the stars bounce in turn.
    Ombrix::Engine::Sequence rateDoAnim;
    // Where the store page is; the tuning's store link unless replaced.
    std::function<std::string()> storeLink;

    static void Build(Ombrix::Engine::SceneObject& root);
    // The Android store link of the tuning (empty without tuning).
    static std::string TunedStoreLink();

    void OnStarPressed(int32_t index);
    void OnRateClick();
    void OnLaterClick();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshRateButton();
    void PlayShowAnimation();
};
