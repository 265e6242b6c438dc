/*
 * Runs the title screen from loading to play. Start launches the loading routine, which ends in
 * FinishLoading; that leads to GoHome or PlayClick, and both switch views through ActiveHome. When
 * the home view has faded in, the continue offer, the best score and the mascot are started.
 * PlayClick starts the game directly or by way of a two-step lesson, whose progress is kept in
 * _currentTutInex. Routines and delayed callbacks hold a Ref to the menu and fetch it again after
 * each wait, since the screen can go away meanwhile.
 */
#include "ui/home/HomeMenu.h"

#include <memory>

#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/LanguageResources.h"
#include "data/tuning/RemoteTuning.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/locale/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "frame/EventDispatcherExtension.h"
#include "gameplay/flow/GameWatermelonManager.h"
#include "presentation/anim/MixSkinManager.h"
#include "presentation/anim/skeleton_SkeletonData.h"
#include "presentation/audio/AudioManager.h"
#include "services/ads/API.h"
#include "ui/home/HomeMenuSkeleton.h"
#include "ui/home/LanguageItemHomeController.h"
#include "ui/stack/CanvasManager.h"
#include "ui/stack/PlaceholderPopup.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;
using Ombrix::UIManager::MakeUIArgs;
using GameModeName = GameManager::GameModeName;
using GamePlayState = GameManager::GamePlayState;

namespace {

// May be null, so callers check it and fall back to defaults such as language 0 or level 1.
GameData* Data() {
    return GameData::TryInstance();
}
GameWatermelonManager* Flow() {
    return GameWatermelonManager::TryInstance();
}

// The game configuration's list, or the shipped one read once when there is no configuration.
const LanguageResources& Languages() {
    if (GameConfig::IsInstanceValid())
        if (const auto& list = GameConfig::Instance()->LanguageResources) return *list;
    static const LanguageResources shipped = LanguageResources::Load();
    return shipped;
}

// Does nothing for an empty reference, so a layout that lacks an optional element still works.
void Show(const Ref<SceneObject>& object, bool value) {
    if (SceneObject* o = object.Get()) o->SetActive(value);
}
template <class C>
void Show(const Ref<C>& component, bool value) {
    if (C* c = component.Get()) c->sceneObject()->SetActive(value);
}
template <class C>
bool Shown(const Ref<C>& component) {
    C* c = component.Get();
    // Reads the object's own flag only; a hidden parent does not make this false.
    return c && c->sceneObject()->activeSelf();
}

// Screens that are not made yet (skins, shop) are left out quietly.
void PushScreen(eUIName name, const Ombrix::UIManager::UIArgs& args = {}) {
    if (!CanvasManager::IsInstanceValid()) return;
    CanvasManager* manager = CanvasManager::Instance();
    // A screen counts as made when it is either registered with the manager or listed in the
    // prefab table. The table is consulted only if the first test fails.
    if (!manager->DictUIPref.count(name) &&
        !Ombrix::UIManager::CanvasPrefTable::Load(manager->canvasPrefTablePath)
             .Find(Ombrix::UIManager::eUINameToString(name)))
        return;
    // Opened over the home, closing it resumes no game.
    if (auto* popup = dynamic_cast<PlaceholderPopup*>(manager->Push(name, args)))
        popup->resumeOnClose = false;
}

}  // namespace

std::string HomeMenu::MascotIdle(int skin) {
    std::string name = "idle_S";
    name += std::to_string(skin);
    return name;
}

// Names the transition from one skin to the next and wraps at the end: skin 2 gives "S2_S3", and
// skin 5 gives "S5_S0".
std::string HomeMenu::MascotChange(int skin) {
    std::string name = "S";
    name += std::to_string(skin);
    name += "_S";
    name += std::to_string((skin + 1) % kMascotSkins);
    return name;
}

std::function<std::string()>& HomeMenu::SystemLanguage() {
    // Returned by reference, so assigning to the result replaces the source for later calls.
    static std::function<std::string()> source = [] { return Localization::SystemLanguage(); };
    return source;
}

int HomeMenu::MatchSystemLanguage(const std::vector<LanguageInfo>& languages,
                                  const std::string& systemLanguage, int current) {
    // An empty string is found in every name, so without this check the last language would always
    // be picked.
    if (systemLanguage.empty()) return current;
    // The loop does not stop at a hit, so a later match replaces an earlier one. With "English",
    // "Chinese A" and "Chinese B", the system name "Chinese" gives 2.
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].language.find(systemLanguage) != std::string::npos) current = int(i);
    return current;
}

int HomeMenu::CurrentLanguage() const {
    GameData* data = Data();
    return data ? data->CurrentLanguage() : 0;
}

// ---- lifecycle

void HomeMenu::OnEnable() {
    // Goes first because it may store the first run's language and create the panels; the carousel
    // position, logo and localization below all depend on that choice.
    SetupLanguage();
    if (auto* snap = _scrollSnapRect2.Get()) snap->GoToPanel(CurrentLanguage(), true);
    Show(_tutTapContinueButton, false);
    ChooseLogo();
    Localization::SetCurrentLanguage(Languages().GetLanguageName(CurrentLanguage()));
    EventDispatcherExtension::RegisterListener(this, EventID::CheckLanguage,
                                               &HomeMenu::CheckLanguageEventRegisterListener);
}

void HomeMenu::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::CheckLanguage,
                                             &HomeMenu::CheckLanguageEventRegisterListener);
    // Either group may be the one fading when the screen is disabled, so both are covered.
    if (auto* g = _homeCanvasGroup.Get()) Tweens::Kill(g);
    if (auto* g = _gameplayCanvasGroup.Get()) Tweens::Kill(g);
}

void HomeMenu::Start() {
    // The arrow buttons only move the carousel. The language itself changes here, once a panel is
    // reported as selected.
    if (auto* snap = _scrollSnapRect2.Get())
        snap->onPanelSelected.AddListener([this](int i) { LanguageSelected(i); });
    if (auto* b = _languagePreviousButton.Get())
        b->onClick.AddListener([this] {
            if (auto* snap = _scrollSnapRect2.Get()) snap->PreviousPanel();
        });
    if (auto* b = _languageNextButton.Get())
        b->onClick.AddListener([this] {
            if (auto* snap = _scrollSnapRect2.Get()) snap->NextPanel();
        });
    if (auto* b = _playButton.Get()) b->onClick.AddListener([this] { PlayClick(true); });
    if (auto* b = _playLevelButton.Get()) b->onClick.AddListener([this] { PlayClick(false); });
    if (auto* b = _settingButton.Get()) b->onClick.AddListener([] { PushScreen(eUIName::SettingPopup); });
    if (auto* b = _rankButton.Get())
        b->onClick.AddListener([] { PushScreen(eUIName::RankPop, MakeUIArgs(false)); });
    if (auto* b = _skinButton.Get()) b->onClick.AddListener([] { PushScreen(eUIName::SkinPopup); });
    if (auto* b = _shopButton.Get()) b->onClick.AddListener([] { PushScreen(eUIName::ShopPopup); });
    if (auto* b = _tutTapContinueButton.Get()) b->onClick.AddListener([this] { TutTapContinueClick(); });
    if (auto* b = btnYesContinue.Get()) b->onClick.AddListener([this] { ContinueYes(); });
    if (auto* b = btnNoContinue.Get()) b->onClick.AddListener([this] { ContinueNo(); });

    // Both views stay hidden until FinishLoading picks one, and loading_ is set before the routine
    // starts so that isLoading() is already true during its first step.
    Show(_homeObject, false);
    Show(_gamePlayObject, false);
    loading_ = true;
    StartRoutine(LoadingSequence(Ref<HomeMenu>(this)));

    if (Ombrix::Audio::AudioManager::IsInstanceValid()) {
        auto* audio = Ombrix::Audio::AudioManager::Instance();
        audio->PlayMusic(Ombrix::Audio::eMusicName::BGM, true);
        audio->Fade(1.0f, 1.0f);
    }
}

// ---- loading

Routine HomeMenu::LoadingSequence(Ref<HomeMenu> self) {
    HomeMenu* menu = self.Get();
    Show(menu->_loadingObject, true);
    Show(menu->_loadingText, true);
    if (Text* text = menu->_loadingText.Get()) text->transform()->SetLocalScale(Vector3::One());
    // Shared ownership keeps the counter alive for the skeleton's callback even if this routine
    // ends first.
    auto loops = std::make_shared<int>(0);
    SkeletonGraphic* ske = menu->_loadingSke.Get();
    bool animated = ske && ske->valid() && ske->HasAnimation(skeleton_SkeletonData::idle_anim);
    if (animated) {
        HomeMenuSkeleton::Play(ske, skeleton_SkeletonData::idle_anim, true, [loops] { ++*loops; });
    } else {
        Log::Warning("HomeMenu: the loading skeleton has no idle animation");
    }
    // The default "..." gives three steps, so the terms run Loading0, Loading1, Loading2 and back
    // to Loading0. The minimum of 1 keeps the modulo below from dividing by zero when the string
    // is empty.
    int steps = std::max<int>(1, int(menu->_loadingAddText.size()));
    int step = 0;
    float waited = 0.0f;
    // Two loops of the idle, or as long as two would take when there is no skeleton to count.
    while (animated ? *loops < 2 : waited < 1.8f) {
        if (Localize* localize = self.Get() ? self->_loadingLocalize.Get() : nullptr)
            localize->SetTerm(std::string("Loading").append(std::to_string(step)));
        step = (step + 1) % steps;
        co_await WaitForSecondsRealtime{0.2f};
        // Adds the requested wait, not measured time, so the fallback lasts about nine rounds.
        waited += 0.2f;
    }
    menu = self.Get();
    if (!menu) co_return;
    if (Text* text = menu->_loadingText.Get()) {
        Tweens::Scale(text->transform(), 1.2f, 0.3f).SetEase(Ease::OutBack).SetUnscaled();
    }
    if (Localize* localize = menu->_loadingLocalize.Get()) localize->SetTerm("READY");
    // Longer than the 0.3 s pop above, so the text reaches full size before it is hidden.
    co_await WaitForSecondsRealtime{0.5f};
    menu = self.Get();
    if (!menu) co_return;
    Show(menu->_loadingText, false);
    auto done = std::make_shared<bool>(false);
    ske = menu->_loadingSke.Get();
    // Without a ready animation there is nothing to wait for, and loading finishes at once.
    if (ske && ske->valid() && ske->HasAnimation(skeleton_SkeletonData::ready_anim)) {
        HomeMenuSkeleton::Play(ske, skeleton_SkeletonData::ready_anim, false, [done] { *done = true; });
        WaitUntil ready{[done] { return *done; }};
        co_await ready;
    }
    if (HomeMenu* m = self.Get()) m->FinishLoading();
}

void HomeMenu::FinishLoading() {
    Show(_loadingObject, false);
    loading_ = false;
    // On the first run mode 0 starts endless play and mode 1 starts level play. Any other value
    // goes home, as does the default of 2 used when there is no tuning.
    if (API::isFirstOpenTime) {
        int mode = 2;
        if (RemoteTuning::IsInstanceValid())
            mode = RemoteTuning::Instance()->GetGameRemote()->FirstOpenPlayMode;
        if (mode == 0) return PlayClick(true);
        if (mode == 1) return PlayClick(false);
    }
    GoHome();
}

// ---- home and play

std::string HomeMenu::ViewName() const {
    const SceneObject* play = _gamePlayObject.Get();
    const SceneObject* loading = _loadingObject.Get();
    // Loading is tested first, so it wins over the play view. It has to be visible through its
    // parents too, while the play object is judged by its own flag alone.
    if (loading && loading->activeInHierarchy()) return "HomeLoading";
    if (play && play->activeSelf()) return "GamePlay";
    return BaseUI::ViewName();
}

bool HomeMenu::IsOpening() const {
    const SceneObject* home = _homeObject.Get();
    const UI::CanvasGroup* group =
        home && home->activeSelf() ? _homeCanvasGroup.Get() : _gameplayCanvasGroup.Get();
    // Relies on ActiveHome, which makes a group non-interactable for exactly the length of its
    // fade-in.
    return group && group->sceneObject()->activeSelf() && !group->interactable;
}

void HomeMenu::GoHome() {
    if (GameWatermelonManager* flow = Flow()) {
        flow->EnterHome();
    }
    ActiveHome(true);
}

// Switches the two views, refreshes the home labels and fades the chosen group in. The group
// accepts input only once the fade has completed.
void HomeMenu::ActiveHome(bool isActive) {
    Show(_homeObject, isActive);
    Show(_gamePlayObject, !isActive);
    if (isActive) {
        GameData* data = Data();
        // The tag shows while the player is still below level 2, and also when there is no game
        // data.
        Show(objNewTag, !data || data->CurrentLevelInModeLevel() < 2);
        if (Localize* level = levelButtonLocalize.Get())
            level->SetParameter("VALUE", std::to_string(data ? data->CurrentLevelInModeLevel() : 1));
    } else {
        mascotRoutine_.Stop();
    }
    // The view can be switched in the middle of a fade, and an older fade must not run on against
    // the new one. Both groups are cleared because the earlier fade may belong to the other view.
    if (auto* g = _homeCanvasGroup.Get()) Tweens::Kill(g);
    if (auto* g = _gameplayCanvasGroup.Get()) Tweens::Kill(g);
    UI::CanvasGroup* group = isActive ? _homeCanvasGroup.Get() : _gameplayCanvasGroup.Get();
    if (group) {
        group->interactable = false;
        group->alpha = 0.0f;
        Ref<HomeMenu> self(this);
        Ref<UI::CanvasGroup> shown(group);
        UI::UITweens::Fade(group, 1.0f, 0.25f)
            .SetEase(Ease::Linear)
            .SetUnscaled()
            .OnComplete([self, shown, isActive] {
                if (UI::CanvasGroup* g = shown.Get()) g->interactable = true;
                HomeMenu* menu = self.Get();
                // The steps below belong to the home view, so the play view ends here with just
                // its input enabled.
                if (!menu || !isActive) return;
                menu->CheckContinuePopup();
                menu->ShowHighScore();
                menu->RestartMascotCycle();
            });
    }
    if (API::IsInstanceValid()) API::Instance()->ShowBanner(BannerPosition::Bottom, 0);
}

void HomeMenu::PlayClick(bool isModeEndless) {
    GameWatermelonManager* flow = Flow();
    // The mode has to be set before PlayGame runs, whether that happens below or at the end of the
    // lesson.
    if (flow) flow->SetMode(isModeEndless ? GameModeName::Endless : GameModeName::Level);
    ActiveHome(false);
    GameData* data = Data();
    // A true flag means the lesson has already been shown. With no data to remember it in, the
    // lesson is skipped as well.
    if (!data || data->ShowTutorial()) {
        Show(_tutObj, false);
        if (flow) flow->PlayGame();
        return;
    }
    // Stored as the lesson begins, not when it ends, so leaving halfway does not bring it back
    // next time.
    data->SetShowTutorial(true);
    Show(_tutObj, true);
    RunTutorialStep(0);
}

// ---- the lesson

void HomeMenu::RunTutorialStep(int step) {
    // Recorded before anything else, because the animation callback and the tap handler compare
    // against it. Undisturbed, step 0 plays "tut1", its end starts step 1 with "tut2", and the end
    // of that calls step 2, which has no term and starts the game.
    _currentTutInex = step;
    const char* term = nullptr;
    const char* animation = nullptr;
    if (step == 0) {
        term = "DRAG FINGER TO MOVE FRUIT";
        animation = "tut1";
    } else if (step == 1) {
        term = "RELEASE TO DROP FRUIT";
        animation = "tut2";
    }
    if (!term) {
        Show(_tutObj, false);
        StopTapBlink();
        if (GameWatermelonManager* flow = Flow()) flow->PlayGame();
        return;
    }
    if (Localize* hint = _tutLocalize.Get()) hint->SetTerm(term);
    SkeletonGraphic* ske = _tutSke.Get();
    if (!ske || !ske->valid() || !ske->HasAnimation(animation)) {
        // Without its pictures the lesson waits for the tap that skips it.
        Log::Warning(std::string("HomeMenu: the lesson skeleton has no ") + animation);
        if (!Shown(_tutTapContinueButton)) {
            Show(_tutTapContinueButton, true);
            StartTapBlink();
        }
        return;
    }
    Ref<HomeMenu> self(this);
    // The step is captured by value, which lets the callback tell whether the lesson has moved on
    // since the animation began.
    HomeMenuSkeleton::Play(ske, animation, false, [self, step] {
        if (HomeMenu* menu = self.Get()) menu->TutorialAnimationEnded(step);
    });
}

void HomeMenu::TutorialAnimationEnded(int step) {
    // Skipped meanwhile: the game is already on.
    if (_currentTutInex != step) return;
    // The tap button first appears when the first animation ends, and it stays through the next
    // step, so the blink is started once.
    if (!Shown(_tutTapContinueButton)) {
        Show(_tutTapContinueButton, true);
        StartTapBlink();
    }
    RunTutorialStep(step + 1);
}

void HomeMenu::TutTapContinueClick() {
    // Once the lesson is over, further taps are ignored; otherwise each one would run step 2 again
    // and call PlayGame once more.
    if (_currentTutInex >= 2) return;
    RunTutorialStep(2);
}

void HomeMenu::StartTapBlink() {
    Text* text = _tutTapText.Get();
    if (!text) return;
    // Any earlier blink is removed and the colour reset, so the new one starts from full opacity.
    // Each direction takes 0.4 s, making a full blink 0.8 s, and it repeats until StopTapBlink.
    Tweens::Kill(text);
    text->color = Color::White();
    UI::UITweens::Fade(text, 0.0f, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
}

void HomeMenu::StopTapBlink() {
    if (Text* text = _tutTapText.Get()) {
        Tweens::Kill(text);
        // The blink can be cut off at any opacity, so the text is put back to solid white.
        text->color = Color::White();
    }
}

// ---- languages

void HomeMenu::SetupLanguage() {
    const LanguageResources& languages = Languages();
    GameData* data = Data();
    // The system language is consulted only once. Setting the flag keeps later calls from
    // overwriting the player's own choice, and if nothing matches, the stored language stays.
    if (data && !data->FirstSetLanguage()) {
        data->SetFirstSetLanguage(true);
        data->SetCurrentLanguage(
            MatchSystemLanguage(languages.listLanguage, SystemLanguage()(), data->CurrentLanguage()));
    }
    int count = int(languages.listLanguage.size());
    // This method runs on every enable and on every language event, so existing panels are
    // initialised again in place and no duplicates are added.
    if (!_languageItemHomes.empty()) {
        for (int i = 0; i < int(_languageItemHomes.size()); ++i)
            if (auto* item = _languageItemHomes[size_t(i)].Get()) item->Init(i, languages);
        return;
    }
    RectTransform* parent = _languageParent.Get();
    // Without a parent or a panel builder there is no carousel, but the first-run choice above has
    // already been stored.
    if (!parent || !_languageItemController) return;
    for (int i = 0; i < count; ++i) {
        LanguageItemHomeController* item = _languageItemController(parent);
        if (!item) continue;
        item->Init(i, languages);
        _languageItemHomes.emplace_back(item);
    }
    // Done once after the loop, when all the panels exist.
    if (auto* snap = _scrollSnapRect2.Get()) snap->LayoutPanels();
}

void HomeMenu::ChooseLogo() {
    // Language 1 shows logo 0; every other index, such as 0 or 3, shows logo 1.
    int logo = CurrentLanguage() == 1 ? 0 : 1;
    for (int i = 0; i < 2; ++i) Show(_logoSprite[size_t(i)], i == logo);
}

void HomeMenu::LanguageSelected(int index) {
    // Written only when the index differs from the stored one. This comes before ChooseLogo, which
    // reads the stored language back.
    if (GameData* data = Data(); data && data->CurrentLanguage() != index) data->SetCurrentLanguage(index);
    ChooseLogo();
    Localization::SetCurrentLanguage(Languages().GetLanguageName(index));
}

void HomeMenu::CheckLanguageEventRegisterListener(Component*, const Ombrix::EventPayload*) {
    // The language may have been changed elsewhere, so the carousel, logo and panel contents are
    // brought in line with the stored value.
    if (auto* snap = _scrollSnapRect2.Get()) snap->GoToPanel(CurrentLanguage());
    ChooseLogo();
    SetupLanguage();
}

// ---- home group contents

void HomeMenu::CheckContinuePopup() {
    GameData* data = Data();
    // Needs both the player's willingness to be asked and a saved level that has fruits in it.
    bool offer = data && data->IsShowContinuePlayInHome() && !data->SavedFruitListModeLevel().empty();
    // Called with false too, so an offer left open from an earlier visit is hidden.
    Show(objContinuePopup, offer);
    RectTransform* panel = objCenter.Get();
    if (!offer || !panel) return;
    Tweens::Kill(panel);
    // Starts flat at zero, grows to 1.2 in 0.25 s and settles at 1 in another 0.15 s, 0.4 s in
    // all. Any earlier pop is stopped first so that two do not drive the same scale.
    panel->SetLocalScale({0.0f, 0.0f, 1.0f});
    Sequence pop = Tweens::NewSequence();
    pop.Append(Tweens::Scale(panel, 1.2f, 0.25f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(panel, 1.0f, 0.15f).SetEase(Ease::Linear))
        .SetUnscaled()
        .SetTarget(panel);
}

void HomeMenu::ContinueYes() {
    Show(objContinuePopup, false);
    // The saved fruits belong to level mode, so that is the mode started.
    PlayClick(false);
}

void HomeMenu::ContinueNo() {
    Show(objContinuePopup, false);
    // Only the flag is cleared here, which stops later visits from asking; the saved fruit list is
    // not touched.
    if (GameData* data = Data()) data->SetIsShowContinuePlayInHome(false);
}

void HomeMenu::ShowHighScore() {
    GameData* data = Data();
    // The first entry is taken as the best score. An empty list or a score of 0 hides the display,
    // and a true result also guarantees that data is not null below.
    bool any = data && !data->ListScoreRank().empty() && data->ListScoreRank().front() > 0;
    Show(objHighScore, any);
    if (any)
        if (Text* t = txtHighScore.Get()) t->text = std::to_string(data->ListScoreRank().front());
}

// ---- the mascot

void HomeMenu::RestartMascotCycle() {
    // Two cycles at once would both advance indexSkin and compete for the same skeleton.
    mascotRoutine_.Stop();
    if (!skeletonSkin) return;
    mascotRoutine_ = StartRoutine(MascotCycle(Ref<HomeMenu>(this), 1.0f));
}

Routine HomeMenu::MascotCycle(Ref<HomeMenu> self, float idle) {
    while (HomeMenu* menu = self.Get()) {
        SkeletonGraphic* ske = menu->skeletonSkin.Get();
        if (!ske) co_return;
        // Kept for the whole round, so the change animation starts from the same skin the idle
        // showed.
        int skin = menu->indexSkin;
        HomeMenuSkeleton::Play(ske, MascotIdle(skin), false, {});
        // A hidden menu ends the cycle here; ActiveHome starts a new one when home is shown again.
        if (!menu->sceneObject()->activeInHierarchy()) co_return;
        co_await WaitForSecondsRealtime{idle};
        menu = self.Get();
        ske = menu ? menu->skeletonSkin.Get() : nullptr;
        if (!ske) co_return;
        auto done = std::make_shared<bool>(false);
        // If the change animation cannot play, its callback would never set the flag, so the cycle
        // ends instead of waiting for it.
        if (!HomeMenuSkeleton::Play(ske, MascotChange(skin), false, [done] { *done = true; })) co_return;
        WaitUntil changed{[done] { return *done; }};
        co_await changed;
        menu = self.Get();
        if (!menu) co_return;
        // Advances only after the change has finished, so a cycle stopped midway starts again from
        // the old skin. From skin 0 the order is idle_S0 for 1 s, S0_S1, then idle_S1 for 3 s, and
        // every later idle also lasts 3 s.
        menu->indexSkin = (menu->indexSkin + 1) % kMascotSkins;
        idle = 3.0f;
    }
}
