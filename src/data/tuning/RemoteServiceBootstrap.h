#pragma once

#include <functional>

// Makes sure the remote configuration service is ready before the first fetch, once per process. Callbacks
// that arrive while the check runs wait for it; later ones run at once.
class RemoteServiceBootstrap {
public:
    // Runs `callback` once the check has ended, whatever its result (a failed check is logged).
    static void CheckAndTryInit(std::function<void()> callback);
    static bool IsInitialized();
    // As in a new process (a second run in one process, tests).
    static void ResetToStart();
};
