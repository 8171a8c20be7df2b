#pragma once
// SQL expressions that fold a POI name for sorting and for search. The content build stores
// their results, and the statements that do without stored folds compute them, so both
// forms give the same texts.

#include <sqlite3.h>
#include <string>
#include <string_view>

namespace guide::content {

/// upper() of the expression, then the eleven capital accented letters Á Ã Â É Ê Í Ó Õ Ô Ú Ç
/// replaced by their plain letters, in that order.
std::string sort_key_sql(std::string_view expression);

/// The search's fold (`services::search_fold`) of the expression, through the SQL function
/// that `add_search_fold` gives a connection.
std::string search_fold_sql(std::string_view expression);

/// Gives the connection the SQL function of `search_fold_sql`; false when SQLite refuses.
bool add_search_fold(sqlite3* connection);

/// The LIKE pattern for a user's search text: "%", the text folded as the stored names are
/// (`services::search_fold`), "%". "%" and "_" in the text keep their LIKE meaning.
std::string search_pattern(std::string_view user_text);

} // namespace guide::content
