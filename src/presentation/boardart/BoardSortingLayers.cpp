/*
 * Orders the board's layers by their place in the list, with "Default" behind all the others.
 */
#include "presentation/boardart/BoardSortingLayers.h"

#include "engine/render/RenderSystem.h"

std::vector<std::string> BoardSortingLayers::All() {
    return {"Default", kBackground, kBoard, kFruit, kEffects, kUI};
}

void BoardSortingLayers::Apply() {
    Ombrix::Engine::RenderSystem::Get().SetSortingLayers(All());
}
