#include "web/web_device.hpp"

#include <algorithm>
#include <cstdlib>
#include <emscripten.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// The JavaScript side lives in page/documents.js (the documents directory) and page/shell.js
// (URL parameters, the back gesture); these are the calls into it. The bodies are JavaScript,
// which the C++ formatter would mangle.
// clang-format off

EM_JS(void, js_sync_documents, (), { Module.calvessaDocuments.save(); });

EM_JS(int, js_open_url, (const char* url), {
    const text = UTF8ToString(url);
    // A web address gets a tab of its own that cannot reach back into this one. With
    // "noopener" the browser gives back no handle, so a blocked pop-up cannot be told from an
    // opened one.
    if (text.startsWith("https:")) {
        window.open(text, "_blank", "noopener,noreferrer");
        return 1;
    }
    // "tel:", "mailto:" and the maps app's scheme go to the system's handler for them; the
    // browser hands them over and the page stays where it is.
    window.location.href = text;
    return 1;
});

EM_JS(char*, js_query_parameter, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    return value === null ? 0 : allocateUTF8(value);
});

EM_JS(char*, js_navigator_language, (), {
    const value = navigator.language || "";
    return value === "" ? 0 : allocateUTF8(value);
});

EM_JS(void, js_watch_position, (), { Module.calvessaPosition.watch(); });
EM_JS(char*, js_take_positions, (), {
    const taken = Module.calvessaPosition.take();
    return taken === "" ? 0 : allocateUTF8(taken);
});

EM_JS(int, js_take_back_requests, (), { return Module.calvessaShell.takeBackRequests(); });

EM_JS(int, js_take_dump_request, (), { return Module.calvessaShell.takeDumpRequest(); });

EM_JS(void, js_leave_page, (), { Module.calvessaShell.leave(); });

EM_JS(void, js_sleep, (double after_ms), { Module.calvessaLoop.sleep(after_ms); });
EM_JS(void, js_set_page_language, (const char* language), {
    document.documentElement.lang = UTF8ToString(language);
});
EM_JS(double, js_page_time_ms, (), { return performance.now(); });
EM_JS(void, js_report_frame_time, (double ms), {
    const times = Module.calvessaFrameMs || (Module.calvessaFrameMs = []);
    times.push(ms);
    if (times.length > 1000)
        times.shift();
});
EM_JS(void, js_report_frames_drawn, (double frames), { Module.calvessaFramesDrawn = frames; });
EM_JS(void, js_report_started, (), {
    if (Module.calvessaStarted)
        Module.calvessaStarted();
});
// clang-format on

std::optional<std::string> owned_text(char* text) {
    if (text == nullptr)
        return std::nullopt;
    const std::unique_ptr<char, decltype(&std::free)> owner(text, &std::free);
    return std::string(text);
}

} // namespace

namespace web {

WebDevice::WebDevice(platform::device::DeviceProfile profile, std::filesystem::path resource_dir,
                     std::filesystem::path documents_dir)
    : Device(std::move(profile), std::move(resource_dir), std::move(documents_dir)) {
    set_language_setting(browser_language());
}

void WebDevice::documents_replaced() {
    js_sync_documents();
}

void WebDevice::listener_registered() {
    if (watching_)
        return;
    watching_ = true;
    js_watch_position();
}

void WebDevice::deliver_browser_positions() {
    const auto taken = owned_text(js_take_positions());
    if (!taken)
        return;
    const auto updates = nlohmann::json::parse(*taken, nullptr, false);
    for (const auto& update : updates.is_array() ? updates : nlohmann::json::array()) {
        platform::device::LocationUpdate delivered;
        if (update.contains("error")) {
            delivered.error = update["error"].is_string() ? update["error"].get<std::string>()
                                                          : std::string("unknown error");
        } else if (update.contains("latitude") && update["latitude"].is_number() &&
                   update.contains("longitude") && update["longitude"].is_number()) {
            delivered.latitude = update["latitude"].get<double>();
            delivered.longitude = update["longitude"].get<double>();
        } else {
            continue;
        }
        deliver_location(delivered);
    }
}

bool WebDevice::hand_over(const std::string& url) {
    return js_open_url(url.c_str()) != 0;
}

std::optional<std::string> browser_language() {
    if (auto chosen = owned_text(js_query_parameter("lang")))
        return chosen;
    return owned_text(js_navigator_language());
}

std::optional<std::string> page_script() {
    return owned_text(js_query_parameter("script"));
}

int take_back_requests() {
    return js_take_back_requests();
}

bool take_dump_request() {
    return js_take_dump_request() != 0;
}

void leave_page() {
    js_leave_page();
}

void sleep_until_woken(std::optional<double> after_ms) {
    js_sleep(after_ms ? std::max(0.0, *after_ms) : -1.0);
}

void set_page_language(const std::string& language) {
    js_set_page_language(language.c_str());
}

void report_frame_time(double ms) {
    js_report_frame_time(ms);
}

double page_time_ms() {
    return js_page_time_ms();
}

void report_frames_drawn(double frames) {
    js_report_frames_drawn(frames);
}

void report_started() {
    js_report_started();
}

} // namespace web
