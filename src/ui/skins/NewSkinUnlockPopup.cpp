/*
 * Shows what reaching the next theme brings: a new skin, or coins in its place. Build lays both
 * views on the same spot, and OnEnable asks SkinRules for the result, keeps it in `reached` and
 * switches one view on. isSelectCoin and getWithAds then steer the two buttons. Without the ad
 * setting, ContinueClick pays the coins; with it, RewardClick pays coins or skin after a watched
 * ad, and continuing merely closes.
 */
#include "ui/skins/NewSkinUnlockPopup.h"

#include <string>

#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphicView.h"
#include "engine/ui/Text.h"
#include "gameplay/GameFeedback.h"
#include "services/ads/API.h"
#include "services/analytics/ScreenAnalytics.h"
#include "services/analytics/TrackingManager.h"
#include "ui/home/HomeMenuArt.h"
#include "ui/kit/FruitIcon.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using UI::RectTransform;
using F = UIFactory;
using P = UIPalette;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Audio::eSoundName;

namespace {
// The fruits that show a skin off: a small, a middle and a large kind.
constexpr int kShowKinds[] = {2, 5, 8};
}  // namespace

void NewSkinUnlockPopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<RectTransform>();
    screen->Stretch();
    auto* popup = root.AddComponent<NewSkinUnlockPopup>();
    // The back key stops here until the continue button is in.
    Ombrix::UIManager::AndroidBackButton::Sink(root);
    popup->uiType = Ombrix::UIManager::eUIType::Popup;
    Ombrix::Analytics::ScreenAnalytics::AddScreen(root, AnalyticID::ScreenID::newSkinPopup);
    F::Shape(F::Fill("Dim", screen), ImageShape::Rect, P::dim);
    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 1000.0f}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    popup->objMain = panel;
    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {}, {640.0f, 130.0f}, P::peachDeep, 65.0f,
                                 8.0f, P::woodDark, 10.0f);
    F::TermLabel(F::Fill("Text", ribbon->rectTransform()), "NEW SKIN", 66.0f, P::white, P::woodDark, 7.0f);

    // Shares its centre with the "Coins" group below, so only one of the two may be active at a
    // time.
    auto* skin = F::Rect("Skin", panel, {0.5f, 0.5f}, {0.0f, 60.0f}, {800.0f, 600.0f});
    auto* rays = F::Shape(F::Rect("Rays", skin, {0.5f, 0.5f}, {}, {620.0f, 620.0f}), ImageShape::Star,
                          P::gold.WithAlpha(0.3f));
    rays->starPoints = 12;
    rays->starInnerRatio = 0.55f;
    rays->raycastTarget = false;
    auto* mascot = F::Rect("Mascot", skin, {0.5f, 0.5f}, {0.0f, 90.0f}, {300.0f, 300.0f});
    auto* mascotSke = mascot->sceneObject()->AddComponent<SkeletonGraphic>("skeletons/mascot.json", "S0");
    mascotSke->unitScale = 300.0f / 3.0f;
    // Keeps the mascot moving while the game's time scale is 0.
    mascotSke->unscaledTime = true;
    mascotSke->startingAnimation = "idle";
    mascot->sceneObject()->AddComponent<UI::SkeletonGraphicView>();
    // The mascot must go in first: OnEnable gives entry 0 a whole skin and dresses the later
    // entries as fruits.
    popup->listSkin.push_back(mascotSke);
    // Three cells at x -210, 0 and 210, with fruit sizes 190, 210 and 230, growing to the right
    // like the kinds in kShowKinds.
    for (int i = 0; i < 3; ++i) {
        auto* cell = F::Rect("Fruit" + std::to_string(i), skin, {0.5f, 0.5f},
                             {(float(i) - 1.0f) * 210.0f, -180.0f}, {170.0f, 170.0f});
        popup->listSkin.push_back(FruitIcon::Make(cell, "Fruit", 190.0f + float(i) * 20.0f));
    }
    popup->skinUnlockObj = skin->sceneObject();

    auto* coins = F::Rect("Coins", panel, {0.5f, 0.5f}, {0.0f, 60.0f}, {600.0f, 300.0f});
    auto* coin = F::Rect("Coin", coins, {0.5f, 0.5f}, {-130.0f, 0.0f}, {180.0f, 180.0f});
    F::Shape(coin, ImageShape::Circle, P::gold, 0.0f, 12.0f, P::goldDark)->raycastTarget = false;
    F::StarIcon(coin, {}, 90.0f, P::goldDark, P::goldDark);
    popup->textCoin = F::Label(F::Rect("Amount", coins, {0.5f, 0.5f}, {100.0f, 0.0f}, {300.0f, 140.0f}), "+0",
                               110.0f, P::peachDeep, P::woodDark, 8.0f);
    popup->coinObj = coins->sceneObject();
    // Starts hidden; OnEnable picks the view once the result is known.
    coins->sceneObject()->SetActive(false);

    popup->getRewardBtn =
        HomeMenuArt::PillButton("GetReward", panel, {0.5f, 0.0f}, {0.0f, 250.0f}, {520.0f, 150.0f},
                                Color::FromHex(0xFFB84D), Color::FromHex(0xC07A20), "GET SKIN", 60.0f);
    auto* play = F::Rect("AdIcon", dynamic_cast<RectTransform*>(popup->getRewardBtn->transform()),
                         {0.0f, 0.5f}, {70.0f, 4.0f}, {60.0f, 60.0f});
    UI::Image* triangle = F::Shape(play, ImageShape::Star, P::white);
    // A three-pointed star with inner ratio 0.5 is a plain triangle, because a regular triangle's
    // edge midpoints lie at half the radius of its corners. The quarter turn below makes it a play
    // sign.
    triangle->starPoints = 3;
    triangle->starInnerRatio = 0.5f;
    triangle->raycastTarget = false;
    play->SetLocalRotation(-90.0f);
    popup->btnTapToContinue =
        HomeMenuArt::PillButton("Continue", panel, {0.5f, 0.0f}, {0.0f, 100.0f}, {480.0f, 110.0f},
                                Color::FromHex(0x79C75A), Color::FromHex(0x3E8A36), "TAP TO CONTINUE", 44.0f);
    Ombrix::Analytics::ScreenAnalytics::AddButton(*popup->btnTapToContinue->sceneObject(),
                                                  AnalyticID::ScreenID::newSkinPopup,
                                                  AnalyticID::ButtonID::continues);
    // From here the back key has the continue button to act on, in place of the sink set at the
    // start.
    Ombrix::UIManager::AndroidBackButton::On(popup->btnTapToContinue.Get());
    popup->popupAnimatorController =
        F::PopupAnimator(root, screen, dynamic_cast<RectTransform*>(F::HolderOf(face)->transform()));
}

void NewSkinUnlockPopup::Start() {
    if (auto* b = btnTapToContinue.Get()) b->onClick.AddListener([this] { ContinueClick(); });
    if (auto* b = getRewardBtn.Get()) b->onClick.AddListener([this] { RewardClick(); });
}

void NewSkinUnlockPopup::OnEnable() {
    // Both click handlers return early while this is set, so a popup shown again would not react
    // without the reset.
    closing_ = false;
    // Falls back to no ads when the tuning is missing, so a value from an earlier show cannot
    // linger.
    getWithAds = false;
    if (RemoteTuning* tuning = RemoteTuning::TryInstance())
        getWithAds = tuning->GetSkinConfig()->UnlockSkinThemeWithAds;
    GameFeedback::Shot(eSoundName::YahooVoice);
    GameFeedback::Shot(eSoundName::Congratulations);
    if (RectTransform* main = objMain.Get()) {
        // Ends a tween left from an earlier show before the scale is set to zero, or the two would
        // fight over it.
        Tweens::Kill(main);
        main->SetLocalScale({0.0f, 0.0f, 1.0f});
        Tweens::Scale(main, 1.0f, 0.3f).SetEase(Ease::OutBack).SetUnscaled();
    }
    if (UI::Button* b = btnTapToContinue.Get()) {
        Tweens::Kill(b->transform());
        b->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
        // The button waits out kContinueDelay and grows for 0.3 seconds, so it takes presses after
        // about 3.3 seconds. Unscaled time lets this run even when the game is paused by its time
        // scale.
        b->interactable = false;
        // The tween may finish after the button is gone, so the callback looks it up through a
        // Ref.
        Ref<UI::Button> ref(b);
        Tweens::Scale(b->transform(), 1.0f, 0.3f)
            .SetDelay(kContinueDelay)
            .SetEase(Ease::OutBack)
            .SetUnscaled()
            .OnComplete([ref] {
                if (UI::Button* button = ref.Get()) button->interactable = true;
            });
    }
    // Needs getWithAds already read, as the setting is passed on to the rules. Everything below
    // draws from this result.
    reached = SkinRules::ReachNextTheme(getWithAds);
    // The ad offer stands only while something waits for it.
    if (UI::Button* reward = getRewardBtn.Get()) {
        reward->sceneObject()->SetActive(getWithAds && reached.reached);
        reward->interactable = true;
    }
    // Coins above zero mean the coin view; a result without coins, or no theme reached, leaves the
    // skin view.
    isSelectCoin = reached.reached && reached.coins > 0;
    if (SceneObject* o = coinObj.Get()) o->SetActive(isSelectCoin);
    if (SceneObject* o = skinUnlockObj.Get()) o->SetActive(!isSelectCoin);
    if (UI::Text* t = textCoin.Get()) t->text = "+" + std::to_string(reached.coins);
    if (!isSelectCoin) {
        const std::string skin = FruitIcon::SkinName(reached.skinId);
        for (size_t i = 0; i < listSkin.size(); ++i) {
            SkeletonGraphic* ske = listSkin[i].Get();
            if (!ske) continue;
            if (i == 0) {
                ske->SetSkins({skin});
            } else {
                // Entry 0 is the mascot, so fruits count from 1: entries 1, 2 and 3 show kinds 2,
                // 5 and 8, and a further one would start over at 2.
                FruitIcon::Dress(ske, kShowKinds[(i - 1) % 3], reached.skinId);
            }
        }
    }
    if (auto* animator = popupAnimatorController.Get()) animator->OpenAnimator();
}

void NewSkinUnlockPopup::ContinueClick() {
    if (closing_) return;
    // With the ad setting on, coins come only through RewardClick, so continuing leaves them
    // unpaid.
    if (isSelectCoin && !getWithAds) {
        // The coins are stored at once; their flight comes with the reward effects.
        if (GameData* data = GameData::TryInstance())
            data->AddCurrency(ItemResourceType::Coin, reached.coins);
        if (auto* tracking = Ombrix::Analytics::TrackingManager::TryInstance())
            tracking->TrackGameEconomy("Coin", reached.coins, AnalyticID::GameEconomyState::earn,
                                       AnalyticID::LocationTracking::new_skin_popup);
        // Marks the coins as paid, so a second click cannot add them again.
        isSelectCoin = false;
    }
    Pop();
}

void NewSkinUnlockPopup::RewardClick() {
    if (closing_ || !API::IsInstanceValid()) return;
    // Fixed before the ad starts, so the payout matches the place reported to the ad call even if
    // isSelectCoin changes meanwhile.
    const bool coins = isSelectCoin;
    API::Instance()->ShowReward(
        [this, coins](bool success) {
            // A failed or skipped ad leaves the offer in place.
            if (!success || closing_) return;
            if (coins) {
                if (GameData* data = GameData::TryInstance())
                    data->AddCurrency(ItemResourceType::Coin, reached.coins);
                isSelectCoin = false;
            } else if (GameData* data = GameData::TryInstance();
                       data && !data->CheckSkinUnlock(reached.skinId)) {
                // Reached only for a skin still locked; one already unlocked is not put on again,
                // and the popup closes either way.
                data->UnlockSkin(reached.skinId);
                SkinRules::Wear(reached.skinId);
            }
            Pop();
        },
        coins ? AnalyticID::LocationTracking::coin_reward_new_skin
              : AnalyticID::LocationTracking::skin_reward_new_skin);
}
