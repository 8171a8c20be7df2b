#include "fake_screens.hpp"
#include "support/harness.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using testing_support::Harness;

TEST(Driver, AnswersTheAlertThatIsUpAndDumpsIt) {
    std::vector<std::string> entered;
    testing_support::HarnessOptions options;
    options.modules = testing_support::recording_screens(entered);
    Harness harness(options);
    std::vector<std::size_t> answers;
    harness.app().alerts().show("CalvessaLumivar", "Do you really want to call?",
                                {"Cancel", "Call"}, [&](std::size_t i) { answers.push_back(i); });
    harness.app().alerts().show("Error", "second", {"OK"});
    harness.advance(100);

    const auto dump = harness.driver().dump();
    EXPECT_EQ(dump["alert"]["title"], "CalvessaLumivar");
    EXPECT_EQ(dump["alert"]["buttons"], (nlohmann::json{"Cancel", "Call"}));
    EXPECT_EQ(dump["history"], nlohmann::json{"assets.scripts.home"});

    std::istringstream script("alert 1\nwait 50\n");
    harness.driver().run_script(script, "test.script");
    EXPECT_EQ(answers, std::vector<std::size_t>{1});
    EXPECT_EQ(harness.alert()->title, "Error"); // the second waited for the first

    // Buttons count from 0: the message says so, with the numbers this alert has.
    std::istringstream bad("alert 1\n");
    try {
        harness.driver().run_script(bad, "bad.script");
        ADD_FAILURE() << "an alert of one button has no button 1";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what())
                      .find("no button 1 (its one button is 0: buttons count from 0)"),
                  std::string::npos)
            << error.what();
    }
}

TEST(Driver, DumpsTheVisibleTreeFrontMostLast) {
    std::vector<std::string> entered;
    testing_support::HarnessOptions options;
    options.modules = testing_support::recording_screens(entered);
    Harness harness(options);
    harness.app().block_overlay().createBlockOverlay(); // invisible: not in the dump
    auto rect = platform::display::RectShape::create(20, 10, {1, 0, 0, 1});
    rect->name = "marker";
    rect->x = 50;
    rect->y = 60;
    rect->alpha = 0.5f;
    harness.runtime().stage().root().insert(rect);
    const auto objects = harness.driver().dump()["objects"];
    ASSERT_FALSE(objects.empty());
    const auto& last = objects.back();
    EXPECT_EQ(last["name"], "marker");
    EXPECT_EQ(last["bounds"], (nlohmann::json{40, 55, 20, 10}));
    EXPECT_EQ(last["alpha"], 0.5);
    for (const auto& o : objects)
        EXPECT_NE(o.value("name", ""), "blockOverlay");
}

} // namespace
