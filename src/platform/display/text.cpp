#include "platform/display/text.hpp"

#include "platform/display/painter.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace platform::display {
namespace {

std::size_t next_character(const std::string& s, std::size_t at) {
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}

// Wraps one paragraph into `out`, stopping once `out` holds `limit` lines: a huge text costs
// the lines it can show, not its length. No line wider than kLongestLineBytes is measured
// whole, since none that long fits any box.
void wrap_paragraph(const std::string& paragraph, int max_width,
                    const std::function<int(const std::string&)>& measure,
                    std::vector<std::string>& out, std::size_t limit) {
    const auto fits = [&](const std::string& s) {
        return s.size() <= kLongestLineBytes && measure(s) <= max_width;
    };
    if (out.size() >= limit)
        return;
    if (max_width <= 0 || fits(paragraph)) {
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
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (fits(candidate)) {
            line = candidate;
        } else if (!line.empty() && fits(word)) {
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
                if (!fits(more) && !piece.empty()) {
                    out.push_back(piece);
                    piece = word.substr(c, n - c);
                } else {
                    piece = more;
                }
                c = n;
            }
            line = piece;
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
                      const std::function<int(const std::string&)>& measure) {
    FittedLines fitted;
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
        wrap_paragraph(paragraph, max_width_px, measure, lines,
                       max_lines - fitted.lines.size() + 1);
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
                                    const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (lines.size() < kMostLinesLaidOut) {
        const std::size_t end = text.find('\n', start);
        bool cut = false;
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (max_width_px <= 0)
            paragraph = at_most_a_line(paragraph, cut);
        wrap_paragraph(paragraph, max_width_px, measure, lines, kMostLinesLaidOut);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::shared_ptr<Text> Text::create(Assets& assets, TextOptions options) {
    auto text = std::shared_ptr<Text>(new Text(std::move(options), assets.display_scale()));
    text->font_ =
        assets.font(text->options_.font,
                    std::max(1, static_cast<int>(std::lround(text->options_.size * text->scale_))));
    text->layout();
    return text;
}

Text::~Text() {
    SDL_FreeSurface(surface_);
}

void Text::set_text(std::string text) {
    if (text == options_.text)
        return;
    options_.text = std::move(text);
    layout();
}

void Text::set_font(Assets& assets, const std::string& face, float size) {
    options_.font = face;
    options_.size = size;
    font_ = assets.font(face, std::max(1, static_cast<int>(std::lround(size * scale_))));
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
    auto fitted = fit_lines(options_.text, static_cast<int>(std::floor(options_.width * scale_)),
                            max_lines, measure);
    lines_ = std::move(fitted.lines);
    cut_ = fitted.cut;
    line_widths_px_.clear();
    int widest = 0;
    for (const auto& line : lines_) {
        line_widths_px_.push_back(measure(line));
        widest = std::max(widest, line_widths_px_.back());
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

void Text::render() const {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    dirty_ = false;
    ++generation_;
    const int w = std::max(1, static_cast<int>(std::ceil(width_ * scale_)));
    const int h = std::max(1, static_cast<int>(std::ceil(height_ * scale_)));
    if (!font_ || options_.text.empty())
        return;
    font_->count_rasterised();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr)
        return;
    SDL_FillRect(surface_, nullptr, 0);
    const int skip = TTF_FontLineSkip(font_->get());
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int top = static_cast<int>(i) * skip;
        if (top >= h)
            break; // clipped by the fixed height
        if (lines_[i].empty())
            continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font_->get(), lines_[i].c_str(), white);
        if (line == nullptr)
            continue;
        int left = 0;
        if (options_.align == Align::center)
            left = (w - line_widths_px_[i]) / 2;
        if (options_.align == Align::right)
            left = w - line_widths_px_[i];
        SDL_Rect to{left, top, line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(line, nullptr, surface_, &to);
        SDL_FreeSurface(line);
    }
}

void Text::draw(Painter& painter, const Transform& to_root, float alpha) const {
    if (!painter.may_show(to_root, {0, 0, width_, height_}))
        return;
    if (dirty_)
        render();
    if (surface_ == nullptr)
        return;
    Color color = options_.color;
    color.a *= alpha * this->alpha;
    if (color.a <= 0)
        return;
    const Rect area{0, 0, static_cast<float>(surface_->w) / scale_,
                    static_cast<float>(surface_->h) / scale_};
    painter.draw_surface(to_root, area, *surface_, slot_, generation_, color);
}

} // namespace platform::display
