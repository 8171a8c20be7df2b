// The long monkey: many events per seed under the sanitizers, with the figures a closing note
// needs. Exits non-zero when a rule broke, a registered screen was never shown, or a frame took
// longer than the limit.

#include "monkey.hpp"
#include "platform/log.hpp"

#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App cli{"Runs the monkey over the whole app, headless, for many events per seed."};
    // The limit applies to a frame's processor time: on a shared machine real time also
    // counts the waits for a free core.
    int events = 100'000;
    std::vector<std::uint32_t> seeds{1, 2, 3, 4};
    double frame_limit_ms = 700;
    int draw_every = 8;
    double slow_mark_ms = 0;
    cli.add_option("--events", events, "Events per seed")->capture_default_str();
    cli.add_option("--seeds", seeds, "Seeds, one run each")->delimiter(',');
    cli.add_option("--frame-limit", frame_limit_ms, "Longest frame allowed, in ms")
        ->capture_default_str();
    cli.add_option("--draw-every", draw_every, "Draw the last frame of every n-th event")
        ->capture_default_str();
    cli.add_option("--slow-frames", slow_mark_ms,
                   "List every frame over this many ms, with its screen and the steps before it")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    // The app's own log lines (moves to screens not built yet, location errors) are expected
    // by the thousand; only their count is shown.
    long log_lines = 0;
    const platform::ScopedLogSink quiet([&](std::string_view) { ++log_lines; });

    bool held = true;
    double worst_overall = 0;
    const auto all_started = std::chrono::steady_clock::now();
    for (const std::uint32_t seed : seeds) {
        const auto started = std::chrono::steady_clock::now();
        testing_support::Harness harness({.real_time_decoding = true});
        monkey::Monkey monkey(harness, seed, draw_every);
        if (slow_mark_ms > 0)
            monkey.note_frames_over(slow_mark_ms);
        monkey.run(events);
        const auto& report = monkey.report();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        worst_overall = std::max(worst_overall, report.worst_frame_ms);
        std::cout << "seed " << seed << ": " << report.events << " events, " << report.frames
                  << " frames (" << report.drawn_frames << " drawn), " << seconds
                  << " s, worst frame " << report.worst_frame_ms << " ms of processor time ("
                  << report.worst_frame_after << "; " << report.worst_frame_wall_ms
                  << " ms at most in real time), screens shown " << report.screens_seen.size()
                  << " of " << report.screens_registered.size() << " registered, display objects "
                  << report.objects_at_end << " at the end (" << report.objects_most
                  << " at most)\n  events:";
        for (const auto& [name, count] : report.event_counts)
            std::cout << ' ' << name << '=' << count;
        std::cout << '\n';
        for (const auto& slow : report.slow_frames)
            std::cout << "  slow frame: " << slow << '\n';
        for (const auto& violation : report.violations) {
            std::cout << "  VIOLATION " << violation;
            held = false;
        }
        for (const auto& screen : report.screens_registered) {
            if (!report.screens_seen.contains(screen)) {
                std::cout << "  NEVER SHOWN " << screen << '\n';
                held = false;
            }
        }
        if (report.worst_frame_ms > frame_limit_ms) {
            std::cout << "  FRAME over " << frame_limit_ms << " ms\n";
            held = false;
        }
    }
    const double total =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - all_started).count();
    std::cout << (held ? "held" : "FAILED") << ": " << seeds.size() << " seeds x " << events
              << " events in " << total << " s, worst frame " << worst_overall << " ms, "
              << log_lines << " log lines\n";
    return held ? 0 : 1;
}
