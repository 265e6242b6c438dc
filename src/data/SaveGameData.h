#pragma once

#include <utility>

#include "data/SaveUtility.h"
#include "data/eData.h"

struct DataField;

namespace Ombrix::SaveData {

// The player data model's way to the save files.
class SaveGameData {
public:
    template <class T>
    static void SaveData(eData key, T value) {
        SaveUtility<T>().SaveData(key, std::move(value));
    }

    // `variable`'s current content is the default.
    template <class T>
    static void LoadData(eData key, T& variable) {
        SaveUtility<T>().LoadData(key, variable);
    }

    // Waits until every stored value is on disk; failed writes are logged.
    static void Flush() { SaveFiles::Flush(); }

    // Resets `data` to a fresh record and loads every key into it in ascending key order.
    static void LoadAllData(DataField& data);
};

}  // namespace Ombrix::SaveData
