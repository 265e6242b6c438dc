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

    // Builds the promotion on the top layer of the screens; null when there is no screen stack.
    static MoreGameFullManager* CreateOnTop();
    // Builds the promotion onto a fresh object (its layouts inactive).
    static MoreGameFullManager* Build(Ombrix::Engine::SceneObject& root);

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
};
