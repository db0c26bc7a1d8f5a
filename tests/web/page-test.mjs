// The browser build in headless Chromium, driven through the DevTools protocol (over
// --remote-debugging-pipe: no packages beyond Node and Debian's chromium). Over 127.0.0.1 it
//   1. runs the seeded campaign script in the page and compares its moves with the desktop's,
//   2. compares the menu on a first visit with the desktop's headless screenshot,
//   3. plays a two-player match by mouse and touch, reloads, and checks the stats survived,
//   4. starts from the defaults on a broken store, and
//   5. downloads the promotion catalogue and its pictures through the browser's fetch, and
//   6. draws over the whole canvas on a phone's screen, where a touch still lands right,
//   7. draws as sharply at 2 and 3 device pixels a point as at 1 (a text's edges measured in
//      screenshots), and lays out in landscape too,
//   8. keeps one store for two tabs, whichever plays first (one plays, the other offers to
//      take over, nothing either saved is lost),
//   9. is installable (manifest, service worker) and starts again with no network, and
//  10. prints the renderer's CPU time over a still menu beside a blank page's (a figure, not a
//      check), and logs a normal match without a console error, and
//  11. saves a match's record as a download and opens it again through the file picker, and
//  12. thinks the master engine's replies in a worker, off the frame.
//
//   node tests/web/page-test.mjs SITE_DIR NOUGHTS_EXE SCRIPTS_DIR SERVE_PY
// NOUGHTS_PAGE_TEST_PICTURES=DIR keeps the sharpness screenshots there.
import {spawn, spawnSync} from 'node:child_process';
import {request} from 'node:http';
import {copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync}
  from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

const [pageDir, noughts, scriptsDir, servePy] = process.argv.slice(2).map((p) => resolve(p));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const work = mkdtempSync(join(tmpdir(), 'noughts-web-test-'));
const children = [];
// Stopped from outside (a ctest timeout, ^C): the browser and the servers go too.
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => {
    for (const child of children) child.kill('SIGKILL');
    rmSync(work, {recursive: true, force: true, maxRetries: 5, retryDelay: 200});
    process.exit(1);
  });
}
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

// The server prints its address on its first line. Each server is another origin, with a
// store of its own.
const servers = new Map();  // address -> server process
function serve(dir) {
  const server = spawn('python3', [servePy, dir, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  children.push(server);
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/(http:\/\/127\.0\.0\.1:\d+\/)\n/);
      if (m) {
        servers.set(m[1], server);
        resolve(m[1]);
      }
    });
    server.once('exit', () => reject(new Error(`the server of ${dir} stopped`)));
  });
}

// One browser, its DevTools protocol on fds 3 (in) and 4 (out), messages ended by NUL.
class Browser {
  constructor() {
    this.proc = spawn('chromium', [
      '--headless=new', '--disable-gpu', '--disable-quic', '--remote-debugging-pipe',
      '--no-first-run', '--no-default-browser-check', '--mute-audio',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      ...(process.getuid() === 0 ? ['--no-sandbox'] : []),
      `--user-data-dir=${join(work, 'profile')}`, 'about:blank',
    ], {stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe']});
    children.push(this.proc);
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = '';
    this.proc.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString();
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const {resolve, reject} = this.pending.get(message.id);
          this.pending.delete(message.id);
          message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
        } else {
          for (const listen of this.listeners) listen(message);
        }
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.proc.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject}));
  }
}

// One tab: its console lines are collected.
class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    this.errors = [];  // the lines logged at the console's error level
    browser.listeners.push((m) => {
      if (m.sessionId === sessionId && m.method === 'Runtime.consoleAPICalled') {
        const line = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.console.push(line);
        if (m.params.type === 'error') this.errors.push(line);
      }
    });
  }

  static async open(browser, width, height, deviceScaleFactor = 1, files = null,
                    mobile = deviceScaleFactor > 1, touch = true) {
    const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await browser.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(browser, sessionId);
    page.targetId = targetId;
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
                    {width, height, deviceScaleFactor, mobile});
    if (touch) {
      await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
    }
    if (files) {
      // The page writes these into its file system before the command line runs.
      await page.send('Page.addScriptToEvaluateOnNewDocument',
                      {source: `self.noughtsFiles = ${JSON.stringify(files)};`});
    }
    return page;
  }

  close() { return this.browser.send('Target.closeTarget', {targetId: this.targetId}); }

  // Runs `source` in every document this tab loads, before the page's own scripts.
  beforeEachLoad(source) { return this.send('Page.addScriptToEvaluateOnNewDocument', {source}); }

  // The tab in front, as a player's hand makes it (a tab behind is hidden, and paused).
  activate() { return this.browser.send('Target.activateTarget', {targetId: this.targetId}); }

  // Whether the page shows that the game plays in another tab.
  elsewhere() {
    return this.eval("getComputedStyle(document.getElementById('elsewhere')).display !== 'none'");
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async eval(expression) {
    const r = await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  }

  async until(what, expression, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      try {
        if (await this.eval(expression)) return true;
      } catch (e) { /* the page is still loading */ }
      await sleep(100);
    }
    throw new Error(`timed out waiting for ${what}`);
  }

  probe(name, arg) {
    const args = arg === undefined ? '[], []' : `['string'], [${JSON.stringify(arg)}]`;
    const type = name === 'active' || name === 'at_rest' ? 'number' : 'string';
    return this.eval(`Module.ccall('noughts_probe_${name}', '${type}', ${args})`);
  }

  // The game on the page, its menu up and nothing moving.
  async ready() {
    await this.until('the menu', "typeof Module === 'object' && Module.calledRun === true && " +
                     "Module.ccall('noughts_probe_active', 'number', ['string'], ['UIMenu']) === 1", 30);
    await this.settle();
  }

  async settle() {
    await sleep(200);
    await this.until('the game at rest',
                     "Module.ccall('noughts_probe_at_rest', 'number', [], []) === 1", 15);
  }

  async escape() {
    for (const type of ['keyDown', 'keyUp']) {
      await this.send('Input.dispatchKeyEvent', {type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27});
    }
    await this.settle();
  }

  // `dy`: that many CSS pixels below the view's centre (above when negative).
  async press(path, how = 'mouse', dy = 0) {
    const at = await this.probe('press_point', path);
    if (at.startsWith('!')) throw new Error(`cannot press ${path}: ${at.slice(1)}`);
    const [x, centreY] = at.split(',').map(Number);
    const y = centreY + dy;
    if (how === 'touch') {
      await this.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
      await this.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    } else {
      // A real mouse moves there first; SDL's buttons carry the last position it moved to.
      await this.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
      for (const type of ['mousePressed', 'mouseReleased']) {
        await this.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
      }
    }
    await this.settle();
  }
}

const MovesOf = (lines) => lines.filter((l) => /play on cell/.test(l));

// The repository's scripts, at /scripts in the page (the site carries none).
function scriptFiles() {
  const files = {};
  for (const entry of readdirSync(scriptsDir, {withFileTypes: true})) {
    if (entry.isFile()) {
      files[`/scripts/${entry.name}`] = readFileSync(join(scriptsDir, entry.name), 'utf8');
    }
  }
  return files;
}

async function seededScriptGivesTheDesktopsMoves(browser) {
  const script = join(scriptsDir, 'campaign-win.txt');
  // The log goes to stderr.
  const run = spawnSync(noughts, ['play', '--headless', '--fast', '--seed', '8', '--script', script],
                        {cwd: work, encoding: 'utf8'});
  check(run.status === 0, 'the seeded script passes on the desktop');
  const desktop = MovesOf(run.stderr.split('\n'));
  const lines = await runInPage(browser, 'play --headless --fast --seed 8 --script /scripts/campaign-win.txt');
  const failed = lines.filter((l) => /^script line \d+:/.test(l));
  check(failed.length === 0, `the seeded script passes in the page${failed.length ? ': ' + failed[0] : ''}`);
  check(lines.errors.length === 0,
        `a campaign match against the computer logs no console error${lines.errors.length ? ': ' + lines.errors[0] : ''}`);
  const browserMoves = MovesOf(lines);
  check(desktop.length > 0 && JSON.stringify(browserMoves) === JSON.stringify(desktop),
        `the seeded script makes the desktop's moves (${desktop.length}: ` +
        `${desktop.map((l) => l.match(/\d+$/)[0]).join(' ')}; page: ` +
        `${browserMoves.map((l) => l.match(/\d+$/)?.[0]).join(' ')})`);
}

// The command line in the page (?args=...): its output lines, once main has returned.
async function runInPage(browser, args) {
  // A desktop browser with a mouse, as the desktop run the scripts are written for.
  const page = await Page.open(browser, 720, 1280, 1, scriptFiles(), false, false);
  await page.send('Page.navigate', {url: `${pageBase}?args=${encodeURIComponent(args)}`});
  const end = Date.now() + 60000;
  while (!page.console.includes('noughts: the run ended') && Date.now() < end) await sleep(100);
  await page.browser.send('Target.closeTarget', {targetId: page.targetId});
  page.console.errors = page.errors;
  return page.console;
}

// Seeded games of the computer's engines against each other: the same results and openings in
// both builds (the random service and the engines agree; the move times naturally differ).
async function arenaAgrees(browser) {
  const args = 'arena --size 6 --link 4 --o easy --x medium --games 12 --seed 5 --json';
  const outcome = (text) => {
    const r = JSON.parse(text);
    delete r.move_us;
    return JSON.stringify(r);
  };
  const desktop = outcome(spawnSync(noughts, args.split(' '), {encoding: 'utf8'}).stdout);
  const page = (await runInPage(browser, args)).find((l) => l.startsWith('{"size"'));
  check(page !== undefined && outcome(page) === desktop,
        `a seeded arena gives the desktop's results and openings (${desktop})`);
}

async function menuLooksLikeTheDesktops(page) {
  const menuScript = join(work, 'menu.txt');
  writeFileSync(menuScript, 'wait 0.6\nscreenshot menu.png\n');
  spawnSync(noughts, ['play', '--headless', '--fast', '--script', menuScript], {cwd: work, stdio: 'ignore'});
  const png = readFileSync(join(work, 'menu.png')).toString('base64');
  // Both pictures on canvases of the desktop's size: the share of pixels that differ clearly,
  // and the mean difference. Text edges differ a little (the desktop shapes with harfbuzz).
  const diff = await page.eval(`(async () => {
    const img = new Image();
    img.src = 'data:image/png;base64,${png}';
    await img.decode();
    const w = img.width, h = img.height;
    const draw = (source) => {
      const c = document.createElement('canvas'); c.width = w; c.height = h;
      const g = c.getContext('2d'); g.drawImage(source, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const a = draw(img), b = draw(document.getElementById('canvas'));
    let clear = 0, total = 0;
    for (let i = 0; i < a.length; i += 4) {
      const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
      total += d;
      if (d > 64) clear++;
    }
    return {w, h, clearShare: clear / (w * h), mean: total / (w * h)};
  })()`);
  check(diff.clearShare < 0.02 && diff.mean < 4,
        `the menu matches the desktop's headless screenshot (${diff.w}x${diff.h}: ` +
        `${(diff.clearShare * 100).toFixed(2)}% of pixels clearly differ, mean difference ${diff.mean.toFixed(2)})`);
}

async function twoPlayerMatch(page) {
  await page.press('UIMenu/TowPlayers');
  await page.press('UITipTowPlayer/Play');
  await page.until('the match', "Module.ccall('noughts_probe_active', 'number', ['string'], ['UIGame']) === 1", 10);
  await page.settle();
  let side = 0;
  while (await page.probe('active', `UIGame/Cell${side}`) === 1) side++;
  side = Math.round(Math.sqrt(side));
  // The first player (by mouse) takes the top row, the second (by touch) the row below, then
  // any cell left, until the match is over.
  const order = [];
  for (let col = 0; col < side; col++) order.push(col, side + col);
  for (let cell = 2 * side; cell < side * side; cell++) order.push(cell);
  const from = page.console.length;
  const over = () => page.console.slice(from).some((l) => /isEnd True/.test(l));
  for (let i = 0; i < order.length && !over(); i++) {
    await page.press(`UIGame/Cell${order[i]}`, i % 2 === 0 ? 'mouse' : 'touch');
  }
  await page.until('the result', "Module.ccall('noughts_probe_active', 'number', ['string'], ['UITipGameScore']) === 1", 10);
  return side;
}

// The promotion server of the desktop's tests as files: the catalogue and two pictures (any
// PNG will do), from another port, as a real server would be another origin.
async function promotionsArriveThroughTheBrowsersFetch(browser) {
  const root = join(work, 'promo');
  const catalogue = '{"show":"true","icon":["icon1.png"],"app":[{"portrait_pic":["poster1.png"],' +
                    '"lanscape_pic":["poster1.png"],"url":"https://example.org/store?id=org.noughts.other",' +
                    '"priority":1,"id":"org.noughts.other"}]}';
  for (const dir of ['conf', 'icon', 'pic']) mkdirSync(join(root, 'remote_config', dir), {recursive: true});
  writeFileSync(join(root, 'remote_config/conf/org.noughts.game.conf'), catalogue);
  for (const file of ['icon/icon1.png', 'pic/poster1.png']) {
    copyFileSync(join(work, 'menu.png'), join(root, 'remote_config', file));
  }
  const promoBase = await serve(root);
  const page = await Page.open(browser, 720, 1280, 1, scriptFiles());
  current = page;
  const args = `play --online-params /scripts/promo-params.json --promo-url ${promoBase}`;
  await page.send('Page.navigate', {url: `${pageBase}?args=${encodeURIComponent(args)}`});
  const arrived = () => page.console.some((l) => l.startsWith(`www.text = ${catalogue.slice(0, 150)}`)) &&
                        page.console.filter((l) => l === 'DownloadAsset www.error = ').length >= 2;
  const end = Date.now() + 20000;
  while (!arrived() && Date.now() < end) await sleep(100);
  const errors = page.console.filter((l) => /Http GET|www.error = ./.test(l));
  if (!arrived()) console.log(page.console.slice(-25).join('\n'));
  check(arrived(), `the promotion catalogue and its pictures arrive through the browser's fetch` +
        `${errors.length ? ': ' + errors[0] : ''}`);
  await page.close();
}

// A page of the origin that is no game (the server's "not found"), to ask the browser about
// the origin's locks and to measure pictures in.
async function originPage(browser, base) {
  const page = await Page.open(browser, 400, 400);
  await page.send('Page.navigate', {url: `${base}no-such-page`});
  await page.until('the page of the origin', "document.readyState === 'complete'", 10);
  return page;
}

// Closes a game's tab and waits until the browser has let go of its store.
async function closeGame(game, origin) {
  await game.close();
  await origin.until('the closed tab to let go of the store',
                     'navigator.locks.query().then((q) => q.held.length === 0)', 10);
}

// Edge strength of a picture of text: the energy-weighted mean of its luminance gradients. An
// edge one pixel wide scores its full contrast, one smeared over k pixels about 1/k of it,
// however long the edges are. `scale` first draws the picture that much larger, smoothed, as
// a browser stretches a canvas drawn at fewer pixels.
function edgeStrength(page, png, scale = 1) {
  return page.eval(`(async () => {
    const img = new Image();
    img.src = 'data:image/png;base64,${png}';
    await img.decode();
    const w = Math.round(img.width * ${scale}), h = Math.round(img.height * ${scale});
    const c = document.createElement('canvas'); c.width = w; c.height = h;
    const g = c.getContext('2d');
    g.imageSmoothingEnabled = true; g.imageSmoothingQuality = 'high';
    g.drawImage(img, 0, 0, w, h);
    const d = g.getImageData(0, 0, w, h).data;
    const lum = (i) => 0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2];
    let sum = 0, squares = 0;
    for (let y = 0; y + 1 < h; y++) {
      for (let x = 0; x + 1 < w; x++) {
        const i = (y * w + x) * 4;
        const m = Math.hypot(lum(i + 4) - lum(i), lum(i + 4 * w) - lum(i));
        sum += m; squares += m * m;
      }
    }
    return {width: img.width, height: img.height, strength: sum > 0 ? squares / sum : 0};
  })()`);
}

// The views a thumb presses on a 390-point phone, at least 44 CSS pixels each way: the buttons,
// lists, and the option switches' reach (larger than their pictures).
async function touchTargetsAreLargeEnough(page) {
  const size = async (path) => (await page.probe('size', path)).split(',').map((v) => Math.round(Number(v)));
  const pressed = {};
  for (const path of ['UIMenu/Levels', 'UIMenu/TowPlayers', 'UIMenu/Options']) pressed[path] = await size(path);
  await page.press('UIMenu/TowPlayers', 'touch');
  for (const path of ['UITipTowPlayer/Play', 'UITipTowPlayer/mDropdowmSize']) pressed[path] = await size(path);
  await page.escape();
  await page.press('UIMenu/Options', 'touch');
  for (const path of ['UITipOptions/ToggleMusic/Reach', 'UITipOptions/ToggleSound/Reach']) pressed[path] = await size(path);
  await page.escape();
  const text = Object.entries(pressed).map(([p, [w, h]]) => `${p} ${w}x${h}`).join(', ');
  check(Object.values(pressed).every(([w, h]) => w >= 44 && h >= 44),
        `buttons, lists and switches take presses at least 44 CSS pixels each way on a phone (${text})`);
}

// A phone's screen at 1, 2 and 3 device pixels a point: the canvas's backing store has the
// device's pixels, the picture covers it, a touch lands where it is drawn, and the text on a
// screenshot is as crisp at 2 and 3 as at 1, where the picture at 1 stretched to that size is
// clearly softer. Then a phone held sideways.
async function sharpAtEveryRatio(browser, base) {
  const origin = await originPage(browser, base);
  const shots = {};
  const keep = process.env.NOUGHTS_PAGE_TEST_PICTURES;
  for (const ratio of [1, 2, 3]) {
    const page = await Page.open(browser, 390, 844, ratio, null, true);
    current = page;
    await page.send('Page.navigate', {url: base});
    await page.ready();
    const store = await page.eval(`(() => {
      const c = document.getElementById('canvas');

      const probe = document.createElement('canvas'); probe.width = c.width; probe.height = c.height;
      const g = probe.getContext('2d'); g.drawImage(c, 0, 0);
      return {w: c.width, h: c.height, corner: Array.from(g.getImageData(c.width - 2, c.height - 2, 1, 1).data)};
    })()`);
    check(store.w === 390 * ratio && store.h === 844 * ratio &&
          store.corner[0] + store.corner[1] + store.corner[2] > 300,
          `at ${ratio} pixels a point the canvas has the device's pixels and the menu covers it ` +
          `(${store.w}x${store.h}, corner ${store.corner})`);
    const [x, y] = (await page.probe('press_point', 'UIMenu/Levels')).split(',').map(Number);
    const clip = {x: Math.round(x - 70), y: Math.round(y - 18), width: 140, height: 36, scale: 1};
    shots[ratio] = (await page.send('Page.captureScreenshot', {format: 'png', clip})).data;
    if (keep) {
      mkdirSync(keep, {recursive: true});
      writeFileSync(join(keep, `levels-at-${ratio}.png`), Buffer.from(shots[ratio], 'base64'));
      const whole = (await page.send('Page.captureScreenshot', {format: 'png'})).data;
      writeFileSync(join(keep, `menu-at-${ratio}.png`), Buffer.from(whole, 'base64'));
    }
    if (ratio === 3) {
      await touchTargetsAreLargeEnough(page);
      await page.press('UIMenu/Levels', 'touch');
      check(await page.probe('active', 'UILevel') === 1, 'a touch on Levels at 3 pixels a point opens the levels');
      // The ratio changes (zoom, another screen), then the phone turns: the canvas follows.
      const canvasIs = (w, h) => `document.getElementById('canvas').width === ${w} && ` +
                                 `document.getElementById('canvas').height === ${h}`;
      await page.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844, deviceScaleFactor: 2, mobile: true});
      // An emulated ratio sends no event of its own; a zoom sends this one.
      await page.eval("window.dispatchEvent(new Event('resize'))");
      await page.until('the canvas at the new ratio', canvasIs(780, 1688), 10);
      await page.send('Emulation.setDeviceMetricsOverride', {width: 844, height: 390, deviceScaleFactor: 2, mobile: true});
      await page.until('the canvas turned', canvasIs(1688, 780), 10);
      await page.settle();
      check(await page.probe('active', 'UILevel') === 1,
            'the canvas follows a change of the pixel ratio and a turn of the phone, and the game goes on');
    }
    await closeGame(page, origin);
  }
  const one = await edgeStrength(origin, shots[1]);
  for (const ratio of [2, 3]) {
    const native = await edgeStrength(origin, shots[ratio]);
    const stretched = await edgeStrength(origin, shots[1], ratio);
    check(native.width === 140 * ratio && native.strength > 0.8 * one.strength &&
          native.strength > 1.4 * stretched.strength,
          `text at ${ratio} pixels a point is as sharp as at 1 (edge strength ${native.strength.toFixed(1)} ` +
          `in ${native.width}x${native.height}; at 1: ${one.strength.toFixed(1)}, stretched from 1: ` +
          `${stretched.strength.toFixed(1)})`);
  }

  const sideways = await Page.open(browser, 844, 390, 2, null, true);
  current = sideways;
  await sideways.send('Page.navigate', {url: base});
  await sideways.ready();
  await sideways.press('UIMenu/Levels', 'touch');
  check(await sideways.probe('active', 'UILevel') === 1, 'held sideways the menu lays out and a touch lands');
  await closeGame(sideways, origin);
  await origin.close();
}

// Two tabs of one origin. The first plays; the second says so and waits; taking over hands the
// store across with what the first saved, and the first then waits; taking back works the same
// the other way. A third tab finds what both saved. `withoutLocks`: as a browser without Web
// Locks (a page over plain HTTP) does it.
async function twoTabsKeepOneStore(browser, base, withoutLocks = false) {
  const origin = await originPage(browser, base);
  const tab = async () => {
    const page = await Page.open(browser, 390, 844, 2, null, true);
    if (withoutLocks) {
      await page.beforeEachLoad("Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});");
    }
    return page;
  };
  const how = withoutLocks ? ' (without Web Locks)' : '';
  const first = await tab();
  current = first;
  await first.send('Page.navigate', {url: base});
  await first.ready();
  await twoPlayerMatch(first);
  await first.until('the write-back', '!Module.noughtsStorage.busy', 10);

  const second = await tab();
  current = second;
  await second.send('Page.navigate', {url: base});
  await second.until('the other tab\'s message', "getComputedStyle(document.getElementById('elsewhere')).display !== 'none'", 20);
  const offer = await second.eval(`(() => {
    const b = document.getElementById('take-over').getBoundingClientRect();
    return {text: document.getElementById('elsewhere-text').textContent, w: b.width, h: b.height,
            started: Module.noughtsStorage.ready};
  })()`);
  check(offer.text === 'The game is open in another tab' && !offer.started && offer.w >= 44 && offer.h >= 44,
        `a second tab says "${offer.text}" and waits, with a button of ${offer.w}x${offer.h} CSS pixels${how}`);

  // The second takes over: it gets the first one's match; the first stops and says so.
  await second.eval("document.getElementById('take-over').click()");
  await second.ready();
  await first.until('the first tab\'s message', "getComputedStyle(document.getElementById('elsewhere')).display !== 'none'", 10);
  check(/"playTimes":1\b/.test(await second.probe('stored', 'DataStatistics')),
        `the tab that took over has the match the first tab played${how}`);
  const musicBefore = await second.probe('stored', 'DataSettingSave');
  const audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";
  await second.press('UIMenu/Options', 'touch');
  await second.until('the music to play', `(${audio}) === 'running'`, 5).catch(() => {});
  const touchedAudio = await second.eval(audio);
  // Above the switch's picture, within its reach.
  await second.press('UITipOptions/ToggleMusic', 'touch', -21);
  const musicAfter = await second.probe('stored', 'DataSettingSave');
  await second.until('the write-back', '!Module.noughtsStorage.busy', 10);
  check(musicAfter !== musicBefore, `the second tab switches the music (${musicBefore} -> ${musicAfter})${how}`);
  if (!withoutLocks) {
    // Touched, the browser's audio runs the music; with the music off and nothing playing it rests.
    await second.until('the audio to rest', `(${audio}) === 'suspended'`, 5).catch(() => {});
    const state = await second.eval(audio);
    check(touchedAudio === 'running' && state === 'suspended',
          `with nothing to play the browser's audio rests (music on: ${touchedAudio}, off: ${state})`);
  }

  // The first takes the game back (a fresh page, reading the store anew).
  current = first;
  await first.activate();
  await first.until('the tab in front', '!document.hidden', 10);
  await first.eval("document.getElementById('take-over').click()");
  await sleep(300);
  await first.ready();
  await second.until('the second tab\'s message', "getComputedStyle(document.getElementById('elsewhere')).display !== 'none'", 10);
  check(await first.probe('stored', 'DataSettingSave') === musicAfter &&
        /"playTimes":1\b/.test(await first.probe('stored', 'DataStatistics')),
        `the first tab takes back the game with the second one's music setting and its own match${how}`);
  await twoPlayerMatch(first);
  await first.until('the write-back', '!Module.noughtsStorage.busy', 10);
  // The second, stopped, must not write its old copy back when it goes.
  await second.close();
  await closeGame(first, origin);

  const third = await tab();
  current = third;
  await third.send('Page.navigate', {url: base});
  await third.ready();
  const stats = await third.probe('stored', 'DataStatistics');
  check(/"playTimes":2\b/.test(stats) && await third.probe('stored', 'DataSettingSave') === musicAfter,
        `a new tab finds both tabs' progress: two matches and the music setting (${stats})${how}`);
  await closeGame(third, origin);
  await origin.close();
}

// Installable (the browser finds the manifest and its icons, the service worker runs) and, after
// the first visit, the game starts with the server gone and the network emulated offline.
async function installableAndOffline(browser) {
  const base = await serve(pageDir);
  const page = await Page.open(browser, 390, 844, 2, null, true);
  current = page;
  await page.send('Page.navigate', {url: base});
  await page.ready();
  const manifest = await page.send('Page.getAppManifest');
  const parsed = JSON.parse(manifest.data || '{}');
  check(manifest.errors.length === 0 && parsed.display === 'standalone' && parsed.icons?.length === 2,
        `the browser finds the manifest (${manifest.url}${manifest.errors.length ? ': ' + JSON.stringify(manifest.errors) : ''})`);
  await page.until('the service worker', 'navigator.serviceWorker.ready.then((r) => r.active.state === "activated")', 20);
  await page.until('the page in the worker\'s care', 'navigator.serviceWorker.controller !== null', 10);
  const installable = await page.send('Page.getInstallabilityErrors');
  check(installable.installabilityErrors.length === 0,
        `the browser would install it${installable.installabilityErrors.length ? ': ' + JSON.stringify(installable.installabilityErrors) : ''}`);
  const favicon = await page.eval("fetch('favicon.ico').then((r) => r.status + ' ' + r.headers.get('content-type'))");
  check(favicon.startsWith('200'), `the page has a favicon (${favicon})`);

  const server = servers.get(base);
  server.kill();
  await new Promise((done) => server.exitCode !== null || server.signalCode !== null ? done() : server.once('exit', done));
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions',
                  {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.send('Page.reload');
  await sleep(300);
  await page.ready();
  check(true, 'with no server and no network the game starts from the service worker\'s copy');
  await page.close();
}

// The renderer's and the GPU process's CPU time, as shares of a core, over `seconds`.
async function cpuShares(browser, seconds) {
  const sample = async () => (await browser.send('SystemInfo.getProcessInfo')).processInfo;
  const before = await sample();
  await sleep(seconds * 1000);
  const after = await sample();
  const shares = {renderer: 0, gpu: 0};
  for (const p of after) {
    const was = before.find((q) => q.id === p.id);
    const kind = p.type === 'renderer' ? 'renderer' : /gpu/i.test(p.type) ? 'gpu' : null;
    if (kind) shares[kind] += (p.cpuTime - (was ? was.cpuTime : 0)) / seconds;
  }
  return shares;
}

// Benchmark (printed, not checked): a still menu beside a blank page, one tab each (the
// processes' CPU times tick in steps of 10 ms: 0.2 % over these 5 s).
async function stillMenuCosts(browser, base) {
  const page = await Page.open(browser, 390, 844, 3, null, true);
  current = page;
  await page.send('Page.navigate', {url: 'about:blank'});
  await sleep(1000);
  const blank = await cpuShares(browser, 5);
  await page.send('Page.navigate', {url: base});
  await page.ready();
  // Past the start's own work: the worker keeping the files, the browser optimising the code.
  await page.eval("navigator.serviceWorker.getRegistration().then((r) => r ? navigator.serviceWorker.ready : null)" +
                  ".then(() => true)");
  await sleep(4000);
  const menu = await cpuShares(browser, 5);
  const pct = (x) => `${(x * 100).toFixed(2)} %`;
  console.log(`benchmark: a still menu costs the renderer ${pct(menu.renderer)} of a core ` +
              `(a blank page ${pct(blank.renderer)}), the GPU process ${pct(menu.gpu)} (blank ${pct(blank.gpu)})`);
  await page.close();
}

// One request to the site's server: status, headers, body length.
function get(base, path, headers = {}) {
  return new Promise((resolve, reject) => {
    const url = new URL(base);
    const req = request({host: url.hostname, port: url.port, path, headers}, (res) => {
      let length = 0;
      res.on('data', (chunk) => { length += chunk.length; });
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, length}));
    });
    req.on('error', reject);
    req.end();
  });
}

// The server sends what a static host would: the compressed copy the browser accepts, ETags
// and 304s, hashed files cached for good and the rest revalidated, nothing outside the site;
// a port asked for and taken is an error, not another port.
async function servedAsAStaticHostWould(base) {
  const wasm = readdirSync(pageDir).find((n) => /^noughts\.[0-9a-f]{12}\.wasm$/.test(n));
  const page = await get(base, '/', {'accept-encoding': 'gzip, deflate, br'});
  const again = await get(base, '/', {'accept-encoding': 'gzip, deflate, br', 'if-none-match': page.headers.etag});
  const code = await get(base, `/${wasm}`, {'accept-encoding': 'gzip'});
  const plain = await get(base, `/${wasm}`);
  const refused = await get(base, `/${wasm}`, {'accept-encoding': 'br;q=0, gzip;q=0'});
  const worker = await get(base, '/sw.js');
  const outside = await Promise.all(['/../../../etc/passwd', '/%2e%2e/%2e%2e/etc/passwd', '/.hidden', '/sw.js.gz/..']
    .map((path) => get(base, path).then((r) => r.status)));
  check(page.status === 200 && page.headers['content-encoding'] === 'br' &&
        page.headers['cache-control'] === 'no-cache' && page.headers.vary === 'Accept-Encoding' &&
        again.status === 304 &&
        code.headers['content-encoding'] === 'gzip' && code.headers['content-type'] === 'application/wasm' &&
        /immutable/.test(code.headers['cache-control']) &&
        plain.headers['content-encoding'] === undefined && plain.length === readFileSync(join(pageDir, wasm)).length &&
        refused.headers['content-encoding'] === undefined &&
        worker.headers['cache-control'] === 'no-cache' && outside.every((s) => s === 404),
        `the site is served as a static host would (page ${page.status} ${page.headers['content-encoding']}, ` +
        `again ${again.status}, ${wasm} ${code.headers['content-encoding']} ${code.length} of ${plain.length} bytes, ` +
        `outside the site ${outside.join(' ')})`);
  const port = new URL(base).port;
  const taken = spawnSync('python3', [servePy, pageDir, port], {encoding: 'utf8', timeout: 10000});
  check(taken.status !== 0 && taken.stderr.includes(`port ${port}`),
        `a port asked for and taken is an error (${taken.stderr.trim()})`);
}

let current = null;
let pageBase = '';  // the page under test, for its console on failure

// The gaps between the page's frames from now on: the longest, and how many came late.
function watchFrames(page) {
  return page.eval(`(() => {
    window.noughtsGaps = {last: performance.now(), longest: 0, frames: 0, late: 0};
    const watch = (now) => {
      const g = window.noughtsGaps;
      g.longest = Math.max(g.longest, now - g.last);
      if (now - g.last > 20) g.late++;
      g.last = now;
      g.frames++;
      if (!g.stop) requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  })()`);
}

function framesWatched(page) {
  return page.eval('(() => { window.noughtsGaps.stop = true; return window.noughtsGaps; })()');
}

// The result's review saves the match as a download, and Open SGF on the recent matches hands
// the browser's file picker that file back: it opens in the review. A file that is not a record,
// and one over the size a record may have (not read at all), each say why in one line. The
// review judges in a worker, off the frame: the longest gap between frames while it judges is
// a figure printed, not a check.
async function recordsThroughTheBrowser(page, side) {
  const downloads = join(work, 'downloads');
  mkdirSync(downloads, {recursive: true});
  const done = new Map();  // guid -> state
  let suggested = '';
  page.browser.listeners.push((m) => {
    if (m.method === 'Browser.downloadWillBegin') suggested = m.params.suggestedFilename;
    if (m.method === 'Browser.downloadProgress') done.set(m.params.guid, m.params.state);
  });
  await page.browser.send('Browser.setDownloadBehavior',
                          {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
  await watchFrames(page);
  await page.press('UITipGameScore/Review');
  await page.until('the review', "Module.ccall('noughts_probe_active', 'number', ['string'], ['UIReview']) === 1", 10);
  await page.until('the judging', "Module.ccall('noughts_probe_active', 'number', ['string'], ['UIReview/mProgress']) === 0", 120);
  const gaps = await framesWatched(page);
  console.log(`figure: the review of a ${side}x${side} match opened and judged with its longest frame gap ` +
              `${gaps.longest.toFixed(1)} ms, ${gaps.late} of ${gaps.frames} frames later than 20 ms`);
  await page.press('UIReview/Export');
  const end = Date.now() + 10000;
  while (![...done.values()].includes('completed') && Date.now() < end) await sleep(100);
  let record = '';
  try { record = readFileSync(join(downloads, suggested), 'utf8'); } catch (e) { /* checked below */ }
  check(/^noughts-\d{4}-\d\d-\d\d-\d{6}\.sgf$/.test(suggested) && record.startsWith('(;FF[4]GM[4]') &&
        record.includes(`SZ[${side}]`),
        `Save SGF in the review downloads the record (${suggested}: ${record.slice(0, 40)}...)`);
  await page.escape();
  await page.press('UITipGameScore/BackToMenu');
  await page.press('UIMenu/RecentMatches');

  await page.send('Page.setInterceptFileChooserDialog', {enabled: true});
  const bad = join(work, 'bad.sgf');
  writeFileSync(bad, 'not a record at all');
  const huge = join(work, 'huge.sgf');
  writeFileSync(huge, '(;GM[4]SZ[9]C[' + 'x'.repeat(2 << 20));
  const choose = async (file) => {
    const opened = new Promise((resolve) => page.browser.listeners.push((m) => {
      if (m.sessionId === page.sessionId && m.method === 'Page.fileChooserOpened') resolve(m.params);
    }));
    await page.press('UIRecentMatches/OpenRecord');
    const chooser = await Promise.race([opened, sleep(5000).then(() => null)]);
    if (!chooser) return false;
    await page.send('DOM.setFileInputFiles', {files: [file], backendNodeId: chooser.backendNodeId});
    await sleep(300);
    await page.settle();
    return true;
  };
  for (const [file, says] of [[bad, 'not an SGF record'], [huge, 'larger than the 1048576 bytes']]) {
    const from = page.console.length;
    const chosen = await choose(file);
    const line = page.console.slice(from).find((l) => /UIRecentMatches: .* cannot be reviewed: /.test(l)) || '';
    check(chosen && line.includes(says) && await page.probe('active', 'UIRecentMatches') === 1 &&
          await page.probe('active', 'UIReview') === 0,
          `a picked file that is no record says why in one line and opens nothing (${line})`);
  }
  // This review judges without a worker (a page that cannot make one): on the frame.
  await page.eval('window.Worker = undefined');
  const from = page.console.length;
  const chosen = await choose(join(downloads, suggested));
  await page.until('the picked record\'s review', "Module.ccall('noughts_probe_active', 'number', ['string'], ['UIReview']) === 1", 10).catch(() => {});
  check(chosen && await page.probe('active', 'UIReview') === 1 &&
        page.console.slice(from).some((l) => l.includes(`UIRecentMatches: reviewing ${suggested}`)),
        'Open SGF takes the downloaded record through the file picker into the review');
  await page.send('Page.setInterceptFileChooserDialog', {enabled: false});
  await page.until('the judging', "Module.ccall('noughts_probe_active', 'number', ['string'], ['UIReview/mProgress']) === 0", 120);
  check(page.console.slice(from).some((l) => /the page gives no worker; the review judges on the frame/.test(l)) &&
        page.console.slice(from).some((l) => /^Review: (Move|No turning|[OX] was)/.test(l)),
        'without a worker the review judges on the frame and comes to its end');
  await page.escape();
  await page.escape();
}

// The master engine's reply on 9x9 is thought in the page's worker: it lands while the frames
// run on (the longest gap is a figure, not a check), and the log says where it was thought.
async function masterThinksInTheWorker(browser) {
  const page = await Page.open(browser, 720, 1280);
  await page.send('Page.navigate',
                  {url: `${pageBase}?args=${encodeURIComponent('play --level 9,5,4,2 --seed 3')}`});
  await page.until('the match against the master engine', "typeof Module === 'object' && Module.calledRun === true && " +
                   "Module.ccall('noughts_probe_active', 'number', ['string'], ['UIGame']) === 1", 30);
  await page.until('the computer\'s opening', 'true', 1).then(() => sleep(1500));
  await watchFrames(page);
  let replies = 0;
  for (const cell of [0, 80, 8]) {  // corners: far from the computer's opening in the centre
    const from = page.console.length;
    await page.press(`UIGame/Cell${cell}`);
    const end = Date.now() + 15000;
    while (!page.console.slice(from).some((l) => /^WorkerEngine move = /.test(l)) && Date.now() < end) {
      await sleep(50);
    }
    if (page.console.slice(from).some((l) => /^WorkerEngine move = /.test(l))) replies++;
    await sleep(300);
  }
  // The hint's longer search goes to the same worker.
  const hintFrom = page.console.length;
  await page.press('UIGame/Hint');
  const hintEnd = Date.now() + 30000;
  const hinted = () => page.console.slice(hintFrom).some((l) => /^Hint cell = \d+, /.test(l));
  while (!hinted() && Date.now() < hintEnd) await sleep(50);
  const gaps = await framesWatched(page);
  console.log(`figure: three master replies and a hint on 9x9 thought in the worker, the longest ` +
              `frame gap ${gaps.longest.toFixed(1)} ms, ${gaps.late} of ${gaps.frames} frames later than 20 ms`);
  check(replies === 3 && !page.console.some((l) => /WorkerEngine: the page gives no worker/.test(l)),
        `the master engine's replies are thought in the page's worker (${replies} of 3)`);
  check(hinted() && page.console.slice(hintFrom).some((l) => l === 'HintWorker: the hint was searched in the worker'),
        'the hint is searched in the page\'s worker and shown');
  check(page.errors.length === 0, `a match against the master engine logs no console error${page.errors.length ? ': ' + page.errors[0] : ''}`);
  await page.close();
}

async function main() {
  const base = await serve(pageDir);
  pageBase = base;
  const browser = new Browser();
  await seededScriptGivesTheDesktopsMoves(browser);
  await arenaAgrees(browser);

  const page = await Page.open(browser, 720, 1280);
  current = page;
  await page.send('Page.navigate', {url: base});
  await page.ready();
  check(await page.probe('stored', 'DataStatistics') === '', 'a first visit starts from the defaults');
  await menuLooksLikeTheDesktops(page);

  const side = await twoPlayerMatch(page);
  const stats = await page.probe('stored', 'DataStatistics');
  check(/"playTimes":1\b/.test(stats), `a two-player match on ${side}x${side}, by mouse and touch, counts in the stats (${stats})`);
  check(page.errors.length === 0, `a normal match logs no console error${page.errors.length ? ': ' + page.errors[0] : ''}`);
  await recordsThroughTheBrowser(page, side);
  await page.until('the write-back', '!Module.noughtsStorage.busy', 10);

  await page.send('Page.reload', {ignoreCache: true});
  await sleep(300);
  await page.ready();
  check(await page.probe('stored', 'DataStatistics') === stats, 'the stats survive a reload');
  const problems = page.console.filter((l) => /WebStorage:|Prefs: /.test(l));
  check(problems.length === 0, `no storage problems logged${problems.length ? ': ' + problems[0] : ''}`);

  // A store the browser kept broken: the game starts from the defaults, as on the desktop.
  await page.eval(`(() => {
    const dir = '/home/web_user/.local/share/noughts/';
    FS.writeFile(dir + 'prefs.sqlite3', 'not a database, not at all'.repeat(200));
    for (const journal of ['prefs.sqlite3-wal', 'prefs.sqlite3-shm']) {
      try { FS.unlink(dir + journal); } catch (e) {}
    }
    Module.noughtsStorage.save();
  })()`);
  await page.until('the write-back', '!Module.noughtsStorage.busy', 10);
  await page.send('Page.reload', {ignoreCache: true});
  await sleep(300);
  await page.ready();
  check(page.console.some((l) => /Prefs: the unreadable settings store was moved to/.test(l)) &&
        await page.probe('stored', 'DataStatistics') === '',
        'a broken store in the browser is moved aside and the game starts from the defaults');

  // A page cannot leave: Leave on the quit prompt keeps the game, on its menu.
  await page.escape();
  const prompted = await page.probe('active', 'UIQuitWindow') === 1;
  await page.press('UIQuitWindow/uiExitBtn');
  check(prompted && await page.probe('active', 'UIQuitWindow') === 0 &&
        await page.probe('active', 'UIMenu') === 1 && await page.eval("document.getElementById('status').textContent") === '',
        'Leave on the quit prompt returns to the menu');
  await page.close();

  await promotionsArriveThroughTheBrowsersFetch(browser);
  await masterThinksInTheWorker(browser);
  await phonePages(browser);
}

async function phonePages(browser) {
  await servedAsAStaticHostWould(pageBase);
  await sharpAtEveryRatio(browser, await serve(pageDir));
  await twoTabsKeepOneStore(browser, await serve(pageDir));
  await twoTabsKeepOneStore(browser, await serve(pageDir), true);
  await installableAndOffline(browser);
  await stillMenuCosts(browser, await serve(pageDir));
}

try {
  // NOUGHTS_PAGE_TEST_ONLY=phone: only the phone's pages (a quicker round while working on
  // them); =bench: only the still menu's CPU figure (of any build's page, an older one too).
  const only = process.env.NOUGHTS_PAGE_TEST_ONLY;
  if (only === 'phone') {
    await serve(pageDir).then((base) => { pageBase = base; });
    await phonePages(new Browser());
  } else if (only === 'bench') {
    await stillMenuCosts(new Browser(), await serve(pageDir));
  } else {
    await main();
  }
} catch (e) {
  check(false, e.message);
  if (current) console.log('the page\'s last lines:\n  ' + current.console.slice(-15).join('\n  '));
} finally {
  // Each child gone before its files are: the browser writes its profile until it exits.
  await Promise.all(children.map((child) => new Promise((done) => {
    if (child.exitCode !== null || child.signalCode !== null) return done();
    child.once('exit', done);
    child.kill();
  })));
  try {
    rmSync(work, {recursive: true, force: true, maxRetries: 5, retryDelay: 200});
  } catch (e) {
    console.log(`could not remove ${work}: ${e.message}`);  // the browser's last helpers
  }
}
process.exit(failures === 0 ? 0 : 1);
