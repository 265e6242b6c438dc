#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "services/promo/MoregameInfor.h"

namespace Ombrix::Engine::UI {
class RectTransform;
class ScrollRect;
}  // namespace Ombrix::Engine::UI

class MoregameScrollSlotController;

// The win screen's scrolling row of the studio's other games: one slot per offered game whose icon has
// arrived when the row starts (it is built once), shown only when the tuning turns it on.
class MoregameScrollController : public Ombrix::Engine::Component {
public:
    static constexpr float kSpacing = 30.0f;

    // The row under `parent`, centred at `position`, `size` across.
    static MoregameScrollController* Build(Ombrix::Engine::UI::RectTransform* parent,
                                           Ombrix::Engine::Vector2 anchor, Ombrix::Engine::Vector2 position,
                                           Ombrix::Engine::Vector2 size);

    Ombrix::Engine::Ref<Ombrix::Engine::UI::ScrollRect> scrollRect;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::RectTransform> contentRect;
    // The manager's list itself, not a copy; null before Init.
    const std::vector<MoregameInfor>* moregameInfos = nullptr;
    std::vector<Ombrix::Engine::Ref<MoregameScrollSlotController>> listMoregameScrollSlotControl;

    void Init();

protected:
    void Start() override;
};
