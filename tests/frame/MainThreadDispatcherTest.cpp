/*
 * Checks that work queued from other threads runs on the main thread while frames advance, that
 * the items of each thread keep their order, and that a queued routine lives and ends with the
 * dispatcher's object. The fixture creates the dispatcher and runs one frame; after that the tests
 * enqueue, advance frames and look at plain locals that the items write. Items and routines reach
 * those locals by reference or pointer, so they must have run or been stopped before the test
 * returns.
 */
#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "frame/MainThreadDispatcher.h"

using namespace Ombrix::Engine;

namespace {

Routine WaitThenMark(float seconds, bool* done) {
    co_await WaitForSeconds{seconds};
    *done = true;
}

class MainThreadDispatcherTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dispatcher = SceneObject::Create("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
        Frames(1);
    }
    MainThreadDispatcher* dispatcher = nullptr;
};

}  // namespace

TEST_F(MainThreadDispatcherTest, ItemsFromManyThreadsRunOnTheMainThreadInTheirOrder) {
    constexpr int kThreads = 6;
    constexpr int kEach = 400;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Only the main thread touches these; the items run there.
    std::vector<std::vector<int>> seen(kThreads);
    int offMain = 0;
    std::atomic<int> finished{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                MainThreadDispatcher::Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[size_t(t)].push_back(i);
                });
            finished.fetch_add(1, std::memory_order_release);
        });
    }
    // Frames run while the threads are still enqueuing.
    int total = 0;
    for (int frame = 0; frame < 100000 && total < kThreads * kEach; ++frame) {
        // Read before the frame on purpose. The acquire load pairs with the release increments, so
        // seeing 6 here means all 2400 items were queued before Frames(1), and a short total after
        // it means items were lost. Read after the frame, the last thread could finish in between
        // and the loop would give up too early.
        bool allDone = finished.load(std::memory_order_acquire) == kThreads;
        Frames(1);
        total = 0;
        for (auto& s : seen) total += int(s.size());
        if (allDone && total < kThreads * kEach) break;  // everything was queued before this frame
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(total, kThreads * kEach);
    EXPECT_EQ(offMain, 0);
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), size_t(kEach));
        // Order is checked within one thread's items only; how the threads interleave is left
        // open.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(s[size_t(i)], i);
    }
}

TEST_F(MainThreadDispatcherTest, NothingRunsBeforeTheDrainAndAFailingItemStopsNothing) {
    std::vector<int> order;
    std::thread worker([&] {
        MainThreadDispatcher::Enqueue([&] { order.push_back(1); });
        MainThreadDispatcher::Enqueue([] { throw std::runtime_error("sdk callback broke"); });
        MainThreadDispatcher::Enqueue([&] {
            order.push_back(2);
            MainThreadDispatcher::Enqueue([&] { order.push_back(3); });  // from the main thread, mid-drain
        });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    Frames(1);
    // One frame must deliver all three: the exception between 1 and 2 does not end the drain, and
    // 3, queued by a running item, is still taken in the same frame.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Logged("sdk callback broke"));
}

TEST_F(MainThreadDispatcherTest, RoutinesWaitAcrossFramesOnTheDispatchersObject) {
    bool done = false, stopped = false;
    std::thread([&] { MainThreadDispatcher::Enqueue(WaitThenMark(0.1f, &done)); }).join();
    Frames(1);
    EXPECT_FALSE(done);
    Engine::RunFor(Time::unscaledTime + 0.2f);
    EXPECT_TRUE(done);

    MainThreadDispatcher::Enqueue(WaitThenMark(0.1f, &stopped));
    Frames(1);
    dispatcher->sceneObject()->SetActive(false);  // the routine belongs to it and ends with it
    // Active again before the wait, so an unset flag shows the routine was ended and not merely
    // held back by an inactive object.
    dispatcher->sceneObject()->SetActive(true);
    // Twice the 0.1 s wait, enough for a surviving routine to set the flag.
    Engine::RunFor(Time::unscaledTime + 0.2f);
    EXPECT_FALSE(stopped);
}
