#pragma once
// SQL expressions that fold a POI name for sorting and for search. The content build stores
// their results, and the statements that do without stored folds compute them, so both
// forms give the same texts.

#include <string>
#include <string_view>

namespace guide::content {

/// upper() of the expression, then the eleven capital accented letters Á Ã Â É Ê Í Ó Õ Ô Ú Ç
/// replaced by their plain letters, in that order.
std::string sort_key_sql(std::string_view expression);

/// lower() of the expression, then the eleven small accented letters á ã â é ê í ó õ ô ú ç
/// replaced by their plain letters, in that order.
std::string search_fold_sql(std::string_view expression);

/// The LIKE pattern for a user's search text: "%", the text with accents stripped and ASCII
/// letters lower-cased, "%". "%" and "_" in the text keep their LIKE meaning.
std::string search_pattern(std::string_view user_text);

} // namespace guide::content
