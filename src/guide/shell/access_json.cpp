/*
 * Writes the nodes in their given order, one object for each, so that a parent index still points
 * at the right element of the array. Optional state is left out when it does not apply.
 */
#include "guide/shell/access_json.hpp"

namespace guide::shell {

nlohmann::json to_json(const platform::access::Description& description) {
    nlohmann::json nodes = nlohmann::json::array();
    for (const auto& node : description.nodes) {
        nlohmann::json out{
            {"role", platform::display::to_string(node.role)},
            {"name", node.name},
            {"bounds", {node.bounds.x, node.bounds.y, node.bounds.width, node.bounds.height}}};
        if (node.parent)
            out["parent"] = *node.parent;
        if (node.role == platform::display::Role::text_field)
            out["value"] = node.value;
        // Tests for presence, not for the value, so a switch that is off still gets "on": false.
        if (node.on)
            out["on"] = *node.on;
        if (node.chosen)
            out["chosen"] = true;
        if (node.control() && node.disabled)
            out["disabled"] = true;
        nodes.push_back(std::move(out));
    }
    return {{"modal", description.modal}, {"nodes", std::move(nodes)}};
}

} // namespace guide::shell
