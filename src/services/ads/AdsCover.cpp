/*
 * Builds one canvas holding two hidden covers and hands references to them to the facade, which
 * from then on shows and hides them through ActiveLoading. Both covers come from the same helper
 * and differ in name and text.
 */
#include "services/ads/AdsCover.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/API.h"

using namespace Ombrix::Engine;

namespace {

UI::RectTransform* Stretched(const char* name, UI::RectTransform* parent) {
    auto* rect = UI::RectTransform::Create(name, parent);
    // Anchors on opposite corners with no size delta make the rectangle follow its parent's size.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// A dimmed screen with a rounded dark card in the middle and a white line on it.
UI::Text* Cover(const char* name, UI::RectTransform* parent, const std::string& term) {
    UI::RectTransform* root = Stretched(name, parent);
    auto* dim = root->sceneObject()->AddComponent<UI::Image>();
    dim->color = Color::FromHex(0x0E0B12, 0.72f);
    // The full-screen image takes the touches, which keeps them from the screens below.
    dim->raycastTarget = true;

    auto* card = UI::RectTransform::Create("Card", root);
    card->SetSizeDelta({640.0f, 220.0f});
    auto* face = card->sceneObject()->AddComponent<UI::Image>();
    face->shape = UI::ImageShape::RoundedRect;
    face->cornerRadius = 48.0f;
    face->color = Color::FromHex(0x1E1E24, 0.95f);
    face->outlineWidth = 3.0f;
    face->outlineColor = Color::FromHex(0xFFFFFF, 0.18f);

    UI::RectTransform* line = Stretched("Text", card);
    auto* text = line->sceneObject()->AddComponent<UI::Text>();
    text->color = Color::White();
    text->fontSize = 56.0f;
    text->bestFit = true;
    text->minSize = 28.0f;
    text->maxSize = 56.0f;
    // ActiveLoading looks for this component on the text's own object and sets the term through
    // it.
    line->sceneObject()->AddComponent<UI::Localize>()->SetTerm(term);
    root->sceneObject()->SetActive(false);
    // The caller gets the text and not the root, because the loading cover's line has to be
    // changed later.
    return text;
}

}  // namespace

void AdsCover::Build(API& api) {
    auto* root = UI::RectTransform::Create("Ads Cover Canvas");
    SceneObject* o = root->sceneObject();
    o->AddComponent<UI::Canvas>()->SetSorting("Default", kSortingOrder);
    o->AddComponent<UI::CanvasScaler>();
    UI::Text* adBreak = Cover("Ad Break", root, kAdBreakTerm);
    UI::Text* loading = Cover("Loading", root, API::kDefaultLoadingInfo);
    // The text sits in the card and the card in the cover's root, so two steps up reach the object
    // to switch on and off. An extra level inside Cover would break this.
    api.adBreakObj = Ref<SceneObject>(adBreak->sceneObject()->parent()->parent());
    api.loadingObj = Ref<SceneObject>(loading->sceneObject()->parent()->parent());
    api.loadingInfoText = Ref<UI::Text>(loading);
}
