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

class RowMemory;

/// A non-null column value as SQLite hands it back. NULL values are not stored in a row.
using Value = std::variant<std::int64_t, double, std::string>;
/// A value as a row holds it: texts are views into the row, valid while it is unchanged.
using ValueView = std::variant<std::int64_t, double, std::string_view>;

/// A map from column name to value. Columns whose value is NULL are absent.
///
/// Rows are built by the ten thousand, and a row of objects per value would cost several
/// times the statement it comes from. So the rows of one statement live in one block: they
/// share its column names, each row holds one small cell per name (empty for NULL) and its
/// texts side by side in the block's arena, and the block goes when its last row does.
/// Columns set later under names the statement did not have, and texts written over a
/// statement's column, are kept apart in the row itself.
///
/// A copy of a row owns all its columns and does not depend on the block it came from.
class Row {
public:
    using Columns = std::vector<std::pair<std::string, Value>>;
    /// Column names ordered by name, with no name twice.
    using Names = std::vector<std::string>;

    /// One column's value inside a row; texts are offsets into the row's texts.
    struct Cell {
        struct Text {
            std::uint32_t offset = 0;
            std::uint32_t size = 0;
        };
        std::variant<std::monostate, std::int64_t, double, Text> value;
    };

    /// Builds the rows of one statement into one block: each row's values in name order,
    /// `end_row` after each, then `finish`.
    class Builder {
    public:
        /// Rows whose cells and texts take their memory from `memory` when given.
        explicit Builder(std::shared_ptr<const Names> names,
                         std::shared_ptr<RowMemory> memory = nullptr);
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;

        void add_integer(std::int64_t value) { cells_.push_back({value}); }
        void add_real(double value) { cells_.push_back({value}); }
        /// The text is copied when the row ends; it must stay valid until then.
        void add_text(std::string_view text);
        void add_null() { cells_.push_back({}); }
        /// Makes a row of the values added since the last one.
        void end_row();
        /// The rows made, in order; the builder is empty afterwards.
        std::vector<std::shared_ptr<Row>> finish();

    private:
        struct Block;
        std::shared_ptr<Block> block_;
        std::shared_ptr<RowMemory> memory_;
        std::vector<Cell> cells_;
        std::vector<std::string_view> texts_;
        std::size_t text_bytes_ = 0;
        std::vector<Row*> made_;
    };

    Row() = default;
    Row(const Row& other);
    Row& operator=(const Row& other);
    // A move is a copy, so a row moved out of its block never points into it.
    ~Row() = default;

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
    void erase_extra(std::string_view column);

    // In a block's row these point into the block, which outlives the row; elsewhere they
    // are empty and every column is in `extra_`.
    const Names* names_ = nullptr;
    Cell* cells_ = nullptr;
    const char* texts_ = nullptr;
    Columns extra_;
};

/// The rows of one query in the order the statement yielded them. Rows are shared so that a
/// screen changing a row changes it for the screen that handed it over as well.
using RowList = std::vector<std::shared_ptr<Row>>;

} // namespace guide::content
