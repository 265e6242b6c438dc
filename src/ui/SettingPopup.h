#pragma once

#include "ui/PlaceholderPopup.h"

// The settings popup (a placeholder for now).
class SettingPopup : public PlaceholderPopup {
public:
    static void Build(Ombrix::Engine::SceneObject& root);
    void Init(const Ombrix::UIManager::UIArgs& args) override;
};
