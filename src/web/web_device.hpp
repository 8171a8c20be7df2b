#pragma once
// The browser as the phone: URLs go to the browser (a new tab, or the page's own handler for
// "tel:" and "mailto:"), the documents directory, which lives in IndexedDB, is saved there
// after each file is replaced, and positions come from the browser's geolocation
// (page/position.js), watched from the moment the app registers its listener.

#include "platform/device/device.hpp"

namespace web {

class WebDevice final : public platform::device::Device {
public:
    /// Takes the language setting from the browser (see browser_language).
    WebDevice(platform::device::DeviceProfile profile, std::filesystem::path resource_dir,
              std::filesystem::path documents_dir);

    void documents_replaced() override;

    /// Delivers the positions and errors the browser reported since the last call.
    void deliver_browser_positions();

private:
    void listener_registered() override;
    bool hand_over(const std::string& url) override;

    bool watching_ = false;
};

/// The language the browser reports, or the page's "lang" query parameter when it has one.
[[nodiscard]] std::optional<std::string> browser_language();

/// The scenario passed in the page's "script" query parameter, if any.
[[nodiscard]] std::optional<std::string> page_script();

/// How many times the browser's back gesture was used since the last call.
[[nodiscard]] int take_back_requests();

/// Whether the page asked for a dump of what is on screen since the last call
/// (`Module.calvessaShell.requestDump()`, for tests driving the page with real input).
[[nodiscard]] bool take_dump_request();

/// Leaves the page for the one before it, as a phone app that ends returns to the launcher.
void leave_page();

/// Tells the page the loop has paused: it wakes it on input, or after `after_ms` when given.
void sleep_until_woken(std::optional<double> after_ms);

/// Marks the page's text as being in `language` ("en", "pt"...), for screen readers,
/// translation offers and search engines.
void set_page_language(const std::string& language);

/// Milliseconds since the page started loading.
[[nodiscard]] double page_time_ms();

/// Tells the page how many frames have been drawn (`Module.calvessaFramesDrawn`), so that a
/// test can see a still page draw nothing.
void report_frames_drawn(double frames);

/// Tells the page its first screen is complete: the start screen goes, and the pictures still
/// to come and the offline copy follow in the background.
void report_started();

/// Tells the page how long the work of a drawn frame took, in ms (the last thousand are kept
/// in `Module.calvessaFrameMs`, for measuring the page under a slow processor).
void report_frame_time(double ms);

} // namespace web
