// The layout of the win popup, in reference units (1080 x 1920).
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphicView.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/home/HomeMenuArt.h"
#include "ui/kit/AvaFruitProgress.h"
#include "ui/kit/FruitIcon.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/stack/AndroidBackButton.h"
#include "ui/stack/PopupAnimatorController.h"
#include "ui/win/MoregameScrollController.h"
#include "ui/win/WinPopup.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using UI::RectTransform;
using F = UIFactory;
using P = UIPalette;
using A = HomeMenuArt;
using Ombrix::Analytics::ScreenAnalytics;
using ScreenID = Ombrix::Analytics::AnalyticID::ScreenID;
using ButtonID = Ombrix::Analytics::AnalyticID::ButtonID;

namespace {

// Leaves the popup two handles, titleRect for the whole ribbon and titleTextRect for the words, so
// the words can also be moved inside a still ribbon.
void BuildTitle(RectTransform* screen, WinPopup& popup) {
    auto* title = F::Rect("Title", screen, {0.5f, 1.0f}, {0.0f, -230.0f}, {820.0f, 170.0f});
    popup.titleRect = title;
    // Each tail is centred 380 out and 150 wide, so it reaches 455 where the ribbon ends at 410:
    // 45 units show on each side.
    for (float side : {-1.0f, 1.0f}) {
        auto* tail = F::Rect("Tail", title, {0.5f, 0.5f}, {side * 380.0f, -34.0f}, {150.0f, 110.0f});
        F::Shape(tail, ImageShape::RoundedRect, P::goldDark, 24.0f, 7.0f, P::woodDark)->raycastTarget = false;
    }
    UI::Image* face = F::Panel("Ribbon", title, {0.5f, 0.5f}, {}, {820.0f, 170.0f}, P::gold, 60.0f, 8.0f,
                               P::woodDark, 10.0f);
    // The mask cuts whatever is drawn under Window, so the words disappear at its edge instead of
    // running over the ribbon's border when titleTextRect is shifted.
    auto* window = F::Fill("Window", face->rectTransform(), 14.0f);
    window->sceneObject()->AddComponent<UI::RectMask>();
    auto* text = F::Rect("LevelComplete", window, {0.5f, 0.5f}, {}, {780.0f, 140.0f});
    F::TermLabel(text, "LEVEL COMPLETE", 80.0f, P::white, P::woodDark, 8.0f);
    popup.titleTextRect = text;
    for (float side : {-1.0f, 1.0f}) F::StarIcon(title, {side * 300.0f, 96.0f}, 90.0f, P::gold, P::goldDark);
    F::StarIcon(title, {0.0f, 130.0f}, 120.0f, P::gold, P::goldDark);
}

// The dancing customer on a round stage with rays behind it.
void BuildCustomer(RectTransform* card, WinPopup& popup) {
    auto* center = F::Rect("CenterSkin", card, {0.5f, 1.0f}, {0.0f, -280.0f}, {560.0f, 440.0f});
    popup.objCenterSkin = center;
    auto* rays = F::Rect("Rays", center, {0.5f, 0.5f}, {0.0f, 10.0f}, {560.0f, 560.0f});
    auto* burst = F::Shape(rays, ImageShape::Star, P::gold.WithAlpha(0.35f));
    burst->starPoints = 12;
    burst->starInnerRatio = 0.55f;
    burst->raycastTarget = false;
    F::Shape(F::Rect("Glow", center, {0.5f, 0.5f}, {0.0f, 10.0f}, {380.0f, 380.0f}), ImageShape::Circle,
             P::creamLight)
        ->raycastTarget = false;
    F::Shape(F::Rect("Stage", center, {0.5f, 0.5f}, {0.0f, -40.0f}, {300.0f, 56.0f}), ImageShape::Circle,
             P::shadow)
        ->raycastTarget = false;
    auto* figure = F::Rect("Customer", center, {0.5f, 0.5f}, {0.0f, -20.0f}, {400.0f, 400.0f});
    auto* ske = figure->sceneObject()->AddComponent<SkeletonGraphic>("skeletons/capybara.json", "default");
    // 400 / 3.2 = 125 reference units to one skeleton unit, so a figure 3.2 units high fills the
    // 400 box. Change it together with the size of Customer.
    ske->unitScale = 400.0f / 3.2f;
    // Runs on real time, so the figure keeps moving while game time is slowed or stopped.
    ske->unscaledTime = true;
    ske->startingAnimation = "idle";
    figure->sceneObject()->AddComponent<UI::SkeletonGraphicView>();
    popup.skeleton = ske;
}

// Both amounts are built as a zero and handed to the popup, since the layout doesn't know the
// reward.
void BuildReward(RectTransform* card, WinPopup& popup) {
    auto* group = F::Rect("CoinLevel", card, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 150.0f});
    popup.objCoinLevel = group;
    F::Panel("Plate", group, {0.5f, 0.5f}, {}, {520.0f, 150.0f}, P::creamLight, 50.0f, 6.0f, P::creamShade,
             0.0f)
        ->raycastTarget = false;
    F::TermLabel(F::Rect("Caption", group, {0.5f, 1.0f}, {0.0f, -4.0f}, {300.0f, 50.0f}), "Reward", 36.0f,
                 P::woodLight, P::white, 0.0f);
    auto* coin = F::Rect("Coin", group, {0.5f, 0.5f}, {-120.0f, -14.0f}, {96.0f, 96.0f});
    F::Shape(coin, ImageShape::Circle, P::gold, 0.0f, 8.0f, P::goldDark)->raycastTarget = false;
    F::StarIcon(coin, {}, 44.0f, P::goldDark, P::goldDark);
    popup.textCoinRewardLevel =
        F::Label(F::Rect("Amount", group, {0.5f, 0.5f}, {50.0f, -14.0f}, {260.0f, 100.0f}), "+0", 80.0f,
                 P::peachDeep, P::woodDark, 6.0f);

    // Beside it, the reward again for an ad: the film mark and the doubled amount.
    UI::Button* again = A::PillButton("RewardAgain", card, {0.5f, 0.5f}, {WinPopup::kRewardAgainX, -6.0f},
                                      {300.0f, 136.0f}, P::adBlue, P::adBlueDark, "", 54.0f);
    // Icon and amount hang from the button's own transform, so they move with it. On the 300-wide
    // face the icon takes -124 to -44 and the amount -39 to 131, only 5 units apart.
    auto* face = dynamic_cast<RectTransform*>(again->transform());
    F::VideoIcon(F::Rect("Video", face, {0.5f, 0.5f}, {-84.0f, 4.0f}, {80.0f, 80.0f}), 76.0f, P::adBlue);
    popup.textCoinRewardLevelX2 =
        F::Label(F::Rect("Amount", face, {0.5f, 0.5f}, {46.0f, 4.0f}, {170.0f, 100.0f}), "0", 62.0f, P::white,
                 P::adBlueDark, 6.0f);
    popup.rewardLevelButton = again;
}

// The bar toward the next theme: this theme's badge, the bar and the next theme's badge.
void BuildThemeProgress(RectTransform* card, WinPopup& popup) {
    auto* group = F::Rect("ProgressTheme", card, {0.5f, 0.5f}, {0.0f, -170.0f}, {720.0f, 120.0f});
    popup.objProgressTheme = group;
    // The extra 16 is a border of 8 at each end: a fill of the full kBarWidth starts 8 in and
    // stops 8 short of the right.
    auto* track = F::Rect("Track", group, {0.5f, 0.5f}, {}, {WinPopup::kBarWidth + 16.0f, 56.0f});
    F::Shape(track, ImageShape::RoundedRect, P::woodDark.WithAlpha(0.35f), 28.0f, 4.0f, P::wood)
        ->raycastTarget = false;
    auto* fill = F::Rect("Fill", track, {0.0f, 0.5f}, {8.0f, 0.0f}, {0.0f, WinPopup::kBarHeight});
    // With the pivot on the left edge a wider fill grows only to the right; from a centred pivot
    // it would spread both ways and leave the track. Half full, it runs from 8 to 8 + kBarWidth /
    // 2.
    fill->SetPivot({0.0f, 0.5f});
    F::Shape(fill, ImageShape::RoundedRect, P::leaf, 20.0f)->raycastTarget = false;
    popup.fillProgress = fill;
    popup.textProgress = F::Label(F::Fill("Count", track), "0/1", 34.0f, P::white, P::woodDark, 4.0f);
    for (int side = 0; side < 2; ++side) {
        auto* badge = F::Rect(side == 0 ? "ThemePre" : "ThemeNext", group, {0.5f, 0.5f},
                              {side == 0 ? -300.0f : 300.0f, 0.0f}, {110.0f, 110.0f});
        UI::Image* disc = F::Shape(badge, ImageShape::Circle, P::white, 0.0f, 8.0f, P::woodDark);
        disc->raycastTarget = false;
        (side == 0 ? popup.imgIconThemePre : popup.imgIconThemeNext) = disc;
        if (side == 1) {
            F::StarIcon(badge, {}, 62.0f, P::white.WithAlpha(0.85f), P::woodDark.WithAlpha(0.5f));
            continue;
        }
        // The reached theme's badge carries a fruit in the worn skin.
        SkeletonGraphic* fruit = FruitIcon::Make(badge, "Fruit", 96.0f);
        FruitIcon::Dress(fruit, 4);
        auto* avatar = badge->sceneObject()->AddComponent<AvaFruitProgress>();
        avatar->skeletonGraphic = fruit;
    }
}

// Heights count from the card's bottom edge: NEXT LEVEL covers 165 to 335 and the lower row 25 to
// 155, so 10 units part them. Each button goes both to a popup field and to ScreenAnalytics, under
// the same ScreenID::victory that Build gives the screen.
void BuildButtons(RectTransform* card, WinPopup& popup) {
    UI::Button* next = A::PillButton("NextLevel", card, {0.5f, 0.0f}, {0.0f, 250.0f}, {600.0f, 170.0f},
                                     Color::FromHex(0x79C75A), Color::FromHex(0x3E8A36), "NEXT LEVEL", 70.0f);
    popup.nextLevelButton = next;
    ScreenAnalytics::AddButton(*next->sceneObject(), ScreenID::victory, ButtonID::continues);
    UI::Button* home =
        F::RoundButton("Home", card, {0.5f, 0.0f}, {-200.0f, 90.0f}, 130.0f, P::peachDeep, P::woodDark);
    auto* icon = F::IconOf(home);
    auto* roof = F::Shape(F::Rect("Roof", icon, {0.5f, 0.5f}, {0.0f, 12.0f}, {72.0f, 72.0f}),
                          ImageShape::Star, P::white);
    // Three points with an inner ratio of 0.5 make a plain triangle: the inner corners fall on the
    // middle of its edges, as cos 60 = 0.5. Another ratio would bend the sides.
    roof->starPoints = 3;
    roof->starInnerRatio = 0.5f;
    roof->raycastTarget = false;
    F::Shape(F::Rect("Body", icon, {0.5f, 0.5f}, {0.0f, -16.0f}, {48.0f, 36.0f}), ImageShape::RoundedRect,
             P::white, 4.0f)
        ->raycastTarget = false;
    popup.homeBtn = home;
    ScreenAnalytics::AddButton(*home->sceneObject(), ScreenID::victory, ButtonID::home);
    UI::Button* classic =
        A::PillButton("ClassicMode", card, {0.5f, 0.0f}, {110.0f, 90.0f}, {400.0f, 120.0f},
                      Color::FromHex(0xFFB84D), Color::FromHex(0xC07A20), "ClassicMode", 52.0f);
    popup.classicModeButton = classic;
    ScreenAnalytics::AddButton(*classic->sceneObject(), ScreenID::victory, ButtonID::classic_mode);
}

// Keeps 50 units from both edges of the screen's top right corner: 200 - 150 from the right, 96 -
// 46 from the top.
void BuildCoinBar(RectTransform* screen, WinPopup& popup) {
    auto* bar = F::Rect("CoinBar", screen, {1.0f, 1.0f}, {-200.0f, -96.0f}, {300.0f, 92.0f});
    F::Shape(bar, ImageShape::RoundedRect, P::woodDark.WithAlpha(0.85f), 46.0f, 5.0f, P::wood)
        ->raycastTarget = false;
    auto* coin = F::Rect("Coin", bar, {0.5f, 0.5f}, {-110.0f, 0.0f}, {86.0f, 86.0f});
    F::Shape(coin, ImageShape::Circle, P::gold, 0.0f, 8.0f, P::goldDark)->raycastTarget = false;
    popup.coinText = F::Label(F::Rect("Amount", bar, {0.5f, 0.5f}, {30.0f, 0.0f}, {200.0f, 80.0f}), "0",
                              50.0f, P::white, P::woodDark, 5.0f);
}

}  // namespace

// Builds the tree under root and fills the WinPopup's pointers on the way. The component is added
// before the parts because each helper writes into it.
void WinPopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<RectTransform>();
    screen->Stretch();
    auto* popup = root.AddComponent<WinPopup>();
    // The back key stops here: the win is answered with its own buttons.
    Ombrix::UIManager::AndroidBackButton::Sink(root);
    popup->uiType = Ombrix::UIManager::eUIType::Popup;
    ScreenAnalytics::AddScreen(root, ScreenID::victory);
    // The ornaments turn raycastTarget off but this sheet doesn't, so presses beside the card land
    // here and not on the screen beneath.
    F::Shape(F::Fill("Dim", screen), ImageShape::Rect, P::dim);

    // At the reference height the card ends 960 - 60 - 600 = 300 above the bottom, and the strip
    // of games reaches up to 250, so 50 stay free.
    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, -60.0f}, {920.0f, 1200.0f}, P::cream,
                               72.0f, 12.0f, P::wood, 18.0f);
    auto* card = face->rectTransform();
    // Down the card's 1200 units the parts take 60 to 500, 525 to 675, 710 to 830, and the buttons
    // 865 to 1175. After changing a height or offset, check its neighbours.
    BuildCustomer(card, *popup);
    BuildReward(card, *popup);
    BuildThemeProgress(card, *popup);
    BuildButtons(card, *popup);
    BuildTitle(screen, *popup);
    BuildCoinBar(screen, *popup);
    // The studio's other games, below the card.
    MoregameScrollController::Build(screen, {0.5f, 0.0f}, {0.0f, 150.0f}, {900.0f, 200.0f});

    // Made after the other parts so that it lies over them: invisible, yet while active it takes
    // the presses meant for the buttons. It has to start inactive, or no button would answer.
    auto* blocker = F::Fill("BlockClick", screen);
    F::Shape(blocker, ImageShape::Rect, Color::Clear());
    popup->blockClickObj = blocker->sceneObject();
    blocker->sceneObject()->SetActive(false);

    // The animator gets the panel's holder, so the card moves with all it contains. Title, coin
    // bar and the strip of games hang from the screen, outside that holder.
    popup->popupAnimatorController =
        F::PopupAnimator(root, screen, dynamic_cast<RectTransform*>(F::HolderOf(face)->transform()));
}
