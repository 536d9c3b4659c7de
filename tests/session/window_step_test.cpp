#include "session/window_step.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

// Work small enough to be kept inside and work that is not: each runs with
// what it captured, after moves and in a growing vector, and what it captured
// is released exactly once.
TEST(WindowStep, RunsWhatItCapturedAndReleasesItOnce) {
    auto owned = std::make_shared<std::string>("kept");
    std::vector<std::string> ran;
    {
        std::vector<WindowStep> steps;
        std::array<char, 200> large{};
        large[0] = 'L';
        for (int i = 0; i < 20; ++i) {
            if (i % 2 == 0)
                steps.emplace_back([&ran, owned, i] { ran.push_back(*owned + std::to_string(i)); });
            else
                steps.emplace_back([&ran, owned, large, i] { ran.push_back(large[0] + std::to_string(i)); });
        }
        EXPECT_EQ(owned.use_count(), 21);
        WindowStep moved = std::move(steps.front());
        EXPECT_FALSE(static_cast<bool>(steps.front()));
        moved();
        for (std::size_t i = 1; i < steps.size(); ++i) steps[i]();
        steps.erase(steps.begin(), steps.begin() + 10);
        EXPECT_EQ(owned.use_count(), 12);  // ten steps, the one moved out and ours
    }
    EXPECT_EQ(owned.use_count(), 1);
    ASSERT_EQ(ran.size(), 20u);
    EXPECT_EQ(ran[0], "kept0");
    EXPECT_EQ(ran[1], "L1");
    EXPECT_EQ(ran[19], "L19");
}

TEST(WindowStep, MoveAssignmentReleasesTheWorkItReplaces) {
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    int result = 0;
    WindowStep step([first, &result] { result = *first; });
    step = WindowStep([second, &result] { result = *second; });
    EXPECT_EQ(first.use_count(), 1);
    step();
    EXPECT_EQ(result, 2);
}

}  // namespace
}  // namespace vantrel
