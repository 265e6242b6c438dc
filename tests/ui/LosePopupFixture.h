#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/BoardFixture.h"
#include "ui/ScreenFixture.h"
#include "ui/lose/LosePopup.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/UIPrefabs.h"

// A playing board with the game's canvas: the real loss popup from the content table, and probe screens
// for the popups it opens (rating, new mode, rank).
class LosePopupFixture : public BoardFixture {
protected:
    using eUIName = Ombrix::UIManager::eUIName;
    using eUIType = Ombrix::UIManager::eUIType;

    void SetUp() override {
        BoardFixture::SetUp();
        ScreenTesting::Calls().clear();
        Ombrix::Engine::UI::EventSystem::Reset();
        LosePopup::Host() = {};
        auto registry = std::make_shared<Ombrix::UIManager::CanvasPrefAssets>();
        for (auto [name, label] :
             {std::pair{eUIName::RatePopup, "Rate"}, std::pair{eUIName::NewModePopup, "NewMode"},
              std::pair{eUIName::RankPop, "Rank"}})
            registry->uiAsset.push_back(
                {label, name, eUIType::Popup, ScreenTesting::ProbePrefab(label, eUIType::Popup)});
        UIPrefabs::Register();
        UIPrefabs::CreateCanvas({}, registry);
        Frames(1);
        screens = Ombrix::UIManager::CanvasManager::Instance();
        // No new-mode game unless a test lists one.
        auto remote = std::make_shared<GameRemote>(*tuning->GetGameRemote());
        remote->ListLevelShowPopupNewMode.clear();
        tuning->gameRemote.store(remote);
    }
    void TearDown() override {
        LosePopup::Host() = {};
        BoardFixture::TearDown();
        Ombrix::Engine::PrefabRegistry::Clear();
        Ombrix::Engine::UI::EventSystem::Reset();
    }

    // Loses the game and runs until the popup shows; the show's time is kept in `shownAt`.
    LosePopup* LoseAndShow(bool newBest) {
        if (newBest) {
            data->SetListScoreRank({10, 0, 0});
            flow->AddScore(11);
        }
        Ombrix::EventDispatcher::PostEvent(EventID::Lose, nullptr, nullptr);
        for (int i = 0; i < 400 && !screens->IsShowing(eUIName::LosePopup); ++i) Frames(1);
        shownAt = Ombrix::Engine::Time::unscaledTime;
        return dynamic_cast<LosePopup*>(screens->FindEnabling(eUIName::LosePopup));
    }
    // Runs until `seconds` after the show.
    void At(float seconds) { Ombrix::Engine::Engine::RunFor(shownAt + seconds); }

    // A finger down and up on the button's centre, as a player presses it.
    void Tap(Ombrix::Engine::UI::Button* button) {
        using namespace Ombrix::Engine;
        Vector2 at = UI::Canvas::WorldToScreen(button->transform()->position().XY());
        Input::Inject({PointerEventType::Down, at});
        Frames(1);
        Input::Inject({PointerEventType::Up, at});
        Frames(1);
    }

    int Shows(const std::string& label) const {
        auto& calls = ScreenTesting::Calls();
        return int(std::count(calls.begin(), calls.end(), label + ":OnEnable"));
    }

    Ombrix::UIManager::CanvasManager* screens = nullptr;
    float shownAt = 0.0f;
};
