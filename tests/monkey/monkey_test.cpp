// A short monkey run per seed, as every test run has time for; `make monkey` runs the long one.

#include "monkey.hpp"

#include <gtest/gtest.h>

namespace {

struct Start {
    std::uint32_t seed;
    /// The favourites file found at start, when there is one.
    std::optional<std::string> favoritos;
    /// Frames that seem this slow (ms a read of the clock), as on a phone's processor.
    std::optional<int> frame_clock_step_ms = std::nullopt;
};

class ShortMonkey : public testing::TestWithParam<Start> {};

TEST_P(ShortMonkey, KeepsEveryRuleOverEveryRegisteredScreen) {
    testing_support::Harness harness({.favoritos = GetParam().favoritos,
                                      .real_time_decoding = true,
                                      .frame_clock_step_ms = GetParam().frame_clock_step_ms});
    monkey::Monkey monkey(harness, GetParam().seed);
    monkey.run(2500);
    const auto& report = monkey.report();
    for (const auto& violation : report.violations)
        ADD_FAILURE() << "seed " << GetParam().seed << ": " << violation;
    for (const auto& screen : report.screens_registered)
        EXPECT_TRUE(report.screens_seen.contains(screen)) << screen << " was never shown";
    RecordProperty("worst_frame_ms", std::to_string(report.worst_frame_ms));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShortMonkey,
                         testing::Values(Start{1, std::nullopt}, Start{2, R"({"8": true})"},
                                         Start{3, "{broken"},
                                         Start{4, R"({"8": true, "x": )" +
                                                      std::string(100'000, '[') +
                                                      std::string(100'000, ']') + "}"}),
                         [](const auto& info) { return std::to_string(info.param.seed); });

// Where each frame seems slow, screens are built over several frames while input, timers and
// other moves go on.
INSTANTIATE_TEST_SUITE_P(SlowFrames, ShortMonkey,
                         testing::Values(Start{2, R"({"8": true})", 6}, Start{3, "{broken", 6}),
                         [](const auto& info) { return std::to_string(info.param.seed); });

} // namespace
