/*
 * Ties the mode-independent game flow to the event bus and the ads service. Awake gives the ads
 * API a way to ask about the running game, Start subscribes to victory and loss, and OnDestroy
 * undoes whichever of the two took place. Both handlers only forward to virtual methods, so a
 * derived flow decides what follows.
 */
#include "gameplay/flow/GameManager.h"

#include "frame/EventDispatcherExtension.h"
#include "services/ads/API.h"

using Ombrix::EventDispatcherExtension;

void GameManager::Awake() {
    SingletonComponent::Awake();
    if (isDuplicate()) return;
    // Set only past the duplicate check, so destroying a duplicate leaves the surviving manager's
    // hook alone.
    answersAds_ = true;
    API::gameInPlay = [this] {
        return API::GameInPlay{gameMode == GameModeName::Level, IsGamePlayStatus(GamePlayState::playing)};
    };
}

void GameManager::Start() {
    EventDispatcherExtension::RegisterListener(this, EventID::Victory,
                                               &GameManager::VictoryEventRegisterListener);
    EventDispatcherExtension::RegisterListener(this, EventID::Lose, &GameManager::LoseEventRegisterListener);
    listening_ = true;
    SetUpStart();
}

void GameManager::OnDestroy() {
    if (answersAds_) API::gameInPlay = nullptr;
    if (!listening_) return;
    listening_ = false;
    EventDispatcherExtension::RemoveListener(this, EventID::Victory,
                                             &GameManager::VictoryEventRegisterListener);
    EventDispatcherExtension::RemoveListener(this, EventID::Lose, &GameManager::LoseEventRegisterListener);
}

void GameManager::VictoryEventRegisterListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*) {
    Victory();
}

void GameManager::LoseEventRegisterListener(Ombrix::Engine::Component*, const Ombrix::EventPayload*) {
    Lose();
}

void GameManager::ReplayLevel(LocationTracking location) {
    TrackingReplay(location);
}
