/*
 * Drives the app from a script or a test: it feeds touches, keys, text and location fixes into the
 * runtime, plays frames to let time pass, and reports what is showing as JSON. Input calls go
 * straight to the runtime and play no frames, except a drag, which plays them between its moves;
 * elsewhere the caller waits for time to pass. A script runs through a `Scenario`, which is handed
 * this driver and pulls its lines one at a time.
 */
#include "guide/shell/driver.hpp"

#include "guide/shell/scenario_runner.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"

#include <cmath>
#include <iterator>
#include <stdexcept>

namespace guide::shell {

using platform::display::Point;
using platform::input::Key;
using platform::input::KeyPhase;
using platform::input::TouchPhase;

// Plays whole frames and then one shorter frame for the rest: 2.5 frames' worth of `ms` plays two
// full frames and a half one. The small threshold keeps a rounding residue from the subtractions
// from playing an extra, almost empty frame.
void Driver::wait(double ms) {
    const double frame = platform::anim::Clock::frame_ms;
    while (ms > 1e-9) {
        const double dt = std::min(frame, ms);
        runtime_.play_frame(dt);
        ms -= dt;
    }
}

void Driver::touch(TouchPhase phase, Point at) {
    runtime_.touch(phase, at);
}

void Driver::tap(Point at) {
    runtime_.touch(TouchPhase::began, at);
    runtime_.touch(TouchPhase::ended, at);
}

void Driver::drag(Point from, Point to, double ms) {
    runtime_.touch(TouchPhase::began, from);
    // At least one step, so that a drag of 0 ms neither divides by zero nor skips its move.
    const int frames =
        std::max(1, static_cast<int>(std::ceil(ms / platform::anim::Clock::frame_ms)));
    for (int i = 1; i <= frames; ++i) {
        wait(ms / frames);
        // Runs from 1/frames up to exactly 1: with four frames the moves land at 0.25, 0.5, 0.75
        // and 1, so the last is already at `to` when the touch ends there.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        runtime_.touch(TouchPhase::moved,
                       {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    runtime_.touch(TouchPhase::ended, to);
}

void Driver::key(Key key) {
    runtime_.key(key, KeyPhase::down);
    runtime_.key(key, KeyPhase::up);
}

void Driver::fix(double latitude, double longitude) {
    runtime_.device().deliver_location({std::nullopt, latitude, longitude});
}

void Driver::fix_error(const std::string& message) {
    runtime_.device().deliver_location({message, 0, 0});
}

bool Driver::answer_alert(int button) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return button >= 0 && app_.alerts().answer(static_cast<std::size_t>(button));
}

std::optional<AlertView> Driver::alert() const {
    auto& alerts = app_.alerts();
    if (!alerts.showing())
        return std::nullopt;
    return AlertView{alerts.title(), alerts.message(), alerts.buttons()};
}

void Driver::type(const std::string& text) {
    runtime_.type_text(text);
}

bool Driver::screenshot(const std::filesystem::path& file) {
    return runtime_.save_png(file);
}

namespace {

// Walks the tree depth first and adds an entry for each visible leaf; groups add none of their
// own. A hidden or fully transparent group drops its whole subtree.
void dump_object(const platform::display::DisplayObject& object, float parent_alpha,
                 nlohmann::json& out) {
    if (!object.visible)
        return;
    const float alpha = parent_alpha * object.alpha;
    if (alpha <= 0)
        return;
    if (const auto* group = dynamic_cast<const platform::display::Group*>(&object)) {
        for (const auto& child : group->children())
            dump_object(*child, alpha, out);
        return;
    }
    nlohmann::json entry;
    entry["kind"] = object.kind();
    if (!object.name.empty())
        entry["name"] = object.name;
    if (const auto* text = dynamic_cast<const platform::display::Text*>(&object))
        entry["text"] = text->text();
    if (const auto* image = dynamic_cast<const platform::display::Image*>(&object))
        entry["image"] = image->path();
    const auto b = object.world_bounds();
    entry["bounds"] = {b.x, b.y, b.width, b.height};
    // The product down the tree, not the object's own value: 0.5 inside a group at 0.5 is written
    // as 0.25.
    entry["alpha"] = alpha;
    out.push_back(std::move(entry));
}

} // namespace

nlohmann::json Driver::dump() const {
    nlohmann::json result;
    // Made an array up front, since a default JSON value would stay null when nothing is visible.
    nlohmann::json objects = nlohmann::json::array();
    dump_object(runtime_.stage().root(), 1, objects);
    result["objects"] = std::move(objects);
    result["history"] = app_.history().entries();
    result["input_held"] = app_.input_held();
    if (const auto up = alert()) {
        result["alert"] = {
            {"title", up->title}, {"message", up->message}, {"buttons", up->buttons}};
    } else {
        result["alert"] = nullptr;
    }
    result["urls_opened"] = runtime_.device().opened_urls();
    result["volume"] = runtime_.device().volume();
    result["exit_requested"] = runtime_.device().exit_requested();
    return result;
}

void Driver::run_script(std::istream& script, const std::string& script_name,
                        const std::function<void(const std::string&)>& dump_written) {
    // Line by line as the steps are reached: from a pipe, a step is read only once the one
    // before it has run. A stream that never ends a line (a FIFO fed from /dev/zero) stops at
    // the longest line a step may have rather than fill the memory.
    Scenario scenario(
        *this,
        [&script, &script_name]() -> std::optional<std::string> {
            std::string line;
            bool read_any = false;
            // `c` stays an int so that a 0xFF byte is not mistaken for the end of the stream.
            for (int c = script.get(); c != std::char_traits<char>::eof(); c = script.get()) {
                read_any = true;
                if (c == '\n')
                    break;
                // Tested before the append, so a line of exactly the limit still passes.
                if (line.size() == kLongestScriptLineBytes) {
                    throw std::runtime_error(script_name + ": a line is longer than " +
                                             std::to_string(kLongestScriptLineBytes >> 10U) +
                                             " KB");
                }
                line += static_cast<char>(c);
            }
            // Tells a blank line, returned as an empty string, from the end of the stream. A last
            // line without a newline is still returned.
            if (!read_any)
                return std::nullopt;
            return line;
        },
        script_name);
    if (dump_written)
        scenario.on_dump_written([&dump_written](const std::string& file, const nlohmann::json&) {
            dump_written(file);
        });
    while (scenario.run_frame()) {
    }
}

} // namespace guide::shell
