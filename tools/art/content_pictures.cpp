/*
 * Reads picture names from the SQLite content database and turns them into pictures to draw. Rows
 * become ContentPicture records with a folder chosen by kind, and make_content_picture later
 * passes each record to the matching scene. A separate check reports active rows that lack a
 * picture of their own. Each reading function opens its own read-only connection, and the handles
 * close themselves even when an exception is thrown.
 */
#include "content_pictures.hpp"

#include "guide/common/banner_paths.hpp"

#include <memory>
#include <set>
#include <sqlite3.h>
#include <stdexcept>

namespace tools::art {
namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinaliser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinaliser>;

Database open_read_only(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite usually returns a handle even when opening fails, and it must still be closed, so it
    // gets its owner before the result is checked. The handle is null only when SQLite could not
    // allocate it; then the message comes from the result code.
    Database db(raw);
    if (result != SQLITE_OK)
        throw std::runtime_error("cannot open content database " + file.string() + ": " +
                                 (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result)));
    return db;
}

// NULL reads as an empty string. The text is copied because SQLite's pointer is valid only until
// the statement steps on or is finalised.
std::string column_text(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Accepts a bare file name with a lower-case extension: x.jpg passes, while a/x.jpg, ..\x.jpg,
// .png and x.PNG do not.
bool plain_picture_name(const std::string& name) {
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with('.'))
        return false;
    // Reading the bytes as unsigned keeps UTF-8 letters acceptable; as signed values, bytes from
    // 0x80 up would be negative and count as control characters.
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7f)
            return false;
    return name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".jpeg");
}

} // namespace

std::vector<ContentPicture> read_content_pictures(const std::filesystem::path& database) {
    const Database db = open_read_only(database);
    // Each query must return file name, number and English text in that order, since one loop
    // reads them all by column index. The function turns the row's number into its kind.
    struct Query {
        const char* sql;
        ContentPicture::Kind (*kind)(long long number);
    };
    // The number column tells plans apart (type 1 is a personality's suggestions) and
    // gives POIs their scene.
    const Query queries[] = {
        {"SELECT file, idPoiType, designation_en FROM tu_poi WHERE file IS NOT NULL ORDER BY id",
         [](long long) { return ContentPicture::Kind::PoiPhoto; }},
        {"SELECT image, idType, title_en || ' ' || intro_en FROM tu_plan WHERE image IS NOT NULL "
         "ORDER BY id",
         [](long long type) {
             return type == 1 ? ContentPicture::Kind::PersonalityPhoto
                              : ContentPicture::Kind::RoutePhoto;
         }},
        {"SELECT image_normal, 0, '' FROM tu_banner ORDER BY id",
         [](long long) { return ContentPicture::Kind::Banner; }},
    };
    std::vector<ContentPicture> pictures;
    std::set<std::string> seen;
    for (const auto& query : queries) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db.get(), query.sql, -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("content database ") + database.string() + ": " +
                                     sqlite3_errmsg(db.get()) + " in: " + query.sql);
        const Statement statement(raw);
        int step = 0;
        while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
            const std::string file = column_text(statement.get(), 0);
            const long long number = sqlite3_column_int64(statement.get(), 1);
            // This comes before the name check, so a deliberately missing name is passed over
            // whatever its form.
            if (file == "no_pic.png" || file.starts_with(deliberately_missing_prefix))
                continue;
            if (!plain_picture_name(file))
                throw std::runtime_error("content database " + database.string() +
                                         ": picture name \"" + file +
                                         "\" is not a plain .png or .jpg file name");
            const ContentPicture::Kind kind = query.kind(number);
            const char* folder = "assets/img/banners/";
            switch (kind) {
            case ContentPicture::Kind::PoiPhoto:
                folder = "assets/img/spots/pois_imgs/";
                break;
            case ContentPicture::Kind::RoutePhoto:
                folder = "assets/img/where/where_imgs/";
                break;
            case ContentPicture::Kind::PersonalityPhoto:
                folder = "assets/img/vips/vips_imgs/";
                break;
            case ContentPicture::Kind::Banner:
                break;
            }
            const std::string path = folder + file;
            // The key includes the folder, so a spot and a route may use the same file name.
            // Within a folder the first row wins, and rows are ordered by id, so the lowest id
            // supplies the number and text.
            if (!seen.insert(path).second)
                continue;
            if (kind != ContentPicture::Kind::Banner) {
                pictures.push_back({kind, path, number, column_text(statement.get(), 2)});
                continue;
            }
            // One picture per language; all drawn from one seed, so only the text differs.
            for (const auto language : guide::common::banner_languages)
                pictures.push_back({kind, guide::common::localised_banner_path(path, language), 0,
                                    path, std::string(language)});
        }
        // The loop also ends when a step fails. Only SQLITE_DONE means that all rows were read;
        // anything else throws instead of returning a shortened list.
        if (step != SQLITE_DONE)
            throw std::runtime_error("content database " + database.string() + ": " +
                                     sqlite3_errmsg(db.get()));
    }
    return pictures;
}

// The query joins spots and plans into one table and counts, for each row, the active rows with
// the same folder and name, itself included. A name of its own therefore counts 1; two spots
// naming x.jpg both count 2 and both are reported.
std::vector<std::string> rows_without_own_picture(const std::filesystem::path& database) {
    const Database db = open_read_only(database);
    // A name is its own when it is there, is not a fallback and no other active row of the
    // same folder gives it.
    static constexpr const char* sql = R"sql(
        WITH pictures(what, id, name, folder) AS (
            SELECT 'spot', id, coalesce(file, ''), 'spots' FROM tu_poi WHERE active = 1
            UNION ALL
            SELECT CASE idType WHEN 1 THEN 'personality' ELSE 'route' END, id,
                   coalesce(image, ''), CASE idType WHEN 1 THEN 'vips' ELSE 'where' END
            FROM tu_plan WHERE active = 1)
        SELECT what, id, name, (SELECT count(*) FROM pictures AS other
                                WHERE other.folder = pictures.folder AND other.name = pictures.name)
        FROM pictures ORDER BY folder, id)sql";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error("content database " + database.string() + ": " +
                                 sqlite3_errmsg(db.get()));
    const Statement statement(raw);
    std::vector<std::string> problems;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        const std::string what = column_text(statement.get(), 0);
        const std::string id = column_text(statement.get(), 1);
        const std::string name = column_text(statement.get(), 2);
        const auto sharing = sqlite3_column_int64(statement.get(), 3);
        const std::string row = "active " + what + " " + id;
        // Empty names also match each other in the count, so this test must precede the sharing
        // test. The chain gives a row at most one line.
        if (name.empty())
            problems.push_back(row + " names no picture");
        else if (name.starts_with(deliberately_missing_prefix) || name == "no_pic.png")
            problems.push_back(row + " shows the placeholder (\"" + name + "\")");
        else if (sharing > 1)
            problems.push_back(row + " shares \"" + name + "\" with another");
    }
    return problems;
}

Picture make_content_picture(const ContentPicture& wanted, const SceneBuilder& scenes) {
    switch (wanted.kind) {
    case ContentPicture::Kind::PoiPhoto:
        return scenes.poi_photo(wanted.path, wanted.poi_type, wanted.name);
    case ContentPicture::Kind::RoutePhoto:
        return scenes.route_photo(wanted.path, wanted.name);
    case ContentPicture::Kind::PersonalityPhoto: {
        Picture picture = scenes.portrait(wanted.path, wanted.name);
        // Replaces the group set by the portrait scene, so the contact sheet puts these pictures
        // under a heading of their own.
        picture.group = "personality pictures";
        return picture;
    }
    case ContentPicture::Kind::Banner:
        // For a banner, name holds the path without its language, not a title. The versions of one
        // banner share it and so share a seed.
        return scenes.banner(wanted.path, wanted.name, wanted.language);
    }
    // Reached only by a value outside the enumeration. Having no default case lets the compiler
    // warn when a new kind is not handled.
    throw std::logic_error("unknown content picture kind");
}

} // namespace tools::art
