#include "guide/shell/driver.hpp"

#include "guide/shell/scenario.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace guide::shell {

using platform::display::Point;
using platform::input::Key;
using platform::input::KeyPhase;
using platform::input::TouchPhase;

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
    const int frames =
        std::max(1, static_cast<int>(std::ceil(ms / platform::anim::Clock::frame_ms)));
    for (int i = 1; i <= frames; ++i) {
        wait(ms / frames);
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

// Scenarios name an alert's buttons by their place counted from 0.
std::string buttons_counted_from_0(std::size_t count) {
    if (count == 0)
        return "it has no buttons";
    if (count == 1)
        return "its one button is 0: buttons count from 0";
    return "its buttons are 0 to " + std::to_string(count - 1) + ": buttons count from 0";
}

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
    entry["alpha"] = alpha;
    out.push_back(std::move(entry));
}

} // namespace

nlohmann::json Driver::dump() const {
    nlohmann::json result;
    nlohmann::json objects = nlohmann::json::array();
    dump_object(runtime_.stage().root(), 1, objects);
    result["objects"] = std::move(objects);
    result["history"] = app_.history().entries();
    result["wait_for_transition"] = app_.wait_for_transition;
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

void Driver::run_script(std::istream& script, const std::string& script_name) {
    using Kind = ScenarioStep::Kind;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        const auto parsed = parse_scenario_line(line, script_name, number);
        if (!parsed)
            continue;
        const ScenarioStep& step = *parsed;
        const auto fail = [&](const std::string& why) {
            return std::runtime_error(script_name + ":" + std::to_string(number) + ": " + why);
        };
        const auto point = [&](std::size_t first) {
            return Point{static_cast<float>(step.numbers[first]),
                         static_cast<float>(step.numbers[first + 1])};
        };
        switch (step.kind) {
        case Kind::wait:
            wait(step.numbers[0]);
            break;
        case Kind::tap:
            tap(point(0));
            break;
        case Kind::touch:
            touch(step.phase, point(0));
            break;
        case Kind::drag:
            drag(point(0), point(2), step.numbers[4]);
            break;
        case Kind::key:
            key(step.key);
            break;
        case Kind::fix:
            fix(step.numbers[0], step.numbers[1]);
            break;
        case Kind::fix_error:
            fix_error(step.text);
            break;
        case Kind::alert: {
            const int button = static_cast<int>(step.numbers[0]);
            if (!alert())
                throw fail("no alert is up to answer");
            if (!answer_alert(button))
                throw fail("the alert has no button " + std::to_string(button) + " (" +
                           buttons_counted_from_0(alert()->buttons.size()) + ")");
            break;
        }
        case Kind::type:
            type(step.text);
            break;
        case Kind::screenshot:
            if (!screenshot(step.text))
                throw fail("cannot write screenshot \"" + step.text + "\"");
            break;
        case Kind::dump: {
            std::ofstream out(step.text);
            // Typed or shown text need not be valid UTF-8; the dump shows it, replaced.
            if (!(out << dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                      << "\n"))
                throw fail("cannot write dump \"" + step.text + "\"");
            break;
        }
        }
        if (runtime_.device().exit_requested())
            return;
    }
}

} // namespace guide::shell
