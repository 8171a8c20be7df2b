// The documents directory (/documents) kept in IndexedDB: loaded before the app starts, saved
// after each file the app replaced. The app replaces a file by writing a temporary one and
// renaming it within one call, so a save, which runs between calls, never sees the temporary
// file. Where IndexedDB cannot be used (a private window, storage turned off) the directory is
// kept in memory only, and the console says so once.
Module.calvessaDocuments = (function () {
  const directory = "/documents";
  let persistent = false;
  let saving = false;
  let saveAgain = false;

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

  // One save at a time; a request during a save runs once after it. A save that fails leaves
  // what IndexedDB held before (each file is one record, replaced in one transaction).
  function save() {
    if (!persistent)
      return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error)
        console.warn("calvessa: could not save the documents (" + error +
                     "); the copy saved before is kept");
      if (saveAgain) {
        saveAgain = false;
        save();
      }
    });
  }

  return { load: load, save: save, persistent: function () { return persistent; } };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () { Module.calvessaDocuments.load(); });
