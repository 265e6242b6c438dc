/*
 * Builds the rank popup's widget tree under a given root and hands the pieces to the RankPopup
 * component: dimmed background, panel with title and close button, best-score plate, three tabs
 * and six score rows. It only lays things out; the score texts start as "0" and are filled when
 * RankPopup is enabled. The order of the pushes into ListIsSelect and ListTextScoreRank matters,
 * since RankPopup addresses both by index.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/analytics/ScreenAnalytics.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"
#include "ui/settings/RankPopup.h"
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
constexpr int kRows = 6;
constexpr float kRowHeight = 112.0f;

// Anchors to the middle of the parent's top edge, so x 0 is centred and a negative y goes down.
UI::RectTransform* Top(const char* name, UI::RectTransform* parent, Vector2 position, Vector2 size) {
    return F::Rect(name, parent, {0.5f, 1.0f}, position, size);
}

// A crown of three points over a band, for the best score.
void CrownIcon(UI::RectTransform* parent, float s) {
    // Sizes and offsets are fractions of s, so the crown scales as a whole: with s = 100 the band
    // is 80 by 26 and sits 18 below the centre.
    auto* band = F::Rect("Band", parent, {0.5f, 0.5f}, {0.0f, -0.18f * s}, {0.8f * s, 0.26f * s});
    F::Shape(band, UI::ImageShape::RoundedRect, P::gold, 0.06f * s, 0.05f * s, P::goldDark)->raycastTarget =
        false;
    for (float x : {-0.3f, 0.0f, 0.3f}) {
        // The middle point sits higher than its neighbours, 0.1 of s against 0.04. The comparison
        // with 0.0f is exact because x comes straight from the literals above. At 0.34 wide and
        // 0.3 apart, the boxes of the points overlap slightly.
        auto* point = F::Rect("Point", parent, {0.5f, 0.5f}, {x * s, (x == 0.0f ? 0.1f : 0.04f) * s},
                              {0.34f * s, 0.5f * s});
        UI::Image* tip = F::Shape(point, UI::ImageShape::Star, P::gold, 0.0f, 0.04f * s, P::goldDark);
        tip->starPoints = 3;
        tip->raycastTarget = false;
    }
}
}  // namespace

void RankPopup::Build(SceneObject& root) {
    auto* screen = root.UseTransform<UI::RectTransform>();
    screen->Stretch();
    auto* popup = root.AddComponent<RankPopup>();
    popup->uiType = Ombrix::UIManager::eUIType::Popup;
    ScreenAnalytics::AddScreen(root, ScreenID::rank);

    popup->closeBGButton = F::DimBackground(screen);
    // The dim background reports the same id as the close button, so the reports do not tell the
    // two apart.
    ScreenAnalytics::AddButton(*popup->closeBGButton->sceneObject(), ScreenID::rank, ButtonID::close);

    UI::Image* face = F::Panel("Panel", screen, {0.5f, 0.5f}, {0.0f, 30.0f}, {900.0f, 1250.0f}, P::cream,
                               64.0f, 10.0f, P::wood, 18.0f);
    auto* panel = face->rectTransform();
    UI::Image* ribbon = F::Panel("Title", panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {640.0f, 130.0f}, P::peachDeep,
                                 65.0f, 8.0f, P::woodDark, 10.0f);
    UI::Text* title = W::Caption(F::Fill("Text", ribbon->rectTransform(), 14.0f), "TODAY RANK", 58.0f,
                                 P::white, P::woodDark, 7.0f);
    // Taken from the caption's own object; ShowTab changes the title through it, and if it is null
    // the title stays as built.
    popup->_titleLocalize = title->sceneObject()->GetComponent<UI::Localize>();
    UI::Button* close =
        F::RoundButton("Close", panel, {1.0f, 1.0f}, {-24.0f, -24.0f}, 120.0f, P::peachDeep, P::woodDark);
    F::CrossIcon(F::IconOf(close), 58.0f, P::white);
    popup->closeButton = close;
    Ombrix::UIManager::AndroidBackButton::On(close);
    // The base class has a closeButton of its own, hidden by RankPopup's field of the same name,
    // so the qualified name is needed to reach it. Without this line only the derived field would
    // hold the button.
    popup->PlaceholderPopup::closeButton = close;
    ScreenAnalytics::AddButton(*close->sceneObject(), ScreenID::rank, ButtonID::close);

    // The best score of all time.
    UI::Image* best = F::Panel("Best", panel, {0.5f, 1.0f}, {0.0f, -210.0f}, {620.0f, 150.0f}, P::creamLight,
                               50.0f, 6.0f, P::goldDark, 8.0f);
    auto* bestRect = best->rectTransform();
    auto* crown = F::Rect("Crown", bestRect, {0.0f, 0.5f}, {90.0f, 4.0f}, {110.0f, 110.0f});
    CrownIcon(crown, 100.0f);
    W::Caption(F::Rect("Label", bestRect, {0.0f, 0.5f}, {255.0f, 0.0f}, {190.0f, 70.0f}), "BEST", 48.0f,
               P::goldDark, P::white, 0.0f, UI::TextAnchor::MiddleLeft);
    popup->bestScoreTXT =
        F::Label(F::Rect("Score", bestRect, {1.0f, 0.5f}, {-150.0f, 0.0f}, {260.0f, 100.0f}), "0", 66.0f,
                 P::white, P::goldDark, 7.0f, UI::TextAnchor::MiddleRight);

    // The tabs: today, week, all time; the chosen one is lit.
    const struct {
        const char* name;
        const char* term;
        float x;
        // A pointer to member lets one loop body fill a different field of the popup for each tab.
        Ref<UI::Button> RankPopup::*button;
        ButtonID report;
    } tabs[] = {{"TodayTab", "TODAY", -270.0f, &RankPopup::todayButton, ButtonID::today_rank},
                {"WeekTab", "WEEK", 0.0f, &RankPopup::weekButton, ButtonID::week_rank},
                {"TotalTab", "ALL TIME", 270.0f, &RankPopup::totalButton, ButtonID::total_rank}};
    for (const auto& tab : tabs) {
        UI::Image* tabFace = F::Panel(tab.name, panel, {0.5f, 1.0f}, {tab.x, -375.0f}, {250.0f, 100.0f},
                                      P::creamShade, 50.0f, 5.0f, P::woodLight, 6.0f);
        auto* tabRect = tabFace->rectTransform();
        auto* lit = F::Fill("Selected", tabRect);
        F::Shape(lit, UI::ImageShape::RoundedRect, P::peach, 50.0f, 5.0f, P::peachDeep)->raycastTarget =
            false;
        // Pushed in table order, which has to stay the order of Tab: ShowTab lights the mark whose
        // index equals the enum value, so a reordered table would light the wrong tab.
        popup->ListIsSelect.push_back(lit->sceneObject());
        W::Caption(F::Fill("Text", tabRect, 12.0f), tab.term, 40.0f, P::white, P::woodDark, 5.0f);
        auto* button = F::HolderOf(tabFace)->AddComponent<UI::Button>();
        button->targetGraphic = tabFace;
        popup->*(tab.button) = button;
        ScreenAnalytics::AddButton(*button->sceneObject(), ScreenID::rank, tab.report);
    }

    // Six rows, top first: a medal with the place, and the score.
    auto* board = Top("Rows", panel, {0.0f, -470.0f - kRowHeight * kRows * 0.5f - 20.0f},
                      {780.0f, kRowHeight * kRows + 40.0f});
    F::Shape(board, UI::ImageShape::RoundedRect, Color::Lerp(P::cream, P::creamShade, 0.45f), 40.0f)
        ->raycastTarget = false;
    const Color medals[] = {P::gold, P::silver, P::bronze};
    const Color medalRims[] = {P::goldDark, Color::FromHex(0x98A2AE), Color::FromHex(0xA8612E)};
    for (int i = 0; i < kRows; ++i) {
        // Each row is centred in its slot of 112: row 0 at -76, row 5 at -636. The height is cut
        // by 14, which becomes the gap between neighbours.
        auto* row =
            Top("Row", board, {0.0f, -20.0f - kRowHeight * (float(i) + 0.5f)}, {740.0f, kRowHeight - 14.0f});
        F::Shape(row, UI::ImageShape::RoundedRect, P::creamLight, 32.0f, 4.0f, P::creamShade)->raycastTarget =
            false;
        auto* medal = F::Rect("Medal", row, {0.0f, 0.5f}, {64.0f, 0.0f}, {80.0f, 80.0f});
        // The arrays hold three colours each, so from the fourth place on the plain panel colours
        // are used; without the test i = 3 would read past the end.
        Color medalFace = i < 3 ? medals[i] : P::creamShade;
        Color medalRim = i < 3 ? medalRims[i] : P::woodLight;
        F::Shape(medal, UI::ImageShape::Circle, medalFace, 0.0f, 5.0f, medalRim)->raycastTarget = false;
        F::Label(F::Fill("Place", medal), std::to_string(i + 1), 42.0f, P::white, medalRim, 5.0f);
        // Row i lands at index i, which ShowTab pairs with entry i of the score list.
        popup->ListTextScoreRank.push_back(
            F::Label(F::Rect("Score", row, {1.0f, 0.5f}, {-170.0f, 0.0f}, {300.0f, 80.0f}), "0", 52.0f,
                     P::textDark, P::white, 0.0f, UI::TextAnchor::MiddleRight));
    }

    // The animator is given the transform of the panel's holder and not that of the face; the cast
    // gives null if it is no RectTransform.
    popup->animator =
        F::PopupAnimator(root, screen, dynamic_cast<UI::RectTransform*>(F::HolderOf(face)->transform()));
}
