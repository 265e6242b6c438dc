/*
 * Creates, shows, hides and reuses the game's screens. Awake loads the templates and makes one
 * container per layer, which Push needs before it can place a copy. Push brings back a hidden copy
 * or instantiates a new one, raises it within its layer and calls Init. Closing deactivates the
 * copy and keeps it on a stack under its name for the next Push. ListUI holds the copies made,
 * hidden or not, and the queries search it for active ones.
 */
#include "ui/stack/CanvasManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventDispatcher.h"

namespace Ombrix::UIManager {

using Engine::FormatText;
using Engine::Log;
using Engine::SceneObject;

void CanvasManager::Awake() {
    SingletonComponent<CanvasManager>::Awake();
    // A duplicate manager stops here, before it builds layers of its own.
    if (isDuplicate()) return;
    canvas = sceneObject()->GetComponent<Engine::UI::Canvas>();
    canvasScaler = sceneObject()->GetComponent<Engine::UI::CanvasScaler>();

    DictUIPref.clear();
    if (Serializers)
        for (const auto& item : Serializers->uiAsset)
            if (!DictUIPref.count(item.key)) {
                // When a key appears twice in the asset list, the first entry wins.
                DictUIPref[item.key] = item.ui;
                DictUIType[item.key] = item.type;
            }

    Engine::Vector2 screen = Engine::UI::Canvas::ScreenSize();
    aspect_ = screen.y > 0.0f ? screen.x / screen.y : 1.0f;

    if (Serializers)
        for (const auto& item : Serializers->uiAsset) {
            DictUIDisabled[item.key];
            ListUI[item.key];
        }

    auto* self = sceneObject()->UseTransform<Engine::UI::RectTransform>();
    // The containers are siblings created in this order, so a later type is drawn over an earlier
    // one whatever GotoTop does inside a layer.
    for (eUIType type : kAllUITypes) {
        auto* layer = Engine::UI::RectTransform::Create(eUITypeName(type), self);
        layer->SetPosition(self->position());
        layer->SetLocalScale(Engine::Vector3::One());
        layer->SetPivot({0.5f, 0.5f});
        layer->Stretch();
        DictMenu[type] = layer->sceneObject();
    }
}

void CanvasManager::Start() {
    for (eUIName name : startMenu)
        if (name != eUIName::None) Push(name);
    EventDispatcher::PostEvent(EventID::UpdateCanvas, this, nullptr);
}

SceneObject* CanvasManager::Container(eUIType type) const {
    auto it = DictMenu.find(type);
    return it == DictMenu.end() ? nullptr : it->second.Get();
}

void CanvasManager::Register(eUIName name, const Engine::Prefab& prefab, eUIType type) {
    DictUIPref[name] = prefab;
    DictUIType[name] = type;
    DictUIDisabled[name];
    ListUI[name];
}

void CanvasManager::UpdateUIAsset(eUIName filename) {
    // A registered name costs no table read. A name absent from the table is looked up again on
    // each call, even from a query such as IsShowing.
    if (DictUIPref.count(filename)) return;
    // Read again on every registration, as the table may be edited between two.
    CanvasPrefTable table = CanvasPrefTable::Load(canvasPrefTablePath);
    const UISerializer* entry = table.Find(eUINameToString(filename));
    if (!entry) return;
    const Engine::Prefab* prefab = Engine::PrefabRegistry::Find(entry->settingUI.resourcePath);
    if (!prefab || !*prefab) {
        Log::Error(FormatText("CanvasManager: no prefab at {0} for {1}", entry->settingUI.resourcePath,
                              eUINameToString(filename)));
        return;
    }
    Register(filename, *prefab, entry->settingUI.UIType);
}

BaseUI* CanvasManager::Push(eUIName identifier, const UIArgs& args) {
    UpdateUIAsset(identifier);
    auto& hidden = DictUIDisabled[identifier];
    if (!hidden.empty()) {
        // The copy hidden last is reused first. It is activated and raised before Init, so Init
        // runs on a visible screen and must set up again whatever the previous showing left
        // behind.
        Engine::Ref<BaseUI> top = hidden.back();
        hidden.pop_back();
        if (BaseUI* ui = top.Get(); ui && !ui->sceneObject()->IsDestroyed()) {
            ui->sceneObject()->SetActive(true);
            GotoTop(ui);
            ui->Init(args);
            return ui;
        }
        // A destroyed copy is dropped; a new one is made.
    }
    auto pref = DictUIPref.find(identifier);
    if (pref == DictUIPref.end() || !pref->second) {
        Log::Error(FormatText("CanvasManager: {0} has no screen template", eUINameToString(identifier)));
        return nullptr;
    }
    SceneObject* container = Container(DictUIType[identifier]);
    if (!container) {
        Log::Error("CanvasManager: the layer containers are missing");
        return nullptr;
    }
    SceneObject* copy = Engine::Instantiate(pref->second, container->transform());
    // The copy can already be destroyed on return, so this test comes before its components are
    // touched.
    if (copy->IsDestroyed()) {
        // A single-instance screen that is already made removed its new copy.
        Log::Warning(
            FormatText("CanvasManager: {0} exists once and is made already", eUINameToString(identifier)));
        return nullptr;
    }
    BaseUI* ui = copy->GetComponent<BaseUI>();
    if (!ui) {
        Log::Error(FormatText("CanvasManager: the template of {0} has no screen on its root",
                              eUINameToString(identifier)));
        SceneObject::Destroy(copy);
        return nullptr;
    }
    ListUI[identifier].push_back(ui);
    // Pop files a closed copy under uiName, so the name has to be set before Init, which might
    // close the screen itself.
    ui->uiName = identifier;
    GotoTop(ui);
    ui->Init(args);
    return ui;
}

void CanvasManager::Pop(BaseUI* ui) {
    if (!ui) return;
    ui->sceneObject()->SetActive(false);
    auto& hidden = DictUIDisabled[ui->uiName];
    // A copy closed twice waits on the stack once.
    if (std::find(hidden.begin(), hidden.end(), Engine::Ref<BaseUI>(ui)) == hidden.end())
        hidden.push_back(ui);
}

void CanvasManager::Pop(eUIName identifier) {
    UpdateUIAsset(identifier);
    // This calls the screen's own virtual Pop, so an AnimatedPopup plays its clip first;
    // BaseUI::Pop then returns to the overload above, which hides the copy.
    if (BaseUI* ui = FindEnabling(identifier)) ui->Pop();
}

void CanvasManager::Pop(eUIType identifier) {
    // Copies first: closing a screen may open another.
    std::vector<BaseUI*> closing;
    // Takes at most one showing copy per name and matches the screen's uiType field, not the
    // container it lies in.
    for (auto& [name, copies] : ListUI)
        for (auto& ref : copies)
            if (BaseUI* ui = ref.Get(); ui && ui->IsShowing() && ui->uiType == identifier) {
                closing.push_back(ui);
                break;
            }
    for (BaseUI* ui : closing) ui->Pop();
}

BaseUI* CanvasManager::FindEnabling(eUIName identifier) {
    UpdateUIAsset(identifier);
    auto it = ListUI.find(identifier);
    if (it == ListUI.end()) return nullptr;
    // Showing means that the copy's own object is active, so a popup still playing its closing
    // clip is found as well.
    for (auto& ref : it->second)
        if (BaseUI* ui = ref.Get(); ui && ui->IsShowing()) return ui;
    return nullptr;
}

bool CanvasManager::IsShowing(eUIName identifier) {
    return FindEnabling(identifier) != nullptr;
}

bool CanvasManager::IsHaveUIShowing(eUIType UIType) {
    for (auto& [name, copies] : ListUI)
        for (auto& ref : copies)
            if (BaseUI* ui = ref.Get(); ui && ui->IsShowing() && ui->uiType == UIType) return true;
    return false;
}

void CanvasManager::GotoTop(BaseUI* baseUi) {
    if (!baseUi) return;
    SceneObject* parent = baseUi->sceneObject()->parent();
    if (!parent) return;
    // The last index is the child count minus one: among three children the screen moves to index
    // 2 and is drawn over the other two.
    baseUi->sceneObject()->SetSiblingIndex(int(parent->childCount()) - 1);
}

}  // namespace Ombrix::UIManager
