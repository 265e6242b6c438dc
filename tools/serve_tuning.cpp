// Serves a tuning document on the loopback interface, as the remote configuration service would.
//   serve_tuning FILE [--port N] [--delay SECONDS] [--status CODE] [--retry-after SECONDS]
// FILE is a JSON object of keys. A member that is a JSON text is served as it stands; any other member (a
// record written out, as in content/tuning/defaults.json) is served as its JSON text, so
//   serve_tuning content/tuning/defaults.json --port 8765
// serves the shipped defaults; start the game with --tuning-url http://127.0.0.1:8765/tuning.json.
// The file is read again for every request, so it can be edited while the game runs. Every path answers.
// --delay waits before answering (to try the game's time limit), --status answers with that HTTP status
// (500: a broken service; 429: throttled, with --retry-after). --port 0 picks a free port. Ctrl-C stops.

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace {

struct Options {
    std::string file;
    int port = 8765;
    double delaySeconds = 0.0;
    int status = 200;
    int retryAfterSeconds = -1;
};

const char* kUsage =
    "usage: serve_tuning FILE [--port N] [--delay SECONDS] [--status CODE] [--retry-after SECONDS]\n";

bool ParseNumber(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return end && end != text && *end == '\0';
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        double number = 0.0;
        auto next = [&](double low, double high) {
            if (i + 1 >= argc || !ParseNumber(argv[i + 1], number) || number < low || number > high) {
                std::fprintf(stderr, "serve_tuning: %s needs a number from %g to %g\n", arg.c_str(), low,
                             high);
                return false;
            }
            ++i;
            return true;
        };
        if (arg == "--port") {
            if (!next(0, 65535)) return false;
            options.port = int(number);
        } else if (arg == "--delay") {
            if (!next(0, 600)) return false;
            options.delaySeconds = number;
        } else if (arg == "--status") {
            if (!next(100, 599)) return false;
            options.status = int(number);
        } else if (arg == "--retry-after") {
            if (!next(0, 86400)) return false;
            options.retryAfterSeconds = int(number);
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "serve_tuning: unknown option %s\n", arg.c_str());
            return false;
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            std::fprintf(stderr, "serve_tuning: one file only\n");
            return false;
        }
    }
    if (options.file.empty()) std::fprintf(stderr, "serve_tuning: no file given\n");
    return !options.file.empty();
}

// The document as the service stores it: every member a JSON text. Empty with `error` set when the file
// cannot be read or is not a JSON object.
std::string ServiceDocument(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = file + " is not a JSON object";
        return {};
    }
    nlohmann::json served = nlohmann::json::object();
    for (auto& [key, value] : json.items())
        served[key] = value.is_string() ? value : nlohmann::json(value.dump());
    return served.dump(2);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    if (ServiceDocument(options.file, error).empty()) {
        std::fprintf(stderr, "serve_tuning: %s\n", error.c_str());
        return 1;
    }

    httplib::Server server;
    server.Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        if (options.delaySeconds > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(options.delaySeconds));
        std::string why;
        std::string body = ServiceDocument(options.file, why);
        if (body.empty()) {
            response.status = 500;
            response.set_content(why + "\n", "text/plain");
        } else {
            response.status = options.status;
            response.set_content(body, "application/json");
        }
        if (options.retryAfterSeconds >= 0)
            response.set_header("Retry-After", std::to_string(options.retryAfterSeconds));
        std::printf("%s %s -> %d\n", request.method.c_str(), request.path.c_str(), response.status);
        std::fflush(stdout);
    });

    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "serve_tuning: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    std::printf("Serving %s at http://127.0.0.1:%d/tuning.json (status %d, delay %g s)\n",
                options.file.c_str(), port, options.status, options.delaySeconds);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
