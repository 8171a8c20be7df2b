#include "guide/content/row.hpp"

#include "platform/numbers.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace guide::content {

namespace {

std::string real_as_text(double value) {
    // SQLite renders reals with 15 significant digits; keep the same look for texts that
    // screens build from real columns.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";
    }
    return text;
}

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

Row::Columns::const_iterator Row::extra_lower_bound(std::string_view column) const {
    return std::lower_bound(
        extra_.begin(), extra_.end(), column,
        [](const auto& entry, std::string_view name) { return entry.first < name; });
}

Row::Row(Columns columns) {
    for (auto& [name, value] : columns)
        set(std::move(name), std::move(value));
}

void Row::Builder::add_text(std::string_view text) {
    cells_.push_back({Cell::Text{static_cast<std::uint32_t>(texts_.size()),
                                 static_cast<std::uint32_t>(text.size())}});
    texts_.append(text);
}

std::shared_ptr<Row> Row::Builder::finish() {
    assert(names_ && cells_.size() == names_->size());
    auto row = std::make_shared<Row>();
    row->names_ = names_;
    row->cells_ = cells_; // copied at its size; the builder's buffers keep their capacity
    row->texts_ = texts_;
    cells_.clear();
    texts_.clear();
    return row;
}

Row Row::from_sorted(Columns columns) {
    assert(std::adjacent_find(columns.begin(), columns.end(), [](const auto& a, const auto& b) {
               return !(a.first < b.first);
           }) == columns.end());
    Row row;
    row.extra_ = std::move(columns);
    return row;
}

std::optional<std::size_t> Row::slot(std::string_view column) const {
    if (!names_)
        return std::nullopt;
    const auto found = std::lower_bound(names_->begin(), names_->end(), column);
    if (found == names_->end() || *found != column)
        return std::nullopt;
    return static_cast<std::size_t>(found - names_->begin());
}

std::optional<ValueView> Row::view(const Cell& cell) const {
    if (const auto* whole = std::get_if<std::int64_t>(&cell.value))
        return ValueView{*whole};
    if (const auto* real = std::get_if<double>(&cell.value))
        return ValueView{*real};
    if (const auto* text = std::get_if<Cell::Text>(&cell.value))
        return ValueView{std::string_view(texts_).substr(text->offset, text->size)};
    return std::nullopt;
}

std::optional<ValueView> Row::find(std::string_view column) const {
    if (const auto at = slot(column))
        return view(cells_[*at]);
    const auto found = extra_lower_bound(column);
    if (found == extra_.end() || found->first != column)
        return std::nullopt;
    return std::visit([](const auto& value) { return ValueView{value}; }, found->second);
}

Row::Columns Row::columns() const {
    Columns all;
    all.reserve(size());
    if (names_) {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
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

std::size_t Row::size() const {
    return extra_.size() + static_cast<std::size_t>(
                               std::count_if(cells_.begin(), cells_.end(), [](const Cell& cell) {
                                   return !std::holds_alternative<std::monostate>(cell.value);
                               }));
}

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

void Row::set(std::string column, Value value) {
    if (const auto at = slot(column)) {
        Cell& cell = cells_[*at];
        if (auto* text = std::get_if<std::string>(&value)) {
            // The old text's bytes stay unused in the buffer: a row is rewritten rarely.
            cell.value = Cell::Text{static_cast<std::uint32_t>(texts_.size()),
                                    static_cast<std::uint32_t>(text->size())};
            texts_.append(*text);
        } else {
            std::visit(
                [&cell](const auto& v) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        cell.value = v;
                },
                value);
        }
        return;
    }
    const auto at = extra_.begin() + (extra_lower_bound(column) - extra_.cbegin());
    if (at != extra_.end() && at->first == column) {
        at->second = std::move(value);
    } else {
        extra_.emplace(at, std::move(column), std::move(value));
    }
}

void Row::erase(std::string_view column) {
    if (const auto at = slot(column)) {
        cells_[*at].value = std::monostate{};
        return;
    }
    const auto found = extra_lower_bound(column);
    if (found != extra_.end() && found->first == column) {
        extra_.erase(found);
    }
}

} // namespace guide::content
