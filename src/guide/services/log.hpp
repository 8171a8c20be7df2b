#pragma once
// The guide writes its diagnostic lines through the platform's one log.

#include "platform/log.hpp"

namespace guide::services {

using platform::log;
using platform::LogSink;
using platform::ScopedLogSink;

} // namespace guide::services
