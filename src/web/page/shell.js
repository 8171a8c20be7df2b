// The page around the app: the browser's back gesture acts as the phone's Back key, and a
// test driving the page with real input can ask for a dump of what is on screen (printed to
// the console as "calvessa-dump screen JSON").
// After the first touch or key, one history entry of our own stands for "inside the app"; the
// back gesture pops it, the app is told, and the entry is put back. (Browsers skip entries that
// a page adds before the user has done anything, so it waits for that.) When the app ends, as
// it does after Back on its first screen, the page goes back past its own entry.
Module.calvessaShell = (function () {
  let backRequests = 0;
  let entryPushed = false;
  let leaving = false;
  let dumpWanted = false;

  function pushEntry() {
    if (entryPushed)
      return;
    entryPushed = true;
    history.pushState({ calvessa: "inside" }, "");
  }
  for (const kind of ["pointerdown", "keydown", "touchstart"])
    window.addEventListener(kind, pushEntry, { capture: true, passive: true });

  window.addEventListener("popstate", function () {
    if (leaving || !entryPushed)
      return;
    backRequests += 1;
    history.pushState({ calvessa: "inside" }, "");
    Module.calvessaLoop.wake();
  });

  return {
    requestDump: function () {
      dumpWanted = true;
      Module.calvessaLoop.wake();
    },
    takeDumpRequest: function () {
      const wanted = dumpWanted;
      dumpWanted = false;
      return wanted;
    },
    takeBackRequests: function () {
      const count = backRequests;
      backRequests = 0;
      return count;
    },
    // With no page before this one there is nowhere to go back to, so the app starts again
    // rather than leave a canvas that no longer answers.
    leave: function () {
      leaving = true;
      const own = entryPushed ? 2 : 1;
      if (history.length > own)
        history.go(-own);
      else
        location.reload();
    },
  };
})();
