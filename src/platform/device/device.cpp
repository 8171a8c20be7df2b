/*
 * Holds the device state an app asks for, and passes URLs and position updates between the app and
 * the system. A URL goes through url_allowed, then through the subclass's hand_over, and is
 * recorded only if both accept it. Position updates wait in a queue sorted by time until update()
 * reaches them, and go to the single listener through deliver_location.
 */
#include "platform/device/device.hpp"

#include "platform/log.hpp"

#include <SDL.h>
#include <algorithm>

namespace platform::device {

Device::Device(DeviceProfile profile, std::filesystem::path resource_dir,
               std::filesystem::path documents_dir)
    : profile_(std::move(profile)), resource_dir_(std::move(resource_dir)),
      documents_dir_(std::move(documents_dir)) {}

void Device::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

bool Device::url_allowed(const std::string& url) {
    if (url.empty() || url.front() == '-')
        return false;
    // The cast matters where char is signed: bytes of UTF-8 text above 0x7F would be negative
    // there and count as control characters.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
        return false;
    }
    // The colon is part of each prefix, so "http:" does not pass as "https:".
    for (const char* scheme : {"tel:", "mailto:", "https:", "comgooglemaps:"}) {
        if (url.starts_with(scheme))
            return true;
    }
    return false;
}

namespace {

// A refused URL may carry line breaks or terminal escapes; the log shows them as \xNN so
// that one refusal stays one readable line.
std::string printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr std::string_view hex = "0123456789ABCDEF";
            shown += "\\x";
            // The high four bits give the first digit and the low four the second: byte 0x1B is
            // shown as \x1B.
            shown += hex[byte >> 4U];
            shown += hex[byte & 0x0FU];
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace

bool Device::open_url(const std::string& url) {
    if (!url_allowed(url)) {
        log("refused to open URL: " + printable(url));
        return false;
    }
    if (!hand_over(url))
        return false;
    opened_.push_back(url);
    return true;
}

void Device::queue_locations(std::vector<TimedUpdate> updates) {
    queued_.insert(queued_.end(), updates.begin(), updates.end());
    // The order by time lets update() and next_update_at() look only at the front; a stable sort
    // keeps updates with equal times in the order they were queued.
    std::stable_sort(queued_.begin(), queued_.end(),
                     [](const TimedUpdate& a, const TimedUpdate& b) { return a.at_ms < b.at_ms; });
}

void Device::deliver_location(const LocationUpdate& update) {
    ++deliveries_;
    if (location_listener_) {
        // Calls a copy, because the listener may register another one while it runs, which would
        // replace the function being executed.
        const auto listener = location_listener_;
        listener(update);
    }
}

void Device::update(double now_ms) {
    std::size_t due = 0;
    while (due < queued_.size() && queued_[due].at_ms <= now_ms + 1e-6)
        ++due;
    if (due == 0)
        return;
    // Due updates are copied out and erased before delivery, since a listener that calls
    // queue_locations would change the queue during the loop. What it queues waits for the next
    // update(), even if already due.
    const std::vector<TimedUpdate> ready(queued_.begin(),
                                         queued_.begin() + static_cast<std::ptrdiff_t>(due));
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(due));
    for (const auto& timed : ready)
        deliver_location(timed.update);
}

std::optional<double> Device::next_update_at() const {
    if (queued_.empty())
        return std::nullopt;
    return queued_.front().at_ms;
}

DesktopDevice::DesktopDevice(DeviceProfile profile, std::filesystem::path resource_dir,
                             std::filesystem::path documents_dir, bool headless)
    : Device(std::move(profile), std::move(resource_dir), std::move(documents_dir)),
      headless_(headless) {}

bool DesktopDevice::hand_over(const std::string& url) {
    // Reports success, so the URL still appears in opened_urls().
    if (headless_) {
        log("open URL: " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("could not open URL " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool RecordingDevice::hand_over(const std::string& url) {
    for (const auto& prefix : unopenable_prefixes) {
        if (url.starts_with(prefix))
            return false;
    }
    return true;
}

} // namespace platform::device
