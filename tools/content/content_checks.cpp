/*
 * Queries a content database for broken rules and gathers the breaches into one report. A Checker
 * runs its checks in a fixed order; their SQL goes through rows(), which hands each result row to
 * a lambda that appends a message to the shared report. The constant tables at the top drive the
 * link, required-text and subcategory checks, so a new rule of those kinds is usually a new table
 * entry. A breach does not stop the run, and a query that cannot run becomes an error itself. Only
 * a picture file that does not exist can end up as a warning.
 */
#include "content_checks.hpp"

#include "guide/content/sqlite_handles.hpp"
#include "platform/numbers.hpp"

#include <array>
#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <string_view>

namespace content_tools {

namespace {

using guide::content::Statement;

// Bounds in degrees for POI coordinates, west being negative. A value exactly on a bound is
// accepted.
constexpr double south = 37.970;
constexpr double north = 38.030;
constexpr double west = -20.050;
constexpr double east = -19.950;

// The subcategory ids that the spots list's filter panels offer, by category.
constexpr std::array<std::pair<int, int>, 28> offered_subcategories{{
    {1, 7},    {1, 4},  {1, 6},  {1, 1},  {1, 3},  {1, 5},  {1, 6001}, {2, 10}, {2, 12}, {2, 11},
    {3, 17},   {3, 19}, {3, 20}, {3, 14}, {3, 16}, {4, 22}, {4, 26},   {4, 28}, {4, 23}, {4, 9},
    {4, 2000}, {5, 32}, {5, 31}, {5, 30}, {6, 29}, {6, 36}, {6, 33},   {6, 38},
}};

// One reference to verify: each value in table.column must equal the id of some row in target.
struct Link {
    std::string_view table;
    std::string_view column;
    std::string_view target;
};
// These names are pasted straight into SQL text, so they must stay plain identifiers fixed in the
// code.
constexpr std::array<Link, 13> links{{
    {"tu_poi", "idPoiType", "tu_poiType"},
    {"tu_poiType", "id_category", "tu_categories"},
    {"tu_poiTheme", "idPoi", "tu_poi"},
    {"tu_poiTheme", "idTheme", "tu_theme"},
    {"tu_poiTypeCuisine", "idPoi", "tu_poi"},
    {"tu_poiTypeCuisine", "idTypeCuisine", "tu_typeCuisine"},
    {"tu_poiPaymentCard", "idPoi", "tu_poi"},
    {"tu_poiPaymentCard", "idPaymentCard", "tu_paymentCard"},
    {"tu_plan", "idType", "tu_planType"},
    {"tu_planPoi", "idPlan", "tu_plan"},
    {"tu_planPoi", "idPoi", "tu_poi"},
    {"tu_poiBanner", "idImage", "tu_banner"},
    {"tu_poiBanner", "idPoi", "tu_poi"},
}};

// A column whose value may be empty but not NULL, in each row of the table.
struct RequiredText {
    std::string_view table;
    std::string_view column; // a stem ending in "_" stands for its four languages
};
constexpr std::array<RequiredText, 13> required_texts{{
    {"tu_categories", "description_"},
    {"tu_poiType", "description_"},
    {"tu_poi", "designation_"},
    {"tu_poi", "description_"},
    {"tu_poi", "curiosity_"},
    {"tu_theme", "designation_"},
    {"tu_typeCuisine", "designation_"},
    {"tu_paymentCard", "designation"},
    {"tu_planType", "description_"},
    {"tu_plan", "title_"},
    {"tu_plan", "intro_"},
    {"tu_plan", "description_"},
    {"tu_banner", "image_normal"},
}};

// Holds the state of a single run: the borrowed connection, the options and the growing report.
class Checker {
public:
    Checker(sqlite3* connection, const CheckOptions& options)
        : connection_(connection), options_(options) {}

    // Moves the report out at the end, so a Checker is good for one run. The order of the calls is
    // the order in which errors are listed.
    CheckReport run() {
        check_integrity();
        check_plan_type_columns();
        check_required_texts();
        check_links();
        check_offered_subcategories();
        check_end_dates();
        check_coordinates();
        check_pictures();
        return std::move(report_);
    }

private:
    void error(std::string message) { report_.errors.push_back(std::move(message)); }

    // Reads a column as text, turning NULL into an empty string. The text is fetched before its
    // byte count because fetching may convert the value, and the count must describe the converted
    // form. Numbers therefore arrive as their decimal text.
    std::string text(sqlite3_stmt* statement, int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return bytes != nullptr
                   ? std::string(bytes,
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                   : std::string();
    }

    // Runs a query and hands each row to `each`; a query that fails is itself a breach.
    void rows(const std::string& sql, const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* raw = nullptr;
        // Only the first statement in sql would be run, so callers pass exactly one.
        if (sqlite3_prepare_v2(connection_, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
            error("cannot check: " + std::string(sqlite3_errmsg(connection_)) + " (in: " + sql +
                  ")");
            sqlite3_finalize(raw);
            return;
        }
        const Statement statement(raw);
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
            // The statement pointer is lent for the current row only; a callback must copy what it
            // wants to keep, as text() does.
            each(statement.get());
        }
        // Rows delivered before a failure keep the errors they caused, and the failure adds one
        // more.
        if (stepped != SQLITE_DONE) {
            error("cannot check: " + std::string(sqlite3_errmsg(connection_)) + " (in: " + sql +
                  ")");
        }
    }

    // Column 1 of table_info is the column name, and rows come in declaration order. An unknown
    // table yields no rows, hence an empty list rather than an error.
    std::vector<std::string> columns_of(std::string_view table) {
        std::vector<std::string> names;
        rows("PRAGMA table_info(" + std::string(table) + ")",
             [&](sqlite3_stmt* row) { names.push_back(text(row, 1)); });
        return names;
    }

    // SQLite's own check of every page, index and NOT NULL constraint: a schema that this
    // SQLite misreads is found here, at build time, and not by a user's tool later.
    // Each distinct line once: a misread column gives the same line for every row.
    void check_integrity() {
        std::set<std::string> reported;
        rows("PRAGMA integrity_check", [&](sqlite3_stmt* row) {
            // A sound database answers with the single row "ok"; other lines are problems.
            const std::string line = text(row, 0);
            if (line != "ok" && reported.insert(line).second)
                error("integrity_check: " + line);
        });
    }

    void check_plan_type_columns() {
        const std::vector<std::string> expected{
            "id",     "description_pt", "description_en", "description_fr", "description_es",
            "active", "created_on"};
        // Comparing whole vectors makes an extra, missing or reordered column a breach, which the
        // positional union needs.
        if (columns_of("tu_planType") != expected) {
            error("tu_planType must have exactly the columns id, description_pt, description_en, "
                  "description_fr,"
                  " description_es, active, created_on in this order (the route type list unites a "
                  "constant row"
                  " with them by position)");
        }
    }

    void check_required_texts() {
        for (const auto& [table, stem] : required_texts) {
            std::vector<std::string> columns;
            // For example "title_" expands to title_pt, title_en, title_fr and title_es, while
            // "designation" of tu_paymentCard is taken as it stands.
            if (stem.back() == '_') {
                for (const char* language : {"pt", "en", "fr", "es"}) {
                    columns.push_back(std::string(stem) + language);
                }
            } else {
                columns.emplace_back(stem);
            }
            const std::vector<std::string> present = columns_of(table);
            for (const std::string& column : columns) {
                // A missing column is named here and skipped, since the query below could not be
                // prepared without it.
                if (std::find(present.begin(), present.end(), column) == present.end()) {
                    error(std::string(table) + " has no column " + column);
                    continue;
                }
                rows("SELECT id FROM " + std::string(table) + " WHERE " + column + " IS NULL",
                     [&](sqlite3_stmt* row) {
                         error(std::string(table) + " id " + text(row, 0) + ": " + column +
                               " is NULL; it must hold a text (the empty text when there is "
                               "nothing to say)");
                     });
            }
        }
    }

    void check_links() {
        for (const auto& [table, column, target] : links) {
            const std::string t(table);
            const std::string c(column);
            // quote() keeps the kinds of value apart in the message: NULL prints as NULL and text
            // gets quotes, so '7' differs from 7. DISTINCT gives one line per bad value: three
            // POIs with the unknown type 99 produce a single "tu_poi.idPoiType 99 names no row of
            // tu_poiType".
            rows("SELECT DISTINCT quote(x." + c + ") FROM " + t + " x WHERE x." + c +
                     " IS NULL OR NOT EXISTS (SELECT 1 FROM " + std::string(target) +
                     " y WHERE y.id = x." + c + ") ORDER BY 1",
                 [&](sqlite3_stmt* row) {
                     error(t + "." + c + " " + text(row, 0) + " names no row of " +
                           std::string(target));
                 });
        }
        // The inner join drops links to banners that do not exist; the loop above has already
        // reported those.
        rows("SELECT DISTINCT b.id, b.type_of_banner FROM tu_poiBanner l JOIN tu_banner b ON b.id "
             "= l.idImage"
             " WHERE b.type_of_banner <> 1",
             [&](sqlite3_stmt* row) {
                 error("tu_poiBanner links banner " + text(row, 0) + ", whose type_of_banner is " +
                       text(row, 1) + " (POI banners have type 1)");
             });
        for (const char* table : {"tu_poiType", "tu_planType"}) {
            rows(std::string("SELECT 1 FROM ") + table + " WHERE id = 0", [&](sqlite3_stmt*) {
                error(std::string(table) + " holds id 0, which the filters use for \"all\"");
            });
        }
    }

    void check_offered_subcategories() {
        for (const auto& [category, id] : offered_subcategories) {
            bool exists = false;
            long long active = 0;
            // The count sits in a subquery so that two cases stay distinct: no row at all means
            // the subcategory is missing, while a row holding 0 means it exists without an active
            // POI.
            rows("SELECT (SELECT count(*) FROM tu_poi WHERE idPoiType = t.id AND active = 1) FROM "
                 "tu_poiType t WHERE t.id = " +
                     std::to_string(id),
                 [&](sqlite3_stmt* row) {
                     exists = true;
                     active = sqlite3_column_int64(row, 0);
                 });
            const std::string which = "subcategory " + std::to_string(id) + " (category " +
                                      std::to_string(category) + ")";
            if (!exists) {
                error(which + " is missing from tu_poiType");
            } else if (active == 0) {
                error(which + " has no active POI");
            }
        }
    }

    void check_end_dates() {
        // Groups 1 to 6 are year, month, day, hour, minute and second. It is static so that the
        // pattern is compiled once.
        static const std::regex form(R"((\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2}))");
        rows("SELECT id, typeof(end_date), end_date FROM tu_banner", [&](sqlite3_stmt* row) {
            const std::string value = text(row, 2);
            std::smatch parts;
            // The storage type is tested first, so a NULL or numeric end_date fails whatever its
            // text looks like. regex_match must cover the whole value, so trailing characters fail
            // too.
            bool valid = text(row, 1) == "text" && std::regex_match(value, parts, form);
            if (valid) {
                // Runs only after a match, so stoi sees nothing but digits and cannot throw.
                // "2030-13-01 00:00:00" fits the pattern but fails here, its month being 13.
                const auto field = [&](int index) { return std::stoi(parts[index].str()); };
                valid = field(2) >= 1 && field(2) <= 12 && field(3) >= 1 && field(3) <= 31 &&
                        field(4) <= 23 && field(5) <= 59 && field(6) <= 59;
            }
            if (!valid) {
                error("tu_banner id " + text(row, 0) + ": end_date '" + value +
                      "' is not a UTC date and time written YYYY-MM-DD HH:MM:SS");
            }
        });
    }

    static std::optional<double> as_number(std::string_view text) {
        return platform::parse_decimal(text);
    }

    void check_coordinates() {
        rows("SELECT id, typeof(latitude), latitude, typeof(longitude), longitude FROM tu_poi",
             [&](sqlite3_stmt* row) {
                 const std::string id = text(row, 0);
                 // Expects the value in the column right after its type: 1 and 2 for latitude, 3
                 // and 4 for longitude.
                 const auto check = [&](int type_column, std::string_view name, double low,
                                        double high) {
                     const std::string type = text(row, type_column);
                     const std::string value = text(row, type_column + 1);
                     // NULL and blob values are turned away by type; text is accepted if it parses
                     // as a decimal number.
                     const auto number = (type == "real" || type == "integer" || type == "text")
                                             ? as_number(value)
                                             : std::nullopt;
                     if (!number) {
                         error("tu_poi id " + id + ": " + std::string(name) + " '" + value +
                               "' is not a decimal number");
                     } else if (*number < low || *number > high) {
                         // Seven characters trim the six decimals of to_string: 37.970000 is shown
                         // as 37.9700 and -20.050000 as -20.050.
                         error("tu_poi id " + id + ": " + std::string(name) + " " + value +
                               " lies outside the city (" + std::to_string(low).substr(0, 7) +
                               " to " + std::to_string(high).substr(0, 7) + ")");
                     }
                 };
                 check(1, "latitude", south, north);
                 check(3, "longitude", west, east);
             });
    }

    // Checks the spelling of a name first, then whether the file exists under the image root. A
    // badly spelled name is always an error and is not looked up.
    void picture(const std::string& owner, const std::string& name, std::string_view folder,
                 std::string_view extension) {
        static const std::regex plain_name(R"([a-z0-9][a-z0-9_.-]*)");
        // The length test must come before compare(), whose start position is an unsigned
        // subtraction that would wrap for a name shorter than the extension. For "a.jpg" the
        // comparison starts at 5 - 4 = 1.
        if (!std::regex_match(name, plain_name) || name.size() <= extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
            error(owner + ": picture name '" + name + "' must be lower-case ASCII ending in " +
                  std::string(extension));
            return;
        }
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (!options_.image_root || name.rfind(deliberately_missing_prefix, 0) == 0) {
            return;
        }
        const auto file = *options_.image_root / folder / name;
        if (!std::filesystem::exists(file)) {
            std::string message = owner + ": picture " + file.string() + " does not exist";
            (options_.pictures_required ? report_.errors : report_.warnings)
                .push_back(std::move(message));
        }
    }

    void check_pictures() {
        // A NULL file means the POI has no picture, which is no breach.
        rows("SELECT id, file FROM tu_poi WHERE file IS NOT NULL", [&](sqlite3_stmt* row) {
            picture("tu_poi id " + text(row, 0), text(row, 1), "spots/pois_imgs", ".jpg");
        });
        rows("SELECT id, idType, image FROM tu_plan WHERE image IS NOT NULL",
             [&](sqlite3_stmt* row) {
                 // The plan type picks the folder: idType 1 looks in vips/vips_imgs, other values
                 // in where/where_imgs.
                 const bool personality = sqlite3_column_int64(row, 1) == 1;
                 picture("tu_plan id " + text(row, 0), text(row, 2),
                         personality ? "vips/vips_imgs" : "where/where_imgs", ".jpg");
             });
        // NULL is passed over here because check_required_texts already reports it for
        // image_normal.
        rows("SELECT id, image_normal FROM tu_banner WHERE image_normal IS NOT NULL",
             [&](sqlite3_stmt* row) {
                 picture("tu_banner id " + text(row, 0), text(row, 1), "banners", ".png");
             });
    }

    sqlite3* connection_;
    // Kept by reference, so the options must outlive the Checker; in check_content it lives only
    // for the one call.
    const CheckOptions& options_;
    CheckReport report_;
};

} // namespace

// Each call starts from an empty report. The connection stays the caller's to close.
CheckReport check_content(sqlite3* connection, const CheckOptions& options) {
    return Checker(connection, options).run();
}

} // namespace content_tools
