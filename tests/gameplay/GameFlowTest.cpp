/*
 * Posts losses and adds score on a running board, then checks what was tracked, saved and shown.
 * SetUp gives the tracking manager a sink that writes event names into `events`, and gives the
 * canvas manager a probe loss popup whose calls land in a shared list. The tests drive the game
 * through posted events or `flow`, then read the results back through `data`, `Count` and `Shows`.
 * A loss can be posted several times, and its effects must still come once.
 */
#include "BoardFixture.h"
#include "data/CheckDay.h"
#include "services/analytics/TrackingManager.h"
#include "ui/ScreenFixture.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Analytics;

namespace {
// Both TrackEvent overloads record the name and drop any parameters. The sink does not own the
// vector, which must outlive it.
class RecordingSink : public IAnalytic {
public:
    explicit RecordingSink(std::vector<std::string>* names) : names_(names) {}
    bool InitSuccess() const override { return true; }
    void Init(const std::vector<std::string>&) override {}
    void TrackEvent(const std::string& name) override { names_->push_back(name); }
    void TrackEvent(const std::string& name, const AnalyticParams&) override { names_->push_back(name); }

private:
    std::vector<std::string>* names_;
};

class GameFlowTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        tracking = SceneObject::Create("Tracking")->AddComponent<TrackingManager>();
        Frames(1);  // the manager makes its own sinks when it starts
        tracking->Analytics.push_back(std::make_unique<RecordingSink>(&events));
        // The loss popup as a probe screen that records its shows.
        auto registry = std::make_shared<Ombrix::UIManager::CanvasPrefAssets>();
        registry->uiAsset.push_back({"LosePopup", Ombrix::UIManager::eUIName::LosePopup,
                                     Ombrix::UIManager::eUIType::Popup,
                                     ScreenTesting::ProbePrefab("Lose", Ombrix::UIManager::eUIType::Popup)});
        // The call list is shared beyond this fixture, so it is emptied here to let Shows() start
        // from zero.
        ScreenTesting::Calls().clear();
        // The batch lasts until the end of SetUp, so the manager gets its Serializers while the
        // batch is still open.
        ActivationBatch batch;
        auto* root = UI::RectTransform::Create("Canvas");
        root->sceneObject()->AddComponent<UI::Canvas>();
        screens = root->sceneObject()->AddComponent<Ombrix::UIManager::CanvasManager>();
        screens->Serializers = registry;
    }
    int Shows() const {
        auto& calls = ScreenTesting::Calls();
        return int(std::count(calls.begin(), calls.end(), "Lose:OnEnable"));
    }
    int Count(const std::string& name) const { return int(std::count(events.begin(), events.end(), name)); }
    TrackingManager* tracking = nullptr;
    Ombrix::UIManager::CanvasManager* screens = nullptr;
    std::vector<std::string> events;
};
}  // namespace

TEST_F(GameFlowTest, ASecondLossReportsNothingMore) {
    Ombrix::EventDispatcher::PostEvent(EventID::Lose, nullptr, nullptr);
    Ombrix::EventDispatcher::PostEvent(EventID::Lose, nullptr, nullptr);
    EXPECT_TRUE(flow->IsGamePlayStatus(GameManager::GamePlayState::lose));
    EXPECT_EQ(Count("game_end_Endless"), 1);
    EXPECT_TRUE(data->FirstLose());
    EXPECT_EQ(data->GetLevelPlayInfoData(data->CurrentLevel()).loseCount, 1);
    // The popup's delay is bracketed: nothing after 2.9 s, one show by 3.1 s.
    Engine::RunFor(Time::unscaledTime + 2.9f);
    EXPECT_EQ(Shows(), 0);
    // A third loss during the wait changes nothing either: one popup, after the first loss's delay.
    Ombrix::EventDispatcher::PostEvent(EventID::Lose, nullptr, nullptr);
    Engine::RunFor(Time::unscaledTime + 0.2f);
    EXPECT_EQ(Shows(), 1);
    EXPECT_TRUE(screens->IsShowing(Ombrix::UIManager::eUIName::LosePopup));
    // Runs to about 7.1 s after the first loss. A popup started by the third loss, posted at 2.9
    // s, would be due near 5.9 s and would be counted here.
    Engine::RunFor(Time::unscaledTime + 4.0f);
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(Count("game_end_Endless"), 1);
}

TEST_F(GameFlowTest, AScoreAboveTheBestMarksAHighScoreAndAReplayStartsTheNextGame) {
    data->SetListScoreRank({50, 0, 0});
    flow->AddScore(50);
    EXPECT_FALSE(flow->isHighScore);  // equal is not more
    flow->AddScore(1);
    EXPECT_TRUE(flow->isHighScore);
    EXPECT_EQ(data->Score(), 51);
    // Read before the reload, because the replay moves the level on by one and going home
    // afterwards must not move it again.
    int level = data->CurrentLevel();
    flow->ReloadLevel(true, true, false);
    EXPECT_EQ(flow->Score, 0);
    EXPECT_EQ(data->CurrentLevel(), level + 1);
    flow->GoHome();
    EXPECT_EQ(data->CurrentLevel(), level + 1);
    EXPECT_TRUE(flow->IsGamePlayStatus(GameManager::GamePlayState::Home));
}

// However many fruits cross the line, the lost game's score is ranked once.
TEST_F(GameFlowTest, ALostGameEntersTheRankListsOnce) {
    SceneObject::Create("Days")->AddComponent<Ombrix::Game::CheckDay>();
    Frames(1);
    // The lists are set after CheckDay has run its first frame, so whatever it does on starting
    // cannot alter the values compared below.
    data->SetListScoreRank({0, 0, 0});
    data->SetListScoreRankToday({0, 0, 0});
    data->SetListScoreRankWeek({0, 0, 0});
    flow->AddScore(30);
    for (int fruit = 0; fruit < 3; ++fruit)
        Ombrix::EventDispatcher::PostEvent(EventID::Lose, nullptr, nullptr);
    EXPECT_EQ(data->ListScoreRank(), (std::vector<int32_t>{30, 0, 0}));
    EXPECT_EQ(data->ListScoreRankToday(), (std::vector<int32_t>{30, 0, 0}));
    EXPECT_EQ(data->ListScoreRankWeek(), (std::vector<int32_t>{30, 0, 0}));
}
