// The reports the game writes while the bot plays: screens, buttons, game starts and ends, level reports.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Params = std::vector<std::pair<std::string, std::string>>;

struct Event {
    std::string name;
    Params params;
    bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* os) {
    *os << e.name << "(";
    for (const auto& [k, v] : e.params) *os << k << "=" << v << " ";
    *os << ")";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Ad reports follow the ads rules, which have their own tests; the rest is kept.
bool IsAdReport(const std::string& name) {
    for (const char* prefix : {"Inter_", "Reward_", "Ads_", "AppOpen"})
        if (name.rfind(prefix, 0) == 0) return true;
    return name == "ads";
}

std::vector<Event> Events(const std::vector<std::string>& lines) {
    std::vector<Event> events;
    for (const std::string& line : lines) {
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_object() || !json["name"].is_string()) {
            ADD_FAILURE() << "not a report: " << line;
            continue;
        }
        Event e{json["name"].get<std::string>(), {}};
        if (IsAdReport(e.name)) continue;
        for (const auto& pair : json["params"])
            e.params.emplace_back(pair[0].get<std::string>(),
                                  pair[1].is_string() ? pair[1].get<std::string>() : pair[1].dump());
        events.push_back(std::move(e));
    }
    return events;
}

Event Screen(const std::string& screen, const std::string& button) {
    return {"game_screen", {{"screen", screen}, {"button", button}}};
}

Event Game(const std::string& event, int level, const std::string& state) {
    return {event + "_Endless",
            {{"level", std::to_string(level)}, {"location", "gameplay"}, {"state", state}}};
}

// An endless game's start and loss; the first play of a level adds its first-time reports.
std::vector<Event> Start(int level, bool first) {
    std::string n = std::to_string(level);
    std::vector<Event> events{{"level_start", {{"level", n}}}};
    if (first) events.push_back({"Lv_Start_" + n, {}});
    events.push_back(Game("game_start", level, "playing"));
    return events;
}
std::vector<Event> Loss(int level, bool first) {
    std::string n = std::to_string(level);
    std::vector<Event> events{{"level_end", {{"level", n}, {"success", "False"}}}};
    if (first) events.push_back({"Lv_Lose_" + n, {}});
    events.push_back(Game("game_end", level, "lose"));
    return events;
}

std::vector<Event> Join(std::initializer_list<std::vector<Event>> parts) {
    std::vector<Event> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::string kRun = "--headless --autoplay --games 3 --seed 5";

// The bot's three endless games: a run on a fresh folder, the same on another, then again on the first.
class AnalyticsRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = TestSupport::UniqueTempFolder("orchard-analytics");
        fs::remove_all(root);
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
        firstOk = Run(root / "a") && Run(root / "b");
        first = ReadFile(root / "a" / "analytics.jsonl");
        firstAttribution = ReadFile(root / "a" / "attribution.jsonl");
        againOk = Run(root / "a");
        std::vector<std::string> all = Lines(ReadFile(root / "a" / "analytics.jsonl"));
        size_t before = Lines(first).size();
        if (all.size() >= before) again.assign(all.begin() + long(before), all.end());
        std::vector<std::string> limited = Lines(ReadFile(root / "a" / "attribution.jsonl"));
        size_t limitedBefore = Lines(firstAttribution).size();
        if (limited.size() >= limitedBefore)
            againAttribution.assign(limited.begin() + long(limitedBefore), limited.end());
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    static bool Run(const fs::path& folder) {
        std::string command =
            std::string(ORCHARD_BINARY) + " " + kRun + " --data-dir " + folder.string() + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    static inline fs::path root;
    static inline bool firstOk = false, againOk = false;
    static inline std::string first, firstAttribution;
    static inline std::vector<std::string> again, againAttribution;
};

}  // namespace

TEST_F(AnalyticsRunTest, AFirstRunReportsEachScreenButtonAndGameInOrderAndTheSameRunWritesTheSameFiles) {
    ASSERT_TRUE(firstOk);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, ReadFile(root / "b" / "analytics.jsonl"));
    EXPECT_EQ(firstAttribution, ReadFile(root / "b" / "attribution.jsonl"));

    // Each kind met for the first time in a game opens its popup; the bot reads it and continues.
    const std::vector<Event> newFruit{Screen("newFruit", "open"), Screen("newFruit", "continue_new_fruit"),
                                      Screen("newFruit", "close")};
    const std::vector<Event> expected = Join({
        {Screen("home", "open"), Screen("home", "play"), Screen("home", "close"), Screen("gameplay", "open")},
        Start(1, true),
        newFruit,
        newFruit,
        Loss(1, true),
        {Screen("lose", "open"), Screen("lose", "retry")},
        Start(2, true),
        {Screen("lose", "close")},
        newFruit,
        newFruit,
        newFruit,
        Loss(2, true),
        // The second game is a new best: the rating popup comes over the loss, and the bot says "later".
        {Screen("lose", "open"), Screen("rate", "open"), Screen("rate", "no_thanks"), Screen("rate", "close"),
         Screen("lose", "retry")},
        Start(3, true),
        // The level-mode offer comes with the third game; the bot closes it.
        {Screen("new_mode", "open"), Screen("lose", "close"), Screen("new_mode", "close"),
         Screen("new_mode", "close")},
        newFruit,
        newFruit,
        Loss(3, true),
        // The run ends over the last loss popup: the open screens close.
        {Screen("lose", "open"), Screen("gameplay", "close"), Screen("lose", "close")},
    });
    EXPECT_EQ(Events(Lines(first)), expected);

    // The limited twins of the first-time reports.
    const Event start{"lv_start", {}}, lose{"lv_lose", {}};
    EXPECT_EQ(Events(Lines(firstAttribution)), (std::vector<Event>{start, lose, start, lose, start, lose}));
}

TEST_F(AnalyticsRunTest, ARunOnAPlayedFolderSendsNoFirstTimeReportsForALevelPlayedBefore) {
    ASSERT_TRUE(againOk);
    std::vector<Event> events = Events(again);
    // The saved level 3 is played again: only the plain level reports.
    const std::vector<Event> opening = Join({
        {Screen("home", "open"), Screen("home", "play"), Screen("home", "close"), Screen("gameplay", "open")},
        Start(3, false),
        // Its two new kinds are met again in the new game.
        {Screen("newFruit", "open"), Screen("newFruit", "continue_new_fruit"), Screen("newFruit", "close"),
         Screen("newFruit", "open"), Screen("newFruit", "continue_new_fruit"), Screen("newFruit", "close")},
        Loss(3, false),
        {Screen("lose", "open")},
    });
    ASSERT_GE(events.size(), opening.size());
    EXPECT_EQ(std::vector<Event>(events.begin(), events.begin() + long(opening.size())), opening);

    // Each first-time report of this run is of a new level and comes with its limited twin.
    int firstStarts = 0, firstLosses = 0;
    for (const Event& e : events) {
        bool start = e.name.rfind("Lv_Start_", 0) == 0, loss = e.name.rfind("Lv_Lose_", 0) == 0;
        if (!start && !loss) continue;
        int level = std::atoi(e.name.substr(start ? 9 : 8).c_str());
        EXPECT_GT(level, 3) << e.name;
        (start ? firstStarts : firstLosses)++;
    }
    int limitedStarts = 0, limitedLosses = 0;
    for (const Event& e : Events(againAttribution)) {
        limitedStarts += e.name == "lv_start";
        limitedLosses += e.name == "lv_lose";
    }
    EXPECT_EQ(limitedStarts, firstStarts);
    EXPECT_EQ(limitedLosses, firstLosses);
}
