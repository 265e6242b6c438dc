#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HomeMenuFixture.h"
#include "data/LanguageResources.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "ui/home/NewModePopup.h"
#include "ui/kit/LanguageChoice.h"
#include "ui/lose/LosePopup.h"
#include "ui/settings/RankPopup.h"
#include "ui/settings/RatePopup.h"
#include "ui/settings/SettingPopup.h"

using namespace HomeMenuTesting;

namespace {

// Logical pixels every label keeps from the screen's sides (the screen is 540 x 960).
constexpr float kMargin = 12.0f;

struct Box {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(Vector2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    bool Overlaps(const Box& o, float by) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > by && std::min(y1, o.y1) - std::max(y0, o.y0) > by;
    }
    std::string Text() const {
        std::ostringstream s;
        s << "(" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ")";
        return s.str();
    }
};

// A local rect of a transform on the screen (logical pixels, y down), as the box around its corners.
Box OnScreen(const Transform* t, const UI::Rect& r) {
    Box box;
    for (Vector2 c : {r.min(), r.max(), Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.y}})
        box.Add(UI::Canvas::WorldToScreen(t->TransformPoint({c.x, c.y, 0.0f}).XY()));
    return box;
}

std::string NameOf(const SceneObject* o) {
    std::string path;
    for (; o; o = o->parent()) path = "/" + o->name + path;
    return path;
}

bool Masked(const SceneObject* o) {
    for (; o; o = o->parent())
        if (o->GetComponent<UI::RectMask>()) return true;
    return false;
}

struct Label {
    UI::Text* text;
    Box block;
    std::string path;
};

// Every screen laid out in every language: each text inside its box, each label clear of the screen's sides,
// no two labels of a screen on top of each other, the logo clear of the shop's caption.
class TextLayoutTest : public HomeMenuTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    TextLayoutTest() {
        renderFrames = true;
        drawEveryFrame = false;
        outputWidth = GetParam().first;
        outputHeight = GetParam().second;
    }

    // The texts drawn in the last frame under `root`, skipping those scrolled out of sight.
    std::vector<Label> Labels(SceneObject* root) {
        std::vector<Label> labels;
        for (UI::Text* t : root->GetComponentsInChildren<UI::Text>()) {
            if (!t->isActiveAndEnabled() || UI::Text::Displayed(t->text).empty()) continue;
            if (t->drawnBlock().width <= 0.0f || Masked(t->sceneObject())) continue;
            labels.push_back({t, OnScreen(t->transform(), t->drawnBlock()), NameOf(t->sceneObject())});
        }
        return labels;
    }

    void Check(SceneObject* screen, const std::string& where) {
        SCOPED_TRACE(where);
        RenderSystem::Get().DrawFrame();
        std::vector<Label> labels = Labels(screen);
        EXPECT_FALSE(labels.empty());
        for (const Label& l : labels) {
            const UI::Rect rect = l.text->rectTransform()->rect();
            const UI::Rect& b = l.text->drawnBlock();
            // A pixel (two canvas units) of rounding.
            const float slack = 2.5f;
            EXPECT_TRUE(b.xMin() >= rect.xMin() - slack && b.xMax() <= rect.xMax() + slack &&
                        b.yMin() >= rect.yMin() - slack && b.yMax() <= rect.yMax() + slack)
                << "'" << l.text->text << "' leaves its box at " << l.path << ": drawn " << b.width << " x "
                << b.height << ", box " << rect.width << " x " << rect.height;
            // A text made smaller to fit is as large as fits: it fills its box one way.
            if (l.text->fitInBox && l.text->drawnSize() < l.text->fontSize) {
                EXPECT_TRUE(b.width >= 0.8f * rect.width || b.height >= 0.6f * rect.height)
                    << "'" << l.text->text << "' is smaller than its box needs at " << l.path << ": drawn "
                    << b.width << " x " << b.height << " at size " << l.text->drawnSize() << ", box "
                    << rect.width << " x " << rect.height;
            }
            const Vector2 screenSize = UI::Canvas::ScreenSize();
            EXPECT_TRUE(l.block.x0 >= kMargin && l.block.y0 >= kMargin &&
                        l.block.x1 <= screenSize.x - kMargin && l.block.y1 <= screenSize.y - kMargin)
                << "'" << l.text->text << "' is within " << kMargin << " px of the screen's side at "
                << l.path << ": " << l.block.Text();
        }
        // The logo's two words are one drawing, stacked on purpose.
        auto inLogo = [&](const Label& l) {
            const SceneObject* logo = menu->_logoImg ? menu->_logoImg->sceneObject() : nullptr;
            for (const SceneObject* o = l.text->sceneObject(); o; o = o->parent())
                if (o == logo) return true;
            return false;
        };
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                if (!inLogo(labels[i]) || !inLogo(labels[j])) {
                    EXPECT_FALSE(labels[i].block.Overlaps(labels[j].block, 1.0f))
                        << "'" << labels[i].text->text << "' " << labels[i].path << " "
                        << labels[i].block.Text() << " overlaps '" << labels[j].text->text << "' "
                        << labels[j].path << " " << labels[j].block.Text();
                }
    }

    // The logo's shapes stay clear of the shop's caption.
    void CheckLogoAndShop(const std::string& where) {
        SCOPED_TRACE(where);
        auto* caption = menu->_shopButton->transform()->Find("Caption");
        ASSERT_NE(caption, nullptr);
        auto* label = caption->sceneObject()->GetComponent<UI::Text>();
        Box shop = OnScreen(caption, label->drawnBlock());
        auto* logo = menu->_logoImg.Get();
        ASSERT_NE(logo, nullptr);
        for (UI::Graphic* g : logo->sceneObject()->GetComponentsInChildren<UI::Graphic>()) {
            if (!g->isActiveAndEnabled()) continue;
            UI::Rect r = g->rectTransform()->rect();
            if (auto* text = dynamic_cast<UI::Text*>(g)) r = text->drawnBlock();
            Box part = OnScreen(g->transform(), r);
            EXPECT_FALSE(part.Overlaps(shop, 0.0f)) << NameOf(g->sceneObject()) << " " << part.Text()
                                                    << " covers the shop caption " << shop.Text();
        }
    }

    template <class T>
    T* Show(eUIName name, const UIArgs& args = {}) {
        auto* screen = dynamic_cast<T*>(CanvasManager::Instance()->Push(name, args));
        EXPECT_NE(screen, nullptr);
        Frames(60);  // past the open animation
        return screen;
    }
};

}  // namespace

// At the logical size, and in a window that scales it by an odd factor.
INSTANTIATE_TEST_SUITE_P(WindowSizes, TextLayoutTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{400, 700}), [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

TEST_P(TextLayoutTest, EveryScreenFitsItsTextsInEveryLanguage) {
    data->SetListScoreRank({2480, 1200, 300});
    Open();
    FinishLoading();
    const LanguageResources& languages = LanguageChoice::Resources();
    ASSERT_EQ(languages.listLanguage.size(), 7u);
    for (int id = 0; id < int(languages.listLanguage.size()); ++id) {
        const std::string language = languages.GetLanguageName(id);
        LanguageChoice::Choose(id);
        Frames(5);
        SceneObject* home = menu->_homeObject.Get();
        ASSERT_TRUE(home->activeSelf());
        Check(home, language + " home");
        CheckLogoAndShop(language + " home");

        auto* settings = Show<SettingPopup>(eUIName::SettingPopup);
        Check(settings->sceneObject(), language + " settings");
        settings->Pop();
        auto* rank = Show<RankPopup>(eUIName::RankPop, MakeUIArgs(false));
        Check(rank->sceneObject(), language + " rank");
        rank->Pop();
        auto* rate = Show<RatePopup>(eUIName::RatePopup);
        Check(rate->sceneObject(), language + " rate");
        rate->Pop();
        auto* mode = Show<NewModePopup>(eUIName::NewModePopup);
        Check(mode->sceneObject(), language + " new mode");
        mode->Pop();
        Frames(30);

        // The first game's hint over the board's screen, then the screen alone.
        data->SetShowTutorial(false);
        menu->PlayClick(true);
        Frames(40);
        Check(menu->_tutObj.Get(), language + " hint");
        Check(GameplayMenu::Instance()->sceneObject(), language + " game");
        // A lost game with a new best: the popup once its buttons are in.
        flow->AddScore(5000);
        flow->isHighScore = true;
        auto* lose = Show<LosePopup>(eUIName::LosePopup);
        Frames(300);
        EXPECT_TRUE(lose->ButtonsReady());
        Check(lose->sceneObject(), language + " loss");
        CanvasManager::Instance()->Pop(eUIType::Popup);  // the loss popup and the rating it opened
        Frames(30);
        menu->GoHome();
        Frames(30);
    }
}
