// The node build runs on the real file system, as the desktop program does, but /proc/self/exe
// is node's own: it takes the folders of the game's files from the same variables instead.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ['BRIKOLT_ASSETS_DIR', 'BRIKOLT_AUDIO_DIR', 'BRIKOLT_DATA_DIR'].forEach(function (name) {
    if (process.env[name]) ENV[name] = process.env[name];
  });
});
