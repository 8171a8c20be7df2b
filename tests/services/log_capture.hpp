#pragma once
// Collects the services' log lines for the length of a test.

#include "guide/services/log.hpp"

#include <string>
#include <vector>

namespace guide::services::testing {

class LogCapture {
public:
    LogCapture() : sink_([this](std::string_view line) { lines_.emplace_back(line); }) {}

    [[nodiscard]] const std::vector<std::string>& lines() const noexcept { return lines_; }

private:
    std::vector<std::string> lines_;
    ScopedLogSink sink_;
};

} // namespace guide::services::testing
