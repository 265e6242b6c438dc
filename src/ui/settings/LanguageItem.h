#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "frame/EventDispatcher.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::Engine::UI {
class Button;
class RectTransform;
}  // namespace Ombrix::Engine::UI

// A language tile with a fixed language: pressing it chooses that language; its tick shows while that
// language is the current one, following every CheckLanguage from its first frame until it is destroyed.
class LanguageItem : public Ombrix::Engine::Component {
public:
    static constexpr Ombrix::Engine::Vector2 kSize{240.0f, 200.0f};

    int32_t index = 0;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> languageButton;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> checkIcon;

    void RefreshCheck();
    void OnClick();
    void CheckLanguageEventRegisterListener(Ombrix::Engine::Component* sender,
                                            const Ombrix::EventPayload* payload);

    // The tile of language `index`, centred at `position` in `parent`.
    static LanguageItem* Build(Ombrix::Engine::UI::RectTransform* parent, Ombrix::Engine::Vector2 anchor,
                               Ombrix::Engine::Vector2 position, int32_t index);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};
