/*
 * Runs the tests with SDL's dummy video and audio drivers unless the environment already names
 * others.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Ombrix::Engine::Log::SetQuietInfo(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
