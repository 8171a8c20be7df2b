/*
 * Builds the SQL text for each content query, prepares it on one read-only SQLite connection and
 * turns the stepped result into rows. The constructor settles what later calls rely on: the
 * language spliced into column names, whether the folded tables are used, and how text is read. An
 * operation returns a prepared Statement, which the caller hands to returnAsTable. Both stages
 * write last_failure_, so it has to be read before the next operation is prepared. Statements that
 * take a single id go through a shelf keyed by their SQL text and are bound again on reuse.
 */
#include "guide/content/db.hpp"

#include "guide/content/content_schema.hpp"
#include "guide/content/folded_indexes.hpp"
#include "guide/content/folding_sql.hpp"
#include "guide/content/row_memory.hpp"

#include <algorithm>
#include <array>
#include <iostream>

namespace guide::content {

namespace {

// Works in a query where the alias p has a file column. Only NULL is replaced: an empty string in
// file comes through as an empty file_name.
constexpr std::string_view poi_file_name =
    "CASE WHEN p.file IS NULL THEN 'no_pic.png' ELSE p.file END AS file_name";
// Needs the aliases p, t and c in the FROM clause. These are inner joins, so a POI whose type or
// category row is missing drops out of the result.
constexpr std::string_view poi_joins = "p.idPoiType = t.id AND t.id_category = c.id";

// With ("c", "description_", "cat_description_") the Portuguese entry reads "c.description_pt AS
// cat_description_pt". The entries are joined by ", " with none at either end, so the caller adds
// the commas around the list.
std::string four_columns(std::string_view table, std::string_view stem,
                         std::string_view alias_stem) {
    std::string columns;
    for (const std::string_view language : content_languages) {
        columns += columns.empty() ? "" : ", ";
        columns += std::string(table) + "." + std::string(stem) + std::string(language) + " AS " +
                   std::string(alias_stem) + std::string(language);
    }
    return columns;
}

// The language becomes part of column and table names, which SQL can't bind as parameters, so it
// has to pass here before it is stored in language_.
void check_language(std::string_view language) {
    if (!is_content_language(language)) {
        throw std::invalid_argument("content language must be pt, en, fr or es, not \"" +
                                    std::string(language) + "\"");
    }
}

std::string open_failure(const std::filesystem::path& file, std::string_view reason) {
    return "Cannot open the content database " + file.string() + ": " + std::string(reason);
}

// Whether FTS5's trigram index can narrow the pattern: it needs three characters in a row
// that are not wildcards; otherwise the name-ordered scan is the cheaper road.
bool has_trigram(std::string_view pattern) {
    // Counts characters, not bytes: a UTF-8 continuation byte (10xxxxxx) neither extends nor
    // resets the run. "%são%" reaches 3 although ã takes two bytes, while "%a_bc%" goes 1, 0, 1, 2
    // and gives false.
    int run = 0;
    for (const char c : pattern) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || c == '_') {
            run = 0;
        } else if ((byte & 0xC0U) != 0x80U && ++run >= 3) {
            return true;
        }
    }
    return false;
}

// Any failure counts as "not UTF-8". That costs only speed, since returnAsTable then asks SQLite
// for converted text instead of the stored bytes.
bool stores_utf8(sqlite3* connection) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA encoding", -1, &raw, nullptr) != SQLITE_OK)
        return false;
    const Statement statement(raw);
    return sqlite3_step(raw) == SQLITE_ROW &&
           std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))) == "UTF-8";
}

} // namespace

// The steps run from cheapest to most dependent: language, opening, schema check, fold function,
// then the choice of query form. A throw at any step leaves no DB object, and the members already
// built, the connection among them, are released.
DB::DB(const std::filesystem::path& file, std::string_view language, ErrorLog log, QueryForm form)
    : language_(language), log_(std::move(log)), row_memory_(std::make_shared<RowMemory>()) {
    check_language(language);
    sqlite3* raw = nullptr;
    const int opened = open_untrusted_database(file.c_str(), &raw);
    // Taken over before the result is looked at, because SQLite usually hands back a handle even
    // when opening fails and it still has to be closed. raw stays usable for the message below
    // while connection_ owns it.
    connection_.reset(raw);
    if (opened != SQLITE_OK) {
        // A null handle means SQLite could not allocate one, so there is nothing to ask for a
        // message and the text comes from the result code.
        throw DatabaseOpenError(
            open_failure(file, raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened)));
    }
    // Opening is lazy: read the schema now, so that a file that is not a database (or not
    // ours, or one that lacks a column the screens read) is reported at start-up rather than
    // as empty lists later.
    if (const auto missing = first_missing_content_column(connection_.get())) {
        // The check returns one of three kinds of message: a missing table, a missing column or
        // SQLite's own error. Only the first gets the hint that this may be some other database.
        // The prefix must match the wording in first_missing_content_column.
        const bool no_table = missing->starts_with("it has no table");
        throw DatabaseOpenError(
            open_failure(file, *missing + (no_table ? " (not a Calvessa content database)" : "")));
    }
    // The search folds names in its statements when the content holds no stored folds.
    if (!add_search_fold(connection_.get()))
        throw DatabaseOpenError(open_failure(file, sqlite3_errmsg(connection_.get())));
    // Decided once for the life of the object. With QueryForm::as_written the database isn't even
    // asked for the indexes.
    folded_ =
        form == QueryForm::folded_indexes_when_present && has_folded_indexes(connection_.get());
    if (folded_) {
        // Read only by the single-category branch of poi_list, which is reached only when folded_
        // is true, so the list stays empty otherwise.
        poi_columns_ = poi_columns(connection_.get());
    }
    utf8_ = stores_utf8(connection_.get());
    // Only read, never written: mapping the file lets row lookups read pages in place.
    sqlite3_exec(connection_.get(), "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
}

// A rejected language throws before the assignment and leaves the current one in place. Statements
// prepared earlier keep the columns they were written with, since the language is part of their
// text.
void DB::set_language(std::string_view language) {
    check_language(language);
    language_ = language;
}

void DB::report(const std::string& message) const {
    if (log_) {
        log_(message);
    } else {
        std::cerr << message << '\n';
    }
}

// Clears the previous failure first, so last_failure_ speaks of this statement. On error the
// caller gets an empty Statement, which returnAsTable turns into an empty list with the failure
// still recorded.
Statement DB::prepare(std::string_view operation, const std::string& sql) const {
    sqlite3_stmt* raw = nullptr;
    last_failure_.reset();
    if (sqlite3_prepare_v2(connection_.get(), sql.c_str(), static_cast<int>(sql.size()), &raw,
                           nullptr) != SQLITE_OK) {
        // The message is put together before the finalize below, while the connection's latest
        // error is still that of the prepare.
        last_failure_ = "DB." + std::string(operation) +
                        ": cannot prepare statement: " + sqlite3_errmsg(connection_.get());
        report(*last_failure_);
        sqlite3_finalize(raw);
        return Statement{};
    }
    return Statement(raw);
}

// The statements of one POI or list run again for the next one: they are kept.
Statement DB::prepare_with_id(std::string_view operation, const std::string& sql,
                              std::int64_t id) const {
    Statement statement;
    // The SQL text is the key, so two operations, or one operation in two languages, share a
    // statement only when their text is identical.
    if (sqlite3_stmt* const kept = shelf_->take(sql)) {
        // This path doesn't go through prepare, so an old failure has to be cleared here or it
        // would be taken for this query's.
        last_failure_.reset();
        statement = Statement(kept, StatementFinalizer{shelf_});
    } else {
        statement = prepare(operation, sql);
        // Gives a freshly prepared statement the same shelf-aware deleter as one taken from the
        // shelf.
        statement.get_deleter().shelf = shelf_;
    }
    if (statement) {
        // Bindings survive a reset in SQLite, so a reused statement would still hold the previous
        // id without this.
        sqlite3_bind_int64(statement.get(), 1, id);
    }
    return statement;
}

// Takes the Statement by value, so it is released, or handed to its shelf, when this returns. The
// rows must therefore own everything they hold.
RowList DB::returnAsTable(Statement statement) const {
    RowList rows;
    // last_failure_ is left as prepare set it, so the reason for the empty list can still be read.
    if (!statement) {
        return rows;
    }
    sqlite3_stmt* const handle = statement.get();
    const int column_count = sqlite3_column_count(handle);
    std::vector<std::string> names;
    for (int column = 0; column < column_count; ++column) {
        // Copied, because SQLite may drop the pointer it returns when the first step prepares the
        // statement anew or when it is finalized.
        names.emplace_back(sqlite3_column_name(handle, column));
    }
    // Worked out once per statement: of two columns with the same name the later one is the
    // row's (even when it is NULL), and rows hold their columns in name order.
    std::vector<int> kept;
    // For columns id, title, id this keeps 1 and 2: column 0 has a later namesake. The sort below
    // then orders them by name as 2 (id), 1 (title).
    for (int column = 0; column < column_count; ++column) {
        const auto later = std::find(names.begin() + column + 1, names.end(), names[column]);
        if (later == names.end()) {
            kept.push_back(column);
        }
    }
    std::sort(kept.begin(), kept.end(), [&](int a, int b) { return names[a] < names[b]; });
    // The rows share the names; the lists add `distance_to_curr_pos` to every row they
    // show, so it gets a slot of its own, empty until then.
    auto row_names = std::make_shared<Row::Names>();
    std::vector<int> source; // the statement's column for each name, -1 for the spare
    for (const int column : kept) {
        row_names->push_back(names[column]);
        source.push_back(column);
    }
    constexpr std::string_view spare = "distance_to_curr_pos";
    // The binary search relies on the name order made above. A statement that already yields this
    // column keeps its own value and gets no spare.
    if (const auto at = std::lower_bound(row_names->begin(), row_names->end(), spare);
        at == row_names->end() || *at != spare) {
        // source goes first because inserting into row_names invalidates at, from which the
        // position is taken. Names cat, id with sources 4, 0 become cat, distance_to_curr_pos, id
        // with sources 4, -1, 0, so both lists stay in step.
        source.insert(source.begin() + (at - row_names->begin()), -1);
        row_names->insert(at, std::string(spare));
    }
    const std::shared_ptr<const Row::Names> shared_names = std::move(row_names);

    Row::Builder builder(std::move(shared_names), row_memory_);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(handle)) == SQLITE_ROW) {
        // Adds exactly one value per name, in name order, which is how the builder's values line
        // up with the shared names. Each case must therefore add one value, NULL included.
        for (const int column : source) {
            // The value itself, read through once: each column call looks the column up anew.
            // Unprotected values are safe here, as this thread alone uses the connection.
            sqlite3_value* const value =
                column < 0 ? nullptr : sqlite3_column_value(handle, column);
            switch (value == nullptr ? SQLITE_NULL : sqlite3_value_type(value)) {
            case SQLITE_NULL:
                builder.add_null();
                break;
            case SQLITE_INTEGER:
                builder.add_integer(static_cast<std::int64_t>(sqlite3_value_int64(value)));
                break;
            case SQLITE_FLOAT:
                builder.add_real(sqlite3_value_double(value));
                break;
            // Takes text and blobs alike; a blob's bytes are passed on as text.
            default: {
                // A text's stored bytes are its UTF-8 when the file is: asking for a C string
                // instead copies every text that is not terminated where it lies.
                const auto* const bytes = reinterpret_cast<const char*>(
                    utf8_ ? sqlite3_value_blob(value) : sqlite3_value_text(value));
                // Must follow the call that fetched the bytes: for a UTF-16 file
                // sqlite3_value_text converts the value, and only then is this the length of the
                // UTF-8 form.
                const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
                // SQLite may give a null pointer for a zero-length value. That becomes an empty
                // text, which is not the same as the NULL case above.
                builder.add_text(bytes != nullptr ? std::string_view(bytes, size)
                                                  : std::string_view());
                break;
            }
            }
        }
        builder.end_row();
    }
    rows = builder.finish();
    // Rows read before a failed step are still returned. If the fourth step fails, the caller gets
    // three whole rows, and only last_failure_ shows that the list is cut short.
    if (stepped != SQLITE_DONE) {
        last_failure_ = "DB.returnAsTable: reading rows failed: " +
                        std::string(sqlite3_errmsg(connection_.get()));
        report(*last_failure_);
    }
    return rows;
}

// The main category that every chosen subcategory belongs to, when there is one such category
// and every chosen id is a subcategory of the database.
std::optional<std::int64_t> DB::single_main_category(const SelectionMap& subcategories) const {
    // No value here means the caller uses a more general query, so each doubtful case, a failed
    // prepare included, gives up quietly without touching last_failure_.
    const auto ids = selected_ids(subcategories);
    if (!ids || ids->empty()) {
        return std::nullopt;
    }
    std::string list;
    for (const int id : *ids) {
        list += (list.empty() ? "" : ", ") + std::to_string(id);
    }
    // One row answers both questions. For ids 3, 5, 9 all in category 2 it is (3, 2, 2) and the
    // result is 2. If 9 is unknown the count is 2, not 3; if 9 belongs to category 4 the minimum
    // and maximum differ. Either way there is no single category.
    const std::string sql =
        "SELECT count(*), min(id_category), max(id_category) FROM tu_poiType WHERE id IN (" + list +
        ")";
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(connection_.get(), sql.c_str(), -1, &raw, nullptr);
    const Statement statement(raw);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW ||
        sqlite3_column_int64(statement.get(), 0) != static_cast<std::int64_t>(ids->size()) ||
        sqlite3_column_type(statement.get(), 1) != SQLITE_INTEGER ||
        sqlite3_column_int64(statement.get(), 1) != sqlite3_column_int64(statement.get(), 2)) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement.get(), 1);
}

// Picks one of three statements: a range of the category copy, a walk along the sort table's
// index, or a plain scan that computes the sort key on each call. All three name the POI source p,
// so the curiosity and file_name fragments fit each of them.
Statement DB::poi_list(std::string_view operation, const SelectionMap& subcategories,
                       bool curiosities_only) const {
    // Comparing NULL with '' gives NULL, so this drops POIs whose curiosity is NULL as well as
    // those where it is empty.
    const std::string curiosity =
        curiosities_only ? " AND p.curiosity_" + language_ + " <> ''" : std::string();
    if (folded_) {
        if (const auto category = single_main_category(subcategories)) {
            // One main category: its rows are one range of the clustered copy, in key order.
            std::string columns;
            // The columns are listed because p.* on the copy would also bring in its id_category
            // and sort_key. They are quoted in case a name is an SQL keyword, and the trailing
            // comma leads into file_name.
            for (const std::string& column : poi_columns_) {
                columns += "p.\"" + column + "\" AS \"" + column + "\", ";
            }
            return prepare(operation, "SELECT " + columns + std::string(poi_file_name) + " FROM " +
                                          category_table(language_) + " p WHERE p.id_category = " +
                                          std::to_string(*category) + " AND p.active = 1" +
                                          selection_condition("p.idPoiType", subcategories) +
                                          curiosity + " ORDER BY p.sort_key, p.id");
        }
        const std::string sort = sort_table(language_);
        // In SQLite CROSS JOIN fixes the loop order, so the sort table is walked first and tu_poi
        // is looked up by id for entries that pass the filters on s. INDEXED BY makes the prepare
        // fail, rather than fall back to another plan, when that index can't be used.
        return prepare(operation,
                       "SELECT p.*, " + std::string(poi_file_name) + " FROM " + sort +
                           " s INDEXED BY " + sort +
                           "_order CROSS JOIN tu_poi p WHERE p.id = s.idPoi AND s.active = 1" +
                           selection_condition("s.idPoiType", subcategories) + curiosity +
                           " ORDER BY s.sort_key");
    }
    return prepare(operation, "SELECT p.*, " + std::string(poi_file_name) +
                                  " FROM tu_poi p WHERE p.active = 1" +
                                  selection_condition("p.idPoiType", subcategories) + curiosity +
                                  " ORDER BY " + sort_key_sql("p.designation_" + language_));
}

Statement DB::get_pois_list_by_subcategories(const SelectionMap& subcategories) const {
    return poi_list("get_pois_list_by_subcategories", subcategories, false);
}

Statement DB::get_pois_list_by_subcategories_curiosities(const SelectionMap& subcategories) const {
    return poi_list("get_pois_list_by_subcategories_curiosities", subcategories, true);
}

Statement DB::get_all_pois() const {
    // The category texts need their own alias. As plain description_pt they would come after
    // p.description_pt, and returnAsTable would keep them in place of the POI's text.
    const std::string columns = std::string(poi_file_name) + ", p.*, " +
                                four_columns("c", "description_", "cat_description_");
    if (folded_) {
        const std::string sort = sort_table(language_);
        return prepare(
            "get_all_pois",
            "SELECT " + columns + " FROM " + sort + " s INDEXED BY " + sort +
                "_order CROSS JOIN tu_poi p CROSS JOIN tu_poiType t CROSS JOIN tu_categories c"
                " WHERE p.id = s.idPoi AND s.active = 1 AND " +
                std::string(poi_joins) + " ORDER BY s.sort_key");
    }
    return prepare("get_all_pois", "SELECT " + columns +
                                       " FROM tu_poi p, tu_poiType t, tu_categories c WHERE " +
                                       std::string(poi_joins) + " AND p.active = 1 ORDER BY " +
                                       sort_key_sql("p.designation_" + language_));
}

Statement DB::get_pois_by_ids(std::span<const std::int64_t> ids) const {
    // The ids travel as one bound JSON array, so any number of them fits one statement and
    // none is spliced into the SQL.
    std::string id_array = "[";
    for (const std::int64_t id : ids) {
        // The opening bracket makes the size 1, so the first id gets no comma: 7 and 12 give
        // "[7,12]". No ids give "[]", which json_each turns into no rows.
        id_array += (id_array.size() > 1 ? "," : "") + std::to_string(id);
    }
    id_array += "]";
    const std::string columns = std::string(poi_file_name) + ", p.*, " +
                                four_columns("c", "description_", "cat_description_");
    // DISTINCT makes an id that was passed twice yield its POI once.
    const std::string wanted = "(SELECT DISTINCT value AS id FROM json_each(?1)) w";
    std::string sql;
    if (folded_) {
        // From the few ids through the sort table's key, so that only the wanted POIs are read;
        // the sort key with the id after it is the order of get_all_pois.
        const std::string sort = sort_table(language_);
        sql = "SELECT " + columns + " FROM " + wanted + " CROSS JOIN " + sort +
              " s CROSS JOIN tu_poi p CROSS JOIN tu_poiType t CROSS JOIN tu_categories c"
              " WHERE s.idPoi = w.id AND p.id = s.idPoi AND s.active = 1 AND " +
              std::string(poi_joins) + " ORDER BY s.sort_key, s.idPoi";
    } else {
        sql = "SELECT " + columns + " FROM " + wanted +
              " CROSS JOIN tu_poi p CROSS JOIN tu_poiType t CROSS JOIN tu_categories c"
              " WHERE p.id = w.id AND " +
              std::string(poi_joins) + " AND p.active = 1 ORDER BY " +
              sort_key_sql("p.designation_" + language_) + ", p.id";
    }
    Statement statement = prepare("get_pois_by_ids", sql);
    if (statement) {
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because id_array is gone by
        // the time the caller steps the statement.
        sqlite3_bind_text(statement.get(), 1, id_array.c_str(), static_cast<int>(id_array.size()),
                          SQLITE_TRANSIENT);
    }
    return statement;
}

// Tries three routes: the trigram table for patterns with a long enough run, a scan of the search
// table for shorter ones, and folding each name in the query when there are no stored folds. Each
// takes the same pattern as ?1.
Statement DB::search_pois(std::string_view text) const {
    const std::string columns = "p.*, " + four_columns("t", "description_", "description_categ_") +
                                ", " + four_columns("c", "description_", "description_maincateg_") +
                                ", " + std::string(poi_file_name);
    const std::string pattern = search_pattern(text);
    // Empty text still gives a valid statement, so it reads as a search that found nothing rather
    // than as a failure.
    const std::string limit = text.empty() ? " LIMIT 0" : " LIMIT 50";
    std::string sql;
    if (folded_ && !text.empty()) {
        const std::string search = search_table(language_);
        const std::string rest =
            " CROSS JOIN tu_poi p CROSS JOIN tu_poiType t CROSS JOIN tu_categories c"
            " WHERE s.search_text LIKE ?1 AND p.id = s.idPoi AND p.active = 1 AND " +
            std::string(poi_joins);
        if (has_trigram(pattern)) {
            const std::string trigram = trigram_table(language_);
            // The trigram table's rowid equals the search table's rank, so ordering by it gives
            // the same order as the scan below. Both LIKE tests use the one bound pattern.
            sql = "SELECT " + columns + " FROM " + trigram + " f CROSS JOIN " + search + " s" +
                  rest + " AND f.search_text LIKE ?1 AND s.rank = f.rowid ORDER BY f.rowid" + limit;
        } else {
            sql =
                "SELECT " + columns + " FROM " + search + " s" + rest + " ORDER BY s.rank" + limit;
        }
    } else {
        const std::string name = "p.designation_" + language_;
        // The same folding expression serves the filter and the order, and the id settles names
        // that fold alike, so which 50 rows are kept doesn't vary between runs.
        sql = "SELECT " + columns + " FROM tu_poi p, tu_poiType t, tu_categories c WHERE " +
              std::string(poi_joins) + " AND p.active = 1 AND " + search_fold_sql(name) +
              " LIKE ?1 ORDER BY " + search_fold_sql(name) + ", p.id" + limit;
    }
    Statement statement = prepare("search_pois", sql);
    if (statement) {
        sqlite3_bind_text(statement.get(), 1, pattern.c_str(), static_cast<int>(pattern.size()),
                          SQLITE_TRANSIENT);
    }
    return statement;
}

Statement DB::get_themes_by_poi_id(std::int64_t poi_id) const {
    return prepare_with_id("get_themes_by_poi_id",
                           "SELECT tu_theme.* FROM tu_poiTheme, tu_theme"
                           " WHERE tu_poiTheme.idPoi = ?1 AND tu_poiTheme.idTheme = tu_theme.id",
                           poi_id);
}

Statement DB::get_cuisines_by_poi_id(std::int64_t poi_id) const {
    return prepare_with_id("get_cuisines_by_poi_id",
                           "SELECT tu_typeCuisine.* FROM tu_poiTypeCuisine, tu_typeCuisine"
                           " WHERE tu_poiTypeCuisine.idPoi = ?1 AND "
                           "tu_poiTypeCuisine.idTypeCuisine = tu_typeCuisine.id",
                           poi_id);
}

Statement DB::get_paymentCard_by_poi_id(std::int64_t poi_id) const {
    return prepare_with_id("get_paymentCard_by_poi_id",
                           "SELECT tu_paymentCard.* FROM tu_poiPaymentCard, tu_paymentCard"
                           " WHERE tu_poiPaymentCard.idPoi = ?1 AND "
                           "tu_poiPaymentCard.idPaymentCard = tu_paymentCard.id",
                           poi_id);
}

// The dates compare as text against "YYYY-MM-DD HH:MM:SS". An end_date stored as just "2030-01-01"
// is shorter, hence smaller, than "2030-01-01 00:00:00", so that banner ends as the day begins. A
// NULL end_date never passes. The clock is read on each run, so a kept statement doesn't go stale.
Statement DB::get_banner_list_by_id(std::int64_t list_number) const {
    return prepare_with_id(
        "get_banner_list_by_id",
        "SELECT tu_banner.* FROM tu_banner WHERE active = 1 AND type_of_banner = 2"
        " AND end_date > DATETIME('now') AND idList = ?1",
        list_number);
}

// The link table's columns come second, so for a name found in both tables returnAsTable keeps the
// value from tu_poiBanner.
Statement DB::get_banner_list_by_poi_id(std::int64_t poi_id) const {
    return prepare_with_id(
        "get_banner_list_by_poi_id",
        "SELECT tu_banner.*, tu_poiBanner.* FROM tu_banner, tu_poiBanner"
        " WHERE tu_poiBanner.idImage = tu_banner.id AND tu_poiBanner.idPoi = ?1"
        " AND tu_banner.type_of_banner = 1 AND tu_banner.end_date > DATETIME('now')",
        poi_id);
}

// UNION pairs columns by position and takes the names from the first SELECT. tu_planType must
// therefore have exactly these seven columns in this order: another count fails to prepare, and
// another order puts values under the wrong names. Type 1 is left out by id > 1.
Statement DB::get_all_plantypes() const {
    return prepare("get_all_plantypes",
                   "SELECT 0 AS id, 'Todos' AS description_pt, 'All' AS description_en, 'All' AS "
                   "description_fr,"
                   " 'Todos' AS description_es, '1' AS active, 'created_on' AS created_on"
                   " UNION SELECT * FROM tu_planType WHERE id > 1 AND active = 1 ORDER BY id");
}

// The type's texts are renamed to descriptiontype_* because tu_plan has description_* columns of
// its own. Titles sort by the column's own collation, without the folding used for POI names.
Statement DB::get_where_list_by_types(const SelectionMap& plan_types) const {
    return prepare(
        "get_where_list_by_types",
        "SELECT tu_plan.*, " + four_columns("tu_planType", "description_", "descriptiontype_") +
            ", tu_plan.id AS planId,"
            " CASE WHEN tu_plan.image IS NULL THEN 'no_pic.png' ELSE tu_plan.image END AS file_name"
            " FROM tu_plan, tu_planType WHERE tu_plan.idType = tu_planType.id AND tu_plan.active = "
            "1" +
            selection_condition("tu_plan.idType", plan_types) + " ORDER BY tu_plan.title_" +
            language_);
}

Statement DB::get_plans_by_plantype(std::int64_t plan_type) const {
    return prepare_with_id(
        "get_plans_by_plantype",
        "SELECT * FROM tu_plan WHERE active = 1 AND idType = ?1 ORDER BY title_" + language_,
        plan_type);
}

// order is an SQL keyword, so the column has to stay in double quotes. A plan entry whose POI,
// type or category row is missing doesn't appear.
Statement DB::get_pois_by_plan(std::int64_t plan_id) const {
    return prepare_with_id(
        "get_pois_by_plan",
        "SELECT " + std::string(poi_file_name) +
            ", p.*, c.description_pt AS cat_description_pt, c.description_en AS cat_description_en,"
            " c.description_es AS cat_description_es, c.description_fr AS cat_description_fr"
            " FROM tu_planPoi l, tu_poi p, tu_poiType t, tu_categories c"
            " WHERE p.id = l.idPoi AND " +
            std::string(poi_joins) + " AND l.idPlan = ?1 ORDER BY l.\"order\"",
        plan_id);
}

} // namespace guide::content
