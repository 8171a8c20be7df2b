// Calvessa Lumivar on the desktop: a phone-sized window (or a headless run) of the guide.

#include "desktop/resource_location.hpp"
#include "guide/app_modules.hpp"
#include "guide/services/documents.hpp"
#include "guide/shell/app.hpp"
#include "guide/shell/driver.hpp"
#include "guide/shell/scenario.hpp"
#include "platform/device/device.hpp"
#include "platform/input_file.hpp"
#include "platform/log.hpp"
#include "platform/runtime.hpp"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct Options {
    std::optional<std::string> lang;
    std::optional<std::string> location;
    std::optional<std::string> locations;
    std::optional<std::string> documents;
    std::optional<std::string> resources;
    std::string device = "phone";
    bool headless = false;
    std::string frames = "30";
    std::optional<std::string> screenshot;
    std::optional<std::string> script;
};

fs::path default_documents() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        return fs::path(data) / "calvessa-lumivar";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "calvessa-lumivar";
    }
    return fs::path("calvessa-documents");
}

std::optional<std::string> system_language() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return std::string(value);
    }
    return std::nullopt;
}

// A count of frames as the command line gives it: digits only, 0 or more.
std::optional<int> parse_frames(const std::string& text) {
    int frames = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, frames);
    if (text.empty() || error != std::errc() || stop != end || frames < 0)
        return std::nullopt;
    return frames;
}

// The documents directory, made when missing, or nothing when it cannot be used: the app
// then keeps its tables in memory for the run, and says so here, once.
fs::path usable_documents(const fs::path& documents) {
    std::error_code made;
    fs::create_directories(documents, made);
    std::error_code checked;
    if (fs::is_directory(documents, checked)) {
        // Still read from: the marks saved before show. A mark made in this run is told on
        // screen when its save fails.
        if (const auto why = guide::services::Documents(documents).unwritable()) {
            std::cerr << "cannot write in the documents directory " << documents.string() << " ("
                      << why->message()
                      << "); favourite marks made in this run will not be kept after it"
                         " (pass --documents DIR)\n";
        }
        return documents;
    }
    const std::error_code& why = made ? made : checked;
    std::cerr << "cannot use the documents directory " << documents.string()
              << (why ? " (" + why.message() + ")" : std::string())
              << "; going on without it: favourite marks will not be kept after this run"
                 " (pass --documents DIR)\n";
    return {};
}

int cannot_write(const std::string& screenshot) {
    std::cerr << "cannot write the screenshot " << screenshot << "\n";
    return 1;
}

std::string profile_names() {
    std::string names;
    for (const auto& p : platform::device::known_profiles())
        names += (names.empty() ? "" : ", ") + p.name;
    return names;
}

int run(const Options& options, const char* argv0) {
    const auto frames = parse_frames(options.frames);
    if (!frames) {
        std::cerr << "--frames wants a whole number of frames, 0 or more (0 runs none); got \""
                  << options.frames << "\"\n";
        return 2;
    }
    const auto profile = platform::device::find_profile(options.device);
    if (!profile) {
        std::cerr << "unknown --device \"" << options.device
                  << "\"; known devices: " << profile_names() << "\n";
        return 2;
    }
    const auto resources =
        desktop::choose_resources(options.resources, desktop::program_dir(argv0));
    if (!resources.error.empty()) {
        std::cerr << resources.error << "\n";
        return 1;
    }
    const fs::path documents =
        usable_documents(options.documents ? fs::path(*options.documents) : default_documents());

    platform::device::DesktopDevice device(*profile, resources.dir, documents, options.headless);
    device.set_language_setting(options.lang ? options.lang : system_language());
    if (options.location) {
        const auto fix = platform::device::parse_lat_lon(*options.location);
        if (!fix) {
            std::cerr << "--location must be LAT,LON in degrees, such as 37.9885,-20.0015; got \""
                      << *options.location << "\"\n";
            return 2;
        }
        device.queue_locations({{0, *fix}});
    }
    if (options.locations)
        device.queue_locations(platform::device::read_replay_file(*options.locations));

    platform::Runtime runtime(device, {.headless = options.headless,
                                       .window_class = CALVESSA_APP_ID,
                                       .window_icon = resources.dir / CALVESSA_ICON_PICTURE});
    guide::shell::App app(runtime, guide::app_modules());
    guide::shell::Driver driver(runtime, app);

    if (options.script) {
        // "-" is standard input; a FIFO is read like a file. Either way each step is read
        // once the one before has run, and each dump's file is named on standard output
        // once written, for the program on the other end to read before it sends more. A
        // regular file is bounded before it is read; a stream, line by line as it is read.
        const bool from_stdin = *options.script == "-";
        std::ifstream file;
        if (!from_stdin) {
            if (const auto refused =
                    platform::refuse_input_file(*options.script, guide::shell::kLongestScriptBytes,
                                                platform::Streams::allowed)) {
                std::cerr << "the script is not read: " << *refused << "\n";
                return 2;
            }
            file.open(*options.script);
            if (!file) {
                std::cerr << "cannot read the script " << *options.script << "\n";
                return 2;
            }
        }
        driver.run_script(
            from_stdin ? std::cin : file, from_stdin ? "stdin" : *options.script,
            [](const std::string& dump_file) { std::cout << "dumped " << dump_file << std::endl; });
        if (options.screenshot && !driver.screenshot(*options.screenshot))
            return cannot_write(*options.screenshot);
        return 0;
    }
    if (options.headless) {
        driver.wait(*frames * platform::anim::Clock::frame_ms);
        if (options.screenshot && !driver.screenshot(*options.screenshot))
            return cannot_write(*options.screenshot);
        return 0;
    }
    // The loop draws only when something changes, so the screenshot is taken on the clock.
    bool written = true;
    bool screenshot_due = false;
    if (options.screenshot) {
        runtime.clock().after(*frames * platform::anim::Clock::frame_ms,
                              [&](const platform::anim::TimerEvent&) { screenshot_due = true; });
    }
    runtime.run_window_loop([&] {
        if (!screenshot_due)
            return true;
        written = driver.screenshot(*options.screenshot);
        return false;
    });
    return written ? 0 : cannot_write(*options.screenshot);
}

} // namespace

int main(int argc, char** argv) {
    // A log line written to a closed pipe (stderr piped into a program that has gone) must not
    // end the app: the write fails and the app goes on.
    std::signal(SIGPIPE, SIG_IGN);
    // Named, not argv[0], so that --help (and the manual page made from it) reads the same
    // wherever the program was started from.
    CLI::App cli{
        "Calvessa Lumivar: an offline guide to the city of Calvessa, in a phone-sized window.",
        "calvessa"};
    cli.set_version_flag("--version", "calvessa " CALVESSA_VERSION);
    // Headed sections, which the manual page made from this text keeps as its own sections.
    cli.footer("Environment:\n"
               "  LC_ALL, LC_MESSAGES, LANG   the device language setting, without --lang\n"
               "  XDG_DATA_HOME               the documents directory is its calvessa-lumivar/\n"
               "  SDL_VIDEO_X11_WMCLASS       the window's class; default " CALVESSA_APP_ID "\n"
               "\n"
               "Files:\n"
               "  ~/.local/share/calvessa-lumivar/favoritos   the favourites, kept across runs\n"
               "  PREFIX/share/calvessa-lumivar   the resources of PREFIX/bin/calvessa\n");
    Options options;
    cli.add_option("--lang", options.lang,
                   "Device language setting (pt, pt-BR, es, en-GB...); default from the locale")
        ->type_name("LANG");
    cli.add_option("--location", options.location, "A fixed position LAT,LON, delivered at start")
        ->type_name("LAT,LON");
    cli.add_option(
           "--locations", options.locations,
           "A file of timed fixes: lines \"MS LAT LON\" or \"MS error MESSAGE\" (at most 16 MB)")
        ->check(CLI::ExistingFile)
        ->type_name("FILE"); // after the check, which would add its own name to it
    cli.add_option("--documents", options.documents,
                   "Documents directory (favourites); default ~/.local/share/calvessa-lumivar")
        ->type_name("DIR");
    cli.add_option("--resources", options.resources,
                   "Resource directory (assets/, fonts/); default ../share/calvessa-lumivar "
                   "from the program's folder (installed), else resources/ beside the program")
        ->type_name("DIR");
    cli.add_option("--device", options.device, "Device profile: " + profile_names())
        ->type_name("NAME")
        ->capture_default_str();
    cli.add_flag("--headless", options.headless, "Run without a window, on an offscreen target");
    cli.add_option("--frames", options.frames,
                   "Frames to run headless, or before --screenshot: a whole number, 0 or more "
                   "(0 runs none: start-up only)")
        ->type_name("N")
        ->capture_default_str();
    cli.add_option("--screenshot", options.screenshot,
                   "Write the frame to this PNG after --frames frames and exit")
        ->type_name("FILE");
    cli.add_option("--script", options.script,
                   "Run a scenario of steps (wait, tap, touch, drag, key, fix, fixerror, alert, "
                   "type, screenshot, dump); `alert N` answers with button N counted from 0, "
                   "so 0 is the first button (Cancel of a confirmation), 1 the second. "
                   "FILE - reads standard input, and a FIFO is read as well: each step is read "
                   "once the one before has run, and each dump prints \"dumped FILE\" once "
                   "written, so another program can drive the app step by step. A regular file "
                   "may hold at most 16 MB, a line at most 64 KB")
        ->type_name("FILE");
    CLI11_PARSE(cli, argc, argv);
    try {
        return run(options, argv[0]);
    } catch (const std::exception& error) {
        std::cerr << "calvessa: " << error.what() << "\n";
        return 1;
    }
}
