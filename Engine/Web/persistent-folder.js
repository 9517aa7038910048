// Loaded before the program starts (emcc --pre-js): the data folder /data kept
// in the browser's IndexedDB (emscripten's IDBFS; it works on the page's one
// thread, which the browser's own private file system does not offer to this
// compiler's programs). Before main runs, the folder is read back from
// IndexedDB. Module.vexaFlush writes it back (asynchronously: a write asked
// for while one runs follows it) and logs "Storage: saved" at the debug level.
// A page being closed cannot wait for that, so Module.vexaKeepForUnload copies
// the folder's files into localStorage at once; the next visit puts them back
// over what IndexedDB held and writes them to IndexedDB.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var kUnsaved = 'vexa-data-unsaved';
  var writing = false, again = false, dropUnsaved = false;
  function files(folder, out) {
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) files(path, out);
      else out.push(path);
    });
    return out;
  }
  Module.vexaFlush = function () {
    if (writing) { again = true; return; }
    writing = true;
    var clears = dropUnsaved;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('Storage: cannot write to the browser\'s storage: ' + error);
      else {
        if (clears) { localStorage.removeItem(kUnsaved); dropUnsaved = false; }
        console.debug('Storage: saved');
      }
      if (again) { again = false; Module.vexaFlush(); }
    });
  };
  Module.vexaKeepForUnload = function () {
    var kept = {};
    files('/data', []).forEach(function (path) {
      var bytes = FS.readFile(path), text = '';
      for (var i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      kept[path] = btoa(text);
    });
    try { localStorage.setItem(kUnsaved, JSON.stringify(kept)); }
    catch (error) { console.error('Storage: cannot keep the data while the page closes: ' + error); }
  };
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('vexa-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('Storage: cannot read the browser\'s saved data: ' + error);
    var unsaved = localStorage.getItem(kUnsaved);
    if (unsaved) {
      var kept = JSON.parse(unsaved);
      Object.keys(kept).forEach(function (path) {
        var text = atob(kept[path]), bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        FS.writeFile(path, bytes);
      });
      dropUnsaved = true;
      Module.vexaFlush();
    }
    removeRunDependency('vexa-data');
  });
});
