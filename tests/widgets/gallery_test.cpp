// Writes one picture per widget in its main states under the build tree (gallery/widgets),
// for a person to look at.

#include "platform/display/text.hpp"
#include "platform/widgets/alert.hpp"
#include "platform/widgets/button.hpp"
#include "platform/widgets/scroll_view.hpp"
#include "platform/widgets/spinner.hpp"
#include "platform/widgets/table_view.hpp"
#include "platform/widgets/text_field.hpp"
#include "shot.hpp"
#include "widget_fixture.hpp"

namespace platform::widgets {
namespace {

using input::TouchPhase;

// Besides writing pictures, the tests fail when a file cannot be written or read back, or looks
// blank. What a state should look like is mostly left to the eye.
class GalleryTest : public testing::WidgetTest {
protected:
    // Goes in first, so it lies beneath whatever a test adds. Objects are placed by their centre
    // unless an anchor is set, hence (160, 240) for a 320 x 480 fill.
    GalleryTest() {
        auto backdrop = display::RectShape::create(320, 480, {0.16f, 0.17f, 0.19f, 1});
        backdrop->x = 160;
        backdrop->y = 240;
        root().insert(backdrop);
    }
    void caption(const std::string& text, float x, float y) {
        auto label = display::Text::create(
            runtime().assets(), {.text = text, .size = 12, .color = {0.8f, 0.8f, 0.8f, 1}});
        label->x = x;
        label->y = y;
        root().insert(label);
    }
    /// Writes the picture and reads it back; a frame of one colour shows no widget at all.
    ::testing_support::Shot save(const std::string& name) {
        const std::filesystem::path dir = WIDGETS_GALLERY_DIR;
        std::filesystem::create_directories(dir);
        const auto file = dir / (name + ".png");
        // A picture left from an earlier run would otherwise be read back and hide a failed save.
        std::filesystem::remove(file);
        EXPECT_TRUE(runtime().save_png(file));
        // With the stage's mapping the shot can be sampled in content points, whatever the size of
        // the window in pixels.
        auto shot = ::testing_support::Shot::read(file, runtime().stage().content_to_window());
        EXPECT_TRUE(shot) << file;
        // The expectation above does not stop the test, so the empty case must leave before the
        // shot is used.
        if (!shot)
            return {};
        EXPECT_GT(shot->colours(), 2u) << name;
        return std::move(*shot);
    }
};

TEST_F(GalleryTest, Button) {
    const auto add = [this](float x, float y) {
        auto button = Button::create(runtime(), {.image = "assets/img/button.png",
                                                 .pressed_image = "assets/img/button_press.png",
                                                 .width = 100,
                                                 .height = 50,
                                                 .touch_width = 130,
                                                 .touch_height = 80});
        button->x = x;
        button->y = y;
        root().insert(button);
        return button;
    };
    add(90, 120);
    caption("normal", 90, 165);
    add(230, 120);
    caption("pressed", 230, 165);
    add(160, 300);
    caption("moved 11 points: pressed off", 160, 345);
    // Two fingers with their own ids stay down together, so both states are in one picture. The
    // second moves 11 points, one more than a press allows, and neither is lifted before the save.
    touch(TouchPhase::began, 230, 120, 1);
    touch(TouchPhase::began, 160, 300, 2);
    touch(TouchPhase::moved, 171, 300, 2);
    const auto shot = save("button");
    // Inside the pictures, clear of the captions: pressed, normal, and pressed off again.
    const display::Rect normal{60, 105, 60, 30}, pressed{200, 105, 60, 30}, off{130, 285, 60, 30};
    EXPECT_TRUE(::testing_support::differs(shot.mean(pressed), shot.mean(normal)));
    // The button pressed off must match the normal one closely, so a small tolerance is given.
    EXPECT_FALSE(::testing_support::differs(shot.mean(off), shot.mean(normal), 2));
}

TEST_F(GalleryTest, TableView) {
    std::shared_ptr<TableView> table;
    table = TableView::create(
        runtime(),
        {.width = 320,
         .height = 400,
         .top_padding = 6,
         .bottom_padding = 6,
         .background = display::Color{0.1f, 0.1f, 0.12f, 1},
         .on_row_render = [this](const RowRenderEvent& e) {
             // Leaves 12 points free at the sides and 6 above and below: in a row of 320 x 66 the
             // panel is 296 x 54. Positions are relative to the row, as the panel is inserted into
             // it.
             auto panel =
                 display::RectShape::create(e.width - 24, e.height - 12, {0.25f, 0.27f, 0.32f, 1});
             panel->anchor_x = 0;
             panel->anchor_y = 0;
             panel->x = 12;
             panel->y = 6;
             e.row.insert(panel);
             auto label = display::Text::create(runtime().assets(),
                                                {.text = "Row " + std::to_string(e.index + 1),
                                                 .font = "RobotoCondensed-Bold",
                                                 .size = 15});
             label->anchor_x = 0;
             label->x = 24;
             label->y = e.height / 2;
             e.row.insert(label);
             auto button = Button::create(
                 runtime(), {.image = "assets/img/small.png", .width = 40, .height = 40});
             button->x = e.width - 40;
             button->y = e.height / 2;
             e.row.insert(button);
         }});
    table->x = 160;
    table->y = 240;
    root().insert(table);
    // 50 rows of 66 points make 3300, far more than the 400-point view, so there is room to
    // scroll.
    for (int i = 0; i < 50; ++i) {
        table->insert_row({.height = 66, .pressed_color = display::Color{1, 1, 1, 0.2f}});
    }
    // Indexes start at 0 and labels at 1, so index 3 puts "Row 4" at the top.
    table->scroll_to_index(3, 0);
    // A press held on a row shows its pressed colour.
    touch(TouchPhase::began, 100, 200);
    caption("rows 4 on, one pressed; 400-point view", 160, 455);
    save("table_view");
}

TEST_F(GalleryTest, ScrollView) {
    // The content is twice the view in both directions, so it can scroll up to 280 across and 300
    // down.
    const auto view = ScrollView::create(runtime(), {.width = 280,
                                                     .height = 300,
                                                     .scroll_width = 560,
                                                     .scroll_height = 600,
                                                     .background = display::Color{0, 0, 0, 1}});
    view->x = 160;
    view->y = 200;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 7; ++col) {
            // Red grows with the column and blue with the row, so a wrong offset shows in the
            // colours as well as in the labels. Seven columns of 80 and six rows of 100 fill the
            // 560 x 600 content exactly.
            auto box = display::RectShape::create(70, 90,
                                                  {0.2f + 0.1f * static_cast<float>(col), 0.3f,
                                                   0.3f + 0.1f * static_cast<float>(row), 1});
            box->anchor_x = 0;
            box->anchor_y = 0;
            box->x = static_cast<float>(col) * 80 + 5;
            box->y = static_cast<float>(row) * 100 + 5;
            view->content().insert(box);
            auto label = display::Text::create(
                runtime().assets(), {.text = std::to_string(row) + "," + std::to_string(col)});
            // Half of the 70 x 90 box, which puts the centred label in its middle.
            label->x = box->x + 35;
            label->y = box->y + 45;
            view->content().insert(label);
        }
    }
    root().insert(view);
    // Chosen to fall inside boxes: 120 cuts through column 1, which starts at 85, and 150 through
    // row 1, which starts at 105. The clipping then shows at the top and left edges.
    view->scroll_to_position(120, 150);
    caption("scrolled to (120, 150), clipped to the view", 160, 380);
    save("scroll_view");
}

TEST_F(GalleryTest, Spinner) {
    for (int i = 0; i < 3; ++i) {
        // Sizes 30, 50 and 70 at x = 70, 160 and 250.
        auto spinner = Spinner::create(runtime(), {.size = 30.0f + 20.0f * static_cast<float>(i)});
        spinner->x = 70 + 90 * static_cast<float>(i);
        spinner->y = 160;
        root().insert(spinner);
        spinner->start();
    }
    auto dark = Spinner::create(runtime(), {.size = 60, .color = {0.2f, 0.6f, 1, 1}});
    dark->x = 160;
    dark->y = 320;
    root().insert(dark);
    dark->start();
    // Lets the spinners turn for a while, so the picture is not of their starting position.
    wait(250);
    caption("spinning: 30, 50, 70 points and a coloured one", 160, 400);
    save("spinner");
}

TEST_F(GalleryTest, Alert) {
    AlertService alerts(runtime());
    caption("the screen beneath", 160, 60);
    alerts.show("CalvessaLumivar", "Do you want to call this place?", {"Cancel", "Call"});
    // Presses the second button, 20 points in from its corner, and holds it for the picture. The
    // bounds can be asked for only once the alert is shown.
    touch(TouchPhase::began, alerts.button_bounds(1)->x + 20, alerts.button_bounds(1)->y + 20);
    save("alert_two_buttons");
    // Lifted far from the buttons, so the touch itself chooses nothing; the answer is given by the
    // next call, which clears the way for the second alert.
    touch(TouchPhase::ended, 0, 0);
    alerts.answer(0);
    alerts.show("Error",
                "Your position is not known yet. Turn the location service on and try again.",
                {"OK", "Open the settings", "Not now"});
    save("alert_stacked");
}

TEST_F(GalleryTest, TextField) {
    auto bar = display::RectShape::create(320, 44, {0.1f, 0.1f, 0.1f, 1});
    bar->x = 160;
    bar->y = 360;
    // Inserted before the fields, so the one without a background is drawn over it.
    root().insert(bar);
    const auto add = [this](float y, TextFieldOptions options) {
        auto field = TextField::create(runtime(), std::move(options));
        field->x = 160;
        field->y = y;
        root().insert(field);
        return field;
    };
    add(60, {.placeholder = "Search"});
    caption("placeholder", 160, 85);
    // One field has the focus at a time: the composing one, set up last, shows the cursor.
    const auto long_text = add(270, {});
    // Typed text goes to the field with the focus, so each field is focused just before its text
    // is sent.
    long_text->focus();
    runtime().type_text("A very long text that runs past the end of the field");
    caption("shifted to keep the cursor in sight", 160, 295);
    const auto typed = add(130, {.placeholder = "Search"});
    typed->focus();
    runtime().type_text("Café Açores");
    caption("typed", 160, 155);
    const auto composing = add(200, {.font = "RobotoCondensed-Bold"});
    // The text is set first, so the composed letter follows it: "Lisbo" and then "ã", still being
    // composed when the picture is taken.
    composing->set_text("Lisbo");
    composing->focus();
    runtime().compose_text("ã");
    caption("an input method composing, with the cursor", 160, 225);
    // This field is added after the composing one but not focused, so the cursor stays where it
    // was. Its white text is meant for the dark bar at the same height.
    add(360, {.placeholder = "Search",
              .font = "RobotoCondensed-Bold",
              .has_background = false,
              .text_color = {1, 1, 1, 1}});
    caption("no background of its own", 160, 395);
    save("text_field");
}

} // namespace
} // namespace platform::widgets
