/*
 * Plays the game by injecting pointer events, a small step per update. Update first counts down a
 * shared wait, then taps a button that is waiting, then deals with a lost game, then lets the
 * boosters act, and at last works on a drop. Taps and drops spread over several updates, with
 * tapDown_, phase_ and wait_ remembering where they stand. The x of a drop comes from ChooseX,
 * which reads the board directly, while the press, move and release go through Input.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <array>

#include "app/AutoPlayerCareful.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/level/LevelOrders.h"
#include "services/ads/API.h"
#include "services/ads/AdsFake.h"
#include "ui/home/HomeMenu.h"
#include "ui/home/NewModePopup.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/lose/LosePopup.h"
#include "ui/newfruit/NewFruitPopup.h"
#include "ui/promo/MoreGameFullManager.h"
#include "ui/settings/RatePopup.h"
#include "ui/skins/NewSkinUnlockPopup.h"
#include "ui/skins/SkinPopup.h"
#include "ui/stack/CanvasManager.h"
#include "ui/win/WinPopup.h"

using namespace Ombrix::Engine;

namespace {
// A popup that is already closing counts as gone, so retry is not pressed on it a second time.
LosePopup* ShownLosePopup() {
    using Ombrix::UIManager::CanvasManager;
    if (!CanvasManager::IsInstanceValid()) return nullptr;
    auto* popup = dynamic_cast<LosePopup*>(
        CanvasManager::Instance()->FindEnabling(Ombrix::UIManager::eUIName::LosePopup));
    return popup && !popup->isClosing() ? popup : nullptr;
}

// With no main camera the world coordinates come back unchanged.
Vector2 ToScreen(float worldX, float worldY) {
    Camera* camera = Camera::main();
    if (!camera) return {worldX, worldY};
    Vector3 s = camera->WorldToScreenPoint({worldX, worldY, 0.0f});
    return {s.x, s.y};
}
}  // namespace

std::optional<AutoPlayer::Play> AutoPlayer::PlayNamed(const std::string& name) {
    if (name == "greedy") return Play::Greedy;
    if (name == "random") return Play::Random;
    if (name == "careful") return Play::Careful;
    return std::nullopt;
}

// Needs a board and an aimed fruit, neither of which is checked here; Update calls it only once
// both are known. A knife goes to BoosterBot whatever the play is.
float AutoPlayer::ChooseX() {
    LevelController* board = LevelController::Instance();
    Fruit* aimed = board->aimed.currentFruit.Get();
    if (aimed->IsKnife()) return BoosterBot::KnifeX(*board, aimed->transform()->position().x);
    switch (play) {
        case Play::Random: {
            // The draw runs from wall to wall without regard to the fruit's size, so the radius
            // goes to ClampX along with it.
            std::uniform_real_distribution<float> x(board->minX, board->maxX);
            return board->ClampX(x(rng_), aimed->radiusFruit);
        }
        case Play::Careful:
            return CarefulX();
        default:
            return GreedyX();
    }
}

float AutoPlayer::CarefulX() {
    LevelController* board = LevelController::Instance();
    Fruit* aimed = board->aimed.currentFruit.Get();
    std::vector<AutoPlayerCareful::Piece> pile;
    for (auto& ref : board->fruits.fruitList)
        if (Fruit* f = ref.Get()) {
            // Left in, the aimed fruit would count as something the drop could land on.
            if (f == aimed) continue;
            Vector3 p = f->transform()->position();
            pile.push_back({p.x, p.y, f->radiusFruit, f->id, f->isDown});
        }
    // Kinds the order still lacks. A kind with no entry in the made list counts as none made; with
    // 2 made of 3 ordered it is wanted, with 3 made it is not. Outside level mode the list stays
    // empty and no kind scores extra.
    std::vector<int> wanted;
    if (levelMode) {
        const auto order = LevelOrders::CurrentOrder();
        const auto& made = board->orders.listCompleteFruit;
        for (size_t i = 0; i < order.size(); ++i)
            if (i >= made.size() || made[i] < order[i].number) wanted.push_back(order[i].idFruit);
    }
    AutoPlayerCareful::Box box{board->minX, board->maxX, board->deltaX, board->deadY};
    return AutoPlayerCareful::ChooseX(pile, box, aimed->id, aimed->radiusFruit, wanted, rng_);
}

float AutoPlayer::GreedyX() {
    LevelController* board = LevelController::Instance();
    Fruit* aimed = board->aimed.currentFruit.Get();
    float r = aimed->radiusFruit;
    float pileTop = board->minX;  // any low value
    bool any = false;
    for (auto& ref : board->fruits.fruitList)
        if (Fruit* f = ref.Get()) {
            pileTop = any ? std::max(pileTop, f->transform()->position().y + f->radiusFruit)
                          : f->transform()->position().y + f->radiusFruit;
            any = true;
        }
    // A fruit of the same kind near the top of the pile; in level mode, deeper down too when the merge makes
    // a kind the order still wants.
    float reach = 3.0f;
    if (levelMode) {
        const auto order = LevelOrders::CurrentOrder();
        const auto& made = board->orders.listCompleteFruit;
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].idFruit == aimed->id + 1 && (i >= made.size() || made[i] < order[i].number))
                reach = 6.0f;
    }
    Fruit* best = nullptr;
    for (auto& ref : board->fruits.fruitList) {
        Fruit* f = ref.Get();
        if (!f || f->id != aimed->id || !f->isDown) continue;
        float top = f->transform()->position().y + f->radiusFruit;
        // Reach is counted in the candidate's own radii. With the pile's top at 2 and a radius of
        // 0.5, a reach of 3 accepts tops down to 0.5, and a reach of 6 down to -1.
        if (top < pileTop - reach * f->radiusFruit) continue;
        if (!best || top > best->transform()->position().y + best->radiusFruit) best = f;
    }
    if (best) return best->transform()->position().x;
    // Otherwise the lowest of a few columns, with a little jitter.
    constexpr int kColumns = 7;
    std::array<float, kColumns> height{};
    // An empty column keeps this very low height and so beats any column with fruit in it; among
    // equals the leftmost wins.
    height.fill(-1e9f);
    float width = board->maxX - board->minX;
    for (auto& ref : board->fruits.fruitList)
        if (Fruit* f = ref.Get()) {
            Vector3 p = f->transform()->position();
            // A fruit counts only in the column of its centre. The clamp matters at the right
            // wall, where the division gives 7, one past the last column.
            int c = std::clamp(int((p.x - board->minX) / width * kColumns), 0, kColumns - 1);
            height[size_t(c)] = std::max(height[size_t(c)], p.y + f->radiusFruit);
        }
    int lowest = 0;
    for (int c = 1; c < kColumns; ++c)
        if (height[size_t(c)] < height[size_t(lowest)]) lowest = c;
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
    // The middle of the column, moved by up to 0.3 of a column's width. With walls at -5.5 and
    // 5.5, column 2 gives about -1.57, give or take 0.47. The clamp below then keeps the whole
    // fruit between the walls.
    float x = board->minX + (float(lowest) + 0.5f) * width / kColumns + jitter(rng_) * width / kColumns;
    return std::clamp(x, board->minX + r, board->maxX - r);
}

void AutoPlayer::Press(float worldX) {
    Input::Inject({PointerEventType::Down, ToScreen(worldX, 0.0f)});
}

// A tap takes two working calls, one for the press and one for the release. True tells Update that
// this frame is spoken for, also while a new button is only being looked at.
bool AutoPlayer::TapWaitingButton() {
    if (tapDown_) {
        // Released at the stored point, so the tap ends where it began even if the button has
        // moved or gone since.
        Input::Inject({PointerEventType::Up, tapAt_});
        tapDown_ = false;
        wait_ = 30;
        return true;
    }
    auto waiting = [](UI::Button* b) {
        return b && b->sceneObject()->activeInHierarchy() && b->IsInteractable();
    };
    // The first match below wins. An ad whose close button is not ready lets the later cases be
    // tried, but a promotion without its button returns true and holds up play until the button
    // shows.
    UI::Button* target = nullptr;
    bool skinStep = false;
    // Popups over the loss: not now for the rating, no to the other mode.
    auto* canvas = Ombrix::UIManager::CanvasManager::TryInstance();
    auto* rate = canvas
                     ? dynamic_cast<RatePopup*>(canvas->FindEnabling(Ombrix::UIManager::eUIName::RatePopup))
                     : nullptr;
    auto* newMode =
        canvas ? dynamic_cast<NewModePopup*>(canvas->FindEnabling(Ombrix::UIManager::eUIName::NewModePopup))
               : nullptr;
    // An ad placeholder: closed once its wait is over.
    AdsFake* ad = API::TryInstance() ? API::Instance()->ShowingFullScreenFake() : nullptr;
    auto* newFruit =
        canvas ? dynamic_cast<NewFruitPopup*>(canvas->FindEnabling(Ombrix::UIManager::eUIName::NewFruitPopup))
               : nullptr;
    MoreGameFullManager* promotion = MoreGameFullManager::Showing();
    if (ad && waiting(ad->closeButton.Get())) {
        target = ad->closeButton.Get();
    } else if (promotion) {
        // The other game's promotion: looked at, then closed once its close button is up.
        if (!(target = promotion->CloseButtonShown())) return true;
    } else if (newFruit && newFruit->CanContinue()) {
        // A person looks at the new kind, then goes on playing.
        target = newFruit->tapToContinueBtn.Get();
    } else if (rate && waiting(rate->laterBtn.Get())) {
        target = rate->laterBtn.Get();
    } else if (newMode && waiting(newMode->closeBtn.Get())) {
        target = newMode->closeBtn.Get();
    }
    // The skin shop lies over home: its buttons come first.
    if (!target && (target = SkinShopButton())) skinStep = true;
    // The order matters: the lesson and the question about a saved level are answered before play
    // is pressed, and the skin visit comes before play so that it happens ahead of the first game.
    if (!target && HomeMenu::IsInstanceValid()) {
        HomeMenu* home = HomeMenu::Instance();
        if (waiting(home->_tutTapContinueButton.Get())) {
            target = home->_tutTapContinueButton.Get();
        } else if (waiting(home->btnNoContinue.Get())) {
            // Endless games decline a saved level; level mode takes it up.
            target = levelMode ? home->btnYesContinue.Get() : home->btnNoContinue.Get();
        } else if (visitSkins && skinVisitStep_ == 0 && waiting(home->_skinButton.Get())) {
            target = home->_skinButton.Get();
            skinStep = true;
        } else if (waiting(levelMode ? home->_playLevelButton.Get() : home->_playButton.Get())) {
            target = levelMode ? home->_playLevelButton.Get() : home->_playButton.Get();
        }
    }
    if (!target && levelMode) target = LevelModeButton();
    if (!target) {
        // Forgotten when nothing waits, so a button that comes back later is read afresh.
        seenTarget_ = nullptr;
        return false;
    }
    // A person looks at a new button for a moment before pressing it.
    if (target != seenTarget_) {
        seenTarget_ = target;
        // The target is looked up again after the wait and pressed only if it is still the same
        // one; a different button starts the wait over.
        wait_ = kReadFrames;
        return true;
    }
    seenTarget_ = nullptr;
    // Counted at the press, not at first sight, so looking does not advance the visit. Home's skin
    // button takes it from 0 to 1, the slot to 2 and the cross to 3; it never returns to 0, so the
    // visit happens once.
    if (skinStep) ++skinVisitStep_;
    tapAt_ = UI::Canvas::WorldToScreen(target->transform()->position().XY());
    Input::Inject({PointerEventType::Down, tapAt_});
    tapDown_ = true;
    wait_ = 3;
    return true;
}

UI::Button* AutoPlayer::SkinShopButton() const {
    auto* canvas = Ombrix::UIManager::CanvasManager::TryInstance();
    auto* shop = canvas
                     ? dynamic_cast<SkinPopup*>(canvas->FindEnabling(Ombrix::UIManager::eUIName::SkinPopup))
                     : nullptr;
    if (!shop || shop->isClosing() || !shop->isActiveAndEnabled()) return nullptr;
    // First a look at the last theme's skin, then the cross.
    if (skinVisitStep_ == 1 && !shop->listSkinSlotController.empty())
        if (SkinShopSlotController* slot = shop->listSkinSlotController.back().Get())
            return slot->mainBtn.Get();
    // Also the answer at step 1 when the shop has no slots, so the visit cannot get stuck there.
    return shop->closeBtn.Get();
}

// A popup that is found ends the search even if its button is not ready yet: the result is then
// null, and the screens after it are not tried.
UI::Button* AutoPlayer::LevelModeButton() const {
    auto waiting = [](UI::Button* b) {
        return b && b->sceneObject()->activeInHierarchy() && b->IsInteractable();
    };
    using Ombrix::UIManager::eUIName;
    auto* canvas = Ombrix::UIManager::CanvasManager::TryInstance();
    if (!canvas) return nullptr;
    if (auto* skin = dynamic_cast<NewSkinUnlockPopup*>(canvas->FindEnabling(eUIName::NewSkinUnlockPopup)))
        return waiting(skin->btnTapToContinue.Get()) ? skin->btnTapToContinue.Get() : nullptr;
    if (auto* win = dynamic_cast<WinPopup*>(canvas->FindEnabling(eUIName::WinPopup)))
        return win->ButtonsReady() && waiting(win->nextLevelButton.Get()) ? win->nextLevelButton.Get()
                                                                          : nullptr;
    if (GameplayMenu* menu = GameplayMenu::TryInstance())
        if (menu->infoEvolutionObj.Get() && menu->infoEvolutionObj->activeInHierarchy() &&
            waiting(menu->_closeInfoEvolutionBtn.Get()))
            return menu->_closeInfoEvolutionBtn.Get();
    return nullptr;
}

void AutoPlayer::Update() {
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // Comes before the check for a board, so home's buttons can be tapped while there is none.
    if (TapWaitingButton()) return;
    if (!LevelController::IsInstanceValid() || !GameWatermelonManager::IsInstanceValid()) return;
    LevelController* board = LevelController::Instance();
    GameWatermelonManager* flow = GameWatermelonManager::Instance();
    // At the limit neither a retry nor another drop follows, though waiting buttons above are
    // still tapped.
    if (maxDrops > 0 && board->stats.drops >= maxDrops) return;
    // A lost game: once the loss popup's buttons are in, press retry as a person would.
    if (LosePopup* popup = ShownLosePopup()) {
        UI::Button* retry = flow->gameMode == GameManager::GameModeName::Level
                                ? popup->retryButtonModeLevel.Get()
                                : popup->retryButton.Get();
        if (!retry || !popup->ButtonsReady()) {
            // Restarts the reading time, which runs only while the buttons are ready.
            overFrames_ = 0;
            return;
        }
        // A person reads the result for a moment before pressing.
        if (++overFrames_ < 60) return;
        Vector2 at = UI::Canvas::WorldToScreen(retry->transform()->position().XY());
        // The 60th ready update presses and the 61st releases. Phase 0 afterwards makes the new
        // game begin with a fresh choice of x.
        if (overFrames_ == 60) {
            Input::Inject({PointerEventType::Down, at});
            return;
        }
        Input::Inject({PointerEventType::Up, at});
        overFrames_ = 0;
        wait_ = 30;
        phase_ = 0;
        return;
    }
    // Boosters get their turn only between drops, so they cannot cut into a press that is under
    // way. A nonzero result is the number of updates to wait.
    if (phase_ == 0)
        if (int wait = boosters_.Step()) {
            wait_ = wait;
            return;
        }
    Fruit* aimed = board->aimed.currentFruit.Get();
    bool aiming = aimed && board->aimed.isSpawnFruit && board->aimed.isCanMoveCurrentFruit &&
                  !board->isShowPopup && flow->IsGamePlayStatus(GameManager::GamePlayState::playing);
    if (!aiming) {
        phase_ = 0;
        return;
    }
    // With nothing in between, a press at update 0 is followed by the move at update 3 and the
    // release at update 7, and the next drop can start at update 14.
    switch (phase_) {
        case 0:
            // Chosen once per drop and kept, so the move and the release agree even if the pile
            // shifts meanwhile. The press itself lands at the fruit's present x.
            targetX_ = ChooseX();
            Press(aimed->transform()->position().x);
            phase_ = 1;
            wait_ = 2;
            break;
        case 1:
            Input::Inject({PointerEventType::Move, ToScreen(targetX_, 0.0f)});
            phase_ = 2;
            wait_ = 3;
            break;
        default:
            Input::Inject({PointerEventType::Up, ToScreen(targetX_, 0.0f)});
            phase_ = 0;
            wait_ = 6;
            break;
    }
}
