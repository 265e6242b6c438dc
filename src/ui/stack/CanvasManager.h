#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "frame/SingletonComponent.h"
#include "ui/stack/BaseUI.h"
#include "ui/stack/CanvasPrefAssets.h"
#include "ui/stack/CanvasPrefTable.h"
#include "ui/stack/UIArgs.h"

namespace Ombrix::Engine::UI {
class Canvas;
class CanvasScaler;
}  // namespace Ombrix::Engine::UI

namespace Ombrix::UIManager {

// The screen stack, a scene singleton on the canvas object. Screens are made from their templates the
// first time they are pushed (from the scene registry `Serializers`, else from the content table
// "CanvasPrefTable" naming a prefab path), shown on top of their layer, hidden when popped and kept for
// the next push (last hidden, first shown). Nothing is ever destroyed here. Layers are three child
// containers of the canvas, so Popup draws over Menu and AlwaysOnTop over both.
class CanvasManager : public SingletonComponent<CanvasManager> {
public:
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::CanvasScaler* canvasScaler = nullptr;
    // The scene registry; may be absent. Set before the manager wakes.
    std::shared_ptr<const CanvasPrefAssets> Serializers;
    // Pushed in order, without arguments, when the scene starts.
    std::vector<eUIName> startMenu;
    std::string canvasPrefTablePath = CanvasPrefTable::kPath;

    std::map<eUIName, Engine::Prefab> DictUIPref;
    std::map<eUIName, eUIType> DictUIType;
    std::map<eUIType, Engine::Ref<Engine::SceneObject>> DictMenu;
    // Every copy made of a name, in creation order, shown or hidden.
    std::map<eUIName, std::vector<Engine::Ref<BaseUI>>> ListUI;
    // Hidden copies waiting to be shown again; the back is the top.
    std::map<eUIName, std::vector<Engine::Ref<BaseUI>>> DictUIDisabled;

    // Screen width over height, measured when the manager was made.
    float aspect() const { return aspect_; }
    const std::vector<eUIName>& StartMenus() const { return startMenu; }

    // Shows the screen (a hidden copy, else a new one) on top of its layer and calls its Init with the
    // arguments. Null, with a logged error, when the name has no template.
    BaseUI* Push(eUIName identifier, const UIArgs& args = {});
    template <class T>
    T* Push(eUIName identifier, const UIArgs& args = {}) {
        return dynamic_cast<T*>(Push(identifier, args));
    }
    // Hides the copy and keeps it for reuse (BaseUI::Pop calls it; others call the screen's Pop).
    void Pop(BaseUI* ui);
    // Closes the first showing copy of the name through its own Pop.
    void Pop(eUIName identifier);
    // Closes, through its own Pop, the first showing copy of each name whose copies are of that layer.
    void Pop(eUIType identifier);
    // The first showing copy of the name, in creation order.
    BaseUI* FindEnabling(eUIName identifier);
    bool IsShowing(eUIName identifier);
    bool IsHaveUIShowing(eUIType UIType);
    // Draws the copy over every other screen of its layer.
    void GotoTop(BaseUI* baseUi);

    // The container of a layer.
    Engine::SceneObject* Container(eUIType type) const;

    void Awake() override;
    void Start() override;

private:
    // Registers a name from the content table when the scene registry does not know it.
    void UpdateUIAsset(eUIName filename);
    void Register(eUIName name, const Engine::Prefab& prefab, eUIType type);

    float aspect_ = 1.0f;
};

}  // namespace Ombrix::UIManager
