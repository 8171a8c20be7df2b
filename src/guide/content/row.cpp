/*
 * Stores the rows of a query compactly and reads their columns by name. Builder collects one row
 * at a time, packs its cells and texts into a block shared by the statement's rows, and hands out
 * pointers that keep that block alive. A row also has its own sorted list, extra_, for columns the
 * statement lacks and for texts set later. Reads try the packed cell first and then extra_, while
 * set and erase see to it that a column has a value in one of the two at most.
 */
#include "guide/content/row.hpp"

#include "guide/content/row_memory.hpp"
#include "platform/numbers.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>

namespace guide::content {

namespace {

std::string real_as_text(double value) {
    // SQLite renders reals with 15 significant digits; keep the same look for texts that
    // screens build from real columns.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    // A whole real prints without a point, so 2.0 gives "2" and gets ".0" back. An exponent such
    // as "1e+20" is left alone, and the "n" catches "nan" and "inf".
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";
    }
    return text;
}

// The whole text must be the number: "12" gives 12, while "12a", " 12", "+12", an empty text and a
// value out of range give nothing.
template <typename Number> std::optional<Number> parse_whole(std::string_view text) {
    Number parsed{};
    const auto* const end = text.data() + text.size();
    const auto [where, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc{} || where != end || text.empty()) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace

// Gives the column's entry or, when there is none, the place where it would be inserted, so
// callers must still compare the name. Relies on extra_ being sorted by name.
Row::Columns::const_iterator Row::extra_lower_bound(std::string_view column) const {
    return std::lower_bound(
        extra_.begin(), extra_.end(), column,
        [](const auto& entry, std::string_view name) { return entry.first < name; });
}

// Going through set puts the columns in order, and of two with the same name the later one wins.
Row::Row(Columns columns) {
    for (auto& [name, value] : columns)
        set(std::move(name), std::move(value));
}

// The copy gathers packed and extra values into its own extra_. A Row holds only bare pointers
// into its block, so sharing them would not keep the block alive.
Row::Row(const Row& other) : extra_(other.columns()) {}

Row& Row::operator=(const Row& other) {
    if (this != &other) {
        // Collected before anything is cleared, so this row is unchanged if the copying throws.
        Columns columns = other.columns();
        names_ = nullptr;
        cells_ = nullptr;
        texts_ = nullptr;
        extra_ = std::move(columns);
    }
    return *this;
}

// The rows of one statement with everything they point to.
struct Row::Builder::Block {
    Block(std::shared_ptr<const Names> shared_names, std::shared_ptr<RowMemory> memory)
        : names(std::move(shared_names)), arena(std::move(memory)) {}
    std::shared_ptr<const Names> names;
    RowArena arena; // outlives the rows, which point into it
    // A deque keeps its elements in place as it grows at the end, so pointers to rows stay valid.
    std::deque<Row> rows;
};

// The block gets a copy of memory before memory_ moves it away, which requires block_ to be
// declared ahead of memory_ in the class.
Row::Builder::Builder(std::shared_ptr<const Names> names, std::shared_ptr<RowMemory> memory)
    : block_(std::make_shared<Block>(std::move(names), memory)), memory_(std::move(memory)) {}

Row::Builder::~Builder() = default;

// Only a view is kept until end_row copies the bytes, so the text must live that long. Offsets
// count from the start of the row's texts: "Rua" then "Lisboa" get offsets 0 and 3, and
// text_bytes_ becomes 9.
void Row::Builder::add_text(std::string_view text) {
    // Checked ahead of the casts below, which would otherwise cut off a larger offset or size.
    if (text_bytes_ + text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a row's texts exceed 4 GiB");
    cells_.push_back({Cell::Text{static_cast<std::uint32_t>(text_bytes_),
                                 static_cast<std::uint32_t>(text.size())}});
    texts_.push_back(text);
    text_bytes_ += text.size();
}

// Expects one cell for each name, in the order of the names, which is asserted in debug builds
// only. The staging vectors are emptied at the end for the next row.
void Row::Builder::end_row() {
    Block& block = *block_;
    assert(block.names && cells_.size() == block.names->size());
    auto* const cells =
        static_cast<Cell*>(block.arena.allocate(cells_.size() * sizeof(Cell), alignof(Cell)));
    std::uninitialized_copy(cells_.begin(), cells_.end(), cells);
    char* const texts =
        text_bytes_ == 0 ? nullptr : static_cast<char*>(block.arena.allocate(text_bytes_, 1));
    char* at = texts;
    for (const std::string_view text : texts_)
        at = std::copy(text.begin(), text.end(), at);

    // Added only after both allocations have succeeded, so a failure leaves no half-filled row in
    // the block.
    Row& row = block.rows.emplace_back();
    row.names_ = block.names.get();
    row.cells_ = cells;
    row.texts_ = texts;
    cells_.clear();
    texts_.clear();
    text_bytes_ = 0;
}

// One row that is still held keeps the memory of its whole block.
std::vector<std::shared_ptr<Row>> Row::Builder::finish() {
    std::vector<std::shared_ptr<Row>> rows;
    rows.reserve(block_->rows.size());
    for (Row& row : block_->rows)
        rows.emplace_back(block_, &row); // shares the block's ownership
    // Rows added later go to a fresh block with the same names, apart from the rows just handed
    // out.
    block_ = std::make_shared<Block>(block_->names, memory_);
    return rows;
}

// The names must be strictly ascending. The assert stops at equal neighbours as well as at a wrong
// order, since the binary searches would miss columns in an unsorted list.
Row Row::from_sorted(Columns columns) {
    assert(std::adjacent_find(columns.begin(), columns.end(), [](const auto& a, const auto& b) {
               return !(a.first < b.first);
           }) == columns.end());
    Row row;
    row.extra_ = std::move(columns);
    return row;
}

// The index serves both names_ and cells_. Finding a slot does not mean there is a value, as the
// cell may be empty.
std::optional<std::size_t> Row::slot(std::string_view column) const {
    if (!names_)
        return std::nullopt;
    const auto found = std::lower_bound(names_->begin(), names_->end(), column);
    if (found == names_->end() || *found != column)
        return std::nullopt;
    return static_cast<std::size_t>(found - names_->begin());
}

// A text is returned as a view into the block's bytes, and an empty cell gives nothing.
std::optional<ValueView> Row::view(const Cell& cell) const {
    if (const auto* whole = std::get_if<std::int64_t>(&cell.value))
        return ValueView{*whole};
    if (const auto* real = std::get_if<double>(&cell.value))
        return ValueView{*real};
    if (const auto* text = std::get_if<Cell::Text>(&cell.value))
        return ValueView{std::string_view(texts_ + text->offset, text->size)};
    return std::nullopt;
}

std::optional<ValueView> Row::find(std::string_view column) const {
    if (const auto at = slot(column)) {
        // An empty cell is not the final answer: set may have moved a text for this column into
        // extra_.
        if (auto value = view(cells_[*at]))
            return value;
    }
    const auto found = extra_lower_bound(column);
    if (found == extra_.end() || found->first != column)
        return std::nullopt;
    return std::visit([](const auto& value) { return ValueView{value}; }, found->second);
}

// Returns owning copies sorted by name. Cells "active" and "id" with an extra "distance" come out
// as active, distance, id.
Row::Columns Row::columns() const {
    Columns all;
    all.reserve(size());
    if (names_) {
        for (std::size_t i = 0; i < names_->size(); ++i) {
            if (const auto value = view(cells_[i]))
                all.emplace_back((*names_)[i],
                                 std::visit(
                                     [](const auto& v) {
                                         using V = std::decay_t<decltype(v)>;
                                         if constexpr (std::is_same_v<V, std::string_view>)
                                             return Value{std::string(v)};
                                         else
                                             return Value{v};
                                     },
                                     *value));
        }
    }
    // A name is either the statement's or an extra one, never both: merge the two orders.
    const auto middle = static_cast<std::ptrdiff_t>(all.size());
    all.insert(all.end(), extra_.begin(), extra_.end());
    std::inplace_merge(all.begin(), all.begin() + middle, all.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

// Empty cells don't count, so a text that set moved to extra_ is counted once.
std::size_t Row::size() const {
    const std::size_t cells = names_ ? names_->size() : 0;
    return extra_.size() +
           static_cast<std::size_t>(std::count_if(cells_, cells_ + cells, [](const Cell& cell) {
               return !std::holds_alternative<std::monostate>(cell.value);
           }));
}

// A missing column and an empty text both read as an empty string.
std::string Row::text(std::string_view column) const {
    const auto found = find(column);
    const ValueView* const value = found ? &*found : nullptr;
    if (value == nullptr) {
        return {};
    }
    if (const auto* text = std::get_if<std::string_view>(value)) {
        return std::string(*text);
    }
    if (const auto* whole = std::get_if<std::int64_t>(value)) {
        return std::to_string(*whole);
    }
    return real_as_text(std::get<double>(*value));
}

std::optional<std::int64_t> Row::integer(std::string_view column) const {
    const auto found = find(column);
    const ValueView* const value = found ? &*found : nullptr;
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const auto* whole = std::get_if<std::int64_t>(value)) {
        return *whole;
    }
    if (const auto* real = std::get_if<double>(value)) {
        // The limit lies just below 2^63 (about 9.22e18), so the cast can't overflow. 3.0 gives 3,
        // while 3.5 gives nothing.
        if (std::isfinite(*real) && std::trunc(*real) == *real && std::fabs(*real) < 9.0e18) {
            return static_cast<std::int64_t>(*real);
        }
        return std::nullopt;
    }
    return parse_whole<std::int64_t>(std::get<std::string_view>(*value));
}

std::optional<double> Row::number(std::string_view column) const {
    const auto found = find(column);
    const ValueView* const value = found ? &*found : nullptr;
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const auto* whole = std::get_if<std::int64_t>(value)) {
        return static_cast<double>(*whole);
    }
    if (const auto* real = std::get_if<double>(value)) {
        return *real;
    }
    std::string_view text = std::get<std::string_view>(*value);
    // Outer spaces and tabs and then one plus sign are removed, so " +2.5 " is parsed as "2.5".
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return platform::parse_decimal(text);
}

// A number for one of the statement's columns overwrites its cell in place. A text, or a column
// the statement doesn't have, goes to extra_.
void Row::set(std::string column, Value value) {
    if (const auto at = slot(column)) {
        Cell& cell = cells_[*at];
        if (std::holds_alternative<std::string>(value)) {
            // The block's texts are packed; a new text is the row's own, kept apart.
            cell.value = std::monostate{};
        } else {
            std::visit(
                [&cell](const auto& v) {
                    // A Cell has no alternative for a string, so this branch must not be compiled
                    // for one. Strings were dealt with above.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        cell.value = v;
                },
                value);
            // An earlier set may have left a text here. If it stayed, columns() would list the
            // name twice.
            erase_extra(column);
            return;
        }
    }
    // Going by distance turns the const iterator into one that can modify. Inserting at this
    // position keeps extra_ sorted.
    const auto at = extra_.begin() + (extra_lower_bound(column) - extra_.cbegin());
    if (at != extra_.end() && at->first == column) {
        at->second = std::move(value);
    } else {
        extra_.emplace(at, std::move(column), std::move(value));
    }
}

// Both places are cleared, or find would fall through to a value left in extra_. The name stays in
// names_, which other rows share.
void Row::erase(std::string_view column) {
    if (const auto at = slot(column))
        cells_[*at].value = std::monostate{};
    erase_extra(column);
}

void Row::erase_extra(std::string_view column) {
    const auto found = extra_lower_bound(column);
    if (found != extra_.end() && found->first == column)
        extra_.erase(found);
}

} // namespace guide::content
