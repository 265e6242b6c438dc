/*
 * Listens for ShowToast events while enabled, turns the payload into strings and plays them in a
 * pooled toast item. The pool grows whenever no listed item is free, so toasts asked for in quick
 * succession overlap and do not wait in a queue.
 */
#include "ui/toast/ToastMgr.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/toast/ToastDisplayItemController.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;

ToastMgr* ToastMgr::Create() {
    auto* root = UI::RectTransform::Create("Toast Canvas");
    SceneObject* o = root->sceneObject();
    o->AddComponent<UI::Canvas>()->SetSorting("Default", kSortingOrder);
    o->AddComponent<UI::CanvasScaler>();
    auto* spawn = UI::RectTransform::Create("Toasts", root);
    // Centred across and 0.16 of the way up; with no size of its own it is a point on which the
    // items sit.
    spawn->SetAnchor({0.5f, kScreenHeight});
    spawn->SetSizeDelta({0.0f, 0.0f});
    auto* manager = o->AddComponent<ToastMgr>();
    manager->posSpawnToast = Ref<UI::RectTransform>(spawn);
    return manager;
}

void ToastMgr::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::ShowToast,
                                               &ToastMgr::ShowToastEventRegisterListener);
}

void ToastMgr::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::ShowToast,
                                             &ToastMgr::ShowToastEventRegisterListener);
}

void ToastMgr::ShowToastEventRegisterListener(Component*, const Ombrix::EventPayload* payload) {
    if (!payload || payload->empty()) return;
    std::vector<std::string> texts;
    for (size_t i = 0; i < payload->size(); ++i) {
        if (const std::string* text = Ombrix::PayloadString(payload, i)) {
            texts.push_back(*text);
        } else if (const int32_t* number = Ombrix::PayloadInt(payload, i)) {
            texts.push_back(std::to_string(*number));
        } else if (const bool* flag = Ombrix::PayloadBool(payload, i)) {
            texts.push_back(*flag ? "True" : "False");
        } else {
            // An entry of another type keeps its place as an empty string, so the ones after it do
            // not move up: texts[1] is still the second payload entry.
            texts.emplace_back();
        }
    }
    Show(texts);
}

ToastDisplayItemController* ToastMgr::FreeItem() {
    // Entries whose object is gone give null and are passed over.
    for (auto& ref : listToastDisplayItem)
        if (ToastDisplayItemController* item = ref.Get(); item && !item->sceneObject()->activeInHierarchy())
            return item;
    UI::RectTransform* parent = posSpawnToast.Get();
    // Without a spawn point the toasts hang from the manager's own transform.
    if (!parent) parent = dynamic_cast<UI::RectTransform*>(transform());
    ToastDisplayItemController* item = ToastDisplayItemController::Build(parent);
    listToastDisplayItem.emplace_back(item);
    return item;
}

void ToastMgr::Show(const std::vector<std::string>& texts) {
    ToastDisplayItemController* item = FreeItem();
    // Activated first, which also takes the item out of FreeItem's choice; as last sibling it then
    // draws over toasts still fading.
    item->sceneObject()->SetActive(true);
    item->transform()->SetAsLastSibling();
    item->ShowToast(texts);
}
