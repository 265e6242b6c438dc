#pragma once

#include <functional>

#include "data/ItemResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine::UI {
class Image;
class RectTransform;
class Text;
}  // namespace Ombrix::Engine::UI

// A pooled flying reward icon (pool kind ItemShowUIPrefab) or reward row (ItemRewardUIShow): a coloured
// token with an optional value text. Deactivating it returns it to the pool.
class ItemShowUIController : public Ombrix::Engine::Component {
public:
    ItemResourceType itemResourceType = ItemResourceType::Coin;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::RectTransform> rectTrans;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> displayImage;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> innerImage;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> valueText;

    // The pooled templates "Pool/ItemShowUIPrefab", "Pool/ItemRewardUIShow" and "Pool/ItemShowSpritePrefab".
    static void RegisterPrefabs();

    // The token's colours for a kind (gold coin, blue diamond, cream booster).
    void SetIcon(ItemResourceType type);
    // Grows a little and fades out, then MoveDone; without `effectMoveDone`, MoveDone at once.
    void SetEffectMoveDone(float endScale, float plusValue, bool effectMoveDone);
    void FadeInEffect(float time);
    void MoveDone();

protected:
    void OnDisable() override;
};
