#pragma once

#include "ui/kit/FruitTargetUI.h"

// One order of a lost level on the loss popup: the fruit's icon, "current/total" and a plate that reads
// done or failed.
class LoseOrderSlot : public FruitTargetUI {
public:
    void Set(int fruit, int current, int total);
};
