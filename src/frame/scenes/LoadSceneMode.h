#pragma once

// How a loaded scene meets the ones already there.
enum class LoadSceneMode {
    // Replaces every scene but the persistent one.
    Single = 0,
    // Goes beside the loaded scenes.
    Additive = 1,
};
