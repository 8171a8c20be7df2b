// Scenario files of any content: each line is read into a step or refused with a message
// naming it; nothing else escapes.

#include "guide/shell/scenario.hpp"

#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        try {
            static_cast<void>(guide::shell::parse_scenario_line(line, "fuzz.script", ++number));
        } catch (const std::runtime_error&) {
            // Refused with its line: what a bad file must give.
        }
    }
    return 0;
}
