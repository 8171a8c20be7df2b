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

} // namespace guide::services
