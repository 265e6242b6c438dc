#include "ui/lose/LoseOrderSlot.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/kit/UIPalette.h"

namespace {
// A colour per fruit kind for the slot's dot.
Ombrix::Engine::Color FruitColor(int id) {
    static constexpr unsigned kColors[] = {0xB23A8F, 0xEE3C48, 0x8E4FC9, 0xF7A531, 0xF26A3D, 0xE2262E,
                                           0xF5D547, 0xF7A8B8, 0xFFD34E, 0x9BCB4E, 0x3FA34D};
    if (id < 0 || id >= int(std::size(kColors))) return UIPalette::peach;
    return Ombrix::Engine::Color::FromHex(kColors[id]);
}
}  // namespace

void LoseOrderSlot::Set(int fruit, int current, int total) {
    idFruit = fruit;
    currentFruit = current;
    totalFruit = total;
    if (auto* dot = icon.Get()) dot->color = FruitColor(fruit);
    if (auto* text = progress.Get()) text->text = std::to_string(current) + "/" + std::to_string(total);
}

void LoseOrderSlot::SetSpriteInLose() {
    static constexpr Ombrix::Engine::Color kFail = Ombrix::Engine::Color::FromHex(0xF08A7E);
    static constexpr Ombrix::Engine::Color kDone = Ombrix::Engine::Color::FromHex(0x9BD37A);
    if (auto* plate = imgBGText.Get()) plate->color = IsDone() ? kDone : kFail;
}
