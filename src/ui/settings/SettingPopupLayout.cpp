/*
 * Builds the settings popup's object tree in code and stores references to its parts in the
 * SettingPopup component, whose methods work on them later. The dimmed backdrop comes first, then
 * the main panel with its rows, then the hidden language list inside that panel. Last comes the
 * hidden confirmation card, which is a child of the screen and not of the panel. The rows share
 * the column constants below and hang from the panel's top edge. Build attaches none of the
 * popup's own click or slider handlers; it places and styles the controls and registers the
 * screens and buttons for analytics.
 */
#include "data/LanguageResources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/kit/LanguageChoice.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/settings/LanguageItemSettingController.h"
#include "ui/settings/SettingPopup.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using Ombrix::UIManager::PopupAnimatorController;
using F = UIFactory;
using P = UIPalette;
using W = SettingWidgets;
using Ombrix::Analytics::ScreenAnalytics;
using ScreenID = Ombrix::Analytics::AnalyticID::ScreenID;
using ButtonID = Ombrix::Analytics::AnalyticID::ButtonID;

namespace {
constexpr float kPanelWidth = 920.0f;
// Horizontal offsets from the panel's centre line. The badges, 124 wide, run from -392 to -268 and
// the controls from 70 - 280 = -210 to 350, so both columns fit inside the panel's -460 to 460.
constexpr float kBadgeX = -330.0f;
constexpr float kControlX = 70.0f;
constexpr float kControlWidth = 560.0f;
const Color kOffFace = Color::FromHex(0xC9CED6);
const Color kOffMark = Color::FromHex(0xE0523F);

// Anchors a part to its parent's top centre: a more negative y is further down, and the distance
// to the top edge stays the same when the parent's height changes.
UI::RectTransform* Top(const char* name, UI::RectTransform* parent, Vector2 position, Vector2 size) {
    return F::Rect(name, parent, {0.5f, 1.0f}, position, size);
}
}  // namespace

// The component is added before the children because the steps below store their parts in its
// fields. uiType, closeButton and animator are inherited fields, so the base popup shares them.
void SettingPopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<UI::RectTransform>();
    screen->Stretch();
    auto* popup = root.AddComponent<SettingPopup>();
    popup->uiType = Ombrix::UIManager::eUIType::Popup;
    ScreenAnalytics::AddScreen(root, ScreenID::setting);

    popup->_closeBGButton = F::DimBackground(screen);
    ScreenAnalytics::AddButton(*popup->_closeBGButton->sceneObject(), ScreenID::setting, ButtonID::close);

    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 30.0f}, {kPanelWidth, 1090.0f}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    // Keeps the holder around the face, not the face itself: the holder is what changes height for
    // retry and home, and what the animator receives at the end.
    popup->_panel = dynamic_cast<UI::RectTransform*>(F::HolderOf(face)->transform());
    auto* inner = F::Fill("Inner", panel, 30.0f);
    // Raises only the top inset, from 30 to 100, to leave room under the title ribbon. The right
    // inset of 30 is repeated because the call sets both axes.
    inner->SetOffsetMax({-30.0f, -100.0f});
    F::Shape(inner, UI::ImageShape::RoundedRect, Color::Lerp(P::cream, P::creamShade, 0.45f), 40.0f)
        ->raycastTarget = false;

    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {600.0f, 130.0f}, P::peachDeep,
                                 65.0f, 8.0f, P::woodDark, 10.0f);
    W::Caption(F::Fill("Text", ribbon->rectTransform(), 12.0f), "SETTINGS", 62.0f, P::white, P::woodDark,
               7.0f);
    UI::Button* close =
        F::RoundButton("Close", panel, {1.0f, 1.0f}, {-24.0f, -24.0f}, 120.0f, P::peachDeep, P::woodDark);
    F::CrossIcon(F::IconOf(close), 58.0f, P::white);
    popup->_closeButton = close;
    Ombrix::UIManager::AndroidBackButton::On(close);
    // The inherited closeButton and _closeButton must refer to the same button, so replace them
    // together.
    popup->closeButton = close;
    ScreenAnalytics::AddButton(*close->sceneObject(), ScreenID::setting, ButtonID::close);

    // Looks of the three icons: peach when on, grey and crossed when off.
    popup->_iconOnSprites = {SettingIconLook{P::peach, false}, SettingIconLook{P::peach, false},
                             SettingIconLook{P::peach, false}};
    // Both look arrays are indexed by kMusic, kSound and kVibration, so their order must match
    // those constants.
    popup->_iconOffSprites = {SettingIconLook{kOffFace, true}, SettingIconLook{kOffFace, true},
                              SettingIconLook{kOffFace, true}};
    // Makes a badge at height y and draws its icon with the function passed in. An index of 0 or
    // more also puts a slash bar on the icon and stores it in _iconOffMarks. The language badge
    // passes -1 because it has no off state; without the check, size_t(-1) would index far outside
    // the three-element array.
    auto badge = [&](const char* name, float y, int index, void (*icon)(UI::RectTransform*, float, Color)) {
        UI::Image* image = W::Badge(name, panel, {0.5f, 1.0f}, {kBadgeX, y}, 124.0f, P::peach);
        // The icon's rect is found by name under the badge's holder, so this depends on Badge
        // calling that child "Icon".
        auto* iconRect = dynamic_cast<UI::RectTransform*>(F::HolderOf(image)->transform()->Find("Icon"));
        icon(iconRect, 84.0f, P::white);
        if (index >= 0)
            popup->_iconOffMarks[size_t(index)] = W::SlashIcon(iconRect, 100.0f, kOffMark, P::white);
        return image;
    };
    // Keeps the left edge of a caption at the controls' left edge whatever its width. A width of
    // 560 is centred at 70 and a width of 330 at 70 - 115 = -45; both start at -210.
    auto label = [&](const char* term, float y, float width) {
        auto* rect = Top("Label", panel, {kControlX - (kControlWidth - width) * 0.5f, y}, {width, 60.0f});
        W::Caption(rect, term, 46.0f, P::textDark, P::white, 0.0f, UI::TextAnchor::MiddleLeft);
    };

    // Language: the current one on a button that opens the list.
    badge("LanguageBadge", -200.0f, -1, &W::GlobeIcon);
    UI::Image* languageFace =
        F::Panel("SelectLanguage", panel, {0.5f, 1.0f}, {kControlX, -200.0f}, {kControlWidth, 112.0f},
                 P::creamLight, 56.0f, 6.0f, P::woodLight, 8.0f);
    auto* languageRect = languageFace->rectTransform();
    auto* languageName = F::Fill("Name", languageRect);
    languageName->SetOffsetMin({44.0f, 0.0f});
    // The wider right inset keeps the language name clear of the chevron.
    languageName->SetOffsetMax({-110.0f, 0.0f});
    popup->_selectedLanguageTxt = W::Caption(languageName, LanguageChoice::CurrentName(), 48.0f, P::textDark,
                                             P::white, 0.0f, UI::TextAnchor::MiddleLeft);
    // Build adds no Localize itself, so this lookup has to come after Caption and depends on the
    // component being on the text's object by then.
    popup->_selectLanguageLocalize = languageName->sceneObject()->GetComponent<UI::Localize>();
    auto* chevron = F::Rect("Chevron", languageRect, {1.0f, 0.5f}, {-62.0f, 0.0f}, {76.0f, 76.0f});
    F::Shape(chevron, UI::ImageShape::Circle, P::peach, 0.0f, 4.0f, P::peachDeep)->raycastTarget = false;
    W::ChevronIcon(chevron, 56.0f, P::white, true);
    // The button sits on the holder while the face serves as its target graphic, so the two
    // objects must stay paired.
    auto* languageButton = F::HolderOf(languageFace)->AddComponent<UI::Button>();
    languageButton->targetGraphic = languageFace;
    popup->_selectLanguage = languageButton;
    popup->_languageSetting = F::HolderOf(languageFace);
    ScreenAnalytics::AddButton(*languageButton->sceneObject(), ScreenID::setting, ButtonID::select_language);

    // Music and sound volumes.
    popup->_musicImage = badge("MusicBadge", -370.0f, kMusic, &W::MusicIcon);
    // Rows are 170 apart: -200, -370, -540, -710. In a volume row the caption sits 38 above the
    // badge's y and the slider 30 below it, here -332 and -400 around -370; move all three
    // together.
    label("MUSIC", -332.0f, kControlWidth);
    popup->_musicSlider =
        W::VolumeSlider("MusicSlider", panel, {0.5f, 1.0f}, {kControlX, -400.0f}, kControlWidth);
    popup->_soundImage = badge("SoundBadge", -540.0f, kSound, &W::SoundIcon);
    label("SOUND", -502.0f, kControlWidth);
    popup->_soundSlider =
        W::VolumeSlider("SoundSlider", panel, {0.5f, 1.0f}, {kControlX, -570.0f}, kControlWidth);

    // Vibration.
    popup->_vibrationImage = badge("VibrationBadge", -710.0f, kVibration, &W::VibrationIcon);
    // Narrower than the volume captions, ending at x = 120, because the switch shares this line,
    // centred at 70 + 175 = 245.
    label("VIBRATION", -710.0f, 330.0f);
    // Switch hands back its two state objects through these pointers, which are then copied into
    // the popup's references.
    SceneObject* on = nullptr;
    SceneObject* off = nullptr;
    popup->_vibrationButton =
        W::Switch("VibrationSwitch", panel, {0.5f, 1.0f}, {kControlX + 175.0f, -710.0f}, &on, &off);
    popup->_vibrationOn = on;
    popup->_vibrationOff = off;
    ScreenAnalytics::AddButton(*popup->_vibrationButton->sceneObject(), ScreenID::setting,
                               ButtonID::vibration);

    // During play: retry and back home.
    auto* divider = Top("Divider", panel, {0.0f, -810.0f}, {780.0f, 6.0f});
    F::Shape(divider, UI::ImageShape::RoundedRect, P::creamShade, 3.0f)->raycastTarget = false;
    popup->_playDivider = divider->sceneObject();
    // With a width of 380 and centres at -205 and 205, the two buttons leave a gap of 30 between
    // them and span -395 to 395, close to the divider's width of 780.
    UI::Button* retry = W::PillButton("RetryButton", panel, {0.5f, 1.0f}, {-205.0f, -905.0f},
                                      {380.0f, 130.0f}, P::leaf, Color::FromHex(0x4E8A34), "RETRY");
    W::RetryIcon(W::IconOf(retry), 86.0f, P::white, P::leaf);
    popup->_retryButton = retry;
    UI::Button* home = W::PillButton("BackHomeButton", panel, {0.5f, 1.0f}, {205.0f, -905.0f},
                                     {380.0f, 130.0f}, P::peachDeep, P::woodDark, "HOME");
    W::HomeIcon(W::IconOf(home), 86.0f, P::white, P::peachDeep);
    // This HOME button is the one in the panel; the HOME button on the confirmation card goes to
    // _homeButton. Their analytics IDs differ too, home here and go_home there.
    popup->btnOpenConfirmPopup = home;
    ScreenAnalytics::AddButton(*retry->sceneObject(), ScreenID::setting, ButtonID::replay);
    ScreenAnalytics::AddButton(*home->sceneObject(), ScreenID::setting, ButtonID::home);

    // Anchored to the bottom edge, unlike the rows, so it follows that edge when the panel's
    // height changes.
    auto* version = F::Rect("Version", panel, {0.5f, 0.0f}, {0.0f, 58.0f}, {600.0f, 50.0f});
    popup->versionText = F::Label(version, "V", 34.0f, P::woodLight, P::white, 0.0f);

    // The language list drops down over the rows below its button.
    UI::Image* listFace = F::Panel("LanguagePanel", panel, {0.5f, 1.0f}, {0.0f, -560.0f}, {820.0f, 580.0f},
                                   P::creamLight, 40.0f, 8.0f, P::wood, 12.0f);
    auto* listRect = listFace->rectTransform();
    auto* viewport = F::Fill("Viewport", listRect, 16.0f);
    F::Shape(viewport, UI::ImageShape::Rect, Color::Clear());
    auto* content = F::Rect("Content", viewport, {0.5f, 1.0f}, {}, {0.0f, 0.0f});
    // Stretched across the viewport, so a width delta of 0 means full width. With the pivot at the
    // top, the height added per language extends downwards and position 0 shows the first row.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    const auto& languages = LanguageChoice::Resources().listLanguage;
    // The list's width less the viewport's inset of 16 on both sides, which gives 788.
    float rowWidth = 820.0f - 32.0f;
    content->SetSizeDelta({0.0f, LanguageItemSettingController::kHeight * float(languages.size())});
    content->SetAnchoredPosition({0.0f, 0.0f});
    // Row i starts i row heights down and is initialised with i, so its position in
    // _listLanguageItems matches its position in listLanguage. An empty list gives no rows and a
    // content height of 0.
    for (size_t i = 0; i < languages.size(); ++i) {
        auto* row = LanguageItemSettingController::Build(content, rowWidth,
                                                         LanguageItemSettingController::kHeight * float(i));
        row->Init(int32_t(i));
        popup->_listLanguageItems.push_back(row);
    }
    auto* scroll = listRect->sceneObject()->AddComponent<UI::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    popup->_languagePanel = F::HolderOf(listFace);
    popup->_languageParent = content;
    // The list starts closed; it is the holder that is switched, so the frame and the rows go
    // together.
    popup->_languagePanel.Get()->SetActive(false);

    // Back-home confirmation (level mode).
    auto* confirm = F::Fill("ConfirmPopup", screen);
    // Covers the whole screen, the settings panel included, and its raycastTarget is not turned
    // off as it is for the decorations.
    F::Shape(confirm, UI::ImageShape::Rect, P::dim);
    UI::Image* card = F::Panel("Card", confirm, {0.5f, 0.5f}, {0.0f, 30.0f}, {800.0f, 600.0f}, P::cream,
                               56.0f, 10.0f, P::wood, 16.0f);
    auto* cardRect = card->rectTransform();
    W::Caption(Top("Title", cardRect, {0.0f, -110.0f}, {620.0f, 90.0f}), "BACK TO HOME?", 60.0f, P::peachDeep,
               P::white, 0.0f);
    UI::Text* body =
        W::Caption(F::Rect("Body", cardRect, {0.5f, 0.5f}, {0.0f, 10.0f}, {660.0f, 150.0f}),
                   "Your progress in this level will be lost.", 44.0f, P::textDark, P::white, 0.0f);
    body->wrap = true;
    UI::Button* confirmHome = W::PillButton("HomeButton", cardRect, {0.5f, 0.0f}, {0.0f, 120.0f},
                                            {440.0f, 130.0f}, P::peachDeep, P::woodDark, "HOME");
    W::HomeIcon(W::IconOf(confirmHome), 86.0f, P::white, P::peachDeep);
    popup->_homeButton = confirmHome;
    UI::Button* confirmClose =
        F::RoundButton("Close", cardRect, {1.0f, 1.0f}, {-20.0f, -20.0f}, 110.0f, P::peachDeep, P::woodDark);
    F::CrossIcon(F::IconOf(confirmClose), 52.0f, P::white);
    popup->btnCloseConfirmPopup = confirmClose;
    // Over the settings' own close button: the back key closes this card first.
    Ombrix::UIManager::AndroidBackButton::On(confirmClose);
    popup->objConfirmPopup = confirm->sceneObject();
    ScreenAnalytics::AddScreen(*confirm->sceneObject(), ScreenID::confirm_back_setting);
    ScreenAnalytics::AddButton(*confirmHome->sceneObject(), ScreenID::confirm_back_setting,
                               ButtonID::go_home);
    ScreenAnalytics::AddButton(*confirmClose->sceneObject(), ScreenID::confirm_back_setting, ButtonID::close);
    // Hidden only once the card is complete, so the popup opens without the confirmation.
    confirm->sceneObject()->SetActive(false);

    // Has to come after _panel is set, since the animator is given that holder along with the
    // screen.
    popup->animator = F::PopupAnimator(root, screen, popup->_panel.Get());
}
