/*
 * Gives a service test an empty data folder and freshly reset services, then reads back the event
 * logs the services write there, one JSON object to a line. Read turns a log into LoggedEvents in
 * file order, and the other helpers cut that list down to what a test compares. A derived fixture
 * has to run this SetUp before it creates its own objects, since the folder and the reset come
 * first.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "data/tuning/RemoteServiceBootstrap.h"
#include "engine/platform/AdMediation.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/WallClock.h"
#include "frame/EventDispatcher.h"

namespace ServicesTest {

// One line of an event log, read back.
struct LoggedEvent {
    std::string name;
    // A list of pairs, not a map, so that tests can check the order in which the parameters were
    // sent.
    std::vector<std::pair<std::string, nlohmann::json>> params;
    std::string time;

    // The parameter's value as text (numbers in JSON form); "<missing>" when absent.
    std::string Param(const std::string& key) const {
        // Text comes back without the quotes dump would add; the number 7 gives "7" and 1.5 gives
        // "1.5".
        for (const auto& [k, v] : params)
            if (k == key) return v.is_string() ? v.get<std::string>() : v.dump();
        return "<missing>";
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& p : params) keys.push_back(p.first);
        return keys;
    }
};

// A headless engine with a fresh data folder and the platform services as a new process has them.
class ServicesFixture : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = TestSupport::UniqueTempFolder("orchard-services");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Ombrix::Engine::DataFolder::SetPath(folder.string());
        ResetServices();
    }

    // The scene goes first, while the services and the folder still exist; the folder is deleted
    // last, once nothing is set to write there.
    void TearDown() override {
        EngineTest::TearDown();
        ResetServices();
        Ombrix::Engine::WallClock::Reset();
        Ombrix::Engine::DataFolder::Reset();
        std::filesystem::remove_all(folder);
    }

    static void ResetServices() {
        RemoteServiceBootstrap::ResetToStart();
        Ombrix::Engine::AnalyticsService::Reset();
        Ombrix::Engine::AttributionService::Reset();
        Ombrix::Engine::AdMediation::Reset();
        Ombrix::EventDispatcher::ClearAllListener();
    }

    // A log that was never written cannot be opened and gives an empty list, not a failure.
    std::vector<LoggedEvent> Read(const char* fileName) const {
        std::vector<LoggedEvent> events;
        std::ifstream in(folder / fileName);
        std::string line;
        while (std::getline(in, line)) {
            // With exceptions off, a broken line yields a discarded document: it fails the test
            // and is skipped, and the lines after it are still read.
            auto doc = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(doc.is_discarded()) << line;
            if (doc.is_discarded()) continue;
            LoggedEvent e;
            e.name = doc.at("name").get<std::string>();
            for (const auto& p : doc.at("params")) e.params.emplace_back(p.at(0).get<std::string>(), p.at(1));
            e.time = doc.at("time").get<std::string>();
            events.push_back(std::move(e));
        }
        return events;
    }
    std::vector<LoggedEvent> Analytics() const { return Read(Ombrix::Engine::AnalyticsService::kFileName); }
    std::vector<LoggedEvent> Attribution() const {
        return Read(Ombrix::Engine::AttributionService::kFileName);
    }

    static std::vector<std::string> Names(const std::vector<LoggedEvent>& events) {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    // The last event of that name; fails the test when there is none.
    static LoggedEvent Last(const std::vector<LoggedEvent>& events, const std::string& name) {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return *it;
        ADD_FAILURE() << "no event " << name;
        // The empty event lets the caller go on; its Param calls then give "<missing>".
        return {};
    }

    std::filesystem::path folder;
};

}  // namespace ServicesTest
