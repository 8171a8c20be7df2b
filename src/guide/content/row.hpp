#pragma once
// One result row of a content query: column names mapped to their values.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace guide::content {

/// A non-null column value as SQLite hands it back. NULL values are not stored in a row.
using Value = std::variant<std::int64_t, double, std::string>;
/// A value as a row holds it: texts are views into the row, valid while it is unchanged.
using ValueView = std::variant<std::int64_t, double, std::string_view>;

/// A map from column name to value. Columns whose value is NULL are absent.
///
/// Rows are built by the ten thousand, and a row of objects per value would cost several
/// times the statement it comes from. So the rows of one statement share its column names,
/// a row holds one small cell per name (empty for NULL) and all its texts in one buffer, and
/// columns set later under names the statement did not have are kept apart.
class Row {
public:
    using Columns = std::vector<std::pair<std::string, Value>>;
    /// Column names ordered by name, with no name twice.
    using Names = std::vector<std::string>;

    /// One column's value inside a row.
    struct Cell {
        struct Text {
            std::uint32_t offset = 0;
            std::uint32_t size = 0;
        };
        std::variant<std::monostate, std::int64_t, double, Text> value;
    };

    /// Builds the rows of one statement: each row's values in name order, then `finish`.
    class Builder {
    public:
        explicit Builder(std::shared_ptr<const Names> names) : names_(std::move(names)) {}
        void add_integer(std::int64_t value) { cells_.push_back({value}); }
        void add_real(double value) { cells_.push_back({value}); }
        void add_text(std::string_view text);
        void add_null() { cells_.push_back({}); }
        /// The row of the values added since the last one.
        std::shared_ptr<Row> finish();

    private:
        std::shared_ptr<const Names> names_;
        std::vector<Cell> cells_;
        std::string texts_;
    };

    Row() = default;

    /// A row of the given columns, which must be ordered by name with no name twice.
    static Row from_sorted(Columns columns);
    /// A row of columns in any order; of two with the same name the later one is kept.
    explicit Row(Columns columns);

    /// True when the column is present (was selected and not NULL).
    bool has(std::string_view column) const { return find(column).has_value(); }
    /// The stored value, or nothing when the column is absent.
    std::optional<ValueView> find(std::string_view column) const;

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

    /// The columns present, ordered by name.
    Columns columns() const;
    std::size_t size() const;

    /// Equal when the same columns are present with the same values, however they are held.
    friend bool operator==(const Row& a, const Row& b) { return a.columns() == b.columns(); }

private:
    /// Where a statement's column sits in `cells_`, or nothing when it had no such name.
    std::optional<std::size_t> slot(std::string_view column) const;
    Columns::const_iterator extra_lower_bound(std::string_view column) const;
    std::optional<ValueView> view(const Cell& cell) const;

    std::shared_ptr<const Names> names_;
    std::vector<Cell> cells_;
    std::string texts_;
    Columns extra_;
};

/// The rows of one query in the order the statement yielded them. Rows are shared so that a
/// screen changing a row changes it for the screen that handed it over as well.
using RowList = std::vector<std::shared_ptr<Row>>;

} // namespace guide::content
