// The layout of the gameplay HUD, in reference units (1080 x 1920).
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphicView.h"
#include "services/ads/CanvasDetechBanner.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/boosters/AItem.h"
#include "ui/hud/GameplayMenu.h"
#include "ui/kit/FruitIcon.h"
#include "ui/kit/TextData.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/shop/CoinCounter.h"
#include "ui/stack/AndroidBackButton.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using UI::RectTransform;
using UI::TextAnchor;
using F = UIFactory;
using P = UIPalette;
using Ombrix::Analytics::ScreenAnalytics;
using ScreenID = Ombrix::Analytics::AnalyticID::ScreenID;
using ButtonID = Ombrix::Analytics::AnalyticID::ButtonID;

namespace {

// The booster bar's lift while the banner shows: its lower edge (at 155) clear of the banner's top.
constexpr float kBannerLift = 40.0f;

// The x is measured from the bar's centre: Build uses -330, -110, 110 and 330, a step of 220 that
// leaves 70 between buttons 150 wide and keeps the outer edges at 405, inside the bar's half width
// of 470.
UI::Button* Booster(RectTransform* bar, const char* name, float x) {
    return F::RoundButton(name, bar, {0.5f, 0.5f}, {x, 0.0f}, 150.0f, P::cream, P::wood);
}

// The order bar's slots: the fruit's icon on a plate, a tick once done, a glow when the level is won, and
// the count.
void OrderSlots(RectTransform* parent, float spacing, std::vector<Ref<FruitTargetUI>>& out) {
    // Slot 0 is on the left, 1 in the middle and 2 on the right, at -spacing, 0 and spacing. The
    // refs are appended in that order, so an index in the list matches the slot's place as long as
    // out starts empty.
    for (int i = 0; i < 3; ++i) {
        auto* rt = F::Rect("Slot" + std::to_string(i), parent, {0.5f, 0.5f},
                           {(float(i) - 1.0f) * spacing, 0.0f}, {190.0f, 120.0f});
        auto* slot = rt->sceneObject()->AddComponent<FruitTargetUI>();
        auto* iconRect = F::Rect("Icon", rt, {0.0f, 0.5f}, {58.0f, 0.0f}, {110.0f, 110.0f});
        // Made before the disc and the fruit so that it shines from behind them.
        slot->effectFruitDone = FruitIcon::DoneGlow(iconRect, 150.0f);
        F::Shape(F::Fill("Disc", iconRect, 6.0f), ImageShape::Circle, P::creamLight)->raycastTarget = false;
        slot->skeletonGraphic = FruitIcon::Make(iconRect, "Fruit", 100.0f);
        auto* plate = F::Rect("Count", rt, {0.0f, 0.5f}, {146.0f, -4.0f}, {96.0f, 60.0f});
        slot->imgBGText = F::Shape(plate, ImageShape::RoundedRect, slot->spriteNotDone, 30.0f, 4.0f, P::wood);
        slot->imgBGText->raycastTarget = false;
        slot->progress = F::Label(plate, "0/0", 38.0f, P::textDark, P::white, 0.0f);
        slot->doneMark = FruitIcon::DoneMark(rt, 50.0f, 96.0f, -8.0f);
        rt->sceneObject()->SetActive(false);
        out.push_back(slot);
    }
}

// The customer's order in its speech bubble: the fruit's icon and "xN".
void CustomerSlots(RectTransform* parent, float spacing, std::vector<Ref<FruitCustomerTarget>>& out) {
    // Same placing as the order bar's slots, but with a plain count and no tick or glow. With a
    // spacing of 150 the centres are -150, 0 and 150.
    for (int i = 0; i < 3; ++i) {
        auto* rt = F::Rect("Slot" + std::to_string(i), parent, {0.5f, 0.5f},
                           {(float(i) - 1.0f) * spacing, 0.0f}, {170.0f, 130.0f});
        auto* slot = rt->sceneObject()->AddComponent<FruitCustomerTarget>();
        auto* iconRect = F::Rect("Icon", rt, {0.0f, 0.5f}, {56.0f, 0.0f}, {110.0f, 110.0f});
        slot->skeletonGraphic = FruitIcon::Make(iconRect, "Fruit", 110.0f);
        auto* count = F::Rect("Count", rt, {0.0f, 0.5f}, {136.0f, -20.0f}, {80.0f, 60.0f});
        slot->textTarget = F::Label(count, "x0", 46.0f, P::peachDeep, P::white, 5.0f);
        rt->sceneObject()->SetActive(false);
        out.push_back(slot);
    }
}

// A customer drawn from its skeleton (skin "default"), idling.
SkeletonGraphic* Customer(RectTransform* parent, const char* name, const char* path, Vector2 at, float size) {
    auto* rt = F::Rect(name, parent, {0.5f, 0.5f}, at, {size, size});
    auto* ske = rt->sceneObject()->AddComponent<SkeletonGraphic>(path, "default");
    // The scale follows the box: a size of 440 gives 440 / 3.2 = 137.5, so resizing the box
    // resizes the figure with it.
    ske->unitScale = size / 3.2f;
    ske->startingAnimation = "idle";
    rt->sceneObject()->AddComponent<UI::SkeletonGraphicView>();
    return ske;
}

// The fruit-evolution chart: the eleven kinds in merge order, two rows joined by arrows.
void EvolutionChart(RectTransform* panel) {
    auto* chart = F::Rect("Chart", panel, {0.5f, 0.5f}, {0.0f, -60.0f}, {800.0f, 480.0f});
    // Row and column come from the id alone: ids 0 to 5 form the upper row, 6 to 10 the lower.
    // Changing these counts re-centres the rows, but the chart's size and the step of 128 stay
    // fixed.
    constexpr int kKinds = 11, kFirstRow = 6;
    for (int id = 0; id < kKinds; ++id) {
        const bool top = id < kFirstRow;
        const int column = top ? id : id - kFirstRow;
        const int columns = top ? kFirstRow : kKinds - kFirstRow;
        // Centres the row on the chart. Id 0 is column 0 of 6, so x = (0 - 2.5) * 128 = -320; id 7
        // is column 1 of 5, so x = (1 - 2) * 128 = -128.
        const float x = (float(column) - float(columns - 1) * 0.5f) * 128.0f;
        const float y = top ? 110.0f : -110.0f;
        auto* cell = F::Rect("Kind" + std::to_string(id), chart, {0.5f, 0.5f}, {x, y}, {118.0f, 118.0f});
        F::Shape(cell, ImageShape::Circle, P::creamLight, 0.0f, 4.0f, P::creamShade)->raycastTarget = false;
        // The fruit grow slightly with their kind, from 104 for id 0 to 119 for id 10.
        FruitIcon::Dress(FruitIcon::Make(cell, "Fruit", 104.0f + float(id) * 1.5f), id);
        // The last cell of a row gets no arrow, so the step from id 5 to id 6 is left to reading
        // order. The other arrows sit 64 to the right, halfway to the next cell.
        if (column + 1 < columns) {
            auto* arrow = F::Rect("Arrow", chart, {0.5f, 0.5f}, {x + 64.0f, y}, {26.0f, 26.0f});
            arrow->SetLocalRotation(-90.0f);
            auto* head = F::Shape(arrow, ImageShape::Star, P::peachDeep);
            // A three-pointed star with an inner ratio of 0.5 is a plain triangle, because the
            // inner corners fall exactly on its straight sides. The -90 degree turn points it to
            // the right, along the merge order.
            head->starPoints = 3;
            head->starInnerRatio = 0.5f;
            head->raycastTarget = false;
        }
    }
    // The panel's text sits over the chart.
    if (auto* body = dynamic_cast<RectTransform*>(panel->Find("Body"))) {
        // Turns the body from a fill into a strip along the panel's top: 60 in from either side,
        // 110 tall, starting 120 below the edge. In a panel 760 tall it ends 150 above the centre,
        // clear of the top row, whose upper edge is at -60 + 110 + 59 = 109. Anchors and pivot go
        // first because position and size are measured against them.
        body->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        body->SetPivot({0.5f, 1.0f});
        body->SetAnchoredPosition({0.0f, -120.0f});
        body->SetSizeDelta({-120.0f, 110.0f});
    }
}

// A centred popup-like panel with a title, a body text and a round close button.
UI::Button* InfoPanel(RectTransform* parent, const char* name, const char* title, const char* body,
                      RectTransform** panelOut) {
    // The object names matter: EvolutionChart finds Body by name and Build finds the title's Text.
    // The caller keeps the returned close button and, through panelOut, which may be null, can add
    // its own content to the panel.
    auto* panel = F::Panel(name, parent, {0.5f, 0.5f}, {0.0f, 40.0f}, {860.0f, 760.0f}, P::cream, 60.0f,
                           10.0f, P::wood, 16.0f)
                      ->rectTransform();
    auto* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {560.0f, 120.0f}, P::peachDeep, 60.0f,
                            8.0f, P::woodDark, 8.0f)
                       ->rectTransform();
    F::TermLabel(F::Fill("Text", ribbon), title, 56.0f, P::white, P::woodDark, 6.0f);
    auto* text = F::Fill("Body", panel, 90.0f);
    // A body with text in it is treated as a term to translate; an empty one gets a plain label,
    // as there is no term to look up.
    auto* label = *body ? F::TermLabel(text, body, 46.0f, P::textDark, P::white, 0.0f)
                        : F::Label(text, body, 46.0f, P::textDark, P::white, 0.0f);
    label->wrap = true;
    UI::Button* close =
        F::RoundButton("Close", panel, {1.0f, 1.0f}, {-30.0f, -30.0f}, 110.0f, P::peachDeep, P::woodDark);
    F::CrossIcon(F::IconOf(close), 54.0f, P::white);
    if (panelOut) *panelOut = panel;
    return close;
}

}  // namespace

// Creates the screen from back to front, since later siblings are drawn over earlier ones. The
// pieces that GameplayMenu drives are stored in its refs, and those of level mode start hidden,
// which leaves the endless-mode look until ShowUIModeLevel runs. Decoration has raycastTarget off
// so that it takes no touches meant for the board or the buttons.
void GameplayMenu::Build(SceneObject& root) {
    auto* screen = root.UseTransform<RectTransform>();
    screen->Stretch();
    auto* menu = root.AddComponent<GameplayMenu>();
    menu->uiType = Ombrix::UIManager::eUIType::Menu;

    // ---- the top: buttons, score, next fruit
    auto* control = F::Fill("Control", screen);
    // Groups the top buttons, score, level, order bar and next fruit, so ActiveControlUIObject
    // hides them together; the booster bar and the panels hang on the screen itself and are not
    // affected.
    menu->controlUIObject = control->sceneObject();

    UI::Button* settings =
        F::RoundButton("SettingButton", control, {0.0f, 1.0f}, {118.0f, -130.0f}, 140.0f, P::cream, P::wood);
    F::GearIcon(F::IconOf(settings), 80.0f, P::wood, P::cream);
    menu->_settingButton = settings;
    // The back key pauses a game: it opens the settings as this button does.
    Ombrix::UIManager::AndroidBackButton::On(settings);

    UI::Button* rank =
        F::RoundButton("RankButton", control, {0.0f, 1.0f}, {118.0f, -292.0f}, 140.0f, P::cream, P::wood);
    F::PodiumIcon(F::IconOf(rank), 94.0f);
    menu->_rankButton = rank;
    ScreenAnalytics::AddButton(*settings->sceneObject(), ScreenID::gameplay, ButtonID::setting);
    ScreenAnalytics::AddButton(*rank->sceneObject(), ScreenID::gameplay, ButtonID::rank);

    auto* scoreGroup = F::Rect("Score", control, {0.5f, 1.0f}, {0.0f, -150.0f}, {460.0f, 176.0f});
    // UpdateScore scales this group, so the plaque pulses together with the best-score pill and
    // the badge below it.
    menu->scoreObj = scoreGroup;
    auto* plaque = F::Panel("Plaque", scoreGroup, {0.5f, 0.5f}, {}, {460.0f, 176.0f}, P::wood, 64.0f, 8.0f,
                            P::woodDark, 12.0f)
                       ->rectTransform();
    auto* bevel = F::Rect("Bevel", plaque, {0.5f, 1.0f}, {0.0f, -44.0f}, {404.0f, 56.0f});
    F::Shape(bevel, ImageShape::RoundedRect, Color::Lerp(P::wood, P::woodLight, 0.6f), 28.0f)->raycastTarget =
        false;
    plaque->sceneObject()->GetComponent<UI::Image>()->raycastTarget = false;
    menu->_scoreTxt = F::Label(F::Fill("Value", plaque), "0", 116.0f, P::white, P::woodDark, 8.0f);

    auto* best = F::Panel("HighScore", scoreGroup, {0.5f, 0.0f}, {0.0f, -46.0f}, {360.0f, 76.0f}, P::cream,
                          38.0f, 6.0f, P::wood, 6.0f);
    best->raycastTarget = false;
    auto* bestRect = best->rectTransform();
    F::StarIcon(bestRect, {-138.0f, 3.0f}, 58.0f, P::gold, P::goldDark);
    auto* caption = F::Rect("Caption", bestRect, {0.0f, 0.5f}, {125.0f, 0.0f}, {100.0f, 60.0f});
    F::TermLabel(caption, "BEST", 30.0f, P::peachDeep, P::white, 0.0f, TextAnchor::MiddleLeft);
    auto* bestValue = F::Rect("Value", bestRect, {0.0f, 0.5f}, {268.0f, 0.0f}, {170.0f, 60.0f});
    menu->scoreHighTxt = F::Label(bestValue, "0", 44.0f, P::textDark, P::white, 0.0f);
    // A long number shrinks from 44 down to 24 to stay inside the 170-wide box.
    menu->scoreHighTxt->bestFit = true;
    menu->scoreHighTxt->minSize = 24.0f;
    menu->scoreHighTxt->maxSize = 44.0f;
    // The holder, not the face, is stored, so that hiding it takes the frame along. The pill and
    // the NewBest badge share the same spot, and UpdateScore shows one or the other.
    menu->highScore = F::HolderOf(best);

    auto* badge = F::Panel("NewBest", scoreGroup, {0.5f, 0.0f}, {0.0f, -46.0f}, {350.0f, 80.0f}, P::peachDeep,
                           40.0f, 6.0f, P::woodDark, 6.0f);
    badge->raycastTarget = false;
    auto* badgeRect = badge->rectTransform();
    // The word keeps between the two stars.
    F::TermLabel(F::Rect("Text", badgeRect, {0.5f, 0.5f}, {0.0f, 0.0f}, {266.0f, 80.0f}), "NewBest", 40.0f,
                 P::white, P::woodDark, 5.0f);
    // A star 70 wide centred at 168 has its inner edge at 168 - 35 = 133, exactly where half of
    // the 266-wide text box ends.
    F::StarIcon(badgeRect, {-168.0f, 8.0f}, 70.0f, P::gold, P::goldDark);
    F::StarIcon(badgeRect, {168.0f, 8.0f}, 70.0f, P::gold, P::goldDark);
    menu->iconHigh = F::HolderOf(badge);
    menu->iconHigh->SetActive(false);

    auto* level = F::Rect("Level", control, {0.5f, 1.0f}, {0.0f, -120.0f}, {420.0f, 110.0f});
    menu->txtLevel = F::Label(level, "LEVEL 1", 80.0f, P::white, P::woodDark, 7.0f);
    // The level-mode level, "LEVEL {VALUE}" in the player's language, kept up to date by the counter.
    level->sceneObject()->AddComponent<TextData>()->textType = TextData::TextType::Level;
    level->sceneObject()->SetActive(false);

    auto* order = F::Panel("FruitTarget", control, {0.5f, 1.0f}, {0.0f, -280.0f}, {640.0f, 140.0f}, P::cream,
                           50.0f, 6.0f, P::wood, 8.0f)
                      ->rectTransform();
    OrderSlots(order, FruitTargetUI::kSpacing, menu->listFruitTargetUI);
    // Here order is the panel's face, so its parent is the holder with the frame; switching the
    // face alone would leave the frame on screen.
    menu->fruitTargetObj = order->sceneObject()->parent();
    menu->fruitTargetObj->SetActive(false);

    auto* next = F::Rect("NextFruit", control, {1.0f, 1.0f}, {-140.0f, -110.0f}, {200.0f, 200.0f});
    // The whole group bobs, while UpdateNextFruit scales the fruit inside it, so the two do not
    // disturb each other. The y of -110 is also the bob's end point and has to change with it.
    menu->nextFruitObj = next;
    auto* nextShade = F::Rect("Shadow", next, {0.5f, 0.5f}, {0.0f, -12.0f}, {200.0f, 200.0f});
    F::Shape(nextShade, ImageShape::Circle, P::shadow)->raycastTarget = false;
    F::Shape(F::Fill("Ring", next), ImageShape::Circle, P::cream, 0.0f, 9.0f, P::wood)->raycastTarget = false;
    F::Shape(F::Fill("Inner", next, 22.0f), ImageShape::Circle, P::creamLight)->raycastTarget = false;
    auto* fruit = F::Rect("Fruit", next, {0.5f, 0.5f}, {0.0f, 8.0f}, {150.0f, 150.0f});
    // Gets no content path here: UpdateNextFruit sets the path and skin once the next kind is
    // known.
    auto* preview = fruit->sceneObject()->AddComponent<SkeletonGraphic>();
    preview->unitScale = 58.0f;
    preview->unscaledTime = true;
    preview->startingAnimation = "idle";
    fruit->sceneObject()->AddComponent<UI::SkeletonGraphicView>();
    menu->nextFruitSkeletonGraphic = preview;
    auto* tag = F::Panel("Tag", next, {0.5f, 0.0f}, {0.0f, -4.0f}, {166.0f, 56.0f}, P::peachDeep, 28.0f, 5.0f,
                         P::woodDark, 5.0f);
    tag->raycastTarget = false;
    // The word keeps clear of the pill's round ends.
    F::TermLabel(F::Rect("Text", tag->rectTransform(), {0.5f, 0.5f}, {}, {134.0f, 52.0f}), "NEXT", 32.0f,
                 P::white, P::woodDark, 4.0f);

    UI::Button* info = F::RoundButton("InfoEvolutionButton", control, {1.0f, 1.0f}, {-140.0f, -330.0f},
                                      120.0f, P::cream, P::wood);
    F::Label(F::IconOf(info), "i", 76.0f, P::wood, P::white, 0.0f);
    menu->_infoEvolutionButton = info;
    ScreenAnalytics::AddButton(*info->sceneObject(), ScreenID::gameplay, ButtonID::fruit_infor);
    info->sceneObject()->SetActive(false);

    // ---- the bottom bar with the boosters (shown in level mode)
    auto* bottom = F::Rect("Bottom", screen, {0.5f, 0.0f}, {0.0f, 250.0f}, {940.0f, 190.0f});
    // The centre at 250 less half the height of 190 gives the lower edge at 155. The banner lift
    // raises the centre to 290 and the edge to 195. The resting 250 also appears in AddMoving
    // below and in UpdateBottomObj, so the three have to change together.
    menu->bottomObj = bottom;
    F::Shape(F::Fill("Bar", bottom), ImageShape::RoundedRect, P::wood.WithAlpha(0.9f), 80.0f, 8.0f,
             P::woodDark)
        ->raycastTarget = false;
    UI::Button* knife = Booster(bottom, "ItemKnife", -330.0f);
    auto* blade = F::Rect("Blade", F::IconOf(knife), {0.5f, 0.5f}, {6.0f, 10.0f}, {20.0f, 72.0f});
    blade->SetLocalRotation(-40.0f);
    F::Shape(blade, ImageShape::RoundedRect, P::silver, 10.0f, 4.0f, P::woodDark)->raycastTarget = false;
    UI::Button* plate = Booster(bottom, "ItemPlate", -110.0f);
    // The fork is four shapes: tines 10 wide with gaps of 6, reaching from -8 to 36, and a handle
    // from -48 to -4. The overlap of 4 joins them without a seam.
    for (float x : {-16.0f, 0.0f, 16.0f})
        F::Shape(F::Rect("Tine", F::IconOf(plate), {0.5f, 0.5f}, {x, 14.0f}, {10.0f, 44.0f}),
                 ImageShape::RoundedRect, P::silver, 5.0f, 3.0f, P::woodDark)
            ->raycastTarget = false;
    F::Shape(F::Rect("Handle", F::IconOf(plate), {0.5f, 0.5f}, {0.0f, -26.0f}, {16.0f, 44.0f}),
             ImageShape::RoundedRect, P::wood, 8.0f, 3.0f, P::woodDark)
        ->raycastTarget = false;
    UI::Button* shuffle = Booster(bottom, "ItemShuffle", 110.0f);
    const Vector2 dots[] = {{-20.0f, -14.0f}, {20.0f, -14.0f}, {0.0f, 20.0f}};
    const Color dotColors[] = {P::peachDeep, P::leaf, P::gold};
    for (int i = 0; i < 3; ++i)
        F::Shape(F::Rect("Dot", F::IconOf(shuffle), {0.5f, 0.5f}, dots[i], {40.0f, 40.0f}),
                 ImageShape::Circle, dotColors[i], 0.0f, 4.0f, P::woodDark)
            ->raycastTarget = false;
    UI::Button* destroy = Booster(bottom, "ItemDestroyType", 330.0f);
    F::StarIcon(F::IconOf(destroy), {}, 84.0f, P::peachDeep, P::woodDark);
    menu->_itemKnife = knife;
    menu->_itemPlate = plate;
    menu->_itemShuffer = shuffle;
    menu->_itemDestroyType = destroy;
    AItem::Attach(*knife, ItemResourceType::Knife);
    // The button called plate is the fork booster: its icon, resource type and analytics id agree
    // on that.
    AItem::Attach(*plate, ItemResourceType::Fork);
    AItem::Attach(*shuffle, ItemResourceType::Shuffle);
    AItem::Attach(*destroy, ItemResourceType::DestroyFruitBase);
    CoinCounter::Build(screen, {1.0f, 1.0f}, {-190.0f, -320.0f});
    ScreenAnalytics::AddButton(*knife->sceneObject(), ScreenID::gameplay, ButtonID::Knife);
    ScreenAnalytics::AddButton(*plate->sceneObject(), ScreenID::gameplay, ButtonID::Fork);
    ScreenAnalytics::AddButton(*shuffle->sceneObject(), ScreenID::gameplay, ButtonID::Shuffle);
    ScreenAnalytics::AddButton(*destroy->sceneObject(), ScreenID::gameplay, ButtonID::DestroyBaseFruit);
    // Lifted clear of the banner while it shows.
    CanvasDetechBanner::AddMoving(bottom, {0.0f, 250.0f}, {0.0f, 250.0f + kBannerLift});
    bottom->sceneObject()->SetActive(false);

    // ---- level-mode panels
    auto* need = F::Fill("CustomerNeed", screen);
    menu->customerNeedPanel = need->sceneObject()->AddComponent<UI::CanvasGroup>();
    RectTransform* needPanel = nullptr;
    menu->_btnClosePanelCustomeNeed = InfoPanel(need, "Panel", "Order", "", &needPanel);
    // This is the full-screen rect, not the card: moving or scaling it takes everything in the
    // panel along.
    menu->customerNeedRectTranform = need;
    // The customer and the bubble fill a shorter card than the info panel's.
    if (auto* holder = dynamic_cast<RectTransform*>(
            F::HolderOf(needPanel->sceneObject()->GetComponent<UI::Image>())->transform()))
        holder->SetSizeDelta({860.0f, 560.0f});
    // Follows the names given by InfoPanel and F::Panel; renaming Title, Face or Text breaks this
    // lookup.
    menu->titleCustomNeedLocalize =
        needPanel->Find("Title/Face/Text")->sceneObject()->GetComponent<UI::Text>();
    // Both customers are built at the same place and size, so showing both would draw one over the
    // other.
    menu->hippoSkeleton = Customer(needPanel, "Hippo", "skeletons/hippo.json", {-220.0f, -80.0f}, 440.0f);
    menu->hippoObj = menu->hippoSkeleton->sceneObject();
    // The hippo's hand is part of its skeleton; the object only follows the figure's visibility.
    auto* hand = F::Rect("HippoHand", needPanel, {0.5f, 0.5f}, {-110.0f, -10.0f}, {10.0f, 10.0f});
    menu->hippoHandObj = hand->sceneObject();
    menu->capybaraSkeleton =
        Customer(needPanel, "Capybara", "skeletons/capybara.json", {-220.0f, -80.0f}, 440.0f);
    menu->capybaraObj = menu->capybaraSkeleton->sceneObject();
    // The speech bubble with the order, its tail pointing at the customer.
    auto* tail = F::Rect("Tail", needPanel, {0.5f, 0.5f}, {-60.0f, -20.0f}, {70.0f, 70.0f});
    // Turned by 45 degrees, the 70-wide square becomes a diamond reaching about 49 to either side,
    // so its tip is near -109. The bubble's left edge is at 160 - 230 = -70, and being made later
    // it covers the rest, leaving a point about 40 long.
    tail->SetLocalRotation(45.0f);
    F::Shape(tail, ImageShape::RoundedRect, P::white, 8.0f, 6.0f, P::creamShade)->raycastTarget = false;
    auto* bubble = F::Panel("Bubble", needPanel, {0.5f, 0.5f}, {160.0f, -30.0f}, {460.0f, 320.0f}, P::white,
                            60.0f, 6.0f, P::creamShade, 0.0f)
                       ->rectTransform();
    F::TermLabel(F::Rect("Ask", bubble, {0.5f, 1.0f}, {0.0f, -60.0f}, {420.0f, 60.0f}), "CustomerAsk", 42.0f,
                 P::textDark, P::white, 0.0f);
    // A sibling of the bubble rather than a child, so that the order can be shown or hidden apart
    // from it; made later so that it lies on top.
    auto* wanted = F::Rect("Order", needPanel, {0.5f, 0.5f}, {160.0f, -70.0f}, {460.0f, 150.0f});
    CustomerSlots(wanted, FruitCustomerTarget::kSpacing, menu->listFruitTargetInCustomerNeed);
    menu->fruitTargetCustomerObj = wanted->sceneObject();
    ScreenAnalytics::AddScreen(*need->sceneObject(), ScreenID::customer_need);
    ScreenAnalytics::AddButton(*menu->_btnClosePanelCustomeNeed->sceneObject(), ScreenID::customer_need,
                               ButtonID::close);
    need->sceneObject()->SetActive(false);

    auto* evolution = F::Fill("InfoEvolution", screen);
    // Unlike the decoration, the dim background keeps its raycasts and so stops touches from
    // reaching the game behind the chart.
    F::Shape(evolution, ImageShape::Rect, P::dim);
    RectTransform* evolutionPanel = nullptr;
    menu->_closeInfoEvolutionBtn =
        InfoPanel(evolution, "Panel", "Fruit evolution", "Two fruits of a kind merge into the next kind.",
                  &evolutionPanel);
    EvolutionChart(evolutionPanel);
    menu->infoEvolutionObj = evolution->sceneObject();
    ScreenAnalytics::AddButton(*menu->_closeInfoEvolutionBtn->sceneObject(), ScreenID::gameplay,
                               ButtonID::close_info_evolution);
    evolution->sceneObject()->SetActive(false);

    auto* flyer = F::Rect("FakeInfoIcon", screen, {0.5f, 0.5f}, {}, {120.0f, 120.0f});
    F::Shape(flyer, ImageShape::Circle, P::cream, 0.0f, 7.0f, P::wood)->raycastTarget = false;
    menu->fakeBtnEvolutionIconTrans = flyer;
    flyer->sceneObject()->SetActive(false);

    auto* victory = F::Rect("TitleVictory", screen, {0.5f, 1.0f}, {0.0f, -420.0f}, {900.0f, 200.0f});
    F::TermLabel(victory, "Level complete!", 96.0f, P::gold, P::woodDark, 9.0f);
    menu->skeletonTitleVictory = victory->sceneObject()->AddComponent<SkeletonGraphic>();
    menu->titleVictory = victory->sceneObject();
    victory->sceneObject()->SetActive(false);

    // ---- loss effects and the click blocker, over everything
    auto* snapshot = F::Rect("Snapshot", screen, {0.5f, 0.5f}, {}, {1080.0f, 1920.0f});
    // EffectSnapImageMove supplies the picture when the snapshot hook is set. The aspect is
    // preserved so that the board is not distorted, and the shrink to 0.5 ends at 540 by 960.
    menu->snapImg = F::Shape(snapshot, ImageShape::Rect, P::white);
    menu->snapImg->raycastTarget = false;
    menu->snapImg->preserveAspect = true;
    snapshot->sceneObject()->SetActive(false);

    auto* flash = F::Fill("Flash", screen);
    // Made after the snapshot so that the flash whitens it too, and starts clear because the fade
    // begins at alpha 0.
    menu->flashImg = F::Shape(flash, ImageShape::Rect, P::white.WithAlpha(0.0f));
    menu->flashImg->raycastTarget = false;
    flash->sceneObject()->SetActive(false);

    auto* blocker = F::Fill("BlockClick", screen);
    // Invisible but still a raycast target, so while active it swallows the touches for everything
    // beneath. It has to remain the last sibling to cover the whole screen.
    F::Shape(blocker, ImageShape::Rect, Color::Clear());
    menu->blockClickObj = blocker->sceneObject();
    blocker->sceneObject()->SetActive(false);
}
