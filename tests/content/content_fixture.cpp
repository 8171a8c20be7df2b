/*
 * Builds small throwaway SQLite content databases for the tests. The FixtureDatabase constructor
 * picks a unique path, then runs the schema, the rows and any extra SQL in that order inside one
 * transaction, and can add the folded indexes before committing. Its connection lives only as long
 * as the constructor, so tests open the finished file by its path, and the destructor deletes it.
 * The standard rows mix ordinary records with ones that queries should leave out or sort
 * differently, and other tests rely on their exact ids and texts.
 */
#include "content_fixture.hpp"

#include "guide/content/folded_indexes.hpp"
#include "guide/content/sqlite_handles.hpp"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace content_test {

namespace {

// Runs one or more statements and turns a failure into an exception carrying SQLite's reason. The
// reason is copied before the message is freed, and a null message gets a stand-by text because a
// std::string cannot be built from a null pointer.
void execute(sqlite3* connection, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("fixture: " + reason);
    }
}

std::string schema() {
    std::ifstream in(CALVESSA_CONTENT_SCHEMA);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string sixty_shops() {
    // More matches for "loja" than the search returns, with mixed case so that the
    // lower-cased order differs from the stored one.
    std::string rows;
    // Ids run down while the numbers in the names run up: i = 0 gives id 1059 and "Loja 00", i =
    // 59 gives id 1000 and "LOJA 59". A result in id order is therefore the reverse of one in name
    // order and cannot pass for it.
    for (int i = 0; i < 60; ++i) {
        // Padding to two digits makes text order agree with number order; without it "10" would
        // sort before "9".
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        const std::string name = (i % 2 == 0 ? "Loja " : "LOJA ") + n;
        // The values are matched to columns by position, 22 in all, so a column added to tu_poi in
        // the schema means changing this statement and the POI rows in fixture_rows() as well.
        rows += "INSERT INTO tu_poi VALUES (" + std::to_string(1000 + 59 - i) + ", 31, 1, '" +
                name + "', '" + name + "', '" + name + "', '" + name +
                "', 'd', 'd', 'd', 'd', '', '', '', '', NULL, 38.0, -20.0, NULL, NULL,"
                " NULL, NULL);\n";
    }
    return rows;
}

} // namespace

// The text is built once, on the first call, and kept for the rest of the program, so the returned
// view stays valid and callers may hold on to it.
std::string_view fixture_rows() {
    // Many rows differ from a good one in a single respect. For list 3 only banner 1 fits: 2 has
    // expired, 3 is inactive, 4 is of the other type and 5 belongs to list 4. The stops of plan 10
    // are inserted as POIs 4, 1, 6, 2, but their order values 30, 10, 20, 40 put them as 1, 6, 4,
    // 2, with 6 inactive. POI 2 holds its coordinates as quoted text, and the costs include "0",
    // "0€" and NULL.
    static const std::string rows = R"SQL(
INSERT INTO tu_categories VALUES (1, 'Visitar', 'Visiting', 'Visiter', 'Visitar');
INSERT INTO tu_categories VALUES (2, 'Comer e Beber', 'Eat and Drink', 'Manger', 'Comer');
INSERT INTO tu_categories VALUES (5, 'Compras', 'Shopping', 'Shopping', 'Compras');
INSERT INTO tu_poiType VALUES (3, 1, 'Museus', 'Museums', '', 'Museos');
INSERT INTO tu_poiType VALUES (6, 1, 'Miradouros', 'View points', '', 'Miradores');
INSERT INTO tu_poiType VALUES (10, 2, 'Cafés', 'Cafés', '', 'Cafés');
INSERT INTO tu_poiType VALUES (31, 5, 'Lojas', 'Shops', '', 'Tiendas');
-- A subcategory whose main category is missing: its POIs leave the joined lists.
INSERT INTO tu_poiType VALUES (77, 9, 'Órfãos', 'Orphans', '', 'Huérfanos');
-- id, type, active, names pt/en/fr/es, descriptions, curiosities, file, lat, long, street, postal, phone, cost
INSERT INTO tu_poi VALUES (1, 3, 1, 'Museu do Azulejo', 'Tile Museum', 'Musée', 'Museo del Azulejo',
  'Azulejos.\nPainéis.', 'Tiles.', 'x', 'Azulejos.', 'Tem um painel de 23 m.', '', '', 'Tiene un panel.',
  'museu_azulejo.jpg', 38.001, -19.966, 'Rua dos Museus, 3', '9050-901 Calvessa', '(291) 30 20 10', '6');
INSERT INTO tu_poi VALUES (2, 6, 1, 'Ópera Miradouro', 'Opera Viewpoint B', 'x', 'Mirador Ópera',
  'd', 'd', 'd', 'd', 'Curioso.', 'Curious.', '', '', NULL, '38.0061', '-19.9821', NULL, NULL, NULL, NULL);
INSERT INTO tu_poi VALUES (3, 6, 1, 'Opera Miradouro', 'Opera Viewpoint A', 'x', 'Mirador Opera',
  'd', 'd', 'd', 'd', '', '', '', '', 'opera.jpg', 38.005, -19.981, 'Largo', '', '+351 291-000', '0€');
INSERT INTO tu_poi VALUES (4, 10, 1, 'Café Central', 'Central Café', 'x', 'Café Central',
  'd', 'd', 'd', 'd', '', 'Since 1900.', '', '', 'cafe.jpg', 37.9885, -20.0015, 'Praça do Rio', NULL, NULL, '0');
INSERT INTO tu_poi VALUES (5, 10, 1, 'Pastelaria D''Ouro', 'D''Ouro Pastry', 'x', 'Pastelería D''Ouro',
  'd', 'd', 'd', 'd', '', '', '', '', 'douro.jpg', 37.9886, -20.0016, NULL, NULL, NULL, '12.5');
INSERT INTO tu_poi VALUES (6, 10, 0, 'Café Fechado', 'Closed Café', 'x', 'Café Cerrado',
  'd', 'd', 'd', 'd', 'Fechou.', '', '', '', 'fechado.jpg', 37.9887, -20.0017, NULL, NULL, NULL, NULL);
INSERT INTO tu_poi VALUES (7, 77, 1, 'Ângulo Órfão', 'Orphan Corner', 'x', 'Rincón Huérfano',
  'd', 'd', 'd', 'd', 'Sem categoria.', '', '', '', NULL, 38.0, -20.0, NULL, NULL, NULL, NULL);
INSERT INTO tu_poi VALUES (8, 3, 1, 'museu ÁGUA viva', 'Water Museum', 'x', 'Museo del Agua',
  'd', 'd', 'd', 'd', '', '', '', '', 'agua.jpg', 38.0, -19.97, NULL, NULL, NULL, '25');
INSERT INTO tu_theme VALUES (1, 'Arte', 'Art', 'Art', 'Arte');
INSERT INTO tu_theme VALUES (2, 'História', 'History', 'Histoire', 'Historia');
INSERT INTO tu_poiTheme VALUES (1, 1);
INSERT INTO tu_poiTheme VALUES (1, 2);
INSERT INTO tu_typeCuisine VALUES (1, 'Portuguesa', 'Portuguese', 'Portugaise', 'Portuguesa');
INSERT INTO tu_poiTypeCuisine VALUES (4, 1);
INSERT INTO tu_paymentCard VALUES (1, 'Visa');
INSERT INTO tu_paymentCard VALUES (2, 'Multibanco');
INSERT INTO tu_poiPaymentCard VALUES (4, 2);
INSERT INTO tu_planType VALUES (1, 'Vips', 'Vips', 'Vips', 'Vips', 1, '2024-01-01');
INSERT INTO tu_planType VALUES (3, 'Comer', 'Food', 'Manger', 'Comer', 1, '2024-01-01');
INSERT INTO tu_planType VALUES (2, 'A pé', 'Walking', 'À pied', 'A pie', 1, '2024-01-01');
INSERT INTO tu_planType VALUES (4, 'Barco', 'Boat', 'Bateau', 'Barco', 0, '2024-01-01');
-- id, type, active, image, titles, intros, descriptions
INSERT INTO tu_plan VALUES (10, 2, 1, 'walk.jpg', 'Zona Baixa', 'Baixa walk', 'x', 'Baixa a pie',
  'i', 'i', 'i', 'i', 'd', '', 'd', 'd');
INSERT INTO tu_plan VALUES (11, 3, 1, NULL, 'Almoço no porto', 'Zeal for food', 'x', 'Comida',
  'i', 'i', 'i', 'i', 'd', 'd', 'd', 'd');
INSERT INTO tu_plan VALUES (12, 2, 0, 'closed.jpg', 'Antiga', 'Old', 'x', 'Vieja',
  'i', 'i', 'i', 'i', 'd', 'd', 'd', 'd');
INSERT INTO tu_plan VALUES (13, 4, 1, 'boat.jpg', 'Barco', 'Boat', 'x', 'Barco',
  'i', 'i', 'i', 'i', 'd', 'd', 'd', 'd');
INSERT INTO tu_plan VALUES (20, 1, 1, 'marta.jpg', 'Marta Sol', 'Marta Sol', 'x', 'Marta Sol',
  'Chef.', 'Chef.', 'x', 'Chef.', 'd', 'd', 'd', 'd');
INSERT INTO tu_plan VALUES (21, 1, 1, NULL, 'Ana', 'Ana', 'x', 'Ana', 'i', 'i', 'i', 'i', 'd', 'd', 'd', 'd');
INSERT INTO tu_plan VALUES (22, 1, 0, 'old.jpg', 'Bea', 'Bea', 'x', 'Bea', 'i', 'i', 'i', 'i', 'd', 'd', 'd', 'd');
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (10, 4, 30);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (10, 1, 10);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (10, 6, 20);
INSERT INTO tu_planPoi (idPlan, idPoi, "order") VALUES (10, 2, 40);
-- Banners: id, type, active, end_date, idList, image
INSERT INTO tu_banner VALUES (1, 2, 1, '2099-12-31 23:59:59', 3, 'live.png');
INSERT INTO tu_banner VALUES (2, 2, 1, '2001-01-01 00:00:00', 3, 'expired.png');
INSERT INTO tu_banner VALUES (3, 2, 0, '2099-12-31 23:59:59', 3, 'inactive.png');
INSERT INTO tu_banner VALUES (4, 1, 1, '2099-12-31 23:59:59', 3, 'poi_kind_on_list.png');
INSERT INTO tu_banner VALUES (5, 2, 1, '2099-12-31 23:59:59', 4, 'other_list.png');
INSERT INTO tu_banner VALUES (6, 1, 0, '2099-12-31 23:59:59', NULL, 'poi_inactive.png');
INSERT INTO tu_banner VALUES (7, 1, 1, '2001-01-01 00:00:00', NULL, 'poi_expired.png');
INSERT INTO tu_poiBanner VALUES (6, 1);
INSERT INTO tu_poiBanner VALUES (7, 1);
INSERT INTO tu_poiBanner VALUES (5, 1);
INSERT INTO tu_poiBanner VALUES (4, 2);
)SQL" + sixty_shops();
    return rows;
}

// Only makes up a name and creates nothing. The process id keeps test programs running side by
// side apart, and the atomic counter does so for calls within one process: the first call with
// stem "broken" in process 4711 gives "broken_4711_0.sqlite3".
std::filesystem::path temporary_path(std::string_view stem) {
    static std::atomic<int> counter{0};
    return std::filesystem::path(testing::TempDir()) /
           (std::string(stem) + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) +
            ".sqlite3");
}

// `after` runs once the rows are in, so a test can alter or add to the content without repeating
// it.
FixtureDatabase::FixtureDatabase(std::string_view rows, bool folded, std::string_view after)
    : path_(temporary_path("content_fixture")) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes over the handle at once, so it is released when the constructor ends, whether normally
    // or because execute() threw.
    const guide::content::Connection connection(raw);
    // One transaction: row by row in autocommit, every insert would wait for its own sync.
    execute(connection.get(), "BEGIN");
    // The schema must come first, as the rows need its tables. It also runs inside the transaction
    // opened above, so it must not begin or commit one of its own.
    execute(connection.get(), schema());
    // Copied into a std::string because execute() passes a C string to SQLite, and a string_view
    // need not end in a null character.
    execute(connection.get(), std::string(rows));
    execute(connection.get(), std::string(after));
    // Comes after `after` so that the indexes are built from the final content. Passing false
    // gives a database on which this step has not been run.
    if (folded) {
        guide::content::build_folded_indexes(connection.get());
    }
    // Has to happen before the connection goes away: SQLite rolls back a transaction still open at
    // that point, and the file would hold neither tables nor rows.
    execute(connection.get(), "COMMIT");
}

FixtureDatabase::~FixtureDatabase() {
    // Taking an error code keeps remove() from throwing on a file system error, since an exception
    // leaving a destructor would end the program. A file that is already gone is no error.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

} // namespace content_test
