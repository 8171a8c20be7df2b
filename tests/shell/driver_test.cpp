/*
 * Plays scenario text against an app in the harness and checks both what it does to the app and
 * how it is refused. A script goes in as a stream through the driver, as a string that Scenario
 * plays frame by frame, or as single lines through the parser. Results come back as the JSON dump,
 * the harness's own state, or a runtime_error whose text starts with the file and line. Most tests
 * use recording screens, so that the outcome does not depend on what the real ones build, and time
 * moves on only when the harness is advanced.
 */
#include "fake_screens.hpp"
#include "guide/shell/scenario_runner.hpp"
#include "support/harness.hpp"

#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <streambuf>

namespace {

using testing_support::Harness;

TEST(Driver, AnswersTheAlertThatIsUpAndDumpsIt) {
    std::vector<std::string> entered;
    testing_support::HarnessOptions options;
    // The screen factories keep a reference to `entered`, so it is declared before the harness and
    // outlives it.
    options.modules = testing_support::recording_screens(entered);
    Harness harness(options);
    std::vector<std::size_t> answers;
    harness.app().alerts().show("CalvessaLumivar", "Do you really want to call?",
                                {"Cancel", "Call"}, [&](std::size_t i) { answers.push_back(i); });
    // Shown while the first alert is still up, so it has to queue: the dump below must still
    // describe the first.
    harness.app().alerts().show("Error", "second", {"OK"});
    harness.advance(100);

    const auto dump = harness.driver().dump();
    EXPECT_EQ(dump["alert"]["title"], "CalvessaLumivar");
    EXPECT_EQ(dump["alert"]["buttons"], (nlohmann::json{"Cancel", "Call"}));
    EXPECT_EQ(dump["history"], nlohmann::json{"assets.scripts.home"});

    // Buttons count from 0, so 1 is "Call". The wait gives the queued alert time to come up once
    // the first is answered.
    std::istringstream script("alert 1\nwait 50\n");
    harness.driver().run_script(script, "test.script");
    EXPECT_EQ(answers, std::vector<std::size_t>{1});
    EXPECT_EQ(harness.alert()->title, "Error"); // the second waited for the first

    // The alert now up has the single button 0, so 3 is out of range and the step must throw.
    std::istringstream bad("alert 3\n");
    EXPECT_THROW(harness.driver().run_script(bad, "bad.script"), std::runtime_error);
}

// Every outside check drives the app through scenario files: a step it cannot run must stop
// the run naming the file, the line and what was wrong, never run half a step. The cases run
// on the home screen with an alert of one button up.
TEST(Driver, RefusesAStepItCannotRunNamingItsLineAndWhatWasWrong) {
    struct Case {
        std::string script;
        // The whole message, compared for equality, so a change of wording in the driver has to be
        // made here too.
        std::string says;
    };
    // Directories cannot be created under /proc, even by root, so writing here fails whoever runs
    // the tests.
    const std::string nowhere = "/proc/self/no-such-dir/out";
    const Case cases[] = {
        {"wait 10\ntap 10\n", "bad.script:2: \"tap\" needs 2 numbers"},
        {"drag 1 2 3 4\n", "bad.script:1: \"drag\" needs 5 numbers"},
        {"wait soon\n", "bad.script:1: \"wait\" needs 1 numbers"},
        {"touch sideways 10 10\n",
         "bad.script:1: touch phase must be began, moved or ended, not \"sideways\""},
        {"key home\n", "bad.script:1: key must be back, menu, volup or voldown, not \"home\""},
        {"alert 0\nalert 0\n", "bad.script:2: no alert is up to answer"},
        // Buttons count from 0, and the refusal says so.
        {"alert 1\n",
         "bad.script:1: the alert has no button 1 (its one button is 0: buttons count from 0)"},
        {"screenshot " + nowhere + ".png\n",
         "bad.script:1: cannot write screenshot \"" + nowhere + ".png\""},
        {"dump " + nowhere + ".json\n", "bad.script:1: cannot write dump \"" + nowhere + ".json\""},
        {"jump 3 4\n", "bad.script:1: unknown step \"jump\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // A new app for each case, because a script may use up the alert or move the clock before
        // it is refused.
        Harness harness;
        harness.app().alerts().show("Error", "one button", {"OK"});
        harness.advance(100);
        std::istringstream script(c.script);
        try {
            harness.driver().run_script(script, "bad.script");
            // Reached only when nothing was thrown; without it a step that ran quietly would pass
            // the case.
            ADD_FAILURE() << "the step ran";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.says);
        }
    }
}

TEST(Scenario, MovesOnAtMostOneFrameACallSoABrowserFrameCanDriveIt) {
    std::vector<std::string> entered;
    testing_support::HarnessOptions options;
    options.modules = testing_support::recording_screens(entered);
    Harness harness(options);
    std::vector<double> steps;
    const std::string dump_file = ::testing::TempDir() + "scenario_test_dump.json";
    // The scenario does not move time itself: it asks for each step through the callback, which
    // records the length and advances the harness by it.
    guide::shell::Scenario scenario(harness.driver(),
                                    "# comment\nwait 100\ndrag 10 10 10 110 100\n"
                                    "dump " +
                                        dump_file + "\n",
                                    "frames.script", [&](double dt) {
                                        steps.push_back(dt);
                                        harness.advance(dt);
                                    });
    std::vector<std::string> dumped;
    scenario.on_dump_written(
        [&](const std::string& file, const nlohmann::json&) { dumped.push_back(file); });
    int calls = 0;
    // The call that returns false is not counted, so equal counts below mean that each call
    // returning true moved time exactly once and the last one not at all.
    while (scenario.run_frame())
        ++calls;
    EXPECT_TRUE(scenario.done());
    EXPECT_EQ(static_cast<std::size_t>(calls), steps.size());
    double total = 0;
    for (const double dt : steps) {
        EXPECT_LE(dt, platform::anim::Clock::frame_ms + 1e-9);
        total += dt;
    }
    // The wait gives 100 ms and the drag, whose fifth number is its duration, another 100. The
    // comment line and the dump add no time.
    EXPECT_NEAR(total, 200, 1e-6);
    EXPECT_EQ(dumped, std::vector<std::string>{dump_file});
    std::remove(dump_file.c_str());

    // A bad line is found when the run gets to it, not when the scenario is built, so the good
    // line before it still takes effect.
    guide::shell::Scenario broken(harness.driver(), "wait 10\nhop 1 2\n", "broken.script",
                                  [&](double dt) { harness.advance(dt); });
    EXPECT_TRUE(broken.run_frame()) << "the wait takes a frame before the bad line is read";
    try {
        broken.run_frame();
        ADD_FAILURE() << "an unknown step must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "broken.script:2: unknown step \"hop\"");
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
    // The marker was inserted last into the root, so it lies in front of the rest and must close
    // the list.
    const auto& last = objects.back();
    EXPECT_EQ(last["name"], "marker");
    // x and y give the centre of the shape while bounds start at a corner: 50 - 20/2 = 40 and 60 -
    // 10/2 = 55, followed by the width and height.
    EXPECT_EQ(last["bounds"], (nlohmann::json{40, 55, 20, 10}));
    // One half is exact in binary, so the float survives the way through JSON and can be compared
    // without a tolerance.
    EXPECT_EQ(last["alpha"], 0.5);
    for (const auto& o : objects)
        EXPECT_NE(o.value("name", ""), "blockOverlay");
}

TEST(Scenario, ReadsEachStepAndNamesTheLineOfABadOne) {
    using guide::shell::parse_scenario_line;
    using Kind = guide::shell::ScenarioStep::Kind;
    // Blank and comment lines give an empty result, not an error, so a caller has to test the
    // result before using it.
    EXPECT_FALSE(parse_scenario_line("", "s", 1));
    EXPECT_FALSE(parse_scenario_line("   # a comment", "s", 1));
    const auto drag = parse_scenario_line("drag 10 20 30 40 250", "s", 1);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->kind, Kind::drag);
    EXPECT_EQ(drag->numbers, (std::vector<double>{10, 20, 30, 40, 250}));
    // Spaces between the word and its text are dropped, but one at the end is kept, since it may
    // be part of what is typed.
    EXPECT_EQ(parse_scenario_line("type  São João ", "s", 1)->text, "São João ");
    EXPECT_EQ(parse_scenario_line("key voldown", "s", 1)->key, platform::input::Key::volume_down);

    struct Bad {
        const char* line;
        // Only the start of the message after the file and line is compared, so the upper limits
        // of the ranges are not fixed here.
        const char* why;
    };
    // These are refused by the parser alone, with no app behind it. "nan" and 1e400, which is too
    // large for a double, do not count as numbers at all; -5 and 1e12 are read as numbers and then
    // fail the range. A button must be a whole number of sensible size, so 0.5 and 1e10 are turned
    // down before any alert is looked at.
    for (const Bad bad :
         {Bad{"jump 3 4", "unknown step \"jump\""}, Bad{"tap 1", "\"tap\" needs 2 numbers"},
          Bad{"tap 1 nan", "\"tap\" needs 2 numbers"},
          Bad{"wait 1e400", "\"wait\" needs 1 numbers"}, Bad{"wait -5", "\"wait\" takes 0 to"},
          Bad{"wait 1e12", "\"wait\" takes 0 to"}, Bad{"drag 0 0 1 1 1e300", "\"drag\" takes 0 to"},
          Bad{"alert 1e10", "the alert has no button"}, Bad{"alert 0.5", "the alert has no button"},
          Bad{"touch pressed 1 2", "touch phase must be"}, Bad{"key home", "key must be back"},
          Bad{"dump", "cannot write dump"}}) {
        try {
            // The parser cannot know where the line stood, so the file and the number 7 are passed
            // in and must come back in the message.
            static_cast<void>(parse_scenario_line(bad.line, "bad.script", 7));
            ADD_FAILURE() << bad.line << " was read";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with(std::string("bad.script:7: ") + bad.why))
                << bad.line << " -> " << message;
        }
    }
}

} // namespace

namespace {

/// An input that hands out one line each time its reader runs dry, asking `before_line`
/// first: what a program on the other end of a pipe sees before it sends the next step.
class StepByStep : public std::streambuf {
public:
    StepByStep(std::vector<std::string> lines, std::function<void(std::size_t)> before_line)
        : lines_(std::move(lines)), before_line_(std::move(before_line)) {}

protected:
    // The stream calls this only when every character handed out so far has been read, so the
    // moment of the call is the moment the reader wants another line. It gives one line and no
    // more; a larger buffer would hide whether the script is read ahead.
    int_type underflow() override {
        if (next_ >= lines_.size())
            return traits_type::eof();
        // Runs before the index moves on, so it receives the number, from 0, of the line about to
        // be handed out.
        before_line_(next_);
        // The read pointers point into this string, so it has to be a member. Replacing it is
        // sound because the old line has been used up, and the added newline means there is a
        // first character even for an empty line.
        current_ = lines_[next_++] + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        // The conversion keeps a byte of 0x80 or above from being taken for the end of the stream.
        // The character is returned but not consumed.
        return traits_type::to_int_type(current_[0]);
    }

private:
    std::vector<std::string> lines_;
    std::function<void(std::size_t)> before_line_;
    std::string current_;
    std::size_t next_ = 0;
};

} // namespace

// Steps from a pipe are read as they are reached: a step's effects, its dump included, are
// there before the next line is asked for.
TEST(Driver, AScriptFromAPipeIsReadOneStepAtATime) {
    std::vector<std::string> entered;
    testing_support::HarnessOptions options;
    options.modules = testing_support::recording_screens(entered);
    Harness harness(options);
    const std::string first = ::testing::TempDir() + "step_by_step_1.json";
    const std::string second = ::testing::TempDir() + "step_by_step_2.json";
    // Files left by an earlier run would pass for dumps of this one, so they go first.
    std::remove(first.c_str());
    std::remove(second.c_str());
    const float volume_at_start = harness.device().volume();
    std::vector<std::string> seen;
    std::vector<std::string> dumped;
    // The callback gets indexes from 0: at 2 the wait and the first dump are done and the key is
    // still to come, at 3 the key has been pressed and the second dump is not yet asked for.
    StepByStep input({"wait 100", "dump " + first, "key voldown", "dump " + second},
                     [&](std::size_t line) {
                         if (line == 2) {
                             // The first dump is written whole, and the key is not pressed yet.
                             std::ifstream in(first);
                             // With false as the last argument a half-written file gives a
                             // discarded value instead of an exception thrown through the stream.
                             const auto dump = nlohmann::json::parse(in, nullptr, false);
                             ASSERT_FALSE(dump.is_discarded());
                             seen.push_back(dump["history"].dump());
                             EXPECT_FLOAT_EQ(harness.device().volume(), volume_at_start);
                             EXPECT_EQ(dumped, std::vector<std::string>{first});
                         }
                         if (line == 3) {
                             EXPECT_LT(harness.device().volume(), volume_at_start);
                         }
                     });
    std::istream script(&input);
    harness.driver().run_script(script, "pipe",
                                [&](const std::string& file) { dumped.push_back(file); });
    EXPECT_EQ(seen, std::vector<std::string>{R"(["assets.scripts.home"])"});
    EXPECT_EQ(dumped, (std::vector<std::string>{first, second}));
    std::remove(first.c_str());
    std::remove(second.c_str());
}
