#pragma once

#include "data/ThemeInfo.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::Engine::UI {
class Button;
class Image;
}  // namespace Ombrix::Engine::UI

// One theme in the skin popup's list: two fruits in its skin on a card that is grey with a lock while the
// skin is not owned, framed when chosen and tagged while worn.
class SkinShopSlotController : public Ombrix::Engine::Component {
public:
    AThemeData themeData;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> mainBtn;
    Ombrix::Engine::Ref<Ombrix::Engine::SkeletonGraphic> fruit1Skeleton, fruit2Skeleton;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> boxImg;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> boxSelectObj, selectUnlockTagObj, lockTagObj;

    int IdSkin() const { return themeData.idThemeInSkinFile; }
    int LevelUnlock() const { return themeData.levelUnlock; }
    bool Owned() const;
    bool Worn() const;

    void SetupData(const AThemeData& data);
    // The card's look: owned or not, worn or not, chosen or not.
    void UpdateUI(bool chosen);
};
