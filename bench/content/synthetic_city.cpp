/*
 * Fills a new SQLite database with points of interest put together from small word tables, and can
 * set up a resource tree around it. The choices come from one seeded generator, drawn in a fixed
 * order, so equal options give equal rows. make_city runs the schema, inserts categories and
 * subcategories, then binds and steps one prepared insert per POI, and builds the folded indexes
 * last, inside the same transaction. Failures to open, prepare or step surface as exceptions, and
 * owning types release the handles.
 */
#include "synthetic_city.hpp"

#include "guide/content/folded_indexes.hpp"
#include "guide/content/sqlite_handles.hpp"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace synthetic {

namespace {

using guide::content::Connection;
using guide::content::execute;
using guide::content::Statement;

// A small, fully specified generator, so that a seed gives the same city everywhere.
class Random {
public:
    // The + 1 starts seed 0 at state 1: from a state of 0 the shifts and xors of next() would
    // yield 0 for ever.
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761U + 1U) {}
    // A 64-bit xorshift step. The result is bits 11 to 42 of the new state: the shift drops the
    // lowest 11 and the cast the top ones.
    std::uint32_t next() {
        state_ ^= state_ << 13U;
        state_ ^= state_ >> 7U;
        state_ ^= state_ << 17U;
        return static_cast<std::uint32_t>(state_ >> 11U);
    }
    std::size_t below(std::size_t bound) { return next() % bound; }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

private:
    std::uint64_t state_;
};

struct Kind {
    std::array<std::string_view, 4> words; // pt, en, fr, es
};

// Some entries differ from another by the accent alone, as Ópera and Opera or Éden and Eden do in
// Portuguese, so names arise that match once accents are dropped.
constexpr std::array<Kind, 24> kinds{{
    {{"Café", "Café", "Café", "Café"}},
    {{"Museu", "Museum", "Musée", "Museo"}},
    {{"Ópera", "Opera", "Opéra", "Ópera"}},
    {{"Opera", "Opera", "Opera", "Opera"}},
    {{"Hotel", "Hotel", "Hôtel", "Hotel"}},
    {{"Praça", "Square", "Place", "Plaza"}},
    {{"Miradouro", "Viewpoint", "Belvédère", "Mirador"}},
    {{"Castelo", "Castle", "Château", "Castillo"}},
    {{"Loja", "Shop", "Boutique", "Tienda"}},
    {{"Pastelaria", "Pastry Shop", "Pâtisserie", "Pastelería"}},
    {{"Galeria", "Gallery", "Galerie", "Galería"}},
    {{"Éden", "Eden", "Éden", "Edén"}},
    {{"Eden", "Eden", "Eden", "Eden"}},
    {{"Áurea", "Aurea", "Aurea", "Áurea"}},
    {{"Tasca", "Tavern", "Taverne", "Taberna"}},
    {{"Mercado", "Market", "Marché", "Mercado"}},
    {{"Jardim", "Garden", "Jardin", "Jardín"}},
    {{"Estação", "Station", "Gare", "Estación"}},
    {{"Torre", "Tower", "Tour", "Torre"}},
    {{"Ponte", "Bridge", "Pont", "Puente"}},
    {{"Casa", "House", "Maison", "Casa"}},
    {{"Clínica", "Clinic", "Clinique", "Clínica"}},
    {{"Pousada", "Inn", "Auberge", "Posada"}},
    {{"Igreja", "Church", "Église", "Iglesia"}},
}};

// No entry may be empty: make_city looks at the last character, and an apostrophe there joins the
// link to the place.
constexpr std::array<std::string_view, 7> links{"do", "da", "de", "dos", "das", "d'", "O'"};

constexpr std::array<std::string_view, 40> places{
    "Sol",      "Mar",     "Rio",    "Lumen",    "Alvar",  "Estrela",  "Conceição", "Graça",
    "São João", "Ribeira", "Ouro",   "Prata",    "Sé",     "Açores",   "Ângelo",    "Íris",
    "Úrsula",   "Ônix",    "Jasmim", "Oliveira", "Amália", "Pescador", "Barco",     "Lírio",
    "Falcão",   "Leão",    "Cação",  "Bolhão",   "Pérola", "Fénix",    "Lua",       "ÉVORA",
    "ÓBIDOS",   "Brien's", "Neill",  "Chá",      "Açúcar", "Pão",      "Limão",     "Ameixa"};

// The subcategories of the spots list's filter panels, with their main category.
struct Subcategory {
    int id;
    int category;
};
constexpr std::array<Subcategory, 28> subcategories{{
    {7, 1},    {4, 1},  {6, 1},  {1, 1},  {3, 1},  {5, 1},  {6001, 1}, {10, 2}, {12, 2}, {11, 2},
    {17, 3},   {19, 3}, {20, 3}, {14, 3}, {16, 3}, {22, 4}, {26, 4},   {28, 4}, {23, 4}, {9, 4},
    {2000, 4}, {32, 5}, {31, 5}, {30, 5}, {29, 6}, {36, 6}, {33, 6},   {38, 6},
}};

std::string read_schema() {
    std::ifstream in(CALVESSA_CONTENT_SCHEMA);
    if (!in) {
        throw std::runtime_error(std::string("cannot read the schema ") + CALVESSA_CONTENT_SCHEMA);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Statement prepare(sqlite3* connection, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("synthetic city: ") + sqlite3_errmsg(connection));
    }
    return Statement(raw);
}

// SQLITE_TRANSIENT makes SQLite copy the text during the call, which the temporary strings of the
// callers need. The size is in bytes, and an empty string is bound as an empty text, not as NULL.
void bind_text(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// For statements that return no rows: a row counts as a failure here, like an error. The reset
// lets the statement take new bindings.
void step_once(sqlite3* connection, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        throw std::runtime_error(std::string("synthetic city: ") + sqlite3_errmsg(connection));
    }
    sqlite3_reset(statement);
}

} // namespace

void make_city(const std::filesystem::path& file, const CityOptions& options) {
    std::filesystem::remove(file);
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the result is checked, because SQLite may hand out a handle even when opening
    // fails, and it has to be closed then too.
    const Connection connection(raw);
    if (opened != SQLITE_OK) {
        throw std::runtime_error("synthetic city: " + file.string() + ": " + sqlite3_errmsg(raw));
    }
    sqlite3* const db = connection.get();
    // As the content build does: 16 KiB pages keep whole POI rows of the clustered copy on
    // their leaf pages instead of spilling them to overflow pages.
    execute(db, "PRAGMA page_size = 16384; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
    execute(db, read_schema());
    execute(db, "BEGIN");
    for (int category = 1; category <= 6; ++category) {
        const std::string n = std::to_string(category);
        execute(db, "INSERT INTO tu_categories VALUES (" + n + ", 'Categoria " + n +
                        "', 'Category " + n + "', 'Catégorie " + n + "', 'Categoría " + n + "')");
    }
    for (const auto& subcategory : subcategories) {
        const std::string id = std::to_string(subcategory.id);
        const std::string category = std::to_string(subcategory.category);
        execute(db, "INSERT INTO tu_poiType VALUES (" + id + ", " + category + ", 'Tipo " + id +
                        "', 'Type " + id + "', 'Type " + id + "', 'Tipo " + id + "')");
    }

    // The order of the draws is part of the result: a call added, removed or moved changes the
    // values after it for the same seed.
    Random random(options.seed);
    // Reused for every POI. Declared after connection, so it is finalized before the database
    // closes.
    const Statement insert =
        prepare(db, "INSERT INTO tu_poi VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11,"
                    " ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22)");
    for (int id = 1; id <= options.poi_count; ++id) {
        const Kind& kind = kinds[random.below(kinds.size())];
        const std::string_view link = links[random.below(links.size())];
        const std::string_view place = places[random.below(places.size())];
        const bool numbered = random.chance(60);
        const std::string number =
            numbered ? " " + std::to_string(random.below(1000)) : std::string();
        // d' and O' take no space after them: "Café d'Sol 12", but "Café do Sol 12".
        const bool joined = link.back() == '\'';
        sqlite3_stmt* const s = insert.get();
        sqlite3_bind_int(s, 1, id);
        sqlite3_bind_int(s, 2, subcategories[random.below(subcategories.size())].id);
        sqlite3_bind_int(s, 3, random.chance(95) ? 1 : 0);
        // Names go to parameters 4 to 7, descriptions to 8 to 11 and facts to 12 to 15, so French,
        // language 2, fills 6, 10 and 14.
        for (int language = 0; language < 4; ++language) {
            std::string name = std::string(kind.words[static_cast<std::size_t>(language)]) + " " +
                               std::string(link) + (joined ? "" : " ") + std::string(place) +
                               number;
            if (random.chance(3)) {
                // Just the bytes a to z change, so accented letters in UTF-8 keep their case:
                // "Café" becomes "CAFé".
                for (char& c : name) {
                    c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
                }
            }
            bind_text(s, 4 + language, name);
            // The doubled backslash stores a backslash and an n, two characters, not a line feed.
            bind_text(s, 8 + language,
                      name + " is one of the places of the synthetic city. It has a description of "
                             "a few sentences,"
                             " as the real content does.\\nThis line follows a stored line break.");
            bind_text(s, 12 + language,
                      random.chance(33) ? "A curious fact about " + name + "." : std::string());
        }
        if (random.chance(90)) {
            bind_text(s, 16, "poi_" + std::to_string(id) + ".jpg");
        } else {
            sqlite3_bind_null(s, 16);
        }
        // Steps of a millionth of a degree: latitudes 37.985 to 38.024999, longitudes -20.04 to
        // -19.960001.
        const double latitude = 37.985 + static_cast<double>(random.below(40000)) / 1'000'000.0;
        const double longitude = -20.040 + static_cast<double>(random.below(80000)) / 1'000'000.0;
        if (random.chance(20)) {
            // About one POI in five has its coordinates bound as texts, the others as doubles.
            // std::to_string writes six decimals, as fine as the steps above.
            bind_text(s, 17, std::to_string(latitude));
            bind_text(s, 18, std::to_string(longitude));
        } else {
            sqlite3_bind_double(s, 17, latitude);
            sqlite3_bind_double(s, 18, longitude);
        }
        bind_text(s, 19,
                  "Rua " + std::string(place) + ", " + std::to_string(1 + random.below(200)));
        bind_text(s, 20, "9050-" + std::to_string(100 + random.below(900)) + " Calvessa");
        bind_text(s, 21, "+351 291 " + std::to_string(100000 + random.below(900000)));
        bind_text(s, 22, std::to_string(random.below(60)));
        step_once(db, s);
        sqlite3_clear_bindings(s);
    }
    if (options.folded_indexes) {
        guide::content::build_folded_indexes(db);
    }
    execute(db, "COMMIT");
}

std::filesystem::path make_city_resources(const std::filesystem::path& shipped,
                                          const std::filesystem::path& dir,
                                          const CityOptions& options) {
    namespace fs = std::filesystem;
    // Removes the links of an earlier run without following them, so the files in shipped stay.
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "db");
    // A relative target would be resolved from the link's own directory, so shipped should be an
    // absolute path.
    fs::create_directory_symlink(shipped / "fonts", dir / "fonts");
    fs::create_directory_symlink(shipped / "assets" / "img", dir / "assets" / "img");
    fs::create_directory_symlink(shipped / "assets" / "map", dir / "assets" / "map");
    const fs::path database = dir / "assets" / "db" / "db.sqlite3";
    make_city(database, options);
    return database;
}

} // namespace synthetic
