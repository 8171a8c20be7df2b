/*
 * Answers each question by picking a DB query and handing it to one of the two read templates,
 * which run it and turn the table into typed records. The null check for a catalogue without a
 * database sits in read, so the named questions need none of their own; prepare_poi_details
 * bypasses read and checks for itself.
 */
#include "guide/content/catalogue.hpp"

namespace guide::content {

template <class Kind> std::vector<Kind> Catalogue::read(Statement (DB::*question)() const) const {
    if (db_ == nullptr)
        return {};
    // The inner call yields the statement, returnAsTable runs it, and the language is asked for
    // anew with each question.
    return records_of<Kind>(db_->returnAsTable((db_->*question)()), db_->language());
}

template <class Kind, class Argument>
std::vector<Kind> Catalogue::read(Statement (DB::*question)(Argument) const,
                                  Argument argument) const {
    if (db_ == nullptr)
        return {};
    return records_of<Kind>(db_->returnAsTable((db_->*question)(argument)), db_->language());
}

std::vector<Poi> Catalogue::pois_of_subcategories(const SelectionMap& subcategories,
                                                  bool curiosities_only) const {
    // The argument type is spelled out because deduction would give a reference from the query and
    // a plain SelectionMap from the argument, and fail to compile. It also passes the map on
    // without a copy.
    return curiosities_only
               ? read<Poi, const SelectionMap&>(&DB::get_pois_list_by_subcategories_curiosities,
                                                subcategories)
               : read<Poi, const SelectionMap&>(&DB::get_pois_list_by_subcategories, subcategories);
}

std::vector<Poi> Catalogue::pois_with_ids(std::span<const std::int64_t> ids) const {
    return read<Poi>(&DB::get_pois_by_ids, ids);
}

std::vector<Poi> Catalogue::pois_named_like(std::string_view text) const {
    return read<Poi>(&DB::search_pois, text);
}

std::vector<Poi> Catalogue::pois_of_plan(std::int64_t plan_id) const {
    return read<Poi>(&DB::get_pois_by_plan, plan_id);
}

std::vector<Label> Catalogue::themes_of(std::int64_t poi_id) const {
    return read<Label>(&DB::get_themes_by_poi_id, poi_id);
}

std::vector<Label> Catalogue::cuisines_of(std::int64_t poi_id) const {
    return read<Label>(&DB::get_cuisines_by_poi_id, poi_id);
}

std::vector<PaymentCard> Catalogue::payment_cards_of(std::int64_t poi_id) const {
    return read<PaymentCard>(&DB::get_paymentCard_by_poi_id, poi_id);
}

std::vector<Banner> Catalogue::banners_of_list(std::int64_t list_number) const {
    return read<Banner>(&DB::get_banner_list_by_id, list_number);
}

std::vector<Banner> Catalogue::banners_of_poi(std::int64_t poi_id) const {
    return read<Banner>(&DB::get_banner_list_by_poi_id, poi_id);
}

void Catalogue::prepare_poi_details() const {
    if (db_ == nullptr)
        return;
    // A statement dropped unread goes back to the database's shelf, prepared.
    for (const auto question : {&DB::get_themes_by_poi_id, &DB::get_cuisines_by_poi_id,
                                &DB::get_paymentCard_by_poi_id, &DB::get_banner_list_by_poi_id})
        (void)(db_->*question)(0);
}

std::vector<PlanType> Catalogue::plan_types() const {
    return read<PlanType>(&DB::get_all_plantypes);
}

std::vector<Plan> Catalogue::plans_of_types(const SelectionMap& plan_types) const {
    return read<Plan, const SelectionMap&>(&DB::get_where_list_by_types, plan_types);
}

std::vector<Plan> Catalogue::plans_of_type(std::int64_t plan_type) const {
    return read<Plan>(&DB::get_plans_by_plantype, plan_type);
}

} // namespace guide::content
