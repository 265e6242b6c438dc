#include "gameplay/board/LevelController.h"

#include <algorithm>
#include <cmath>

#include "data/CheckDay.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/GameFeedback.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "gameplay/fruit/FruitNames.h"
#include "presentation/anim/MixSkinManager.h"
#include "presentation/anim/mascot_SkeletonData.h"
#include "presentation/effects/CoinEffect.h"
#include "presentation/effects/TextCombo.h"
#include "presentation/pooling/PoolingManager.h"
#include "services/analytics/TrackingManager.h"
#include "ui/hud/GameplayMenu.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::Audio::eSoundName;
using Ombrix::Audio::HapticType;
using Ombrix::ObjectPool::BasePooling;
using Ombrix::ObjectPool::ePrefabPool;
using Ombrix::ObjectPool::PoolingManager;
using GamePlayState = GameManager::GamePlayState;
using GameModeName = GameManager::GameModeName;

namespace {

GameWatermelonManager* Flow() {
    return GameWatermelonManager::TryInstance();
}
bool StatusIs(GamePlayState state) {
    return Flow() && Flow()->IsGamePlayStatus(state);
}
bool LevelMode() {
    return Flow() && Flow()->gameMode == GameModeName::Level;
}
GameplayMenu* Menu() {
    return GameplayMenu::TryInstance();
}
// The entries of the current level-mode level's order; empty without one.
std::vector<AFruitOrder> CurrentOrder() {
    if (!GameConfig::IsInstanceValid() || !GameData::IsInstanceValid()) return {};
    const auto& levels = GameConfig::Instance()->levelData.listLevelDataFruit;
    const int index = GameData::Instance()->CurrentLevelInModeLevel() - 1;
    if (index < 0 || index >= int(levels.size())) return {};
    return levels[size_t(index)].listFruitOrder;
}

BasePooling* Pooled(ePrefabPool kind, Transform* parent, Vector3 position, Vector3 scale = Vector3::Zero()) {
    if (!PoolingManager::IsInstanceValid()) return nullptr;
    return PoolingManager::Instance()->GetObject(kind, parent, position, scale);
}

Routine SpawnAfter(LevelController* board, int32_t idFruit, float timeDelay) {
    if (idFruit != FruitInfo::kKnifeId) {
        co_await WaitForSecondsRealtime{timeDelay};
        if (idFruit >= FruitCatalog().Count()) co_return;
    }
    board->SpawnNewFruitInTop(idFruit);
}

Routine ResumeAfterPause(LevelController* board) {
    GameWatermelonManager* flow = Flow();
    if (!flow || !flow->playOnStart) co_return;
    flow->gameplayStatus = GamePlayState::playing;
    co_await WaitForSeconds{0.1f};
    board->isShowPopup = false;
    if (Fruit* aimed = board->currentFruit.Get(); aimed && !aimed->isDown) co_return;
    board->StartSpawn(board->FindIdFruitNextSpawn(), 0.2f);
}

Routine AddNewFruitAfter(LevelController* board, int32_t idNewFruit) {
    GameWatermelonManager* flow = Flow();
    if (!flow || !flow->playOnStart) co_return;
    flow->gameplayStatus = GamePlayState::playing;
    co_await WaitForSecondsRealtime{0.1f};
    board->isShowPopup = false;
    board->isSpawnFruit = false;
    board->StartSpawn(idNewFruit, 0.2f);
}

Routine NextNewFruitPopup(LevelController* board) {
    co_await WaitForSeconds{0.15f};
    board->isShowPopup = false;
    if (!board->listNewFruitShowInfo.empty()) {
        auto first = board->listNewFruitShowInfo.front();
        board->CheckShowPopupNewFruit(first.id, first.position, true);
    }
}

}  // namespace

void LevelController::Awake() {
    SingletonComponent::Awake();
}

void LevelController::Start() {
    EventDispatcherExtension::RegisterListener(this, EventID::Lose,
                                               &LevelController::LoseEventRegisterListener);
    EventDispatcherExtension::RegisterListener(this, EventID::UpdateSkin, &LevelController::UpdateSkin);
    listening_ = true;
}

void LevelController::OnDestroy() {
    if (!listening_) return;
    listening_ = false;
    EventDispatcherExtension::RemoveListener(this, EventID::Lose,
                                             &LevelController::LoseEventRegisterListener);
    EventDispatcherExtension::RemoveListener(this, EventID::UpdateSkin, &LevelController::UpdateSkin);
}

void LevelController::Update() {
    GameWatermelonManager* flow = Flow();
    if (!isSpawnFruit || !flow || !flow->playOnStart || !flow->IsGamePlayStatus(GamePlayState::playing) ||
        isShowPopup || isUseItemShuffle)
        return;
    Camera* camera = myCamera.Get() ? myCamera.Get() : Camera::main();
    auto worldTouch = [camera] {
        Vector2 s = Input::PointerPosition();
        return camera ? camera->ScreenToWorldPoint({s.x, s.y, 0.0f}) : Vector3{s.x, s.y, 0.0f};
    };
    if (isUseItemPlate) {
        // The fork booster takes the touch (it comes with the boosters).
        return;
    }
    if (Input::GetPointerDown() && isCanMoveCurrentFruit) {
        if (Input::IsPointerOverUI()) {
            isPointerUIClick = true;
            return;
        }
        isTouchEnd = false;
        isPointerUIClick = false;
        MoveFruit();
    }
    if (isPointerUIClick) return;
    if (Input::GetPointer()) {
        touchPosition = worldTouch();
        isTouchEnd = false;
        MoveFruit();
    }
    if (Input::GetPointerUp()) {
        isTouchEnd = true;
        MoveFruit();
    }
}

float LevelController::ClampX(float x, float r) const {
    float lo = minX + r + deltaX, hi = maxX - r - deltaX;
    if (x < lo) return lo;
    if (x > hi) return hi;
    return x;
}

void LevelController::MoveFruit() {
    Fruit* aimed = currentFruit.Get();
    if (!isTouchEnd) {
        if (!aimed) return;
        if (SceneObject* l = line.Get()) l->SetActive(true);
        float r = aimed->radiusFruit;
        float x = ClampX(touchPosition.x, r);
        SceneObject* cloud = mascotCloudObj.Get();
        float cloudY = cloud ? cloud->transform()->position().y : OldPosition.y + r;
        aimed->transform()->SetPosition({x, cloudY - r, aimed->transform()->position().z});
        if (SceneObject* l = line.Get()) l->transform()->SetPosition({x, l->transform()->position().y, 0.0f});
        if (cloud) cloud->transform()->SetPosition({x + r, cloud->transform()->position().y, 0.0f});
        return;
    }
    if (aimed) DropFruit();
}

void LevelController::DropFruit() {
    Fruit* aimed = currentFruit.Get();
    if (!aimed) return;
    GameFeedback::Shot(eSoundName::FruitDrop);
    PlayMascot(mascot_SkeletonData::drop_anim, false, true);
    if (SceneObject* l = line.Get()) l->SetActive(false);
    isCanMoveCurrentFruit = false;
    OldPosition = aimed->transform()->position();
    ++stats.drops;
    if (aimed->id >= 0 && aimed->id < FruitCatalog().Count()) {
        stats.spawnedKinds.resize(size_t(FruitCatalog().Count()), 0);
        ++stats.spawnedKinds[size_t(aimed->id)];
        stats.maxKind = std::max(stats.maxKind, int(aimed->id));
    }
    aimed->CheckSpawn();
    currentFruit = nullptr;
    currentPositionCombo = firstPositionCombo;
    EventDispatcherExtension::PostEvent(this, EventID::ResetCombo);
    isSpawnFruit = false;
    isUseItemKnife = false;
    StartSpawn(FindIdFruitNextSpawn(), 0.3f);
}

void LevelController::StartSpawn(int32_t idFruit, float timeDelay) {
    StartRoutine(SpawnAfter(this, idFruit, timeDelay));
}

int32_t LevelController::FindIdFruitNextSpawn() {
    value = 0;
    deltaPercent = 0;
    if (RemoteTuning::IsInstanceValid()) {
        auto remote = RemoteTuning::Instance()->GetGameRemote();
        listPercentRandomSpawnFruit = remote->ListPercentRandomSpawnFruit;
        if (GameData::IsInstanceValid() && !GameData::Instance()->FirstLose())
            deltaPercent = remote->PercentIncreaseRandomFruitFirstTime;
    } else {
        listPercentRandomSpawnFruit.clear();
    }
    int L = int(listPercentRandomSpawnFruit.size());
    for (int i = 1; i <= L; ++i) {
        int r = Random::Range(0, 100);
        if (r < listPercentRandomSpawnFruit[size_t(i - 1)] + deltaPercent) {
            value = L - i;
            break;
        }
    }
    int32_t previous = idNextFruit;
    idNextFruit = value;
    return previous;
}

void LevelController::SpawnNewFruitInTop(int32_t idFruit) {
    if (!StatusIs(GamePlayState::playing)) return;
    if (Fruit* aimed = currentFruit.Get(); aimed && aimed->IsKnife()) return;
    isSpawnFruit = true;
    if (Fruit* aimed = currentFruit.Get()) {
        aimed->DestroyFruit();
        currentFruit = nullptr;
    }
    ePrefabPool kind = ePrefabPool::Knife;
    if (idFruit != FruitInfo::kKnifeId) {
        const AFruit* entry = FruitCatalog().Find(idFruit);
        if (!entry) return;
        kind = entry->typePrefab;
    }
    BasePooling* pooled = Pooled(kind, parentOfListFruit.Get(), OldPosition, Vector3::One());
    Fruit* fruit = pooled ? pooled->sceneObject()->GetComponent<Fruit>() : nullptr;
    if (!fruit) return;
    currentFruit = Ref<Fruit>(fruit);
    float r = fruit->radiusFruit;
    SceneObject* cloud = mascotCloudObj.Get();
    if (cloud) OldPosition.y = cloud->transform()->position().y - r;
    fruit->transform()->SetPosition(OldPosition);
    fruit->isFruitCurentSpawnInTop = true;
    fruit->SetStart();
    fruit->SetStatic(true);
    OldPosition.x = ClampX(OldPosition.x, r);
    fruit->transform()->SetPosition(OldPosition);
    fruit->indexCombo = 0;
    fruit->EffectStart();
    fruit->SetSortingGroup(true);
    if (cloud) cloud->transform()->SetPosition({OldPosition.x + r, cloud->transform()->position().y, 0.0f});
    isCanMoveCurrentFruit = true;
    if (SceneObject* l = line.Get()) {
        l->SetActive(true);
        l->transform()->SetPosition({OldPosition.x, l->transform()->position().y, 0.0f});
    }
    fruit->SetEmotion(Fruit::TypeEmotion::Drop);
    if (GameplayMenu::IsInstanceValid()) GameplayMenu::Instance()->UpdateNextFruit(idNextFruit);
}

void LevelController::StartGame() {
    listNewFruitShowInfo.clear();
    if (RemoteTuning::IsInstanceValid()) {
        idFruidNewSpawnForShowPopup = RemoteTuning::Instance()->GetAdsConfig()->IdFruitToShowPopupNewFruit;
        coinEarnCombo = RemoteTuning::Instance()->GetGameRemote()->CoinEarnCombo;
    }
    if (LevelMode()) {
        const bool saved =
            GameData::IsInstanceValid() && !GameData::Instance()->SavedFruitListModeLevel().empty();
        // A due booster tutorial starts the orders afresh; the saved board stays stored.
        if (saved && !(Menu() && Menu()->CheckShowBooter())) {
            LoadSaveBoardModeLevel();
        } else {
            InitListCompleteMissionFruit();
            if (GameplayMenu* menu = Menu()) {
                menu->InitFruitTargetInLevel();
                menu->ShowCustomerNeedPanel();
            }
        }
    } else {
        LoadSavedBoard();
    }
    ShowUIModeLevel();
    if (Transform* start = startPosition.Get()) OldPosition = start->position();
    idNextFruit = 0;
    StartSpawn(FindIdFruitNextSpawn(), 0.0f);
    PlayMascot(mascot_SkeletonData::idle_anim, true);
    SetSkinMascot();
}

void LevelController::ShowUIModeLevel() {
    if (!GameplayMenu::IsInstanceValid()) return;
    GameplayMenu* menu = GameplayMenu::Instance();
    menu->ShowUIModeLevel();
    // The boosters' bar belongs to level mode.
    if (auto* bottom = menu->bottomObj.Get()) bottom->sceneObject()->SetActive(LevelMode());
}

void LevelController::ResetDataLevel(bool clearDataLevel) {
    listNewFruitShowInfo.clear();
    EventDispatcherExtension::PostEvent(this, EventID::ContinueGame);
    EventDispatcherExtension::PostEvent(this, EventID::DestroyAllFruit);
    if (clearDataLevel) ClearDataSave();
    if (LevelMode()) {
        InitListCompleteMissionFruit();
        if (GameplayMenu* menu = Menu()) menu->InitFruitTargetInLevel();
    }
    isShowPopupNewFruit = isShowPopup = isUseItemPlate = false;
    if (RemoteTuning::IsInstanceValid())
        idFruidNewSpawnForShowPopup = RemoteTuning::Instance()->GetAdsConfig()->IdFruitToShowPopupNewFruit;
    isUseItemShuffle = false;
    if (Transform* start = startPosition.Get()) OldPosition = start->position();
    idNextFruit = 0;
    isCanMoveCurrentFruit = false;
    if (Fruit* aimed = currentFruit.Get()) {
        aimed->DestroyFruit();
        currentFruit = nullptr;
    }
    isSpawnFruit = false;
    isUseItemKnife = false;
    StopAllRoutines();
    if (mascotSke) mascotSke->sceneObject()->SetActive(true);
    if (SceneObject* effect = effectMascotDisable.Get()) effect->SetActive(false);
    PlayMascot(mascot_SkeletonData::idle_anim, true);
    StartSpawn(FindIdFruitNextSpawn(), 0.0f);
    ShowUIModeLevel();
    SetSkinMascot();
}

void LevelController::ClearDataSave() {
    if (!GameData::IsInstanceValid()) return;
    GameData* data = GameData::Instance();
    if (LevelMode()) {
        data->SetSavedFruitListModeLevel({});
        data->SetlistCompleteFruitModeLevel({});
        data->SetIsShowContinuePlayInHome(false);
    } else {
        data->SetSavedFruitList({});
        data->SetScore(0);
    }
}

void LevelController::SaveFruit() {
    if (!GameData::IsInstanceValid()) return;
    if (StatusIs(GamePlayState::victory) || StatusIs(GamePlayState::lose)) {
        ClearDataSave();
        return;
    }
    GameData* data = GameData::Instance();
    data->SetIsShowContinuePlayInHome(false);
    if (fruitList.empty()) return;
    std::vector<Ombrix::SaveData::FruitData> list;
    for (auto& ref : fruitList) {
        Fruit* fruit = ref.Get();
        if (!fruit) continue;
        Ombrix::SaveData::FruitData saved;
        saved.id = fruit->id;
        saved.isSpawn = true;
        Vector3 p = fruit->transform()->position();
        saved.curentTransform = {p.x, p.y};
        float half = fruit->transform()->rotation() * kDeg2Rad * 0.5f;
        saved.currentRotation = {0.0f, 0.0f, std::sin(half), std::cos(half)};
        list.push_back(saved);
    }
    if (LevelMode()) {
        std::vector<int32_t> progress = listCompleteFruit;
        data->SetlistCompleteFruitModeLevel({});
        data->SavelistCompleteFruitModeLevel(progress);
        data->SetSavedFruitListModeLevel({});
        data->SaveBoardModeLevel(list);
        data->SetIsShowContinuePlayInHome(true);
    } else {
        data->SetSavedFruitList({});
        data->SaveBoard(list);
        data->SetIsShowContinuePlayInHome(false);
    }
}

bool LevelController::RestoreFruits(const std::vector<Ombrix::SaveData::FruitData>& saved,
                                    bool trackNewKinds) {
    bool raised = false;
    for (const auto& entry : saved) {
        const AFruit* kind = FruitCatalog().Find(entry.id);
        if (!kind) continue;  // a kind this catalogue lacks is dropped
        if (trackNewKinds && entry.id >= idFruidNewSpawnForShowPopup) {
            idFruidNewSpawnForShowPopup = entry.id;
            raised = true;
        }
        float degrees = 2.0f * std::atan2(entry.currentRotation.z, entry.currentRotation.w) * kRad2Deg;
        BasePooling* pooled =
            PoolingManager::IsInstanceValid()
                ? PoolingManager::Instance()->GetObject(
                      kind->typePrefab, parentOfListFruit.Get(),
                      {entry.curentTransform.x, entry.curentTransform.y, 0.0f}, Vector3::One(), degrees)
                : nullptr;
        Fruit* fruit = pooled ? pooled->sceneObject()->GetComponent<Fruit>() : nullptr;
        if (!fruit) continue;
        fruit->id = entry.id;
        fruit->SetStart();
        fruit->isDown = true;
        fruit->isFruitCurentSpawnInTop = false;
        fruit->SetEmotion(Fruit::TypeEmotion::Idle);
        fruit->SetStaticFirst();
    }
    return raised;
}

void LevelController::LoadSavedBoard() {
    if (!GameData::IsInstanceValid()) return;
    GameData* data = GameData::Instance();
    if (data->SavedFruitList().empty()) return;
    isShowPopupNewFruit = true;
    std::vector<Ombrix::SaveData::FruitData> saved = data->SavedFruitList();
    bool raised = RestoreFruits(saved, true);
    if (GameWatermelonManager* flow = Flow()) flow->CheckScore(data->Score());
    EventDispatcherExtension::PostEvent(this, EventID::UpdateScore);
    if (raised) ++idFruidNewSpawnForShowPopup;
    isShowPopupNewFruit = false;
}

void LevelController::LoadSaveBoardModeLevel() {
    if (!GameData::IsInstanceValid()) return;
    std::vector<Ombrix::SaveData::FruitData> saved = GameData::Instance()->SavedFruitListModeLevel();
    if (saved.empty()) return;
    RestoreFruits(saved, false);
    listCompleteFruit = GameData::Instance()->listCompleteFruitModeLevel();
    if (!listCompleteFruit.empty())
        SetStatusTextCompleteModeLevel();
    else
        InitListCompleteMissionFruit();
    if (GameplayMenu* menu = Menu()) {
        menu->ShowCustomerNeedPanel();
        menu->InitFruitTargetInLevel();
    }
}

void LevelController::InitListCompleteMissionFruit() {
    listCompleteFruit.clear();
    const std::vector<AFruitOrder> order = CurrentOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        listCompleteFruit.push_back(0);
        if (GameplayMenu* menu = Menu()) menu->UpdateTextMissionFruit(int(i), 0, false, Vector3::Zero());
    }
}

void LevelController::SetStatusTextCompleteModeLevel() {
    const std::vector<AFruitOrder> order = CurrentOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        if (listCompleteFruit.size() < i + 1) listCompleteFruit.push_back(0);
        if (GameplayMenu* menu = Menu())
            menu->UpdateTextMissionFruit(int(i), listCompleteFruit[i], false, Vector3::Zero());
    }
}

void LevelController::OnApplicationFocus(bool focused) {
    if (!focused) SaveFruit();
}

void LevelController::OnApplicationQuit() {
    SaveFruit();
}

void LevelController::SetStatusGamePlayingWaitTime() {
    EventDispatcherExtension::PostEvent(this, EventID::ContinueGame);
    StartRoutine(ResumeAfterPause(this));
}

void LevelController::AddNewFruit(int32_t IdNewFruit) {
    EventDispatcherExtension::PostEvent(this, EventID::ContinueGame);
    StartRoutine(AddNewFruitAfter(this, IdNewFruit));
}

void LevelController::UpdateFruitList(Fruit* fruit, bool isAddFruit) {
    auto it =
        std::find_if(fruitList.begin(), fruitList.end(), [fruit](const Ref<Fruit>& f) { return f == fruit; });
    if (isAddFruit) {
        if (it == fruitList.end()) fruitList.emplace_back(fruit);
    } else if (it != fruitList.end()) {
        fruitList.erase(it);
    }
}

void LevelController::AddCombo(int32_t combo, Vector3 positionContact) {
    if (LevelMode()) {
        int n = int(coinEarnCombo * float(combo));
        if (BasePooling* coin = Pooled(ePrefabPool::CoinEffect, nullptr, positionContact))
            coin->Disable(2.0f);
        if (GameData::IsInstanceValid()) GameData::Instance()->AddCurrency(ItemResourceType::Coin, n);
    }
    bool left = Random::Range(0.0f, 1.0f) >= 0.5f;
    Vector2 lo = left ? minPosSpawnEffectComboLeft : minPosSpawnEffectComboRight;
    Vector2 hi = left ? maxPosSpawnEffectComboLeft : maxPosSpawnEffectComboRight;
    float x = Random::Range(lo.x, hi.x);
    float y = Random::Range(lo.y, hi.y);
    if (combo >= 4) {
        ePrefabPool kind = combo == 4   ? ePrefabPool::NiceVfx
                           : combo == 5 ? ePrefabPool::GoodVfx
                           : combo == 6 ? ePrefabPool::GreatVfx
                                        : ePrefabPool::FantasticVfx;
        eSoundName voice = combo == 4   ? eSoundName::NiceVoice
                           : combo == 5 ? eSoundName::GoodVoice
                           : combo == 6 ? eSoundName::GreatVoice
                                        : eSoundName::FantasticVoice;
        if (BasePooling* praise = Pooled(kind, nullptr, {x, y, 0.0f})) praise->Disable(2.0f);
        GameFeedback::Shot(eSoundName::ComboText);
        GameFeedback::Shot(voice);
        return;
    }
    currentPositionCombo.y -= 0.8f;
    if (BasePooling* text = Pooled(ePrefabPool::TextComboFx, nullptr, currentPositionCombo))
        text->Disable(1.0f);
}

void LevelController::ShowVfxCombo(Vector3 posVfx, float scale) {
    ePrefabPool kind = Random::Range(0, 2) == 1 ? ePrefabPool::VfxMerge : ePrefabPool::VfxMergeNormal;
    if (BasePooling* vfx = Pooled(kind, nullptr, posVfx, {scale, scale, scale})) vfx->Disable(2.0f);
}

bool LevelController::IsCanShowPopupNewFruit(int32_t idFruit) const {
    int kinds = FruitCatalog().Count();
    return idFruit == 10 || (idFruit == idFruidNewSpawnForShowPopup && idFruit < kinds);
}

void LevelController::CheckShowPopupNewFruit(int32_t idFruit, Vector3 position, bool isCheckWithPopup) {
    if (LevelMode()) return;
    int kinds = FruitCatalog().Count();
    if (idFruit + 1 == kinds && Ombrix::Analytics::TrackingManager::IsInstanceValid())
        Ombrix::Analytics::TrackingManager::Instance()->TrackMergeFinalFruit();
    if (!isCheckWithPopup && IsCanShowPopupNewFruit(idFruit)) {
        bool listed = std::any_of(listNewFruitShowInfo.begin(), listNewFruitShowInfo.end(),
                                  [idFruit](const NewFruitShowInfo& i) { return i.id == idFruit; });
        if (!listed) listNewFruitShowInfo.push_back({idFruit, position});
    }
    if (isShowPopup || isShowPopupNewFruit || idFruit != idFruidNewSpawnForShowPopup || idFruit >= kinds)
        return;
    // The new-fruit popup comes with the screens; until then a new kind is only counted, play goes on.
    ++idFruidNewSpawnForShowPopup;
    RemoveFruitInListNewFruitShowInfo(idFruit);
}

void LevelController::CheckShowNewFruitIfClosePopup() {
    newFruitRoutine_.Stop();
    newFruitRoutine_ = StartRoutine(NextNewFruitPopup(this));
}

void LevelController::RemoveFruitInListNewFruitShowInfo(int32_t idFruit) {
    for (auto it = listNewFruitShowInfo.rbegin(); it != listNewFruitShowInfo.rend(); ++it) {
        if (it->id == idFruit) {
            listNewFruitShowInfo.erase(std::next(it).base());
            return;
        }
    }
}

void LevelController::DestroyCurrentFruitWithLose(Fruit* fruit) {
    Fruit* aimed = currentFruit.Get();
    if (!aimed || aimed == fruit) return;
    if (SceneObject* l = line.Get()) l->SetActive(false);
    aimed->DestroyFruit();
    currentFruit = nullptr;
}

void LevelController::ShowWarningLine(bool isShow) {
    Renderer2D* warning = lineWarning.Get();
    if (!warning) return;
    SceneObject* object = warning->sceneObject();
    if (!isShow) {
        if (object->activeSelf()) object->SetActive(false);
        return;
    }
    if (object->activeSelf()) return;
    object->SetActive(true);
    Tweens::Kill(warning);
    warning->color.a = 1.0f;
    Tweens::To(
        warning, [warning] { return warning->color.a; }, [warning](float a) { warning->color.a = a; }, 0.0f,
        0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

void LevelController::LoseEventRegisterListener(Component*, const Ombrix::EventPayload*) {
    GameWatermelonManager* flow = Flow();
    if (!flow || !GameData::IsInstanceValid() || !Ombrix::Game::CheckDay::IsInstanceValid()) return;
    GameData* data = GameData::Instance();
    auto* days = Ombrix::Game::CheckDay::Instance();
    days->SetRankToDay(flow->Score, data->ListScoreRankToday());
    days->SetRankWeek(flow->Score, data->ListScoreRankWeek());
    days->SetRankTotal(flow->Score, data->ListScoreRank());
}

void LevelController::SetMascotDead() {
    if (Fruit* aimed = currentFruit.Get()) {
        aimed->DestroyFruit();
        currentFruit = nullptr;
    }
    if (mascotSke) mascotSke->sceneObject()->SetActive(false);
    if (SceneObject* effect = effectMascotDisable.Get()) effect->SetActive(true);
    GameFeedback::Shot(eSoundName::Lose);
    GameFeedback::Vibrate(HapticType::Sort);
    GameFeedback::FadeMusic(0.3f, 1.0f);
}

void LevelController::UpdateSkin(Component*, const Ombrix::EventPayload*) {
    SetSkinMascot();
}

void LevelController::SetSkinMascot() {
    SkeletonAnimation* mascot = mascotSke.Get();
    if (!mascot || !MixSkinManager::IsInstanceValid()) return;
    int skin = GameData::IsInstanceValid() ? GameData::Instance()->SkinSelectedID() : 0;
    MixSkinManager::Instance()->SetSkinSkeleton(mascot, {SkinName(skin)});
}

void LevelController::PlayMascot(const std::string& name, bool loop, bool thenIdle) {
    SkeletonAnimation* mascot = mascotSke.Get();
    if (!mascot || !MixSkinManager::IsInstanceValid()) return;
    MixSkinManager::Callback done;
    if (thenIdle) {
        Ref<SkeletonAnimation> ske(mascot);
        done = [ske] {
            if (ske && MixSkinManager::IsInstanceValid())
                MixSkinManager::Instance()->SetAnimation(ske.Get(), mascot_SkeletonData::idle_anim, true,
                                                         1.0f);
        };
    }
    MixSkinManager::Instance()->SetAnimation(mascot, name, loop, 1.0f, std::move(done));
}
