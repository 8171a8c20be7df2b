#include "guide/services/log.hpp"

#include <cstdio>
#include <utility>

namespace guide::services {
namespace {

void write_to_stderr(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

// The sink is process-wide on purpose: log lines are diagnostics, not app state, and
// every part of the program should reach the same place without threading a logger.
LogSink& current_sink() {
    static LogSink sink = write_to_stderr;
    return sink;
}

} // namespace

void log(std::string_view line) {
    current_sink()(line);
}

LogSink set_log_sink(LogSink sink) {
    if (!sink)
        sink = write_to_stderr;
    return std::exchange(current_sink(), std::move(sink));
}

} // namespace guide::services
