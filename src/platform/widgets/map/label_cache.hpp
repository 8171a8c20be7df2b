#pragma once
// Rendered map labels: each text in a face and size is rendered once, with a dark halo
// so that it reads over streets, and kept for later frames.

#include "platform/display/assets.hpp"
#include "platform/display/painter.hpp"

#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Surface;

namespace platform::widgets::map {

class LabelCache {
public:
    struct Label {
        std::shared_ptr<SDL_Surface> fill; ///< white, tinted when drawn
        std::shared_ptr<SDL_Surface> halo; ///< the outline around it
        display::TextureSlot fill_slot;
        display::TextureSlot halo_slot;
        float width = 0; ///< content points, halo included
        float height = 0;
    };

    explicit LabelCache(display::Assets& assets) : assets_(assets) {}

    /// The label, or null when the face cannot be opened or the text is empty.
    Label* get(const std::string& text, const std::string& face, float size_pt);

    /// Draws a label centred on (0, 0) of `to_root`.
    static void draw(display::Painter& painter, const display::Transform& to_root, Label& label,
                     display::Color color, display::Color halo);

private:
    display::Assets& assets_;
    std::map<std::tuple<std::string, std::string, int>, std::unique_ptr<Label>> labels_;
};

} // namespace platform::widgets::map
