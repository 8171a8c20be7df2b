#pragma once
// Folds place names and queries to one comparable form: lower case, Latin-1 accents
// dropped (ç to c, ß to ss), and every run of punctuation or blanks one space.

#include <string>
#include <string_view>

namespace platform::widgets::map {

/// "Praça  Real" and "PRACA-real" both fold to "praca real". Characters beyond Latin-1
/// are kept as they are; invalid UTF-8 bytes are dropped.
[[nodiscard]] std::string fold_name(std::string_view text);

} // namespace platform::widgets::map
