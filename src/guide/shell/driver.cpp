#include "guide/shell/driver.hpp"

#include "platform/display/image.hpp"
#include "platform/display/text.hpp"

#include <cmath>
#include <fstream>
#include <sstream>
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
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        const auto fail = [&](const std::string& why) {
            return std::runtime_error(script_name + ":" + std::to_string(number) + ": " + why);
        };
        std::istringstream in(line);
        std::string step;
        if (!(in >> step) || step.front() == '#')
            continue;
        const auto numbers = [&](int count) {
            std::vector<double> values(static_cast<std::size_t>(count));
            for (auto& v : values) {
                if (!(in >> v))
                    throw fail("\"" + step + "\" needs " + std::to_string(count) + " numbers");
            }
            return values;
        };
        const auto rest = [&] {
            std::string text;
            std::getline(in >> std::ws, text);
            return text;
        };
        if (step == "wait") {
            wait(numbers(1)[0]);
        } else if (step == "tap") {
            const auto v = numbers(2);
            tap({static_cast<float>(v[0]), static_cast<float>(v[1])});
        } else if (step == "touch") {
            std::string phase;
            in >> phase;
            const auto v = numbers(2);
            const Point at{static_cast<float>(v[0]), static_cast<float>(v[1])};
            if (phase == "began")
                touch(TouchPhase::began, at);
            else if (phase == "moved")
                touch(TouchPhase::moved, at);
            else if (phase == "ended")
                touch(TouchPhase::ended, at);
            else
                throw fail("touch phase must be began, moved or ended, not \"" + phase + "\"");
        } else if (step == "drag") {
            const auto v = numbers(5);
            drag({static_cast<float>(v[0]), static_cast<float>(v[1])},
                 {static_cast<float>(v[2]), static_cast<float>(v[3])}, v[4]);
        } else if (step == "key") {
            std::string name;
            in >> name;
            if (name == "back")
                key(Key::back);
            else if (name == "menu")
                key(Key::menu);
            else if (name == "volup")
                key(Key::volume_up);
            else if (name == "voldown")
                key(Key::volume_down);
            else
                throw fail("key must be back, menu, volup or voldown, not \"" + name + "\"");
        } else if (step == "fix") {
            const auto v = numbers(2);
            fix(v[0], v[1]);
        } else if (step == "fixerror") {
            fix_error(rest());
        } else if (step == "alert") {
            const int button = static_cast<int>(numbers(1)[0]);
            if (!alert())
                throw fail("no alert is up to answer");
            if (!answer_alert(button))
                throw fail("the alert has no button " + std::to_string(button));
        } else if (step == "type") {
            type(rest());
        } else if (step == "screenshot") {
            const auto file = rest();
            if (file.empty() || !screenshot(file))
                throw fail("cannot write screenshot \"" + file + "\"");
        } else if (step == "dump") {
            const auto file = rest();
            std::ofstream out(file);
            if (file.empty() || !(out << dump().dump(2) << "\n"))
                throw fail("cannot write dump \"" + file + "\"");
        } else {
            throw fail("unknown step \"" + step + "\"");
        }
        if (runtime_.device().exit_requested())
            return;
    }
}

} // namespace guide::shell
