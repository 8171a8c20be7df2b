#include "platform/log.hpp"

#include <cstdio>

namespace platform {
namespace {

// The sink is process-wide diagnostics plumbing, not app state: every app in a test
// process writes to the same stderr.
LogSink& current_sink() {
    static LogSink sink;
    return sink;
}

} // namespace

void log(std::string_view line) {
    if (const auto& sink = current_sink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

ScopedLogSink::ScopedLogSink(LogSink sink) : previous_(std::move(current_sink())) {
    current_sink() = std::move(sink);
}

ScopedLogSink::~ScopedLogSink() {
    current_sink() = std::move(previous_);
}

} // namespace platform
