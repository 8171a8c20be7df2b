#pragma once
// What a phone model looks like to the app: its screen in pixels, its status bar, its system.

#include <optional>
#include <string>
#include <vector>

namespace platform::device {

struct DeviceProfile {
    std::string name;
    int window_width = 640;
    int window_height = 960;
    float status_bar_height = 20; ///< content points
    bool runs_android = false;
};

/// The profiles `--device` knows, the default ("phone") first.
const std::vector<DeviceProfile>& known_profiles();
std::optional<DeviceProfile> find_profile(const std::string& name);

} // namespace platform::device
