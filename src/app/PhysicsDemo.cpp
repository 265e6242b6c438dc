/*
 * Registers a scene whose builder sets up a camera, a label pool, a floor with two walls, a title
 * and a component that starts the drops. A routine then creates the balls one at a time. A ball's
 * first contact reaches its DemoBall, which borrows a label from the pool and pops it in the
 * ball's colour; the label gives itself back through a timed Disable. The label kind joins the two
 * ends: the pool asset files the prefab under it and the ball asks for the same one.
 */
#include "app/PhysicsDemo.h"

#include <array>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "presentation/pooling/PoolingManager.h"

using namespace Ombrix::Engine;
using Ombrix::ObjectPool::BasePooling;
using Ombrix::ObjectPool::ePrefabPool;
using Ombrix::ObjectPool::PoolingManager;

namespace {

// The inner face of each wall: a wall 0.6 wide is centred 0.3 further out, so its near side sits
// exactly at 4.2 or -4.2.
constexpr float kBoxHalfWidth = 4.2f;
// The top of the floor: its centre is at -6.3 and it is 0.6 high.
constexpr float kFloorY = -6.0f;
constexpr int kMaxBalls = 40;
// The label kind the demo borrows from the pool's kinds.
constexpr ePrefabPool kLabelKind = ePrefabPool::TextComboFx;

const std::array<Color, 5> kPalette = {Color::FromHex(0xFF8A80), Color::FromHex(0xFFD180),
                                       Color::FromHex(0xA7FFEB), Color::FromHex(0x82B1FF),
                                       Color::FromHex(0xEA80FC)};

// The label that pops where a ball lands: rises, grows and fades, then goes back to the pool.
class LandingLabel : public BasePooling {
public:
    TextRenderer* text = nullptr;

    // Labels are reused, so each pop resets the text, colour (alpha included) and scale. Tweens
    // left from an earlier use are killed under both targets, because scale and rise belong to the
    // transform and the fade to the label itself.
    void Pop(const std::string& caption, Color color) {
        text->text = caption;
        text->color = color;
        Tweens::Kill(transform());
        Tweens::Kill(this);
        transform()->SetLocalScale({0.4f, 0.4f, 1.0f});
        Tweens::Scale(transform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
        // The rise is measured from where the label stands now, so it must be placed before Pop:
        // from -5.0 it climbs to -3.8.
        Tweens::MoveY(transform(), transform()->position().y + 1.2f, 0.8f).SetEase(Ease::OutQuad);
        // The delay of 0.45 plus a fade of 0.35 ends at 0.8 s, together with the rise and the
        // Disable below.
        Tweens::To(
            this, [this] { return text->color.a; }, [this](float a) { text->color.a = a; }, 0.0f, 0.35f)
            .SetDelay(0.45f)
            .SetEase(Ease::Linear);
        Disable(0.8f);
    }
};

// A dropped ball: its first landing asks the pool for a label.
class DemoBall : public Component {
public:
    float radius = 0.5f;
    Color color;
    bool landed = false;

    // The first contact counts whatever was hit: floor, wall or another ball. The flag is set
    // before the pool is checked, so a ball that lands without a pool does not ask again.
    void OnContactBegin(const Contact2D& contact) override {
        if (landed) return;
        landed = true;
        if (!PoolingManager::IsInstanceValid()) return;
        // For a ball of radius 0.55 touching the floor at -6.0 the label starts at -5.15, which is
        // 0.3 above the ball's centre.
        Vector3 at = {contact.point.x, contact.point.y + radius + 0.3f, 0.0f};
        BasePooling* pooled = PoolingManager::Instance()->GetObject(kLabelKind, nullptr, at);
        // A null from the pool and a pooled object of another class both leave the cast as null,
        // and the ball then goes without a label.
        if (auto* label = dynamic_cast<LandingLabel*>(pooled))
            label->Pop(radius > 0.7f ? "thud!" : "pop!", color);
    }
};

// The wait comes before each ball, so the first drops after 0.35 s and the fortieth after about 14
// s.
Routine DropBalls() {
    for (int count = 0; count < kMaxBalls; ++count) {
        co_await WaitForSeconds{0.35f};
        // The index must stay within 0 to 2, so this relies on the integer range leaving out its
        // upper end; the palette pick below does too.
        float radius = std::array<float, 3>{0.35f, 0.55f, 0.8f}[size_t(Random::Range(0, 3))];
        // Keeps the ball's edge at least 0.1 clear of both walls: radius 0.8 gives x from -3.3 to
        // 3.3.
        float x = Random::Range(-kBoxHalfWidth + radius + 0.1f, kBoxHalfWidth - radius - 0.1f);
        Color color = kPalette[size_t(Random::Range(0, int(kPalette.size())))];

        SceneObject* ball = SceneObject::Create("Ball");
        ball->transform()->SetPosition({x, 9.0f, 0.0f});
        auto* body = ball->AddComponent<RigidBody2D>();
        // Mass follows the area, so big balls push small ones aside: radius 0.35 weighs 0.49 and
        // radius 0.8 weighs 2.56.
        body->SetMass(radius * radius * 4.0f);
        auto* collider = ball->AddComponent<CircleCollider2D>();
        collider->SetRadius(radius);
        // Works on a copy and sets it back, which keeps the collider's other material values as
        // they were.
        PhysicsMaterial2D material = collider->material();
        material.bounciness = 0.25f;
        collider->SetMaterial(material);
        auto* shape = ball->AddComponent<ShapeRenderer>();
        shape->radius = radius;
        shape->color = color;
        shape->outlineWidth = 0.06f;
        shape->outlineColor = Color::FromHex(0x3D405B);
        auto* shine = ball->AddComponent<ShapeRenderer>();
        shine->radius = radius * 0.25f;
        shine->offset = {-radius * 0.35f, radius * 0.35f};
        shine->color = Color::White().WithAlpha(0.6f);
        shine->orderInLayer = 1;
        auto* demo = ball->AddComponent<DemoBall>();
        // Without these two the landing would use the default radius of 0.5 for the label's height
        // and caption.
        demo->radius = radius;
        demo->color = color;
    }
}

// Starts the drops once the scene is built.
class Dropper : public Component {
public:
    void Start() override { StartRoutine(DropBalls()); }
};

// Collider and drawing take the same size, so balls stop where the wall is seen; only the drawn
// corners are rounded. Unlike a ball, a wall gets no RigidBody2D.
void AddWall(const char* name, Vector2 centre, Vector2 size) {
    SceneObject* wall = SceneObject::Create(name);
    wall->transform()->SetPosition({centre.x, centre.y, 0.0f});
    auto* collider = wall->AddComponent<BoxCollider2D>();
    collider->SetSize(size);
    auto* shape = wall->AddComponent<ShapeRenderer>();
    shape->shape = ShapeKind2D::RoundedRect;
    shape->size = size;
    shape->cornerRadius = 0.15f;
    shape->color = Color::FromHex(0xC9A27E);
    shape->outlineWidth = 0.05f;
    shape->outlineColor = Color::FromHex(0x8D6E63);
}

// The prefab is static because the pool asset keeps its address, which must stay good after Build
// returns. The builder also hands the text to the LandingLabel, since Pop uses that pointer
// unchecked.
const Prefab& LabelPrefab() {
    static const Prefab prefab{"LandingLabel", [](SceneObject& o) {
                                   auto* text = o.AddComponent<TextRenderer>();
                                   text->style.font = TextStyle::kBoldFont;
                                   text->style.size = 0.6f;
                                   text->style.outlineWidth = 0.06f;
                                   text->style.outlineColor = Color::FromHex(0x3D405B);
                                   text->orderInLayer = 10;
                                   o.AddComponent<LandingLabel>()->text = text;
                               }};
    return prefab;
}

void Build(Scene&) {
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 8.0f;
    camera->backgroundColor = Color::FromHex(0xFDF0D5);

    auto asset = std::make_shared<Ombrix::ObjectPool::PoolAsset>();
    Ombrix::ObjectPool::PoolAssetItem labels;
    labels._key = "TextComboFx";
    labels.key = kLabelKind;
    labels.ListPooling = {&LabelPrefab()};
    labels.amount = 8;
    asset->poolAsset.push_back(labels);
    SceneObject::Create("Pool")->AddComponent<PoolingManager>(asset);

    // The floor is 9.6 wide and reaches the outer faces of the walls at 4.8 and -4.8. The walls
    // run from -6.3 up to 3.3, overlapping the floor by 0.3 so that the corners have no gap.
    AddWall("Floor", {0.0f, kFloorY - 0.3f}, {2 * kBoxHalfWidth + 1.2f, 0.6f});
    AddWall("Left Wall", {-kBoxHalfWidth - 0.3f, kFloorY + 4.5f}, {0.6f, 9.6f});
    AddWall("Right Wall", {kBoxHalfWidth + 0.3f, kFloorY + 4.5f}, {0.6f, 9.6f});

    SceneObject* title = SceneObject::Create("Title");
    title->transform()->SetPosition({0.0f, 7.2f, 0.0f});
    auto* text = title->AddComponent<TextRenderer>();
    text->text = "Engine demo: physics";
    text->style.font = TextStyle::kBoldFont;
    text->style.size = 0.55f;
    text->orderInLayer = -1;
    text->color = Color::FromHex(0x3D405B);

    SceneObject::Create("Dropper")->AddComponent<Dropper>();
}

}  // namespace

void PhysicsDemo::Register() {
    SceneManager::Register(kSceneName, Build);
}
