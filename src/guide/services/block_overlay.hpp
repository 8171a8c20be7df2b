#pragma once
// The one full-screen, invisible rectangle that swallows every touch while it is up.

#include "platform/display/shapes.hpp"
#include "platform/display/stage.hpp"

#include <memory>

namespace guide::services {

class BlockOverlay {
public:
    explicit BlockOverlay(platform::display::Stage& stage) : stage_(stage) {}

    /// Shows the overlay in front of everything; an overlay already up is replaced.
    void createBlockOverlay();
    /// Takes the overlay away; nothing happens when there is none.
    void removeBlockOverlay();
    [[nodiscard]] bool shown() const { return static_cast<bool>(overlay_); }
    [[nodiscard]] const std::shared_ptr<platform::display::RectShape>& object() const {
        return overlay_;
    }

private:
    platform::display::Stage& stage_;
    std::shared_ptr<platform::display::RectShape> overlay_;
};

} // namespace guide::services
