#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "services/promo/MoregameInfor.h"

namespace Ombrix::Engine::UI {
class Button;
class Image;
class RectTransform;
}  // namespace Ombrix::Engine::UI

// One game's icon in the win screen's row of the studio's games; a tap opens the game's link.
class MoregameScrollSlotController : public Ombrix::Engine::Component {
public:
    static constexpr float kSize = 170.0f;

    // A slot under `parent` at `position` (its centre); not yet given a game.
    static MoregameScrollSlotController* Create(Ombrix::Engine::UI::RectTransform* parent,
                                                Ombrix::Engine::Vector2 position);

    MoregameInfor info;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> iconImage;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> slotButton;

    // Shows the game's icon and reports the impression.
    void Init(const MoregameInfor& game);
    void SlotButtonClick();

protected:
    void Start() override;
};
