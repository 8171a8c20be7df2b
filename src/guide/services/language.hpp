#pragma once
// The interface language, chosen once from the device's language setting.

#include <optional>
#include <string>
#include <string_view>

namespace guide::services {

/// The interface language (`app_lang`) for a device language setting such as "pt-BR",
/// "es_MX" or "español": "pt", "es" or "en". The tests are case-sensitive substring tests,
/// Portuguese first, so "PT" gives "en" and any setting holding "es" (even "Japanese")
/// gives "es" unless it also holds "pt" or "portugu". No setting gives "en".
[[nodiscard]] std::string choose_language(std::optional<std::string_view> device_setting);

} // namespace guide::services
