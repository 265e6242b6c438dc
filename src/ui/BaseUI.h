#pragma once

#include "engine/core/Component.h"

namespace Ombrix::UIManager {

// Base of every screen. For now a screen closes by hiding its object; the UI stack takes Pop over.
class BaseUI : public Engine::Component {
public:
    virtual void Pop();
};

}  // namespace Ombrix::UIManager
