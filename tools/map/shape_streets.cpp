// shape_streets: the shipped streets.json from the drawn one. The old quarters' streets and
// lanes are drawn as straight strokes between corners; this bends them as old streets bend,
// by one smooth displacement of every point (so streets that meet still meet), none in the
// planned grids (Baixa, Bairro Novo) and fading out near the avenues, quays and bridges,
// which keep their drawn lines. The same input always gives the same output.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

struct LatLon {
    double lat = 0, lon = 0;
};

constexpr double metres_per_degree = 111'320.0;
constexpr double bend_m = 24;        // how far a point moves at most
constexpr double wavelength_m = 520; // how long a bend is
constexpr double fade_m = 45;        // within this of a kept line, the bend fades out
constexpr double step_m = 45;        // a long stroke is cut into pieces this long to bend

struct Local {
    double x, y; // metres east and north of a reference
};

struct Frame {
    LatLon origin;
    double cos_lat;
    Local to_local(LatLon p) const {
        return {(p.lon - origin.lon) * metres_per_degree * cos_lat,
                (p.lat - origin.lat) * metres_per_degree};
    }
    LatLon to_lat_lon(Local l) const {
        return {origin.lat + l.y / metres_per_degree,
                origin.lon + l.x / (metres_per_degree * cos_lat)};
    }
};

double segment_distance(Local p, Local a, Local b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A smooth field of two sums of waves at unrelated angles: gentle, never periodic-looking.
Local wave(Local p) {
    const double k = 2 * std::numbers::pi / wavelength_m;
    const double u = std::sin(k * (0.83 * p.x + 0.56 * p.y) + 1.3) +
                     0.25 * std::sin(k * 1.7 * (-0.31 * p.x + 0.95 * p.y) + 0.4);
    const double v = std::sin(k * (-0.62 * p.x + 0.78 * p.y) + 2.1) +
                     0.25 * std::sin(k * 1.9 * (0.97 * p.x + 0.24 * p.y) + 5.2);
    return {u / 1.25, v / 1.25};
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bends the old quarters' streets of the drawn map data"};
    std::string streets_in, geography_in, out;
    app.add_option("--streets", streets_in, "the drawn streets.json")->required();
    app.add_option("--geography", geography_in, "geography.json (for the districts)")->required();
    app.add_option("--output", out, "where to write the shipped streets.json")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        json streets = json::parse(std::ifstream(streets_in));
        const json geography = json::parse(std::ifstream(geography_in));
        const auto point = [](const json& p) { return LatLon{p.at(0), p.at(1)}; };
        std::vector<std::pair<std::string, LatLon>> districts;
        for (const json& district : geography.at("districts"))
            districts.emplace_back(district.at("name").get<std::string>(),
                                   point(district.at("label")));
        const LatLon first = point(streets.at("streets").at(0).at("line").at(0));
        const Frame frame{first, std::cos(first.lat * std::numbers::pi / 180)};

        const auto bends = [](const json& street) {
            const auto kind = street.at("class").get<std::string>();
            return (kind == "street" || kind == "lane") &&
                   !street.at("name").get<std::string>().starts_with("Ponte");
        };
        // The lines that keep their drawing, and the river: the bend fades out near them.
        std::vector<std::vector<Local>> kept;
        for (const json& street : streets.at("streets"))
            if (!bends(street)) {
                kept.emplace_back();
                for (const json& p : street.at("line"))
                    kept.back().push_back(frame.to_local(point(p)));
            }
        for (const json& water : geography.at("water")) {
            if (!water.contains("line"))
                continue;
            kept.emplace_back();
            for (const json& p : water.at("line"))
                kept.back().push_back(frame.to_local(point(p)));
        }
        const auto in_planned_grid = [&](Local p) {
            double best = 1e18;
            std::string nearest;
            for (const auto& [name, label] : districts) {
                const Local l = frame.to_local(label);
                const double d = std::hypot(p.x - l.x, p.y - l.y);
                if (d < best) {
                    best = d;
                    nearest = name;
                }
            }
            return nearest == "Baixa" || nearest == "Bairro Novo";
        };
        const auto displaced = [&](Local p) {
            if (in_planned_grid(p))
                return p;
            double nearest = 1e18;
            for (const auto& line : kept)
                for (std::size_t i = 0; i + 1 < line.size(); ++i)
                    nearest = std::min(nearest, segment_distance(p, line[i], line[i + 1]));
            const double amount = bend_m * std::clamp(nearest / fade_m, 0.0, 1.0);
            const Local w = wave(p);
            return Local{p.x + amount * w.x, p.y + amount * w.y};
        };

        for (json& street : streets.at("streets")) {
            if (!bends(street))
                continue;
            std::vector<Local> drawn;
            for (const json& p : street.at("line"))
                drawn.push_back(frame.to_local(point(p)));
            json line = json::array();
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const auto add = [&](Local p) {
                    const LatLon at = frame.to_lat_lon(displaced(p));
                    line.push_back(
                        {std::round(at.lat * 1e6) / 1e6, std::round(at.lon * 1e6) / 1e6});
                };
                add(drawn[i]);
                if (i + 1 == drawn.size())
                    break;
                const Local a = drawn[i], b = drawn[i + 1];
                const int pieces = static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step_m);
                for (int k = 1; k < pieces; ++k) {
                    const double t = static_cast<double>(k) / pieces;
                    add({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
                }
            }
            street["line"] = std::move(line);
        }
        // The build may shape the streets before anything else has made assets/map, and a
        // file that silently fails to open would leave the map without streets.
        const std::filesystem::path out_path(out);
        if (out_path.has_parent_path())
            std::filesystem::create_directories(out_path.parent_path());
        std::ofstream file(out_path, std::ios::trunc);
        file << streets.dump() << '\n';
        file.close();
        if (!file)
            throw std::runtime_error("cannot write " + out);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "shape_streets: " << error.what() << '\n';
        return 1;
    }
}
