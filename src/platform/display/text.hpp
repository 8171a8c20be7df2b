#pragma once
// A text in one font face and size, on one line or wrapped to a width, optionally clipped
// to a fixed height. Its size is measured when the text or the font changes; the pixels are
// rendered on the first draw after a change and kept until the next.

#include "platform/display/assets.hpp"
#include "platform/display/object.hpp"

#include <string>
#include <vector>

namespace platform::display {

enum class Align { left, center, right };

struct TextOptions {
    std::string text;
    std::string font = "RobotoCondensed-Regular";
    float size = 14;
    /// Wrap width in points; 0 keeps each paragraph on one line.
    float width = 0;
    /// Fixed height in points that clips what is below it; 0 fits the lines.
    float height = 0;
    Align align = Align::left;
    Color color{1, 1, 1, 1};
};

class Text : public DisplayObject {
public:
    static std::shared_ptr<Text> create(Assets& assets, TextOptions options);
    ~Text() override;

    [[nodiscard]] const char* kind() const override { return "text"; }

    [[nodiscard]] const std::string& text() const { return options_.text; }
    void set_text(std::string text);
    void set_font(Assets& assets, const std::string& face, float size);
    [[nodiscard]] const std::string& font_face() const { return options_.font; }
    [[nodiscard]] float font_size() const { return options_.size; }
    [[nodiscard]] Align align() const { return options_.align; }
    [[nodiscard]] Color color() const { return options_.color; }
    bool set_fill_color(Color color) override {
        options_.color = color;
        return true;
    }
    [[nodiscard]] std::optional<Color> fill_color() const override { return options_.color; }
    /// The lines after wrapping, as drawn.
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    /// Height of one line in points.
    [[nodiscard]] float line_height() const { return line_height_; }

    void set_size(float width, float height) override;
    void draw(Painter& painter, const Transform& to_root, float alpha) const override;

protected:
    Text(TextOptions options, float scale) : options_(std::move(options)), scale_(scale) {}

private:
    void layout();
    void render() const;

    TextOptions options_;
    float scale_;
    std::shared_ptr<const Font> font_;
    std::vector<std::string> lines_;
    std::vector<int> line_widths_px_;
    float line_height_ = 0;
    mutable SDL_Surface* surface_ = nullptr;
    mutable bool dirty_ = true;
    mutable unsigned generation_ = 0;
    mutable TextureSlot slot_;
};

using TextPtr = std::shared_ptr<Text>;

/// Splits a UTF-8 text into lines that fit `max_width_px` as measured by `measure`, breaking
/// at blanks where it can and inside a word only when the word alone is too wide; "\n"
/// always breaks. With a width of 0 only "\n" breaks.
std::vector<std::string> wrap_lines(const std::string& text, int max_width_px,
                                    const std::function<int(const std::string&)>& measure);

} // namespace platform::display
