// The save decoder: the first byte picks one of the player's keys, the rest is that key's file once
// unscrambled (scrambling is a reversible XOR, so every plain text can reach the decoder), turned back into
// the key's value.
#include <cstdlib>
#include <fstream>

#include "FuzzInput.h"
#include "data/DataField.h"
#include "data/SaveUtility.h"

using namespace Ombrix::SaveData;

// With ORCHARD_FUZZ_WRITE_SEEDS=DIR set, writes each key's default as stored into DIR: the seed corpus.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::QuietLog();
    if (const char* folder = std::getenv("ORCHARD_FUZZ_WRITE_SEEDS")) {
        DataField defaults;
        int index = 0;
        defaults.VisitKeys([&](eData key, auto& field) {
            using T = std::decay_t<decltype(field)>;
            std::ofstream(std::string(folder) + "/" + std::string(ToString(key)) + ".json", std::ios::binary)
                << char(index++) << SaveUtility<T>::ToJson(field);
        });
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzInput::Text(data + 1, size - 1);
    DataField fields;
    int index = 0;
    const int wanted = data[0];
    int keys = 0;
    fields.VisitKeys([&](eData, auto&) { ++keys; });
    fields.VisitKeys([&](eData, auto& field) {
        if (index++ != wanted % keys) return;
        using T = std::decay_t<decltype(field)>;
        T value{};
        std::string error;
        if (SaveUtility<T>::FromJson(text, value, error)) {
            // What was read writes back and reads again to the same text.
            std::string again = SaveUtility<T>::ToJson(value);
            T second{};
            if (!SaveUtility<T>::FromJson(again, second, error)) std::abort();
            if (SaveUtility<T>::ToJson(second) != again) std::abort();
        }
    });
    return 0;
}
