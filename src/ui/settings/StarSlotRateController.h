#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine {
class ParticleSystem;
}
namespace Ombrix::Engine::UI {
class Button;
class Image;
class RectTransform;
}  // namespace Ombrix::Engine::UI

// One star of the rate popup: pressing it tells the popup its index; lit, its star grows in and sparkles.
class StarSlotRateController : public Ombrix::Engine::Component {
public:
    static constexpr float kLightDuration = 0.25f;

    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> mainBtn;
    // The lit star, scaled from 0 to 1 when lit.
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> selectedImage;
    std::vector<Ombrix::Engine::Ref<Ombrix::Engine::ParticleSystem>> listParticleSelect;
    // Small stars thrown out when lit (drawn in the canvas).
    std::vector<Ombrix::Engine::Ref<Ombrix::Engine::UI::Image>> listSparkle;
    int32_t index = 0;
    bool isActive = false;
    std::function<void(int32_t)> onPressed;

    // Unlit at once: star at scale 0, particles stopped.
    void ResetStar(int32_t newIndex);
    // Lights or dims with its animation (unscaled time); nothing when already so.
    void SetLit(bool lit);

    static StarSlotRateController* Build(Ombrix::Engine::UI::RectTransform* parent, float x, float size);

protected:
    void Start() override;

private:
    void Sparkle();
};
