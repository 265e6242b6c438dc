// The layout of the home screen, in reference units (1080 x 1920).
#include <algorithm>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "services/ads/CanvasDetechBanner.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/home/HomeMenu.h"
#include "ui/home/HomeMenuArt.h"
#include "ui/home/LanguageItemHomeController.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/shop/CoinCounter.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/CanvasManager.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using UI::RectTransform;
using UI::TextAnchor;
using A = HomeMenuArt;
using F = UIFactory;
using P = UIPalette;
using Ombrix::Analytics::ScreenAnalytics;
using ScreenID = Ombrix::Analytics::AnalyticID::ScreenID;
using ButtonID = Ombrix::Analytics::AnalyticID::ButtonID;
using Ombrix::UIManager::CanvasManager;
using Ombrix::UIManager::eUIName;

namespace {

// Face and rim colours of the pill buttons. The level pair also serves YES in the continue offer,
// so changing it alters both places.
const Color kPlayFace = Color::FromHex(0xFFA04A), kPlayRim = Color::FromHex(0xB85A24);
const Color kLevelFace = Color::FromHex(0x79C75A), kLevelRim = Color::FromHex(0x3E8A36);
const Color kNoFace = Color::FromHex(0xF0A58F), kNoRim = Color::FromHex(0xB0604A);

// Canvas units every caption keeps from the screen's sides.
constexpr float kEdgeMargin = 28.0f;

// A round icon button with a small caption under it. A button near a side of the screen gets a caption
// narrow enough to keep the margin.
UI::Button* IconButton(RectTransform* parent, const char* name, Vector2 anchor, Vector2 position,
                       float diameter, const char* caption) {
    UI::Button* button = F::RoundButton(name, parent, anchor, position, diameter, P::cream, P::wood);
    if (caption) {
        // Distance from the button's centre to the side it is anchored to. A right anchor has
        // negative offsets, hence the sign change; any other anchor gets a huge value, so that the
        // limit below never applies.
        float side = anchor.x == 0.0f ? position.x : anchor.x == 1.0f ? -position.x : 1e6f;
        // The caption is centred on the button, so its half width may be at most the distance to
        // the side less the margin. The shop button at 118 gets 2 * (118 - 28) = 180, the rank
        // button at 130 gets 204, and a button far from the sides gets the full 240. A centre
        // closer than 28 to the side would give a negative width.
        float width = std::min(240.0f, 2.0f * (side - kEdgeMargin));
        auto* text = F::Rect("Caption", dynamic_cast<RectTransform*>(button->transform()), {0.5f, 0.0f},
                             {0.0f, -30.0f}, {width, 56.0f});
        UI::Text* label = F::TermLabel(text, caption, 40.0f, P::white, P::woodDark, 6.0f);
        // Longer words of other languages shrink to the caption's width.
        label->bestFit = true;
        // The upper limit equals the nominal size, so fitting only ever shrinks a caption and
        // short words are not blown up.
        label->minSize = 22.0f;
        label->maxSize = 40.0f;
    }
    return button;
}

void CoinIcon(RectTransform* icon, float size) {
    // The offsets are equal and opposite, so the pair stays centred in the icon: at size 90 the
    // coins sit at (-7.2, -9) and (7.2, 9), the second in front.
    for (int i = 0; i < 2; ++i) {
        auto* coin = F::Rect("Coin", icon, {0.5f, 0.5f},
                             {float(i) * size * 0.16f - size * 0.08f, float(i) * size * 0.2f - size * 0.1f},
                             {size * 0.7f, size * 0.7f});
        F::Shape(coin, ImageShape::Circle, P::gold, 0.0f, size * 0.07f, P::goldDark)->raycastTarget = false;
        F::Shape(F::Rect("Inner", coin, {0.5f, 0.5f}, {}, {size * 0.36f, size * 0.36f}), ImageShape::Circle,
                 Color::FromHex(0xFFE07A))
            ->raycastTarget = false;
    }
}

// A fruit in a brush stroke: the skins.
void SkinIcon(RectTransform* icon, float size) {
    // The fruit takes 70% of the icon and sits a little low and left, which leaves room for the
    // leaf above it and the star at the lower right.
    auto* fruit =
        F::Rect("Fruit", icon, {0.5f, 0.5f}, {-size * 0.08f, -size * 0.06f}, {size * 0.7f, size * 0.7f});
    F::Shape(fruit, ImageShape::Circle, Color::FromHex(0xF2606C), 0.0f, size * 0.06f, P::woodDark)
        ->raycastTarget = false;
    auto* leaf =
        F::Rect("Leaf", icon, {0.5f, 0.5f}, {size * 0.06f, size * 0.34f}, {size * 0.34f, size * 0.16f});
    leaf->SetLocalRotation(25.0f);
    F::Shape(leaf, ImageShape::Circle, P::leaf, 0.0f, size * 0.04f, P::woodDark)->raycastTarget = false;
    F::StarIcon(icon, {size * 0.3f, -size * 0.26f}, size * 0.42f, P::gold, P::goldDark);
}

// Makes one entry of the language carousel. The menu receives this function through
// _languageItemController; the controller it returns already has its text and Localize set, so the
// caller can fill it at once.
LanguageItemHomeController* LanguagePanel(RectTransform* parent) {
    auto* rt = F::Rect("Language", parent, {0.5f, 0.5f}, {}, {420.0f, 100.0f});
    auto* item = rt->sceneObject()->AddComponent<LanguageItemHomeController>();
    UI::Text* text = F::TermLabel(rt, "", 60.0f, P::textDark, P::white, 0.0f);
    text->bestFit = true;
    text->minSize = 30.0f;
    text->maxSize = 60.0f;
    item->_textLanguage = text;
    item->_textLocalize = A::LocalizeOf(text);
    return item;
}

// Lays out the frame of the carousel only. The language panels are not made here: the menu gets
// the parent to put them in and the function that makes one.
void BuildLanguageCarousel(HomeMenu& menu, RectTransform* home) {
    auto* bar = F::Rect("Language", home, {0.5f, 0.0f}, {0.0f, 150.0f}, {820.0f, 130.0f});
    auto* pill =
        F::Panel("Pill", bar, {0.5f, 0.5f}, {}, {520.0f, 120.0f}, P::cream, 60.0f, 7.0f, P::wood, 8.0f);
    // The pill is only a background; touches are left to the view inside it.
    pill->raycastTarget = false;
    // The inset of 12 on each side turns the 520 x 120 pill into a view of 496 x 96. The content
    // size and the snap spacing below repeat these numbers and must follow any change to the pill
    // or the inset.
    auto* view = F::Fill("View", pill->rectTransform(), 12.0f);
    // Nothing is seen of this shape, but it keeps its raycastTarget and so gives a drag something
    // to hit across the whole view.
    F::Shape(view, ImageShape::Rect, Color::Clear());
    auto* content = F::Rect("Content", view, {0.5f, 0.5f}, {}, {496.0f, 96.0f});
    auto* snap = view->sceneObject()->AddComponent<UI::ScrollSnap>();
    snap->content = content;
    // One step is exactly one view width, so the chosen language fills the view and its neighbours
    // rest just outside it.
    snap->spacing = 496.0f;
    snap->sideScale = 0.7f;
    menu._scrollSnapRect2 = snap;
    menu._languageParent = content;
    menu._languageItemController = &LanguagePanel;

    // At 340 from the middle with a diameter of 110, each arrow button starts at 285, which is 25
    // clear of the pill's edge at 260, and ends at 395, inside the bar's half width of 410.
    UI::Button* previous =
        F::RoundButton("Previous", bar, {0.5f, 0.5f}, {-340.0f, 0.0f}, 110.0f, P::peachDeep, P::woodDark);
    A::Chevron(F::IconOf(previous), 56.0f, false, P::white);
    UI::Button* next =
        F::RoundButton("Next", bar, {0.5f, 0.5f}, {340.0f, 0.0f}, 110.0f, P::peachDeep, P::woodDark);
    A::Chevron(F::IconOf(next), 56.0f, true, P::white);
    menu._languagePreviousButton = previous;
    menu._languageNextButton = next;
    ScreenAnalytics::AddButton(*previous->sceneObject(), ScreenID::home, ButtonID::previous_language);
    ScreenAnalytics::AddButton(*next->sceneObject(), ScreenID::home, ButtonID::next_language);
}

// Builds the offer as a child of Home, so it disappears whenever Home is hidden. It is wired up
// completely and then switched off until the menu wants it.
void BuildContinueOffer(HomeMenu& menu, RectTransform* home) {
    auto* offer = F::Fill("ContinuePopup", home);
    // The dim layer fills Home and keeps its raycastTarget, so the buttons behind the offer cannot
    // be pressed while it is open.
    F::Shape(offer, ImageShape::Rect, P::dim);
    UI::Image* face = F::Panel("Center", offer, {0.5f, 0.5f}, {0.0f, 40.0f}, {860.0f, 640.0f}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    // Anchored to the panel's top edge with no offset, the ribbon straddles that edge, half of its
    // 130 units above it.
    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {}, {600.0f, 130.0f}, P::peachDeep, 65.0f,
                                 8.0f, P::woodDark, 10.0f);
    F::TermLabel(F::Fill("Text", ribbon->rectTransform()), "CONTINUE", 62.0f, P::white, P::woodDark, 7.0f);
    auto* body = F::Rect("Body", panel, {0.5f, 0.5f}, {0.0f, 40.0f}, {720.0f, 240.0f});
    UI::Text* offerText = F::TermLabel(body, "CONTINUE LEVEL", 50.0f, P::textDark, P::white, 0.0f);
    offerText->fitInBox = true;
    offerText->minSize = 38.0f;
    // The two buttons are 320 wide at -190 and 190, which leaves 60 between them and 80 to each
    // side of the 860 wide panel.
    menu.btnNoContinue = A::PillButton("No", panel, {0.5f, 0.0f}, {-190.0f, 130.0f}, {320.0f, 140.0f},
                                       kNoFace, kNoRim, "NO", 64.0f);
    menu.btnYesContinue = A::PillButton("Yes", panel, {0.5f, 0.0f}, {190.0f, 130.0f}, {320.0f, 140.0f},
                                        kLevelFace, kLevelRim, "YES", 64.0f);
    menu.objContinuePopup = offer->sceneObject();
    // The back key presses NO, so backing out of the offer counts as declining it.
    Ombrix::UIManager::AndroidBackButton::On(menu.btnNoContinue.Get());
    ScreenAnalytics::AddScreen(*offer->sceneObject(), ScreenID::confirm_continue_home);
    ScreenAnalytics::AddButton(*menu.btnNoContinue->sceneObject(), ScreenID::confirm_continue_home,
                               ButtonID::no_thanks);
    ScreenAnalytics::AddButton(*menu.btnYesContinue->sceneObject(), ScreenID::confirm_continue_home,
                               ButtonID::yes);
    // The menu gets the panel's holder instead of its face, so whatever it does to objCenter
    // applies to the whole panel. The dim layer is outside the holder and stays as it is.
    menu.objCenter = dynamic_cast<RectTransform*>(F::HolderOf(face)->transform());
    offer->sceneObject()->SetActive(false);
}

// Fills in the menu's home fields while creating the view. Creation order is also the stacking
// order: the backdrop comes first and the continue offer last.
void BuildHome(HomeMenu& menu, RectTransform* screen) {
    auto* home = F::Fill("Home", screen);
    menu._homeObject = home->sceneObject();
    menu._homeCanvasGroup = home->sceneObject()->AddComponent<UI::CanvasGroup>();
    A::Backdrop(home);
    // The back key at home asks before quitting; this button is pressed by the key only (nothing drawn).
    auto* quit = F::Rect("QuitButton", home, {0.5f, 0.5f}, {}, {0.0f, 0.0f})
                     ->sceneObject()
                     ->AddComponent<UI::Button>();
    // The popup is pushed only if it is not showing yet, so repeated presses of the back key do
    // not stack it. The screens are looked up at the time of the press, and without a
    // CanvasManager the press does nothing. The lambda captures nothing and so does not depend on
    // the menu.
    quit->onClick.AddListener([] {
        CanvasManager* screens = CanvasManager::TryInstance();
        if (screens && !screens->IsShowing(eUIName::QuitGamePopup)) screens->Push(eUIName::QuitGamePopup);
    });
    Ombrix::UIManager::AndroidBackButton::On(quit);

    menu._settingButton = IconButton(home, "SettingButton", {0.0f, 1.0f}, {118.0f, -130.0f}, 140.0f, nullptr);
    F::GearIcon(F::IconOf(menu._settingButton.Get()), 80.0f, P::wood, P::cream);
    menu._shopButton = IconButton(home, "ShopButton", {1.0f, 1.0f}, {-118.0f, -130.0f}, 140.0f, "SHOP");
    CoinIcon(F::IconOf(menu._shopButton.Get()), 90.0f);
    // The counter shares the offset of -130 with the settings and shop buttons, which puts all
    // three in one row.
    CoinCounter::Build(home, {0.5f, 1.0f}, {0.0f, -130.0f});

    auto* logo = F::Rect("Logo", home, {0.5f, 1.0f}, {0.0f, -446.0f}, {940.0f, 400.0f});
    menu._logoImg = logo;
    // Index 0 holds the wide logo and index 1 the stacked one. Both fill the same rect, one over
    // the other, and the menu reaches them by these indices.
    menu._logoSprite[0] = A::Logo(logo, "LogoWide", false);
    menu._logoSprite[1] = A::Logo(logo, "LogoStacked", true);

    UI::Image* best = F::Panel("HighScore", home, {0.5f, 1.0f}, {0.0f, -700.0f}, {460.0f, 100.0f}, P::cream,
                               50.0f, 7.0f, P::wood, 8.0f);
    best->raycastTarget = false;
    auto* bestRect = best->rectTransform();
    F::StarIcon(bestRect, {-178.0f, 4.0f}, 78.0f, P::gold, P::goldDark);
    // Caption and value are both anchored to the panel's left end: the caption covers 85 to 215
    // and the value 210 to 430 of the 460 units.
    auto* caption = F::Rect("Caption", bestRect, {0.0f, 0.5f}, {150.0f, 0.0f}, {130.0f, 70.0f});
    F::TermLabel(caption, "BEST", 40.0f, P::peachDeep, P::white, 0.0f, TextAnchor::MiddleLeft);
    auto* value = F::Rect("Value", bestRect, {0.0f, 0.5f}, {320.0f, 0.0f}, {220.0f, 76.0f});
    // A plain label without a term, since a number needs no translation. Long scores shrink from
    // 60 down to 30 to stay in the box.
    menu.txtHighScore = F::Label(value, "0", 60.0f, P::textDark, P::white, 0.0f);
    menu.txtHighScore->bestFit = true;
    menu.txtHighScore->minSize = 30.0f;
    menu.txtHighScore->maxSize = 60.0f;
    menu.objHighScore = F::HolderOf(best);
    // The panel starts hidden, so the placeholder "0" is not shown as a score.
    menu.objHighScore->SetActive(false);

    // The mascot on its cloud.
    A::Cloud(home, {0.5f, 0.5f}, {0.0f, -150.0f}, 480.0f, Color::White());
    // Made after the cloud, so the mascot stands in front of it.
    auto* mascot = F::Rect("Mascot", home, {0.5f, 0.5f}, {0.0f, -180.0f}, {360.0f, 360.0f});
    menu.skeletonSkin = A::Skeleton(mascot, "skeletons/mascot.json", 180.0f);

    // Measured from the bottom, this button covers 500 to 700, the level button 285 to 455 and the
    // language bar 85 to 215. Moving or enlarging one of them uses up the gaps of 45 and 70
    // between them.
    menu._playButton = A::PillButton("PlayButton", home, {0.5f, 0.0f}, {0.0f, 600.0f}, {600.0f, 200.0f},
                                     kPlayFace, kPlayRim, "PLAY", 104.0f);
    menu._playLevelButton = A::PillButton("PlayLevelButton", home, {0.5f, 0.0f}, {0.0f, 370.0f},
                                          {600.0f, 170.0f}, kLevelFace, kLevelRim, "LEVEL VALUE", 76.0f);
    // The Localize is reached through the label child that PillButton creates. It is used on the
    // next line without a null check, so this button has to come from PillButton.
    menu.levelButtonLocalize = A::LocalizeOf(A::LabelOf(menu._playLevelButton.Get()));
    // VALUE is the placeholder in the term "LEVEL VALUE"; giving it a number here means the label
    // never starts out showing the bare placeholder.
    menu.levelButtonLocalize->SetParameter("VALUE", "1");
    // The tag is a child of the level button, pinned to its upper right corner, so it moves and
    // hides together with the button.
    UI::Image* tag = F::Panel("NewTag", dynamic_cast<RectTransform*>(menu._playLevelButton->transform()),
                              {1.0f, 1.0f}, {-14.0f, 12.0f}, {150.0f, 70.0f}, Color::FromHex(0xF2505E), 35.0f,
                              5.0f, Color::FromHex(0x8E2431), 5.0f);
    tag->raycastTarget = false;
    // Turning the holder tilts the face and the text on it as one piece.
    F::HolderOf(tag)->transform()->SetLocalRotation(-12.0f);
    UI::Text* newLabel = F::TermLabel(F::Fill("Text", tag->rectTransform()), "NEW", 42.0f, P::white,
                                      Color::FromHex(0x8E2431), 5.0f);
    newLabel->bestFit = true;
    newLabel->minSize = 20.0f;
    newLabel->maxSize = 42.0f;
    menu.objNewTag = F::HolderOf(tag);

    // On a 1080 wide screen the caption is 204 wide and ends at 232, while the play button starts
    // at 540 - 300 = 240. Only 8 units lie between them, so a wider caption or play button would
    // make them collide. The skin button mirrors this on the right.
    menu._rankButton = IconButton(home, "RankButton", {0.0f, 0.0f}, {130.0f, 640.0f}, 150.0f, "RANK");
    F::PodiumIcon(F::IconOf(menu._rankButton.Get()), 100.0f);
    menu._skinButton = IconButton(home, "SkinButton", {1.0f, 0.0f}, {-130.0f, 640.0f}, 150.0f, "SKINS");
    SkinIcon(F::IconOf(menu._skinButton.Get()), 100.0f);

    ScreenAnalytics::AddScreen(*home->sceneObject(), ScreenID::home);
    ScreenAnalytics::AddButton(*menu._settingButton->sceneObject(), ScreenID::home, ButtonID::setting);
    ScreenAnalytics::AddButton(*menu._playButton->sceneObject(), ScreenID::home, ButtonID::play);
    ScreenAnalytics::AddButton(*menu._playLevelButton->sceneObject(), ScreenID::home, ButtonID::level_mode);
    ScreenAnalytics::AddButton(*menu._rankButton->sceneObject(), ScreenID::home, ButtonID::rank);
    ScreenAnalytics::AddButton(*menu._skinButton->sceneObject(), ScreenID::home, ButtonID::shop_skin);

    // The offer has to follow the carousel, or the language bar would lie on top of its dim layer.
    BuildLanguageCarousel(menu, home);
    BuildContinueOffer(menu, home);
    // The bottom buttons and the language bar rise above the banner while it shows.
    CanvasDetechBanner::AddInset(home, CanvasDetechBanner::kBannerHeight, 0.0f);
    // Hidden until the loading ends, so that its first opening is the one reported.
    home->sceneObject()->SetActive(false);
}

// Builds the play view with the tutorial nested in it and the tap layer nested in the tutorial.
// All three start inactive, and an inner one shows only when it and everything around it is
// switched on.
void BuildGameplay(HomeMenu& menu, RectTransform* screen) {
    auto* gameplay = F::Fill("Gameplay", screen);
    menu._gamePlayObject = gameplay->sceneObject();
    menu._gameplayCanvasGroup = gameplay->sceneObject()->AddComponent<UI::CanvasGroup>();
    // The play view: shown from the start of a game until the way back home.
    ScreenAnalytics::AddScreen(*gameplay->sceneObject(), ScreenID::gameplay);

    auto* tutorial = F::Fill("Tutorial", gameplay);
    // Half transparent, so the play view stays visible behind the tutorial.
    F::Shape(tutorial, ImageShape::Rect, Color::FromHex(0x1E120A, 0.5f));
    menu._tutObj = tutorial->sceneObject();
    UI::Image* bubble = F::Panel("Hint", tutorial, {0.5f, 1.0f}, {0.0f, -470.0f}, {920.0f, 220.0f}, P::cream,
                                 70.0f, 9.0f, P::wood, 12.0f);
    bubble->raycastTarget = false;
    // The inset of 30 leaves a text area of 860 x 160 inside the 920 x 220 bubble.
    menu._tutText = F::TermLabel(F::Fill("Text", bubble->rectTransform(), 30.0f), "DRAG FINGER TO MOVE FRUIT",
                                 64.0f, P::textDark, P::white, 0.0f);
    // Shrinks, then takes two lines, inside its bubble in every language.
    menu._tutText->fitInBox = true;
    menu._tutText->minSize = 48.0f;
    menu._tutLocalize = A::LocalizeOf(menu._tutText.Get());
    auto* lesson = F::Rect("Lesson", tutorial, {0.5f, 0.5f}, {0.0f, -80.0f}, {700.0f, 700.0f});
    menu._tutSke = A::Skeleton(lesson, "skeletons/tutorial.json", 210.0f);

    auto* skip = F::Fill("TapContinue", tutorial);
    // An invisible shape over the whole tutorial turns every point of the screen into the button.
    // It is made after the hint and the lesson so that it lies above them.
    F::Shape(skip, ImageShape::Rect, Color::Clear());
    auto* button = skip->sceneObject()->AddComponent<UI::Button>();
    // The button is as big as the screen, so the usual press feedback is turned off: a scale of 1
    // keeps the caption from jumping, and the children keep their colour.
    button->pressScale = 1.0f;
    button->tintChildren = false;
    menu._tutTapContinueButton = button;
    auto* tap = F::Rect("Text", skip, {0.5f, 0.0f}, {0.0f, 320.0f}, {900.0f, 110.0f});
    menu._tutTapText = F::TermLabel(tap, "TAP TO CONTINUE", 64.0f, P::white, P::woodDark, 7.0f);
    skip->sceneObject()->SetActive(false);
    tutorial->sceneObject()->SetActive(false);
    gameplay->sceneObject()->SetActive(false);
}

// Draws its own copy of the backdrop, so the loading view hides whatever is active beneath it and
// does not depend on Home being shown.
void BuildLoading(HomeMenu& menu, RectTransform* screen) {
    auto* loading = F::Fill("Loading", screen);
    A::Backdrop(loading);
    menu._loadingObject = loading->sceneObject();
    // While home loads, the back key neither quits nor reaches the HUD under it.
    Ombrix::UIManager::AndroidBackButton::Sink(*loading->sceneObject());
    auto* character = F::Rect("Character", loading, {0.5f, 0.5f}, {0.0f, -40.0f}, {500.0f, 500.0f});
    menu._loadingSke = A::Skeleton(character, "skeletons/loading.json", 300.0f);
    // The text lies over the lower part of the character's rect, which reaches from -290 to 210,
    // and is made later so that it stays readable in front.
    auto* text = F::Rect("Text", loading, {0.5f, 0.5f}, {0.0f, -190.0f}, {800.0f, 140.0f});
    menu._loadingText = F::TermLabel(text, "Loading0", 90.0f, P::white, P::woodDark, 9.0f);
    menu._loadingLocalize = A::LocalizeOf(menu._loadingText.Get());
    loading->sceneObject()->SetActive(false);
}

}  // namespace

void HomeMenu::Build(SceneObject& root) {
    // The root needs a RectTransform stretched over its parent first, because the three views fill
    // this rect.
    auto* screen = root.UseTransform<RectTransform>();
    screen->Stretch();
    auto* menu = root.AddComponent<HomeMenu>();
    menu->uiType = Ombrix::UIManager::eUIType::Menu;
    // The order stacks the views: gameplay over home, and loading over both. Each builder leaves
    // its view inactive, so nothing shows after Build until the menu switches one on.
    BuildHome(*menu, screen);
    BuildGameplay(*menu, screen);
    BuildLoading(*menu, screen);
}
