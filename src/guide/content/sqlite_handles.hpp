#pragma once
// Owning handles for SQLite connections and prepared statements.

#include <memory>
#include <sqlite3.h>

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

} // namespace guide::content
