#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Ombrix::Engine {
class SceneObject;
}
namespace Ombrix::Engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Ombrix::Engine::UI

// One row of the settings popup's language list: the language's name and a tick on the chosen one.
// Pressing it chooses the row's language.
class LanguageItemSettingController : public Ombrix::Engine::Component {
public:
    static constexpr float kHeight = 112.0f;

    int32_t IdLanguage = 0;
    std::string LanguageName;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> _languageText;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Button> _languageButton;
    Ombrix::Engine::Ref<Ombrix::Engine::SceneObject> _languageSelected;
    // The row's face: [0] normally, [1] on the chosen language.
    std::vector<Ombrix::Engine::Color> _languageColors;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Image> _face;
    Ombrix::Engine::Ref<Ombrix::Engine::UI::Text> _flagText;

    // Shows language `id` of the configuration's list.
    void Init(int32_t id);
    // The tick and the face follow the current language.
    void RefreshSelected();
    bool IsSelected() const;
    void OnClick();

    // A row of `width` at the top-left of `parent`, `y` below its top edge.
    static LanguageItemSettingController* Build(Ombrix::Engine::UI::RectTransform* parent, float width,
                                                float y);

protected:
    void Start() override;

private:
    bool connected_ = false;
};
