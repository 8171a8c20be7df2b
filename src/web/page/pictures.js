// The pictures that come after the first frame, and the photos' decoding. They lie on the host under resources/, each a
// file of its own, and the packed later.json lists them; each is downloaded once, when the app
// first draws it (ahead of the others) or in the background after the first screen is
// complete, and written into the resource tree, where the app then finds it. The app takes
// what came (or failed) at its next frame; the loop is woken for it.
Module.calvessaPictures = (function () {
  const root = "/resources/";
  // A browser opens six connections to one host: the background keeps to four, and starts no
  // more while a picture the app waits for is coming, so that one goes first.
  const parallel = 4;
  const retries = 2;          // a dropped connection is tried again after a pause
  const downloads = new Map(); // path -> promise, for every download begun
  const asked = new Set();     // what the app drew before it came
  const settled = new Set();
  const queue = [];
  let running = 0;
  let runningAsked = 0;
  let arrived = [];
  let failed = [];
  let restAsked = false;
  let whenAllHere = null;
  let allHere = null;

  function write(path, bytes) {
    const file = root + path;
    FS.mkdirTree(file.substring(0, file.lastIndexOf("/")));
    FS.writeFile(file, new Uint8Array(bytes));
  }

  function download(path, triesLeft) {
    return fetch("resources/" + path).then(function (response) {
      if (!response.ok)
        throw new Error("HTTP " + response.status);
      return response.arrayBuffer();
    }).catch(function (error) {
      if (triesLeft <= 0 || /^HTTP /.test(error.message))
        throw error;
      return new Promise(function (resolve) { setTimeout(resolve, 2000); })
          .then(function () { return download(path, triesLeft - 1); });
    });
  }

  function settleIfDone() {
    if (restAsked && running === 0 && queue.length === 0 && allHere) {
      allHere();
      allHere = null;
    }
  }

  function begin(path) {
    const forApp = asked.has(path);
    running += 1;
    runningAsked += forApp ? 1 : 0;
    const done = download(path, retries).then(function (bytes) {
      write(path, bytes);
      arrived.push(path);
    }).catch(function (error) {
      console.warn("calvessa: the picture " + path + " did not come (" + error.message + ")");
      failed.push(path);
    }).finally(function () {
      running -= 1;
      runningAsked -= forApp ? 1 : 0;
      settled.add(path);
      pump();
      settleIfDone();
      if (asked.has(path))
        Module.calvessaLoop.wake();
    });
    downloads.set(path, done);
  }

  function pump() {
    while (running < parallel && runningAsked === 0 && queue.length > 0) {
      const path = queue.shift();
      if (!downloads.has(path))
        begin(path);
    }
  }

  // The list, with the pictures in the page's language first ("bt_where_pt", "banners/pt/")
  // and those of the other languages last.
  function listed() {
    let files = [];
    try {
      files = JSON.parse(FS.readFile(root + "later.json", { encoding: "utf8" })).files
          .map(function (entry) { return entry[0]; });
    } catch (error) {
      console.warn("calvessa: no list of the pictures to come (" + error + ")");
    }
    const language = document.documentElement.lang;
    const marked = /(?:_|\/)(pt|en|es)(?:@|\.|\/)/;
    const rank = function (path) {
      const found = marked.exec(path);
      return !found ? 1 : found[1] === language ? 0 : 2;
    };
    return files.map(function (path, at) { return { path: path, rank: rank(path), at: at }; })
        .sort(function (a, b) { return a.rank - b.rank || a.at - b.at; })
        .map(function (entry) { return entry.path; });
  }

  // The photos' and large pictures' decoding, on a worker of its own: a spot's photo or a
  // banner decoded on the page's thread takes longer than a phone's frame. The worker hands back RGBA bytes, which go into the app's
  // memory (malloc'ed here, freed by the app) at the next frame.
  const decoderSource =
    "self.onmessage = function (event) {\n" +
    "  const file = event.data.file;\n" +
    "  createImageBitmap(new Blob([event.data.bytes], { type: event.data.type }),\n" +
    "      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' }).then(function (bitmap) {\n" +
    "    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);\n" +
    "    const context = canvas.getContext('2d', { willReadFrequently: true });\n" +
    "    context.drawImage(bitmap, 0, 0);\n" +
    "    bitmap.close();\n" +
    "    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data.buffer;\n" +
    "    self.postMessage({ file: file, width: canvas.width, height: canvas.height,\n" +
    "                       pixels: pixels }, [pixels]);\n" +
    "  }).catch(function (error) {\n" +
    "    self.postMessage({ file: file, error: String(error) });\n" +
    "  });\n" +
    "};\n";
  let decoder = undefined; // the worker; null where the browser has none to give
  let decoded = [];
  let undecoded = [];
  let decodedHere = 0; // pictures decoded by the browser so far
  let decodeRefusalSaid = false;

  function startDecoder() {
    if (decoder !== undefined)
      return decoder;
    decoder = null;
    if (typeof Worker === "undefined" || typeof OffscreenCanvas === "undefined" ||
        typeof createImageBitmap === "undefined" || typeof Blob === "undefined")
      return decoder;
    try {
      const url = URL.createObjectURL(new Blob([decoderSource], { type: "text/javascript" }));
      decoder = new Worker(url);
    } catch (error) {
      console.warn("calvessa: photos are decoded on the page's thread (" + error.message + ")");
      return decoder;
    }
    decoder.onmessage = function (event) {
      const answer = event.data;
      if (answer.error !== undefined) {
        if (!decodeRefusalSaid) {
          decodeRefusalSaid = true;
          console.warn("calvessa: the browser did not decode " + answer.file + " (" +
                       answer.error + "); the app decodes it");
        }
        undecoded.push(answer.file);
      } else {
        const bytes = new Uint8Array(answer.pixels);
        const address = _malloc(bytes.length);
        if (address === 0) {
          undecoded.push(answer.file);
        } else {
          HEAPU8.set(bytes, address);
          decoded.push([answer.file, answer.width, answer.height, address]);
          decodedHere += 1;
        }
      }
      Module.calvessaLoop.wake();
    };
    return decoder;
  }

  return {
    // The app wants the pixels of a photo in the page's files: false when this browser cannot
    // decode it off the page's thread (the app then decodes it itself).
    decode: function (file) {
      const worker = startDecoder();
      if (!worker)
        return false;
      let bytes;
      try {
        bytes = FS.readFile(file);
      } catch (error) {
        return false;
      }
      const type = /\.png$/i.test(file) ? "image/png" : "image/jpeg";
      worker.postMessage({ file: file, bytes: bytes, type: type }, [bytes.buffer]);
      return true;
    },
    // The pixels that came and the files the browser could not decode, as JSON, or "".
    takeDecoded: function () {
      if (decoded.length === 0 && undecoded.length === 0)
        return "";
      const taken = JSON.stringify({ decoded: decoded, failed: undecoded });
      decoded = [];
      undecoded = [];
      return taken;
    },
    // For tests and tools: how many pictures the browser has decoded.
    decodedByBrowser: function () { return decodedHere; },
    // The app draws a picture that has not come: it is downloaded now, ahead of the others.
    fetch: function (path) {
      asked.add(path);
      if (settled.has(path))
        Module.calvessaLoop.wake(); // came in the background; the app takes it at its next frame
      if (downloads.has(path))
        return;
      const waiting = queue.indexOf(path);
      if (waiting >= 0)
        queue.splice(waiting, 1);
      begin(path);
    },
    // Every picture still to come, a few at a time; the promise settles once all have.
    fetchRest: function () {
      if (!whenAllHere) {
        whenAllHere = new Promise(function (resolve) { allHere = resolve; });
        restAsked = true;
        for (const path of listed()) {
          if (!downloads.has(path))
            queue.push(path);
        }
        pump();
        settleIfDone();
      }
      return whenAllHere;
    },
    allHere: function () {
      return restAsked && running === 0 && queue.length === 0;
    },
    // What came and what failed since the last call, as JSON, or "" for nothing.
    take: function () {
      if (arrived.length === 0 && failed.length === 0)
        return "";
      const taken = JSON.stringify({ arrived: arrived, failed: failed });
      arrived = [];
      failed = [];
      return taken;
    },
  };
})();
