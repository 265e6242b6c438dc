#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "frame/SingletonComponent.h"
#include "presentation/pooling/BasePooling.h"
#include "presentation/pooling/PoolAsset.h"
#include "presentation/pooling/PoolingTable.h"
#include "presentation/pooling/ePrefabPool.h"

namespace Ombrix::ObjectPool {

// The one pool of short-lived objects. Per kind it keeps the variant templates and, per variant, a queue of
// idle copies. GetObject hands out an idle copy or makes one; a copy comes back by being deactivated.
// The pool owns every copy and never destroys one.
class PoolingManager : public SingletonComponent<PoolingManager> {
public:
    explicit PoolingManager(std::shared_ptr<const PoolAsset> serializers = nullptr);

    // The kinds set up and pre-warmed at start; may be absent. Others come from the PoolingTable on request.
    std::shared_ptr<const PoolAsset> Serializers;
    std::map<ePrefabPool, std::vector<const Engine::Prefab*>> dictPoolItem;
    // Idle copies, one queue per variant.
    std::map<ePrefabPool, std::vector<std::deque<Engine::Ref<BasePooling>>>> DisPoolers;
    // Every copy made for the kind, idle or in use.
    std::map<ePrefabPool, std::vector<Engine::Ref<BasePooling>>> ListObj;
    // The holder object of each kind ("KnifeParent").
    std::map<ePrefabPool, Engine::Ref<Engine::SceneObject>> parentPoolers;

    // Registers, sets up and pre-warms the kinds of Serializers; every copy ends idle.
    void Awake() override;

    // An active copy of `objectName`, placed at the world `position`. A zero `scale` means unit scale; a
    // `rotation` (degrees) of zero means the template's own. `index` -1 draws a variant at random.
    // Null when the kind has no templates.
    BasePooling* GetObject(ePrefabPool objectName, Engine::Transform* parent = nullptr,
                           Engine::Vector3 position = Engine::Vector3::Zero(),
                           Engine::Vector3 scale = Engine::Vector3::Zero(), float rotation = 0.0f,
                           int index = -1);
    // Queue bookkeeping, called by BasePooling when a copy is deactivated / re-activated while idle.
    void PushToPooler(BasePooling* item);
    void OutThePooler(BasePooling* item);
    // Every existing copy back under its holder and into its queue.
    void DisableAllObject();
    // Makes sure the kind is registered, taking it from the PoolingTable if needed.
    void UpdatePoolAsset(ePrefabPool filename);

private:
    void UpdateKey();
    void Setup();
    void Prewarm();
    void ReSetup(ePrefabPool kind);
    void SetupKind(ePrefabPool kind);
    // Step 4 of a hand-out: the head of the variant's queue, or a new copy (`made` says which).
    BasePooling* Take(ePrefabPool kind, int variant, bool& made);
    std::deque<Engine::Ref<BasePooling>>* QueueOf(const BasePooling* item);

    std::vector<ePrefabPool> registrationOrder_;
    // Each variant's rotation as built, read from its first copy.
    std::map<ePrefabPool, std::vector<std::optional<float>>> templateRotations_;
    std::optional<PoolingTable> table_;
    std::set<ePrefabPool> reportedMissing_;
};

}  // namespace Ombrix::ObjectPool
