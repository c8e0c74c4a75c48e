// The page around the game: loads it, keeps its saves in IndexedDB, makes the canvas behave as a phone
// game's screen (full screen and landscape on the first tap, no scrolling, zooming, selecting or long-press
// menu, sound unlocked by a tap), tells the game when the page is hidden or shown, and offers a few hooks
// for tests and for looking (window.ferngrit).
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const statusLine = document.getElementById('status');
  const meterBox = document.getElementById('meter');
  // The folders the game keeps: its data (ferngrit.db, analytics) and its settings. The log stays in memory.
  const keptFolders = ['/home/web_user/.local/share/ferngrit', '/home/web_user/.config/ferngrit'];

  const saves = {loaded: false, flushes: 0, failures: 0, lastError: null, running: false, again: false,
                 waiting: []};

  function setStatus(text) {
    statusLine.textContent = text || '';
    statusLine.hidden = !text;
  }

  // Copies the kept folders to IndexedDB. One copy at a time; asking while one runs makes one more after
  // it, so the last committed write always gets copied.
  function flushSaves() {
    return new Promise((resolve) => {
      saves.waiting.push(resolve);
      if (!saves.loaded) return;  // the first load ends with a copy anyway
      if (saves.running) {
        saves.again = true;
        return;
      }
      runFlush();
    });
  }

  function runFlush() {
    saves.running = true;
    const done = saves.waiting.splice(0);
    Module.FS.syncfs(false, (error) => {
      saves.running = false;
      if (error) {
        saves.failures++;
        saves.lastError = String(error);
        console.error('ferngrit: the saves could not be copied to IndexedDB:', error);
      } else {
        saves.flushes++;
      }
      done.forEach((resolve) => resolve(!error));
      if (saves.again || saves.waiting.length) {
        saves.again = false;
        runFlush();
      }
    });
  }

  function loadSaves() {
    const FS = Module.FS;
    for (const folder of keptFolders) {
      FS.mkdirTree(folder);
      FS.mount(FS.filesystems.IDBFS, {}, folder);
    }
    Module.addRunDependency('ferngrit-saves');
    FS.syncfs(true, (error) => {
      if (error) {
        saves.lastError = String(error);
        console.error('ferngrit: the saves could not be read from IndexedDB:', error);
      }
      saves.loaded = true;
      Module.removeRunDependency('ferngrit-saves');
      if (saves.waiting.length) runFlush();
    });
  }

  let hidden = document.hidden;
  function tellVisibility(nowHidden) {
    if (nowHidden === hidden || !Module._ferngrit_page_hidden || !ferngrit.running) return;
    hidden = nowHidden;
    Module._ferngrit_page_hidden(nowHidden ? 1 : 0);
    if (nowHidden) flushSaves();
  }
  document.addEventListener('visibilitychange', () => tellVisibility(document.hidden));
  window.addEventListener('pagehide', () => tellVisibility(true));
  window.addEventListener('pageshow', () => tellVisibility(document.hidden));
  document.addEventListener('freeze', () => tellVisibility(true));

  // Sound may only start after a tap: a touchstart does not count as one, a touchend or click does.
  function unlockSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running') context.resume().catch(() => {});
  }

  let firstTapDone = false;
  function firstTap() {
    if (firstTapDone) return;
    firstTapDone = true;
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement && !ferngrit.standalone()) {
      root.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
        .catch(() => {});
    }
    // Saves may be dropped when the browser runs short of room, unless the site is allowed to keep them.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((granted) => { ferngrit.persistentStorage = granted; }).catch(() => {});
    }
  }

  function onTapEnd() {
    unlockSound();
    firstTap();
  }
  document.addEventListener('touchend', onTapEnd, {passive: true});
  document.addEventListener('click', onTapEnd, {passive: true});
  document.addEventListener('keyup', unlockSound, {passive: true});

  // The page itself never scrolls, zooms, selects or opens a menu.
  const stop = (event) => event.preventDefault();
  document.addEventListener('touchmove', stop, {passive: false});
  document.addEventListener('gesturestart', stop, {passive: false});
  document.addEventListener('dblclick', stop, {passive: false});
  document.addEventListener('contextmenu', stop);
  document.addEventListener('selectstart', stop);
  document.addEventListener('wheel', (event) => { if (event.ctrlKey) event.preventDefault(); }, {passive: false});

  function text(pointer) {
    return pointer ? Module.UTF8ToString(pointer) : '';
  }
  function call(name, arg) {
    if (!ferngrit.running) return null;
    if (arg === undefined) return JSON.parse(text(Module['_' + name]()));
    const size = Module.lengthBytesUTF8(arg) + 1;
    const buffer = Module._malloc(size);
    try {
      Module.stringToUTF8(arg, buffer, size);
      return JSON.parse(text(Module['_' + name](buffer)));
    } finally {
      Module._free(buffer);
    }
  }

  const ferngrit = window.ferngrit = {
    running: false,
    persistentStorage: null,
    saves,
    // The same JSON as --dump-state (parsed).
    dumpState: () => call('ferngrit_dump_state'),
    // The page's frame meter: time between frames and time of the frame's work, over the last 300 frames.
    frameStats: () => call('ferngrit_frame_stats'),
    // The centre of a widget of an open screen in CSS pixels of the page, or null.
    widgetCenter(path) {
      const at = call('ferngrit_widget_center', path);
      if (!at) return null;
      const box = canvas.getBoundingClientRect();
      return {x: box.left + at[0] / at[2] * box.width, y: box.top + (at[3] - at[1]) / at[3] * box.height};
    },
    flushSaves,
    standalone: () => window.matchMedia('(display-mode: fullscreen)').matches ||
                      window.matchMedia('(display-mode: standalone)').matches,
    soundState: () => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'),
  };

  const Module = window.Module = {
    canvas,
    arguments: [],
    preRun: [loadSaves],
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    setStatus: (line) => {
      // "Downloading data... (1234/5678)" while the data package comes in.
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(line || '');
      setStatus(m ? 'Loading… ' + Math.round(100 * m[1] / m[2]) + '%' : (line ? 'Loading…' : ''));
    },
    ferngritFlushSaves: () => { flushSaves(); },
    // Called by the game right before its first frame.
    ferngritReady: () => {
      ferngrit.running = true;
      setStatus('');
      if (document.hidden) tellVisibility(true);
    },
    onAbort: (what) => setStatus('Ferngrit stopped: ' + what),
  };
  window.addEventListener('error', (event) => {
    if (!ferngrit.running) setStatus('Ferngrit could not start: ' + event.message);
  });

  if (/[?&]meter\b/.test(location.search)) {
    meterBox.hidden = false;
    setInterval(() => {
      const s = ferngrit.frameStats();
      if (!s) return;
      meterBox.textContent = 'frame ' + s.intervalMs.mean.toFixed(1) + ' ms (p95 ' + s.intervalMs.p95.toFixed(1) +
        ')\nwork  ' + s.workMs.mean.toFixed(1) + ' ms (p95 ' + s.workMs.p95.toFixed(1) + ')';
    }, 500);
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('ferngrit: no offline copy:', error));
    });
  }
})();
