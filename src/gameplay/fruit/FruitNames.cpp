/*
 * Builds skin names without padding: id 7 gives "S7", 12 gives "S12".
 */
#include "gameplay/fruit/FruitNames.h"

std::string SkinName(int32_t skinId) {
    std::string name = std::to_string(skinId);
    name.insert(name.begin(), 'S');
    return name;
}
