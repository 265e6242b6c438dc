#include "app/GameScene.h"

#include "app/BoardLayout.h"
#include "data/CheckDay.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "frame/DontDestroy.h"
#include "frame/MainThreadDispatcher.h"
#include "frame/TimeManager.h"
#include "gameplay/board/CheckWarning.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/camera/CameraController.h"
#include "gameplay/flow/GameOverScreen.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "gameplay/fruit/FruitNames.h"
#include "gameplay/fruit/FruitPrefabs.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/audio/GameDataAudioSettings.h"
#include "presentation/audio/VibrationManager.h"
#include "presentation/pooling/PoolingManager.h"
#include "services/analytics/TrackingManager.h"

using namespace Ombrix::Engine;

namespace {

using L = BoardLayout;

void PersistentManagers() {
    SceneObject* root = SceneObject::Create("DontDestroy");
    root->AddComponent<DontDestroy>();
    auto under = [root](const char* name) { return SceneObject::Create(name, root->transform()); };
    under("TimeManager")->AddComponent<TimeManager>();
    under("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
    under("GameData")->AddComponent<GameData>();
    under("RemoteTuning")->AddComponent<RemoteTuning>();
    // Headless runs wait for the tuning fetch instead of racing it with simulated time.
    if (Engine::IsHeadless()) RemoteConfig::Get().WaitForPendingFetch();
    under("GameConfig")->AddComponent<GameConfig>();
    under("CheckDay")->AddComponent<Ombrix::Game::CheckDay>();
    under("TrackingManager")->AddComponent<Ombrix::Analytics::TrackingManager>();
    Ombrix::Audio::GameDataAudioSettings::Install();
    Ombrix::Audio::AudioPlayer::Create(root->transform());
    under("AudioManager")->AddComponent<Ombrix::Audio::AudioManager>();
    under("VibrationManager")->AddComponent<Ombrix::Audio::VibrationManager>();
}

ShapeRenderer* Box(SceneObject* parent, const char* name, Vector2 centre, Vector2 size, Color color,
                   int layer, bool collider, const char* tag = TagName::Untagged) {
    SceneObject* o = SceneObject::Create(name, parent->transform());
    o->transform()->SetPosition({centre.x, centre.y, 0.0f});
    o->layer = layer;
    o->tag = tag;
    if (collider) o->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* shape = o->AddComponent<ShapeRenderer>();
    shape->shape = ShapeKind2D::RoundedRect;
    shape->size = size;
    shape->cornerRadius = std::min(0.4f, std::min(size.x, size.y) * 0.45f);
    shape->color = color;
    shape->sortingLayer = "Board";
    return shape;
}

SceneObject* BuildContainer(SceneObject* content) {
    const Color wood = Color::FromHex(0xC98B5B), back = Color::FromHex(0xFFF4E0);
    float h = L::kWallTop - L::kFloorY, t = L::kWallThickness, w = L::kInnerHalfWidth;
    auto* panel = Box(content, "Back", {0.0f, L::kFloorY + h / 2}, {2 * w, h}, back, 0, false);
    panel->orderInLayer = -10;
    Box(content, "Floor", {0.0f, L::kFloorY - t / 2}, {2 * w + 2 * t, t}, wood, BoardLayers::Ground, true,
        TagName::Ground);
    Box(content, "Left Wall", {-w - t / 2, L::kFloorY + h / 2}, {t, h + t}, wood, BoardLayers::Wall, true);
    Box(content, "Right Wall", {w + t / 2, L::kFloorY + h / 2}, {t, h + t}, wood, BoardLayers::Wall, true);

    // The warning zone counts fruits near the top.
    SceneObject* zone = SceneObject::Create("Warning Zone", content->transform());
    zone->layer = BoardLayers::Warning;
    zone->transform()->SetPosition({0.0f, (L::kWarningBottom + L::kDeadY) / 2, 0.0f});
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->SetSize({2 * w, L::kDeadY - L::kWarningBottom});
    trigger->SetTrigger(true);
    zone->AddComponent<CheckWarning>();
    return zone;
}

void BuildBoard(SceneObject* content, LevelController* board) {
    BuildContainer(content);

    SceneObject* fruits = SceneObject::Create("Fruits", content->transform());
    board->parentOfListFruit = Ref<Transform>(fruits->transform());

    SceneObject* start = SceneObject::Create("Start Position", content->transform());
    start->transform()->SetPosition({0.0f, L::kCloudY, 0.0f});
    board->startPosition = Ref<Transform>(start->transform());

    SceneObject* cloud = SceneObject::Create("Cloud", content->transform());
    cloud->transform()->SetPosition({0.0f, L::kCloudY, 0.0f});
    for (auto [x, y, r] : {std::tuple{-0.7f, 0.0f, 0.55f}, {0.0f, 0.2f, 0.75f}, {0.75f, 0.0f, 0.55f}}) {
        auto* puff = cloud->AddComponent<ShapeRenderer>();
        puff->radius = r;
        puff->offset = {x, y};
        puff->color = Color::FromHex(0xFFFFFF);
        puff->outlineWidth = 0.05f;
        puff->outlineColor = Color::FromHex(0xD7E3F4);
        puff->sortingLayer = "Board";
    }
    SceneObject* mascot = SceneObject::Create("Mascot", cloud->transform());
    mascot->transform()->SetLocalPosition({0.0f, 0.55f, 0.0f});
    mascot->transform()->SetLocalScale({0.9f, 0.9f, 1.0f});
    auto* mascotSkeleton = mascot->AddComponent<SkeletonAnimation>("skeletons/mascot.json", SkinName(0));
    mascotSkeleton->sortingLayer = "Fruit";
    mascotSkeleton->startingAnimation = "idle";
    board->mascotCloudObj = Ref<SceneObject>(cloud);
    board->mascotSke = Ref<SkeletonAnimation>(mascotSkeleton);

    SceneObject* poof = SceneObject::Create("Mascot Gone", cloud->transform());
    auto* poofShape = poof->AddComponent<ShapeRenderer>();
    poofShape->shape = ShapeKind2D::Star;
    poofShape->radius = 0.6f;
    poofShape->color = Color::FromHex(0xFFE08A);
    poofShape->sortingLayer = "Fruit";
    poof->SetActive(false);
    board->effectMascotDisable = Ref<SceneObject>(poof);

    SceneObject* line = SceneObject::Create("Aim Line", content->transform());
    float lineTop = L::kCloudY - 0.6f;
    line->transform()->SetPosition({0.0f, (lineTop + L::kFloorY) / 2, 0.0f});
    auto* lineShape = line->AddComponent<ShapeRenderer>();
    lineShape->shape = ShapeKind2D::RoundedRect;
    lineShape->size = {0.06f, lineTop - L::kFloorY};
    lineShape->cornerRadius = 0.03f;
    lineShape->color = Color::White().WithAlpha(0.7f);
    lineShape->sortingLayer = "Board";
    lineShape->orderInLayer = 5;
    line->SetActive(false);
    board->line = Ref<SceneObject>(line);

    auto* warning = Box(content, "Warning Line", {0.0f, L::kDeadY}, {2 * L::kInnerHalfWidth, 0.08f},
                        Color::FromHex(0xFF5A6E), 0, false);
    warning->orderInLayer = 6;
    warning->sceneObject()->SetActive(false);
    board->lineWarning = Ref<Renderer2D>(warning);

    board->minX = -L::kInnerHalfWidth;
    board->maxX = L::kInnerHalfWidth;
    board->deadY = L::kDeadY;
    board->firstPositionCombo = {0.0f, L::kComboY, 0.0f};
    board->minPosSpawnEffectComboLeft = {-4.5f, 0.0f};
    board->maxPosSpawnEffectComboLeft = {-2.0f, 2.5f};
    board->minPosSpawnEffectComboRight = {2.0f, 0.0f};
    board->maxPosSpawnEffectComboRight = {4.5f, 2.5f};
}

SceneObject* BuildGameOver() {
    SceneObject* overlay = SceneObject::Create("Game Over");
    overlay->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    auto* dim = overlay->AddComponent<ShapeRenderer>();
    dim->shape = ShapeKind2D::RoundedRect;
    dim->size = {9.0f, 5.0f};
    dim->cornerRadius = 0.8f;
    dim->color = Color::FromHex(0x3D405B, 0.92f);
    dim->sortingLayer = "UI";
    auto text = [overlay](const char* name, const char* caption, float y, float size) {
        SceneObject* o = SceneObject::Create(name, overlay->transform());
        o->transform()->SetLocalPosition({0.0f, y, 0.0f});
        auto* t = o->AddComponent<TextRenderer>();
        t->text = caption;
        t->style.font = TextStyle::kBoldFont;
        t->style.size = size;
        t->sortingLayer = "UI";
        t->orderInLayer = 1;
        return t;
    };
    text("Title", "Game Over", 1.0f, 1.2f)->color = Color::FromHex(0xFFD166);
    text("Hint", "Tap to play again", -1.0f, 0.6f);
    overlay->AddComponent<GameOverScreen>();
    overlay->SetActive(false);
    return overlay;
}

void Build(Scene&) {
    RenderSystem::Get().SetSortingLayers({"Background", "Board", "Fruit", "Effects", "UI"});
    auto& physics = PhysicsWorld::Get();
    // Fruits meet fruits, the floor and the walls; the warning zone sees fruits only.
    for (int layer = 0; layer < 32; ++layer) physics.SetLayerCollision(BoardLayers::Warning, layer, false);
    physics.SetLayerCollision(BoardLayers::Warning, BoardLayers::Fruit, true);

    PersistentManagers();
    FruitPrefabs::Register(FruitCatalog());

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = L::kCameraSize;
    camera->backgroundColor = Color::FromHex(0xBFE6F2);
    cameraObject->AddComponent<CameraController>()->mainCamera = Ref<Camera>(camera);

    SceneObject::Create("Pool")->AddComponent<Ombrix::ObjectPool::PoolingManager>();

    SceneObject* content = SceneObject::Create("Level Content");
    auto* board = SceneObject::Create("Board")->AddComponent<LevelController>();
    board->myCamera = Ref<Camera>(camera);
    BuildBoard(content, board);
    content->SetActive(false);

    auto* flow = SceneObject::Create("Game Flow")->AddComponent<GameWatermelonManager>();
    flow->levelContent = Ref<SceneObject>(content);
    flow->gameOverOverlay = Ref<SceneObject>(BuildGameOver());
    // No home screen yet: the game starts at once.
    flow->playOnStart = true;
}

}  // namespace

void GameScene::Register() {
    SceneManager::Register(kSceneName, Build);
}
