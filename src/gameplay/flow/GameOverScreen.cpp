#include "gameplay/flow/GameOverScreen.h"

#include "engine/platform/Input.h"
#include "gameplay/flow/GameWatermelonManager.h"

using Ombrix::Engine::Input;

void GameOverScreen::OnEnable() {
    armed_ = false;
}

void GameOverScreen::Update() {
    // A press that was already down when the screen appeared does not count.
    if (!Input::GetPointer()) armed_ = true;
    if (!armed_ || !Input::GetPointerUp()) return;
    if (GameWatermelonManager::IsInstanceValid())
        GameWatermelonManager::Instance()->ReloadLevel(true, true, false);
}
