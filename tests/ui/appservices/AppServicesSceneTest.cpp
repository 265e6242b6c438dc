#include <functional>

#include "AppServicesSceneFixture.h"
#include "engine/core/SceneObject.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "services/app/ConsentGate.h"
#include "ui/appservices/GDPRPopup.h"
#include "ui/appservices/InternetPopUp.h"
#include "ui/appservices/NewVersionUpdatePopup.h"
#include "ui/appservices/QuitGamePopup.h"
#include "ui/home/HomeMenu.h"

using namespace AppServicesTesting;

namespace {
const std::string kGdprOn = R"({"UseGDPR":true})";

std::string Versions(const std::string& list, bool force, const std::string& link = "") {
    std::string record =
        R"({"ForceUpdate":)" + std::string(force ? "true" : "false") + R"(,"ListVersion":)" + list;
    if (!link.empty()) record += R"(,"GooglePlayLinkGame":")" + link + "\"";
    return record + "}";
}
}  // namespace

// The consent form with UseGDPR on and nothing stored: shown once, the game paused until it is answered,
// the answer kept; after a restart on the same data neither answer is asked again, and the ads start.
TEST_F(AppServicesScene, TheConsentFormIsAskedOnceAndItsAnswerIsKept) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        Tune({{"ApiInfor", kGdprOn}});
        Start();
        auto* form = Showing<GDPRPopup>(eUIName::GDPRPopup);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_FALSE(GameData::Instance()->GDPRShowed());
        ASSERT_NE(API::Instance(), nullptr);
        EXPECT_FALSE(API::Instance()->finishSetData);  // the ads wait for the answer
        Engine::RunFrames(30);
        EXPECT_EQ(ShowingNames().size(), size_t(3));  // HUD, home and one form
        Click(accept ? form->acceptBtn.Get() : form->declineBtn.Get());
        Engine::RunFrames(40);
        EXPECT_EQ(Showing(eUIName::GDPRPopup), nullptr);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_TRUE(GameData::Instance()->GDPRShowed());
        EXPECT_EQ(GameData::Instance()->GDPR(), accept);
        EXPECT_TRUE(ConsentGate::CanRequestAds());
        EXPECT_TRUE(API::Instance()->finishSetData);

        Restart();
        Engine::RunFrames(30);
        EXPECT_EQ(Showing(eUIName::GDPRPopup), nullptr);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(GameData::Instance()->GDPR(), accept);
        EXPECT_TRUE(API::Instance()->finishSetData);
    }
}

// UseGDPR off (the shipped tuning): no form, nothing paused, nothing stored.
TEST_F(AppServicesScene, NoFormWithoutUseGDPR) {
    Tune({});
    Start();
    EXPECT_TRUE(ConsentGate::Instance()->asked());
    EXPECT_EQ(Showing(eUIName::GDPRPopup), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(GameData::Instance()->GDPRShowed());
}

// A consent service that fails, at its update or at its form, leaves the game running and nothing stored,
// so the form is asked again on the next start.
TEST_F(AppServicesScene, AFailingConsentServiceLeavesTheGameRunning) {
    for (bool atForm : {false, true}) {
        SCOPED_TRACE(atForm ? "form fails" : "update fails");
        Tune({{"ApiInfor", kGdprOn}});
        // The failure is set once the scene exists, before the gate asks.
        Stop();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ConsentForm::Reset();
        RemoteTuning::ResetToStart();
        RemoteTuning::SetTuningUrl(server.Url());
        DataFolder::SetPath(folder.string());
        EngineOptions options;
        options.headless = true;
        options.render = false;
        options.contentDir = ORCHARD_CONTENT_DIR;
        ASSERT_TRUE(Engine::Init(options));
        running = true;
        GameScene::Register();
        if (atForm)
            ConsentForm::FailNextForm("form failed to load");
        else
            ConsentForm::FailNextUpdate("no consent service");
        ASSERT_TRUE(SceneManager::LoadScene(GameScene::kSceneName));
        for (int i = 0; i < 2000 && !ConsentGate::Instance()->asked(); ++i) {
            Engine::RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Engine::RunFrames(30);
        ASSERT_TRUE(ConsentGate::Instance()->asked());
        EXPECT_EQ(ConsentGate::Instance()->lastError(),
                  std::optional<std::string>(atForm ? "form failed to load" : "no consent service"));
        EXPECT_EQ(Showing(eUIName::GDPRPopup), nullptr);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_FALSE(TimeManager::IsPauseHeld());
        EXPECT_FALSE(GameData::Instance()->GDPRShowed());
        Restart();
        EXPECT_NE(Showing(eUIName::GDPRPopup), nullptr);
    }
}

// The store's list against the running version "1.2.0".
TEST_F(AppServicesScene, TheUpdateNoticeShowsOnlyForAnotherListedVersion) {
    struct Case {
        const char* name;
        std::string list;
        bool shown;
    };
    const Case cases[] = {
        {"empty list", "[]", false},
        {"running version listed", R"(["1.1.0","1.2.0"])", false},
        {"only another version", R"(["1.3.0"])", true},
        {"a near miss is another version", R"(["1.2.0 ","v1.2.0"])", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tune({{"StoreConfig", Versions(c.list, false)}});
        Start();
        EXPECT_EQ(API::NewVersionAvailable(), c.shown);
        EXPECT_EQ(Showing(eUIName::NewVersionUpdatePopup) != nullptr, c.shown);
        EXPECT_EQ(Time::timeScale, c.shown ? 0.0f : 1.0f);
    }
}

// Update opens the store and closes; later closes; both give the game back. ForceUpdate hides later, keeps
// the notice and the pause after the store opened, and the back key cannot close it.
TEST_F(AppServicesScene, UpdateLaterAndForcedUpdate) {
    const std::string store = "https://play.google.com/store/apps/details?id=com.ombrix.orchardtumble";
    for (bool useLater : {true, false}) {
        SCOPED_TRACE(useLater ? "later" : "update");
        opened.clear();
        Tune({{"StoreConfig", Versions(R"(["9.0.0"])", false, store)}});
        Start();
        auto* popup = Showing<NewVersionUpdatePopup>(eUIName::NewVersionUpdatePopup);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->laterBtn->sceneObject()->activeSelf());
        Click(useLater ? popup->laterBtn.Get() : popup->updateBtn.Get());
        Engine::RunFrames(40);
        EXPECT_EQ(Showing(eUIName::NewVersionUpdatePopup), nullptr);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(opened, useLater ? std::vector<std::string>{} : std::vector<std::string>{store});
    }

    opened.clear();
    Tune({{"StoreConfig", Versions(R"(["9.0.0"])", true, store)}});
    Start();
    auto* forced = Showing<NewVersionUpdatePopup>(eUIName::NewVersionUpdatePopup);
    ASSERT_NE(forced, nullptr);
    EXPECT_FALSE(forced->laterBtn->sceneObject()->activeSelf());
    Click(forced->updateBtn.Get());
    Click(forced->laterBtn.Get());  // hidden, and refused even when pressed from code
    Back();
    EXPECT_EQ(Showing(eUIName::NewVersionUpdatePopup), forced);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(opened, std::vector<std::string>{store});
    EXPECT_EQ(Showing(eUIName::QuitGamePopup), nullptr);  // the key stopped at the notice
}

// A store link that is not an https address is never handed to the system.
TEST_F(AppServicesScene, OnlyAnHttpsStoreLinkIsOpened) {
    for (const char* link : {"http://play.example.com/app", "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(link);
        opened.clear();
        Tune({{"StoreConfig", Versions(R"(["9.0.0"])", false, link)}});
        Start();
        auto* popup = Showing<NewVersionUpdatePopup>(eUIName::NewVersionUpdatePopup);
        ASSERT_NE(popup, nullptr);
        Click(popup->updateBtn.Get());
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(API::OpenStoreLinkGame());
    }
}

// No network at start: the notice pauses the game; retry keeps it while the network is down and closes it
// once the network answers.
TEST_F(AppServicesScene, TheNoNetworkNoticeClosesOnlyWhenTheNetworkIsBack) {
    Tune({});
    NetworkReachability::SetOverride(false);
    Start();
    auto* notice = Showing<InternetPopUp>(eUIName::InternetPopUp);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Time::timeScale, 0.0f);
    Click(notice->retryButton.Get());
    Back();
    EXPECT_EQ(Showing(eUIName::InternetPopUp), notice);
    EXPECT_EQ(Time::timeScale, 0.0f);
    NetworkReachability::SetOverride(true);
    Click(notice->retryButton.Get());
    Engine::RunFrames(40);
    EXPECT_EQ(Showing(eUIName::InternetPopUp), nullptr);
    EXPECT_EQ(Time::timeScale, 1.0f);

    // Down again when the app comes back to the foreground.
    NetworkReachability::SetOverride(false);
    Engine::SendApplicationFocus(false);
    Engine::SendApplicationFocus(true);
    Engine::RunFrames(5);
    EXPECT_NE(Showing(eUIName::InternetPopUp), nullptr);
}

// The update notice and the no-network notice up together, closed in either order: the game stays paused
// until the second one goes, then runs again.
TEST_F(AppServicesScene, OverlappingNoticesGiveTheGameBackOnlyWhenBothAreGone) {
    for (bool networkFirst : {true, false}) {
        SCOPED_TRACE(networkFirst ? "network notice closed first" : "update notice closed first");
        Tune({{"StoreConfig", Versions(R"(["9.0.0"])", false)}});
        NetworkReachability::SetOverride(false);
        Start();
        auto* update = Showing<NewVersionUpdatePopup>(eUIName::NewVersionUpdatePopup);
        auto* network = Showing<InternetPopUp>(eUIName::InternetPopUp);
        ASSERT_NE(update, nullptr);
        ASSERT_NE(network, nullptr);
        NetworkReachability::SetOverride(true);
        std::function<void()> closeNetwork = [&] { Click(network->retryButton.Get()); };
        std::function<void()> closeUpdate = [&] { Click(update->laterBtn.Get()); };
        (networkFirst ? closeNetwork : closeUpdate)();
        Engine::RunFrames(40);
        EXPECT_EQ(Time::timeScale, 0.0f);
        (networkFirst ? closeUpdate : closeNetwork)();
        Engine::RunFrames(40);
        EXPECT_EQ(Showing(eUIName::NewVersionUpdatePopup), nullptr);
        EXPECT_EQ(Showing(eUIName::InternetPopUp), nullptr);
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
}

// The back key on the consent form does nothing: the form needs an answer.
TEST_F(AppServicesScene, TheBackKeyLeavesTheConsentFormUp) {
    Tune({{"ApiInfor", kGdprOn}});
    Start();
    auto* form = Showing<GDPRPopup>(eUIName::GDPRPopup);
    ASSERT_NE(form, nullptr);
    Back();
    EXPECT_EQ(Showing(eUIName::GDPRPopup), form);
    EXPECT_EQ(Showing(eUIName::QuitGamePopup), nullptr);
    EXPECT_FALSE(GameData::Instance()->GDPRShowed());
}
