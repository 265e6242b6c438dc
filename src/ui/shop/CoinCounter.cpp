/*
 * Builds a capsule that shows the coin balance: a coin icon, an amount text and, on request, a
 * plus button for the shop. TextData is set to the coin type and given the label to write to,
 * while the CurrencyManager on the holder gets the coin and the button. The caller receives that
 * manager and attaches what a press does, as no click handler is added here.
 */
#include "ui/shop/CoinCounter.h"

#include "data/ItemResourceType.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/effects/ItemFlightTarget.h"
#include "ui/boosters/BoosterArt.h"
#include "ui/kit/CurrencyManager.h"
#include "ui/kit/TextData.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;

CurrencyManager* CoinCounter::Build(UI::RectTransform* parent, Vector2 anchor, Vector2 position,
                                    bool opensShop) {
    UI::Image* face = F::Panel("CoinCounter", parent, anchor, position, {kWidth, kHeight},
                               P::woodDark.WithAlpha(0.85f), kHeight * 0.5f, 5.0f, P::wood, 6.0f);
    auto* rect = face->rectTransform();
    SceneObject* holder = F::HolderOf(face);
    auto* coin =
        F::Rect("Coin", rect, {0.0f, 0.5f}, {kHeight * 0.42f, 0.0f}, {kHeight * 1.05f, kHeight * 1.05f});
    BoosterArt::Coin(coin, kHeight * 1.05f);
    // Without the plus the amount sits 30 right of centre, away from the coin; with it, only 4, to
    // fit between the two.
    auto* amount =
        F::Rect("Amount", rect, {0.5f, 0.5f}, {opensShop ? 4.0f : 30.0f, 0.0f}, {150.0f, kHeight * 0.8f});
    UI::Text* label = F::Label(amount, "0", 48.0f, P::white, P::woodDark, 5.0f);
    // Keeps long amounts within the width of 150.
    label->shrinkToWidth = true;
    auto* data = amount->sceneObject()->AddComponent<TextData>();
    data->textType = TextData::TextType::Coin;
    data->txtOut = Ref<UI::Text>(label);
    auto* manager = holder->AddComponent<CurrencyManager>();
    manager->posCoin = Ref<SceneObject>(coin->sceneObject());
    ItemFlightTarget::Mark(*coin->sceneObject(), ItemResourceType::Coin);
    if (opensShop) {
        auto* plus =
            F::Rect("Plus", rect, {1.0f, 0.5f}, {-kHeight * 0.42f, 0.0f}, {kHeight * 0.7f, kHeight * 0.7f});
        F::Shape(plus, UI::ImageShape::Circle, P::leaf, 0.0f, 4.0f, Color::White())->raycastTarget = false;
        F::Label(F::Fill("Text", plus), "+", 50.0f, P::white, Color::FromHex(0x4E8A34), 4.0f);
        // The face takes presses for the button; without opensShop, no button is made and
        // coinButton is not set here.
        face->raycastTarget = true;
        auto* button = holder->AddComponent<UI::Button>();
        button->targetGraphic = face;
        manager->coinButton = Ref<UI::Button>(button);
    }
    return manager;
}
