/*
 * Starts the boosters on the board and takes their effects back afterwards. A click counts the use
 * through Report, and the effect then ends by its own path: a tapped fruit for the plate, a timed
 * routine for the shuffle and for the removal by kind. The DestroyAllFruit event leads to EndAll,
 * which cuts these short. The board is looked up at each use rather than kept, and it may be
 * absent, so the result is tested for null first.
 */
#include "gameplay/boosters/BoardBoosters.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/board/BoardGame.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/boosters/PlateItem.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitInfo.h"
#include "gameplay/fruit/FruitNames.h"
#include "services/analytics/TrackingManager.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::Analytics::AnalyticID;

// One set of hooks serves every caller and does not depend on a board being present. Either hook
// may be empty, so each is tested before it is called.
BoardBoosters::Hooks& BoardBoosters::Hud() {
    static Hooks hooks;
    return hooks;
}

// The result is the slot in used. BoosterWallet::IsBooster relies on -1 for a type that is no
// booster, so a new booster needs a case here and a larger array.
int BoardBoosters::IndexOf(ItemResourceType type) {
    switch (type) {
        case ItemResourceType::Knife:
            return 0;
        case ItemResourceType::Fork:
            return 1;
        case ItemResourceType::Shuffle:
            return 2;
        case ItemResourceType::DestroyFruitBase:
            return 3;
        default:
            return -1;
    }
}

void BoardBoosters::Start() {
    EventDispatcherExtension::RegisterListener(this, EventID::DestroyAllFruit, &BoardBoosters::OnBoardReset);
    listening_ = true;
}

void BoardBoosters::OnDestroy() {
    // Start may not have run before the object is destroyed, so only a listener that was
    // registered is removed.
    if (listening_)
        EventDispatcherExtension::RemoveListener(this, EventID::DestroyAllFruit,
                                                 &BoardBoosters::OnBoardReset);
    listening_ = false;
    SingletonComponent::OnDestroy();
}

LevelController* BoardBoosters::Board() const {
    return LevelController::TryInstance();
}

bool BoardBoosters::CheckCanUseItem() const {
    LevelController* board = Board();
    BoardGame* game = BoardGame::Current();
    if (!board || !game || game->IsWon() || game->IsLost()) return false;
    if (board->boosters.isUseItemPlate || ShuffleRunning()) return false;
    // An entry of the list can be empty, so its size alone does not prove that a fruit is there.
    for (const auto& fruit : board->fruits.fruitList)
        if (fruit) return true;
    return false;
}

void BoardBoosters::Report(ItemResourceType type) {
    const int index = IndexOf(type);
    if (index >= 0) ++used[size_t(index)];
    if (auto* tracking = Ombrix::Analytics::TrackingManager::TryInstance())
        tracking->TrackGameItem(AnalyticID::Name(AnalyticID::GameCurrency(index < 0 ? 0 : index)), 1,
                                AnalyticID::GameItemState::spend, AnalyticID::LocationTracking::gameplay);
}

void BoardBoosters::UseKnife() {
    LevelController* board = Board();
    // While the flag is set, another tap neither asks for a second knife nor counts a use.
    if (!board || board->boosters.isUseItemKnife) return;
    board->boosters.isUseItemKnife = true;
    board->AddNewFruit(FruitInfo::kKnifeId);
    Report(ItemResourceType::Knife);
}

void BoardBoosters::ItemPlateClick(Vector3 startPosition) {
    LevelController* board = Board();
    if (!board) return;
    _startPosition = startPosition;
    board->boosters.isUseItemPlate = true;
    Report(ItemResourceType::Fork);
    if (Hud().interactableWithPlate) Hud().interactableWithPlate(false);
}

bool BoardBoosters::DestroyFruitWithItemPlate(Vector2 worldPoint) {
    LevelController* board = Board();
    if (!board || !board->boosters.isUseItemPlate) return false;
    Collider2D* hit = Physics2D::OverlapPoint(worldPoint);
    Fruit* fruit = hit ? hit->sceneObject()->GetComponentInParent<Fruit>() : nullptr;
    // A miss, the knife or a fruit that is not yet down leaves the flag set, so the plate goes on
    // waiting for another tap.
    if (!fruit || fruit->IsKnife() || !fruit->isDown) return false;
    PlateItem::Launch(_startPosition, *fruit);
    // The wait ends when the plate is launched, not when it strikes, so further taps during the
    // flight pick no second fruit.
    board->boosters.isUseItemPlate = false;
    if (Hud().disableEffectPlate) Hud().disableEffectPlate();
    ShowTutorailHand(false);
    if (Hud().interactableWithPlate) Hud().interactableWithPlate(true);
    return true;
}

// The plate takes the next touch that goes down on the board.
void BoardBoosters::Update() {
    LevelController* board = Board();
    BoardGame* game = BoardGame::Current();
    if (!board || !board->boosters.isUseItemPlate || !game || !game->IsPlaying() || board->isShowPopup)
        return;
    // A touch on the UI is left to the UI, so pressing a button does not also pick the fruit
    // behind it.
    if (!Input::GetPointerDown() || Input::IsPointerOverUI()) return;
    Camera* camera = board->myCamera.Get() ? board->myCamera.Get() : Camera::main();
    Vector2 s = Input::PointerPosition();
    Vector3 world = camera ? camera->ScreenToWorldPoint({s.x, s.y, 0.0f}) : Vector3{s.x, s.y, 0.0f};
    DestroyFruitWithItemPlate({world.x, world.y});
}

void BoardBoosters::MakeLid() {
    LevelController* board = Board();
    // The lid is built once and then only switched on and off; one assigned beforehand is kept as
    // it is.
    if (colliderUp || !board) return;
    float top = board->deadY + 3.0f;
    if (SceneObject* cloud = board->mascotCloudObj.Get()) top = cloud->transform()->position().y + 1.5f;
    SceneObject* lid = SceneObject::Create("ColliderUp", transform());
    lid->tag = TagName::Ground;
    lid->layer = BoardLayers::Ground;
    lid->transform()->SetPosition({(board->minX + board->maxX) * 0.5f, top, 0.0f});
    // The lid reaches one unit past each wall: with minX = -2 and maxX = 2 it is 6 wide and
    // centred on 0.
    lid->AddComponent<BoxCollider2D>()->SetSize({board->maxX - board->minX + 2.0f, 0.6f});
    lid->SetActive(false);
    colliderUp = Ref<SceneObject>(lid);
}

bool BoardBoosters::ShuffleRunning() const {
    LevelController* board = Board();
    return board && board->boosters.isUseItemShuffle;
}

void BoardBoosters::ItemShufferClick() {
    LevelController* board = Board();
    if (!board) return;
    // This must come before the lift below. Without a cloud object the lid's height is taken from
    // deadY: a dead line at 4 puts it at 7, but after the lift it would be built at 27.
    MakeLid();
    if (SceneObject* lid = colliderUp.Get()) lid->SetActive(true);
    board->boosters.isUseItemShuffle = true;
    // A second shuffle started during the first must not lift the line again, because EndShuffle
    // takes the 20 units off only once.
    if (!deadLifted_) {
        board->deadY += kShuffleDeadLift;
        deadLifted_ = true;
    }
    EventDispatcherExtension::PostEvent(this, EventID::Shuffle);
    // The older timer has to go, or it would end the new shuffle before its full 1.5 seconds.
    shuffle_.Stop();
    shuffle_ = StartRoutine(ShuffleFor(this));
    Report(ItemResourceType::Shuffle);
}

Routine BoardBoosters::ShuffleFor(BoardBoosters* self) {
    co_await WaitForSeconds{kShuffleSeconds};
    self->EndShuffle();
}

void BoardBoosters::EndShuffle() {
    LevelController* board = Board();
    if (SceneObject* lid = colliderUp.Get()) lid->SetActive(false);
    if (!board) return;
    board->boosters.isUseItemShuffle = false;
    // EndAll also comes here when no shuffle has run; without this test each reset would lower the
    // dead line by 20.
    if (deadLifted_) {
        board->deadY -= kShuffleDeadLift;
        deadLifted_ = false;
    }
}

void BoardBoosters::ItemDestroyTypeClick() {
    Report(ItemResourceType::DestroyFruitBase);
    destroy_.Stop();
    destroy_ = StartRoutine(DestroyBase(this));
}

// Posts kind 0 after 0.1 seconds and kind 1 after 0.2. The kind is written to the board before
// each event, since the event itself carries none.
Routine BoardBoosters::DestroyBase(BoardBoosters* self) {
    for (int32_t kind : {0, 1}) {
        co_await WaitForSeconds{kDestroyStepSeconds};
        // The board may go away during a wait, so it is looked up again after each one.
        LevelController* board = self->Board();
        if (!board) co_return;
        board->boosters.idFruitDestroyWithItem = kind;
        EventDispatcherExtension::PostEvent(self, EventID::DestroyTypeItem);
    }
    if (LevelController* board = self->Board()) board->boosters.idFruitDestroyWithItem = -1;
}

void BoardBoosters::ShowTutorailHand(bool isShow) {
    if (SceneObject* hand = handTutorial.Get()) hand->SetActive(isShow);
}

void BoardBoosters::EndAll() {
    // Both routines are stopped before the flags are cleared, so neither can change the board
    // later. EndShuffle then does at once what the stopped timer would have done.
    shuffle_.Stop();
    destroy_.Stop();
    EndShuffle();
    if (LevelController* board = Board()) {
        board->boosters.isUseItemPlate = false;
        board->boosters.idFruitDestroyWithItem = -1;
    }
    ShowTutorailHand(false);
    if (Hud().disableEffectPlate) Hud().disableEffectPlate();
    if (Hud().interactableWithPlate) Hud().interactableWithPlate(true);
}

void BoardBoosters::OnBoardReset(Component*, const Ombrix::EventPayload*) {
    EndAll();
}
