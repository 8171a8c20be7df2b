#pragma once
// The questions the screens ask of the content, with typed answers (records.hpp). Without a
// database (a test that starts without one) every question answers empty, so no screen asks
// whether there is one. The answers are read in the database's language.

#include "guide/content/db.hpp"
#include "guide/content/records.hpp"
#include "guide/content/selection_filter.hpp"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace guide::content {

class Catalogue {
public:
    /// No database: every answer is empty.
    Catalogue() = default;
    /// Asks `db`, which must outlive the catalogue.
    explicit Catalogue(const DB& db) : db_(&db) {}

    /// Active POIs of the chosen subcategories by name; only those with a curiosity in the
    /// interface language when `curiosities_only`.
    [[nodiscard]] std::vector<Poi> pois_of_subcategories(const SelectionMap& subcategories,
                                                         bool curiosities_only) const;
    /// The active POIs among `ids`, in the order of the full list, each once.
    [[nodiscard]] std::vector<Poi> pois_with_ids(std::span<const std::int64_t> ids) const;
    /// At most 50 active POIs whose name contains `text` (accents and case aside).
    [[nodiscard]] std::vector<Poi> pois_named_like(std::string_view text) const;
    /// The plan's POIs in plan order, active or not.
    [[nodiscard]] std::vector<Poi> pois_of_plan(std::int64_t plan_id) const;

    [[nodiscard]] std::vector<Label> themes_of(std::int64_t poi_id) const;
    [[nodiscard]] std::vector<Label> cuisines_of(std::int64_t poi_id) const;
    [[nodiscard]] std::vector<PaymentCard> payment_cards_of(std::int64_t poi_id) const;

    /// The banners of a list screen still running.
    [[nodiscard]] std::vector<Banner> banners_of_list(std::int64_t list_number) const;
    /// The banners of a POI's detail still running.
    [[nodiscard]] std::vector<Banner> banners_of_poi(std::int64_t poi_id) const;

    /// Prepares the statements a POI's detail runs (its themes, cuisines, cards and banners)
    /// and keeps them, so that the first detail shown finds them ready.
    void prepare_poi_details() const;

    /// "All" (id 0), then the active route types.
    [[nodiscard]] std::vector<PlanType> plan_types() const;
    /// Active plans of the chosen types by title, with their type's name.
    [[nodiscard]] std::vector<Plan> plans_of_types(const SelectionMap& plan_types) const;
    /// Active plans of one type by title.
    [[nodiscard]] std::vector<Plan> plans_of_type(std::int64_t plan_type) const;

private:
    template <class Kind> std::vector<Kind> read(Statement (DB::*question)() const) const;
    template <class Kind, class Argument>
    std::vector<Kind> read(Statement (DB::*question)(Argument) const, Argument argument) const;

    const DB* db_ = nullptr;
};

} // namespace guide::content
