// The tuning parser: the first byte picks one of the remote keys, the rest is that key's value as fetched
// or cached, checked and read into its record as the game does before taking it.
#include <cstdlib>

#include "FuzzInput.h"
#include "data/tuning/RemoteTuning.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::vector<std::string>& keys = RemoteTuning::Keys();
    const std::string& key = keys[data[0] % keys.size()];
    RemoteTuning::CheckValue(key, FuzzInput::Text(data + 1, size - 1));
    return 0;
}
