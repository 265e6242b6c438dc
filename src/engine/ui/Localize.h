#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/locale/Localization.h"

namespace Ombrix::Engine::UI {

class Text;

// Keeps the Text on the same object showing a term in the current language, with named parameters.
// Redraws on every language change while the object exists. With no term set the text is left alone.
class Localize : public Component {
public:
    void SetTerm(const std::string& term);
    const std::string& Term() const { return term_; }
    // Sets (or replaces) a named parameter and redraws.
    void SetParameter(const std::string& name, const std::string& value);
    const LocalizationParams& Parameters() const { return params_; }
    // The text as it reads now.
    std::string Translated() const;
    void Refresh();

    void Awake() override;
    // Catches up with a language change made while the object was never woken.
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::string term_;
    LocalizationParams params_;
    int listener_ = 0;
};

}  // namespace Ombrix::Engine::UI
