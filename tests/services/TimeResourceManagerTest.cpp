/*
 * Checks how timed resources are refilled while the app is closed and how unlimited periods run
 * out. Time is the fixture's own variable, which DateTime reads through a source function, so
 * assigning it moves the clock at once while frames leave it alone. A test sets the rules, the
 * stock and the stored clocks first and then starts a manager, which stands for opening the app.
 * After a later move of the clock it runs frames so that the manager can notice.
 */
#include "ServicesFixture.h"
#include "data/GameData.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/core/SceneObject.h"
#include "services/resources/TimeResourceManager.h"

using namespace Ombrix::Engine;
using DateTime = Ombrix::Helper::DateTime;
using ServicesTest::ServicesFixture;

namespace {

// Player data, offline tuning whose timed-resource rules the test sets, and a clock the test moves.
class TimeResourceTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        RemoteTuning::ResetToStart();
        // This flag is static and may still be set from an earlier test, so it is cleared before
        // the new GameData is made.
        GameData::allDataLoaded = false;
        now = DateTime::FromParts(2026, 12, 22, 10, 0, 0);
        DateTime::SetNowSource([this] { return now.Ticks(); });
        data = SceneObject::Create("GameData")->AddComponent<GameData>();
        tuning = SceneObject::Create("Tuning")->AddComponent<RemoteTuning>();
        Frames(2);
        Ombrix::EventDispatcher::RegisterListener(
            EventID::UpdateTimeResourceUI,
            Ombrix::EventHandler::FromFunction(this, [this](auto*, const auto*) { ++uiPosts; }));
    }
    void TearDown() override {
        // The source function holds a pointer to this fixture, so it has to go before the fixture
        // does.
        DateTime::SetNowSource(nullptr);
        RemoteTuning::ResetToStart();
        ServicesFixture::TearDown();
    }
    // Each call replaces the whole list, so a kind left out of it has no rule afterwards. The list
    // is filled before it is stored.
    void Rules(std::vector<TimeResourceStats> rules) {
        auto list = std::make_shared<ListTimeResourceStats>();
        list->listAllTimeResourceStats = std::move(rules);
        tuning->listTimeResourceStats.store(list);
    }
    // The arguments come in another order than the fields: Refill(type, 1, 600, 5) stores the
    // maximum 5, then the amount 1, then the 600 seconds.
    static TimeResourceStats Refill(ItemResourceType type, int each, int seconds, int max) {
        return {int32_t(type), true, true, max, each, seconds};
    }
    TimeResourceManager* StartManager() {
        // Only the pointer is replaced here; a test that starts a second manager destroys the
        // first one itself.
        manager = SceneObject::Create("TimeResources")->AddComponent<TimeResourceManager>();
        Frames(2);
        EXPECT_TRUE(manager->loaded);
        return manager;
    }
    // The stored clocks of a kind, as the app left them when it closed.
    void StoreClock(ItemResourceType type, DateTime last, DateTime next) {
        // The record is read first, so that its other fields, such as isUnlimited, are kept when
        // it is written back.
        auto record = data->GetTimeResourceData(type);
        record.lastTime = last.ToText();
        record.nextTime = next.ToText();
        data->SetTimeResourceData(record);
    }

    DateTime now;
    GameData* data = nullptr;
    RemoteTuning* tuning = nullptr;
    TimeResourceManager* manager = nullptr;
    int uiPosts = 0;
};

TEST_F(TimeResourceTest, AfterThreeHoursClosedTheRefillMakesUpTheMissedStepsButNeverPassesTheMaximum) {
    struct Case {
        int each, seconds, max, start;
        int expected;
    };
    // 3 h closed is six 30-minute steps; 10-minute steps would be eighteen.
    const Case cases[] = {
        {1, 1800, 5, 1, 5},   // six steps due, four fit
        {1, 1800, 10, 1, 7},  // all six paid
        {3, 600, 8, 2, 8},    // the last step is cut to the maximum
        {1, 1800, 3, 3, 3},   // already full: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        // The previous case's manager must be gone before the rules, stock and clocks change, or
        // it could pay out on the new case's data.
        if (manager) SceneObject::DestroyImmediate(manager->sceneObject());
        manager = nullptr;
        Rules({Refill(ItemResourceType::Fork, c.each, c.seconds, c.max)});
        data->SetItemFork(c.start);
        // The clock is not set back between cases, so each case counts from wherever the last one
        // ended.
        DateTime closedAt = now;
        StoreClock(ItemResourceType::Fork, closedAt, closedAt.AddSeconds(c.seconds));
        now = closedAt.AddSeconds(3 * 3600);
        StartManager();
        Frames(2);
        // In the first case 1 + 6 would be 7 and is held at 5; in the second, 1 + 6 = 7 fits below
        // 10.
        EXPECT_EQ(data->ItemFork(), c.expected);
        EXPECT_LE(data->ItemFork(), c.max);
        // A minute later nothing more is paid.
        now = now.AddSeconds(60);
        // Three hours are a whole number of steps in every case, so a minute later no further step
        // can be due. The seventy frames last a little over a second of engine time.
        Frames(70);
        EXPECT_EQ(data->ItemFork(), c.expected);
    }
}

TEST_F(TimeResourceTest, APassAfterTwentyFiveMinutesPaysTwoTenMinuteStepsAndTheNextFallsDueFiveMinutesOn) {
    Rules({Refill(ItemResourceType::Shuffle, 1, 600, 5)});
    data->SetItemShuffe(2);
    DateTime start = now;
    StoreClock(ItemResourceType::Shuffle, start, start.AddSeconds(600));
    // Steps fall due at 600 and 1200 s, so 2 + 2 = 4 pieces. The next is due at 1800 s, 300 s from
    // now.
    now = start.AddSeconds(1500);
    StartManager();
    Frames(2);
    EXPECT_EQ(data->ItemShuffe(), 4);
    const auto& config = manager->listTimeResourceData.at(ItemResourceType::Shuffle);
    // lastTime moves to the time of the pass, but nextTime stays on the old ten-minute grid, so
    // the five minutes already waited still count.
    EXPECT_EQ(config.lastTime, now);
    EXPECT_EQ(config.nextTime, start.AddSeconds(1800));
    EXPECT_EQ(manager->StringTimeResource(ItemResourceType::Shuffle), "05:00");
    // The stored texts carry the clock.
    EXPECT_EQ(data->GetTimeResourceData(ItemResourceType::Shuffle).nextTime, start.AddSeconds(1800).ToText());
    EXPECT_GT(uiPosts, 0);
}

TEST_F(TimeResourceTest, AnUnlimitedPeriodUsesNoStockAndEndsOnTimeThenTheRefillClockTakesOver) {
    Rules({Refill(ItemResourceType::Knife, 1, 600, 5)});
    data->SetItemKnife(5);
    StartManager();
    EXPECT_FALSE(manager->IsResourceUnlimited(ItemResourceType::Knife));
    EXPECT_EQ(manager->StringTimeResource(ItemResourceType::Knife), "");
    DateTime bought = now;
    // The second purchase extends the first: 1800 + 1800 = 3600 s, shown as one hour.
    manager->BuyUnlimited(ItemResourceType::Knife, 1800);
    manager->BuyUnlimited(ItemResourceType::Knife, 1800);
    EXPECT_TRUE(manager->IsResourceUnlimited(ItemResourceType::Knife));
    EXPECT_EQ(manager->StringTimeResource(ItemResourceType::Knife), "01:00:00");
    EXPECT_TRUE(data->GetTimeResourceData(ItemResourceType::Knife).isUnlimited);
    now = bought.AddSeconds(3599);
    // Frames do not move the test's clock, so exactly one second of the period is left.
    Frames(70);
    EXPECT_TRUE(manager->IsResourceUnlimited(ItemResourceType::Knife));
    EXPECT_EQ(manager->StringTimeResource(ItemResourceType::Knife), "00:01");
    EXPECT_EQ(data->ItemKnife(), 5);
    now = bought.AddSeconds(3600);
    Frames(70);
    EXPECT_FALSE(manager->IsResourceUnlimited(ItemResourceType::Knife));
    EXPECT_FALSE(data->GetTimeResourceData(ItemResourceType::Knife).isUnlimited);
    // Full, so no refill clock shows.
    EXPECT_EQ(manager->StringTimeResource(ItemResourceType::Knife), "");
    EXPECT_EQ(data->ItemKnife(), 5);
}

TEST_F(TimeResourceTest, AStoredPeriodSurvivesARestartAndAKindTheTuningLacksIsOff) {
    Rules({{int32_t(ItemResourceType::Knife), true, false, 0, 0, 0}});
    StartManager();
    manager->BuyUnlimited(ItemResourceType::Knife, 600);
    // Fork has no rule in the list, so this purchase must have no effect.
    manager->BuyUnlimited(ItemResourceType::Fork, 600);
    EXPECT_FALSE(manager->IsResourceUnlimited(ItemResourceType::Fork));
    // The GameData object lives on, so the new manager takes the period from its record: 600 s
    // bought less 300 s gone leaves 05:00.
    SceneObject::DestroyImmediate(manager->sceneObject());
    now = now.AddSeconds(300);
    StartManager();
    EXPECT_TRUE(manager->IsResourceUnlimited(ItemResourceType::Knife));
    EXPECT_EQ(manager->StringTimeResource(ItemResourceType::Knife), "05:00");
    EXPECT_EQ(manager->StringTimeResource(ItemResourceType::Fork), "");
}

TEST_F(TimeResourceTest, AClockTextThatDoesNotParseBecomesNowAndAClockSetBackWaitsOneStepAtMost) {
    Rules({Refill(ItemResourceType::DestroyFruitBase, 1, 600, 5)});
    data->SetItemDestroyType(1);
    auto record = data->GetTimeResourceData(ItemResourceType::DestroyFruitBase);
    record.lastTime = "not a date";
    // A due time a whole day ahead is what remains when the device's clock has been set back.
    record.nextTime = now.AddSeconds(86400).ToText();
    data->SetTimeResourceData(record);
    StartManager();
    Frames(2);
    EXPECT_EQ(data->GetTimeResourceData(ItemResourceType::DestroyFruitBase).lastTime, now.ToText());
    // The wait is cut from a day to one step of 600 s. The stock is 1 of 5; at the maximum no
    // clock text would show.
    EXPECT_EQ(manager->StringTimeResource(ItemResourceType::DestroyFruitBase), "10:00");
}

}  // namespace
