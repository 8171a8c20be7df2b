/*
 * Writes the SQL expressions that fold names and supplies the C++ function behind one of them. The
 * sort key uses only SQL functions built into SQLite, while the search fold needs add_search_fold
 * to have been called on the connection first. Stored names and the user's search text go through
 * the same services::search_fold, so they can be compared.
 */
#include "guide/content/folding_sql.hpp"

#include "guide/services/text_fold.hpp"

#include <array>
#include <utility>

namespace guide::content {

namespace {

using Replacement = std::pair<std::string_view, std::string_view>;

// SQLite's built-in upper() changes ASCII letters only, so "Évora" becomes "ÉVORA" and then
// "EVORA". The size 11 is repeated in the parameter of nest_replacements and must change with it.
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

// Views a string literal, so data() ends in a zero byte, as add_search_fold needs when it passes
// it to SQLite.
constexpr std::string_view search_fold_function = "search_fold";

// A NULL name stays NULL. The text is fetched before its byte count because fetching may convert
// the value. SQLITE_TRANSIENT makes SQLite copy the result, since folded is gone on return.
void fold_value(sqlite3_context* context, int /*count*/, sqlite3_value** values) {
    const auto* text = sqlite3_value_text(values[0]);
    if (text == nullptr) {
        sqlite3_result_null(context);
        return;
    }
    const std::string folded =
        services::search_fold({reinterpret_cast<const char*>(text),
                               static_cast<std::size_t>(sqlite3_value_bytes(values[0]))});
    sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// Each round wraps the expression once more, so the first entry ends up innermost and is applied
// first: replace(replace(x, 'Á', 'A'), 'Ã', 'A'). The letters go between quotes unescaped, so no
// entry may contain a single quote.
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
    return std::string(search_fold_function) + "(" + std::string(expression) + ")";
}

bool add_search_fold(sqlite3* connection) {
    return sqlite3_create_function_v2(connection, search_fold_function.data(), 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, fold_value, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string search_pattern(std::string_view user_text) {
    return "%" + services::search_fold(user_text) + "%";
}

} // namespace guide::content
