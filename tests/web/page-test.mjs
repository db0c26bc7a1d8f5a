// The browser build in headless Chromium, driven through the DevTools protocol (over
// --remote-debugging-pipe: no packages beyond Node and Debian's chromium). Over 127.0.0.1 it
//   1. runs the seeded campaign script in the page and compares its moves with the desktop's,
//   2. compares the menu on a first visit with the desktop's headless screenshot,
//   3. plays a two-player match by mouse and touch, reloads, and checks the stats survived,
//   4. starts from the defaults on a broken store, and
//   5. downloads the promotion catalogue and its pictures through the browser's fetch, and
//   6. draws over the whole canvas on a phone's screen, where a touch still lands right.
//
//   node tests/web/page-test.mjs PAGE_DIR NOUGHTS_EXE SCRIPTS_DIR SERVE_PY
import {spawn, spawnSync} from 'node:child_process';
import {copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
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

// The server prints its address on its first line.
function serve(dir) {
  const server = spawn('python3', [servePy, dir, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  children.push(server);
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = out.match(/(http:\/\/127\.0\.0\.1:\d+\/)\n/);
      if (m) resolve(m[1]);
    });
    server.once('exit', () => reject(new Error(`the server of ${dir} stopped`)));
  });
}

// One browser, its DevTools protocol on fds 3 (in) and 4 (out), messages ended by NUL.
class Browser {
  constructor() {
    this.proc = spawn('chromium', [
      '--headless=new', '--no-sandbox', '--disable-gpu', '--remote-debugging-pipe',
      '--no-first-run', '--no-default-browser-check', '--mute-audio',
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
    browser.listeners.push((m) => {
      if (m.sessionId === sessionId && m.method === 'Runtime.consoleAPICalled') {
        this.console.push(m.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      }
    });
  }

  static async open(browser, width, height, deviceScaleFactor = 1) {
    const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await browser.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(browser, sessionId);
    page.targetId = targetId;
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
                    {width, height, deviceScaleFactor, mobile: deviceScaleFactor > 1});
    await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
    return page;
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

  async press(path, how = 'mouse') {
    const at = await this.probe('press_point', path);
    if (at.startsWith('!')) throw new Error(`cannot press ${path}: ${at.slice(1)}`);
    const [x, y] = at.split(',').map(Number);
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
  const browserMoves = MovesOf(lines);
  check(desktop.length > 0 && JSON.stringify(browserMoves) === JSON.stringify(desktop),
        `the seeded script makes the desktop's moves (${desktop.length}: ` +
        `${desktop.map((l) => l.match(/\d+$/)[0]).join(' ')}; page: ` +
        `${browserMoves.map((l) => l.match(/\d+$/)?.[0]).join(' ')})`);
}

// The command line in the page (?args=...): its output lines, once main has returned.
async function runInPage(browser, args) {
  const page = await Page.open(browser, 720, 1280);
  await page.send('Page.navigate', {url: `${pageBase}?args=${encodeURIComponent(args)}`});
  const end = Date.now() + 60000;
  while (!page.console.includes('noughts: the run ended') && Date.now() < end) await sleep(100);
  await page.browser.send('Target.closeTarget', {targetId: page.targetId});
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
  const over = () => page.console.some((l) => /isEnd True/.test(l));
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
  const page = await Page.open(browser, 720, 1280);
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
}

// A phone's screen (several pixels to a CSS pixel): the picture covers the whole canvas, and a
// touch lands where it is drawn.
async function phoneScreen(browser) {
  const page = await Page.open(browser, 390, 844, 2.5);
  current = page;
  await page.send('Page.navigate', {url: pageBase});
  await page.ready();
  const corner = await page.eval(`(() => {
    const c = document.getElementById('canvas');
    const probe = document.createElement('canvas'); probe.width = c.width; probe.height = c.height;
    const g = probe.getContext('2d'); g.drawImage(c, 0, 0);
    return Array.from(g.getImageData(c.width - 2, c.height - 2, 1, 1).data);
  })()`);
  check(corner[0] + corner[1] + corner[2] > 300, `the menu covers the canvas at 2.5 pixels a point (corner ${corner})`);
  await page.press('UIMenu/Levels', 'touch');
  check(await page.probe('active', 'UILevel') === 1, 'a touch on Levels opens the levels there');
}

let current = null;
let pageBase = '';  // the page under test, for its console on failure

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

  await promotionsArriveThroughTheBrowsersFetch(browser);
  await phoneScreen(browser);
}

try {
  await main();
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
