// The tuning parser: the first byte picks one of the remote records, the rest is that record's JSON text,
// read as the game reads a fetched or cached value.
#include <cstdlib>
#include <functional>

#include "FuzzInput.h"
#include "data/tuning/RemoteTuning.h"

namespace {
template <class Record>
void Read(const nlohmann::json& json) {
    try {
        Record record = json.get<Record>();
        nlohmann::json back = record;
        (void)back.dump();
    } catch (const std::exception&) {
    }
}

using Reader = void (*)(const nlohmann::json&);
const Reader kReaders[] = {
    Read<ApiInfor>,
    Read<StoreConfig>,
    Read<GameRemote>,
    Read<SkinConfig>,
    Read<IAPConfig>,
    Read<AdsConfig>,
    Read<ListTimeResourceStats>,
    Read<VictoryConfig>,
    Read<LoseConfig>,
    Read<ItemBoosterConfig>,
    Read<LevelDataRemote>,
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Reader read = kReaders[data[0] % (sizeof kReaders / sizeof kReaders[0])];
    auto json = nlohmann::json::parse(FuzzInput::Text(data + 1, size - 1), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return 0;
    read(json);
    return 0;
}
