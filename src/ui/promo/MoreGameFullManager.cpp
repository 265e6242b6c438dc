/*
 * Puts up a full-screen promotion and reports back when the player closes it. Build assembles both
 * layouts and the close button with the root inactive; activation runs OnEnable, which hides the
 * close button and starts the routine that brings it back. ShowMoregame stores the promotion's
 * data and callback and turns on the layout that fits. Download taps pass the stored Infor to
 * MoregameManager and leave the promotion up, while closing runs the callback and destroys the
 * object.
 */
#include "ui/promo/MoreGameFullManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/promo/MoregameManager.h"
#include "ui/home/HomeMenuArt.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using UI::ImageShape;
using UI::RectTransform;
using F = UIFactory;
using P = UIPalette;

namespace {
Routine ShowCloseLater(Ref<SceneObject> button) {
    // The wait runs on game time, so it does not advance while the time scale is 0. The Ref is
    // asked again afterwards because the button may be gone by then.
    co_await WaitForSeconds{MoreGameFullManager::kCloseDelaySeconds};
    if (SceneObject* close = button.Get()) close->SetActive(true);
}

// One layout: the picture (a tap on it downloads too) and a download button below it.
SceneObject* BuildContent(RectTransform* screen, MoreGameFullManager& manager, const char* name,
                          Vector2 pictureSize, Ref<UI::Image>& picture) {
    auto* content = F::Fill(name, screen);
    auto* frame = F::Panel("Frame", content, {0.5f, 0.5f}, {0.0f, 60.0f},
                           {pictureSize.x + 36.0f, pictureSize.y + 36.0f}, P::cream, 40.0f, 8.0f, P::wood);
    auto* image = F::Shape(F::Fill("Picture", frame->rectTransform(), 18.0f), ImageShape::Rect, P::white);
    image->preserveAspect = true;
    auto* tap = image->sceneObject()->AddComponent<UI::Button>();
    // The manager sits on the root above this button, so the plain reference lasts as long as the
    // button does.
    tap->onClick.AddListener([&manager] { manager.ButtonDownloadClick(); });
    picture = image;
    // The button follows the picture's height: for 540 its centre is at 60 - 270 - 140 = -350, for
    // 1350 at -755. Either way its top edge is 47 units below the frame.
    auto* download = HomeMenuArt::PillButton(
        "Download", content, {0.5f, 0.5f}, {0.0f, 60.0f - pictureSize.y / 2 - 140.0f}, {520.0f, 150.0f},
        Color::FromHex(0x79C75A), Color::FromHex(0x3E8A36), "PLAY", 70.0f);
    download->onClick.AddListener([&manager] { manager.ButtonDownloadClick(); });
    content->sceneObject()->SetActive(false);
    return content->sceneObject();
}
}  // namespace

MoreGameFullManager* MoreGameFullManager::Create(SceneObject& parent) {
    SceneObject* root = UI::RectTransform::Create("MoregameFull", parent.transform())->sceneObject();
    root->AddComponent<UI::Canvas>()->SetSorting("Default", kSortingOrder);
    root->AddComponent<UI::CanvasScaler>();
    return Build(*root);
}

MoreGameFullManager* MoreGameFullManager::Build(SceneObject& root) {
    // Built inactive, so that the first activation finds the close button.
    const bool active = root.activeSelf();
    root.SetActive(false);
    auto* screen = root.UseTransform<RectTransform>();
    screen->Stretch();
    auto* manager = root.AddComponent<MoreGameFullManager>();
    F::Shape(F::Fill("Dim", screen), ImageShape::Rect, P::dim);
    manager->landscapeContent =
        BuildContent(screen, *manager, "Landscape", {960.0f, 540.0f}, manager->ImgLandscape);
    manager->portraitContent =
        BuildContent(screen, *manager, "Portrait", {760.0f, 1350.0f}, manager->ImgPortrait);
    auto* close =
        F::RoundButton("Close", screen, {1.0f, 1.0f}, {-110.0f, -110.0f}, 120.0f, P::peachDeep, P::woodDark);
    F::CrossIcon(F::IconOf(close), 56.0f, P::white);
    close->onClick.AddListener([manager] { manager->ButtonCloseClick(); });
    manager->closeBtn = close->sceneObject();
    // An active root gets its first OnEnable here, with closeBtn already set; an inactive one
    // waits for whoever activates it.
    root.SetActive(active);
    return manager;
}

void MoreGameFullManager::OnEnable() {
    if (!closeBtn) return;
    closeBtn->SetActive(false);
    StartRoutine(ShowCloseLater(closeBtn));
}

void MoreGameFullManager::ShowMoregame(const MoregameInfor& info, Texture texture,
                                       std::function<void(bool)> action, bool forceFirstTime,
                                       bool isPortrait) {
    Infor = info;
    showing_ = this;
    // A stopped game clock would keep the close button from appearing, so the scale goes back to
    // 1.
    if (forceFirstTime) Time::timeScale = 1.0f;
    moreGameCallBack = std::move(action);
    auto* screen = dynamic_cast<RectTransform*>(sceneObject()->transform());
    const UI::Rect area = screen ? screen->rect() : UI::Rect{};
    // The portrait layout needs a screen no wider than it is high: 1080 x 1920 takes it, while
    // 1920 x 1080 falls back to landscape even with isPortrait true.
    const bool portrait = isPortrait && area.width <= area.height;
    SceneObject* content = portrait ? portraitContent.Get() : landscapeContent.Get();
    UI::Image* image = portrait ? ImgPortrait.Get() : ImgLandscape.Get();
    if (content) content->SetActive(true);
    if (image) image->sprite = texture;
}

UI::Button* MoreGameFullManager::CloseButtonShown() const {
    SceneObject* close = closeBtn.Get();
    return close && close->activeInHierarchy() ? close->GetComponent<UI::Button>() : nullptr;
}

void MoreGameFullManager::ButtonCloseClick() {
    // The callback runs first, while the promotion still exists, and receives true.
    if (moreGameCallBack) moreGameCallBack(true);
    SceneObject::Destroy(sceneObject());
}

void MoreGameFullManager::ButtonDownloadClick() {
    if (MoregameManager* manager = MoregameManager::Instance()) manager->OnClick(Infor);
}
