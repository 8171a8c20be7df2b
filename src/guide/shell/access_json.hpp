#pragma once
// The accessibility description as JSON: what `dump` shows of it and what the page's ARIA
// mirror is built from.

#include "platform/access/description.hpp"

#include <nlohmann/json.hpp>

namespace guide::shell {

/// One object a node: role, name, bounds ([x, y, width, height] in root points), parent
/// index, and the state fields a node has (value, on, chosen, disabled).
[[nodiscard]] nlohmann::json to_json(const platform::access::Description& description);

} // namespace guide::shell
