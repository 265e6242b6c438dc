/*
 * Keeps the idle copies of each pooled kind in one queue per variant and hands them out on
 * request. At start it registers the listed kinds, gives each a holder, makes the initial copies
 * and switches them off; a kind not listed is registered from the pool table when first needed.
 * GetObject takes a copy through Take, activates it, places it and calls Init. The way back runs
 * through BasePooling::OnDisable, which calls PushToPooler, so the in-pool mark and the queues
 * must change together.
 */
#include "presentation/pooling/PoolingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace Ombrix::ObjectPool {

using Engine::FormatText;
using Engine::Log;
using Engine::Prefab;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

PoolingManager::PoolingManager(std::shared_ptr<const PoolAsset> serializers)
    : Serializers(std::move(serializers)) {}

void PoolingManager::Awake() {
    SingletonComponent::Awake();
    // A duplicate manager stops here, before it makes holders or copies of its own.
    if (isDuplicate()) return;
    UpdateKey();
    Setup();
    Prewarm();
    DisableAllObject();
}

void PoolingManager::UpdateKey() {
    dictPoolItem.clear();
    registrationOrder_.clear();
    if (!Serializers) return;
    for (const PoolAssetItem& item : Serializers->poolAsset) {
        if (dictPoolItem.count(item.key)) continue;
        std::vector<const Prefab*> templates;
        for (const Prefab* p : item.ListPooling) {
            if (p) {
                templates.push_back(p);
            } else {
                Log::Error(
                    FormatText("PoolingManager: {0} lists a missing template", ePrefabPoolName(item.key)));
            }
        }
        // A kind whose templates are all missing is still entered, with an empty list:
        // UpdatePoolAsset then does not turn to the table for it, and GetObject returns null.
        dictPoolItem[item.key] = std::move(templates);
        registrationOrder_.push_back(item.key);
    }
}

void PoolingManager::Setup() {
    for (ePrefabPool kind : registrationOrder_) SetupKind(kind);
}

void PoolingManager::SetupKind(ePrefabPool kind) {
    const size_t variants = dictPoolItem[kind].size();
    DisPoolers[kind] = std::vector<std::deque<Ref<BasePooling>>>(variants);
    ListObj[kind] = {};
    templateRotations_[kind] = std::vector<std::optional<float>>(variants);
    SceneObject* holder = SceneObject::Create(ePrefabPoolName(kind) + "Parent", transform());
    holder->transform()->SetPosition(Vector3::Zero());
    parentPoolers[kind] = Ref<SceneObject>(holder);
}

void PoolingManager::Prewarm() {
    if (!Serializers) return;
    std::set<ePrefabPool> done;
    for (const PoolAssetItem& item : Serializers->poolAsset) {
        if (!done.insert(item.key).second) continue;  // a later entry for a listed kind is ignored
        const int variants = int(dictPoolItem[item.key].size());
        // The copies stay active until DisableAllObject runs, so the queues give nothing back
        // meanwhile and the calls make new copies: 2 variants with an amount of 10 give 20.
        for (int v = 0; v < variants; ++v)
            for (int32_t n = 0; n < item.amount; ++n) GetObject(item.key, nullptr, {}, {}, 0.0f, v);
    }
}

void PoolingManager::DisableAllObject() {
    for (ePrefabPool kind : std::vector<ePrefabPool>(registrationOrder_)) {
        // Both loops run over copies of the lists, because handlers run by Disable may request
        // objects and so grow the originals.
        std::vector<Ref<BasePooling>> objects = ListObj[kind];
        for (auto& ref : objects) {
            BasePooling* item = ref.Get();
            if (!item || item->sceneObject()->IsDestroyed()) continue;
            item->ResetToParrent();
            item->Disable();
        }
    }
}

void PoolingManager::UpdatePoolAsset(ePrefabPool filename) {
    if (dictPoolItem.count(filename)) return;
    ReSetup(filename);
}

void PoolingManager::ReSetup(ePrefabPool kind) {
    if (!table_) table_ = PoolingTable::Load();
    const std::string name = ePrefabPoolName(kind);
    const PoolSerializer* serializer = table_->Find(name);
    if (!serializer) {
        // A kind absent from the table stays unregistered, so each later request looks it up
        // again; the set keeps the error to one line per kind.
        if (reportedMissing_.insert(kind).second)
            Log::Error(FormatText("PoolingManager: {0} is in no pool table", name));
        return;
    }
    std::vector<const Prefab*> templates;
    for (const std::string& path : serializer->ItemPooling.resourcePaths) {
        if (const Prefab* prefab = Engine::PrefabRegistry::Find(path)) {
            templates.push_back(prefab);
        } else {
            Log::Error(FormatText("PoolingManager: template {0} of {1} is not registered", path, name));
        }
    }
    dictPoolItem[kind] = std::move(templates);
    registrationOrder_.push_back(kind);
    SetupKind(kind);
}

// The kind must be set up and the variant in range; GetObject checks both before calling.
BasePooling* PoolingManager::Take(ePrefabPool kind, int variant, bool& made) {
    made = false;
    auto& queue = DisPoolers[kind][size_t(variant)];
    while (!queue.empty()) {
        Ref<BasePooling> head = queue.front();
        queue.pop_front();
        // Copies destroyed meanwhile (with a scene that owned them) are dropped.
        if (BasePooling* item = head.Get(); item && !item->sceneObject()->IsDestroyed()) return item;
    }
    const std::string name = ePrefabPoolName(kind);
    SceneObject* holder = parentPoolers[kind].Get();
    // A copy made under an inactive holder could not become active, so none is made.
    if (!holder || holder->IsDestroyed() || !holder->activeInHierarchy()) {
        Log::Error(FormatText("PoolingManager: the holder of {0} is missing or inactive", name));
        return nullptr;
    }
    const Prefab* prefab = dictPoolItem[kind][size_t(variant)];
    SceneObject* copy = Engine::Instantiate(*prefab, holder->transform());
    BasePooling* item = copy->GetComponent<BasePooling>();
    if (!item) {
        Log::Warning(
            FormatText("PoolingManager: template {0} of {1} has no BasePooling; a plain one is added",
                       prefab->name, name));
        item = copy->AddComponent<BasePooling>();
    }
    auto& rotation = templateRotations_[kind][size_t(variant)];
    // Read before GetObject turns the copy, so this is still the template's own rotation.
    if (!rotation) rotation = copy->transform()->localRotation();
    ListObj[kind].emplace_back(item);
    item->poolName = kind;
    item->poolNameString = name;
    item->index = variant;
    item->SetParrentTrans(holder->transform());
    made = true;
    return item;
}

BasePooling* PoolingManager::GetObject(ePrefabPool objectName, Engine::Transform* parent, Vector3 position,
                                       Vector3 scale, float rotation, int index) {
    for (;;) {
        UpdatePoolAsset(objectName);
        auto found = dictPoolItem.find(objectName);
        if (found == dictPoolItem.end() || found->second.empty()) return nullptr;
        const int variants = int(found->second.size());
        if (index != -1 && (index < 0 || index >= variants)) {
            Log::Error(
                FormatText("PoolingManager: {0} has no variant {1}", ePrefabPoolName(objectName), index));
            return nullptr;
        }
        const int v = index == -1 ? Engine::Random::Range(0, variants) : index;

        bool made = false;
        BasePooling* item = Take(objectName, v, made);
        if (!item) return nullptr;
        Ref<BasePooling> ref(item);

        auto& all = ListObj[objectName];
        // Take lists the copies it makes itself. This adds an object that was made elsewhere and
        // entered the queue by being deactivated.
        if (std::none_of(all.begin(), all.end(),
                         [item](const Ref<BasePooling>& r) { return r.Get() == item; }))
            all.emplace_back(item);

        // Cleared before activation: the copy has already left its queue, and with the mark still
        // set OnEnable would call OutThePooler to search for it.
        item->SetIsInPool(false);
        item->sceneObject()->SetActive(true);
        // Handlers run by the activation may have destroyed the copy.
        if (!ref) return nullptr;

        // Going idle does not move a copy, so without a new parent it stays under the one it was
        // last given.
        if (parent) {
            item->transform()->SetParent(parent, true);
        } else if (!item->sceneObject()->activeInHierarchy()) {
            if (made) {  // a new copy under an active holder stays inactive only if it switches itself off
                Log::Error(FormatText("PoolingManager: a new {0} would not stay active",
                                      ePrefabPoolName(objectName)));
                return nullptr;
            }
            // Each pass takes an entry off a queue, so the search ends once a usable copy turns up
            // or the queue is empty and Take has to make one.
            continue;  // stuck under an inactive ancestor: left where it is, another copy is used
        }

        item->transform()->SetPosition(position);
        item->transform()->SetLocalScale(scale == Vector3::Zero() ? Vector3::One() : scale);
        // Whole turns count as zero: 360 and 720 select the template's rotation, while 450 is
        // applied as given.
        const bool templateRotation = std::fmod(rotation, 360.0f) == 0.0f;
        item->transform()->SetRotation(
            templateRotation ? templateRotations_[objectName][size_t(v)].value_or(0.0f) : rotation);
        // Init comes after placement, whereas OnEnable ran before it; set-up that depends on
        // position, scale or parent belongs in Init.
        item->Init({});
        return item;
    }
}

std::deque<Ref<BasePooling>>* PoolingManager::QueueOf(const BasePooling* item) {
    auto found = DisPoolers.find(item->poolName);
    if (found == DisPoolers.end() || item->index < 0 || size_t(item->index) >= found->second.size()) {
        Log::Warning(FormatText("PoolingManager: {0} has no queue for {1} variant {2}", item->name(),
                                ePrefabPoolName(item->poolName), item->index));
        return nullptr;
    }
    return &found->second[size_t(item->index)];
}

void PoolingManager::PushToPooler(BasePooling* item) {
    if (!item) return;
    item->CheckEnum();
    UpdatePoolAsset(item->poolName);
    // A second entry for the same object would let two requests receive it at once.
    if (item->IsInPool()) return;  // already waiting in its queue
    auto* queue = QueueOf(item);
    if (!queue) return;
    // Copies join at the tail and Take removes from the head, so the one idle longest is reused
    // first.
    queue->emplace_back(item);
    item->SetIsInPool(true);
}

void PoolingManager::OutThePooler(BasePooling* item) {
    if (!item) return;
    item->CheckEnum();
    UpdatePoolAsset(item->poolName);
    if (auto* queue = QueueOf(item)) {
        // One pass from the head, each entry put back at the tail, until this object is met and dropped.
        auto it = std::find_if(queue->begin(), queue->end(),
                               [item](const Ref<BasePooling>& r) { return r.Get() == item; });
        if (it != queue->end()) {
            // Removing C from A, B, C, D gives C, D, A, B after the rotation and D, A, B after the
            // pop, so the head changes too.
            std::rotate(queue->begin(), it, queue->end());
            queue->pop_front();
        }
    }
    // Cleared even when no queue was found, because the object is now in use.
    item->SetIsInPool(false);
}

}  // namespace Ombrix::ObjectPool
