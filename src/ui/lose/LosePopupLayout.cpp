// The layout of the loss popup, in reference units (1080 x 1920).
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/ads/NativeAdsItem.h"
#include "ui/kit/FruitIcon.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/lose/LoseConfetti.h"
#include "ui/lose/LoseOrderSlot.h"
#include "ui/lose/LosePopup.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using UI::RectTransform;
using F = UIFactory;
using P = UIPalette;
using Ombrix::Analytics::ScreenAnalytics;
using ScreenID = Ombrix::Analytics::AnalyticID::ScreenID;
using ButtonID = Ombrix::Analytics::AnalyticID::ButtonID;

namespace {

// The faces are named because icons reuse them: RetryIcon, OrderIcon and EndlessIcon paint holes,
// lines and ticks in the button's own colour, so the face seems to show through. A new colour must
// reach both the button and its icon.
constexpr Color kRetryFace = Color::FromHex(0x7CC45A);
constexpr Color kShareFace = Color::FromHex(0x4FB3E8);
constexpr Color kModeFace = Color::FromHex(0xFFB84D);

// Position and size are relative to the parent's centre. Raycasts are switched off because these
// shapes are decoration and must not take part in touch hits; a caller that needs another outline
// or fill sets it on the returned image.
UI::Image* Flat(RectTransform* parent, const char* name, Vector2 position, Vector2 size, ImageShape shape,
                Color color, float corner = 0.0f) {
    auto* image = F::Shape(F::Rect(name, parent, {0.5f, 0.5f}, position, size), shape, color, corner);
    image->raycastTarget = false;
    return image;
}

// A text showing a term.
UI::Text* TermLabel(RectTransform* rect, const char* term, float size, Color color, Color outline,
                    float outlineWidth) {
    // The raw term is the first text of the label, and the Localize on the same object gets the
    // same term, so the two must not drift apart.
    UI::Text* text = F::Label(rect, term, size, color, outline, outlineWidth);
    rect->sceneObject()->AddComponent<UI::Localize>()->SetTerm(term);
    return text;
}

// A triangle pointing up (a three-pointed star with its inner points on the edges).
UI::Image* Triangle(RectTransform* parent, Vector2 position, float size, Color color, float degrees) {
    // In an equilateral triangle the edge midpoints lie at half the corner radius, so an inner
    // ratio of 0.5 puts the inner points exactly on straight edges. A smaller ratio would dent the
    // sides, a larger one would make them bulge.
    UI::Image* t = Flat(parent, "Triangle", position, {size, size}, ImageShape::Star, color);
    t->starPoints = 3;
    t->starInnerRatio = 0.5f;
    t->transform()->SetLocalRotation(degrees);
    return t;
}

// A ring with a gap and an arrowhead. The fill of 0.8 leaves 72 of 360 degrees open, and the hole
// turns the disc into a band from 0.28 s to 0.5 s. The head's centre is about 0.40 s from the
// middle, close to the band's centre line at 0.39 s, so it sits on the ring. The hole has to come
// after the arc to cover its middle.
void RetryIcon(RectTransform* icon, float s, Color face) {
    UI::Image* arc = Flat(icon, "Arc", {}, {s, s}, ImageShape::Circle, P::white);
    arc->type = UI::ImageType::Filled;
    arc->fillMethod = FillMethod::Radial360;
    arc->fillOrigin = 2;
    arc->fillClockwise = true;
    arc->fillAmount = 0.8f;
    Flat(icon, "Hole", {}, {s * 0.56f, s * 0.56f}, ImageShape::Circle, face);
    Triangle(icon, {-0.36f * s, 0.17f * s}, s * 0.46f, P::white, -18.0f);
}

// Roof, body, then a door in the face colour on top, so the door looks cut out. Body and door
// share one lower edge: -0.16 - 0.21 and -0.24 - 0.13 both give -0.37 s. Change one height and the
// other's offset has to follow.
void HomeIcon(RectTransform* icon, float s, Color face) {
    Triangle(icon, {0.0f, 0.14f * s}, s * 0.86f, P::white, 0.0f);
    Flat(icon, "Body", {0.0f, -0.16f * s}, {s * 0.56f, s * 0.42f}, ImageShape::RoundedRect, P::white,
         s * 0.05f);
    Flat(icon, "Door", {0.0f, -0.24f * s}, {s * 0.17f, s * 0.26f}, ImageShape::RoundedRect, face, s * 0.04f);
}

// The bars join the dot centres, so their numbers come from the dot positions below. From (-0.26,
// 0) to (0.26, 0.28) the step is 0.52 by 0.28, which gives a length of about 0.59 s, an angle of
// about 28.3 degrees and a midpoint at y = 0.14 s. Moving a dot means changing the length, angle
// and midpoint too. The dots come last to cover the bar ends.
void ShareIcon(RectTransform* icon, float s) {
    float bar = std::sqrt(0.52f * 0.52f + 0.28f * 0.28f) * s, angle = std::atan2(0.28f, 0.52f) * 57.2958f;
    Flat(icon, "Up", {0.0f, 0.14f * s}, {bar, s * 0.1f}, ImageShape::Rect, P::white)
        ->transform()
        ->SetLocalRotation(angle);
    Flat(icon, "Down", {0.0f, -0.14f * s}, {bar, s * 0.1f}, ImageShape::Rect, P::white)
        ->transform()
        ->SetLocalRotation(-angle);
    for (Vector2 at : {Vector2{0.26f, 0.28f}, Vector2{-0.26f, 0.0f}, Vector2{0.26f, -0.28f}})
        Flat(icon, "Dot", at * s, {s * 0.32f, s * 0.32f}, ImageShape::Circle, P::white);
}

// Level mode: a customer's order on a clipboard.
void OrderIcon(RectTransform* icon, float s, Color face) {
    Flat(icon, "Board", {0.0f, -0.04f * s}, {s * 0.64f, s * 0.8f}, ImageShape::RoundedRect, P::white,
         s * 0.08f);
    // The clip is centred on the board's top edge: -0.04 + 0.8 / 2 = 0.36 s.
    Flat(icon, "Clip", {0.0f, 0.36f * s}, {s * 0.32f, s * 0.15f}, ImageShape::RoundedRect, P::woodDark,
         s * 0.05f);
    // Three rows at y = 0.14, -0.05 and -0.24 s. The tick loop below repeats the same formula, so
    // a change of row spacing belongs in both loops.
    for (int i = 0; i < 3; ++i)
        Flat(icon, "Line", {0.04f * s, (0.14f - 0.19f * float(i)) * s}, {s * 0.34f, s * 0.08f},
             ImageShape::RoundedRect, face, s * 0.04f);
    for (int i = 0; i < 3; ++i)
        Flat(icon, "Tick", {-0.2f * s, (0.14f - 0.19f * float(i)) * s}, {s * 0.09f, s * 0.09f},
             ImageShape::Circle, face);
}

// Classic mode: endless, two linked rings.
void EndlessIcon(RectTransform* icon, float s, Color face) {
    // Each ring has a radius of 0.23 s around x = -0.22 s or 0.22 s, so the two overlap by 0.02 s
    // in the middle and read as joined. The holes leave bands 0.11 s wide.
    for (float x : {-0.22f, 0.22f})
        Flat(icon, "Ring", {x * s, 0.0f}, {s * 0.46f, s * 0.46f}, ImageShape::Circle, P::white);
    for (float x : {-0.22f, 0.22f})
        Flat(icon, "Hole", {x * s, 0.0f}, {s * 0.24f, s * 0.24f}, ImageShape::Circle, face);
}

// A round button with its caption below it; the buttons of a row stand 220 apart, so the captions keep a
// gap between them in every language.
UI::Button* IconButton(RectTransform* parent, const char* name, float x, float diameter, Color face,
                       const char* term) {
    UI::Button* button = F::RoundButton(name, parent, {0.5f, 0.5f}, {x, 0.0f}, diameter, face, P::woodDark);
    // The caption hangs from the button's lower edge, which drops as the diameter grows; the
    // second term cancels that so the captions of a row line up. At 170 the edge is at -85 and the
    // caption at -85 - 34 = -119; at 190 they are at -95 and -95 - 24 = -119. The width of 206
    // leaves 14 units between captions 220 apart.
    auto* caption = F::Rect("Caption", dynamic_cast<RectTransform*>(button->transform()), {0.5f, 0.0f},
                            {0.0f, -34.0f + (diameter - 170.0f) * 0.5f}, {206.0f, 56.0f});
    TermLabel(caption, term, 38.0f, P::white, P::woodDark, 5.0f);
    return button;
}

// The common cream plate of the score panel, the order list and the shared picture, so a change of
// style here reaches all three.
UI::Image* ScoreFace(RectTransform* parent, const char* name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    return F::Panel(name, parent, anchor, position, size, P::creamLight, 46.0f, 6.0f, P::creamShade, 0.0f);
}

// Takes the same spot and size on the card as the group made by BuildOrders, one for each mode, so
// only one of them should be visible at a time.
void BuildScorePanel(RectTransform* card, LosePopup& popup) {
    auto* panel = F::Rect("ScorePanel", card, {0.5f, 1.0f}, {0.0f, -240.0f}, {760.0f, 250.0f});
    popup.scorePanelTrans = panel;
    auto* face = ScoreFace(panel, "Plate", {0.5f, 0.5f}, {}, {760.0f, 250.0f})->rectTransform();
    TermLabel(F::Rect("Caption", face, {0.5f, 1.0f}, {0.0f, -44.0f}, {400.0f, 60.0f}), "Score", 44.0f,
              P::woodLight, P::white, 0.0f);
    popup.scoreText = F::Label(F::Rect("Score", face, {0.5f, 0.5f}, {0.0f, -24.0f}, {520.0f, 150.0f}), "0",
                               128.0f, P::peachDeep, P::woodDark, 9.0f);

    // The button's centre is 40 units inside the plate's left edge and its radius is 65, so it
    // sticks out 25 units past the plate.
    UI::Button* rank = F::RoundButton("Rank", face, {0.0f, 0.5f}, {40.0f, 0.0f}, 130.0f, P::cream, P::wood);
    F::PodiumIcon(F::IconOf(rank), 84.0f);
    popup.rankButton = rank;
    ScreenAnalytics::AddButton(*rank->sceneObject(), ScreenID::lose, ButtonID::rank);

    // The "NEW BEST" ribbon, tilted over the plate's corner.
    auto* badge = F::Rect("NewBest", panel, {1.0f, 1.0f}, {-60.0f, 0.0f}, {330.0f, 100.0f});
    badge->SetLocalRotation(-10.0f);
    // The tails are made before the ribbon so that they lie behind it. Each spans 105 to 195 from
    // the centre while the ribbon ends at 165, which leaves 30 units showing on either side.
    for (float side : {-1.0f, 1.0f}) {
        auto* tail = F::Rect("Tail", badge, {0.5f, 0.5f}, {side * 150.0f, -22.0f}, {90.0f, 70.0f});
        F::Shape(tail, ImageShape::RoundedRect, P::goldDark, 12.0f)->raycastTarget = false;
    }
    UI::Image* ribbon =
        F::Shape(F::Fill("Face", badge), ImageShape::RoundedRect, P::gold, 28.0f, 6.0f, P::goldDark);
    ribbon->raycastTarget = false;
    // The group sits on the badge itself, so one alpha covers the tails, the ribbon and the label
    // together.
    badge->sceneObject()->AddComponent<UI::CanvasGroup>();
    // The badge's image is the holder's: it scales and fades the whole ribbon.
    UI::Image* holder = F::Shape(badge, ImageShape::Rect, Color::Clear());
    holder->raycastTarget = false;
    popup.bestScoreImage = holder;
    auto* label = F::Fill("Label", badge, 6.0f);
    TermLabel(label, "NewBest", 46.0f, P::white, P::woodDark, 6.0f);
    F::StarIcon(label, {-128.0f, 30.0f}, 54.0f, P::white, P::goldDark);
    // The star is a child of the label, so switching this object hides the text and the star but
    // leaves the ribbon.
    popup.textbBestScore = label->sceneObject();
}

void BuildOrders(RectTransform* card, LosePopup& popup) {
    auto* group = F::Rect("Orders", card, {0.5f, 1.0f}, {0.0f, -240.0f}, {760.0f, 250.0f});
    popup.objListTargetFruitLevel = group;
    auto* face = ScoreFace(group, "Plate", {0.5f, 0.5f}, {}, {760.0f, 250.0f})->rectTransform();
    TermLabel(F::Rect("Caption", face, {0.5f, 1.0f}, {0.0f, -40.0f}, {500.0f, 56.0f}), "LoseOrder", 42.0f,
              P::woodLight, P::white, 0.0f);
    // Slots stand at x = -230, 0 and 230 and are 210 wide, which leaves 20 units between them and
    // 45 at each end of the 760 plate. The popup's list is filled from left to right, so an index
    // into it is also the position on screen.
    for (int i = 0; i < 3; ++i) {
        auto* rt = F::Rect("Slot" + std::to_string(i), face, {0.5f, 0.5f},
                           {(float(i) - 1.0f) * 230.0f, -26.0f}, {210.0f, 140.0f});
        auto* slot = rt->sceneObject()->AddComponent<LoseOrderSlot>();
        slot->imgBGText =
            F::Shape(F::Fill("Plate", rt), ImageShape::RoundedRect, P::creamShade, 34.0f, 5.0f, P::woodDark);
        slot->imgBGText->raycastTarget = false;
        auto* dot = F::Rect("Icon", rt, {0.0f, 0.5f}, {60.0f, 0.0f}, {100.0f, 100.0f});
        slot->skeletonGraphic = FruitIcon::Make(dot, "Fruit", 100.0f);
        slot->doneMark = FruitIcon::DoneMark(rt, 56.0f, 26.0f, -22.0f);
        // The same creamShade that the plate above is built with; keep the two alike when
        // restyling the slot.
        slot->spriteNotDone = P::creamShade;
        slot->progress = F::Label(F::Rect("Count", rt, {0.0f, 0.5f}, {148.0f, 0.0f}, {110.0f, 70.0f}), "0/0",
                                  42.0f, P::white, P::woodDark, 5.0f);
        popup.listFruitTargetUI.push_back(slot);
    }
}

// The frame fills the space between the upper plate and the button band. Measured from the card's
// centre it runs from 262 down to -282, while the plate ends at 275 and the band begins at -325.
void BuildSnapshot(RectTransform* card, LosePopup& popup) {
    UI::Image* frame = F::Panel("SnapFrame", card, {0.5f, 0.5f}, {0.0f, -10.0f}, {478.0f, 544.0f}, P::white,
                                26.0f, 6.0f, P::woodLight, 10.0f);
    auto* photo = F::Rect("Snapshot", frame->rectTransform(), {0.5f, 0.5f}, {}, {440.0f, 508.0f});
    UI::Image* image = F::Shape(photo, ImageShape::Rect, P::white);
    // A picture of another shape is fitted inside the 440 x 508 area without stretching, and the
    // white frame shows in what is left over.
    image->preserveAspect = true;
    image->raycastTarget = false;
    popup._snapImage = image;
    LoseConfetti* sparkle = LoseConfetti::Create(frame->rectTransform(), {200.0f, 240.0f}, 8, true, 44.0f);
    sparkle->minSpeed = 200.0f;
    sparkle->maxSpeed = 420.0f;
    sparkle->spread = 360.0f;
    sparkle->gravity = 300.0f;
    sparkle->lifetime = 0.9f;
    // Differs from the seeds 11 to 14 that BuildConfetti hands out, so no two effects of this
    // popup share one.
    sparkle->seed = 7;
    popup.starSnapParticle = sparkle;
}

void BuildButtons(RectTransform* card, LosePopup& popup) {
    // The endless row leaves its left place free for Home, which is built in a row of its own at
    // -330. Together the four buttons stand at -330, -110, 110 and 330.
    auto* endless = F::Rect("EndlessButtons", card, {0.5f, 0.0f}, {0.0f, 190.0f}, {900.0f, 240.0f});
    popup.objListButtonModeEndless = endless->sceneObject();
    UI::Button* levels = IconButton(endless, "LevelMode", -110.0f, 170.0f, kModeFace, "LevelMode");
    OrderIcon(F::IconOf(levels), 100.0f, kModeFace);
    popup.levelModeButton = levels;
    UI::Button* retry = IconButton(endless, "Retry", 110.0f, 190.0f, kRetryFace, "Retry");
    RetryIcon(F::IconOf(retry), 104.0f, kRetryFace);
    popup.retryButton = retry;
    UI::Button* share = IconButton(endless, "Share", 330.0f, 170.0f, kShareFace, "Share");
    ShareIcon(F::IconOf(share), 92.0f);
    popup.shareButton = share;

    // Lies exactly over the endless row, so the two are alternatives. Home is in neither of them,
    // because hiding its parent would hide it as well.
    auto* level = F::Rect("LevelButtons", card, {0.5f, 0.0f}, {0.0f, 190.0f}, {900.0f, 240.0f});
    popup.objListButtonModeLevel = level->sceneObject();
    UI::Button* classic = IconButton(level, "ClassicMode", 0.0f, 170.0f, kModeFace, "ClassicMode");
    EndlessIcon(F::IconOf(classic), 104.0f, kModeFace);
    popup.classicModeButton = classic;
    UI::Button* retryLevel = IconButton(level, "Retry", 270.0f, 190.0f, kRetryFace, "Retry");
    RetryIcon(F::IconOf(retryLevel), 104.0f, kRetryFace);
    popup.retryButtonModeLevel = retryLevel;

    // Home belongs to both rows; the mode layout moves it.
    auto* homeRow = F::Rect("HomeRow", card, {0.5f, 0.0f}, {0.0f, 190.0f}, {900.0f, 240.0f});
    UI::Button* home = IconButton(homeRow, "Home", -330.0f, 170.0f, P::peachDeep, "Home");
    HomeIcon(F::IconOf(home), 96.0f, P::peachDeep);
    popup.homeButtonModeLevel = home;

    // The two retry buttons report different IDs, so a retry can be told apart by mode. Home is a
    // single button and reports the same ID in both.
    ScreenAnalytics::AddButton(*levels->sceneObject(), ScreenID::lose, ButtonID::level_mode);
    ScreenAnalytics::AddButton(*retry->sceneObject(), ScreenID::lose, ButtonID::retry);
    ScreenAnalytics::AddButton(*share->sceneObject(), ScreenID::lose, ButtonID::share);
    ScreenAnalytics::AddButton(*classic->sceneObject(), ScreenID::lose, ButtonID::classic_mode);
    ScreenAnalytics::AddButton(*retryLevel->sceneObject(), ScreenID::lose, ButtonID::retry_level);
    ScreenAnalytics::AddButton(*home->sceneObject(), ScreenID::lose, ButtonID::go_home);
}

void BuildTitle(RectTransform* screen, LosePopup& popup) {
    auto* title = F::Rect("Title", screen, {0.5f, 1.0f}, {0.0f, -230.0f}, {780.0f, 170.0f});
    popup.titleRect = title;
    // Made before the ribbon to lie behind it: each tail reaches 435 from the centre and the
    // ribbon 390, so 45 units show at each end.
    for (float side : {-1.0f, 1.0f}) {
        auto* tail = F::Rect("Tail", title, {0.5f, 0.5f}, {side * 360.0f, -34.0f}, {150.0f, 110.0f});
        F::Shape(tail, ImageShape::RoundedRect, Color::FromHex(0xC9603A), 24.0f, 7.0f, P::woodDark)
            ->raycastTarget = false;
    }
    UI::Image* face = F::Panel("Ribbon", title, {0.5f, 0.5f}, {}, {780.0f, 170.0f}, P::peachDeep, 60.0f, 8.0f,
                               P::woodDark, 10.0f);
    auto* window = F::Fill("Window", face->rectTransform(), 14.0f);
    // The mask clips the titles to the ribbon's face, so a title moved sideways vanishes at the
    // window's edge instead of running over the tails. At rest the 740 x 140 text fits the 752 x
    // 142 window.
    window->sceneObject()->AddComponent<UI::RectMask>();
    // Each pair joins a term, which also names the object, with the popup field that receives the
    // text. Both titles lie on the same spot, so only one may be shown at a time.
    for (auto [term, slot] :
         {std::pair{"GameOver", &popup.titleEndlessFail}, std::pair{"LevelFailed", &popup.titleLevelFail}}) {
        auto* text = F::Rect(term, window, {0.5f, 0.5f}, {}, {740.0f, 140.0f});
        TermLabel(text, term, 84.0f, P::white, P::woodDark, 8.0f);
        *slot = text;
    }
    popup.titleTextRect = popup.titleEndlessFail;
}

void BuildConfetti(RectTransform* screen, RectTransform* card, LosePopup& popup) {
    // Paper pieces scattered around the card in endless mode.
    const struct {
        // Offset from the screen's centre, not the card's. The card's sides are at -460 and 460
        // and its top at 700, so the pieces lie along or just outside its edges.
        Vector2 at;
        float degrees;
        unsigned rgb;
    } pieces[] = {{{-470, 560}, 25, 0xFF6B6B},  {{455, 600}, -30, 0x4FB3E8},  {{-500, 120}, 60, 0xFFC93C},
                  {{490, 220}, -15, 0x7CB65A},  {{-465, -300}, 40, 0xB06BE0}, {{480, -420}, -50, 0xFF9F43},
                  {{-330, 740}, -20, 0x7CB65A}, {{320, 750}, 35, 0xFFC93C}};
    for (const auto& p : pieces) {
        auto* rt = F::Rect("Confeti", screen, {0.5f, 0.5f}, p.at, {34.0f, 20.0f});
        rt->SetLocalRotation(p.degrees);
        F::Shape(rt, ImageShape::RoundedRect, Color::FromHex(p.rgb), 5.0f)->raycastTarget = false;
        popup.listConfeti.push_back(rt->sceneObject());
    }
    // Bursts: from the score's plate sides when it lands, from the top corners when the badge lands.
    int seed = 11;
    // These bursts are children of the card and move with it. Their y of 400 is the middle of the
    // score plate: half the card's height, 640, minus 240. The directions mirror each other, 180 -
    // 60 = 120.
    for (float side : {-1.0f, 1.0f}) {
        LoseConfetti* burst = LoseConfetti::Create(card, {side * 300.0f, 400.0f}, 18, false, 26.0f);
        burst->direction = side < 0 ? 120.0f : 60.0f;
        burst->spread = 70.0f;
        burst->seed = uint32_t(seed++);
        popup.listConfettiParticleStart.push_back(burst);
    }
    // The larger bursts hang from the screen, so they do not follow the card. Again the directions
    // are mirrored: 180 + 40 = 220, the same as -140. The seed runs on from the loop above, so
    // left and right differ.
    for (float side : {-1.0f, 1.0f}) {
        LoseConfetti* burst = LoseConfetti::Create(screen, {side * 520.0f, 900.0f}, 28, false, 30.0f);
        burst->direction = side < 0 ? -40.0f : -140.0f;
        burst->spread = 60.0f;
        burst->minSpeed = 900.0f;
        burst->maxSpeed = 1700.0f;
        burst->gravity = 1400.0f;
        burst->lifetime = 2.2f;
        burst->seed = uint32_t(seed++);
        popup.listConfettiParticle.push_back(burst);
    }
}

void BuildCoinBar(RectTransform* screen, LosePopup& popup) {
    auto* bar = F::Rect("CoinBar", screen, {1.0f, 1.0f}, {-200.0f, -96.0f}, {300.0f, 92.0f});
    F::Shape(bar, ImageShape::RoundedRect, P::woodDark.WithAlpha(0.85f), 46.0f, 5.0f, P::wood)
        ->raycastTarget = false;
    // The coin reaches 153 units left of the bar's centre and the bar only 150, so it juts out
    // slightly. Flat takes no outline, hence the two lines after it.
    UI::Image* coin = Flat(bar, "Coin", {-110.0f, 0.0f}, {86.0f, 86.0f}, ImageShape::Circle, P::gold);
    coin->outlineWidth = 8.0f;
    coin->outlineColor = P::goldDark;
    popup.coinText = F::Label(F::Rect("Amount", bar, {0.5f, 0.5f}, {30.0f, 0.0f}, {200.0f, 80.0f}), "0",
                              50.0f, P::white, P::woodDark, 5.0f);
    popup.coinBar = bar->sceneObject();
}

// The picture that is shared: the board, the score and the game's name on one card.
void BuildShareCard(RectTransform* screen, LosePopup& popup) {
    // Covers the whole screen with an opaque background, so nothing of the popup behind it gets
    // into the picture. On the inner card, from its centre, the photo frame ends at -320, the
    // score plate runs from -390 to -610 and the challenge line from -630 to -710; a taller part
    // needs the others moved.
    auto* card = F::Fill("ShareCard", screen);
    F::Shape(card, ImageShape::Rect, Color::FromHex(0xCFEBD9));
    UI::Image* face = F::Panel("Card", card, {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 1500.0f}, P::cream, 70.0f,
                               12.0f, P::wood, 16.0f);
    auto* rt = face->rectTransform();
    TermLabel(F::Rect("Name", rt, {0.5f, 1.0f}, {0.0f, -110.0f}, {860.0f, 130.0f}), "ShareTitle", 92.0f,
              P::peachDeep, P::woodDark, 8.0f);
    UI::Image* frame = F::Panel("Frame", rt, {0.5f, 0.5f}, {0.0f, 80.0f}, {700.0f, 800.0f}, P::white, 30.0f,
                                6.0f, P::woodLight, 10.0f);
    auto* photo = F::Rect("Snapshot", frame->rectTransform(), {0.5f, 0.5f}, {}, {644.0f, 744.0f});
    popup.snapShareImage = F::Shape(photo, ImageShape::Rect, P::white);
    popup.snapShareImage->preserveAspect = true;
    auto* plate =
        ScoreFace(rt, "ScorePlate", {0.5f, 0.0f}, {0.0f, 250.0f}, {700.0f, 220.0f})->rectTransform();
    TermLabel(F::Rect("Caption", plate, {0.5f, 1.0f}, {0.0f, -40.0f}, {400.0f, 56.0f}), "Score", 42.0f,
              P::woodLight, P::white, 0.0f);
    popup.scoreShareText = F::Label(F::Rect("Score", plate, {0.5f, 0.5f}, {0.0f, -20.0f}, {600.0f, 130.0f}),
                                    "0", 112.0f, P::peachDeep, P::woodDark, 8.0f);
    TermLabel(F::Rect("Challenge", rt, {0.5f, 0.0f}, {0.0f, 80.0f}, {860.0f, 80.0f}), "ShareChallenge", 50.0f,
              P::textDark, P::white, 0.0f);
    // Left off after building, because it fills the screen and, as the last part made, would cover
    // the whole popup.
    card->sceneObject()->SetActive(false);
    popup.shareObj = card->sceneObject();
}

}  // namespace

// The order of the calls is the drawing order: dim, card, loose confetti, title, coin bar, ad and
// finally the share card. The popup component is added before the parts because the builders store
// their references in it. A second call on the same object would add a second popup and a second
// set of children.
void LosePopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<RectTransform>();
    screen->Stretch();
    auto* popup = root.AddComponent<LosePopup>();
    // The back key stops here: the loss is answered with its own buttons.
    Ombrix::UIManager::AndroidBackButton::Sink(root);
    popup->uiType = Ombrix::UIManager::eUIType::Popup;
    ScreenAnalytics::AddScreen(root, ScreenID::lose);

    // The dim background takes every touch that misses the card.
    F::Shape(F::Fill("Dim", screen), ImageShape::Rect, P::dim);

    // Centred 60 above the middle of the 1920 high layout, the card ends 960 + 60 - 640 = 380
    // above the bottom. The native ad below is placed by that number and spans 187 to 357, so
    // moving or resizing the card means moving the ad too.
    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 60.0f}, {920.0f, 1280.0f}, P::cream,
                               72.0f, 12.0f, P::wood, 18.0f);
    auto* card = face->rectTransform();
    // Backs the button rows, which share its anchor and height of 190. It is made before them so
    // that it stays behind the buttons.
    auto* band = F::Rect("Band", card, {0.5f, 0.0f}, {0.0f, 190.0f}, {860.0f, 250.0f});
    F::Shape(band, ImageShape::RoundedRect, Color::Lerp(P::cream, P::creamShade, 0.55f), 60.0f)
        ->raycastTarget = false;

    BuildScorePanel(card, *popup);
    BuildOrders(card, *popup);
    BuildSnapshot(card, *popup);
    BuildButtons(card, *popup);
    BuildConfetti(screen, card, *popup);
    BuildTitle(screen, *popup);
    BuildCoinBar(screen, *popup);
    // The native ad between the card's lower edge (380) and the banner (160).
    NativeAdsItem::Build(screen, {0.5f, 0.0f}, {0.0f, 272.0f}, {900.0f, 170.0f},
                         NativeAdsItem::LocationTracking::lose_popup);
    BuildShareCard(screen, *popup);

    // The animator gets the card's holder, not the face that `card` points to. The title, loose
    // confetti, coin bar and ad are children of the screen, so moving the holder alone leaves them
    // where they are.
    popup->popupAnimatorController =
        F::PopupAnimator(root, screen, dynamic_cast<RectTransform*>(F::HolderOf(face)->transform()));
}
