#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/simulate/SimulateCommand.h"
#include "engine/platform/StopSignals.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/WebHost.h"

// Called by the page.
extern "C" {
EMSCRIPTEN_KEEPALIVE int orchard_best_score() {
    return WebHost::BestScore();
}
EMSCRIPTEN_KEEPALIVE int orchard_drops() {
    return WebHost::Drops();
}
EMSCRIPTEN_KEEPALIVE int orchard_score() {
    return WebHost::Score();
}
EMSCRIPTEN_KEEPALIVE int orchard_fruits() {
    return WebHost::Fruits();
}
EMSCRIPTEN_KEEPALIVE int orchard_saved_score() {
    return WebHost::SavedScore();
}
EMSCRIPTEN_KEEPALIVE int orchard_saved_fruits() {
    return WebHost::SavedFruits();
}
EMSCRIPTEN_KEEPALIVE void orchard_page_hidden(int hidden) {
    WebHost::PageHidden(hidden != 0);
}
}
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "simulate") return SimulateCommand::Main({args.begin() + 1, args.end()});
    std::string error;
    auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "orchard-tumble: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page mounts its stored player data here; a bot run, or a script's, steps 1/60 s per frame as
    // headless runs do.
    if (options->dataDir.empty()) options->dataDir = "/data";
    options->pageBot = options->autoplay || !options->inputPath.empty();
    return WebHost::Start(*options) ? 0 : 1;
#else
    // Before SDL starts, so that SIGINT and SIGTERM end the run as a closed window does.
    Ombrix::Engine::StopSignals::Install();
    return Application(*options).Run();
#endif
}
