#pragma once
// The vocabulary of scene pieces: the subject of a picture (a castle, a café's terrace, a
// hotel's front with its name, ...) drawn from seeded parameters, so that two places of one
// kind share a subject but not a drawing.

#include "dice.hpp"
#include "picture.hpp"
#include "svg_compose.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tools::art {

struct SubjectDrawing {
    std::string svg;           ///< a whole SVG document, viewBox 0 0 width height
    std::vector<Label> labels; ///< names on signs and fronts
    bool outdoor = true;       ///< drawn over the sky and skyline backdrop
};

/// Every subject draw_subject knows, for checking the catalogue.
const std::vector<std::string>& known_subjects();

/// Whether the subject stands under the sky (else it is a room).
bool subject_is_outdoor(std::string_view subject);

/// Draws `subject` in the colours of `look` (the scene's palette variables); `name` goes on
/// signs where the subject has one.
SubjectDrawing draw_subject(std::string_view subject, Dice& dice, const Vars& look,
                            std::string_view name, double width, double height);

} // namespace tools::art
