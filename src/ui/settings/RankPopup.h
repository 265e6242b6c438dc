#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/stack/PlaceholderPopup.h"

namespace Ombrix::Engine::UI {
class Localize;
}

// The player's own best scores: today's, this week's and of all time, six each, with the best score of
// all time on top. Its one push argument: opened from the gameplay HUD (closing then resumes play); a push
// without it keeps the last value.
class RankPopup : public PlaceholderPopup {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;
    using Button = Ombrix::Engine::UI::Button;
    enum class Tab { Today, Week, Total };

    Ref<Button> todayButton;
    Ref<Button> weekButton;
    Ref<Button> totalButton;
    Ref<Button> closeButton;
    Ref<Button> closeBGButton;
    Ref<Ombrix::Engine::UI::Text> bestScoreTXT;
    Ref<Ombrix::Engine::UI::Text> TileDateTXT;
    Ref<Ombrix::Engine::UI::Localize> _titleLocalize;
    // Top first.
    std::vector<Ref<Ombrix::Engine::UI::Text>> ListTextScoreRank;
    // Today, week, total.
    std::vector<Ref<Ombrix::Engine::SceneObject>> ListIsSelect;
    bool isClickFromGamePlay = true;

    static void Build(Ombrix::Engine::SceneObject& root);
    void Init(const Ombrix::UIManager::UIArgs& args) override;

    void ShowTab(Tab tab);
    Tab currentTab() const { return tab_; }
    void OnCloseClick();

protected:
    void Start() override;
    void OnEnable() override;

private:
    Tab tab_ = Tab::Today;
};
