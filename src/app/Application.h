#pragma once

#include "app/CommandLine.h"

// Runs the program the command line asked for: the game, or an engine demo.
class Application {
public:
    explicit Application(LaunchOptions options) : options_(std::move(options)) {}
    // Process exit status.
    int Run();

private:
    bool BuildStartScene();
    LaunchOptions options_;
};
