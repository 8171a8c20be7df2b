#pragma once
// Foldings of accented Latin text: capitals for display, plain letters for search.

#include <string>
#include <string_view>

namespace guide::services {

/// Upper-cases ASCII letters and the accented small letters à..ý of Latin-1 (þ and ÿ stay
/// as they are); every other byte is left alone.
std::string ucaseACC(std::string_view text);

/// Replaces the accented vowels, ç, ñ and ý/ÿ (and their capitals, except Ÿ) by plain
/// letters. Bytes that cannot start a UTF-8 character and do not continue one are dropped.
std::string stripAccents(std::string_view text);

} // namespace guide::services
