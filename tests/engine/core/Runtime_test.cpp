// Render hooks: they run once per frame in the order they were added, a hook added by a hook
// runs from the next frame, and a hook removed by a hook (itself too) does not run again.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using RenderHooks = testsupport::HeadlessWorld;

TEST_F(RenderHooks, HooksMayAddAndRemoveHooksWhileTheyRun) {
    std::vector<int> ran;
    std::uint64_t second = 0, third = 0, added = 0;
    const std::uint64_t first = engine::Runtime::AddRenderHook([&] {
        ran.push_back(1);
        if (added == 0) added = engine::Runtime::AddRenderHook([&] { ran.push_back(4); });
    });
    second = engine::Runtime::AddRenderHook([&] {
        ran.push_back(2);
        engine::Runtime::RemoveRenderHook(second);  // itself, while it runs
        engine::Runtime::RemoveRenderHook(third);   // one not run yet this frame
    });
    third = engine::Runtime::AddRenderHook([&] { ran.push_back(3); });

    Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    ran.clear();
    Step();
    EXPECT_EQ(ran, (std::vector<int>{1, 4}));
    engine::Runtime::RemoveRenderHook(first);
    engine::Runtime::RemoveRenderHook(first);  // twice changes nothing
    ran.clear();
    Step();
    EXPECT_EQ(ran, (std::vector<int>{4}));
}

}  // namespace
