#pragma once
// The content as the screens read it: a place, a plan (a route or a personality's
// suggestions), a plan type, a banner and a label (a theme, cuisine or payment card). Each is
// a typed handle on one shared row of a query (row.hpp): it costs a pointer, copies nothing,
// and reads a column when asked, the localised ones in the language it was made for, so no
// screen spells a column or a language stem. `row()` is the row itself, for the pieces that
// carry rows from screen to screen and for the columns a list adds (the distance).

#include "guide/content/row.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace guide::content {

/// The names of the localised columns in one language ("designation_en", ...).
struct LocalColumns {
    std::string designation;
    std::string description;
    std::string curiosity;
    std::string category;      // cat_description_: the POI's main category, in lists
    std::string subcategory;   // description_categ_: its subcategory, in search results
    std::string main_category; // description_maincateg_: its main category, in search results
    std::string title;
    std::string intro;
    std::string plan_type; // descriptiontype_: the plan's type, in the routes list

    /// The columns of `language` ("pt", "en", "fr" or "es"); throws std::invalid_argument
    /// for another, as the query layer does.
    static const LocalColumns& of(std::string_view language);
};

/// What every record holds: a share of its row and the columns of its language.
class Record {
public:
    Record(std::shared_ptr<Row> row, std::string_view language)
        : Record(std::move(row), LocalColumns::of(language)) {}
    Record(std::shared_ptr<Row> row, const LocalColumns& local)
        : row_(std::move(row)), local_(&local) {}

    [[nodiscard]] const std::shared_ptr<Row>& row() const { return row_; }
    [[nodiscard]] std::optional<std::int64_t> id() const { return row_->integer("id"); }
    /// The picture's file name, as the query names it (`file_name`).
    [[nodiscard]] std::string file_name() const { return row_->text("file_name"); }

protected:
    [[nodiscard]] const LocalColumns& local() const { return *local_; }
    [[nodiscard]] std::string text(std::string_view column) const { return row_->text(column); }

private:
    std::shared_ptr<Row> row_;
    const LocalColumns* local_;
};

class Poi : public Record {
public:
    using Record::Record;
    [[nodiscard]] std::string name() const { return text(local().designation); }
    [[nodiscard]] std::string description() const { return text(local().description); }
    [[nodiscard]] std::string curiosity() const { return text(local().curiosity); }
    [[nodiscard]] std::string category() const { return text(local().category); }
    [[nodiscard]] std::string subcategory() const { return text(local().subcategory); }
    [[nodiscard]] std::string main_category() const { return text(local().main_category); }
    /// Withdrawn from the guide when false; a POI without the column counts as active.
    [[nodiscard]] bool active() const { return row()->integer("active").value_or(1) != 0; }
};

class Plan : public Record {
public:
    using Record::Record;
    [[nodiscard]] std::string title() const { return text(local().title); }
    [[nodiscard]] std::string intro() const { return text(local().intro); }
    [[nodiscard]] std::string description() const { return text(local().description); }
    [[nodiscard]] std::string type_name() const { return text(local().plan_type); }
    /// A personality's portrait (`image`).
    [[nodiscard]] std::string image() const { return text("image"); }
};

class PlanType : public Record {
public:
    using Record::Record;
    [[nodiscard]] std::string name() const { return text(local().description); }
};

/// A theme, cuisine or payment card of a POI.
class Label : public Record {
public:
    using Record::Record;
    [[nodiscard]] std::string name() const { return text(local().designation); }
};

class PaymentCard : public Record {
public:
    using Record::Record;
    /// A card's name is the same in every language.
    [[nodiscard]] std::string name() const { return text("designation"); }
};

class Banner : public Record {
public:
    using Record::Record;
    /// The picture under "assets/img/banners/".
    [[nodiscard]] std::string image() const { return text("image_normal"); }
};

/// The records of `rows`, in order, read in `language`.
template <class Kind>
[[nodiscard]] std::vector<Kind> records_of(RowList rows, std::string_view language) {
    const LocalColumns& local = LocalColumns::of(language);
    std::vector<Kind> records;
    records.reserve(rows.size());
    for (auto& row : rows)
        records.emplace_back(std::move(row), local);
    return records;
}

/// The rows of `records`, in order, for the pieces that carry rows.
template <class Kind> [[nodiscard]] RowList rows_of(std::span<const Kind> records) {
    RowList rows;
    rows.reserve(records.size());
    for (const auto& record : records)
        rows.push_back(record.row());
    return rows;
}

} // namespace guide::content
