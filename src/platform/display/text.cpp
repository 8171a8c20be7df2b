#include "platform/display/text.hpp"

#include "platform/display/painter.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace platform::display {
namespace {

std::size_t next_character(const std::string& s, std::size_t at) {
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

// Judges whether a line fits as it grows by a word. Shaping the whole line again for every word
// that joins it was most of a long text's layout, so with a join slack it adds the word's width
// (measured once per wrap) to the line's, and measures the joined line only when that sum comes
// within the slack of each join since the last exact width of the limit. The answers are the
// exact ones as long as a join changes a width by no more than the slack.
class LineMeter {
public:
    LineMeter(int max_width, const std::function<int(const std::string&)>& measure, int join_slack)
        : max_width_(max_width), measure_(measure), join_slack_(join_slack) {}

    [[nodiscard]] bool adds_words() const { return join_slack_ >= 0; }

    [[nodiscard]] bool fits(const std::string& s) const {
        return s.size() <= kLongestLineBytes && measure_(s) <= max_width_;
    }

    /// Whether `word` fits a line of its own; if it does, the line now holds it alone.
    bool start_with(const std::string& word) {
        if (word.size() > kLongestLineBytes)
            return false;
        const int width = width_of(word);
        if (width > max_width_)
            return false;
        line_width_ = width;
        line_slack_ = 0;
        return true;
    }

    /// Whether the line, now `line`, still fits with `word` after a blank (`joined`); if it
    /// does, the line now holds `joined`.
    bool join(const std::string& line, const std::string& word, const std::string& joined) {
        if (line.empty())
            return start_with(word);
        if (joined.size() > kLongestLineBytes)
            return false;
        if (join_slack_ >= 0) {
            const int estimate = line_width_ + width_of(" ") + width_of(word);
            const int slack = line_slack_ + 2 * join_slack_;
            if (estimate + slack <= max_width_) {
                line_width_ = estimate;
                line_slack_ = slack;
                return true;
            }
            if (estimate - slack > max_width_)
                return false;
        }
        const int exact = measure_(joined);
        if (exact > max_width_)
            return false;
        line_width_ = exact;
        line_slack_ = 0;
        return true;
    }

    /// The line now holds `line`, put together some other way.
    void restart(const std::string& line) {
        line_width_ = line.empty() ? 0 : measure_(line);
        line_slack_ = 0;
    }

private:
    int width_of(const std::string& word) {
        if (join_slack_ < 0)
            return measure_(word);
        const auto [at, added] = widths_.try_emplace(word, 0);
        if (added)
            at->second = measure_(word);
        return at->second;
    }

    int max_width_;
    const std::function<int(const std::string&)>& measure_;
    int join_slack_;
    std::unordered_map<std::string, int> widths_;
    int line_width_ = 0;
    int line_slack_ = 0;
};

// Wraps one paragraph into `out`, stopping once `out` holds `limit` lines: a huge text costs
// the lines it can show, not its length. No line wider than kLongestLineBytes is measured
// whole, since none that long fits any box.
void wrap_paragraph(const std::string& paragraph, LineMeter& meter, int max_width,
                    std::vector<std::string>& out, std::size_t limit) {
    if (out.size() >= limit)
        return;
    // A meter that adds words finds a paragraph that fits whole by itself, without shaping the
    // whole of a long one first.
    if (max_width <= 0 || (!meter.adds_words() && meter.fits(paragraph))) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size() && out.size() < limit) {
        std::size_t word_end = paragraph.find(' ', at);
        if (word_end == std::string::npos)
            word_end = paragraph.size();
        const std::string word = paragraph.substr(at, word_end - at);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (meter.join(line, word, candidate)) {
            line = std::move(candidate);
        } else if (!line.empty() && meter.start_with(word)) {
            out.push_back(line);
            line = word;
        } else {
            // The word alone is too wide: cut it where it stops fitting.
            if (!line.empty())
                out.push_back(line);
            std::string piece;
            for (std::size_t c = 0; c < word.size() && out.size() < limit;) {
                const std::size_t n = next_character(word, c);
                const std::string more = piece + word.substr(c, n - c);
                if (!meter.fits(more) && !piece.empty()) {
                    out.push_back(piece);
                    piece = word.substr(c, n - c);
                } else {
                    piece = more;
                }
                c = n;
            }
            line = piece;
            meter.restart(line);
        }
        at = word_end + 1;
    }
    if (out.size() < limit)
        out.push_back(line);
}

// A paragraph shown on one line whatever its length is cut to what a line can ever show,
// at a character's start.
std::string at_most_a_line(const std::string& paragraph, bool& cut) {
    if (paragraph.size() <= kLongestLineBytes)
        return paragraph;
    std::size_t end = kLongestLineBytes;
    while (end > 0 && (static_cast<unsigned char>(paragraph[end]) & 0xC0) == 0x80)
        --end;
    cut = true;
    return paragraph.substr(0, end) + std::string(ellipsis);
}

std::size_t previous_character(const std::string& s, std::size_t end) {
    std::size_t at = end - 1;
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

void trim_trailing_blanks(std::string& s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

// `tail` cut back, a character at a time, until it fits `max_width` with the mark after it.
std::string ellipsized(std::string tail, int max_width,
                       const std::function<int(const std::string&)>& measure) {
    trim_trailing_blanks(tail);
    if (max_width > 0) {
        while (!tail.empty() && measure(tail + std::string(ellipsis)) > max_width) {
            tail.erase(previous_character(tail, tail.size()));
            trim_trailing_blanks(tail);
        }
    }
    return tail + std::string(ellipsis);
}

bool only_blank_lines_from(const std::string& text, std::size_t at) {
    return at >= text.size() || text.find_first_not_of(" \n", at) == std::string::npos;
}

} // namespace

FittedLines fit_lines(const std::string& text, int max_width_px, std::size_t max_lines,
                      const std::function<int(const std::string&)>& measure, int join_slack_px) {
    FittedLines fitted;
    LineMeter meter(max_width_px, measure, join_slack_px);
    max_lines = max_lines == 0 ? kMostLinesLaidOut : std::min(max_lines, kMostLinesLaidOut);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (max_width_px <= 0)
            paragraph = at_most_a_line(paragraph, fitted.cut);
        std::vector<std::string> lines;
        // One line more than the room left tells whether the paragraph runs past it.
        wrap_paragraph(paragraph, meter, max_width_px, lines, max_lines - fitted.lines.size() + 1);
        const std::size_t room = max_lines - fitted.lines.size();
        if (max_lines > 0 && lines.size() > room) {
            // The paragraph runs past the last line: that line takes what follows it, up to
            // the end of the next line (enough to fill it), and the mark.
            std::size_t at = 0;
            for (std::size_t i = 0; i + 1 < room; ++i) {
                at = paragraph.find(lines[i], at) + lines[i].size();
                fitted.lines.push_back(lines[i]);
            }
            const std::size_t last = paragraph.find(lines[room - 1], at);
            const std::size_t next = paragraph.find(lines[room], last + lines[room - 1].size());
            const std::string tail = paragraph.substr(last, next + lines[room].size() - last);
            fitted.lines.push_back(ellipsized(tail, max_width_px, measure));
            fitted.cut = true;
            return fitted;
        }
        fitted.lines.insert(fitted.lines.end(), lines.begin(), lines.end());
        if (end == std::string::npos)
            break;
        if (max_lines > 0 && fitted.lines.size() == max_lines) {
            if (!only_blank_lines_from(text, end + 1)) {
                fitted.lines.back() = ellipsized(fitted.lines.back(), max_width_px, measure);
                fitted.cut = true;
            }
            break;
        }
        start = end + 1;
    }
    return fitted;
}

std::vector<std::string> wrap_lines(const std::string& text, int max_width_px,
                                    const std::function<int(const std::string&)>& measure,
                                    int join_slack_px) {
    std::vector<std::string> lines;
    LineMeter meter(max_width_px, measure, join_slack_px);
    std::size_t start = 0;
    while (lines.size() < kMostLinesLaidOut) {
        const std::size_t end = text.find('\n', start);
        bool cut = false;
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (max_width_px <= 0)
            paragraph = at_most_a_line(paragraph, cut);
        wrap_paragraph(paragraph, meter, max_width_px, lines, kMostLinesLaidOut);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::shared_ptr<Text> Text::create(Assets& assets, TextOptions options) {
    auto text = std::shared_ptr<Text>(new Text(std::move(options), assets.display_scale()));
    text->font_ =
        assets.font(text->options_.font, font_pixel_size(text->options_.size, text->scale_));
    text->layout();
    return text;
}

Text::~Text() = default;

void Text::set_text(std::string text) {
    if (text == options_.text)
        return;
    options_.text = std::move(text);
    layout();
}

void Text::set_font(Assets& assets, const std::string& face, float size) {
    options_.font = face;
    options_.size = size;
    font_ = assets.font(face, font_pixel_size(size, scale_));
    layout();
}

void Text::set_size(float width, float height) {
    options_.width = width;
    options_.height = height;
    layout();
}

void Text::layout() {
    const auto measure = [this](const std::string& s) {
        int w = 0, h = 0;
        if (font_ && !s.empty())
            TTF_SizeUTF8(font_->get(), s.c_str(), &w, &h);
        return w;
    };
    std::size_t max_lines = options_.max_lines;
    if (options_.height > 0 && font_) {
        // A line fits when its glyphs do: the leading under the last line may stick out.
        const int box = static_cast<int>(std::floor(options_.height * scale_ + 0.01f));
        const int glyphs = TTF_FontHeight(font_->get());
        const int skip = std::max(1, TTF_FontLineSkip(font_->get()));
        const auto fitting = static_cast<std::size_t>(box < glyphs ? 1 : 1 + (box - glyphs) / skip);
        max_lines = max_lines == 0 ? fitting : std::min(max_lines, fitting);
    }
    // Joining two texts moves their width by a glyph's overhang past its advance and the
    // rounding of each: a few pixels, growing with the size (at most 7 px at 54 px across the
    // content's texts and the three faces).
    const int pixel_size = font_pixel_size(options_.size, scale_);
    auto fitted = fit_lines(options_.text, static_cast<int>(std::floor(options_.width * scale_)),
                            max_lines, measure, 1 + pixel_size / 8);
    lines_ = std::move(fitted.lines);
    cut_ = fitted.cut;
    line_widths_px_.clear();
    int widest = 0;
    // A left-aligned text of fixed width places and sizes itself without its lines' widths.
    if (options_.align != Align::left || options_.width <= 0) {
        for (const auto& line : lines_) {
            line_widths_px_.push_back(measure(line));
            widest = std::max(widest, line_widths_px_.back());
        }
    }
    const int skip = font_ ? TTF_FontLineSkip(font_->get()) : 0;
    line_height_ = static_cast<float>(skip) / scale_;
    width_ = options_.width > 0 ? options_.width : static_cast<float>(widest) / scale_;
    height_ = options_.height > 0
                  ? options_.height
                  : line_height_ * static_cast<float>(std::max<std::size_t>(1, lines_.size()));
    if (options_.text.empty())
        width_ = options_.width > 0 ? options_.width : 0;
    dirty_ = true;
}

void Text::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

// A long text is rendered in bands of lines, each when it first comes into sight: opening a
// page with a long description rasterises the lines that show, and scrolling brings in the
// rest a band at a time.
void Text::start_bands() const {
    dirty_ = false;
    counted_ = false;
    bands_.clear();
    if (!font_ || options_.text.empty())
        return;
    const std::size_t lines = std::max<std::size_t>(1, lines_.size());
    bands_.resize((lines + kLinesPerBand - 1) / kLinesPerBand);
}

Text::BandPixels Text::band_pixels(std::size_t index) const {
    const int w = std::max(1, static_cast<int>(std::ceil(width_ * scale_)));
    const int h = std::max(1, static_cast<int>(std::ceil(height_ * scale_)));
    const int skip = TTF_FontLineSkip(font_->get());
    // A line's glyphs may reach below the next line's top; its band keeps them.
    const int overhang = std::max(0, TTF_FontHeight(font_->get()) - skip);
    const int top = static_cast<int>(index * kLinesPerBand) * skip;
    const bool last = index + 1 == bands_.size();
    const int bottom =
        last ? h : std::min(h, static_cast<int>((index + 1) * kLinesPerBand) * skip + overhang);
    return {w, top, std::max(0, bottom - top)};
}

void Text::render_band(std::size_t index) const {
    Band& band = bands_[index];
    band.rendered = true;
    band.generation = ++generation_;
    const BandPixels pixels = band_pixels(index);
    if (pixels.height <= 0)
        return;
    if (!std::exchange(counted_, true))
        font_->count_rasterised();
    // A new surface's pixels are cleared already: transparent.
    band.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    if (!band.surface)
        return;
    const int skip = TTF_FontLineSkip(font_->get());
    const SDL_Color white{255, 255, 255, 255};
    const std::size_t end = std::min(lines_.size(), (index + 1) * kLinesPerBand);
    for (std::size_t i = index * kLinesPerBand; i < end; ++i) {
        const int top = static_cast<int>(i) * skip - pixels.top;
        if (top >= pixels.height)
            break; // clipped by the fixed height
        if (lines_[i].empty())
            continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font_->get(), lines_[i].c_str(), white);
        if (line == nullptr)
            continue;
        int left = 0;
        if (options_.align == Align::center)
            left = (pixels.width - line_widths_px_[i]) / 2;
        if (options_.align == Align::right)
            left = pixels.width - line_widths_px_[i];
        SDL_Rect to{left, top, line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(line, nullptr, band.surface.get(), &to);
        SDL_FreeSurface(line);
    }
}

void Text::draw(Painter& painter, const Transform& to_root, float alpha) const {
    if (!painter.may_show(to_root, {0, 0, width_, height_}))
        return;
    if (dirty_)
        start_bands();
    Color color = options_.color;
    color.a *= alpha * this->alpha;
    if (color.a <= 0 || bands_.empty())
        return;
    for (std::size_t index = 0; index < bands_.size(); ++index) {
        const BandPixels pixels = band_pixels(index);
        const Rect area{0, static_cast<float>(pixels.top) / scale_,
                        static_cast<float>(pixels.width) / scale_,
                        static_cast<float>(pixels.height) / scale_};
        if (pixels.height <= 0 || !painter.may_show(to_root, area))
            continue;
        if (!bands_[index].rendered)
            render_band(index);
        Band& band = bands_[index];
        if (band.surface)
            painter.draw_surface(to_root, area, *band.surface, band.slot, band.generation, color);
    }
}

} // namespace platform::display
