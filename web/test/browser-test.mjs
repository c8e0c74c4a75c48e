// The browser test of the web build: serves build/web/site on 127.0.0.1, drives headless chromium over the
// DevTools protocol (node's own WebSocket) with touch emulation at a phone's size, and plays:
//   menu -> Start by a real tap -> level 1, walking with a held stick while a second finger jumps ->
//   the backpack -> back to the menu -> a sandbox, left through the pause screen (which saves it) ->
//   reload: the same record and the saved sandbox come back -> network off, reload: the game still starts.
//
//   node --experimental-websocket web/test/browser-test.mjs SITE_DIR OUT_DIR [--figures]
//
// --figures also measures the first menu frame and the page's frame meter at 1280x720 (sandbox, level 1).
// Screenshots go to OUT_DIR. Exit code 0 when every check passed.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const [siteArg, outDir] = process.argv.slice(2);
const siteDir = siteArg && path.resolve(siteArg);
const figures = process.argv.includes('--figures');
if (!siteArg || !outDir) {
  console.error('usage: browser-test.mjs SITE_DIR OUT_DIR [--figures]');
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
  return ok;
}

// --- the site, served as a web server would (types the browser insists on) ------------------------------
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png', '.txt': 'text/plain',
               '.webmanifest': 'application/manifest+json'};
const server = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://x');
  let file = path.join(siteDir, decodeURIComponent(url.pathname));
  if (file !== siteDir && !file.startsWith(siteDir + path.sep)) { res.writeHead(403); res.end(); return; }
  if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
  fs.readFile(file, (error, body) => {
    if (error) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache'});
    res.end(body);
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const site = `http://127.0.0.1:${server.address().port}/`;

// --- chromium -------------------------------------------------------------------------------------------
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ferngrit-chromium-'));
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
               '--remote-debugging-port=0', '--autoplay-policy=user-gesture-required', '--lang=en-US',
               '--window-size=844,390', 'about:blank'];
if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');  // root has no sandbox
const chromium = spawn(process.env.CHROMIUM || 'chromium', flags, {stdio: ['ignore', 'ignore', 'pipe']});
const browserUrl = await new Promise((resolve, reject) => {
  let text = '';
  const timer = setTimeout(() => reject(new Error('chromium did not start: ' + text)), 30000);
  chromium.stderr.on('data', (chunk) => {
    text += chunk;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
    if (m) { clearTimeout(timer); resolve(m[1]); }
  });
});
async function cleanUp() {
  const exited = new Promise((resolve) => chromium.once('exit', resolve));
  chromium.kill();
  await Promise.race([exited, sleep(5000)]);
  server.close();
  // Chromium's helper processes may still write into the profile for a moment after it exits: a folder
  // that will not go is left behind with one line, never a failed run.
  for (let attempt = 0; ; ++attempt) {
    try {
      fs.rmSync(profile, {recursive: true, force: true, maxRetries: 5, retryDelay: 200});
      break;
    } catch (e) {
      if (attempt >= 4) {
        console.log(`note: could not remove ${profile}: ${e.code}`);
        break;
      }
      await sleep(1000);
    }
  }
}

// --- the DevTools protocol, one page session ----------------------------------------------------------------
class Session {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.pending.has(message.id)) {
        const {resolve, reject} = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(message.error.message)); else resolve(message.result);
      } else if (message.method) {
        this.listeners.forEach((listener) => listener(message));
      }
    });
  }
  static async open(url) {
    const socket = new WebSocket(url);
    await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
    return new Session(socket);
  }
  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({id, method, params}));
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject}));
  }
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  }
}

const port = new URL(browserUrl).port;
const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
const page = await Session.open(targets.find((t) => t.type === 'page').webSocketDebuggerUrl);
page.listeners.push((m) => {
  if (m.method !== 'Runtime.consoleAPICalled') return;
  const line = m.params.args.map((a) => a.value ?? a.description).join(' ');
  // The game's log comes as console warnings: only its warnings and errors are shown.
  if (m.params.type === 'error' || /\] \[(warning|error|critical)\]/.test(line)) console.log('  page:', line);
  if (m.method === 'Runtime.exceptionThrown') console.log('  page exception:', m.params.exceptionDetails.text,
                                                         m.params.exceptionDetails.exception?.description || '');
});
await page.send('Runtime.enable');
await page.send('Page.enable');

async function phone(width, height, scale, mobile) {
  await page.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: scale, mobile,
    screenOrientation: {type: 'landscapePrimary', angle: 90}});
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: mobile, maxTouchPoints: 5});
}
const state = () => page.eval('window.ferngrit && ferngrit.running ? ferngrit.dumpState() : null');
async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    let s = null;
    try { s = await state(); } catch (error) { /* the page is loading */ }
    if (s && test(s)) return s;
    if (Date.now() > end) { check(false, what, 'not within ' + seconds + ' s'); return s; }
    await sleep(50);
  }
}
const menuOpen = (s) => s.launcher?.allProgramLoadDone && (s.screens?.open || []).includes('UI_Menu');
async function open(url) {
  await page.send('Page.navigate', {url});
  const started = Date.now();
  const s = await waitFor('the main menu opens', menuOpen, 90);
  return {state: s, ms: await page.eval('performance.now()'), wallMs: Date.now() - started};
}
async function shot(name) {
  const r = await page.send('Page.captureScreenshot', {format: 'png'});
  fs.writeFileSync(path.join(outDir, name), Buffer.from(r.data, 'base64'));
}
async function center(widget) {
  const at = await page.eval(`ferngrit.widgetCenter(${JSON.stringify(widget)})`);
  if (!at) throw new Error('no widget ' + widget);
  return at;
}
// Touches: `points` is the whole list of fingers down after the event, as the protocol wants it.
const touch = (type, points) => page.send('Input.dispatchTouchEvent', {type, touchPoints: points});
async function tap(widget) {
  const at = await center(widget);
  await touch('touchStart', [{x: at.x, y: at.y, id: 0}]);
  await sleep(60);
  await touch('touchEnd', []);
  await sleep(100);
}
async function click(widget) {
  const at = await center(widget);
  await page.send('Input.dispatchMouseEvent', {type: 'mousePressed', x: at.x, y: at.y, button: 'left', clickCount: 1});
  await sleep(60);
  await page.send('Input.dispatchMouseEvent', {type: 'mouseReleased', x: at.x, y: at.y, button: 'left', clickCount: 1});
  await sleep(100);
}
async function frames(n) {
  await page.eval(`new Promise((resolve) => { let k = ${n}; const f = () => (--k > 0 ? requestAnimationFrame(f) : resolve()); requestAnimationFrame(f); })`);
}
// Taps the pause button until the pause screen is open: the same spot first closes an advert (its close
// button) and then the sandbox tips, as a player would. Then resumes when asked, for a clear picture.
async function pauseThrough(resume) {
  for (let i = 0; i < 5; i++) {
    await tap('UI_GameProcessing/pauseButton');
    await frames(10);
    if ((await state()).screens.open.includes('UI_GamePause')) break;
  }
  check((await state()).screens.open.includes('UI_GamePause'), 'the pause screen opens');
  if (resume) {
    await tap('UI_GamePause/continueButton');
    await frames(30);
  }
}

try {
  // A phone held sideways: 844 x 390 CSS pixels at three device pixels each.
  await phone(844, 390, 3, true);
  const first = await open(site);
  console.log(`first menu frame at ${first.ms.toFixed(0)} ms after navigation (${first.wallMs} ms wall)`);
  check(first.state.record && first.state.record.level === 1, 'a first start', JSON.stringify(first.state.record?.level));
  const canvas = await page.eval('[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]');
  check(canvas[0] === 844 * 3 && canvas[1] === 390 * 3, 'the canvas fills the viewport in device pixels', canvas.join(' x '));
  await frames(30);
  await shot('menu.png');
  const soundBefore = await page.eval('ferngrit.soundState()');

  // Start, by a real tap.
  await tap('UI_Menu/startButton');
  let s = await waitFor('a level starts', (x) => x.game.state === 'Processing' && !x.game.isSandBox, 20);
  const soundAfter = await page.eval('ferngrit.soundState()');
  check(soundAfter === 'running' || soundAfter === 'none', 'the tap unlocked the sound', `${soundBefore} -> ${soundAfter}`);
  await frames(60);
  // A first level starts with the guide: it is skipped, so that the hero takes every control.
  s = await state();
  if (s.screens.open.includes('UI_GuideMenu')) {
    await shot('level1-guide.png');
    await tap('UI_GuideMenu/skipButton');
    await frames(20);
    s = await state();
    console.log('  after skipping the guide:', s.screens.open.join(', '));
  }

  // Walk right with the stick held by one finger; a second finger taps jump meanwhile.
  s = await state();
  const x0 = s.hero.x, y0 = s.hero.y;
  const stick = await center('UI_GameProcessing/myJoystickBG');
  const jump = await center('UI_GameProcessing/jumpButton');
  await touch('touchStart', [{x: stick.x, y: stick.y, id: 1}]);
  for (let dx = 10; dx <= 60; dx += 10) { await touch('touchMove', [{x: stick.x + dx, y: stick.y, id: 1}]); await sleep(16); }
  await frames(30);
  const held = [{x: stick.x + 60, y: stick.y, id: 1}];
  await touch('touchStart', [...held, {x: jump.x, y: jump.y, id: 2}]);
  await frames(4);
  await touch('touchEnd', held);
  let top = -Infinity;
  for (let i = 0; i < 12; i++) { await frames(3); top = Math.max(top, (await state()).hero.y); }
  await frames(30);
  s = await state();
  await touch('touchEnd', []);
  check(s.hero.x > x0 + 1, 'the held stick walked the hero right', `${x0.toFixed(2)} -> ${s.hero.x.toFixed(2)}`);
  check(top > y0 + 0.5, 'the second finger made the hero jump while walking', `y ${y0.toFixed(2)}, top ${top.toFixed(2)}`);
  await frames(30);
  await shot('level1.png');

  // The backpack, and back.
  await tap('UI_GameProcessing/openPackButton');
  s = await waitFor('the backpack opens', (x) => x.screens.open.includes('UI_Packer'), 10);
  await frames(20);
  await shot('backpack.png');
  await tap('UI_Packer/closeButton');
  await waitFor('the backpack closes', (x) => !x.screens.open.includes('UI_Packer'), 10);

  // To the menu, then a sandbox, left through the pause screen: that saves the world.
  await pauseThrough(false);
  await tap('UI_GamePause/quitButton');
  await waitFor('back at the menu', (x) => x.game.state === 'NotStarted' && x.screens.open.includes('UI_Menu'), 10);
  await tap('UI_Menu/sandBoxButton');
  await waitFor('the sandbox treasure offer opens', (x) => x.screens.open.includes('UI_SandBoxTreasureMenu'), 10);
  await tap('UI_SandBoxTreasureMenu/backButton');
  s = await waitFor('a sandbox starts', (x) => x.game.state === 'Processing' && x.game.isSandBox, 30);
  await frames(180);
  await pauseThrough(true);
  await shot('sandbox.png');
  const sandbox = await state();

  // The page hidden (another app in front): the background notice pauses and saves; shown again, resumes.
  const setHidden = (hidden) => page.eval(`Object.defineProperty(document, 'hidden', {value: ${hidden}, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'))`);
  const flushes = await page.eval('ferngrit.saves.flushes');
  await setHidden(true);
  await sleep(300);
  const away = await state();
  check(away.audio.paused && (await page.eval('ferngrit.saves.flushes')) > flushes,
        'hiding the page paused the game and saved', `sound paused ${away.audio.paused}`);
  await setHidden(false);
  await frames(10);
  check(!(await state()).audio.paused, 'showing the page again resumed the game');
  await pauseThrough(false);
  await tap('UI_GamePause/quitButton');
  const before = await waitFor('the sandbox is left for the menu', (x) => x.game.state === 'NotStarted', 10);
  check(await page.eval('ferngrit.flushSaves()'), 'the saves reached IndexedDB');

  // Reload: the same player and the saved world.
  const again = await open(site);
  check(again.state.record.createTime === before.record.createTime, 'the record came back after a reload',
        again.state.record.createTime);
  await tap('UI_Menu/loadSandBoxButton');
  s = await waitFor('the saved sandbox continues', (x) => x.game.state === 'Processing' && x.game.isSandBox, 30);
  await frames(30);
  check(Math.abs(s.world.blocks - sandbox.world.blocks) <= 2, 'the sandbox came back',
        `${sandbox.world.blocks} blocks saved, ${s.world.blocks} loaded`);
  check(await page.eval('!!navigator.serviceWorker.controller'), 'the service worker controls the page');

  // A second visit with no network.
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  const offline = await open(site);
  check(menuOpen(offline.state), 'the game starts with the network off');
  await tap('UI_Menu/startButton');
  await waitFor('and a level plays offline', (x) => x.game.state === 'Processing', 20);
  await page.send('Network.emulateNetworkConditions', {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});

  if (figures) {
    // The page's own frame meter at 1280 x 720, a desktop-sized page (one device pixel each).
    await phone(1280, 720, 1, false);
    const m = await open(site + '?meter');
    console.log(`figure: first menu frame ${m.ms.toFixed(0)} ms after navigation (served from the worker's cache)`);
    for (const [name, widget] of [['level 1', 'UI_Menu/startButton'], ['sandbox', 'UI_Menu/loadSandBoxButton']]) {
      await open(site + '?meter');
      await click(widget);
      await waitFor(name + ' starts', (x) => x.game.state === 'Processing', 30);
      await frames(180);
      await pauseThrough(true);
      await frames(400);
      const f = await page.eval('ferngrit.frameStats()');
      console.log(`figure: ${name} at 1280x720: frame ${f.intervalMs.mean.toFixed(1)} ms (p95 ${f.intervalMs.p95.toFixed(1)}), ` +
                  `work ${f.workMs.mean.toFixed(1)} ms (p95 ${f.workMs.p95.toFixed(1)}) over ${f.frames} frames`);
      await shot(`meter-${name.replace(' ', '')}.png`);
    }
  }
} catch (error) {
  check(false, 'the test ran to its end', error.stack || String(error));
} finally {
  await cleanUp();
}
console.log(failures ? `${failures} checks failed` : 'every check passed');
process.exit(failures ? 1 : 0);
