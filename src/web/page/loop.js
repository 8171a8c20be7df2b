// The app's frames only while something is due. When nothing moves and no timer, tween or
// fix is near, the app pauses its animation-frame loop (`sleep`) and the page asks for no
// frame at all; any input, a fix, a resize or the time the app named wakes it again.
Module.calvessaLoop = (function () {
  let sleeping = false;
  let alarm = null;

  function wake() {
    if (!sleeping)
      return;
    sleeping = false;
    if (alarm !== null) {
      clearTimeout(alarm);
      alarm = null;
    }
    Module._calvessa_wake();
  }

  const kinds = ["pointerdown", "pointermove", "pointerup", "pointercancel", "touchstart",
                 "touchmove", "touchend", "touchcancel", "mousedown", "mousemove", "mouseup",
                 "wheel", "keydown", "keyup", "keypress", "resize", "orientationchange",
                 "popstate", "focus", "pageshow"];
  for (const kind of kinds)
    window.addEventListener(kind, wake, { capture: true, passive: true });
  document.addEventListener("visibilitychange", wake);

  return {
    wake: wake,
    // Called by the app once it has paused its loop; `afterMs` < 0 waits for input alone.
    sleep: function (afterMs) {
      sleeping = true;
      if (afterMs >= 0)
        alarm = setTimeout(function () {
          alarm = null;
          wake();
        }, afterMs);
    },
    sleeping: function () { return sleeping; },
  };
})();
