/*
 * Plays boosters for the bot by injecting pointer taps, making at most one decision per call of
 * Step. Step first releases a tap still held down, then deals with an ad, the shop or the booster
 * offer, and only after that looks at the board to place a waiting plate or press a booster
 * button. The helpers share Step's convention, so a nonzero wait from one of them ends the step at
 * once. Counters kept between calls record how long a popup has been up and what was already tried
 * on it.
 */
#include "app/BoosterBot.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "gameplay/boosters/BoosterWallet.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/fruit/Fruit.h"
#include "services/ads/API.h"
#include "services/ads/AdsFake.h"
#include "services/resources/TimeResourceManager.h"
#include "ui/boosters/ConfirmItemPopup.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/shop/ShopPopup.h"
#include "ui/stack/CanvasManager.h"

using namespace Ombrix::Engine;

namespace {

// Choose pairs kKinds[i] with taps_[i], while Step counts taps under BoardBoosters::IndexOf, so
// this order has to agree with IndexOf.
constexpr ItemResourceType kKinds[] = {ItemResourceType::Knife, ItemResourceType::Fork,
                                       ItemResourceType::Shuffle, ItemResourceType::DestroyFruitBase};

UI::Button* ButtonOf(ItemResourceType type) {
    GameplayMenu* menu = GameplayMenu::TryInstance();
    if (!menu) return nullptr;
    switch (type) {
        case ItemResourceType::Knife:
            return menu->_itemKnife.Get();
        case ItemResourceType::Fork:
            return menu->_itemPlate.Get();
        case ItemResourceType::Shuffle:
            return menu->_itemShuffer.Get();
        default:
            return menu->_itemDestroyType.Get();
    }
}

bool Ready(UI::Button* b) {
    return b && b->sceneObject()->activeInHierarchy() && b->IsInteractable();
}

Vector2 ScreenOfButton(UI::Button* b) {
    return UI::Canvas::WorldToScreen(b->transform()->position().XY());
}

// Without a main camera the world x and y are passed on unchanged as the screen point.
Vector2 ScreenOfWorld(Vector3 world) {
    Camera* camera = Camera::main();
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// An offer that is already closing counts as gone, so the bot does not tap buttons on a popup that
// is leaving.
ConfirmItemPopup* ShownOffer() {
    auto* canvas = Ombrix::UIManager::CanvasManager::TryInstance();
    auto* offer = canvas ? dynamic_cast<ConfirmItemPopup*>(
                               canvas->FindEnabling(Ombrix::UIManager::eUIName::ConfirmItemPopup))
                         : nullptr;
    return offer && offer->sceneObject()->activeInHierarchy() && !offer->isClosing() ? offer : nullptr;
}

ShopPopup* ShownShop() {
    auto* canvas = Ombrix::UIManager::CanvasManager::TryInstance();
    auto* shop = canvas
                     ? dynamic_cast<ShopPopup*>(canvas->FindEnabling(Ombrix::UIManager::eUIName::ShopPopup))
                     : nullptr;
    return shop && shop->sceneObject()->activeInHierarchy() && !shop->isClosing() ? shop : nullptr;
}

// An ad (or the break before it) is on screen.
bool AdUp() {
    API* api = API::TryInstance();
    if (!api) return false;
    if (api->ShowingFullScreenFake()) return true;
    SceneObject* cover = api->adBreakObj.Get();
    return cover && cover->activeInHierarchy();
}

// An unlimited booster counts as owned even when the stored amount is zero.
bool Owned(ItemResourceType type) {
    TimeResourceManager* clocks = TimeResourceManager::TryInstance();
    if (clocks && clocks->IsResourceUnlimited(type)) return true;
    GameData* data = GameData::TryInstance();
    return data && data->GetAmountOfItem(type) > 0;
}

}  // namespace

int BoosterBot::Tap(Vector2 screen) {
    // Only the press is sent here. The next Step sends the release at the same point, which is why
    // the position is kept and a short wait is returned.
    Input::Inject({PointerEventType::Down, screen});
    tapAt_ = screen;
    tapDown_ = true;
    return 3;
}

Fruit* BoosterBot::HighestFruit(LevelController& board) {
    Fruit* best = nullptr;
    for (auto& ref : board.fruits.fruitList) {
        Fruit* f = ref.Get();
        if (!f || !f->isDown || f->IsKnife()) continue;
        // Compares top edges, not centres: a fruit with bottom 1.0 and radius 0.5 reaches 2.0 and
        // beats one with bottom 1.5 and radius 0.2, which reaches 1.9. On a tie the earlier fruit
        // in the list stays.
        if (!best || f->Bottom() + 2.0f * f->radiusFruit > best->Bottom() + 2.0f * best->radiusFruit)
            best = f;
    }
    return best;
}

float BoosterBot::KnifeX(LevelController& board, float fallback) {
    Fruit* top = HighestFruit(board);
    return top ? top->transform()->position().x : fallback;
}

ItemResourceType BoosterBot::Choose(LevelController&) const {
    // The kind tapped least so far; ties go in bar order.
    ItemResourceType choice = kKinds[0];
    // Starts above any real count so that the first ready button is taken. With taps 2, 1, 1, 0
    // and the last button not ready, the fork wins, since the shuffle's equal 1 is not smaller.
    // With no button ready the knife is returned, and Step's own Ready test then stops the tap.
    int fewest = 1 << 30;
    for (int i = 0; i < 4; ++i)
        if (taps_[size_t(i)] < fewest && Ready(ButtonOf(kKinds[i]))) {
            fewest = taps_[size_t(i)];
            choice = kKinds[i];
        }
    return choice;
}

int BoosterBot::ShopStep() {
    ShopPopup* shop = ShownShop();
    if (!shop) {
        shopFrames_ = 0;
        shopWatched_ = false;
        return 0;
    }
    // The count restarts after it runs out, so two actions in the shop are at least 60 calls
    // apart.
    if (++shopFrames_ < 60) return 1;
    shopFrames_ = 0;
    GameData* data = GameData::TryInstance();
    const bool videosLeft =
        data && (data->IsWatchAdsCoinUnlimited() || data->NumberOfTimesWatchAdsCoinRemainning() > 0);
    UI::Button* free = shop->freeSlot ? shop->freeSlot->freeBtn.Get() : nullptr;
    // One video per shop visit: shopWatched_ is cleared only once the shop is gone, so the next
    // pass goes on to the close button.
    if (!shopWatched_ && videosLeft && Ready(free)) {
        shopWatched_ = true;
        return Tap(ScreenOfButton(free));
    }
    // The coins fly to the counter before the shop closes.
    if (Ready(shop->closeBtn.Get())) return Tap(ScreenOfButton(shop->closeBtn.Get()));
    return 1;
}

int BoosterBot::OfferStep() {
    // While an ad is up nothing below runs, so the popup frame counts stand still.
    if (AdUp()) return 1;
    // The shop comes before the offer because it is reached from it. While it shows, the reset
    // below is not run, so shopVisited_ lasts through the detour.
    if (int wait = ShopStep()) return wait;
    ConfirmItemPopup* offer = ShownOffer();
    if (!offer) {
        offerStage_ = 0;
        offerFrames_ = 0;
        shopVisited_ = false;
        return 0;
    }
    // A person reads the offer first.
    if (++offerFrames_ < 60) return 1;
    if (offerStage_ == 0) {
        offerFrames_ = 0;
        GameData* data = GameData::TryInstance();
        const bool coinVideos =
            data && (data->IsWatchAdsCoinUnlimited() || data->NumberOfTimesWatchAdsCoinRemainning() > 0);
        // Too few coins: the coin button leads to the shop, where a video pays for the booster.
        if (!BoosterWallet::CanAfford(offer->typeItemBooter) && coinVideos && !shopVisited_ &&
            Ready(offer->buyWithCoinButton.Get())) {
            // offerStage_ stays 0, so buying is tried again after the shop closes. The flag keeps
            // the bot from going back to the shop when the coins are still short.
            shopVisited_ = true;
            return Tap(ScreenOfButton(offer->buyWithCoinButton.Get()));
        }
        // Set before the tap, so the next pass closes the offer whether or not the purchase went
        // through. If neither button can be used, the close button is tried in this same call.
        offerStage_ = 1;
        if (BoosterWallet::CanAfford(offer->typeItemBooter) && Ready(offer->buyWithCoinButton.Get()))
            return Tap(ScreenOfButton(offer->buyWithCoinButton.Get()));
        if (BoosterWallet::CanWatchAd() && Ready(offer->buyWithAdsButton.Get()))
            return Tap(ScreenOfButton(offer->buyWithAdsButton.Get()));
    }
    offerFrames_ = 0;
    if (Ready(offer->closeButton.Get())) return Tap(ScreenOfButton(offer->closeButton.Get()));
    return 1;
}

int BoosterBot::Step() {
    // The release goes first, ahead of every other check, or the press would stay down while a
    // popup or the board is handled.
    if (tapDown_) {
        Input::Inject({PointerEventType::Up, tapAt_});
        tapDown_ = false;
        return 20;
    }
    if (int wait = OfferStep()) return wait;
    LevelController* board = LevelController::TryInstance();
    BoardBoosters* boosters = BoardBoosters::TryInstance();
    GameWatermelonManager* flow = GameWatermelonManager::TryInstance();
    const bool lost = flow && flow->IsGamePlayStatus(GameManager::GamePlayState::lose);
    // The lost state lasts many frames, so only the change into it counts: lose, lose, playing,
    // lose adds two.
    if (lost && !sawLoss_) ++gamesLost_;
    sawLoss_ = lost;
    if (gamesLost_ < kPlainGames) return 0;
    if (!board || !boosters || !flow || !flow->IsGamePlayStatus(GameManager::GamePlayState::playing) ||
        board->isShowPopup)
        return 0;
    // The plate waits: it goes to the highest fruit.
    if (board->boosters.isUseItemPlate) {
        // The plate is aimed at the fruit's centre, and with no fruit to aim at the turn is left
        // alone.
        Fruit* top = HighestFruit(*board);
        return top ? Tap(ScreenOfWorld(top->transform()->position())) : 0;
    }
    if (board->boosters.isUseItemKnife || board->boosters.isUseItemShuffle) return 0;
    // After a booster at drop 12 the next may come at drop 18. The starting value of -1000 lets
    // the first one through at once.
    if (board->stats.drops - lastBoosterDrop_ < kDropsBetweenBoosters || !boosters->CheckCanUseItem())
        return 0;
    Fruit* top = HighestFruit(*board);
    // With deadY at 5 and the margin of 3, the bot acts once a fruit's top edge reaches 2.
    if (!top || top->Bottom() + 2.0f * top->radiusFruit < board->deadY - kDangerMargin) return 0;
    const ItemResourceType type = Choose(*board);
    UI::Button* button = ButtonOf(type);
    if (!Ready(button)) return 0;
    // None left: only when the offer can pay for one.
    GameData* data = GameData::TryInstance();
    const bool coinVideos =
        data && (data->IsWatchAdsCoinUnlimited() || data->NumberOfTimesWatchAdsCoinRemainning() > 0);
    // An unowned booster can still be had by coins, by the offer's own video, or by a shop video
    // that earns coins. Without one of these the tap would open an offer the bot could only close.
    if (!Owned(type) && !BoosterWallet::CanAfford(type) && !BoosterWallet::CanWatchAd() && !coinVideos)
        return 0;
    // Counted at the tap, not at the use, so an offer that ends without a booster also starts the
    // drop spacing and moves the choice towards another kind.
    ++taps_[size_t(BoardBoosters::IndexOf(type))];
    lastBoosterDrop_ = board->stats.drops;
    return Tap(ScreenOfButton(button));
}
