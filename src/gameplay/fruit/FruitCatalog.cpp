/*
 * The first call loads the catalogue; a failed load stays empty for the run.
 */
#include "gameplay/fruit/FruitCatalog.h"

const FruitInfo& FruitCatalog() {
    static const FruitInfo info = FruitInfo::Load();
    return info;
}
