// calvessa_app_icon: writes the SVG drawing of one picture of the art manifest, with its
// palette filled in, as the scalable form of the desktop icon. The PNG sizes of the same
// picture come from the art build, so both forms are one drawing.

#include "art_build.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Writes one picture of the art manifest as a standalone SVG"};
    tools::art::ArtInputs inputs;
    std::string picture_path;
    std::filesystem::path out;
    app.add_option("--art", inputs.art_dir, "the art folder (manifest.json and sources)")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--picture", picture_path, "the picture's path in the resource tree")
        ->required();
    app.add_option("--out", out, "the SVG file to write")->required();
    CLI11_PARSE(app, argc, argv);

    try {
        const auto collected = tools::art::collect_pictures(inputs);
        const auto& pictures = collected.pictures;
        const auto found = std::find_if(pictures.begin(), pictures.end(),
                                        [&](const auto& p) { return p.path == picture_path; });
        if (found == pictures.end()) {
            std::cerr << "calvessa_app_icon: the art manifest has no picture " << picture_path
                      << '\n';
            return 1;
        }
        if (!found->labels.empty()) {
            std::cerr << "calvessa_app_icon: " << picture_path
                      << " has labels, which only the PNG rendering draws\n";
            return 1;
        }
        std::filesystem::create_directories(out.parent_path());
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << found->svg;
        if (!file.flush()) {
            std::cerr << "calvessa_app_icon: cannot write " << out.string() << '\n';
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "calvessa_app_icon: " << error.what() << '\n';
        return 1;
    }
}
