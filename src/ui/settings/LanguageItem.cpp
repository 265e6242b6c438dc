/*
 * Shows one language as a tappable tile with a badge, a name and a tick on the current choice.
 * Build makes the tile and ties it to an index; Start hooks up the tap and the CheckLanguage
 * event. A tap only informs LanguageChoice and leaves the tick alone: each tile compares its own
 * index with the current choice in RefreshCheck, on the event and when it is enabled, so one event
 * can clear the old tick and set the new one.
 */
#include "ui/settings/LanguageItem.h"

#include <cctype>

#include "data/LanguageResources.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frame/EventDispatcherExtension.h"
#include "ui/kit/LanguageChoice.h"
#include "ui/kit/SettingWidgets.h"
#include "ui/kit/UIFactory.h"
#include "ui/kit/UIPalette.h"

using namespace Ombrix::Engine;
using Ombrix::EventDispatcherExtension;
using F = UIFactory;
using P = UIPalette;
using W = SettingWidgets;

void LanguageItem::RefreshCheck() {
    // OnEnable may run before Build has stored checkIcon, hence the null test.
    if (SceneObject* tick = checkIcon.Get()) tick->SetActive(LanguageChoice::Current() == index);
}

void LanguageItem::OnClick() {
    LanguageChoice::Choose(index);
}

void LanguageItem::CheckLanguageEventRegisterListener(Component*, const Ombrix::EventPayload*) {
    RefreshCheck();
}

void LanguageItem::Start() {
    if (UI::Button* b = languageButton.Get()) b->onClick.AddListener([this] { OnClick(); });
    EventDispatcherExtension::RegisterListener(this, EventID::CheckLanguage,
                                               &LanguageItem::CheckLanguageEventRegisterListener);
    listening_ = true;
    RefreshCheck();
}

void LanguageItem::OnEnable() {
    RefreshCheck();
}

void LanguageItem::OnDestroy() {
    // A tile destroyed before Start ran has registered nothing, so there is nothing to remove.
    if (!listening_) return;
    EventDispatcherExtension::RemoveListener(this, EventID::CheckLanguage,
                                             &LanguageItem::CheckLanguageEventRegisterListener);
    listening_ = false;
}

LanguageItem* LanguageItem::Build(UI::RectTransform* parent, Vector2 anchor, Vector2 position,
                                  int32_t index) {
    UI::Image* face = F::Panel("LanguageItem", parent, anchor, position, kSize, P::creamLight, 36.0f, 6.0f,
                               P::woodLight, 8.0f);
    auto* rect = face->rectTransform();
    SceneObject* holder = F::HolderOf(face);
    auto* item = holder->AddComponent<LanguageItem>();
    item->index = index;

    const LanguageResources& resources = LanguageChoice::Resources();
    std::string name = resources.GetLanguageName(index);
    // An index outside listLanguage leaves the badge without a code instead of reading past the
    // list.
    std::string code = index >= 0 && index < int(resources.listLanguage.size())
                           ? resources.listLanguage[size_t(index)].flag
                           : "";
    // A code such as "en" becomes "EN". The cast is needed because toupper is undefined for
    // negative char values other than EOF.
    for (char& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));

    auto* badge = F::Rect("Flag", rect, {0.5f, 1.0f}, {0.0f, -66.0f}, {92.0f, 92.0f});
    // Badge and tick take no raycasts, so a tap on them goes through to the tile's button.
    F::Shape(badge, UI::ImageShape::Circle, P::peach, 0.0f, 5.0f, P::peachDeep)->raycastTarget = false;
    F::Label(F::Fill("Code", badge), code, 36.0f, P::white, P::peachDeep, 4.0f);
    auto* caption = F::Rect("Name", rect, {0.5f, 0.0f}, {0.0f, 44.0f}, {kSize.x - 24.0f, 64.0f});
    W::Caption(caption, name, 38.0f, P::textDark, P::white, 0.0f);

    auto* tick = F::Rect("Check", rect, {1.0f, 1.0f}, {-22.0f, -22.0f}, {64.0f, 64.0f});
    F::Shape(tick, UI::ImageShape::Circle, P::leaf, 0.0f, 5.0f, Color::FromHex(0x4E8A34))->raycastTarget =
        false;
    W::CheckIcon(tick, 56.0f, P::white);
    item->checkIcon = tick->sceneObject();

    auto* button = holder->AddComponent<UI::Button>();
    button->targetGraphic = face;
    item->languageButton = button;
    return item;
}
