/*
 * Fills a popup with the player's best scores from GameData, one list per tab. Opening writes the
 * all-time best on top and shows today's tab; the tab buttons connected in Start call ShowTab,
 * which rewrites title, rows and tab marks together. Missing data and short lists show as 0. The
 * flag that says whether closing resumes play is copied to resumeOnClose at enabling, in Init and
 * again at closing.
 */
#include "ui/settings/RankPopup.h"

#include <string>

#include "data/GameData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"

using namespace Ombrix::Engine;

namespace {
const DataField::IntList* ListOf(RankPopup::Tab tab) {
    // Null stands for no data, and both callers print zeros for it.
    if (!GameData::IsInstanceValid()) return nullptr;
    GameData* data = GameData::Instance();
    switch (tab) {
        case RankPopup::Tab::Today:
            return &data->ListScoreRankToday();
        case RankPopup::Tab::Week:
            return &data->ListScoreRankWeek();
        case RankPopup::Tab::Total:
            return &data->ListScoreRank();
    }
    return nullptr;
}

const char* TitleOf(RankPopup::Tab tab) {
    switch (tab) {
        case RankPopup::Tab::Today:
            return "TODAY RANK";
        case RankPopup::Tab::Week:
            return "WEEKLY RANK";
        case RankPopup::Tab::Total:
            return "OVERALL RANK";
    }
    return "";
}
}  // namespace

void RankPopup::Start() {
    auto connect = [](const Ref<Button>& button, std::function<void()> action) {
        if (Button* b = button.Get()) b->onClick.AddListener(std::move(action));
    };
    connect(todayButton, [this] { ShowTab(Tab::Today); });
    connect(weekButton, [this] { ShowTab(Tab::Week); });
    connect(totalButton, [this] { ShowTab(Tab::Total); });
    connect(closeButton, [this] { OnCloseClick(); });
    connect(closeBGButton, [this] { OnCloseClick(); });
}

void RankPopup::OnEnable() {
    PlaceholderPopup::OnEnable();
    resumeOnClose = isClickFromGamePlay;
    const DataField::IntList* total = ListOf(Tab::Total);
    // The front entry is taken as the best, so the list has to be in descending order; an empty
    // one gives 0.
    if (UI::Text* t = bestScoreTXT.Get())
        t->text = std::to_string(total && !total->empty() ? total->front() : 0);
    ShowTab(Tab::Today);
}

void RankPopup::Init(const Ombrix::UIManager::UIArgs& args) {
    if (auto fromPlay = Ombrix::UIManager::ArgBool(args, 0)) isClickFromGamePlay = *fromPlay;
    // Copied here as well as in OnEnable, so resumeOnClose matches the argument whichever of the
    // two runs last.
    resumeOnClose = isClickFromGamePlay;
}

void RankPopup::ShowTab(Tab tab) {
    tab_ = tab;
    if (UI::Localize* title = _titleLocalize.Get()) title->SetTerm(TitleOf(tab));
    const DataField::IntList* list = ListOf(tab);
    for (size_t i = 0; i < ListTextScoreRank.size(); ++i) {
        UI::Text* row = ListTextScoreRank[i].Get();
        if (!row) continue;
        // A row past the end of the list shows 0: with two scores, rows 0 and 1 get them and the
        // rest get 0.
        row->text = std::to_string(list && i < list->size() ? (*list)[i] : 0);
    }
    // The marks stand in the order of the enum, so Week, which is 1, lights index 1 and puts out
    // the others.
    for (size_t i = 0; i < ListIsSelect.size(); ++i)
        if (SceneObject* mark = ListIsSelect[i].Get()) mark->SetActive(i == size_t(tab));
}

void RankPopup::OnCloseClick() {
    // A second press while the popup is already closing must not pop again.
    if (isClosing()) return;
    resumeOnClose = isClickFromGamePlay;
    Pop();
}
