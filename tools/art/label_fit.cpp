/*
 * Tries font sizes from the largest down and returns the first at which every paragraph breaks
 * into lines that fit the box. At each size the box height and max_lines set a budget of lines,
 * and the paragraphs draw on it in order, each taking the fewest lines that fit its width. Widths
 * and line heights come only from the caller's TextMetrics, and nothing is kept from one size to
 * the next.
 */
#include "label_fit.hpp"

#include <algorithm>
#include <limits>

namespace tools::art {
namespace {

// Empty parts are kept, so the result has at least one part: "" gives one empty string and "a  b"
// gives "a", "", "b". A blank line in a label therefore counts as a paragraph and uses up a line.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (true) {
        const auto next = text.find(separator, at);
        parts.emplace_back(text.substr(at, next - at));
        // Must come before the step below: npos + 1 wraps to 0 and the search would start over.
        if (next == std::string_view::npos)
            return parts;
        at = next + 1;
    }
}

std::string join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string line;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from)
            line += ' ';
        line += words[i];
    }
    return line;
}

// Best breaking of one paragraph into exactly `count` lines: the one whose widest line is
// narrowest. Paragraphs are short (a few words), so trying every break is cheap.
std::optional<std::vector<std::string>> best_break(const std::vector<std::string>& words,
                                                   std::size_t count, FontFace face, double size,
                                                   const TextMetrics& metrics) {
    // Also keeps count - 1 below from wrapping at zero. The caller reads nullopt as "more lines
    // than words".
    if (count == 0 || count > words.size())
        return std::nullopt;
    std::optional<std::vector<std::string>> best;
    double best_width = std::numeric_limits<double>::max();
    // Each cut is the index of the word that starts the next line. Four words in three lines go
    // through {1,2}, {1,3} and {2,3}.
    std::vector<std::size_t> cuts(count - 1);
    for (std::size_t i = 0; i < cuts.size(); ++i)
        cuts[i] = i + 1;
    while (true) {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (const auto cut : cuts) {
            lines.push_back(join(words, from, cut));
            from = cut;
        }
        lines.push_back(join(words, from, words.size()));
        double widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, metrics.width(line, face, size));
        // Strictly less, so among equally wide breakings the one found first, with the earlier
        // cut, stays.
        if (widest < best_width) {
            best_width = widest;
            best = lines;
        }
        // Next combination of strictly increasing cuts in 1..words-1.
        int i = static_cast<int>(cuts.size()) - 1;
        while (i >= 0 && cuts[static_cast<std::size_t>(i)] ==
                             words.size() - cuts.size() + static_cast<std::size_t>(i))
            --i;
        if (i < 0)
            return best;
        ++cuts[static_cast<std::size_t>(i)];
        for (auto j = static_cast<std::size_t>(i) + 1; j < cuts.size(); ++j)
            cuts[j] = cuts[j - 1] + 1;
    }
}

} // namespace

std::optional<FittedLabel> fit_label(const Label& label, const TextMetrics& metrics) {
    const auto paragraphs = split(label.text, '\n');
    // The tolerance lets the last step reach min_size despite rounding. min_size is a floor and
    // need not be tried itself: 14 down to 9.8 ends at 10.
    for (double size = label.size; size >= label.min_size - 1e-9; size -= 0.5) {
        const double line_height = metrics.line_height(label.face, size);
        // A box 40 high with lines of 16 holds 2. The tolerance keeps an exact fit from being
        // rounded down to one line fewer.
        const int lines_allowed =
            std::min(label.max_lines, static_cast<int>(label.box.h / line_height + 1e-9));
        // A smaller size may allow more lines, so go on rather than give up.
        if (lines_allowed < static_cast<int>(paragraphs.size()))
            continue;
        // Spare lines go to the paragraphs that need them, first come first served.
        int spare = lines_allowed - static_cast<int>(paragraphs.size());
        std::vector<std::string> lines;
        bool fits = true;
        for (const auto& paragraph : paragraphs) {
            const auto words = split(paragraph, ' ');
            bool placed = false;
            for (int extra = 0; extra <= spare && !placed; ++extra) {
                const auto broken = best_break(words, static_cast<std::size_t>(extra) + 1,
                                               label.face, size, metrics);
                if (!broken)
                    break;
                // best_break returns the narrowest widest line, so if this breaking is too wide,
                // no other with as many lines fits.
                const bool all_fit = std::all_of(broken->begin(), broken->end(), [&](auto& line) {
                    return metrics.width(line, label.face, size) <= label.box.w + 1e-9;
                });
                if (all_fit) {
                    lines.insert(lines.end(), broken->begin(), broken->end());
                    spare -= extra;
                    placed = true;
                }
            }
            if (!placed) {
                fits = false;
                break;
            }
        }
        if (fits)
            return FittedLabel{size, lines};
    }
    return std::nullopt;
}

} // namespace tools::art
