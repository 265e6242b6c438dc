/*
 * Works out the coins of a won level, animates the popup in, pays, shows the progress toward the
 * next theme and leaves for the next level or home. OnEnable resets the state of the show and
 * starts staggered tweens; the home button arrives last of the buttons, and its tween pays the
 * base reward. A click on a leaving button may pay sooner, so GetCoin keeps one flag per payment
 * to pay each just once. Controls that the layout lacks are skipped.
 */
#include "ui/win/WinPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/ThemeInfo.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/level/LevelOrders.h"
#include "services/ads/API.h"
#include "services/analytics/TrackingManager.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Audio::eSoundName;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;

namespace {
GameWatermelonManager* Flow() {
    return GameWatermelonManager::TryInstance();
}
GameData* Data() {
    return GameData::TryInstance();
}
// Null when the config or its theme table is missing; SetThemeIcon then hides the progress group.
const std::vector<AThemeData>* Themes() {
    GameConfig* config = GameConfig::TryInstance();
    return config && config->themeInfo ? &config->themeInfo->listTheme : nullptr;
}
void Show(const Ref<SceneObject>& object, bool value) {
    if (SceneObject* o = object.Get()) o->SetActive(value);
}
constexpr float kPopTime = 0.3f;
}  // namespace

// One set of hooks shared by every popup, made at first use. A hook may be unset, so it is tested
// before each call.
WinPopupHost& WinPopup::Host() {
    static WinPopupHost host;
    return host;
}

int32_t WinPopup::CoinRewardFor(const FruitOrder& order, float multiplier) {
    int32_t sum = 0;
    for (const AFruitOrder& entry : order.listFruitOrder) {
        // Kinds outside 2 to 30 are skipped, which keeps the exponent below within 0 to 28.
        if (entry.idFruit < 2 || entry.idFruit > 30 || entry.number <= 0) continue;
        // Each kind is worth twice the one before: three of kind 5 give 3 x 8 = 24 and one of kind
        // 2 adds 1. At a multiplier of 1.5 the 25 become 37.5, paid as 37.
        sum += entry.number * int32_t(std::pow(2.0f, float(entry.idFruit - 2)));
    }
    return int32_t(std::trunc(multiplier * float(sum)));
}

void WinPopup::Start() {
    // Hooked up here and not in OnEnable, which runs at each activation and would add the handlers
    // again, so that one click would run them several times.
    if (Button* b = nextLevelButton.Get()) b->onClick.AddListener([this] { NextLevelClick(); });
    if (Button* b = classicModeButton.Get()) b->onClick.AddListener([this] { ClassicModeClick(); });
    if (Button* b = homeBtn.Get()) b->onClick.AddListener([this] { HomeClick(); });
    if (Button* b = rewardLevelButton.Get()) b->onClick.AddListener([this] { RewardAgainClick(); });
    GameFeedback::Shot(eSoundName::Victory);
}

void WinPopup::OnEnable() {
    // Reset for each show, or a popup enabled again would ignore its buttons or refuse to pay.
    closing_ = false;
    paid = paidAgain = waitingForAd_ = false;
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateSkin, &WinPopup::SetThemeIconListener);
    // The level just won: the flow has moved the level number on already.
    coinEarnEndLevel = 1.0f;
    if (RemoteTuning* tuning = RemoteTuning::TryInstance())
        coinEarnEndLevel = tuning->GetGameRemote()->CoinEarnEndLevel;
    const std::vector<FruitOrder> levels = LevelOrders::Levels();
    GameWatermelonManager* flow = Flow();
    const int won = flow ? flow->levelWon : 0;
    // levelWon counts from 1, so level 1 reads levels[0]. Zero, or a number past the end of the
    // list, pays nothing.
    coinRewardLevel =
        won >= 1 && won <= int(levels.size()) ? CoinRewardFor(levels[size_t(won - 1)], coinEarnEndLevel) : 0;
    if (auto* t = textCoinRewardLevel.Get()) t->text = "+" + std::to_string(coinRewardLevel);
    // Doubled in 64 bits, because a reward of 2^30 or more would overflow an int32 here.
    if (auto* t = textCoinRewardLevelX2.Get()) t->text = std::to_string(2 * int64_t(coinRewardLevel));
    if (auto* t = coinText.Get(); t && Data()) t->text = std::to_string(Data()->Coin());

    // The popup's own title takes the place of the HUD's.
    if (GameplayMenu* menu = GameplayMenu::TryInstance()) menu->SetTitleVictory(false);
    OpeningEffect();
    DressCustomer();
    if (RectTransform* center = objCenterSkin.Get()) {
        // A tween left from an earlier show would pull against the new one, so it goes before the
        // scale is reset.
        Tweens::Kill(center);
        center->SetLocalScale({0.0f, 0.0f, 1.0f});
        Tweens::Scale(center, 1.0f, kPopTime).SetDelay(0.5f).SetEase(Ease::OutBack).SetUnscaled();
    }
    if (RectTransform* coins = objCoinLevel.Get()) {
        Tweens::Kill(coins);
        coins->SetLocalScale({0.0f, 0.0f, 1.0f});
        Tweens::Scale(coins, 1.0f, kPopTime).SetDelay(1.0f).SetEase(Ease::OutBack).SetUnscaled();
    }
    for (Button* b : {nextLevelButton.Get(), classicModeButton.Get(), homeBtn.Get()}) {
        if (!b) continue;
        Tweens::Kill(b->transform());
        b->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
        // Stays off until the tween from PopIn ends; ButtonsReady, and through it IsOpening, reads
        // this state.
        b->interactable = false;
    }
    // The reward again, unless the tuning's least reward is not reached (a reward of nothing never shows it).
    if (Button* again = rewardLevelButton.Get()) {
        RemoteTuning* tuning = RemoteTuning::TryInstance();
        const int32_t least = tuning ? tuning->GetVictoryConfig()->MinCoinCanReward : 0;
        const bool offered = coinRewardLevel > 0 && coinRewardLevel >= least;
        again->sceneObject()->SetActive(offered);
        if (RectTransform* coins = objCoinLevel.Get())
            coins->SetAnchoredPositionX(offered ? kRewardAsideX : 0.0f);
        if (offered) {
            Tweens::Kill(again->transform());
            again->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
            again->interactable = false;
            PopIn(again, 1.25f, false);
        }
    }
    // Next and classic are in after 1.5 + 0.3 = 1.8 seconds and home after 2.05. Only home passes
    // true, so its arrival triggers the base payment.
    PopIn(nextLevelButton.Get(), 1.5f, false);
    PopIn(classicModeButton.Get(), 1.5f, false);
    PopIn(homeBtn.Get(), 1.75f, true);
    SetThemeIcon();
    if (auto* animator = popupAnimatorController.Get()) animator->OpenAnimator();
    GameFeedback::Shot(eSoundName::NewHighScore);
}

void WinPopup::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateSkin, &WinPopup::SetThemeIconListener);
    if (RectTransform* t = titleRect.Get()) Tweens::Kill(t);
    if (RectTransform* t = titleTextRect.Get()) Tweens::Kill(t);
}

void WinPopup::OpeningEffect() {
    RectTransform* title = titleRect.Get();
    RectTransform* text = titleTextRect.Get();
    if (!title || !text) return;
    Tweens::Kill(title);
    Tweens::Kill(text);
    title->SetAnchoredPosition({0.0f, 300.0f});
    // Waits to the left by the title's width plus 100: for a title 600 wide it starts at -700.
    text->SetAnchoredPositionX(-100.0f - title->rect().width);
    // The slide begins only when the title has landed, so the text is held by a Ref and looked up
    // again at that time.
    Ref<RectTransform> slide(text);
    UI::UITweens::AnchorPosY(title, -230.0f, 0.5f).SetEase(Ease::OutBack).SetUnscaled().OnComplete([slide] {
        if (RectTransform* t = slide.Get())
            UI::UITweens::AnchorPosX(t, 0.0f, 0.5f).SetEase(Ease::OutBack).SetUnscaled();
    });
    if (SkeletonGraphic* ske = skeletonTitle.Get(); ske && ske->valid() && ske->HasAnimation("animation")) {
        // The entry plays once, with the looping idle queued behind it on the same track.
        ske->state()->SetAnimation(0, "animation", false);
        ske->state()->AddAnimation(0, "idle", true, 0.0f);
    }
}

void WinPopup::DressCustomer() {
    SkeletonGraphic* ske = skeleton.Get();
    if (!ske) return;
    // Customer 1 is the capybara, which also stands in when the host gives no hook; any other id
    // gets the hippo.
    const bool capybara = Host().idCustomer ? Host().idCustomer() == 1 : true;
    const char* path = capybara ? "skeletons/capybara.json" : "skeletons/hippo.json";
    if (!ske->SetSkeletonData(path, {"default"})) return;
    static const char* kDances[] = {"dance", "dance2", "dance3", "dance4"};
    // The hippo draws from the first three dances only. Range has to leave out its upper end,
    // since index 4 lies past kDances.
    const int dance = Random::Range(0, capybara ? 4 : 3);
    if (ske->HasAnimation(kDances[dance])) ske->state()->SetAnimation(0, kDances[dance], true);
}

void WinPopup::PopIn(Button* button, float delay, bool payWhenIn) {
    if (!button) {
        // The payment hangs on the arrival of this button, so without the button it is made at
        // once instead of being lost.
        if (payWhenIn) GetCoin();
        return;
    }
    Ref<Button> ref(button);
    Tweens::Scale(button->transform(), 1.0f, kPopTime)
        .SetDelay(delay)
        .SetEase(Ease::OutBack)
        .SetUnscaled()
        .OnComplete([this, ref, payWhenIn] {
            if (Button* b = ref.Get()) b->interactable = true;
            if (payWhenIn) GetCoin();
        });
}

bool WinPopup::IsOpening() const {
    return AnimatedPopup::IsOpening() || !ButtonsReady();
}

bool WinPopup::ButtonsReady() const {
    // A missing button counts as ready. Classic is not asked, as it comes in on the same delay as
    // next. While closing_ is set the answer is false, which makes IsOpening true again.
    for (Button* b : {nextLevelButton.Get(), homeBtn.Get()})
        if (b && !b->IsInteractable()) return false;
    return !closing_;
}

void WinPopup::GetCoin(bool isReward) {
    // The reference picks the flag of this payment, so the base reward and the one for the ad do
    // not block each other.
    bool& done = isReward ? paidAgain : paid;
    if (done) return;
    // Marked before the coins are added. The home tween and a click can both get here, and
    // whichever comes second returns above.
    done = true;
    GameData* data = Data();
    if (!data) return;
    // The coins are stored at once; the flight to the counter comes with the reward effects.
    data->AddCurrency(ItemResourceType::Coin, coinRewardLevel);
    if (auto* t = coinText.Get()) t->text = std::to_string(data->Coin());
    GameFeedback::Shot(eSoundName::CollectCoin);
    if (auto* tracking = Ombrix::Analytics::TrackingManager::TryInstance())
        tracking->TrackGameEconomy("Coin", coinRewardLevel, AnalyticID::GameEconomyState::earn,
                                   isReward ? AnalyticID::LocationTracking::bonus_x2_reward_victory
                                            : AnalyticID::LocationTracking::victory_popup);
}

void WinPopup::SetThemeIcon() {
    const std::vector<AThemeData>* themes = Themes();
    GameData* data = Data();
    RectTransform* group = objProgressTheme.Get();
    if (!themes || themes->empty() || !data || !group) {
        if (group) group->sceneObject()->SetActive(false);
        return;
    }
    // The stored theme is held within the list, so the index is valid even if the list is shorter
    // than expected.
    const int current = std::clamp(int(data->CurrentTheme()), 0, int(themes->size()) - 1);
    const AThemeData& now = (*themes)[size_t(current)];
    if (auto* pre = imgIconThemePre.Get())
        pre->color = Color::FromHex(ThemeInfo::ParseColor(now.iconLightTheme, 0xFFFFFF));
    // The last theme has no next one to fill toward, so the group is hidden.
    if (current + 1 >= int(themes->size())) {
        group->sceneObject()->SetActive(false);
        return;
    }
    const AThemeData& next = (*themes)[size_t(current + 1)];
    if (auto* nextIcon = imgIconThemeNext.Get())
        nextIcon->color = Color::FromHex(ThemeInfo::ParseColor(next.iconDaskTheme, 0x808080));
    // At least 1, so the division for the step works even when both themes unlock at the same
    // level.
    const int n = std::max(1, next.levelUnlock - now.levelUnlock);
    // With themes at levels 10 and 15, n is 5 and a step is 440 / 5 = 88. At unlocked level 14, v
    // is 14 - 10 - 1 = 3, so the bar grows from 176 to 264 and the text reads 3/5. Zero or less
    // leaves the bar empty.
    const int v = data->LevelUnlockedInModeLevel() - now.levelUnlock - 1;
    const float step = kBarWidth / float(n);
    const float from = v > 0 ? step * float(v - 1) : 0.0f;
    const float to = v > 0 ? step * float(std::min(v, n)) : 0.0f;
    if (auto* t = textProgress.Get()) t->text = std::to_string(std::clamp(v, 0, n)) + "/" + std::to_string(n);
    SetProgress(from, to, v >= n);
}

void WinPopup::SetProgress(float from, float to, bool full) {
    RectTransform* group = objProgressTheme.Get();
    RectTransform* fill = fillProgress.Get();
    group->sceneObject()->SetActive(true);
    // An UpdateSkin event can bring this here again in the middle of the pop, so the running tween
    // is dropped and the scale starts over.
    Tweens::Kill(group);
    group->SetLocalScale({0.0f, 0.0f, 1.0f});
    Ref<RectTransform> fillRef(fill);
    Tweens::Scale(group, 1.0f, kPopTime)
        .SetDelay(0.5f)
        .SetEase(Ease::OutBack)
        .SetUnscaled()
        .OnComplete([this, fillRef, from, to, full] {
            RectTransform* bar = fillRef.Get();
            // Checked before the click block goes up, as without a bar no tween would follow to
            // take the block down again.
            if (!bar) return;
            // Up from 0.8 seconds, when the group has popped in, until the bar is done at 0.8 +
            // 1.0 + 0.3 = 2.1. That is just after the home button arrives.
            Show(blockClickObj, true);
            Tweens::Kill(bar);
            bar->SetSizeDelta({from, kBarHeight});
            UI::UITweens::SizeDelta(bar, {to, kBarHeight}, 0.3f)
                .SetDelay(1.0f)
                .SetEase(Ease::Linear)
                .SetUnscaled()
                .OnComplete([this, full] {
                    Show(blockClickObj, false);
                    // Pushed only after the fill has been seen to finish, with the click block
                    // already off.
                    if (full)
                        if (CanvasManager* screens = CanvasManager::TryInstance())
                            screens->Push(eUIName::NewSkinUnlockPopup);
                });
        });
}

void WinPopup::NextLevelClick() {
    if (closing_) return;
    // Next takes presses from 1.8 seconds but the home tween pays at 2.05, so a quick click has to
    // pay here. If the coins are already paid this does nothing.
    GetCoin();
    if (GameWatermelonManager* flow = Flow()) flow->ReloadLevel(true, true, false);
    Pop();
}

void WinPopup::RewardAgainClick() {
    // waitingForAd_ holds off a second request while an ad is pending, and paidAgain holds it off
    // once one has paid.
    if (closing_ || waitingForAd_ || paidAgain) return;
    API* api = API::TryInstance();
    if (!api) return;
    waitingForAd_ = true;
    // The ad may answer after the popup is gone, so the callback holds a Ref and not the bare
    // pointer.
    Ref<WinPopup> self(this);
    api->ShowReward(
        [self](bool success) {
            WinPopup* popup = self.Get();
            if (!popup) return;
            // Cleared before the result is looked at, so that after a skipped or failed ad the
            // player can ask again.
            popup->waitingForAd_ = false;
            if (!success) return;
            popup->GetCoin(true);
            if (GameWatermelonManager* flow = Flow()) flow->ReloadLevel(true, true, false);
            // Only the offer disappears. The popup stays open, and the base reward still comes
            // from the home tween or a leaving click.
            if (Button* again = popup->rewardLevelButton.Get()) again->sceneObject()->SetActive(false);
        },
        AnalyticID::LocationTracking::continue_new_fruit);
}

void WinPopup::BackHome() {
    GetCoin();
    // Saved before ReloadLevel is called, so what is stored is the board as it was before the
    // reload.
    if (LevelController* board = LevelController::TryInstance()) board->SaveFruit();
    GameWatermelonManager* flow = Flow();
    if (flow) flow->ReloadLevel(false, false, true);
    // The host's hook takes precedence, and the flow's own EnterHome runs only when there is none.
    // The reload above happens either way.
    if (Host().goHome) {
        Host().goHome();
    } else if (flow) {
        flow->EnterHome();
    }
}

void WinPopup::HomeClick() {
    if (closing_) return;
    BackHome();
    Pop();
}

void WinPopup::ClassicModeClick() {
    if (closing_) return;
    BackHome();
    Pop();
    // Classic mode is reached by way of home: pay, save, go home, close, then start play. Without
    // this hook the click ends just as HomeClick does. Host is static, so nothing of the popup
    // itself is used after Pop.
    if (Host().playClick) Host().playClick(true);
}
