#pragma once
// A text in one font face and size, on one line or wrapped to a width, optionally fitted to
// a box of fixed height or to a number of lines. Its size is measured when the text or the
// font changes; the pixels are rendered in bands of lines, each on the first draw after a
// change in which it may show, and kept until the next change.
//
// Fitting: a text in a box shows only the lines that fit whole in it, never a line cut
// through, and when text was left out the last line shown ends in "…", filled with as much
// of the text that follows as fits. Every box of fixed height on a screen (a name box, a
// one-line title, a row of fixed height) should use `height` or `max_lines` for this
// rather than clipping.

#include "platform/display/assets.hpp"
#include "platform/display/object.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::display {

enum class Align { left, center, right };

struct TextOptions {
    std::string text;
    std::string font = "RobotoCondensed-Regular";
    float size = 14;
    /// Wrap width in points; 0 keeps each paragraph on one line.
    float width = 0;
    /// Fixed height in points: the text is this high and shows the lines that fit whole in
    /// it (at least one), the last ending in "…" when text was left out. 0 fits the lines.
    float height = 0;
    /// The most lines shown, the last ending in "…" when text was left out; 0 for no limit.
    /// Without a fixed height the text is as high as the lines it shows, so it can be
    /// centred in its box.
    std::size_t max_lines = 0;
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
    /// The lines after wrapping and fitting, as drawn.
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    /// Whether fitting left text out (the last line then ends in "…").
    [[nodiscard]] bool cut() const { return cut_; }
    /// Height of one line in points.
    [[nodiscard]] float line_height() const { return line_height_; }

    void set_size(float width, float height) override;
    void draw(Painter& painter, const Transform& to_root, float alpha) const override;

protected:
    Text(TextOptions options, float scale) : options_(std::move(options)), scale_(scale) {}

private:
    /// Lines rendered together, when the first of them may show.
    static constexpr std::size_t kLinesPerBand = 8;
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    struct Band {
        std::unique_ptr<SDL_Surface, FreeSurface> surface;
        bool rendered = false;
        unsigned generation = 0;
        TextureSlot slot;
    };
    struct BandPixels {
        int width;
        int top;
        int height;
    };

    void layout();
    void start_bands() const;
    [[nodiscard]] BandPixels band_pixels(std::size_t index) const;
    void render_band(std::size_t index) const;

    TextOptions options_;
    float scale_;
    std::shared_ptr<const Font> font_;
    std::vector<std::string> lines_;
    bool cut_ = false;
    std::vector<int> line_widths_px_;
    float line_height_ = 0;
    mutable std::vector<Band> bands_;
    mutable bool dirty_ = true;
    mutable bool counted_ = false;
    mutable unsigned generation_ = 0;
};

using TextPtr = std::shared_ptr<Text>;

/// Splits a UTF-8 text into lines that fit `max_width_px` as measured by `measure`, breaking
/// at blanks where it can and inside a word only when the word alone is too wide; "\n"
/// always breaks. With a width of 0 only "\n" breaks. At most kMostLinesLaidOut lines come
/// back, none of more than kLongestLineBytes.
///
/// With `join_slack_px` of 0 or more a line is judged by adding a word's width to the line's
/// and measured whole only near the limit; the lines are those measuring every candidate whole
/// would give as long as joining two texts changes their summed width by no more than that many
/// pixels. A negative slack measures every candidate whole.
std::vector<std::string> wrap_lines(const std::string& text, int max_width_px,
                                    const std::function<int(const std::string&)>& measure,
                                    int join_slack_px = -1);

/// The mark that ends the last line shown when fitting left text out.
inline constexpr std::string_view ellipsis = "\u2026";

/// The most lines a text lays out, whatever its box: several screens of the longest
/// description, so that a text of a megabyte costs what a screenful does.
inline constexpr std::size_t kMostLinesLaidOut = 200;
/// The longest line measured or drawn whole; no box shows a line this long.
inline constexpr std::size_t kLongestLineBytes = 2048;

struct FittedLines {
    std::vector<std::string> lines;
    bool cut = false; ///< text was left out; the last line ends in `ellipsis`
};

/// Wraps as `wrap_lines` does and keeps at most `max_lines` lines (0: kMostLinesLaidOut). When text
/// is left out, the last kept line takes as much of the text that follows it in its paragraph as
/// fits `max_width_px` together with `ellipsis` (with a width of 0 the mark is added). Blank lines
/// at the very end do not count as text left out.
FittedLines fit_lines(const std::string& text, int max_width_px, std::size_t max_lines,
                      const std::function<int(const std::string&)>& measure,
                      int join_slack_px = -1);

} // namespace platform::display
