#pragma once
// Measures every screen's top shares.

namespace guide::shell {

/// The title bar under the status bar: the shared home and search buttons sit in it, the
/// side menu's catcher and the map overlay's bar start below it.
inline constexpr float kTitleBarHeight = 44;

} // namespace guide::shell
