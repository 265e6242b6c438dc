#include "engine/platform/EventLog.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/WallClock.h"

namespace Ombrix::Engine {

EventLog::EventLog(std::string fileName) : fileName_(std::move(fileName)) {}

std::string EventLog::Path() const {
    const std::string& folder = DataFolder::Path();
    if (folder.empty()) return {};
    return folder + "/" + fileName_;
}

std::string EventLog::TimeStamp() {
    char buffer[48];
    if (WallClock::IsFixed() || !Engine::IsHeadless()) {
        // To the nearest millisecond, so float noise of the frame clock does not show.
        constexpr int64_t kTicksPerMilli = WallClock::kTicksPerSecond / 1000;
        int64_t ticks = (WallClock::LocalTicks() + kTicksPerMilli / 2) / kTicksPerMilli * kTicksPerMilli;
        int millis = int((ticks % WallClock::kTicksPerSecond) / (WallClock::kTicksPerSecond / 1000));
        std::snprintf(buffer, sizeof buffer, "%s.%03d", WallClock::Format(ticks).c_str(), millis);
    } else {
        std::snprintf(buffer, sizeof buffer, "t+%.3f", double(Time::unscaledTime));
    }
    return buffer;
}

void EventLog::Append(const std::string& name, const Params& params) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : params) {
        nlohmann::json v;
        if (auto* text = std::get_if<std::string>(&value)) {
            v = *text;
        } else if (auto* whole = std::get_if<int64_t>(&value)) {
            v = *whole;
        } else {
            double d = std::get<double>(value);
            // JSON has no infinities or NaN.
            v = std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(nullptr);
        }
        list.push_back(nlohmann::json::array({key, v}));
    }
    nlohmann::json line = {{"name", name}, {"params", list}, {"time", TimeStamp()}};

    std::string path = Path();
    std::ofstream out;
    if (!path.empty()) out.open(path, std::ios::app | std::ios::binary);
    if (!out) {
        if (!failureLogged_)
            Log::Warning("EventLog: cannot write " + (path.empty() ? fileName_ : path) + "; events dropped");
        failureLogged_ = true;
        return;
    }
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace Ombrix::Engine
