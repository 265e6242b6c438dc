// The page's side of the game's web-only calls (linked with --js-library).
mergeInto(LibraryManager.library, {
  // The tuning document with the browser's fetch, which never blocks the page. Its end calls
  // orchard_tuning_fetched(id, how, status, retryAfter, body, size, detail): `how` 0 answered (`detail` the
  // address that answered, after the browser's redirects), 1 no answer (`detail` the error), 2 no answer
  // within timeoutMs, 3 larger than maxBytes.
  orchard_tuning_fetch__deps: ['malloc', 'free'],
  orchard_tuning_fetch: function (id, url, timeoutMs, maxBytes) {
    const fetches = Module.orchardTuningFetches || (Module.orchardTuningFetches = {});
    const controller = new AbortController();
    fetches[id] = controller;
    let failure = 1;
    const timer = setTimeout(function () { failure = 2; controller.abort(); }, timeoutMs);
    function text(value) {
      const size = lengthBytesUTF8(value) + 1;
      const at = _malloc(size);
      stringToUTF8(value, at, size);
      return at;
    }
    function end(how, status, retryAfter, bytes, detail) {
      clearTimeout(timer);
      if (fetches[id] !== controller) return;  // canceled by the game
      delete fetches[id];
      const size = bytes ? bytes.length : 0;
      const body = _malloc(Math.max(size, 1));
      if (size) HEAPU8.set(bytes, body);
      const retry = text(retryAfter || '');
      const about = text(detail || '');
      try {
        Module['_orchard_tuning_fetched'](id, how, status, retry, body, size, about);
      } finally {
        _free(body);
        _free(retry);
        _free(about);
      }
    }
    fetch(UTF8ToString(url), { cache: 'no-store', credentials: 'omit', redirect: 'follow', signal: controller.signal })
      .then(function (response) {
        const retryAfter = response.headers.get('Retry-After');
        if (Number(response.headers.get('Content-Length')) > maxBytes) {
          end(3, response.status, retryAfter, null, response.url);
          controller.abort();
          return;
        }
        return response.arrayBuffer().then(function (buffer) {
          if (buffer.byteLength > maxBytes) end(3, response.status, retryAfter, null, response.url);
          else end(0, response.status, retryAfter, new Uint8Array(buffer), response.url);
        });
      })
      .catch(function (error) { end(failure, 0, '', null, String((error && error.message) || error)); });
  },

  orchard_tuning_cancel: function (id) {
    const fetches = Module.orchardTuningFetches || {};
    const controller = fetches[id];
    delete fetches[id];
    if (controller) controller.abort();
  },

  // Offers a file of the page's file system as a download named `name`; 0 when the file cannot be read.
  orchard_offer_download__deps: ['$FS'],
  orchard_offer_download: function (path, name, type) {
    let bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
      return 0;
    }
    const blob = new Blob([bytes], { type: UTF8ToString(type) });
    if (Module.orchardOfferDownload) Module.orchardOfferDownload(blob, UTF8ToString(name));
    return 1;
  },
});
