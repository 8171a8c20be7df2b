#pragma once
// Rendered map labels: each text in a face and size is measured once, rendered with a dark
// halo (so that it reads over streets) once it is first drawn, and kept for later frames.

#include "platform/display/assets.hpp"
#include "platform/display/painter.hpp"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Surface;

namespace platform::widgets::map {

class LabelCache {
public:
    struct Label {
        std::shared_ptr<SDL_Surface> fill; ///< white, tinted when drawn; null until rendered
        std::shared_ptr<SDL_Surface> halo; ///< the outline around it
        display::TextureSlot fill_slot;
        display::TextureSlot halo_slot;
        float width = 0; ///< content points, halo included
        float height = 0;
        std::string text;
        std::shared_ptr<const display::Font> font;
        bool rendered = false; ///< tried, whether or not it could be
    };

    explicit LabelCache(display::Assets& assets) : assets_(assets) {}

    /// The label, measured but not yet rendered, or null when the face cannot be opened or
    /// the text is empty.
    Label* get(const std::string& text, const std::string& face, float size_pt);

    /// Marks a label as about to be drawn.
    void want(Label& label);
    /// Renders every label wanted that is not rendered yet. Setting a font's outline empties
    /// its glyph cache, so the halos are rendered together and then the fills, rather than
    /// label by label, which would stroke every glyph of every name afresh.
    void render_wanted();

    /// Draws a label centred on (0, 0) of `to_root`, rendering it first when it is not yet.
    void draw(display::Painter& painter, const display::Transform& to_root, Label& label,
              display::Color color, display::Color halo);

private:
    display::Assets& assets_;
    std::map<std::tuple<std::string, std::string, int>, std::unique_ptr<Label>> labels_;
    std::vector<Label*> wanted_;
};

} // namespace platform::widgets::map
