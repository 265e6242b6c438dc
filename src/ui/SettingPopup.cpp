#include "ui/SettingPopup.h"

#include "engine/core/SceneObject.h"
#include "ui/GameplayMenu.h"

void SettingPopup::Build(Ombrix::Engine::SceneObject& root) {
    auto* popup = root.AddComponent<SettingPopup>();
    BuildLayout(root, *popup, "SETTINGS", "Music, sound and vibration settings are coming soon.");
}

void SettingPopup::Init(const Ombrix::UIManager::UIArgs&) {
    // Opened over a game when the HUD is up (the home menu opens it too).
    resumeOnClose = GameplayMenu::IsInstanceValid() && GameplayMenu::Instance()->IsShowing() &&
                    GameplayMenu::Instance()->sceneObject()->activeInHierarchy();
}
