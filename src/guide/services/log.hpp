#pragma once
// The one place the guide's services write diagnostic lines to.

#include <functional>
#include <string_view>
#include <utility>

namespace guide::services {

/// Receives one line of log text, without a line break.
using LogSink = std::function<void(std::string_view line)>;

/// Writes one line to the current sink (standard error unless replaced).
void log(std::string_view line);

/// Replaces the sink and gives back the one it replaced; an empty sink restores standard
/// error. Meant for tests and for the app's own front end.
LogSink set_log_sink(LogSink sink);

/// Sends log lines to `sink` while it lives and puts the previous sink back after.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink sink) : previous_(set_log_sink(std::move(sink))) {}
    ~ScopedLogSink() { set_log_sink(std::move(previous_)); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink previous_;
};

} // namespace guide::services
