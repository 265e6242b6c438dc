#include "BoardFixture.h"
#include "services/analytics/TrackingManager.h"

using namespace Ombrix::Engine;
using namespace Ombrix::Analytics;

namespace {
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
        overlay = SceneObject::Create("Game Over");
        overlay->SetActive(false);
        flow->gameOverOverlay = Ref<SceneObject>(overlay);
    }
    int Count(const std::string& name) const { return int(std::count(events.begin(), events.end(), name)); }
    TrackingManager* tracking = nullptr;
    SceneObject* overlay = nullptr;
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
    Engine::RunFor(Time::unscaledTime + 2.9f);
    EXPECT_FALSE(overlay->activeSelf());
    Engine::RunFor(Time::unscaledTime + 0.2f);
    EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(GameFlowTest, AScoreAboveTheBestMarksAHighScoreAndAReplayStartsTheNextGame) {
    data->SetListScoreRank({50, 0, 0});
    flow->AddScore(50);
    EXPECT_FALSE(flow->isHighScore);  // equal is not more
    flow->AddScore(1);
    EXPECT_TRUE(flow->isHighScore);
    EXPECT_EQ(data->Score(), 51);
    int level = data->CurrentLevel();
    flow->ReloadLevel(true, true, false);
    EXPECT_EQ(flow->Score, 0);
    EXPECT_EQ(data->CurrentLevel(), level + 1);
    flow->GoHome();
    EXPECT_EQ(data->CurrentLevel(), level + 1);
    EXPECT_TRUE(flow->IsGamePlayStatus(GameManager::GamePlayState::Home));
}
