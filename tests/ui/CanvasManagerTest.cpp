/*
 * Tests how CanvasManager creates, layers, reuses and finds screens. The fixture lists five screen
 * templates; a test then calls MakeManager and pushes screens into three containers whose sibling
 * order decides what is on top. A closed screen stays in ListUI and also waits in DictUIDisabled,
 * from where a later push takes it back instead of making a new copy. Names that the scene
 * registry lacks are looked up in a JSON table under the content root. Listeners, templates and
 * the table path must be in place before the push or frame that uses them.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/platform/Content.h"
#include "ui/stack/SingletonUI.h"

using namespace Ombrix;
using namespace Ombrix::Engine;
using namespace Ombrix::UIManager;
using namespace ScreenTesting;

namespace {

class CanvasManagerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The short strings are the labels that a probe puts in front of its logged calls, as in
        // "hud:Awake", so the expected logs below depend on them.
        List(eUIName::HomeMenu, eUIType::Menu, "home");
        List(eUIName::GamePlayMenu, eUIType::Menu, "hud");
        List(eUIName::SettingPopup, eUIType::Popup, "setting");
        List(eUIName::RankPop, eUIType::Popup, "rank");
        List(eUIName::NewSkinUnlockPopup, eUIType::AlwaysOnTop, "skin");
    }

    // ListUI keeps hidden copies too, so its size says nothing about visibility. References with
    // no screen behind them are skipped, and of the rest just those with their own showing flag
    // set are counted.
    int Shown(eUIName name) {
        int n = 0;
        for (auto& ref : manager->ListUI[name])
            if (ref && ref->IsShowing()) ++n;
        return n;
    }
};

// Registers itself; pushed once, it is reached through Instance.
class SoloScreen : public SingletonUI<SoloScreen> {};

}  // namespace

TEST_F(CanvasManagerTest, TheLayerContainersFillTheCanvasInOrder) {
    MakeManager();
    ASSERT_EQ(manager->DictMenu.size(), 3u);
    SceneObject* canvas = manager->sceneObject();
    const char* names[] = {"Menu", "Popup", "AlwaysOnTop"};
    for (int i = 0; i < 3; ++i) {
        SceneObject* layer = manager->Container(eUIType(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->name, names[i]);
        EXPECT_EQ(layer->parent(), canvas);
        // The last layer has no successor to compare with, so 99 serves as its upper bound.
        EXPECT_LT(layer->siblingIndex(), i < 2 ? manager->Container(eUIType(i + 1))->siblingIndex() : 99);
        auto* rt = dynamic_cast<Engine::UI::RectTransform*>(layer->transform());
        EXPECT_EQ(rt->anchorMin(), Vector2(0, 0));
        EXPECT_EQ(rt->anchorMax(), Vector2(1, 1));
        EXPECT_EQ(rt->sizeDelta(), Vector2(0, 0));
    }
    EXPECT_NEAR(manager->aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST_F(CanvasManagerTest, TwoCopiesOfAPopupAndTheOneClosedLastComesBackFirst) {
    MakeManager();
    ProbeScreen* first = PushProbe(eUIName::SettingPopup);
    ProbeScreen* second = PushProbe(eUIName::SettingPopup);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(manager->ListUI[eUIName::SettingPopup].size(), 2u);
    EXPECT_GT(second->sceneObject()->siblingIndex(), first->sceneObject()->siblingIndex());
    EXPECT_EQ(second->uiName, eUIName::SettingPopup);
    EXPECT_EQ(second->uiType, eUIType::Popup);
    EXPECT_EQ(manager->FindEnabling(eUIName::SettingPopup), first);  // creation order

    // Closed in the order second, first, so the next two pushes give back first and then second.
    // ListUI stays at 2 throughout, because closing removes nothing from it and reuse adds
    // nothing.
    second->Pop();
    first->Pop();
    EXPECT_FALSE(manager->IsShowing(eUIName::SettingPopup));
    EXPECT_EQ(manager->ListUI[eUIName::SettingPopup].size(), 2u);  // kept
    EXPECT_EQ(PushProbe(eUIName::SettingPopup), first);
    EXPECT_EQ(PushProbe(eUIName::SettingPopup), second);
    EXPECT_EQ(manager->ListUI[eUIName::SettingPopup].size(), 2u);
    // Both hidden copies were used, so a third is made.
    ProbeScreen* third = PushProbe(eUIName::SettingPopup);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(manager->ListUI[eUIName::SettingPopup].size(), 3u);
}

TEST_F(CanvasManagerTest, LayersNotPushOrderDecideWhatIsOnTop) {
    MakeManager();
    Frames(1);
    PushProbe(eUIName::HomeMenu);
    ProbeScreen* popup = PushProbe(eUIName::SettingPopup);
    ProbeScreen* hud = PushProbe(eUIName::GamePlayMenu);
    // GotoTop can raise the HUD among its siblings in the Menu container, but the popup's
    // container still lies above that one. The ray at the middle of the 540x960 screen therefore
    // hits the popup.
    manager->GotoTop(hud);
    // Asserted first because the next line dereferences the hit's graphic.
    ASSERT_TRUE(Engine::UI::EventSystem::Raycast({270, 480}));
    EXPECT_EQ(Engine::UI::EventSystem::Raycast({270, 480}).graphic->sceneObject(), popup->sceneObject());
    ProbeScreen* skin = PushProbe(eUIName::NewSkinUnlockPopup);
    EXPECT_EQ(Engine::UI::EventSystem::Raycast({270, 480}).graphic->sceneObject(), skin->sceneObject());
    EXPECT_EQ(hud->sceneObject()->parent(), manager->Container(eUIType::Menu));
    EXPECT_EQ(skin->sceneObject()->parent(), manager->Container(eUIType::AlwaysOnTop));
}

TEST_F(CanvasManagerTest, PopByLayerClosesAtMostOneCopyPerName) {
    MakeManager();
    PushProbe(eUIName::HomeMenu);
    PushProbe(eUIName::HomeMenu);
    PushProbe(eUIName::GamePlayMenu);
    PushProbe(eUIName::SettingPopup);
    PushProbe(eUIName::SettingPopup);
    PushProbe(eUIName::RankPop);

    // From two HomeMenu copies and one GamePlayMenu, one of each is closed: 2 becomes 1 and 1
    // becomes 0. Both SettingPopup copies stay, since they belong to another layer.
    manager->Pop(eUIType::Menu);
    EXPECT_EQ(Shown(eUIName::HomeMenu), 1);
    EXPECT_EQ(Shown(eUIName::GamePlayMenu), 0);
    EXPECT_EQ(Shown(eUIName::SettingPopup), 2);

    manager->Pop(eUIType::Popup);
    EXPECT_EQ(Shown(eUIName::SettingPopup), 1);
    EXPECT_EQ(Shown(eUIName::RankPop), 0);
    EXPECT_TRUE(manager->IsHaveUIShowing(eUIType::Popup));
    EXPECT_FALSE(manager->IsHaveUIShowing(eUIType::AlwaysOnTop));
    // One SettingPopup is left over from the previous call. Emptying a layer this way takes as
    // many calls as the name with the most showing copies has, here two.
    manager->Pop(eUIType::Popup);
    EXPECT_FALSE(manager->IsHaveUIShowing(eUIType::Popup));
    EXPECT_TRUE(manager->IsHaveUIShowing(eUIType::Menu));

    // By name: the first showing copy; nothing when none shows.
    manager->Pop(eUIName::HomeMenu);
    EXPECT_FALSE(manager->IsShowing(eUIName::HomeMenu));
    manager->Pop(eUIName::HomeMenu);
    EXPECT_EQ(manager->FindEnabling(eUIName::HomeMenu), nullptr);
    EXPECT_EQ(manager->DictUIDisabled[eUIName::HomeMenu].size(), 2u);
}

TEST_F(CanvasManagerTest, ShowingMeansTheScreensOwnFlag) {
    MakeManager();
    ProbeScreen* popup = PushProbe(eUIName::SettingPopup);
    // Switching off the container hides the popup through its parent while the popup's own state
    // is untouched, so the two checks below give different answers.
    manager->Container(eUIType::Popup)->SetActive(false);
    EXPECT_TRUE(manager->IsShowing(eUIName::SettingPopup));
    EXPECT_FALSE(popup->sceneObject()->activeInHierarchy());
}

TEST_F(CanvasManagerTest, TheStartListSkipsNoneAndThenAnnouncesTheCanvas) {
    std::vector<std::string> atUpdate;
    // Registered before the manager exists, because the event is posted during the first frame.
    // The handler copies the log at that moment, so calls made later in the frame cannot slip into
    // atUpdate.
    EventDispatcher::RegisterListener(
        EventID::UpdateCanvas,
        EventHandler::FromFunction(this, [&atUpdate](Component*, const EventPayload* p) {
            atUpdate = Calls();
            EXPECT_EQ(p, nullptr);
        }));
    MakeManager({eUIName::None, eUIName::GamePlayMenu, eUIName::None, eUIName::HomeMenu});
    EXPECT_TRUE(Calls().empty());  // pushed when the scene starts, not when made
    Frames(1);
    EXPECT_TRUE(manager->IsShowing(eUIName::GamePlayMenu));
    EXPECT_TRUE(manager->IsShowing(eUIName::HomeMenu));
    EXPECT_EQ(manager->ListUI[eUIName::None].size(), 0u);
    // The event came after the last push (its Init); the first-frame handlers ran later in the frame.
    std::vector<std::string> expected = {"hud:Awake",  "hud:OnEnable",  "hud:Init0",
                                         "home:Awake", "home:OnEnable", "home:Init0"};
    EXPECT_EQ(atUpdate, expected);
    // By the end of the frame just the two Start calls have been added, in the order of the
    // pushes.
    expected.insert(expected.end(), {"hud:Start", "home:Start"});
    EXPECT_EQ(Calls(), expected);
}

TEST_F(CanvasManagerTest, ArgumentsReachInitOnEveryShowAfterActivation) {
    MakeManager();
    ProbeScreen* rank = PushProbe(eUIName::RankPop, MakeUIArgs(true));
    EXPECT_EQ(ArgBool(rank->lastArgs, 0), true);
    Frames(1);
    rank->Pop();
    // Emptied so that the check sees the second show alone: Awake must not come again, and
    // OnEnable must precede Init. The 3 in "Init3" is the number of arguments passed.
    Calls().clear();
    Vector3 where{1.0f, 2.0f, 0.0f};
    EXPECT_EQ(PushProbe(eUIName::RankPop, MakeUIArgs(7, where, eUIType::Popup)), rank);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"rank:OnEnable", "rank:Init3"}));
    EXPECT_EQ(ArgInt(rank->lastArgs, 0), 7);
    EXPECT_EQ(ArgVector3(rank->lastArgs, 1), where);
    EXPECT_EQ(ArgEnum<eUIType>(rank->lastArgs, 2), eUIType::Popup);
    // Read by the wrong type or past the end: nothing.
    EXPECT_EQ(ArgBool(rank->lastArgs, 0), std::nullopt);
    // Slot 2 holds an eUIType, and asking for a different enum type gives nothing instead of
    // converting the number. The slots here run from 0 to 2, so 3 is past the end.
    EXPECT_EQ(ArgEnum<eUIName>(rank->lastArgs, 2), std::nullopt);
    EXPECT_EQ(ArgInt(rank->lastArgs, 3), std::nullopt);
}

TEST_F(CanvasManagerTest, ADestroyedHiddenCopyIsReplaced) {
    MakeManager();
    ProbeScreen* popup = PushProbe(eUIName::SettingPopup);
    popup->Pop();
    SceneObject::Destroy(popup->sceneObject());
    // The frame lets the destruction take effect before the push. The dead copy must not be handed
    // out, and no entry for it may be left in DictUIDisabled.
    Frames(1);
    ProbeScreen* fresh = PushProbe(eUIName::SettingPopup);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsShowing());
    EXPECT_TRUE(manager->DictUIDisabled[eUIName::SettingPopup].empty());
}

TEST_F(CanvasManagerTest, SingleScreensAreReachedThroughInstance) {
    registry->uiAsset.push_back({"ConfirmItemPopup", eUIName::ConfirmItemPopup, eUIType::Popup,
                                 Prefab{"solo", [](SceneObject& o) {
                                            o.UseTransform<Engine::UI::RectTransform>();
                                            o.AddComponent<SoloScreen>()->uiType = eUIType::Popup;
                                        }}});
    MakeManager();
    EXPECT_FALSE(SoloScreen::IsInstanceValid());
    // With no screen made yet, Instance gives null and leaves a log line instead of creating one.
    EXPECT_EQ(SoloScreen::Instance(), nullptr);
    EXPECT_TRUE(Logged("SoloScreenis Null"));
    BaseUI* shown = manager->Push(eUIName::ConfirmItemPopup);
    EXPECT_EQ(SoloScreen::Instance(), shown);
    // Pushed again while showing: the new copy removes itself and nothing is returned.
    EXPECT_EQ(manager->Push(eUIName::ConfirmItemPopup), nullptr);
    EXPECT_TRUE(Logged("CanvasManager: ConfirmItemPopup exists once and is made already"));
    // The refused copy must not stay in ListUI, and Instance must keep pointing at the first
    // screen.
    EXPECT_EQ(manager->ListUI[eUIName::ConfirmItemPopup].size(), 1u);
    EXPECT_EQ(SoloScreen::Instance(), shown);
}

TEST_F(CanvasManagerTest, NamesOutsideTheSceneRegistryComeFromTheContentTable) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("orchard_ui_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next lookup. Each call replaces the whole file.
    auto write = [&dir](const std::string& text) { std::ofstream(dir / "Screens.json") << text; };
    // The rows probe the lookup: a key in the wrong case must not match, the first of two equal
    // keys wins, and UIType may be a name or a number. RatePopup thus resolves to the second row,
    // Popup at Test/Rate, and not to Test/Wrong or Test/Second.
    write(R"({"Serializers": [
        {"key": "ratepopup", "settingUI": {"UIType": "Menu", "resourcePath": "Test/Wrong"}},
        {"key": "RatePopup", "settingUI": {"UIType": "Popup", "resourcePath": "Test/Rate"}},
        {"key": "RatePopup", "settingUI": {"UIType": 0, "resourcePath": "Test/Second"}},
        {"key": "WinPopup", "settingUI": {"UIType": 1, "resourcePath": "Test/Missing"}}]})");
    // Test/Missing is left unregistered on purpose, for the WinPopup check further down.
    PrefabRegistry::Register("Test/Rate", ProbePrefab("rate", eUIType::Popup));
    MakeManager();
    manager->canvasPrefTablePath = "Screens";
    // The root has to point at the temporary folder before the first lookup, which is the
    // IsShowing call below.
    Content::SetRoot(dir.string());

    EXPECT_FALSE(manager->IsShowing(eUIName::RatePopup));  // registers it on the way
    ASSERT_EQ(manager->DictUIPref.count(eUIName::RatePopup), 1u);
    EXPECT_EQ(manager->DictUIType[eUIName::RatePopup], eUIType::Popup);
    ProbeScreen* rate = PushProbe(eUIName::RatePopup);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->sceneObject()->parent(), manager->Container(eUIType::Popup));

    // A table entry whose prefab does not exist, and a name the table lacks.
    EXPECT_EQ(manager->Push(eUIName::WinPopup), nullptr);
    EXPECT_TRUE(Logged("CanvasManager: no prefab at Test/Missing for WinPopup"));
    EXPECT_EQ(manager->Push(eUIName::LosePopup), nullptr);
    EXPECT_TRUE(Logged("CanvasManager: LosePopup has no screen template"));

    // A damaged table is reported and registers nothing.
    write(R"({"Serializers": [{"key": "ShopPopup"}]})");
    EXPECT_EQ(manager->Push(eUIName::ShopPopup), nullptr);
    EXPECT_TRUE(Logged("CanvasPrefTable: Screens is damaged"));
    write("{ not json");
    EXPECT_EQ(manager->Push(eUIName::ShopPopup), nullptr);

    // The content root is static, so it goes back to the regular folder before the temporary one
    // is deleted.
    Content::SetRoot(ORCHARD_CONTENT_DIR);
    fs::remove_all(dir);
}

TEST_F(CanvasManagerTest, TheShippedTableNamesEveryScreenItHasWithALayer) {
    CanvasPrefTable table = CanvasPrefTable::Load();
    // An empty table would let the loop pass without checking anything.
    ASSERT_FALSE(table.Serializers.empty());
    for (const auto& s : table.Serializers) {
        SCOPED_TRACE(s.key);
        // Screens are pushed by eUIName, so a key that parses to none of them could not be reached
        // by a push.
        EXPECT_TRUE(ParseUIName(s.key).has_value());
        EXPECT_FALSE(s.settingUI.resourcePath.empty());
    }
    EXPECT_NE(table.Find("GamePlayMenu"), nullptr);
    EXPECT_EQ(table.Find("SettingPopup")->settingUI.UIType, eUIType::Popup);
}
