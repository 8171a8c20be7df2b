#include "guide/content/folding_sql.hpp"

#include "guide/services/text_fold.hpp"

#include <array>
#include <utility>

namespace guide::content {

namespace {

using Replacement = std::pair<std::string_view, std::string_view>;

constexpr std::array<Replacement, 11> capital_replacements{{{"Á", "A"},
                                                            {"Ã", "A"},
                                                            {"Â", "A"},
                                                            {"É", "E"},
                                                            {"Ê", "E"},
                                                            {"Í", "I"},
                                                            {"Ó", "O"},
                                                            {"Õ", "O"},
                                                            {"Ô", "O"},
                                                            {"Ú", "U"},
                                                            {"Ç", "C"}}};

constexpr std::array<Replacement, 11> small_replacements{{{"á", "a"},
                                                          {"ã", "a"},
                                                          {"â", "a"},
                                                          {"é", "e"},
                                                          {"ê", "e"},
                                                          {"í", "i"},
                                                          {"ó", "o"},
                                                          {"õ", "o"},
                                                          {"ô", "o"},
                                                          {"ú", "u"},
                                                          {"ç", "c"}}};

std::string nest_replacements(std::string expression, const std::array<Replacement, 11>& table) {
    for (const auto& [from, to] : table) {
        expression =
            "replace(" + expression + ", '" + std::string(from) + "', '" + std::string(to) + "')";
    }
    return expression;
}

} // namespace

std::string sort_key_sql(std::string_view expression) {
    return nest_replacements("upper(" + std::string(expression) + ")", capital_replacements);
}

std::string search_fold_sql(std::string_view expression) {
    return nest_replacements("lower(" + std::string(expression) + ")", small_replacements);
}

std::string search_pattern(std::string_view user_text) {
    std::string folded = services::stripAccents(user_text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return "%" + folded + "%";
}

} // namespace guide::content
