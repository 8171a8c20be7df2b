#pragma once
// The services tests' name for the shared temporary directory.

#include "../support/temporary_directory.hpp"

namespace guide::services::testing {
using testing_support::TemporaryDirectory;
}
