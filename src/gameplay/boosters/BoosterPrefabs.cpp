/*
 * Builds the knife and the plate in code, part by part, and registers the build functions under
 * their pool names. In both, the picture sits on a child object while the behaviour sits on the
 * root beside BasePooling. The knife is also a Fruit, so the board can handle it like the other
 * fruits, and ItemKnife adds the cutting.
 */
#include "gameplay/boosters/BoosterPrefabs.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody2D.h"
#include "gameplay/boosters/ItemKnife.h"
#include "gameplay/boosters/PlateItem.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitInfo.h"
#include "gameplay/fruit/FruitNames.h"
#include "presentation/boardart/ShapeArt.h"
#include "presentation/pooling/BasePooling.h"

using namespace Ombrix::Engine;

namespace {

const Color kSteel = Color::FromHex(0xE4EAF1);
const Color kSteelShade = Color::FromHex(0x9AA6B4);
const Color kHandle = Color::FromHex(0x8A5530);
const Color kHandleDark = Color::FromHex(0x5E3519);

void BuildKnife(SceneObject& o) {
    o.layer = BoardLayers::Fruit;
    auto* body = o.AddComponent<RigidBody2D>();
    body->SetMass(1.0f);
    auto* collider = o.AddComponent<CircleCollider2D>();
    collider->SetRadius(BoosterPrefabs::kKnifeRadius);
    // As a trigger the collider reports contacts without pushing back, and those contacts are what
    // ItemKnife::OnTriggerEnter acts on.
    collider->SetTrigger(true);
    // The blade points down: it cuts on its way to the floor.
    SceneObject* look = SceneObject::Create("Look", o.transform());
    auto* art = look->AddComponent<ShapeArt>();
    art->sortingLayer = "Fruit";
    art->orderInLayer = 20;
    art->Polygon({{-0.32f, 0.35f}, {0.32f, 0.35f}, {0.22f, -0.55f}, {0.0f, -1.05f}, {-0.22f, -0.55f}},
                 kSteelShade);
    // The same outline, drawn smaller over the shade, leaves a darker rim: 0.32 - 0.24 = 0.08 at
    // the shoulders and 0.1 at the tip.
    art->Polygon({{-0.24f, 0.3f}, {0.24f, 0.3f}, {0.15f, -0.52f}, {0.0f, -0.95f}, {-0.15f, -0.52f}}, kSteel);
    art->Line({0.0f, 0.25f}, {0.0f, -0.8f}, 0.05f, Color::White().WithAlpha(0.8f));
    art->RoundedRectOutlined({0.0f, 0.42f}, {0.9f, 0.16f}, 0.08f, kSteelShade, 0.03f, kHandleDark);
    art->RoundedRectOutlined({0.0f, 0.85f}, {0.3f, 0.78f}, 0.14f, kHandle, 0.05f, kHandleDark);
    art->Circle({0.0f, 0.7f}, 0.05f, kSteel);
    art->Circle({0.0f, 1.0f}, 0.05f, kSteel);

    o.AddComponent<Ombrix::ObjectPool::BasePooling>();
    // ItemKnife looks for the Fruit on its own object, so both components belong on the root and
    // not on the Look child.
    auto* fruit = o.AddComponent<Fruit>();
    fruit->id = FruitInfo::kKnifeId;
    fruit->radiusFruit = BoosterPrefabs::kKnifeRadius;
    fruit->rigibody = body;
    fruit->myCollider = collider;
    // Nothing pushes the knife up when it is released: it goes through fruits anyway.
    fruit->layerCheckColliderSpawn = LayerMask::kNone;
    o.AddComponent<ItemKnife>();
}

void BuildPlate(SceneObject& o) {
    // PlateItem shrinks this child while it moves and tilts the root, so the two motions do not
    // disturb each other.
    SceneObject* look = SceneObject::Create("Skeleton", o.transform());
    auto* art = look->AddComponent<ShapeArt>();
    art->sortingLayer = "Fruit";
    // The order is above the knife's 20 on the same sorting layer, so the plate is drawn over it.
    art->orderInLayer = 30;
    art->Ellipse({0.0f, -0.08f}, {1.25f, 0.5f}, Color::FromHex(0x4A2A14, 0.25f));
    art->Ellipse({0.0f, 0.0f}, {1.2f, 0.46f}, Color::FromHex(0xC9D3DE));
    art->Ellipse({0.0f, 0.03f}, {1.05f, 0.36f}, Color::White());
    art->Ellipse({0.0f, 0.05f}, {0.7f, 0.22f}, Color::FromHex(0xEAF0F6));
    art->Ring({-0.45f, 0.12f}, 0.08f, 0.03f, Color::FromHex(0xF2C14E));
    o.AddComponent<Ombrix::ObjectPool::BasePooling>();
    auto* plate = o.AddComponent<PlateItem>();
    // PlateItem animates the picture through this reference; if it is left empty, the plate still
    // flies and strikes but without the shrink and the squash.
    plate->itemPlateSkeleton = Ref<ShapeArt>(art);
}

}  // namespace

void BoosterPrefabs::Register() {
    PrefabRegistry::Register("Pool/Knife", Prefab{"Knife", BuildKnife});
    PrefabRegistry::Register("Pool/Plate", Prefab{"Plate", BuildPlate});
}
