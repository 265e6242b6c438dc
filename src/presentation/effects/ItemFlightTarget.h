#pragma once

#include "data/ItemResourceType.h"
#include "engine/core/Component.h"

// Marks a counter's icon as the place where flying rewards of its kind land. The counter shown last (the
// topmost screen's) is the one in use.
class ItemFlightTarget : public Ombrix::Engine::Component {
public:
    ItemResourceType itemResourceType = ItemResourceType::Coin;

    static ItemFlightTarget* Mark(Ombrix::Engine::SceneObject& object, ItemResourceType type);
    // The active target of the kind enabled most recently, or null.
    static ItemFlightTarget* Current(ItemResourceType type);

protected:
    void OnEnable() override;

private:
    uint64_t enabledOrder_ = 0;
};
