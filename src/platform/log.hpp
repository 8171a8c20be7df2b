#pragma once
// One line of diagnostics. Goes to stderr unless a test has redirected it.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

using LogSink = std::function<void(std::string_view line)>;

/// Writes one line to the current sink (stderr by default).
void log(std::string_view line);

/// Replaces the sink for the lifetime of the returned guard; the previous sink comes back
/// when the guard is destroyed. Tests use it to read what was logged.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink sink);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink previous_;
};

} // namespace platform
