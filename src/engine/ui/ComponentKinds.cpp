/*
 * Sorts components into groups, masks and graphics by casting, and remembers the answer per class
 * in a static table; an object's kinds are the union over its components. The table is shared and
 * unlocked, so calls belong on one thread.
 */
#include "engine/ui/ComponentKinds.h"

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace Ombrix::Engine::UI {

ComponentKinds ComponentKinds::Of(const Component& component) {
    // Direct-mapped by class: a class whose slot another took is cast again.
    struct Slot {
        const std::type_info* type = nullptr;
        ComponentKinds kinds;
    };
    static std::array<Slot, 256> slots;
    const std::type_info* type = &typeid(component);
    // Drops the low address bits, which alignment makes much alike, to spread the classes: 0x1000
    // and 0x1010 land in slots 0 and 1.
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) % slots.size()];
    if (slot.type != type) {
        slot.type = type;
        // The order must match the fields: group, mask, graphic.
        slot.kinds = {dynamic_cast<const CanvasGroup*>(&component) != nullptr,
                      dynamic_cast<const RectMask*>(&component) != nullptr,
                      dynamic_cast<const Graphic*>(&component) != nullptr};
    }
    return slot.kinds;
}

ComponentKinds ComponentKinds::On(const SceneObject& object) {
    ComponentKinds kinds;
    for (const auto& c : object.components()) {
        ComponentKinds k = Of(*c);
        kinds.group = kinds.group || k.group;
        kinds.mask = kinds.mask || k.mask;
        kinds.graphic = kinds.graphic || k.graphic;
    }
    return kinds;
}

}  // namespace Ombrix::Engine::UI
