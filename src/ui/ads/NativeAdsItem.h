#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "services/analytics/AnalyticID.h"

namespace Ombrix::Engine {
class SceneObject;
namespace UI {
class Image;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Ombrix::Engine

// A native ad panel on a screen: each time it is shown it waits for the loader's ad and fills in the
// icon, headline, call to action, advertiser and AdChoices mark, then asks for the next ad for its place.
// Where native ads are not allowed yet its panel stays hidden. On the development host it shows a placeholder
// of our own, marked "Ad". Its pictures take no touches, so it never catches a tap meant for the game.
class NativeAdsItem : public Ombrix::Engine::Component {
public:
    using LocationTracking = Ombrix::Analytics::AnalyticID::LocationTracking;
    static constexpr const char* kPlaceholderHeadline = "Your game could be here";
    static constexpr const char* kPlaceholderCallToAction = "Learn more";
    static constexpr const char* kPlaceholderAdvertiser = "Development placeholder";

    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> adNativePanel;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> adIcon;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> adImageContent;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> adChoices;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> adHeadline;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> adCallToAction;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> adAdvertiser;
    LocationTracking location = LocationTracking::main_menu;

    // A panel of `size` canvas units at `position` from `anchor` of `parent`, for ads of `where`.
    static NativeAdsItem* Build(Ombrix::Engine::UI::RectTransform* parent, Ombrix::Engine::Vector2 anchor,
                                Ombrix::Engine::Vector2 position, Ombrix::Engine::Vector2 size,
                                LocationTracking where);

    void OnEnable() override;
    bool Filled() const { return filled_; }

private:
    static Ombrix::Engine::Routine WaitForAd(NativeAdsItem* self);
    void Fill();

    bool filled_ = false;
};
