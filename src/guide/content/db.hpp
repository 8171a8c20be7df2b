#pragma once
// The query layer over the content database: one read-only connection and one operation per
// question a screen asks. Each operation prepares a statement; returnAsTable reads it.

#include "guide/content/row.hpp"
#include "guide/content/selection_filter.hpp"
#include "guide/content/sqlite_handles.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace guide::content {

/// The content database is missing, unreadable, or not a content database. The message names
/// the path and the reason, ready to be shown as the one line the app prints before exiting.
class DatabaseOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Receives one line per statement that failed to prepare or to run.
using ErrorLog = std::function<void(std::string_view message)>;

/// Which statements the operations prepare.
enum class QueryForm {
    /// The stored folded keys and the trigram index when the database has them, else as_written.
    folded_indexes_when_present,
    /// The statements that fold and sort on every call, written out in full.
    as_written,
};

class DB {
public:
    /// Opens `file` read-only and checks that it holds the content tables. `language` is the
    /// interface language ("pt", "es" or "en"; "fr" is accepted too) whose columns the
    /// operations read. Failed statements are reported to `log` (standard error when empty).
    /// Throws DatabaseOpenError when the file can't be opened or read, and
    /// std::invalid_argument for another language.
    DB(const std::filesystem::path& file, std::string_view language, ErrorLog log = {},
       QueryForm form = QueryForm::folded_indexes_when_present);

    /// Switches the columns that later operations read. Throws std::invalid_argument for a
    /// language other than "pt", "en", "fr" or "es".
    void set_language(std::string_view language);
    const std::string& language() const { return language_; }

    /// True when the operations use the stored folds and the trigram index.
    bool uses_folded_indexes() const { return folded_; }

    /// Steps the statement to its end and returns its rows, NULL columns left out and, of two
    /// columns with the same name, the later one kept. An empty statement gives no rows; a
    /// step that fails is logged and ends the list.
    RowList returnAsTable(Statement statement) const;

    /// What failed in the last query asked: "DB.<operation>: <reason>" when its statement could
    /// not be prepared or its rows could not be read, nothing when it ran. It tells a query that
    /// failed from one that found no rows; the next operation clears it.
    [[nodiscard]] const std::optional<std::string>& last_failure() const { return last_failure_; }

    /// Active POIs of the chosen subcategories, accent-folded name order, with `file_name`.
    Statement get_pois_list_by_subcategories(const SelectionMap& subcategories) const;
    /// The same, only POIs with a curiosity in the interface language.
    Statement get_pois_list_by_subcategories_curiosities(const SelectionMap& subcategories) const;
    /// All active POIs with `file_name` and their main category's `cat_description_*`.
    Statement get_all_pois() const;
    /// The rows of get_all_pois whose id is one of `ids`, in get_all_pois order, each once.
    /// Reads only those POIs; the ids are bound as one parameter.
    Statement get_pois_by_ids(std::span<const std::int64_t> ids) const;
    /// At most 50 active POIs whose folded name contains the folded text (case and accents
    /// folded alike on both sides, `services::search_fold`), by folded name and then id, with
    /// `description_categ_*`, `description_maincateg_*` and `file_name`. The text is bound as a
    /// parameter; the empty text gives no rows.
    Statement search_pois(std::string_view text) const;
    Statement get_themes_by_poi_id(std::int64_t poi_id) const;
    Statement get_cuisines_by_poi_id(std::int64_t poi_id) const;
    Statement get_paymentCard_by_poi_id(std::int64_t poi_id) const;
    /// Active list banners of the list whose end date is still ahead (UTC).
    Statement get_banner_list_by_id(std::int64_t list_number) const;
    /// POI banners of the POI whose end date is still ahead, whether active or not.
    Statement get_banner_list_by_poi_id(std::int64_t poi_id) const;
    /// The "all" row (id 0), then the active route types, by id.
    Statement get_all_plantypes() const;
    /// Active plans of the chosen types by title, with `descriptiontype_*`, `planId` and
    /// `file_name`.
    Statement get_where_list_by_types(const SelectionMap& plan_types) const;
    /// Active plans of one type by title.
    Statement get_plans_by_plantype(std::int64_t plan_type) const;
    /// The plan's POIs, active or not, in plan order, with `file_name` and `cat_description_*`.
    Statement get_pois_by_plan(std::int64_t plan_id) const;

private:
    Statement prepare(std::string_view operation, const std::string& sql) const;
    Statement prepare_with_id(std::string_view operation, const std::string& sql,
                              std::int64_t id) const;
    Statement poi_list(std::string_view operation, const SelectionMap& subcategories,
                       bool curiosities_only) const;
    void report(const std::string& message) const;
    std::optional<std::int64_t> single_main_category(const SelectionMap& subcategories) const;

    Connection connection_;
    std::string language_;
    ErrorLog log_;
    bool folded_ = false;
    bool utf8_ = false;
    // The memory of this connection's rows, kept between one list and the next.
    std::shared_ptr<RowMemory> row_memory_;
    std::vector<std::string> poi_columns_;
    mutable std::optional<std::string> last_failure_;
    // After the connection, so that it goes first and finalizes what it keeps.
    std::shared_ptr<StatementShelf> shelf_ = std::make_shared<StatementShelf>();
};

} // namespace guide::content
