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

// The page's audio. Browsers start it suspended and let a page resume it only from the end of
// a gesture (touchend, pointerup, click, keydown; not touchstart): every one of them tries
// until it runs. A hidden page suspends it (the game pauses itself) and a shown one resumes it.
(function () {
  function context() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext;
  }
  function resume() {
    var c = context();
    if (c && c.state !== 'running' && c.state !== 'closed' && !document.hidden) c.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
  document.addEventListener('visibilitychange', function () {
    var c = context();
    if (!c || c.state === 'closed') return;
    if (document.hidden) c.suspend();
    else resume();
  });
})();
