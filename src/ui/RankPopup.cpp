/*
 * Builds the ranking placeholder and takes resumeOnClose from its first argument, or false when
 * ArgBool yields no value.
 */
#include "ui/RankPopup.h"

#include "engine/core/SceneObject.h"

void RankPopup::Build(Ombrix::Engine::SceneObject& root) {
    auto* popup = root.AddComponent<RankPopup>();
    BuildLayout(root, *popup, "RANKING", "Daily and weekly best scores are coming soon.");
}

void RankPopup::Init(const Ombrix::UIManager::UIArgs& args) {
    resumeOnClose = Ombrix::UIManager::ArgBool(args, 0).value_or(false);
}
