#pragma once

#include <string>
#include <vector>

// `orchard-tumble simulate ...`: many headless games played by the bot, one worker process per game, and
// what they say; see Usage().
class SimulateCommand {
public:
    // The process exit status: 0 done, 2 a bad command line, 1 a run that could not be made.
    static int Main(const std::vector<std::string>& args);
    static std::string Usage();
};
