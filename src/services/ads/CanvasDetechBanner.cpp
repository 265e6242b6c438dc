/*
 * Keeps UI panels clear of the banner ad by moving or insetting them as the banner comes and goes.
 * A panel is set up through one of two factory functions; after that, BannerShowing events lead to
 * CheckBanner, which does the layout. The last state is kept in a static flag shared by the
 * panels, so one created or enabled later can catch up without waiting for the next event.
 */
#include "services/ads/CanvasDetechBanner.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventDispatcherExtension.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;

CanvasDetechBanner* CanvasDetechBanner::AddMoving(UI::RectTransform* panel, Vector2 normal, Vector2 banner) {
    auto* c = panel->sceneObject()->AddComponent<CanvasDetechBanner>();
    c->rectTransform = Ref<UI::RectTransform>(panel);
    c->useForAnchor = true;
    c->anchorPosNormal = normal;
    c->anchorPosBanner = banner;
    // OnEnable may already have run inside AddComponent, before rectTransform was set, so an
    // active panel takes the state here. An inactive one takes it from OnEnable later.
    if (panel->sceneObject()->activeInHierarchy()) c->CheckBanner(isShowBanner);
    return c;
}

CanvasDetechBanner* CanvasDetechBanner::AddInset(UI::RectTransform* panel, float bottomInset,
                                                 float topInset) {
    auto* c = panel->sceneObject()->AddComponent<CanvasDetechBanner>();
    c->rectTransform = Ref<UI::RectTransform>(panel);
    c->bottom = bottomInset;
    c->top = topInset;
    if (panel->sceneObject()->activeInHierarchy()) c->CheckBanner(isShowBanner);
    return c;
}

void CanvasDetechBanner::OnEnable() {
    // A panel not yet named (added and then set up) takes the state when set up.
    if (rectTransform.Get()) CheckBanner(isShowBanner);
    EventDispatcherExtension::RegisterListener(this, EventID::BannerShowing,
                                               &CanvasDetechBanner::OnBannerShowing);
}

void CanvasDetechBanner::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::BannerShowing,
                                             &CanvasDetechBanner::OnBannerShowing);
}

void CanvasDetechBanner::OnBannerShowing(Component*, const Ombrix::EventPayload* payload) {
    if (const bool* shown = Ombrix::PayloadBool(payload, 0)) CheckBanner(*shown);
}

void CanvasDetechBanner::CheckBanner(bool isShow) {
    // Stored before the null check, so the shared state stays current even when this panel has no
    // rect.
    isShowBanner = isShow;
    UI::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    if (isShow) {
        if (useForAnchor) {
            rect->SetAnchoredPosition(anchorPosBanner);
        } else {
            rect->SetOffsetMin({0.0f, bottom});
            // The upper offset is measured downwards from the top anchor as a negative number: top
            // = 50 puts the edge at -50.
            rect->SetOffsetMax({0.0f, -top});
        }
    } else if (useForAnchor) {
        rect->SetAnchoredPosition(anchorPosNormal);
    }
}
