/*
 * Checks where a move-only style of use leaves a stored callable: inline or on the heap, moved on,
 * emptied or released. Calls show that the callable still works after a move, and a shared
 * pointer's use count shows how many captures are alive.
 */
#include <array>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/tween/InlineFunction.h"

using Ombrix::Engine::InlineFunction;

TEST(InlineFunctionTest, SmallCallablesStayInlineLargeOnesGoToTheHeap) {
    int calls = 0;
    InlineFunction<void()> small = [&calls] { ++calls; };
    char big[200] = {1};
    // Captures the whole array by value, 200 bytes, which is too large to store inline. big[0] is
    // 1, so large(2) gives 3.
    InlineFunction<int(int)> large = [big](int x) { return x + big[0]; };
    EXPECT_FALSE(small.IsOnHeap());
    EXPECT_TRUE(large.IsOnHeap());
    small();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(large(2), 3);

    // Moves carry the callable over and leave the source empty.
    InlineFunction<void()> moved = std::move(small);
    InlineFunction<int(int)> movedLarge;
    movedLarge = std::move(large);
    EXPECT_FALSE(small);
    EXPECT_FALSE(large);
    moved();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(movedLarge(5), 6);

    // Empty inputs make empty functions.
    EXPECT_FALSE(InlineFunction<void()>(std::function<void()>{}));
    EXPECT_FALSE(InlineFunction<void()>(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(InlineFunction<void()>(nullptr));
}

TEST(InlineFunctionTest, CapturesAreReleasedExactlyOnce) {
    auto token = std::make_shared<int>(7);
    {
        InlineFunction<int()> inlineHeld = [token] { return *token; };
        // pad only makes the capture larger; its zero leaves the result at 7.
        InlineFunction<int()> heapHeld = [token, pad = std::array<char, 100>{}] { return *token + pad[0]; };
        EXPECT_EQ(token.use_count(), 3);
        InlineFunction<int()> a = std::move(inlineHeld);
        InlineFunction<int()> b = std::move(heapHeld);
        // Still the token and two captures: moving neither copies a capture nor leaves one behind
        // in the source.
        EXPECT_EQ(token.use_count(), 3);
        EXPECT_EQ(a() + b(), 14);
        a.Reset();
        EXPECT_EQ(token.use_count(), 2);
        // Assigning over a function releases the callable it held.
        b = InlineFunction<int()>([] { return 0; });
        EXPECT_EQ(token.use_count(), 1);
    }
    // The four functions are destroyed by now, and none may release its capture a second time.
    EXPECT_EQ(token.use_count(), 1);
}
