// Calvessa Lumivar in a browser: the guide on a canvas that fills the page, moved on at every
// animation frame while something is due and drawn only when that changed what it shows; with
// nothing due the loop pauses until input, a fix or the next timer wakes it (page/loop.js). The
// resources the first screen needs are packed into the page's data file at /resources, and the
// other pictures are downloaded into the same tree after it (page/pictures.js), where the
// browser also decodes the photos and large pictures on a worker; the start screen stays until
// the first frame with nothing missing. The screen reader's mirror follows after the frames. The
// documents directory is /documents, kept in IndexedDB by page/documents.js.
//
// A page opened with "?script=STEPS" runs that scenario (the steps of the desktop's --script,
// one a line) with time advanced exactly one frame per animation frame, and prints each dump
// it writes to the console as "calvessa-dump FILE JSON", so a browser test can compare it; it
// starts once every picture has come, so that it sees what the desktop sees.

#include "guide/app_modules.hpp"
#include "guide/shell/app.hpp"
#include "guide/shell/driver.hpp"
#include "guide/shell/scenario_runner.hpp"
#include "platform/device/device.hpp"
#include "platform/runtime.hpp"
#include "web/picture_decoding.hpp"
#include "web/picture_downloads.hpp"
#include "web/text_entry.hpp"
#include "web/web_access.hpp"
#include "web/web_device.hpp"

#include <SDL.h>
#include <algorithm>
#include <emscripten.h>
#include <iostream>
#include <memory>
#include <optional>

namespace {

using platform::input::Key;
using platform::input::KeyPhase;

/// Everything one page runs. It lives as long as the page: the browser ends it, not a return.
class Page {
public:
    Page()
        : device_(*platform::device::find_profile("phone"), "/resources", "/documents"),
          runtime_(device_, runtime_options()),
          downloads_(runtime_.assets(), "/resources/later.json"),
          app_(runtime_, guide::app_modules()), driver_(runtime_, app_), access_(runtime_, app_),
          text_entry_(runtime_), last_ms_(web::page_time_ms()) {
        web::set_page_language(app_.app_lang());
        if (const auto script = web::page_script()) {
            scenario_.emplace(driver_, *script, "script",
                              [this](double dt_ms) { runtime_.step(dt_ms); });
            scenario_->on_dump_written(print_dump);
            downloads_.fetch_rest();
        } else {
            // A scenario steps its frames exactly, and its photos are decoded as the
            // desktop's are, in the frame that shows them.
            decoding_.emplace(runtime_.assets());
        }
    }

    static void run_frame(void* page) { static_cast<Page*>(page)->frame(); }

private:
    // A scenario's frames are stepped exactly, so that what it sees is what the desktop's
    // would: its frame clock stands still, and whatever a frame is asked to do it does then.
    static platform::RuntimeOptions runtime_options() {
        platform::RuntimeOptions options{.headless = false};
        if (web::page_script())
            options.frame_clock = [] {
                return platform::display::DecodeAhead::Clock::time_point{};
            };
        return options;
    }

    static void print_dump(const std::string& name, const nlohmann::json& dump) {
        std::cout << "calvessa-dump " << name << " "
                  << dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << std::endl;
    }

    void frame() {
        const double begun = web::page_time_ms();
        for (int n = web::take_back_requests(); n > 0; --n) {
            runtime_.key(Key::back, KeyPhase::down);
            runtime_.key(Key::back, KeyPhase::up);
        }
        runtime_.pump_window_events();
        access_.take_requests();
        text_entry_.deliver_edits();
        device_.deliver_browser_positions();
        const bool decoded = decoding_ && decoding_->deliver();
        if (downloads_.deliver() || decoded)
            runtime_.request_redraw();
        const double now = web::page_time_ms();
        bool drew = true;
        if (scenario_) {
            if (downloads_.all_settled())
                run_scenario_frame();
            runtime_.draw();
        } else {
            // A still page draws nothing: the canvas keeps what it showed. While things move
            // a long gap (a hidden tab) is cut short so that they do not jump; after a rest
            // the clock catches up in full, so that the timer it waited for is due.
            const double gap = std::max(0.0, now - last_ms_);
            drew = runtime_.frame(resting_ ? gap : std::min(gap, 100.0));
        }
        last_ms_ = now;
        text_entry_.follow_focus();
        if (web::take_dump_request())
            print_dump("screen", driver_.dump());
        if (drew) {
            web::report_frames_drawn(static_cast<double>(runtime_.frames_drawn()));
            web::report_frame_time(web::page_time_ms() - begun);
        }
        // The first frame is the first with every picture it shows: until then the start
        // screen covers the canvas.
        if (!drew_first_frame_ && runtime_.frames_drawn() > 0 && downloads_.waiting() == 0 &&
            (!decoding_ || decoding_->waiting() == 0)) {
            drew_first_frame_ = true;
            std::cout << "calvessa: first frame at " << static_cast<long>(now) << " ms"
                      << std::endl;
            web::report_started();
        }
        if (device_.exit_requested()) {
            emscripten_cancel_main_loop();
            web::leave_page();
            return;
        }
        rest_when_idle();
        follow_with_mirror(now);
    }

    // The screen reader's mirror is brought up to date after the frame, in a task of its own,
    // so that the frame shows first: once the screen stands still, and while it keeps moving
    // (a long scroll, a spinner) at most every kMirrorLagMs. While one screen slides over
    // another nothing can be read or pressed, so it follows when the move has ended. A
    // scenario hands it over in the frame, as the frames it compares are stepped exactly.
    void follow_with_mirror(double now) {
        if (runtime_.scenes().transition_running())
            return;
        if (scenario_) {
            access_.publish();
            return;
        }
        if (mirror_due_ || (!resting_ && now - mirror_followed_ms_ < kMirrorLagMs))
            return;
        mirror_due_ = true;
        emscripten_async_call(&Page::publish_mirror, this, 0);
    }

    static void publish_mirror(void* page) {
        auto& self = *static_cast<Page*>(page);
        self.mirror_due_ = false;
        self.mirror_followed_ms_ = web::page_time_ms();
        if (!self.runtime_.scenes().transition_running())
            self.access_.publish();
    }

    // Pauses the loop when the next frame would change nothing: until input when nothing is
    // due, else until the next timer, tween start or queued fix.
    void rest_when_idle() {
        resting_ = false;
        if (scenario_)
            return;
        const std::optional<double> idle = runtime_.idle_for();
        if (idle && *idle <= platform::anim::Clock::frame_ms)
            return;
        resting_ = true;
        emscripten_pause_main_loop();
        web::sleep_until_woken(idle);
    }

    void run_scenario_frame() {
        try {
            if (scenario_->run_frame())
                return;
            std::cout << "calvessa: scenario done" << std::endl;
        } catch (const std::exception& error) {
            std::cout << "calvessa: scenario failed: " << error.what() << std::endl;
        }
        scenario_.reset();
    }

    web::WebDevice device_;
    platform::Runtime runtime_;
    web::PictureDownloads downloads_;
    std::optional<web::PictureDecoding> decoding_;
    guide::shell::App app_;
    guide::shell::Driver driver_;
    web::AccessMirror access_;
    std::optional<guide::shell::Scenario> scenario_;
    web::TextEntry text_entry_;
    double last_ms_;
    bool resting_ = false;
    bool drew_first_frame_ = false;
    static constexpr double kMirrorLagMs = 500;
    bool mirror_due_ = false;
    double mirror_followed_ms_ = 0;
};

} // namespace

/// The page's way to wake a resting loop (page/loop.js).
extern "C" EMSCRIPTEN_KEEPALIVE void calvessa_wake() {
    emscripten_resume_main_loop();
}

int main() {
    // SDL would also turn each touch into mouse events, and the runtime takes both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The browser drives the frames from here on and main never returns, so the page is
    // handed to the loop for good rather than owned by a scope that would end at once.
    try {
        auto page = std::make_unique<Page>();
        emscripten_set_main_loop_arg(&Page::run_frame, page.release(), 0, 1);
    } catch (const std::exception& error) {
        std::cerr << "calvessa: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
