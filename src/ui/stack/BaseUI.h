#pragma once

#include <string>

#include "engine/core/Component.h"
#include "ui/stack/UIArgs.h"
#include "ui/stack/eUIName.h"
#include "ui/stack/eUIType.h"

namespace Ombrix::UIManager {

// Base of every screen: a component on a screen object under the canvas's layer containers. The canvas
// manager makes the copies, sets `uiName`, shows them with Init and takes them back with Pop.
class BaseUI : public Engine::Component {
public:
    // The layer; set on the template, kept by every copy.
    eUIType uiType = eUIType::Menu;
    eUIName uiName = eUIName::None;

    // Each time the screen is shown, after it became active, with the push arguments.
    virtual void Init(const UIArgs& args);
    // Closes the screen: hands it to the canvas manager. Screens that do something on closing override
    // it and call the base where the screen is to disappear.
    virtual void Pop();

    // Its scene object is itself active (the parents' flags do not count).
    bool IsShowing() const;
    // What it shows now, for pictures and logs: the screen's name unless a screen has several views.
    virtual std::string ViewName() const;
    // Still coming in: its open animation plays, or parts of it are yet to appear. Pictures wait for it.
    virtual bool IsOpening() const;
};

}  // namespace Ombrix::UIManager
