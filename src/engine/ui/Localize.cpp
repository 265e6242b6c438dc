/*
 * Writes a term's translation into the object's Text, again whenever the term, a parameter or the
 * language changes. The callback added in Awake captures this object, so OnDestroy must remove it
 * before the object goes.
 */
#include "engine/ui/Localize.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Ombrix::Engine::UI {

void Localize::SetTerm(const std::string& term) {
    term_ = term;
    Refresh();
}

void Localize::SetParameter(const std::string& name, const std::string& value) {
    // The search keeps each name once, in order of first use.
    for (auto& [key, current] : params_) {
        if (key == name) {
            current = value;
            Refresh();
            return;
        }
    }
    params_.emplace_back(name, value);
    Refresh();
}

std::string Localize::Translated() const {
    return Localization::Translate(term_, params_);
}

void Localize::Refresh() {
    if (term_.empty()) return;
    if (Text* text = sceneObject()->GetComponent<Text>()) text->text = Translated();
}

void Localize::Awake() {
    listener_ = Localization::AddListener([this] { Refresh(); });
}

void Localize::OnEnable() {
    Refresh();
}

void Localize::OnDestroy() {
    Localization::RemoveListener(listener_);
    listener_ = 0;
}

}  // namespace Ombrix::Engine::UI
