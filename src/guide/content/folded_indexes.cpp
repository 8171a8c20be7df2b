/*
 * Builds the sort, search, trigram and category tables of each content language from tu_poi.
 * build_folded_indexes reads the columns of tu_poi, registers the SQL fold function, then runs one
 * generated script per language inside a single savepoint, so a failure in any language undoes
 * them all. The scripts depend on that order: they call the fold function, and they copy whole POI
 * rows by column name. The table name helpers are shared by the build and the lookup, so both
 * spell the names alike.
 */
#include "guide/content/folded_indexes.hpp"

#include "guide/content/folding_sql.hpp"
#include "guide/content/sqlite_handles.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace guide::content {

namespace {

// False also when the query can't be prepared, because raw then stays null. sqlite_master lists
// virtual tables too, so the trigram table is found the same way as the ordinary ones.
bool table_exists(sqlite3* connection, const std::string& name) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(connection, "SELECT 1 FROM sqlite_master WHERE name = ?1", -1, &raw,
                       nullptr);
    const Statement statement(raw);
    if (!statement) {
        return false;
    }
    sqlite3_bind_text(statement.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(statement.get()) == SQLITE_ROW;
}

// Returns the whole script for one language as a single string. For "en" it reads designation_en
// and fills tu_poi_sort_en, tu_poi_search_en, tu_poi_trigram_en and tu_poi_category_en. Names are
// joined into the text because SQL parameters can stand for values but not for tables or columns.
std::string build_sql(std::string_view language, const std::vector<std::string>& poi_columns) {
    const std::string name = "designation_" + std::string(language);
    const std::string sort = sort_table(language);
    const std::string search = search_table(language);
    const std::string trigram = trigram_table(language);
    std::string sql;
    // The trigram table goes first because it takes its content from the search table. IF EXISTS
    // lets the same script serve a first build and a rebuild.
    sql += "DROP TABLE IF EXISTS " + trigram + ";";
    sql += "DROP TABLE IF EXISTS " + search + ";";
    sql += "DROP TABLE IF EXISTS " + sort + ";";
    sql += "CREATE TABLE " + sort +
           " (idPoi INTEGER PRIMARY KEY, idPoiType INTEGER, active INTEGER, sort_key TEXT);";
    sql += "INSERT INTO " + sort + " SELECT id, idPoiType, active, " + sort_key_sql(name) +
           " FROM tu_poi;";
    // idPoi right after the key: equal keys keep id order, as the full scan of tu_poi has it.
    sql += "CREATE INDEX " + sort + "_order ON " + sort + " (sort_key, idPoi, idPoiType, active);";
    sql += "CREATE TABLE " + search +
           " (rank INTEGER PRIMARY KEY, idPoi INTEGER NOT NULL UNIQUE, search_text TEXT);";
    // Numbered in the order of the folded names, which is the order the search shows.
    sql += "INSERT INTO " + search + " SELECT row_number() OVER (ORDER BY " +
           search_fold_sql(name) + ", id), id, " + search_fold_sql(name) + " FROM tu_poi;";
    // With content= the index stores no copy of the text and reads it from the search table by
    // rank. That works because rank, as an INTEGER PRIMARY KEY, is that table's rowid.
    sql += "CREATE VIRTUAL TABLE " + trigram + " USING fts5(search_text, content='" + search +
           "', content_rowid='rank', tokenize='trigram');";
    // An insert into the column named like the table is an FTS5 command. An external content index
    // does not fill itself, so without this rebuild a search would match nothing.
    sql += "INSERT INTO " + trigram + " (" + trigram + ") VALUES ('rebuild');";
    // Whole POI rows again, clustered by main category and then by sort key, so that a
    // category's list is one ordered range read in sequence instead of a lookup per row.
    // Untyped columns keep every value exactly as tu_poi holds it.
    const std::string category = category_table(language);
    // Both lists grow in the same order, since INSERT ... SELECT pairs columns by position. For id
    // and active they become , "id", "active" and , p."id", p."active".
    std::string declared;
    std::string copied;
    for (const std::string& column : poi_columns) {
        declared += ", \"" + column + "\"";
        copied += ", p.\"" + column + "\"";
    }
    sql += "DROP TABLE IF EXISTS " + category + ";";
    // The id at the end keeps the key unique when two POIs of a category share a sort key. A
    // WITHOUT ROWID table refuses NULL in its key, so a POI with a NULL name would fail the
    // insert.
    sql += "CREATE TABLE " + category + " (id_category, sort_key" + declared +
           ", PRIMARY KEY (id_category, sort_key, id)) WITHOUT ROWID;";
    // The inner join leaves out POIs whose idPoiType matches no type. The sort key is taken from
    // the sort table, which must therefore be filled by now.
    sql += "INSERT INTO " + category + " SELECT t.id_category, s.sort_key" + copied +
           " FROM tu_poi p JOIN tu_poiType t" + " ON t.id = p.idPoiType JOIN " + sort +
           " s ON s.idPoi = p.id;";
    return sql;
}

} // namespace

std::vector<std::string> poi_columns(sqlite3* connection) {
    std::vector<std::string> columns;
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(connection, "SELECT name FROM pragma_table_info('tu_poi')", -1, &raw,
                       nullptr);
    const Statement statement(raw);
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        // The string copies the bytes, as SQLite's pointer is valid only until the next step.
        columns.emplace_back(
            reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    }
    if (columns.empty()) {
        throw std::runtime_error("building the folded name indexes failed: no table tu_poi");
    }
    return columns;
}

bool is_content_language(std::string_view language) {
    return std::find(content_languages.begin(), content_languages.end(), language) !=
           content_languages.end();
}

std::string sort_table(std::string_view language) {
    return "tu_poi_sort_" + std::string(language);
}
std::string search_table(std::string_view language) {
    return "tu_poi_search_" + std::string(language);
}
std::string trigram_table(std::string_view language) {
    return "tu_poi_trigram_" + std::string(language);
}
std::string category_table(std::string_view language) {
    return "tu_poi_category_" + std::string(language);
}

void build_folded_indexes(sqlite3* connection) {
    const std::vector<std::string> columns = poi_columns(connection);
    // The search table's INSERT calls this function, so it has to exist on this very connection
    // before any script runs.
    if (!add_search_fold(connection))
        throw std::runtime_error(std::string("building the folded name indexes failed: ") +
                                 sqlite3_errmsg(connection));
    execute(connection, "SAVEPOINT folded_indexes");
    try {
        for (const std::string_view language : content_languages) {
            execute(connection, build_sql(language, columns));
        }
    } catch (const std::exception& error) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
        // The result is ignored, so the message thrown below is that of the first failure.
        sqlite3_exec(connection, "ROLLBACK TO folded_indexes; RELEASE folded_indexes", nullptr,
                     nullptr, nullptr);
        throw std::runtime_error(std::string("building the folded name indexes failed: ") +
                                 error.what());
    }
    execute(connection, "RELEASE folded_indexes");
}

bool has_folded_indexes(sqlite3* connection) {
    return std::all_of(content_languages.begin(), content_languages.end(),
                       [&](std::string_view language) {
                           return table_exists(connection, sort_table(language)) &&
                                  table_exists(connection, search_table(language)) &&
                                  table_exists(connection, trigram_table(language));
                       });
}

} // namespace guide::content
