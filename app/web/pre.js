// Runs before main: where the game finds its files, and its data folder mounted from IndexedDB
// and read back before the first frame, so stored progress is there when the game starts.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['BRIKOLT_ASSETS_DIR'] = '/assets';
  ENV['BRIKOLT_AUDIO_DIR'] = '/assets/audio';
  ENV['BRIKOLT_DATA_DIR'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('brikolt-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('brikolt: stored progress could not be read from IndexedDB: ' + err);
    removeRunDependency('brikolt-data');
  });
});

// Copies the data folder to IndexedDB after each acknowledged write. One copy at a time; a
// write that comes during one is picked up by the next.
(function () {
  var busy = false, again = false;
  Module['brikoltSync'] = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('brikolt: saving to IndexedDB failed: ' + err);
      if (again) { again = false; Module['brikoltSync'](); }
    });
  };
  // True while a copy is under way or due: a page about to reload waits for false.
  Module['brikoltSyncing'] = function () { return busy || again; };
})();
