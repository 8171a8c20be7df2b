// The browser's geolocation as the phone's position updates: watched from the moment the app
// registers its listener; each fix or error is queued for the app's next frame (`take`) and
// wakes a resting page. A refused permission, no signal or a timeout come as errors, so the
// app tells the visitor to turn location on rather than waiting; a browser without
// geolocation says so once in the console and reports that as an error too.
Module.calvessaPosition = (function () {
  let updates = [];
  let watching = false;

  function push(update) {
    updates.push(update);
    Module.calvessaLoop.wake();
  }

  function watch() {
    if (watching)
      return;
    watching = true;
    const geolocation = navigator.geolocation;
    if (!geolocation || typeof geolocation.watchPosition !== "function") {
      console.warn("calvessa: no geolocation in this browser; distances and near-by order are" +
                   " not shown");
      push({ error: "geolocation is not available in this browser" });
      return;
    }
    try {
      geolocation.watchPosition(function (fix) {
        push({ latitude: fix.coords.latitude, longitude: fix.coords.longitude });
      }, function (error) {
        push({ error: error.message || ("geolocation error " + error.code) });
      }, { enableHighAccuracy: true, maximumAge: 10000, timeout: 30000 });
    } catch (error) {
      console.warn("calvessa: geolocation refused (" + error + ")");
      push({ error: String(error.message || error) });
    }
  }

  return {
    watch: watch,
    // The updates since the last call, as JSON: [{latitude, longitude} | {error}].
    take: function () {
      if (updates.length === 0)
        return "";
      const taken = JSON.stringify(updates);
      updates = [];
      return taken;
    },
  };
})();
