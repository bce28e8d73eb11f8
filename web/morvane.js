// The page's side of the browser build, put in front of the program's own loader (--pre-js):
// the canvas, pointer input, the frame loop, Web Audio, saves in localStorage, the lifecycle,
// the back key, the network state and the screen. The game itself is the wasm program
// (platform/web/web_main.cpp); this file only carries events to it and does what it asks.
// Plain old JavaScript: the build's optimiser reads no newer syntax.
var Page = (function () {
  var SAVE_PREFIX = 'morvane-save:';
  var canvas = null, context = null;
  var ready = false, stopped = false, shown = false;
  var pointerId = null;
  var audio = null, buffers = {}, sources = [];
  var wakeLock = null, wantAwake = false;
  var backArmed = false, screenAsked = false;
  var firstFrameMs = -1;

  function log(line) { console.log('morvane: ' + line); }

  // --- saves: localStorage holds each file of the store folder, written synchronously
  function restoreSaves(folder) {
    try { FS.mkdir(folder); } catch (e) { /* already there */ }
    for (var i = 0; i < localStorage.length; i++) {
      var key = localStorage.key(i);
      if (key.indexOf(SAVE_PREFIX) !== 0) continue;
      var name = key.substring(SAVE_PREFIX.length);
      if (name.indexOf('/') >= 0 || name === '.' || name === '..') continue;
      var text = localStorage.getItem(key), bytes = new Uint8Array(text.length);
      for (var j = 0; j < text.length; j++) bytes[j] = text.charCodeAt(j) & 0xff;
      FS.writeFile(folder + '/' + name, bytes);
    }
  }

  function saved(folder) {
    var names = {};
    try {
      var files = FS.readdir(folder);
      for (var i = 0; i < files.length; i++) {
        var name = files[i];
        if (name === '.' || name === '..' || /\.tmp$/.test(name)) continue;
        var bytes = FS.readFile(folder + '/' + name), text = '';
        for (var j = 0; j < bytes.length; j += 8192)
          text += String.fromCharCode.apply(null, bytes.subarray(j, j + 8192));
        localStorage.setItem(SAVE_PREFIX + name, text);
        names[SAVE_PREFIX + name] = true;
      }
    } catch (e) {
      log('saves: cannot copy the stores into localStorage (' + e + ')');
      return;
    }
    for (var k = localStorage.length - 1; k >= 0; k--) {
      var key = localStorage.key(k);
      if (key.indexOf(SAVE_PREFIX) === 0 && !names[key]) localStorage.removeItem(key);
    }
  }

  // --- drawing
  // The image's pixels (R, G, B, A bytes) to the canvas: only the `count` boxes (x, y, w, h
  // ints at `boxes`) that were drawn again, or all of it when there are none or the canvas is new.
  function present(pointer, width, height, boxes, count) {
    var fresh = canvas.width !== width || canvas.height !== height;
    if (fresh) {
      canvas.width = width;
      canvas.height = height;
    }
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4);
    var image = new ImageData(pixels, width, height);
    if (fresh || !count) {
      context.putImageData(image, 0, 0);
    } else {
      for (var i = 0; i < count; i++) {
        var b = (boxes >> 2) + i * 4;
        context.putImageData(image, 0, 0, HEAP32[b], HEAP32[b + 1], HEAP32[b + 2], HEAP32[b + 3]);
      }
    }
    if (firstFrameMs < 0) {
      firstFrameMs = performance.now();
      document.body.classList.remove('loading');
      log('first frame ' + firstFrameMs.toFixed(1) + ' ms');
    }
  }

  function frame() {
    if (stopped) return;
    Module._web_frame();
    requestAnimationFrame(frame);
  }

  // --- pointer: one pointer, window position to stage position (the canvas fills the window)
  function stagePoint(e) {
    var box = canvas.getBoundingClientRect();
    return [(e.clientX - box.left) * canvas.width / box.width, (e.clientY - box.top) * canvas.height / box.height];
  }

  function pointer(type, e) {
    if (!ready) return;
    if (type === 0) {
      if (pointerId !== null) return;
      pointerId = e.pointerId;
      if (canvas.setPointerCapture) { try { canvas.setPointerCapture(e.pointerId); } catch (x) { /* gone */ } }
    } else if (pointerId !== e.pointerId) {
      return;
    }
    e.preventDefault();
    var p = stagePoint(e);
    if (type === 2) pointerId = null;
    // A touch counts as a gesture when it ends, a mouse press when it starts: the page's
    // gesture-only requests (history entry, sound, full screen) go there, and so does the
    // game's own reaction to the tap (window.open of a hint page).
    if (type === 2 || (type === 0 && e.pointerType === 'mouse')) gesture();
    Module._web_pointer(type, p[0], p[1]);
  }

  function gesture() {
    // The back key: a history entry of our own, pushed during a gesture (browsers skip entries
    // pushed without one), caught by popstate.
    if (!backArmed) {
      history.pushState({ morvane: true }, '');
      backArmed = true;
    }
    if (!audio && (window.AudioContext || window.webkitAudioContext))
      audio = new (window.AudioContext || window.webkitAudioContext)();
    if (audio && audio.state === 'suspended') audio.resume();
    if (!screenAsked) {
      screenAsked = true;
      var root = document.documentElement;
      if (root.requestFullscreen && !document.fullscreenElement) {
        root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        }).catch(function () { /* a desktop browser or a refusal: the page works as it is */ });
      }
    }
    if (wantAwake) keepAwake(true);
  }

  // --- sound
  function playSound(path) {
    if (!audio || audio.state !== 'running') return;  // silent until the first touch
    var entry = buffers[path];
    if (!entry) {
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { log('sound: cannot read ' + path); buffers[path] = { bad: true }; return; }
      entry = buffers[path] = { buffer: null, waiting: 1 };
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      audio.decodeAudioData(copy, function (decoded) {
        entry.buffer = decoded;
        for (; entry.waiting > 0; entry.waiting--) start(decoded);
      }, function () { entry.bad = true; log('sound: cannot decode ' + path); });
      return;
    }
    if (entry.bad) return;
    if (!entry.buffer) { entry.waiting++; return; }
    start(entry.buffer);
  }

  function start(buffer) {
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.onended = function () { var i = sources.indexOf(source); if (i >= 0) sources.splice(i, 1); };
    sources.push(source);
    source.start();
  }

  function stopSounds() {
    for (var name in buffers) if (buffers[name].waiting) buffers[name].waiting = 0;
    var all = sources.slice();
    sources.length = 0;
    for (var i = 0; i < all.length; i++) { try { all[i].stop(); } catch (e) { /* ended */ } }
  }

  // --- the screen kept awake while the game asks, where the browser has the Wake Lock
  function keepAwake(on) {
    wantAwake = on;
    if (!('wakeLock' in navigator)) return;
    if (on && !wakeLock && document.visibilityState === 'visible') {
      navigator.wakeLock.request('screen').then(function (lock) {
        wakeLock = lock;
        lock.addEventListener('release', function () { wakeLock = null; });
      }).catch(function () { /* refused (no gesture yet, battery saver) */ });
    } else if (!on && wakeLock) {
      wakeLock.release();
      wakeLock = null;
    }
  }

  function setShown(on) {
    if (!ready || on === shown) return;
    shown = on;
    Module._web_visible(on ? 1 : 0);
    if (on && wantAwake) keepAwake(true);
  }

  function install() {
    canvas = document.getElementById('stage');
    context = canvas.getContext('2d', { alpha: false });
    canvas.addEventListener('pointerdown', function (e) { pointer(0, e); });
    canvas.addEventListener('pointermove', function (e) { pointer(1, e); });
    canvas.addEventListener('pointerup', function (e) { pointer(2, e); });
    canvas.addEventListener('pointercancel', function (e) { pointer(2, e); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    document.addEventListener('visibilitychange', function () { setShown(document.visibilityState === 'visible'); });
    window.addEventListener('pagehide', function () { setShown(false); });
    window.addEventListener('pageshow', function () { if (document.visibilityState === 'visible') setShown(true); });
    window.addEventListener('popstate', function () {
      backArmed = false;  // armed again at the next touch
      if (ready) Module._web_back();
    });
    window.addEventListener('online', function () { if (ready) Module._web_online_changed(); });
    window.addEventListener('offline', function () { if (ready) Module._web_online_changed(); });
  }

  return {
    log: log,
    saved: saved,
    restoreSaves: restoreSaves,
    present: present,
    playSound: playSound,
    stopSounds: stopSounds,
    keepAwake: keepAwake,
    open: function (url, target) { window.open(url, target, 'noopener'); },
    ended: function () { stopped = true; document.body.classList.add('ended'); },
    failed: function (message) {
      stopped = true;
      document.body.classList.remove('loading');
      document.body.classList.add('failed');
      document.getElementById('why').textContent = message;
      log(message);
    },
    install: install,
    run: function () {
      ready = true;
      shown = document.visibilityState === 'visible';
      if (!stopped) requestAnimationFrame(frame);
      if (!shown) Module._web_visible(0);
    },
    firstFrameMs: function () { return firstFrameMs; },
    probe: function (question) { return JSON.parse(Module.ccall('web_probe', 'string', ['string'], [question])); }
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Page.install();
  Page.restoreSaves('/saves');
});
Module.postRun = Module.postRun || [];
Module.postRun.push(function () { Page.run(); });
Module.printErr = function (line) { console.warn('morvane: ' + line); };
