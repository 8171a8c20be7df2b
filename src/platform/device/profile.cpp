#include "platform/device/profile.hpp"

namespace platform::device {

const std::vector<DeviceProfile>& known_profiles() {
    static const std::vector<DeviceProfile> profiles{
        {"phone", 640, 960, 20, false},         // 2:3, the content area at twice its size
        {"android", 720, 1280, 24, true},       // 9:16, margins above and below
        {"android-tall", 1080, 2340, 24, true}, // 19.5:9, a taller margin
        {"small", 320, 480, 20, false},         // the content area at its own size
        {"tablet", 1536, 2048, 20, false},      // 3:4, margins at the sides
    };
    return profiles;
}

std::optional<DeviceProfile> find_profile(const std::string& name) {
    for (const auto& p : known_profiles()) {
        if (p.name == name)
            return p;
    }
    return std::nullopt;
}

} // namespace platform::device
