#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"
#include "services/analytics/AnalyticID.h"
#include "ui/stack/PlaceholderPopup.h"

struct AdsConfig;
class LanguageItemSettingController;

namespace Ombrix::Engine::UI {
class Image;
class Localize;
class RectTransform;
class Slider;
}  // namespace Ombrix::Engine::UI

// How a settings icon looks on or off: the badge's colour and whether the "off" bar crosses it.
struct SettingIconLook {
    Ombrix::Engine::Color face;
    bool crossed = false;
};

// The settings popup: music and sound volumes (a volume of 0 turns its switch off), vibration, the
// language list, the version, and, when opened over a paused game, retry and back-home (with a
// confirmation in level mode). Closing it resumes a paused game.
class SettingPopup : public PlaceholderPopup {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;
    using Button = Ombrix::Engine::UI::Button;
    using LocationTracking = Ombrix::Analytics::AnalyticID::LocationTracking;

    // Icon indices of the look arrays.
    static constexpr int kMusic = 0, kSound = 1, kVibration = 2;

    Ref<Button> _retryButton;
    Ref<Button> _closeButton;
    Ref<Button> _selectLanguage;
    Ref<Button> _vibrationButton;
    Ref<Button> _closeBGButton;
    // The confirmed back-home.
    Ref<Button> _homeButton;
    Ref<Ombrix::Engine::UI::Slider> _soundSlider;
    Ref<Ombrix::Engine::UI::Slider> _musicSlider;
    Ref<Ombrix::Engine::UI::Image> _soundImage;
    Ref<Ombrix::Engine::UI::Image> _musicImage;
    Ref<Ombrix::Engine::UI::Image> _vibrationImage;
    Ref<Ombrix::Engine::SceneObject> _vibrationOn;
    Ref<Ombrix::Engine::SceneObject> _vibrationOff;
    std::array<SettingIconLook, 3> _iconOnSprites;
    std::array<SettingIconLook, 3> _iconOffSprites;
    // The "off" bar over each icon.
    std::array<Ref<Ombrix::Engine::SceneObject>, 3> _iconOffMarks;
    Ref<Ombrix::Engine::SceneObject> _languagePanel;
    Ref<Ombrix::Engine::UI::Text> _selectedLanguageTxt;
    Ref<Ombrix::Engine::UI::Localize> _selectLanguageLocalize;
    Ref<Ombrix::Engine::SceneObject> _languageSetting;
    Ref<Ombrix::Engine::UI::RectTransform> _languageParent;
    std::vector<Ref<LanguageItemSettingController>> _listLanguageItems;
    Ref<Ombrix::Engine::UI::Text> versionText;
    Ref<Ombrix::Engine::SceneObject> objConfirmPopup;
    Ref<Button> btnCloseConfirmPopup;
    // The back-home button.
    Ref<Button> btnOpenConfirmPopup;
    std::shared_ptr<const AdsConfig> adsConfig;
    // The line above retry and home; shown with them.
    Ref<Ombrix::Engine::SceneObject> _playDivider;
    // The panel holder: taller when retry and home show.
    Ref<Ombrix::Engine::UI::RectTransform> _panel;

    // The application's version ("V 0.1.0"); the app sets it from its build.
    static inline std::string applicationVersion = "0.1.0";

    static void Build(Ombrix::Engine::SceneObject& root);

    // "V 0.1.0", then "(<buildVersion>)" when the settings asset's buildVersion is not "0".
    static std::string VersionText();
    // The game is paused under the popup (it was opened from the gameplay HUD).
    static bool IsOpenedInPlay();
    bool IsLanguagePanelOpen() const;

    void OnSoundSliderChanged(float value);
    void OnMusicSliderChanged(float value);
    void OnVibrationClick();
    void OnSelectLanguageClick();
    void OnCloseClick();
    void OnBackHomeClick();
    void OnHomeClick();
    void OnRetryClick();
    void CheckLanguageEventRegisterListener(Ombrix::Engine::Component* sender,
                                            const Ombrix::EventPayload* payload);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshIcon(int index, bool on);
    void RefreshVibration();
    void RefreshLanguage();
    void GoHome();
    bool InterBackHomeHolds() const;
    bool InterReplayHolds() const;
    static bool IsLevelMode();

    bool listening_ = false;
};
