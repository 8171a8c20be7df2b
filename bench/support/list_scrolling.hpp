#pragma once
// A finger dragging a list up, 12 points a frame, lifting and starting again near the list's
// top, and back at the top once the end is reached: one frame stepped and drawn per
// benchmark iteration.

#include "harness.hpp"
#include "platform/widgets/table_view.hpp"

#include <benchmark/benchmark.h>

namespace bench_support {

inline void scroll_frames(benchmark::State& state, testing_support::Harness& h,
                          platform::widgets::TableView& list) {
    using platform::input::TouchPhase;
    const auto bounds = list.world_bounds();
    const float x = bounds.x + bounds.width / 2;
    const float bottom = bounds.bottom() - 10;
    const float top = bounds.y + 10;
    float y = bottom;
    h.touch(TouchPhase::began, x, y);
    auto& runtime = h.runtime();
    for (auto _ : state) {
        y -= 12;
        if (y < top) {
            h.touch(TouchPhase::ended, x, y);
            if (list.scroll_offset().y + list.view_height() >= list.content_height() - 200)
                list.scroll_to_top(0);
            y = bottom;
            h.touch(TouchPhase::began, x, y);
        } else {
            h.touch(TouchPhase::moved, x, y);
        }
        runtime.step(platform::anim::Clock::frame_ms);
        runtime.draw();
    }
    h.touch(TouchPhase::ended, x, y);
    state.counters["rows"] = static_cast<double>(list.row_count());
    state.counters["drawn_rows"] = static_cast<double>(list.drawn_row_count());
}

} // namespace bench_support
