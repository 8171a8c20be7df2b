/*
 * Checks a one-line text field: editing by whole characters, input method composition, keyboard
 * focus, cursor placement and sideways shift. Tests give a field the focus by code or by a tap,
 * then send text and keys to the runtime, which passes them to whichever field has the focus. The
 * fixture records each event as phase and text, and fields made in the same test write to the same
 * list, so their order can be compared across fields.
 */
#include "platform/widgets/text_field.hpp"
#include "widget_fixture.hpp"

#include <vector>

namespace platform::widgets {
namespace {

using input::EditKey;
using input::TouchPhase;

class TextFieldTest : public testing::WidgetTest {
protected:
    // Replaces size and listener in the given options. The field is centred at (160, 100), so it
    // spans x 60..260 and y 84..116, which the taps below rely on.
    std::shared_ptr<TextField> make(TextFieldOptions options = {}) {
        options.width = 200;
        options.height = 32;
        options.on_event = [this](const TextFieldEvent& e) {
            events.push_back(std::string(to_string(e.phase)) + ":" + e.text);
        };
        auto field = TextField::create(runtime(), std::move(options));
        field->x = 160;
        field->y = 100;
        root().insert(field);
        return field;
    }
    std::vector<std::string> events;
};

TEST_F(TextFieldTest, EditsWholeUtf8Characters) {
    const auto field = make();
    field->focus();
    runtime().type_text("Olá");
    runtime().type_text("🙂");
    EXPECT_EQ(field->text(), "Olá🙂");
    // The cursor counts bytes, not characters: "Olá" takes 4 and the emoji 4, so it stands at 8.
    EXPECT_EQ(field->cursor(), field->text().size());

    runtime().edit_key(EditKey::backspace); // the 4-byte emoji at once
    EXPECT_EQ(field->text(), "Olá");
    runtime().edit_key(EditKey::left); // over the 2-byte á
    EXPECT_EQ(field->cursor(), 2u);
    // Inserted at byte 2, between "l" and "á"; the cursor then stands behind it, so deleting
    // forward removes the "á".
    runtime().type_text("ç");
    EXPECT_EQ(field->text(), "Olçá");
    runtime().edit_key(EditKey::delete_forward);
    EXPECT_EQ(field->text(), "Olç");
    runtime().edit_key(EditKey::home);
    runtime().edit_key(EditKey::backspace); // nothing before the cursor
    // Steps over the "O", which the next backspace then removes.
    runtime().edit_key(EditKey::right);
    runtime().edit_key(EditKey::backspace);
    EXPECT_EQ(field->text(), "lç");
    runtime().edit_key(EditKey::end);
    runtime().edit_key(EditKey::backspace);
    runtime().edit_key(EditKey::backspace);
    // One backspace more than there are characters: on an empty field it does nothing.
    runtime().edit_key(EditKey::backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->shown_text().text(), "");
}

TEST_F(TextFieldTest, ReportsItsPhasesAndCodeChangesStayQuiet) {
    const auto field = make();
    field->focus();
    runtime().type_text("ab");
    runtime().edit_key(EditKey::backspace);
    runtime().edit_key(EditKey::left); // moving the cursor changes no text
    runtime().edit_key(EditKey::enter);
    EXPECT_TRUE(field->focused()); // Enter leaves the focus where it is
    // Raises no event of its own, but the text it sets is what the "ended" event carries below.
    field->set_text("from code");
    field->blur();
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "editing:ab", "editing:a", "submitted:a",
                                                "ended:from code"}));
    // Setting the text moved the cursor from 0, where the left key had put it, to the end of the
    // nine characters.
    EXPECT_EQ(field->cursor(), 9u);
    runtime().type_text("x"); // no focus: nowhere to go
    EXPECT_EQ(field->text(), "from code");
}

TEST_F(TextFieldTest, ShowsACompositionUntilItIsCommitted) {
    const auto field = make({.placeholder = "Search"});
    EXPECT_EQ(field->shown_text().text(), "Search");
    field->focus();
    runtime().type_text("ca");
    // An "e" followed by a combining accent, three bytes for one visible letter. The composition
    // is drawn after the "ca" but is not part of the text yet.
    runtime().compose_text("fe\xCC\x81");
    EXPECT_EQ(field->text(), "ca");
    EXPECT_EQ(field->shown_text().text(), "cafe\xCC\x81");
    runtime().edit_key(EditKey::backspace); // the input method's own business
    EXPECT_EQ(field->text(), "ca");
    // Committing puts the typed text in place of the composition instead of adding to it.
    runtime().type_text("fé");
    EXPECT_EQ(field->text(), "café");
    EXPECT_TRUE(field->composition().empty());
    EXPECT_EQ(events.back(), "editing:café");
}

TEST_F(TextFieldTest, KeepsToOneLine) {
    const auto field = make();
    field->focus();
    runtime().type_text("one\ntwo\tthree\r");
    // Line breaks and tabs are dropped, not turned into spaces.
    EXPECT_EQ(field->text(), "onetwothree");
    events.clear();
    runtime().type_text("\n"); // nothing left to insert: no edit
    EXPECT_TRUE(events.empty());
}

TEST_F(TextFieldTest, TouchGivesTheFocusAndItMovesBetweenFields) {
    const auto first = make();
    const auto second = make();
    // Both fields are made at the same spot, so the second has to move before a tap can tell them
    // apart.
    second->y = 200;
    tap(160, 100);
    EXPECT_TRUE(first->focused());
    EXPECT_TRUE(first->cursor_shown());
    wait(500);
    EXPECT_FALSE(first->cursor_shown()); // blinking
    tap(160, 200);
    EXPECT_TRUE(second->focused());
    EXPECT_FALSE(first->cursor_shown());
    // The first field hears that it lost the focus before the second hears that it gained it.
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "ended:", "began:"}));
}

TEST_F(TextFieldTest, TouchPutsTheCursorNearTheFinger) {
    const auto field = make({.text = "WWWWWWWW"});
    // The field's left edge is at 160 - 100 = 60; 8 points of padding and one more give x 69, in
    // the left part of the first letter.
    tap(160 - 100 + 8 + 1, 100); // just inside the left padding
    EXPECT_EQ(field->cursor(), 0u);
    tap(160 + 90, 100); // far right, beyond the text
    EXPECT_EQ(field->cursor(), field->text().size());
}

TEST_F(TextFieldTest, HidingAndRemovingTakeTheFocus) {
    const auto field = make();
    field->focus();
    field->hide();
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(field->visible);
    tap(160, 100); // a hidden field takes no touch
    EXPECT_FALSE(field->focused());
    field->show();
    field->focus();
    // The test's own pointer keeps the field alive, so its state can still be read once it has
    // left its parent.
    field->remove();
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(field->parent(), nullptr);
    EXPECT_EQ(runtime().keyboard_focus(), nullptr);
}

TEST_F(TextFieldTest, LongTextShiftsToKeepTheCursorInSight) {
    const auto field = make({.has_background = false});
    field->focus();
    // Forty wide letters, typed one at a time, run well past the 200 points of the field.
    for (int i = 0; i < 40; ++i)
        runtime().type_text("m");
    const auto& label = field->shown_text();
    // Taken as a number now, because the label is a reference and its x changes with the Home key
    // below.
    const float right_end = label.x + label.width();
    // The text's end (with the cursor) is at the right edge of the field's inner area.
    EXPECT_NEAR(right_end, 100 - 2 - 2, 1.0);
    // With the cursor at the start the text shifts back, so it begins 2 points inside the left
    // edge at -100.
    runtime().edit_key(EditKey::home);
    EXPECT_FLOAT_EQ(field->shown_text().x, -100 + 2);
}

} // namespace
} // namespace platform::widgets
