// The recording reader: any bytes as a --replay file; the events read are then played into the input queue.
#include <cstdlib>

#include "FuzzInput.h"
#include "app/InputRecording.h"
#include "engine/platform/Input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputRecording recording;
    std::string error;
    if (!recording.Parse(FuzzInput::Text(data, size), "fuzz", error)) {
        if (error.empty() || !recording.Finished()) std::abort();
        return 0;
    }
    for (int64_t frame = 0; frame < 4 && !recording.Finished(); ++frame) recording.InjectFrame(frame * 1000);
    Ombrix::Engine::Input::Reset();
    return 0;
}
