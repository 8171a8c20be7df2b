// What each screen means: every text a visitor sees and every control is in the description,
// with a role and a name, in each interface language.

#include "access/screens.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/widgets/button.hpp"

#include <gtest/gtest.h>
#include <map>

namespace {

using platform::access::Description;
using platform::access::Node;
using platform::display::DisplayObject;
using platform::display::Group;
using platform::display::Role;
using testing_support::Harness;
using testing_support::HarnessOptions;

// Compares the accessibility description the runtime gives with the objects on the screen. The
// parameterised test repeats every screen walk for each language and checks texts, then buttons,
// then the names of controls; the other tests cover an alert, states that change, and the
// description's version number. The helpers look for words in a description or print it for
// failure messages. Nodes refer to their parents by index into the same list, which is how the
// tests tell rows of a list and the contents of an alert.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// A part of a name or value is enough, so a text merged into a longer name counts as said. Empty
// text is found in any node, so a text of blanks alone passes once there is one node.
bool said(const Description& d, const std::string& text) {
    for (const Node& node : d.nodes) {
        if (node.name.find(text) != std::string::npos || node.value.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// One line per node, role then quoted name, in the order of the description.
std::string describe_all(const Description& d) {
    std::string all;
    for (const Node& node : d.nodes)
        all += std::string(platform::display::to_string(node.role)) + " \"" + node.name + "\"\n";
    return all;
}

class EveryScreen : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScreen, DescribesEveryTextAndControlWithARoleAndAName) {
    for (const auto& screen : access_tests::screen_walks()) {
        SCOPED_TRACE(screen.name + " in " + GetParam());
        HarnessOptions options;
        options.lang = GetParam();
        // A new harness for each screen, so nothing a walk changed carries over to the next.
        Harness h(options);
        h.fix(38.7223, -9.1393);
        screen.walk(h);
        const Description& d = h.runtime().description();
        SCOPED_TRACE(describe_all(d));
        // Stops here when there are no nodes, since the loop over controls at the end would pass
        // without checking anything.
        ASSERT_FALSE(d.nodes.empty());

        // Every text that shows is said, by itself or as part of what holds it; a text left
        // out as another's caption lies on a control that says what it means.
        for (const auto& text : access_tests::shown_texts(h)) {
            const std::string words = trimmed(text->text());
            bool on_control = false;
            // Stays true once any control's bounds hold the text's centre.
            for (const Node& node : d.nodes)
                on_control = on_control || (node.control() &&
                                            node.bounds.contains(access_tests::centre_of(*text)));
            const bool hidden = text->semantics.hidden;
            // Being hidden does not excuse a text by itself: it must also lie on a control.
            EXPECT_TRUE(said(d, words) || (hidden && on_control)) << "not said: " << words;
        }

        // Every button that shows is a control of the description, unless something that
        // takes its taps stands for it.
        const auto buttons = access_tests::shown_objects(h, [](const DisplayObject& o) {
            // The cast gives null for an object that is not a button, which filters it out.
            return dynamic_cast<const platform::widgets::Button*>(&o) && !o.semantics.hidden;
        });
        for (const auto& button : buttons) {
            const auto index = d.index_of(*button);
            // An assertion, because the index is dereferenced on the next line.
            ASSERT_TRUE(index) << "not described: " << button->name;
            EXPECT_TRUE(d.nodes[*index].control()) << button->name;
        }

        // Every control has a name; two controls share one only when they act alike (the
        // same button on each row of a list).
        std::map<std::string, int> controls_named;
        for (const Node& node : d.nodes) {
            if (!node.control())
                continue;
            EXPECT_FALSE(node.name.empty()) << "a " << platform::display::to_string(node.role)
                                            << " at " << node.bounds.x << "," << node.bounds.y;
            // Only the direct parent counts: a control placed deeper inside a row is still held to
            // a unique name.
            const bool row_part = node.parent && d.nodes[*node.parent].role == Role::list;
            if (!row_part) {
                // The count starts at 0, so the first control of a name makes it 1 and passes; a
                // second makes it 2 and fails.
                EXPECT_EQ(++controls_named[node.name], 1) << "two controls named " << node.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryScreen, ::testing::Values("pt", "en", "es"));

TEST(Description, AnAlertAloneIsDescribedWithItsButtons) {
    Harness h;
    access_tests::tap_named(h, "tile_guides");
    access_tests::tap_first_row(h);
    const Description& before = h.runtime().description();
    ASSERT_FALSE(before.modal);
    std::optional<platform::display::Point> call;
    // Looks for the button with a phone number in its name. The loop does not stop at a match, so
    // the last such button is the one tapped.
    for (const Node& node : before.nodes) {
        if (node.control() && node.role == Role::button && node.name.find("+") != std::string::npos)
            call = node.centre();
    }
    ASSERT_TRUE(call) << describe_all(before);
    // The point was copied out of the node, so the tap does not depend on the earlier description.
    h.tap(call->x, call->y);
    h.advance(500);
    const Description& d = h.runtime().description();
    ASSERT_TRUE(d.modal) << describe_all(d);
    ASSERT_EQ(d.nodes.front().role, Role::alert);
    std::vector<std::string> buttons;
    for (const Node& node : d.nodes) {
        // The alert is node 0. A node without a parent counts as 0 too, so this fails only for a
        // node nested deeper than directly under the alert.
        EXPECT_EQ(node.parent.value_or(0), 0u);
        if (node.role == Role::button)
            buttons.push_back(node.name);
    }
    // Compares the order as well as the names, and allows no further button.
    EXPECT_EQ(buttons, (std::vector<std::string>{"Cancel", "Call"}));
}

TEST(Description, StatesFollowTheScreen) {
    Harness h;
    access_tests::tap_named(h, "tile_spots");
    access_tests::tap_named(h, "spots_cat4");
    access_tests::tap_first_row(h);
    // Looks up the object and its index afresh on each call, since the index belongs to the
    // description of that moment. A missing node throws at value() instead of reading another one.
    const auto favourite = [&] {
        const auto object = h.find("fav_touch");
        const auto index = h.runtime().description().index_of(*object);
        return h.runtime().description().nodes.at(index.value()).on;
    };
    EXPECT_EQ(favourite(), false);
    h.tap(*h.find("fav_touch"));
    h.advance(100);
    EXPECT_EQ(favourite(), true);

    // While the slide back runs, the controls say they cannot act.
    h.key(platform::input::Key::back);
    // Short enough to land in the middle of the slide; settling first would leave no disabled
    // control to see.
    h.advance(50);
    bool any_disabled = false;
    for (const Node& node : h.runtime().description().nodes)
        any_disabled = any_disabled || (node.control() && node.disabled);
    // One disabled control is enough during the slide, but once the screen has settled no node at
    // all may be disabled.
    EXPECT_TRUE(any_disabled);
    access_tests::settle(h);
    for (const Node& node : h.runtime().description().nodes)
        EXPECT_FALSE(node.disabled) << node.name;
}

TEST(Description, AStillScreenIsNotDescribedAgain) {
    Harness h;
    access_tests::tap_named(h, "tile_spots");
    // Asks for the description before reading its version, so the number belongs to the
    // description just given out.
    const auto version = [&] {
        (void)h.runtime().description();
        return h.runtime().description_version();
    };
    const auto first = version();
    // Lets time pass without input. The version must stay equal over it, and must grow after the
    // tap below changes the screen.
    h.frames_drawn_over(1000);
    EXPECT_EQ(version(), first);
    access_tests::tap_named(h, "spots_cat4");
    EXPECT_GT(version(), first);
}

} // namespace
