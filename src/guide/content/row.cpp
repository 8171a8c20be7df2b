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

Row::Columns::const_iterator Row::lower_bound(std::string_view column) const {
    return std::lower_bound(
        columns_.begin(), columns_.end(), column,
        [](const auto& entry, std::string_view name) { return entry.first < name; });
}

Row::Row(Columns columns) {
    for (auto& [name, value] : columns)
        set(std::move(name), std::move(value));
}

Row Row::from_sorted(Columns columns) {
    assert(std::adjacent_find(columns.begin(), columns.end(), [](const auto& a, const auto& b) {
               return !(a.first < b.first);
           }) == columns.end());
    Row row;
    row.columns_ = std::move(columns);
    return row;
}

const Value* Row::find(std::string_view column) const {
    const auto found = lower_bound(column);
    return found != columns_.end() && found->first == column ? &found->second : nullptr;
}

std::string Row::text(std::string_view column) const {
    const Value* const value = find(column);
    if (value == nullptr) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(value)) {
        return *text;
    }
    if (const auto* whole = std::get_if<std::int64_t>(value)) {
        return std::to_string(*whole);
    }
    return real_as_text(std::get<double>(*value));
}

std::optional<std::int64_t> Row::integer(std::string_view column) const {
    const Value* const value = find(column);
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
    return parse_whole<std::int64_t>(std::get<std::string>(*value));
}

std::optional<double> Row::number(std::string_view column) const {
    const Value* const value = find(column);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (const auto* whole = std::get_if<std::int64_t>(value)) {
        return static_cast<double>(*whole);
    }
    if (const auto* real = std::get_if<double>(value)) {
        return *real;
    }
    std::string_view text = std::get<std::string>(*value);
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
    const auto at = columns_.begin() + (lower_bound(column) - columns_.cbegin());
    if (at != columns_.end() && at->first == column) {
        at->second = std::move(value);
    } else {
        columns_.emplace(at, std::move(column), std::move(value));
    }
}

void Row::erase(std::string_view column) {
    const auto found = lower_bound(column);
    if (found != columns_.end() && found->first == column) {
        columns_.erase(found);
    }
}

} // namespace guide::content
