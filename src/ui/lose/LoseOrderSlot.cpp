/*
 * Sets the slot's icon, current count and total in one call.
 */
#include "ui/lose/LoseOrderSlot.h"

void LoseOrderSlot::Set(int fruit, int current, int total) {
    SetIconFruit(fruit);
    currentFruit = current;
    SetTotalFruit(total);
}
