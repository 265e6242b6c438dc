/*
 * Builds one pressable row of a language list and keeps its tick and face colour in step with the
 * current language. Build creates the widgets and stores references to them, Init later binds the
 * row to a language id, and the click listener added in Start passes that id to LanguageChoice. A
 * press does not repaint the row here; the owner of the list calls RefreshSelected when the
 * language changes. Widget references are tested before use, so a row with missing parts still
 * works in part.
 */
#include "ui/settings/LanguageItemSettingController.h"

#include <cctype>

#include "data/LanguageResources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/kit/LanguageChoice.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using F = UIFactory;
using P = UIPalette;
using W = SettingWidgets;

void LanguageItemSettingController::Init(int32_t id) {
    IdLanguage = id;
    const LanguageResources& resources = LanguageChoice::Resources();
    LanguageName = resources.GetLanguageName(id);
    if (UI::Text* text = _languageText.Get()) {
        // With a Localize on the label the name goes in as its term; only a label without one is
        // written directly.
        if (auto* localize = text->sceneObject()->GetComponent<UI::Localize>())
            localize->SetTerm(LanguageName);
        else
            text->text = LanguageName;
    }
    if (UI::Text* flag = _flagText.Get()) {
        // The bounds test comes before the size_t cast, so a negative id or one past the list
        // gives an empty code instead of an out-of-range read: with 3 languages, ids 0 to 2 pass.
        std::string code =
            id >= 0 && id < int(resources.listLanguage.size()) ? resources.listLanguage[size_t(id)].flag : "";
        // toupper is defined only for unsigned char values and EOF, so a negative char has to be
        // cast first.
        for (char& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));
        flag->text = code;
    }
    // Has to follow the assignment of IdLanguage, which IsSelected compares with the current
    // language.
    RefreshSelected();
}

bool LanguageItemSettingController::IsSelected() const {
    return LanguageChoice::Current() == IdLanguage;
}

void LanguageItemSettingController::RefreshSelected() {
    bool selected = IsSelected();
    if (SceneObject* tick = _languageSelected.Get()) tick->SetActive(selected);
    // The size test covers index 1 as well as 0; with fewer than two colours the face keeps its
    // own while the tick still follows.
    if (UI::Image* face = _face.Get(); face && _languageColors.size() >= 2)
        face->color = _languageColors[selected ? 1 : 0];
}

void LanguageItemSettingController::OnClick() {
    LanguageChoice::Choose(IdLanguage);
}

void LanguageItemSettingController::Start() {
    // Connects once: a second run would add another listener, and one press would then choose
    // twice.
    if (connected_) return;
    connected_ = true;
    if (UI::Button* b = _languageButton.Get()) b->onClick.AddListener([this] { OnClick(); });
}

LanguageItemSettingController* LanguageItemSettingController::Build(UI::RectTransform* parent, float width,
                                                                    float y) {
    // The anchor is the parent's top-left corner and the position is the row's centre: width 800
    // and y 112 put it at (400, -168). The row is 12 shorter than kHeight, which leaves a gap
    // between rows stacked kHeight apart.
    auto* root = F::Rect("LanguageItem", parent, {0.0f, 1.0f}, {width * 0.5f, -y - kHeight * 0.5f},
                         {width, kHeight - 12.0f});
    UI::Image* face = F::Shape(root, UI::ImageShape::RoundedRect, P::creamLight, 30.0f, 5.0f, P::creamShade);
    auto* item = root->sceneObject()->AddComponent<LanguageItemSettingController>();
    item->_face = face;
    item->_languageColors = {P::creamLight, Color::FromHex(0xFFE7C2)};

    auto* badge = F::Rect("Flag", root, {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 80.0f});
    F::Shape(badge, UI::ImageShape::Circle, P::peach, 0.0f, 5.0f, P::peachDeep)->raycastTarget = false;
    item->_flagText = F::Label(F::Fill("Code", badge), "", 32.0f, P::white, P::peachDeep, 4.0f);

    auto* name = F::Fill("Name", root);
    name->SetOffsetMin({130.0f, 0.0f});
    name->SetOffsetMax({-110.0f, 0.0f});
    item->_languageText =
        W::Caption(name, "English", 46.0f, P::textDark, P::white, 0.0f, UI::TextAnchor::MiddleLeft);

    auto* tick = F::Rect("Selected", root, {1.0f, 0.5f}, {-62.0f, 0.0f}, {70.0f, 70.0f});
    F::Shape(tick, UI::ImageShape::Circle, P::leaf, 0.0f, 5.0f, Color::FromHex(0x4E8A34))->raycastTarget =
        false;
    W::CheckIcon(tick, 62.0f, P::white);
    // The whole tick object is kept, so switching it shows or hides the disc and the check mark
    // together.
    item->_languageSelected = tick->sceneObject();

    auto* button = root->sceneObject()->AddComponent<UI::Button>();
    button->targetGraphic = face;
    button->pressScale = 0.97f;
    item->_languageButton = button;
    return item;
}
