/*
 * Checks the event bus: who is called, in what order, and what is logged when handlers are
 * missing, fail, or change the list during a post. Listeners append their ids to one shared list,
 * which PostAndTake empties before posting, so order and repeats can be compared as plain lists.
 * The dispatcher is static, so the fixture clears it around every test. The later tests cover the
 * component shorthands with their payload readers, and the names of the event ids.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "frame/EventDispatcher.h"
#include "frame/EventDispatcherExtension.h"

using namespace Ombrix;
using Ombrix::Engine::Component;
using Ombrix::Engine::LogLevel;
using Ombrix::Engine::SceneObject;

namespace {

// Shared by every Listener in the file, and emptied in SetUp so that no test sees the calls of
// another.
std::vector<std::string> calls;

// A listener whose behaviour during a post is set per case.
struct Listener {
    std::string id;
    std::function<void()> during = nullptr;
    // The id is recorded before `during` runs, so a listener that throws or removes itself still
    // shows up in the list.
    void On(Component*, const EventPayload*) {
        calls.push_back(id);
        if (during) during();
    }
    // Each call builds a new handler, yet the tests remove with a different instance than they
    // registered. That works only because handlers bound to the same object and method compare
    // equal. The listener must stay at its address while it is registered.
    EventHandler Handler() { return EventHandler::Bind(this, &Listener::On); }
};

// Two types with the same enumerator name and value, so a payload reader that compared only
// numbers would confuse them.
enum class Fruitish : int32_t { Apple = 3 };
enum class Otherish : int32_t { Apple = 3 };

class Poster : public Component {};

class EventDispatcherTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventDispatcher::ClearAllListener();
        calls.clear();
    }
    void TearDown() override {
        // The listeners a test registered were locals of its body and are already gone at this
        // point, so their handlers must leave the bus before anything posts again.
        EventDispatcher::ClearAllListener();
        EngineTest::TearDown();
    }
    void Post(EventID id = EventID::Lose) { EventDispatcher::PostEvent(id, nullptr, nullptr); }
    // Returns a copy of the ids from this post alone, so the result stays valid when the next post
    // empties the list.
    std::vector<std::string> PostAndTake(EventID id = EventID::Lose) {
        calls.clear();
        Post(id);
        return calls;
    }
};

using Calls = std::vector<std::string>;

}  // namespace

// Covers an event that never had a handler and one whose last handler was removed; both posts must
// stay silent.
TEST_F(EventDispatcherTest, PostingWithoutHandlersDoesNothingAndLogsNothing) {
    Post();
    Listener a{"a"};
    EventDispatcher::RegisterListener(EventID::Lose, a.Handler());
    EventDispatcher::RemoveListener(EventID::Lose, a.Handler());
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::Lose));
    Post();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(logs.empty());
}

TEST_F(EventDispatcherTest, DuplicateRegistrationRunsTwiceAndOneRemovalLeavesOne) {
    Listener a{"a"}, b{"b"};
    EventDispatcher::RegisterListener(EventID::Lose, a.Handler());
    EventDispatcher::RegisterListener(EventID::Lose, b.Handler());
    EventDispatcher::RegisterListener(EventID::Lose, a.Handler());
    EXPECT_EQ(PostAndTake(), (Calls{"a", "b", "a"}));
    // Removal takes the earliest match: from a, b, a the first entry goes and b, a remains. Taking
    // the last would leave a, b.
    EventDispatcher::RemoveListener(EventID::Lose, a.Handler());
    EXPECT_EQ(PostAndTake(), (Calls{"b", "a"}));
}

TEST_F(EventDispatcherTest, RemoveListenerWarnsOnlyWhenTheEventHasNoEntry) {
    Listener a{"a"}, stranger{"x"};
    EventDispatcher::RegisterListener(EventID::Lose, a.Handler());
    EventDispatcher::RemoveListener(EventID::Lose, stranger.Handler());  // not listed: silent
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::Lose), 1u);

    EventDispatcher::RemoveListener(EventID::Lose, a.Handler());  // last one: the key goes
    // The removals on this line and the next each add a warning: Lose has just lost its entry, and
    // ShowToast never had one. Both the form with a handler and the form without one warn.
    EventDispatcher::RemoveListener(EventID::Lose);
    EventDispatcher::RemoveListener(EventID::ShowToast, a.Handler());
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].level, LogLevel::Warning);
    EXPECT_EQ(logs[0].text, "RemoveListener, event : Lose, no listener found");
    EXPECT_EQ(logs[1].text, "RemoveListener, event : ShowToast, no listener found");

    EventDispatcher::RegisterListener(EventID::Lose, a.Handler());
    EventDispatcher::RegisterListener(EventID::Lose, a.Handler());
    EventDispatcher::RemoveListener(EventID::Lose);  // every handler at once
    EXPECT_TRUE(PostAndTake().empty());
    // Still the two warnings from before, so removing everything from an event that has handlers
    // logs nothing.
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(EventDispatcherTest, FailingHandlerIsLoggedRemovedAndTheOthersStillRun) {
    struct Case {
        // Runs inside the second of four handlers, so the test sees one listener before the
        // failure and two after it.
        std::function<void()> fail;
        std::string message;
    };
    std::vector<Case> cases = {
        {[] { throw std::runtime_error("bad payload"); }, "bad payload"},
        {[] { throw 7; }, "unknown error"},  // not a std::exception: still stopped at the bus
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.message);
        EventDispatcher::ClearAllListener();
        logs.clear();
        Listener a{"a"}, bad{"bad", c.fail}, b{"b"}, d{"d"};
        for (Listener* l : {&a, &bad, &b, &d})
            EventDispatcher::RegisterListener(EventID::Victory, l->Handler());
        // The failing handler counts as called, and its exception must not leave PostEvent, or the
        // handlers behind it would be skipped.
        EXPECT_NO_THROW(EXPECT_EQ(PostAndTake(EventID::Victory), (Calls{"a", "bad", "b", "d"})));
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].level, LogLevel::Error);
        EXPECT_EQ(logs[0].text, "Error when PostEvent : Victory, message : " + c.message);
        // The second post shows that the handler was dropped after its first failure: its id is
        // missing and no further error is logged.
        EXPECT_EQ(PostAndTake(EventID::Victory), (Calls{"a", "b", "d"}));
        EXPECT_EQ(logs.size(), 1u);
    }
}

TEST_F(EventDispatcherTest, LastHandlerFailingRemovesTheKey) {
    Listener bad{"bad", [] { throw std::runtime_error("x"); }};
    EventDispatcher::RegisterListener(EventID::Lose, bad.Handler());
    Post();
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::Lose));
    // The warning is the proof that the whole entry went with its last handler, as removal is
    // silent while an entry exists.
    EventDispatcher::RemoveListener(EventID::Lose);
    EXPECT_TRUE(Logged("RemoveListener, event : Lose, no listener found"));
}

TEST_F(EventDispatcherTest, HandlersRegisteredDuringAPostWaitForTheNext) {
    Listener late{"late"};
    Listener a{"a"}, b{"b"};
    // a adds a new handler and a second registration of b; neither runs in this post.
    a.during = [&] {
        // The first post began with two entries and must call just a and b. The next one finds
        // four, in registration order: a, b, late, b.
        EventDispatcher::RegisterListener(EventID::Lose, late.Handler());
        EventDispatcher::RegisterListener(EventID::Lose, b.Handler());
        a.during = nullptr;
    };
    EventDispatcher::RegisterListener(EventID::Lose, a.Handler());
    EventDispatcher::RegisterListener(EventID::Lose, b.Handler());
    EXPECT_EQ(PostAndTake(), (Calls{"a", "b"}));
    EXPECT_EQ(PostAndTake(), (Calls{"a", "b", "late", "b"}));
}

TEST_F(EventDispatcherTest, RemovingDuringAPostNeverFailsRepeatsOrCallsNewOnes) {
    // Handlers a, b, c are registered in that order; `during` runs inside a's call.
    struct Case {
        const char* name;
        // Receives the three listeners by reference, as the table is built before they exist.
        std::function<void(Listener& a, Listener& b, Listener& c)> during;
        // The calls expected from the post in which the list changes, then from an undisturbed
        // post after it.
        Calls thisPost;
        Calls nextPost;
    };
    auto remove = [](Listener& l) { EventDispatcher::RemoveListener(EventID::Lose, l.Handler()); };
    auto add = [](Listener& l) { EventDispatcher::RegisterListener(EventID::Lose, l.Handler()); };
    std::vector<Case> cases = {
        {"a removes a later one",
         [&](Listener&, Listener& b, Listener&) { remove(b); },
         {"a", "c"},
         {"a", "c"}},
        {"a removes itself",
         [&](Listener& a, Listener&, Listener&) { remove(a); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"a removes everything",
         [](Listener&, Listener&, Listener&) { EventDispatcher::RemoveListener(EventID::Lose); },
         {"a"},
         {}},
        {"a removes b and adds it back",
         [&](Listener&, Listener& b, Listener&) { remove(b), add(b); },
         {"a", "c"},
         {"a", "c", "b"}},
        {"a clears and registers a fresh list",
         [&](Listener&, Listener& b, Listener&) {
             // b is in both the old list and the new one, yet it must not run in this post: what
             // counts is the registration that was there at the start, not whether an equal
             // handler is listed now.
             EventDispatcher::RemoveListener(EventID::Lose);
             add(b);
         },
         {"a"},
         {"b"}},
        {"a removes itself, then fails",
         [&](Listener& a, Listener&, Listener&) {
             // The handler is already off the list when its failure is dealt with. Cleaning up
             // after the failure must not take out another entry in its place, so b and c are
             // expected in both posts.
             remove(a);
             throw std::runtime_error("late");
         },
         {"a", "b", "c"},
         {"b", "c"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventDispatcher::ClearAllListener();
        // The third listener is called d only because c names the case; its id is still "c".
        Listener a{"a"}, b{"b"}, d{"c"};
        // Limits the change to the first post. In the case that removes b and adds it back, a
        // second change would drop b from the second post too, giving a, c instead of a, c, b.
        bool first = true;
        a.during = [&] {
            if (!first) return;
            // Cleared before the change runs, because one of the cases leaves by throwing.
            first = false;
            c.during(a, b, d);
        };
        for (Listener* l : {&a, &b, &d}) add(*l);
        EXPECT_EQ(PostAndTake(), c.thisPost);
        EXPECT_EQ(PostAndTake(), c.nextPost);
    }
}

TEST_F(EventDispatcherTest, ShorthandsSendTheComponentAndAnAbsentOrFilledPayload) {
    Poster* poster = SceneObject::Create("poster")->AddComponent<Poster>();
    Component* seenSender = nullptr;
    bool present = false;
    size_t length = 0;
    // A copy, so that the values can be read after the post has returned. A post without a payload
    // leaves the old content in it, which is why `present` is kept separately.
    EventPayload seen;
    // The function writes to locals of this test by reference, so it must not be called once the
    // test body ends; it is removed in the last lines.
    auto handler = EventHandler::FromFunction(this, [&](Component* sender, const EventPayload* payload) {
        seenSender = sender;
        present = payload != nullptr;
        length = payload ? payload->size() : 0;
        if (payload) seen = *payload;
    });
    EventDispatcherExtension::RegisterListener(poster, EventID::ShowSpendItemUI, handler);

    EventDispatcherExtension::PostEvent(poster, EventID::ShowSpendItemUI);
    EXPECT_EQ(seenSender, poster);
    EXPECT_FALSE(present);  // absent, not an empty array

    // A lone false must arrive as a payload of one element and not be taken for a missing payload.
    EventDispatcherExtension::PostEvent(poster, EventID::ShowSpendItemUI, false);
    EXPECT_TRUE(present);
    EXPECT_EQ(length, 1u);
    ASSERT_NE(PayloadBool(&seen, 0), nullptr);
    EXPECT_FALSE(*PayloadBool(&seen, 0));
    EXPECT_EQ(PayloadBool(&seen, 1), nullptr);  // too short
    EXPECT_EQ(PayloadBool(nullptr, 0), nullptr);

    // A text literal stays a text, an enumeration keeps its type.
    EventDispatcherExtension::PostEvent(poster, EventID::ShowSpendItemUI, Fruitish::Apple, "-120", true, 5);
    // Stops here on a wrong length, since the checks below read positions 0 to 3.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(PayloadEnumAs<Fruitish>(&seen, 0), Fruitish::Apple);
    // Otherish::Apple is 3 as well, so an empty result shows that the type is compared along with
    // the number.
    EXPECT_EQ(PayloadEnumAs<Otherish>(&seen, 0), std::nullopt);
    ASSERT_NE(PayloadString(&seen, 1), nullptr);
    EXPECT_EQ(*PayloadString(&seen, 1), "-120");
    EXPECT_EQ(PayloadString(&seen, 2), nullptr);  // wrong type
    EXPECT_TRUE(*PayloadBool(&seen, 2));
    EXPECT_EQ(*PayloadInt(&seen, 3), 5);

    EventDispatcherExtension::RemoveListener(poster, EventID::ShowSpendItemUI, handler);
    EXPECT_FALSE(EventDispatcher::HasListeners(EventID::ShowSpendItemUI));
}

TEST_F(EventDispatcherTest, MemberShorthandsRegisterAndRemoveTheSameHandler) {
    struct Counter : Component {
        int count = 0;
        void On(Component*, const EventPayload*) { ++count; }
    };
    Counter* c = SceneObject::Create("c")->AddComponent<Counter>();
    EventDispatcherExtension::RegisterListener(c, EventID::UpdateScore, &Counter::On);
    EventDispatcherExtension::PostEvent(c, EventID::UpdateScore);
    // Naming the same component and method again must give an equal handler. If it didn't, the
    // second post would reach the counter and the count would be 2.
    EventDispatcherExtension::RemoveListener(c, EventID::UpdateScore, &Counter::On);
    EventDispatcherExtension::PostEvent(c, EventID::UpdateScore);
    EXPECT_EQ(c->count, 1);
    EventDispatcherExtension::RemoveListener(c, EventID::UpdateScore);
    EXPECT_TRUE(Logged("RemoveListener, event : UpdateScore, no listener found"));
}

TEST(EventIDTest, NamesFollowTheEnumeration) {
    EXPECT_EQ(EventIDName(EventID::UpdateData), "UpdateData");
    EXPECT_EQ(EventIDName(EventID::UpdateTimeResourceUI), "UpdateTimeResourceUI");
    EXPECT_EQ(EventIDName(EventID::ShowSpendItemUI), "ShowSpendItemUI");
    // Pins the number as well as the name, so inserting or reordering values before this one is
    // noticed.
    EXPECT_EQ(int32_t(EventID::ShowSpendItemUI), 39);
    EXPECT_EQ(EventIDName(EventID(36)), "36");  // a gap in the values
}
