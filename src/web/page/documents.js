// The documents directory (/documents) kept in IndexedDB: loaded before the app starts, saved
// after each file the app replaced. The app replaces a file by writing a temporary one and
// renaming it within one call, so a save, which runs between calls, never sees the temporary
// file. Where IndexedDB cannot be used (a private window, storage turned off) the directory is
// kept in memory only, and the console says so once.
//
// Two tabs of the page share one IndexedDB, as two windows share one documents directory, and
// follow the same rule: each save of the favourites reads the file again and applies only this
// tab's changes. For that the tab's copy must be the latest: a tab that has saved tells the
// others (BroadcastChannel), and they load the directory again, so their next save starts from
// it and their next screen shows the other tab's marks. Loads and saves of all tabs take turns
// under one Web Lock, so no load reads a save half done.
Module.calvessaDocuments = (function () {
  const directory = "/documents";
  const lockName = "calvessa-documents";
  let persistent = false;
  let busy = false;
  let saveAgain = false;
  let loadAgain = false;
  let channel = null;
  try {
    channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(lockName) : null;
  } catch (error) {
    channel = null;
  }

  // Runs `work(done)` while this tab holds the lock every tab takes for its documents.
  function inTurn(work) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(lockName, function () {
        return new Promise(function (resolve) { work(resolve); });
      });
    } else {
      work(function () {});
    }
  }

  function keepInMemory(why) {
    persistent = false;
    console.warn("calvessa: IndexedDB is not available (" + why +
                 "); favourites are kept in memory only and are lost when the page closes");
  }

  function load() {
    FS.mkdir(directory);
    let database = null;
    try {
      database = window.indexedDB;
    } catch (error) {
      // Some browsers throw on the very access when storage is blocked.
    }
    if (!database) {
      keepInMemory("no indexedDB in this window");
      return;
    }
    FS.mount(IDBFS, {}, directory);
    addRunDependency("calvessa-documents");
    FS.syncfs(true, function (error) {
      if (error) {
        FS.unmount(directory);
        keepInMemory(String(error && (error.message || error.name) || error));
      } else {
        persistent = true;
      }
      removeRunDependency("calvessa-documents");
    });
  }

  // One save or load at a time; a request meanwhile runs once after it, a save first (a load
  // before it would put the other tab's file over this tab's newer one). A save that fails
  // leaves what IndexedDB held before (each file is one record, replaced in one transaction).
  function next() {
    if (saveAgain) {
      saveAgain = false;
      save();
    } else if (loadAgain) {
      loadAgain = false;
      reload();
    }
  }

  // One turn of IndexedDB for this tab: `populate` loads what it holds, otherwise this tab's
  // copy is saved to it.
  function turn(populate, wanted, warning, whenDone) {
    if (!persistent)
      return;
    if (busy) {
      wanted();
      return;
    }
    busy = true;
    inTurn(function (done) {
      FS.syncfs(populate, function (error) {
        done();
        busy = false;
        if (error)
          console.warn("calvessa: " + warning + " (" + error + ")");
        else
          whenDone();
        next();
      });
    });
  }

  function save() {
    turn(false, function () { saveAgain = true; },
         "could not save the documents; the copy saved before is kept",
         function () { if (channel) channel.postMessage("saved"); });
  }

  // Takes in what another tab saved.
  function reload() {
    turn(true, function () { loadAgain = true; },
         "could not load what another tab saved", function () {});
  }

  if (channel)
    channel.onmessage = function () { reload(); };

  return { load: load, save: save, persistent: function () { return persistent; } };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () { Module.calvessaDocuments.load(); });
