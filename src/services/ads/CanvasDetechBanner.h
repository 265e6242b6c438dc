#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"

namespace Ombrix::Engine::UI {
class RectTransform;
}

// On a panel that must not lie under the banner: while the banner shows, the panel is inset from the
// screen's edges (or, with `useForAnchor`, moved to `anchorPosBanner`); when it goes, a moved panel comes
// back to `anchorPosNormal` and an inset one keeps its insets. Follows EventID::BannerShowing while active;
// a panel without `rectTransform` is left alone.
class CanvasDetechBanner : public Ombrix::Engine::Component {
public:
    // Height of the banner on the 1080 x 1920 canvas, the bottom inset a panel needs.
    static constexpr float kBannerHeight = 160.0f;
    // The banner state last seen, shared by every such panel.
    static inline bool isShowBanner = false;

    Ombrix::Engine::Ref<Ombrix::Engine::UI::RectTransform> rectTransform;
    // Insets in canvas units.
    float top = 0.0f;
    float bottom = 0.0f;
    Ombrix::Engine::Vector2 anchorPosBanner;
    Ombrix::Engine::Vector2 anchorPosNormal;
    bool useForAnchor = false;

    // A panel moved between two anchored positions.
    static CanvasDetechBanner* AddMoving(Ombrix::Engine::UI::RectTransform* panel,
                                         Ombrix::Engine::Vector2 normal, Ombrix::Engine::Vector2 banner);
    // A stretched panel inset by `bottomInset` and `topInset` while the banner shows.
    static CanvasDetechBanner* AddInset(Ombrix::Engine::UI::RectTransform* panel, float bottomInset,
                                        float topInset);

    void OnEnable() override;
    void OnDisable() override;
    void CheckBanner(bool isShow);

private:
    void OnBannerShowing(Ombrix::Engine::Component* sender, const Ombrix::EventPayload* payload);
};
