#pragma once
// What a phone gives an app, behind one interface: hardware keys' default reactions, the
// audio volume, ending the app, the status bar, the language setting, which system it runs,
// opening URLs in other apps, position updates, and where resources and documents live.

#include "platform/device/location.hpp"
#include "platform/device/profile.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::device {

enum class StatusBarStyle { hidden, light, dark };

class Device {
public:
    using LocationListener = std::function<void(const LocationUpdate&)>;

    Device(DeviceProfile profile, std::filesystem::path resource_dir,
           std::filesystem::path documents_dir);
    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    [[nodiscard]] const DeviceProfile& profile() const { return profile_; }
    [[nodiscard]] bool runs_android() const { return profile_.runs_android; }
    [[nodiscard]] const std::filesystem::path& resource_dir() const { return resource_dir_; }
    [[nodiscard]] const std::filesystem::path& documents_dir() const { return documents_dir_; }

    void set_status_bar(StatusBarStyle style) { status_bar_ = style; }
    [[nodiscard]] StatusBarStyle status_bar() const { return status_bar_; }

    /// The app's audio volume, 0 to 1.
    [[nodiscard]] float volume() const { return volume_; }
    void set_volume(float volume);

    void request_exit() { exit_requested_ = true; }
    [[nodiscard]] bool exit_requested() const { return exit_requested_; }

    /// The device's interface language setting ("pt-BR", "English"...), if it reports one.
    [[nodiscard]] const std::optional<std::string>& language_setting() const { return language_; }
    void set_language_setting(std::optional<std::string> setting) {
        language_ = std::move(setting);
    }

    /// Asks the system to open a URL in another app. Only "tel:", "mailto:", "https:" and
    /// the maps app's scheme are handed over; a URL with control characters or a leading "-"
    /// is refused and logged. Returns whether it could be opened.
    bool open_url(const std::string& url);
    [[nodiscard]] static bool url_allowed(const std::string& url);
    /// Every URL handed over so far, in order.
    [[nodiscard]] const std::vector<std::string>& opened_urls() const { return opened_; }

    /// Registers the one position listener; registering again replaces it, so no update is
    /// lost or delivered twice.
    void set_location_listener(LocationListener listener) {
        if (listener)
            ++listener_registrations_;
        location_listener_ = std::move(listener);
        if (location_listener_)
            listener_registered();
    }
    /// How many times a listener has been registered so far.
    [[nodiscard]] int listener_registrations() const { return listener_registrations_; }
    /// Queues updates to arrive at the given times of the app's clock.
    void queue_locations(std::vector<TimedUpdate> updates);
    /// Delivers one update at once (to the listener, if any).
    void deliver_location(const LocationUpdate& update);
    /// Delivers the queued updates that are due by `now_ms`. Called once a frame.
    void update(double now_ms);
    /// The clock time of the next queued update, if any.
    [[nodiscard]] std::optional<double> next_update_at() const;
    /// How many updates have reached the app so far (a frame after one has to be drawn).
    [[nodiscard]] std::uint64_t deliveries() const { return deliveries_; }

    /// Called after a file of the documents directory was replaced in full. A device that keeps
    /// the directory somewhere that needs saving (a browser's IndexedDB) saves it here.
    virtual void documents_replaced() {}

protected:
    /// A listener was registered: a device with a position source of its own starts it here
    /// (once; later registrations replace the listener only).
    virtual void listener_registered() {}
    /// Hands an allowed URL to the system; false when it could not be opened.
    virtual bool hand_over(const std::string& url) = 0;

private:
    DeviceProfile profile_;
    std::filesystem::path resource_dir_;
    std::filesystem::path documents_dir_;
    StatusBarStyle status_bar_ = StatusBarStyle::light;
    float volume_ = 1;
    bool exit_requested_ = false;
    std::optional<std::string> language_;
    LocationListener location_listener_;
    int listener_registrations_ = 0;
    std::vector<TimedUpdate> queued_;
    std::uint64_t deliveries_ = 0;
    std::vector<std::string> opened_;
};

/// The desktop stand-in for a phone. In a window, URLs go to SDL_OpenURL; headless, they are
/// logged as "open URL: <url>" and not handed to the system.
class DesktopDevice final : public Device {
public:
    DesktopDevice(DeviceProfile profile, std::filesystem::path resource_dir,
                  std::filesystem::path documents_dir, bool headless);

private:
    bool hand_over(const std::string& url) override;
    bool headless_;
};

/// A device for tests: nothing leaves the process, and it can be told which URLs cannot be
/// opened.
class RecordingDevice final : public Device {
public:
    using Device::Device;

    /// URLs starting with one of these cannot be opened (the app is "not installed").
    std::vector<std::string> unopenable_prefixes;

private:
    bool hand_over(const std::string& url) override;
};

} // namespace platform::device
