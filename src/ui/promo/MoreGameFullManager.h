#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "services/promo/MoregameFullView.h"
#include "services/promo/MoregameInfor.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::Engine::UI {
class Button;
class Image;
}  // namespace Ombrix::Engine::UI

// The full-screen promotion of one game: its picture in a portrait or a landscape frame, a download button
// that opens the game's link, and a close button that appears after kCloseDelaySeconds of game time.
class MoreGameFullManager : public Ombrix::Engine::Component, public MoregameFullView {
public:
    template <class T>
    using Ref = Ombrix::Engine::Ref<T>;

    static constexpr float kCloseDelaySeconds = 3.0f;
    // Over the screens and the toasts, under the ad covers.
    static constexpr int kSortingOrder = 250;

    // The promotion on a canvas of its own under `parent` (it outlives scene changes with it).
    static MoreGameFullManager* Create(Ombrix::Engine::SceneObject& parent);
    // Builds the promotion onto a fresh object (its layouts inactive).
    static MoreGameFullManager* Build(Ombrix::Engine::SceneObject& root);

    // The promotion on the screen, or null.
    static MoreGameFullManager* Showing() { return showing_.Get(); }
    // Its close button once it has appeared, else null.
    Ombrix::Engine::UI::Button* CloseButtonShown() const;

    MoregameInfor Infor;
    Ref<Ombrix::Engine::UI::Image> ImgLandscape, ImgPortrait;
    Ref<Ombrix::Engine::SceneObject> closeBtn;
    Ref<Ombrix::Engine::SceneObject> landscapeContent, portraitContent;
    std::function<void(bool)> moreGameCallBack;

    void ShowMoregame(const MoregameInfor& info, Ombrix::Engine::Texture texture,
                      std::function<void(bool)> action, bool forceFirstTime, bool isPortrait) override;
    void ButtonCloseClick();
    void ButtonDownloadClick();

protected:
    void OnEnable() override;

private:
    static inline Ombrix::Engine::Ref<MoreGameFullManager> showing_;
};
