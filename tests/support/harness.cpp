/*
 * Runs the whole app inside a test and lets the test act on it and look at it. The constructor
 * builds device, runtime, app and driver in that order, since the later ones refer to the earlier,
 * and the destructor undoes them in reverse before deleting the documents directory. Lookups by
 * name or text walk the runtime's display tree, parents before children, so hidden objects are
 * found too unless a method filters them out.
 */
#include "harness.hpp"

#include "guide/app_modules.hpp"
#include "platform/display/group.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

namespace {

// The process id keeps parallel test processes apart and the counter keeps harnesses in one
// process apart: process 4100 gets calvessa-test-4100-0, then calvessa-test-4100-1. Systems reuse
// process ids, so leftovers under the same name are removed first.
fs::path fresh_documents_dir() {
    static std::atomic<int> counter{0};
    const fs::path dir =
        fs::temp_directory_path() /
        ("calvessa-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void walk(
    const std::shared_ptr<platform::display::DisplayObject>& object,
    const std::function<void(const std::shared_ptr<platform::display::DisplayObject>&)>& visit) {
    visit(object);
    if (const auto* group = dynamic_cast<const platform::display::Group*>(object.get())) {
        for (const auto& child : group->children())
            walk(child, visit);
    }
}

} // namespace

ObjectPtr find_in(const ObjectPtr& root, const std::string& name) {
    const auto all = find_all_in(root, name);
    return all.empty() ? nullptr : all.front();
}

std::vector<ObjectPtr> find_all_in(const ObjectPtr& root, const std::string& name) {
    std::vector<ObjectPtr> found;
    if (root)
        walk(root, [&](const auto& o) {
            if (o->name == name)
                found.push_back(o);
        });
    return found;
}

Harness::Harness(HarnessOptions options) : documents_(fresh_documents_dir()) {
    if (options.favoritos)
        std::ofstream(documents_ / "favoritos") << *options.favoritos;
    auto profile = platform::device::find_profile(options.device).value();
    device_ =
        std::make_unique<platform::device::RecordingDevice>(profile, options.resources, documents_);
    device_->set_language_setting(options.lang);
    platform::RuntimeOptions runtime_options{.headless = !options.window};
    // A step takes precedence over real_time_decoding. With a step of 20 the readings are 20, 40
    // and 60 ms past the clock's epoch; the time sits behind a shared pointer so that copies of
    // the function advance one clock.
    if (options.frame_clock_step_ms) {
        runtime_options.frame_clock =
            [step = std::chrono::milliseconds(*options.frame_clock_step_ms),
             now = std::make_shared<platform::display::DecodeAhead::Clock::time_point>()] {
                *now += step;
                return *now;
            };
    } else if (!options.real_time_decoding) {
        runtime_options.frame_clock = [] {
            return platform::display::DecodeAhead::Clock::time_point{};
        };
    }
    runtime_ = std::make_unique<platform::Runtime>(*device_, std::move(runtime_options));
    app_ = std::make_unique<guide::shell::App>(*runtime_, options.modules ? *options.modules
                                                                          : guide::app_modules());
    driver_ = std::make_unique<guide::shell::Driver>(*runtime_, *app_);
    if (options.settle)
        advance(platform::anim::Clock::frame_ms);
}

// A part frame runs as a whole one: if a frame were 16 ms, 40 ms would run three, with 40, 24 and
// 8 left before each. The 1e-6 margin keeps rounding from the repeated subtraction from adding a
// frame.
int Harness::frames_drawn_over(double ms) {
    const auto before = runtime_->frames_drawn();
    const double frame = platform::anim::Clock::frame_ms;
    for (double left = ms; left > 1e-6; left -= frame)
        runtime_->frame(frame);
    return static_cast<int>(runtime_->frames_drawn() - before);
}

// Members would otherwise be destroyed only after this body, with the directory already removed
// under a live app. After destroy_app the first two resets do nothing.
Harness::~Harness() {
    driver_.reset();
    app_.reset();
    runtime_.reset();
    device_.reset();
    // With an error code remove_all does not throw on file errors; an exception leaving a
    // destructor would end the test process.
    std::error_code ignored;
    fs::remove_all(documents_, ignored);
}

void Harness::tap(const platform::display::DisplayObject& object) {
    const auto b = object.world_bounds();
    tap(b.x + b.width / 2, b.y + b.height / 2);
}

std::shared_ptr<platform::display::DisplayObject> Harness::find(const std::string& name) const {
    const auto all = find_all(name);
    return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<platform::display::DisplayObject>>
Harness::find_all(const std::string& name) const {
    return find_all_in(runtime_->stage().root_ptr(), name);
}

// Only vertical extent is compared, and strictly: for an area from 100 to 300, an object from 60
// to 100 is out and one from 60 to 101 is in.
std::vector<ObjectPtr> Harness::in_sight(const std::string& name,
                                         const platform::display::DisplayObject& area) const {
    const auto view = area.world_bounds();
    std::vector<ObjectPtr> found;
    for (auto& o : find_all(name)) {
        const auto b = o->world_bounds();
        if (o->visible_on_screen() && b.y + b.height > view.y && b.y < view.bottom())
            found.push_back(o);
    }
    // A stable sort keeps objects at the same height in tree order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a->world_bounds().y < b->world_bounds().y;
    });
    return found;
}

std::vector<std::string>
Harness::texts_in_sight(const std::string& name,
                        const platform::display::DisplayObject& area) const {
    std::vector<std::string> texts;
    for (const auto& o : in_sight(name, area))
        if (const auto text = std::dynamic_pointer_cast<platform::display::Text>(o))
            texts.push_back(text->text());
    return texts;
}

ObjectPtr Harness::screen_view(std::optional<std::string> screen) const {
    if (!screen)
        screen = current();
    auto* const scene = screen ? runtime_->scenes().find(*screen) : nullptr;
    return scene != nullptr ? scene->view_ptr() : nullptr;
}

std::shared_ptr<platform::display::Text> Harness::find_text(const std::string& text) const {
    std::shared_ptr<platform::display::Text> found;
    // The walk cannot be stopped early, so once a match is held the remaining visits return at
    // once, which keeps the first in tree order.
    walk(runtime_->stage().root_ptr(), [&](const auto& o) {
        if (found)
            return;
        if (auto t = std::dynamic_pointer_cast<platform::display::Text>(o); t && t->text() == text)
            found = t;
    });
    return found;
}

std::vector<std::string> Harness::visible_texts() const {
    std::vector<std::string> texts;
    walk(runtime_->stage().root_ptr(), [&](const auto& o) {
        if (auto t = std::dynamic_pointer_cast<platform::display::Text>(o);
            t && t->visible_on_screen() && t->alpha > 0) {
            texts.push_back(t->text());
        }
    });
    return texts;
}

std::vector<std::shared_ptr<platform::display::DisplayObject>> Harness::visible_at(float x,
                                                                                   float y) const {
    return runtime_->touches().objects_at({x, y});
}

nlohmann::json Harness::document(const std::string& name) const {
    std::ifstream in(documents_ / name);
    if (!in)
        return nullptr;
    // With exceptions turned off, malformed text gives a discarded value, for which is_discarded()
    // is true, instead of throwing.
    return nlohmann::json::parse(in, nullptr, false);
}

Shot Harness::screenshot(const std::string& name) {
    const fs::path file = fs::path(CALVESSA_TEST_OUTPUT) / (name + ".png");
    // A picture left by an earlier run must not pass for this one.
    std::error_code ignored;
    if (fs::is_regular_file(file, ignored))
        fs::remove(file, ignored);
    if (!runtime_->save_png(file)) {
        ADD_FAILURE() << "the screenshot " << file << " could not be written";
        return {};
    }
    auto shot = Shot::read(file, runtime_->stage().content_to_window());
    if (!shot) {
        ADD_FAILURE() << "the screenshot " << file << " is not a readable PNG";
        return {};
    }
    return std::move(*shot);
}

// Each line is copied into a string, as the view need not outlive the call. The sink is declared
// after lines_, so it starts once the vector exists and ends before it is destroyed.
LogLines::LogLines() : sink_([this](std::string_view line) { lines_.emplace_back(line); }) {}

// Matches within single lines; an empty part matches as soon as one line was logged.
bool LogLines::contains(const std::string& part) const {
    for (const auto& line : lines_) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace testing_support
