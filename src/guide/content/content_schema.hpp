#pragma once
// The tables and columns of the content database that the queries and the screens read. A
// database that lacks one of them would show empty names or no distances without a word, so
// it is refused when it is opened.

#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace guide::content {

/// What is missing first, in the order the contract lists the tables and their columns:
/// "it has no table tu_banner" or "table tu_poi has no column latitude". Nothing when every
/// table and column is there. A schema that cannot be read at all is reported by SQLite's
/// message.
[[nodiscard]] std::optional<std::string> first_missing_content_column(sqlite3* connection);

/// The URI that opens the file at `path` as immutable (every byte outside the unreserved ones
/// escaped, so that no "?" or "#" in a path is read as the URI's query or fragment).
[[nodiscard]] std::string immutable_file_uri(std::string_view path);

/// Opens the content database read-only with the settings for a file that comes from
/// elsewhere: nothing in its schema (views, triggers, defaults) may call functions with side
/// effects, and every cell's size is checked against its page as it is read. The file is opened
/// as immutable: it must not change while open.
[[nodiscard]] int open_untrusted_database(const char* path, sqlite3** connection);

} // namespace guide::content
