/*
 * Runs the rating prompt: collects a star choice, opens the store page for a high one and records
 * that the player has rated. Each enabling clears the last choice, greys the rate button and plays
 * the show animation. Star presses arrive through the callbacks set in Start and update
 * starRateCount, a zero-based index on which the rate button's state and OnRateClick depend.
 */
#include "ui/settings/RatePopup.h"

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "data/tuning/StoreConfig.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/audio/AudioManager.h"
#include "ui/settings/StarSlotRateController.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::PopupAnimatorController;

std::string RatePopup::TunedStoreLink() {
    if (!RemoteTuning::IsInstanceValid()) return "";
    // The config can be null even when the tuning exists; both cases give an empty link, which
    // OnRateClick takes as nothing to open.
    auto config = RemoteTuning::Instance()->GetStoreConfig();
    return config ? config->GooglePlayLinkGame : "";
}

void RatePopup::Awake() {
    SingletonComponent::Awake();
    // A duplicate of the singleton stops here, before it sets anything up.
    if (isDuplicate()) return;
    // A source assigned earlier is kept; the tuning's link is only the default.
    if (!storeLink) storeLink = &RatePopup::TunedStoreLink;
    if (UI::Image* image = rateBtnImage.Get()) image->grayscale = false;
}

void RatePopup::Start() {
    if (UI::Button* b = rateBtn.Get()) b->onClick.AddListener([this] { OnRateClick(); });
    if (UI::Button* b = laterBtn.Get()) b->onClick.AddListener([this] { OnLaterClick(); });
    for (const auto& slot : listStarSlotRateControl)
        if (StarSlotRateController* star = slot.Get())
            star->onPressed = [this](int32_t i) { OnStarPressed(i); };
}

void RatePopup::OnEnable() {
    closing_ = false;
    starRateCount = -1;
    for (size_t i = 0; i < listStarSlotRateControl.size(); ++i)
        if (StarSlotRateController* star = listStarSlotRateControl[i].Get()) star->ResetStar(int32_t(i));
    // Needs starRateCount back at -1, or the button would still reflect the last showing's choice.
    RefreshRateButton();
    PlayShowAnimation();
    if (Ombrix::Audio::AudioManager::IsInstanceValid())
        Ombrix::Audio::AudioManager::Instance()->Shot(Ombrix::Audio::eSoundName::RateOpen);
    if (PopupAnimatorController* a = popupAnimatorController.Get()) a->OpenAnimator();
}

void RatePopup::OnDisable() {
    rateDoAnim.Kill();
}

void RatePopup::PlayShowAnimation() {
    // A running sequence is stopped and each scale put back to one below, so a punch cut off
    // halfway does not become a star's resting size.
    rateDoAnim.Kill();
    rateDoAnim = Tweens::NewSequence();
    for (size_t i = 0; i < listStarSlotRateControl.size(); ++i) {
        StarSlotRateController* star = listStarSlotRateControl[i].Get();
        if (!star) continue;
        Transform* t = star->transform();
        t->SetLocalScale(Vector3::One());
        // The stars start 0.09 s apart, star 0 at 0.3 and star 4 at 0.66, so the bounces of 0.35 s
        // overlap.
        rateDoAnim.Insert(0.3f + 0.09f * float(i), Tweens::PunchScale(t, {0.25f, 0.25f, 0.0f}, 0.35f, 6));
    }
    // Unscaled time lets the bounce play even while the game's time scale is zero.
    rateDoAnim.SetUnscaled();
}

void RatePopup::OnStarPressed(int32_t index) {
    starRateCount = index;
    // Lights the stars up to the pressed one and puts out the rest: index 2 lights 0, 1 and 2, so
    // pressing a lower star reduces the rating.
    for (size_t j = 0; j < listStarSlotRateControl.size(); ++j)
        if (StarSlotRateController* star = listStarSlotRateControl[j].Get())
            star->SetLit(int32_t(j) <= index);
    RefreshRateButton();
}

void RatePopup::RefreshRateButton() {
    bool chosen = starRateCount >= 0;
    if (UI::Button* b = rateBtn.Get()) b->interactable = chosen;
    if (UI::Image* image = rateBtnImage.Get()) image->grayscale = !chosen;
}

void RatePopup::OnRateClick() {
    if (closing_ || starRateCount < 0) return;
    // The index counts from zero, so above 2 means four or five stars; three stars, index 2, skip
    // the store.
    if (starRateCount > 2) {
        std::string link = storeLink ? storeLink() : "";
        if (link.empty())
            Log::Warning("RatePopup: no store link to open");
        else
            UrlOpener::Open(link);
    }
    // Reached after the missing-link warning too, so that case still counts as rated.
    if (GameData::IsInstanceValid()) GameData::Instance()->SetRated(true);
    Pop();
}

void RatePopup::OnLaterClick() {
    Pop();
}
