// calvessa_art: rasterises every picture of the art manifest and of the content database
// into the resource tree, re-rendering only what changed.

#include "art_build.hpp"
#include "content_pictures.hpp"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

// Collects the pictures, checks the content rows, builds, compares the content photos and writes
// the contact sheet, in that order; a failed step ends the run before the next. Returns 0 on
// success or after --list, 1 for a failed check, build or comparison, and 2 when a folder needed
// for building is not given.
int main(int argc, char** argv) {
    CLI::App app{"Renders the app's pictures at 1x, 2x and 4x from art/"};
    tools::art::ArtInputs inputs;
    tools::art::BuildOptions options;
    std::string database;
    std::string sheet;
    bool list_only = false;
    std::size_t likeness_report = 0;
    // hardware_concurrency() may return 0 when the count is unknown, and at least one thread is
    // needed.
    options.jobs = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("--art", inputs.art_dir, "the art folder (manifest.json and sources)")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--resources", options.resources, "the resource tree to write into");
    app.add_option("--state", options.state_dir, "where fingerprints of made pictures are kept");
    app.add_option("--fonts", options.font_dir, "the folder with the Roboto Condensed faces");
    app.add_option("--db", database, "the content database whose pictures to make")
        ->check(CLI::ExistingFile);
    app.add_option("--jobs,-j", options.jobs, "threads to render on");
    app.add_option("--contact-sheet", sheet, "write a PNG of every picture and its name here");
    app.add_flag("--list", list_only, "print the path of every picture and stop");
    app.add_option("--likeness-report", likeness_report,
                   "after building, print the N most alike pairs of content photos");
    // The macro returns from main itself, both for --help and for bad arguments.
    CLI11_PARSE(app, argc, argv);

    try {
        // Stays unset without --db, which skips the check for rows without a picture of their own.
        if (!database.empty())
            inputs.database = database;
        const auto collected = tools::art::collect_pictures(inputs);
        // Comes before the checks, so the paths can be listed without output folders and even when
        // some rows lack a picture.
        if (list_only) {
            for (const auto& picture : collected.pictures)
                std::cout << picture.path << '\n';
            return 0;
        }
        if (inputs.database) {
            const auto problems = tools::art::rows_without_own_picture(*inputs.database);
            for (const auto& problem : problems)
                std::cerr << "calvessa_art: " << problem
                          << ": every active spot, route and personality needs a picture of "
                             "its own\n";
            if (!problems.empty())
                return 1;
        }
        // Checked here and not marked required in the parser, because --list works without them.
        if (options.resources.empty() || options.state_dir.empty() || options.font_dir.empty()) {
            std::cerr << "calvessa_art: --resources, --state and --fonts are needed to build\n";
            return 2;
        }
        // Started after collecting and checking, so the time printed at the end covers building,
        // comparing and the contact sheet.
        const auto started = std::chrono::steady_clock::now();
        const auto report = tools::art::build_pictures(collected.pictures, options);
        for (const auto& error : report.errors)
            std::cerr << "calvessa_art: " << error << '\n';
        // The comparison below is given the resource tree the build writes to, so it must not run
        // after a build with errors.
        if (!report.errors.empty())
            return 1;
        const auto signatures = tools::art::content_signatures(collected, options.resources);
        if (likeness_report > 0) {
            const auto pairs = tools::art::all_pairs(signatures);
            // Four pictures make six pairs, so asking for ten prints six. The report comes before
            // the limits are applied, so it appears even when the run then fails on them.
            for (std::size_t i = 0; i < std::min(likeness_report, pairs.size()); ++i)
                std::printf("%.3f %.3f %s %s\n", pairs[i].likeness.grey, pairs[i].likeness.edges,
                            pairs[i].first.c_str(), pairs[i].second.c_str());
        }
        // The empty braces take the default limits, 0.95 for grey and 0.50 for edges. Passing one
        // is enough: grey 0.90 with edges 0.55 is reported.
        const auto alike = tools::art::alike_pairs(signatures, {});
        for (const auto& pair : alike)
            std::fprintf(stderr,
                         "calvessa_art: %s and %s look alike (grey %.2f, edges %.2f): give one "
                         "of them a scene of its own\n",
                         pair.first.c_str(), pair.second.c_str(), pair.likeness.grey,
                         pair.likeness.edges);
        if (!alike.empty())
            return 1;
        // An existing sheet is left alone when the build rendered and removed nothing.
        if (!sheet.empty() &&
            (report.rendered > 0 || report.removed > 0 || !std::filesystem::exists(sheet)))
            tools::art::write_contact_sheet(collected.pictures, options.resources, options.font_dir,
                                            sheet);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        std::printf("calvessa_art: %zu pictures, %zu rendered, %zu unchanged, %zu removed, "
                    "%.1f s on %u threads\n",
                    collected.pictures.size(), report.rendered, report.unchanged, report.removed,
                    took.count(), options.jobs);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "calvessa_art: " << error.what() << '\n';
        return 1;
    }
}
