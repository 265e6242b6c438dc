/*
 * Loads the player record; the reset first supplies the defaults for missing keys.
 */
#include "data/SaveGameData.h"

#include "data/DataField.h"

namespace Ombrix::SaveData {

void SaveGameData::LoadAllData(DataField& data) {
    data = DataField();
    data.VisitKeys([](eData key, auto& field) { LoadData(key, field); });
}

}  // namespace Ombrix::SaveData
