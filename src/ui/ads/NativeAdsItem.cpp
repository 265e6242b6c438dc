/*
 * Builds a native ad card and fills it from the shared ad loader. Build lays out the parts, keeps
 * references to those that change, and leaves the panel hidden. Enabling the item starts a routine
 * that polls the loader; once an ad is there, Fill shows the panel, copies the ad into the parts,
 * registers the views, reports the showing and requests another ad. The panel is a child of the
 * item's own object, so hiding it leaves the item active.
 */
#include "ui/ads/NativeAdsItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/API.h"
#include "services/ads/NativeAdsLoader.h"
#include "services/analytics/TrackingManager.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Analytics::TrackingManager;
using F = UIFactory;
using P = UIPalette;
using UI::ImageShape;
using UI::TextAnchor;

namespace {

constexpr Color kCard = Color::FromHex(0xFFFCF4);
constexpr Color kBadge = Color::FromHex(0xF2C14E);
constexpr Color kInk = Color::FromHex(0x26262E);
constexpr Color kAction = Color::FromHex(0x3D8BD9);

// Turns raycasts off, which an ad picture needs so that touches pass to what lies beneath.
UI::Image* Picture(UI::RectTransform* rect, ImageShape shape, Color color, float corner = 0.0f) {
    UI::Image* image = F::Shape(rect, shape, color, corner);
    image->raycastTarget = false;
    return image;
}

// `size` is both the starting and the largest font size; a long ad text may shrink to 18 to fit
// its width.
UI::Text* Plain(UI::RectTransform* rect, float size, Color color, TextAnchor alignment) {
    auto* text = rect->sceneObject()->AddComponent<UI::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    text->shrinkToWidth = true;
    text->minSize = 18.0f;
    text->maxSize = size;
    text->raycastTarget = false;
    return text;
}

}  // namespace

// Offsets are measured to the centre of each part. With a height of 200 the icon is 160 wide and
// centred at x = 110, so it covers 30 to 190, and the texts start at 210.
NativeAdsItem* NativeAdsItem::Build(UI::RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                                    LocationTracking where) {
    auto* root = F::Rect("NativeAd", parent, anchor, position, size);
    auto* item = root->sceneObject()->AddComponent<NativeAdsItem>();
    item->location = where;
    auto* panel = F::Fill("Panel", root);
    item->adNativePanel = Ref<SceneObject>(panel->sceneObject());
    UI::Image* card = Picture(panel, ImageShape::RoundedRect, kCard, 28.0f);
    card->outlineWidth = 4.0f;
    card->outlineColor = P::woodLight;
    const float h = size.y;
    // The icon on the left, the texts in the middle, the call to action on the right.
    auto* icon = F::Rect("Icon", panel, {0.0f, 0.5f}, {h * 0.5f + 10.0f, 0.0f}, {h - 40.0f, h - 40.0f});
    item->adIcon = Ref<UI::Image>(Picture(icon, ImageShape::RoundedRect, P::leaf, 22.0f));
    // Lies on the icon's rectangle, clear and inactive, until Fill gets an ad that carries images.
    auto* content = F::Rect("Image", panel, {0.0f, 0.5f}, {h * 0.5f + 10.0f, 0.0f}, {h - 40.0f, h - 40.0f});
    item->adImageContent = Ref<UI::Image>(Picture(content, ImageShape::RoundedRect, Color::Clear(), 22.0f));
    content->sceneObject()->SetActive(false);
    const float textLeft = h + 10.0f;
    // Keeps 250 units free on the right for the button, which is 220 wide and centred 135 from the
    // edge, so it reaches 245 inwards. For a 900 by 200 card the texts run from 210 to 650 and the
    // button starts at 655.
    const float textWidth = size.x - textLeft - 250.0f;
    auto* headline = F::Rect("Headline", panel, {0.0f, 0.5f}, {textLeft + textWidth * 0.5f, h * 0.14f},
                             {textWidth, h * 0.36f});
    item->adHeadline = Ref<UI::Text>(Plain(headline, 40.0f, kInk, TextAnchor::MiddleLeft));
    auto* advertiser = F::Rect("Advertiser", panel, {0.0f, 0.5f}, {textLeft + textWidth * 0.5f, -h * 0.2f},
                               {textWidth, h * 0.26f});
    item->adAdvertiser = Ref<UI::Text>(Plain(advertiser, 30.0f, P::textDark, TextAnchor::MiddleLeft));
    auto* action = F::Rect("CallToAction", panel, {1.0f, 0.5f}, {-135.0f, -8.0f}, {220.0f, h * 0.46f});
    Picture(action, ImageShape::RoundedRect, kAction, h * 0.2f);
    item->adCallToAction =
        Ref<UI::Text>(Plain(F::Fill("Text", action, 8.0f), 34.0f, Color::White(), TextAnchor::MiddleCenter));
    // The ad mark in the top-left corner and the AdChoices mark in the top-right one.
    auto* badge = F::Rect("AdBadge", panel, {0.0f, 1.0f}, {34.0f, -22.0f}, {56.0f, 34.0f});
    Picture(badge, ImageShape::RoundedRect, kBadge, 8.0f);
    Plain(F::Fill("Text", badge), 24.0f, kInk, TextAnchor::MiddleCenter)->text = "Ad";
    auto* choices = F::Rect("AdChoices", panel, {1.0f, 1.0f}, {-24.0f, -22.0f}, {30.0f, 30.0f});
    item->adChoices = Ref<UI::Image>(Picture(choices, ImageShape::Circle, kAction.WithAlpha(0.8f)));
    // Hidden last, once every part is in place; Fill is what shows it.
    panel->sceneObject()->SetActive(false);
    return item;
}

// Each enabling starts from an unfilled, hidden panel, so the previous ad does not show while a
// new one is awaited.
void NativeAdsItem::OnEnable() {
    filled_ = false;
    if (SceneObject* panel = adNativePanel.Get()) panel->SetActive(false);
    Log::Info("Native ad item enable.");
    // Not allowed yet: the panel stays hidden, and the item stays active so that its next showing (a
    // later level, the popup's next opening) asks again.
    API* api = API::TryInstance();
    if (!api || !api->CanShowNative()) return;
    StartRoutine(WaitForAd(this));
}

// A loader that does not exist yet counts as having no ad, so the routine keeps waiting through
// both states without a time limit.
Routine NativeAdsItem::WaitForAd(NativeAdsItem* self) {
    co_await WaitUntil{[] {
        NativeAdsLoader* loader = NativeAdsLoader::TryInstance();
        return loader && loader->HasAd();
    }};
    self->Fill();
}

// The loader is looked up again here rather than handed over by the routine; without one the panel
// stays hidden and filled_ stays false.
void NativeAdsItem::Fill() {
    NativeAdsLoader* loader = NativeAdsLoader::TryInstance();
    if (!loader) return;
    if (SceneObject* panel = adNativePanel.Get()) panel->SetActive(true);
    // HasAd may be true while TakeAd returns null. That is the placeholder case below, and it
    // counts as filled too.
    NativeAds::AdPtr ad = loader->TakeAd();
    filled_ = true;
    UI::Text* headline = adHeadline.Get();
    UI::Text* action = adCallToAction.Get();
    UI::Text* advertiser = adAdvertiser.Get();
    if (!ad) {
        // The development host's placeholder: our own art and texts, no service to tell.
        if (headline) headline->text = kPlaceholderHeadline;
        if (action) action->text = kPlaceholderCallToAction;
        if (advertiser) advertiser->text = kPlaceholderAdvertiser;
        // Leaves before view registration, tracking and the next request, which are meant for real
        // ads only.
        return;
    }
    if (UI::Image* icon = adIcon.Get(); icon && ad->icon) {
        icon->sprite = ad->icon;
        // Build tinted the empty icon green; white lets the sprite show in its own colours.
        icon->color = Color::White();
    }
    if (UI::Image* marks = adChoices.Get(); marks && ad->adChoices) {
        marks->sprite = ad->adChoices;
        marks->color = Color::White();
    }
    if (headline) headline->text = ad->headline;
    if (action) action->text = ad->callToAction;
    if (advertiser) advertiser->text = ad->advertiser;
    // Only the first image is used. The object was built inactive and clear, so it needs both the
    // white tint and the activation to be seen.
    if (UI::Image* image = adImageContent.Get(); image && !ad->images.empty()) {
        image->sprite = ad->images.front();
        image->color = Color::White();
        image->sceneObject()->SetActive(true);
    }
    // Runs after the parts are filled, and passes the role names whether or not the ad supplied
    // that part.
    for (const char* role : {"icon", "headline", "call_to_action", "advertiser", "ad_choices", "image"})
        NativeAds::RegisterView(ad, role);
    if (TrackingManager* t = TrackingManager::TryInstance())
        t->TrackAds(AnalyticID::AdsType::native, AnalyticID::MonetizationState::show_success, location);
    // Asked for only after TakeAd has handed over the current ad, so that a later showing can find
    // one ready.
    loader->RequestNativeAd(location);
}
