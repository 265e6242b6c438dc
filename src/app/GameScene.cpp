/*
 * Builds the whole game scene in code when the scene manager asks for it by name. Collision rules,
 * managers, prefabs and links come first, because the objects made later rely on them; then the
 * camera, whose visible width sets how far the cloud may travel; then the board, the canvas and
 * the game flow. The board's controller gets handles to the pieces it drives, while the pieces
 * themselves hang under one content object that starts switched off and is handed to the flow. All
 * positions come from BoardLayout or are world units written in place.
 */
#include "app/GameScene.h"

#include "app/BoardLayout.h"
#include "app/GameLinks.h"
#include "app/PersistentManagers.h"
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
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "frame/DontDestroy.h"
#include "frame/MainThreadDispatcher.h"
#include "frame/TimeManager.h"
#include "gameplay/board/CheckWarning.h"
#include "gameplay/board/LevelController.h"
#include "gameplay/boosters/BoardBoosters.h"
#include "gameplay/boosters/BoosterPrefabs.h"
#include "gameplay/camera/CameraController.h"
#include "gameplay/camera/TouchController.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "gameplay/fruit/FruitCatalog.h"
#include "gameplay/fruit/FruitNames.h"
#include "gameplay/fruit/FruitPrefabs.h"
#include "gameplay/tutorial/BoosterLessons.h"
#include "presentation/anim/MixSkinManager.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlayer.h"
#include "presentation/audio/GameDataAudioSettings.h"
#include "presentation/audio/VibrationManager.h"
#include "presentation/boardart/AimLineArt.h"
#include "presentation/boardart/BackgroundArt.h"
#include "presentation/boardart/BoardSortingLayers.h"
#include "presentation/boardart/CloudArt.h"
#include "presentation/boardart/ContainerArt.h"
#include "presentation/boardart/DropHintArt.h"
#include "presentation/boardart/WarningLineArt.h"
#include "presentation/effects/AddItemEffectManager.h"
#include "presentation/effects/BoardEffects.h"
#include "presentation/pooling/PoolingManager.h"
#include "services/analytics/TrackingManager.h"
#include "ui/home/HomeMenu.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/lose/ChangeRenderTexture.h"
#include "ui/lose/LosePopup.h"
#include "ui/stack/UIPrefabs.h"
#include "ui/toast/ToastMgr.h"

using namespace Ombrix::Engine;

namespace {

using L = BoardLayout;

// The centre is a world position and the size is the full width and height, not half extents.
// Callers must therefore shift the centre by half a thickness to put a face on a given edge.
void AddCollider(SceneObject* parent, const char* name, Vector2 centre, Vector2 size, int layer,
                 const char* tag = TagName::Untagged) {
    SceneObject* o = SceneObject::Create(name, parent->transform());
    o->transform()->SetPosition({centre.x, centre.y, 0.0f});
    o->layer = layer;
    o->tag = tag;
    o->AddComponent<BoxCollider2D>()->SetSize(size);
}

void BuildContainer(SceneObject* content) {
    float h = L::kWallTop - L::kFloorY, t = ContainerArt::kWallThickness, w = L::kInnerHalfWidth;
    auto parts = ContainerArt::Build(content->transform(), 2 * w, 0.6f, h);
    parts.root->transform()->SetPosition({0.0f, L::kFloorY, 0.0f});
    // The floor is one wall thickness longer at each end so that it runs beneath both walls and
    // leaves no gap in the corners. It is the only collider here tagged Ground.
    AddCollider(content, "Floor", {0.0f, L::kFloorY - t / 2}, {2 * w + 2 * t, t}, BoardLayers::Ground,
                TagName::Ground);
    // The walls' colliders reach far above the drawn walls, so a blast never throws a fruit out of the box.
    float wallTop = L::kWallTop + 20.0f, wallHeight = wallTop - L::kFloorY + t;
    // Because the height includes the thickness, a wall's lower end is at kFloorY - t, level with
    // the underside of the floor, so the two overlap in the corner.
    AddCollider(content, "Left Wall", {-w - t / 2, wallTop - wallHeight / 2}, {t, wallHeight},
                BoardLayers::Wall);
    AddCollider(content, "Right Wall", {w + t / 2, wallTop - wallHeight / 2}, {t, wallHeight},
                BoardLayers::Wall);

    // The warning zone counts fruits near the top.
    SceneObject* zone = SceneObject::Create("Warning Zone", content->transform());
    zone->layer = BoardLayers::Warning;
    // The centre is the midpoint and the height the difference of the two limits, so the zone
    // spans exactly from kWarningBottom to kDeadY. Limits of 2 and 3 would give a centre of 2.5
    // and a height of 1. kDeadY has to be the higher one, or the height turns negative.
    zone->transform()->SetPosition({0.0f, (L::kWarningBottom + L::kDeadY) / 2, 0.0f});
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->SetSize({2 * w, L::kDeadY - L::kWarningBottom});
    // A trigger reports overlaps without pushing back, so fruits can pass through the zone and do
    // not rest on it.
    trigger->SetTrigger(true);
    zone->AddComponent<CheckWarning>();
}

// Creates the visible pieces under the content object and stores a handle to each one the
// controller needs. viewWidth is the camera's visible width in world units, so the camera has to
// be set up first.
void BuildBoard(SceneObject* content, LevelController* board, float viewWidth) {
    BuildContainer(content);

    // Dropped fruits get their own parent inside the content, so they are hidden and shown
    // together with the rest of the board.
    SceneObject* fruits = SceneObject::Create("Fruits", content->transform());
    board->parentOfListFruit = Ref<Transform>(fruits->transform());

    SceneObject* start = SceneObject::Create("Start Position", content->transform());
    start->transform()->SetPosition({0.0f, L::kCloudY, 0.0f});
    board->startPosition = Ref<Transform>(start->transform());

    const float cloudWidth = 3.0f, screenMargin = 0.25f;
    SceneObject* cloud = CloudArt::Build(content->transform(), cloudWidth);
    cloud->transform()->SetPosition({0.0f, L::kCloudY, 0.0f});
    // The mascot is a child of the cloud and placed in local coordinates, so it travels with the
    // cloud without being moved itself.
    SceneObject* mascot = SceneObject::Create("Mascot", cloud->transform());
    mascot->transform()->SetLocalPosition({0.0f, 0.35f, 0.0f});
    mascot->transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
    auto* mascotSkeleton = mascot->AddComponent<SkeletonAnimation>("skeletons/mascot.json", SkinName(0));
    mascotSkeleton->sortingLayer = BoardSortingLayers::kFruit;
    mascotSkeleton->startingAnimation = "idle";
    board->mascotCloudObj = Ref<SceneObject>(cloud);
    // Keeps the whole cloud on screen with a margin. A view 10 units wide gives 5 - 1.5 - 0.25 =
    // 3.25, so the cloud's centre may move between -3.25 and 3.25. The view must be wider than 3.5
    // units, or the two limits cross.
    board->cloudMaxX = viewWidth / 2 - cloudWidth / 2 - screenMargin;
    board->cloudMinX = -board->cloudMaxX;
    board->mascotSke = Ref<SkeletonAnimation>(mascotSkeleton);

    // Also a child of the cloud, so it appears wherever the mascot was. It stays off until
    // something switches it on through the board's handle.
    SceneObject* poof = SceneObject::Create("Mascot Gone", cloud->transform());
    poof->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
    auto* poofShape = poof->AddComponent<ShapeRenderer>();
    poofShape->shape = ShapeKind2D::Star;
    poofShape->radius = 0.6f;
    poofShape->color = Color::FromHex(0xFFE08A);
    poofShape->outlineWidth = 0.06f;
    poofShape->outlineColor = Color::FromHex(0xE0A030);
    poofShape->sortingLayer = BoardSortingLayers::kFruit;
    poof->SetActive(false);
    board->effectMascotDisable = Ref<SceneObject>(poof);

    // The line begins 0.6 below the cloud's height, and its length is measured from that same
    // point, so it ends exactly at the floor. Moving the top changes the length with it.
    float lineTop = L::kCloudY - 0.6f;
    SceneObject* line = AimLineArt::Build(content->transform(), lineTop - L::kFloorY);
    line->transform()->SetPosition({0.0f, lineTop, 0.0f});
    line->SetActive(false);
    board->line = Ref<SceneObject>(line);

    // Drawn at kDeadY, the upper edge of the warning zone's collider, and as wide as the inside of
    // the box.
    SpriteRenderer* warning = WarningLineArt::Build(content->transform(), 2 * L::kInnerHalfWidth);
    warning->transform()->SetPosition({0.0f, L::kDeadY, 0.0f});
    board->lineWarning = Ref<Renderer2D>(warning);

    // Endless mode's drop hint, where the boosters' bar sits in level mode.
    board->hint.gameplayTutStraight =
        Ref<SceneObject>(DropHintArt::BuildStraight(content->transform(), L::kHintY));
    board->hint.gameplayTutCurved =
        Ref<SceneObject>(DropHintArt::BuildCurved(content->transform(), L::kHintY));

    // These limits are the inner faces of the walls; no fruit radius has been taken off them.
    board->minX = -L::kInnerHalfWidth;
    board->maxX = L::kInnerHalfWidth;
    board->deadY = L::kDeadY;
    board->firstPositionCombo = {0.0f, L::kComboY, 0.0f};
    // Two areas for combo effects, mirrored about the middle: x from -3.2 to -1.5 on the left and
    // from 1.5 to 3.2 on the right, both with y from -1 to 1.5. Change them as a pair to keep the
    // sides even.
    board->minPosSpawnEffectComboLeft = {-3.2f, -1.0f};
    board->maxPosSpawnEffectComboLeft = {-1.5f, 1.5f};
    board->minPosSpawnEffectComboRight = {1.5f, -1.0f};
    board->maxPosSpawnEffectComboRight = {3.2f, 1.5f};
}

void Build(Scene&) {
    BoardSortingLayers::Apply();
    auto& physics = PhysicsWorld::Get();
    // Fruits meet fruits, the floor and the walls; the warning zone sees fruits only.
    for (int layer = 0; layer < 32; ++layer) physics.SetLayerCollision(BoardLayers::Warning, layer, false);
    // Must come after the loop, which has just switched off all 32 pairs of the warning layer,
    // this one included.
    physics.SetLayerCollision(BoardLayers::Warning, BoardLayers::Fruit, true);

    // The managers come before the board and the UI, so player data and configuration objects
    // already exist when those are created.
    PersistentManagers::Build();
    UIPrefabs::Register();
    GameLinks::Connect();
    FruitPrefabs::Register(FruitCatalog());
    BoardEffects::RegisterPrefabs();
    BoosterPrefabs::Register();

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0.0f, L::kCameraY, 0.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    // Set the size before reading worldWidth and worldHeight below, since the visible area depends
    // on it.
    camera->orthographicSize = L::kCameraSize;
    camera->backgroundColor = Color::FromHex(0xBFE6F2);
    cameraObject->AddComponent<CameraController>()->mainCamera = Ref<Camera>(camera);
    Vector2 view{camera->worldWidth(), camera->worldHeight()};
    // Parented to the camera and sized to its view, so the backdrop stays in place on screen when
    // the camera moves.
    BackgroundArt::Build(cameraObject->transform(), view);

    SceneObject::Create("Pool")->AddComponent<Ombrix::ObjectPool::PoolingManager>();

    SceneObject* content = SceneObject::Create("Level Content");
    // The controller sits on an object of its own, outside the content, so switching the content
    // off does not switch the controller off too.
    auto* board = SceneObject::Create("Board")->AddComponent<LevelController>();
    board->myCamera = Ref<Camera>(camera);
    board->sceneObject()->AddComponent<BoardBoosters>();
    board->sceneObject()->AddComponent<BoosterLessons>();
    // The marker that stays under the player's finger.
    SceneObject::Create("TouchMarker")->AddComponent<TouchController>()->myCamera = Ref<Camera>(camera);
    BuildBoard(content, board, view.x);
    // Only the board's pieces are hidden here. The flow receives the handle to them further down
    // and can switch them on for a game.
    content->SetActive(false);

    // The home menu opens over the HUD and starts every game.
    UIPrefabs::CreateCanvas({Ombrix::UIManager::eUIName::GamePlayMenu, Ombrix::UIManager::eUIName::HomeMenu});
    ToastMgr::Create();
    AddItemEffectManager::Create();

    auto* flow = SceneObject::Create("Game Flow")->AddComponent<GameWatermelonManager>();
    flow->levelContent = Ref<SceneObject>(content);

    // The board snapshot of a lost game: its own camera framing the container, off until a picture.
    SceneObject* snapObject = SceneObject::Create("Snapshot Camera");
    snapObject->transform()->SetPosition({0.0f, -0.3f, 0.0f});
    auto* snapCamera = snapObject->AddComponent<Camera>();
    snapCamera->orthographicSize = 7.1f;
    // Copied from the main camera so that the picture has the same backdrop colour as the game.
    snapCamera->backgroundColor = camera->backgroundColor;
    snapObject->SetActive(false);
    auto* snapshot = SceneObject::Create("Board Snapshot")->AddComponent<ChangeRenderTexture>();
    snapshot->_cam = Ref<Camera>(snapCamera);
}

}  // namespace

// Only records the builder under the scene's name. Nothing is created until the scene manager runs
// it.
void GameScene::Register() {
    SceneManager::Register(kSceneName, Build);
}
