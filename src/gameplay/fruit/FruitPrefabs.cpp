/*
 * Turns each catalogue entry into a named template in the prefab registry. A template is a
 * function that assembles a fruit on the SceneObject it is given: physics first, then a child
 * object with the skeleton, then the Fruit component that ties them together. PathOf supplies the
 * key, so registration and lookup by id agree.
 */
#include "gameplay/fruit/FruitPrefabs.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitNames.h"
#include "presentation/anim/SkeletonAnimationController.h"
#include "presentation/pooling/BasePooling.h"

using namespace Ombrix::Engine;

std::string FruitPrefabs::PathOf(int id) {
    return "Pool/Fruit" + std::to_string(id);
}

void FruitPrefabs::Register(const FruitInfo& info) {
    for (const AFruit& entry : info.listInfoFruit) {
        // The function below captures this copy, so the template does not depend on `info` staying
        // alive.
        AFruit kind = entry;
        PrefabRegistry::Register(
            PathOf(kind.id),
            Prefab{"Fruit" + std::to_string(kind.id), [kind](SceneObject& o) {
                       o.tag = TagName::Fruit;
                       o.layer = BoardLayers::Fruit;
                       auto* body = o.AddComponent<RigidBody2D>();
                       body->SetMass(kind.body.mass);
                       body->SetAngularDamping(0.6f);
                       auto* collider = o.AddComponent<CircleCollider2D>();
                       // The collider takes the catalogue radius directly, as the root object's
                       // scale is not touched here.
                       collider->SetRadius(kind.body.radius);
                       PhysicsMaterial2D material;
                       material.friction = kind.body.friction;
                       material.bounciness = kind.body.bounciness;
                       collider->SetMaterial(material);

                       // The skeleton fills a unit circle; its own object carries the fruit's size.
                       SceneObject* look = SceneObject::Create("Skeleton", o.transform());
                       look->layer = BoardLayers::Fruit;
                       // Scaling by the radius makes the drawn circle match the collider: at
                       // radius 0.5 both are 1 unit across. Changing one without the other would
                       // make fruits seem to overlap or float apart.
                       look->transform()->SetLocalScale({kind.body.radius, kind.body.radius, 1.0f});
                       auto* skeleton =
                           look->AddComponent<SkeletonAnimation>(kind.skeletonDataAsset, SkinName(0));
                       skeleton->sortingLayer = "Fruit";
                       auto* controller = look->AddComponent<SkeletonAnimationController>();
                       controller->skeletonRenderer = Ref<SkeletonAnimation>(skeleton);

                       o.AddComponent<Ombrix::ObjectPool::BasePooling>();
                       // Fruit is added last because its fields point at the body, collider and
                       // controller made above.
                       auto* fruit = o.AddComponent<Fruit>();
                       fruit->id = kind.id;
                       fruit->radiusFruit = kind.body.radius;
                       fruit->rigibody = body;
                       fruit->myCollider = collider;
                       fruit->skeletonAnimationController = Ref<SkeletonAnimationController>(controller);
                       // The mask covers the fruit layer alone, so walls and the ground are
                       // outside it.
                       fruit->layerCheckColliderSpawn = LayerMask::Of(BoardLayers::Fruit);
                   }});
    }
}
