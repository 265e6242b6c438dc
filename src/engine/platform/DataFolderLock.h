#pragma once

#include <string>

namespace Ombrix::Engine {

// One game per data folder at a time: an exclusive lock (flock) on a file in the folder, held until the
// process ends.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "game.lock";

    enum class Result { Held, Busy, Unavailable };
    // Takes the lock of `folder`. Busy: another process holds it. Unavailable: the lock file cannot be made
    // (a folder that cannot be written); `error` says why in both cases.
    static Result Acquire(const std::string& folder, std::string& error);
    // Lets go of the lock this process holds (tests).
    static void Release();
};

}  // namespace Ombrix::Engine
