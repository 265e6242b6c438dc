#pragma once

#include <memory>

#include "data/tuning/IAPConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine::UI {
class Text;
}

// A slot of the coin shop: its amount text and the shop's tuning record, read when the slot starts.
class ShopItemSlotBase : public Ombrix::Engine::Component {
public:
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> coinValueTxt;
    std::shared_ptr<IAPConfig> iapConfig;

    virtual void SetupStart();
    virtual void UpdateUI() {}

protected:
    void Start() override;
};
