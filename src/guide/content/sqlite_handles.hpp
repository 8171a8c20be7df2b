#pragma once
// Owning handles for SQLite connections and prepared statements.

#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace guide::content {

struct ConnectionCloser {
    void operator()(sqlite3* connection) const noexcept { sqlite3_close_v2(connection); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};

/// An open SQLite connection, closed when the handle goes.
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

/// A prepared statement, finalized when the handle goes. An empty handle stands for a
/// statement that could not be prepared; it yields no rows.
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

/// Runs SQL that returns no rows (one statement or several); throws std::runtime_error with
/// SQLite's reason when it fails.
inline void execute(sqlite3* connection, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : sqlite3_errmsg(connection);
        sqlite3_free(message);
        throw std::runtime_error(reason);
    }
}

} // namespace guide::content
