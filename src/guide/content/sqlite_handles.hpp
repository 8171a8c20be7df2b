#pragma once
// Owning handles for SQLite connections and prepared statements.

#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace guide::content {

struct ConnectionCloser {
    void operator()(sqlite3* connection) const noexcept { sqlite3_close_v2(connection); }
};
/// Prepared statements kept for use again, one per SQL text: preparing parses the SQL and
/// looks the schema up each time, which for a query run once per detail shown cost more than
/// running it. A statement put back is reset and its bindings cleared.
class StatementShelf {
public:
    StatementShelf() = default;
    StatementShelf(const StatementShelf&) = delete;
    StatementShelf& operator=(const StatementShelf&) = delete;
    ~StatementShelf() {
        for (const auto& [sql, statement] : kept_)
            sqlite3_finalize(statement);
    }

    /// The kept statement for `sql`, taken off the shelf, or null.
    sqlite3_stmt* take(const std::string& sql) {
        const auto found = kept_.find(sql);
        if (found == kept_.end())
            return nullptr;
        sqlite3_stmt* const statement = found->second;
        kept_.erase(found);
        return statement;
    }

    void put(sqlite3_stmt* statement) noexcept {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        const char* const sql = sqlite3_sql(statement);
        try {
            if (sql != nullptr && kept_.emplace(sql, statement).second)
                return;
        } catch (...) {
            // No room to keep it: it is finalized like any other.
        }
        sqlite3_finalize(statement);
    }

private:
    std::unordered_map<std::string, sqlite3_stmt*> kept_;
};

/// Finalizes a statement, or puts it back on the shelf it came from while that lasts.
struct StatementFinalizer {
    std::weak_ptr<StatementShelf> shelf;
    void operator()(sqlite3_stmt* statement) const noexcept {
        if (const auto kept = shelf.lock())
            kept->put(statement);
        else
            sqlite3_finalize(statement);
    }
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
