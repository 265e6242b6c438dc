#pragma once

#include "gameplay/fruit/FruitInfo.h"

// The game's fruit catalogue, read from content once.
const FruitInfo& FruitCatalog();
