/*
 * Describes a fruit as a plain record whose field table names the members for saving and whose
 * equality test compares the same four.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "data/Quaternion.h"
#include "data/SaveJson.h"
#include "engine/core/Math.h"

namespace Ombrix::SaveData {

// One fruit of a saved board.
struct FruitData {
    int32_t id = 0;
    bool isSpawn = true;
    Engine::Vector2 curentTransform;
    Quaternion currentRotation;

    // Coordinates are compared exactly, with no tolerance, so 1.0 and 1.5 differ and so do 1.0 and
    // 1.0001.
    bool operator==(const FruitData& o) const {
        return id == o.id && isSpawn == o.isSpawn && curentTransform.x == o.curentTransform.x &&
               curentTransform.y == o.curentTransform.y && currentRotation == o.currentRotation;
    }

    // A new member has to be added here and in the equality test.
    static constexpr auto Fields() {
        return std::make_tuple(MakeField("id", &FruitData::id), MakeField("isSpawn", &FruitData::isSpawn),
                               MakeField("curentTransform", &FruitData::curentTransform),
                               MakeField("currentRotation", &FruitData::currentRotation));
    }
};

}  // namespace Ombrix::SaveData
