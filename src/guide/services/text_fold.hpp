#pragma once
// Foldings of accented Latin text: capitals for display, plain letters for search.

#include <string>
#include <string_view>

namespace guide::services {

/// Upper-cases the ASCII letters and the small letters à to ý of Latin-1 written in UTF-8
/// (÷ is a sign; þ and ÿ stay small); every other byte is left alone. For display only.
std::string ucaseACC(std::string_view text);

/// Replaces the accented vowels, ç, ñ, ý and ÿ, and their capitals except Ÿ, by plain
/// letters; å, æ, ð, ø, þ and their capitals stay. Bytes that cannot start a UTF-8
/// character and do not continue one are dropped. Search text is folded with this.
std::string stripAccents(std::string_view text);

/// The search's fold of a text: every Latin-1 letter and œ, Œ, Ÿ lower-cased and its
/// accents taken off, so that "Éden", "EDEN" and "eden" fold alike. å, æ, ð, ø, þ, ß and œ
/// are letters of their own and are only lower-cased. Stray bytes are dropped as
/// `stripAccents` drops them; every other character stays. Both the stored names and the
/// visitor's text are folded with it, for matching and for the order of the results.
std::string search_fold(std::string_view text);

} // namespace guide::services
