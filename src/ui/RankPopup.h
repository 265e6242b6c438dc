#pragma once

#include "ui/PlaceholderPopup.h"

// The rank popup (a placeholder for now). Its one argument: opened from the gameplay HUD.
class RankPopup : public PlaceholderPopup {
public:
    static void Build(Ombrix::Engine::SceneObject& root);
    void Init(const Ombrix::UIManager::UIArgs& args) override;
};
