#pragma once
// One result row of a content query: column names mapped to their values.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace guide::content {

/// A non-null column value as SQLite hands it back. NULL values are not stored in a row.
using Value = std::variant<std::int64_t, double, std::string>;

/// A map from column name to value. Columns whose value is NULL are absent.
class Row {
public:
    using Columns = std::map<std::string, Value, std::less<>>;

    Row() = default;
    explicit Row(Columns columns) : columns_(std::move(columns)) {}

    /// True when the column is present (was selected and not NULL).
    bool has(std::string_view column) const { return columns_.find(column) != columns_.end(); }
    /// The stored value, or nullptr when the column is absent.
    const Value* find(std::string_view column) const;

    /// The value as text: texts as stored, integers in decimal, reals in SQLite's shortest
    /// round-trip form; the empty text when absent.
    std::string text(std::string_view column) const;
    /// The value as a whole number: integers, reals with no fraction and texts that hold
    /// exactly a whole number (such as "1"); nothing otherwise.
    std::optional<std::int64_t> integer(std::string_view column) const;
    /// The value as a number: integers, reals, and texts that hold exactly a decimal number
    /// (coordinates may be stored as text); nothing otherwise.
    std::optional<double> number(std::string_view column) const;

    /// Adds or replaces a column (screens add `distance_to_curr_pos`, rewrite `file_name`).
    void set(std::string column, Value value);
    /// Removes a column, as if it were NULL.
    void erase(std::string_view column);

    const Columns& columns() const { return columns_; }
    std::size_t size() const { return columns_.size(); }

    friend bool operator==(const Row&, const Row&) = default;

private:
    Columns columns_;
};

/// The rows of one query in the order the statement yielded them. Rows are shared so that a
/// screen changing a row changes it for the screen that handed it over as well.
using RowList = std::vector<std::shared_ptr<Row>>;

} // namespace guide::content
