#include "guide/content/content_schema.hpp"

#include "guide/content/sqlite_handles.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace guide::content {
namespace {

struct TableColumns {
    std::string_view table;
    /// A name ending in "_" is a localised stem: its four language columns must exist.
    std::vector<std::string_view> columns;
};

// Every column the query layer selects, joins, filters or sorts on, and every column the
// screens read from the rows it gives back.
const std::array<TableColumns, 14>& content_columns() {
    static const std::array<TableColumns, 14> tables{{
        {"tu_categories", {"id", "description_"}},
        {"tu_poiType", {"id", "id_category", "description_"}},
        {"tu_poi",
         {"id", "idPoiType", "active", "designation_", "description_", "curiosity_", "file",
          "latitude", "longitude", "address_street", "address_postal_code", "phone_number",
          "average_cost"}},
        {"tu_theme", {"id", "designation_"}},
        {"tu_poiTheme", {"idPoi", "idTheme"}},
        {"tu_typeCuisine", {"id", "designation_"}},
        {"tu_poiTypeCuisine", {"idPoi", "idTypeCuisine"}},
        {"tu_paymentCard", {"id", "designation"}},
        {"tu_poiPaymentCard", {"idPoi", "idPaymentCard"}},
        {"tu_planType", {"id", "description_", "active", "created_on"}},
        {"tu_plan", {"id", "idType", "active", "image", "title_", "intro_", "description_"}},
        {"tu_planPoi", {"idPlan", "idPoi", "order"}},
        {"tu_banner", {"id", "type_of_banner", "active", "end_date", "idList", "image_normal"}},
        {"tu_poiBanner", {"idImage", "idPoi"}},
    }};
    return tables;
}

constexpr std::array<std::string_view, 4> languages{"pt", "en", "fr", "es"};

} // namespace

std::optional<std::string> first_missing_content_column(sqlite3* connection) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection, "SELECT name FROM pragma_table_info(?1)", -1, &raw,
                           nullptr) != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(connection);
        sqlite3_finalize(raw);
        return reason;
    }
    const Statement columns_of(raw);
    for (const auto& [table, wanted] : content_columns()) {
        sqlite3_reset(columns_of.get());
        sqlite3_bind_text(columns_of.get(), 1, table.data(), static_cast<int>(table.size()),
                          SQLITE_STATIC);
        std::vector<std::string> present;
        int stepped = SQLITE_ROW;
        while ((stepped = sqlite3_step(columns_of.get())) == SQLITE_ROW) {
            const auto* name =
                reinterpret_cast<const char*>(sqlite3_column_text(columns_of.get(), 0));
            present.emplace_back(name != nullptr ? name : "");
        }
        if (stepped != SQLITE_DONE)
            return std::string(sqlite3_errmsg(connection));
        if (present.empty())
            return "it has no table " + std::string(table);
        const auto has = [&](const std::string& column) {
            return std::find(present.begin(), present.end(), column) != present.end();
        };
        for (const std::string_view column : wanted) {
            std::vector<std::string> names;
            if (column.ends_with('_')) {
                for (const std::string_view language : languages)
                    names.push_back(std::string(column) + std::string(language));
            } else {
                names.emplace_back(column);
            }
            for (const std::string& name : names) {
                if (!has(name))
                    return "table " + std::string(table) + " has no column " + name;
            }
        }
    }
    return std::nullopt;
}

std::string immutable_file_uri(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 ||
            std::string_view("/-._~").find(c) != std::string_view::npos) {
            uri += c;
        } else {
            uri += '%';
            uri += hex[byte >> 4U];
            uri += hex[byte & 0xFU];
        }
    }
    return uri + "?immutable=1";
}

int open_untrusted_database(const char* path, sqlite3** connection) {
    // One thread owns the connection, so SQLite's own locking around every column read is
    // pure cost. The file ships with the app and nothing writes it while it runs: as an
    // immutable file no query takes a lock or looks for a journal to roll back, which on the
    // page's file system cost a few file look-ups a statement.
    const int opened =
        sqlite3_open_v2(immutable_file_uri(path).c_str(), connection,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    if (opened != SQLITE_OK)
        return opened;
    sqlite3_db_config(*connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(*connection, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    return sqlite3_exec(*connection, "PRAGMA trusted_schema = OFF; PRAGMA cell_size_check = ON",
                        nullptr, nullptr, nullptr);
}

} // namespace guide::content
