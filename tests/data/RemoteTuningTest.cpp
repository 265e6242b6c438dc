#include "TestSupport.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/platform/RemoteConfig.h"

using namespace Ombrix::Engine;

namespace {
class RemoteTuningTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RemoteTuning::ResetForTests();
    }
    void TearDown() override {
        RemoteTuning::ResetForTests();
        EngineTest::TearDown();
    }
    RemoteTuning* Make() { return SceneObject::Create("tuning")->AddComponent<RemoteTuning>(); }
};
}  // namespace

TEST_F(RemoteTuningTest, OfflineStartServesTheShippedDefaults) {
    RemoteTuning* t = Make();
    EXPECT_FALSE(RemoteTuning::IsRemoteGetDataCompleted());
    Frames(2);
    ASSERT_TRUE(RemoteTuning::IsRemoteGetDataCompleted());
    // Every record has real values from content.
    EXPECT_FALSE(t->GetGameRemote()->ListPercentRandomSpawnFruit.empty());
    EXPECT_GT(t->GetAdsConfig()->IdFruitToShowPopupNewFruit, 0);
    EXPECT_FALSE(t->GetLevelDataRemote()->listLevelDataFruit.empty());
    EXPECT_EQ(t->GetItemBoosterConfig()->PriceItemKnife, t->itemBoosterConfigDF->PriceItemKnife);
}

TEST_F(RemoteTuningTest, SubscribersExtendTheDefaults) {
    RemoteTuning::OnSetDefault.push_back(
        [](std::map<std::string, std::string>& d) { d["moregameInfor"] = "{}"; });
    Make();
    Frames(2);
    EXPECT_EQ(RemoteConfig::Get().GetString("moregameInfor"), std::optional<std::string>("{}"));
}
