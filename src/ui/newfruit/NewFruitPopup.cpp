/*
 * Plays the reveal of a fruit kind and then sends the player back to the board. Init stores the
 * kind and its board position, locks the continue buttons and sends an icon flying; when the
 * icon's scale tween ends, ShowContent swaps the icon for the panel, posts PauseGame and unlocks
 * the buttons after a delay. ContinueClick leaves through Close, sometimes after a full-screen ad,
 * while RewardClick pops the popup itself once a rewarded ad succeeds. Both clicks check closing_
 * as a guard, and the tweens run unscaled so that a stopped game clock does not hold them.
 */
#include "ui/newfruit/NewFruitPopup.h"

#include <string>

#include "data/GameData.h"
#include "data/ThemeInfo.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/locale/Localization.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/EventDispatcher.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "services/ads/API.h"
#include "ui/kit/FruitIcon.h"
#include "ui/skins/SkinRules.h"
#include "ui/stack/PopupAnimatorController.h"
#include "ui/stack/UIArgs.h"

using namespace Ombrix::Engine;
using Ombrix::Analytics::AnalyticID;
using Ombrix::Audio::eSoundName;

namespace {
void Show(const Ref<SceneObject>& object, bool value) {
    if (SceneObject* o = object.Get()) o->SetActive(value);
}
// A theme's term in the player's language, else `fallback`.
std::string Term(const std::string& term, const char* fallback) {
    // Asking HasTerm first keeps a term without a translation from reaching Translate; the player
    // then sees the English fallback.
    if (!term.empty() && Localization::HasTerm(Localization::CurrentLanguage(), term))
        return Localization::Translate(term);
    return fallback;
}
}  // namespace

void NewFruitPopup::Start() {
    for (Button* b : {tapToContinueBtn.Get(), closeBGBtn.Get()})
        if (b) b->onClick.AddListener([this] { ContinueClick(); });
    if (Button* b = addNewFruitBtn.Get()) b->onClick.AddListener([this] { RewardClick(); });
}

void NewFruitPopup::OnEnable() {
    closing_ = false;
    // The offer shows by default; it takes a RemoteTuning instance to turn it off.
    bool reward = true;
    if (RemoteTuning* tuning = RemoteTuning::TryInstance())
        reward = tuning->GetAdsConfig()->IsShowRewardInNewFruitPopup;
    Show(rewardAdObj, reward);
    if (auto* animator = popupAnimatorController.Get()) animator->OpenAnimator();
}

void NewFruitPopup::OnDisable() {
    if (Button* b = tapToContinueBtn.Get()) Tweens::Kill(b->transform());
}

void NewFruitPopup::Init(const Ombrix::UIManager::UIArgs& args) {
    if (auto id = Ombrix::UIManager::ArgInt(args, 0)) currentIdFruit = *id;
    if (auto at = Ombrix::UIManager::ArgVector3(args, 1)) currentPosition = *at;
    const AThemeData* theme = SkinRules::ThemeOfWornSkin();
    if (UI::Text* t = titleText.Get()) t->text = Term(theme ? theme->titleLocalize : "", "NEW FRUIT!");
    if (UI::Text* t = nextFruitText.Get())
        t->text = Term(theme ? theme->nextFruitLocalize : "", "NEXT FRUIT:");
    if (UI::Text* t = reachedText.Get())
        t->text = Term(theme ? theme->reachedLocalize : "", "YOU REACHED THE WATERMELON!");

    // The icon jumps from the fruit on the board to the popup's centre.
    Show(mainPopup, false);
    Show(normalFruitObj, false);
    Show(endFruitObj, false);
    // Both stay locked until the tween in ShowContent completes, so a tap during the flight cannot
    // close the popup early.
    for (Button* b : {tapToContinueBtn.Get(), closeBGBtn.Get()})
        if (b) b->interactable = false;
    RectTransform* icon = iconCurrentFruitObj.Get();
    // Ids count from 0: in a catalog of 11 kinds, id 10 would be the last, and it lands on the
    // watermelon's stage instead of the ordinary one.
    const bool last = currentIdFruit >= FruitCatalog().Count() - 1;
    RectTransform* landing = last ? centerPositionWaterMelon.Get() : centerPositionObj.Get();
    // Without an icon or a landing point there is no tween to call ShowContent, so it is called
    // directly; otherwise the panel would stay hidden and the buttons locked.
    if (!icon || !landing) {
        ShowContent();
        return;
    }
    Tweens::Kill(icon);
    icon->SetLocalScale({1.0f, 1.0f, 1.0f});
    icon->sceneObject()->SetActive(true);
    FruitIcon::Dress(iconSkeleton.Get(), currentIdFruit);
    Vector3 start = landing->position();
    if (Camera* camera = Camera::main()) {
        Vector3 screen = camera->WorldToScreenPoint(currentPosition);
        Vector2 canvas = UI::Canvas::ScreenToWorld({screen.x, screen.y});
        start = {canvas.x, canvas.y, 0.0f};
    }
    icon->SetPosition(start);
    // The middle point of the path lies up to 100 units to either side of the start and up to 100
    // lower in y, so the curve varies from one flight to the next.
    const float dx = Random::Range(-1.0f, 1.0f) * 100.0f, dy = Random::Range(-1.0f, 0.0f) * 100.0f;
    Tweens::Path(icon, {start, {start.x + dx, start.y + dy, 0.0f}, landing->position()}, kFlightSeconds, 10)
        .SetEase(Ease::OutQuad)
        .SetUnscaled();
    // Two yoyo legs of 0.35 s swell the icon to 1.5 and back, so the content comes in after about
    // 0.7 s; this tween, not the path, triggers it.
    Tweens::Scale(icon, 1.5f, 0.35f)
        .SetEase(Ease::OutQuint)
        .SetLoops(2, LoopType::Yoyo)
        .SetUnscaled()
        .OnComplete([this] { ShowContent(); });
    GameFeedback::Shot(eSoundName::YahooVoice);
}

void NewFruitPopup::ShowContent() {
    Show(mainPopup, true);
    if (RectTransform* icon = iconCurrentFruitObj.Get()) icon->sceneObject()->SetActive(false);
    const bool last = currentIdFruit >= FruitCatalog().Count() - 1;
    Show(normalFruitObj, !last);
    Show(endFruitObj, last);
    FruitIcon::Dress(currentFruitskeletonGraphic.Get(), currentIdFruit);
    if (last) {
        if (UI::Text* t = valueBetterTxt.Get()) t->text = std::to_string(Random::Range(90, 100)) + "%";
        GameFeedback::Shot(eSoundName::Congratulations);
    } else {
        // Reached only when the id is at most Count() - 2, so id + 1 is still in the catalog.
        FruitIcon::Dress(nextFruitskeletonGraphic.Get(), currentIdFruit + 1);
    }
    GameFeedback::Shot(eSoundName::NewFruit);
    if (Button* b = tapToContinueBtn.Get()) {
        Tweens::Kill(b->transform());
        b->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
        Ref<Button> button(b), background(closeBGBtn.Get());
        // Unlocking comes after 2.0 s of delay and 0.3 s of growth, 2.3 s after the content
        // appears. The callback asks its Refs again and skips a button that comes back null.
        Tweens::Scale(b->transform(), 1.0f, 0.3f)
            .SetDelay(kContinueDelay)
            .SetEase(Ease::OutBack)
            .SetUnscaled()
            .OnComplete([button, background] {
                if (Button* x = button.Get()) x->interactable = true;
                if (Button* x = background.Get()) x->interactable = true;
            });
    }
    Ombrix::EventDispatcher::PostEvent(EventID::PauseGame, nullptr, nullptr);
}

bool NewFruitPopup::CanContinue() const {
    Button* b = tapToContinueBtn.Get();
    return !closing_ && b && b->IsInteractable() && b->sceneObject()->activeInHierarchy();
}

void NewFruitPopup::ContinueClick() {
    if (closing_) return;
    GameData* data = GameData::TryInstance();
    RemoteTuning* tuning = RemoteTuning::TryInstance();
    // The ad needs all of these at once: kind 6 or above, the remote switch on and FirstLose()
    // true. A missing RemoteTuning or GameData counts as no ad.
    const bool inter = currentIdFruit >= 6 && tuning && tuning->GetAdsConfig()->IsShowInterInNewFruitPopup &&
                       data && data->FirstLose();
    if (inter && API::IsInstanceValid()) {
        // Set before the ad call, so that further clicks on either button are dropped until the
        // callback reaches Close.
        closing_ = true;
        API::Instance()->ShowFull([this](bool) { Close(); },
                                  AnalyticID::LocationTracking::continue_new_fruit);
        return;
    }
    Close();
}

void NewFruitPopup::Close() {
    closing_ = false;
    LevelController* board = LevelController::TryInstance();
    if (board) board->SetStatusGamePlayingWaitTime();
    Pop();
    if (board) {
        // The shown kind leaves the list before the check below runs, so the check works on what
        // is left.
        board->newKinds.RemoveFruitInListNewFruitShowInfo(currentIdFruit);
        board->CheckShowNewFruitIfClosePopup();
    }
}

void NewFruitPopup::RewardClick() {
    if (closing_ || !API::IsInstanceValid()) return;
    API::Instance()->ShowReward(
        [this](bool success) {
            // A failed ad leaves the popup open and the game paused.
            if (!success || closing_) return;
            if (LevelController* board = LevelController::TryInstance()) {
                board->AddNewFruit(currentIdFruit);
                board->newKinds.RemoveFruitInListNewFruitShowInfo(currentIdFruit);
            }
            Pop();
        },
        AnalyticID::LocationTracking::continue_new_fruit);
}
