// What the browser tests share: a small local web server for build/web, headless Chromium
// with a phone's touch screen, the game's read-only bridge (where a UI element is, the game
// clock, the log), real touches, and a record of every console error, page error or failed
// request. Every question to the page goes through DevTools without a user gesture, so the
// test itself never unlocks the browser's sound: only its touches can.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// A landscape phone: 844x390 CSS pixels at twice the density, touch only.
const kLandscape = { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 2,
                     isLandscape: true };
const kPortrait = { ...kLandscape, width: 390, height: 844, isLandscape: false };

class Session {
  constructor(webDir, outDir) {
    this.webDir = webDir;
    this.outDir = outDir;
    this.problems = [];
    this.timings = {};
    this.page = null;  // the page in play, for a screenshot when a step fails
  }

  async start() {
    this.server = http.createServer((req, res) => {
      const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      const file = path.join(this.webDir, name === '/' ? 'index.html' : name);
      if (!file.startsWith(path.resolve(this.webDir)) || !fs.existsSync(file)) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      fs.createReadStream(file).pipe(res);
    });
    await new Promise((ok) => this.server.listen(0, '127.0.0.1', ok));
    this.url = `http://127.0.0.1:${this.server.address().port}/`;
    this.userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'elves-chromium-'));
    // Chromium's default: sound waits for the page's first user activation, as on a phone.
    const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader',
                  '--autoplay-policy=document-user-activation-required'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root cannot sandbox
    this.browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                            userDataDir: this.userDataDir, args });
  }

  /// Opens the game in a new page (same profile, so the same browser storage) and waits for
  /// the main menu's Start button. `beforeLoad` runs in the page before its own scripts.
  async open(beforeLoad) {
    const page = await this.browser.newPage();
    await page.setViewport(kLandscape);
    page.on('console', (m) => {
      fs.appendFileSync(path.join(this.outDir, 'console.log'), `${m.type()}: ${m.text()}\n`);
      if (m.type() === 'error') this.problems.push(`console error: ${m.text()}`);
    });
    page.on('pageerror', (e) => this.problems.push(`page error: ${e.message}`));
    page.on('requestfailed', (r) => this.problems.push(`request failed: ${r.url()}`));
    page.on('response', (r) => {
      if (r.status() >= 400) this.problems.push(`HTTP ${r.status()}: ${r.url()}`);
    });
    page.cdp = await page.createCDPSession();
    if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
    this.page = page;
    const start = Date.now();
    await page.goto(this.url);
    await this.waitFor(page, 'Canvas/UIGameStart/StartButton', 60);
    page.toMenuMs = Date.now() - start;
    return page;
  }

  /// The value of `expression` in the page, asked without a user gesture.
  async ask(page, expression) {
    const r = await page.cdp.send('Runtime.evaluate',
                                  { expression, returnByValue: true, awaitPromise: true, userGesture: false });
    if (r.exceptionDetails) throw new Error(`in the page: ${r.exceptionDetails.exception?.description || expression}`);
    return r.result.value;
  }

  async call(page, name, returns, args = []) {
    const types = JSON.stringify(args.map((a) => (typeof a === 'number' ? 'number' : 'string')));
    return this.ask(page, `(typeof Module !== 'undefined' && Module.calledRun) ?
        Module.ccall(${JSON.stringify(name)}, '${returns}', ${types}, ${JSON.stringify(args)}) : null`);
  }

  /// The page box (CSS pixels) of a UI element by path, or of the joystick; null when hidden.
  async box(page, target) {
    const text = target === 'joystick' ? await this.call(page, 'elves_joystick_box', 'string')
                                       : await this.call(page, 'elves_ui_box', 'string', [target]);
    return text ? JSON.parse(text) : null;
  }

  async waitFor(page, target, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const b = await this.box(page, target);
      if (b && b.w > 0) return b;
      await sleep(100);
    }
    throw new Error(`${target} did not appear within ${seconds} s`);
  }

  /// Waits until the UI element at `target` is gone (hidden, destroyed or of no size).
  async waitGone(page, target, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const b = await this.box(page, target);
      if (!b || !(b.w > 0)) return;
      await sleep(50);
    }
    throw new Error(`${target} was still there after ${seconds} s`);
  }

  /// A reflected field of the first `type` component of the active object at `objectPath`
  /// (as the state dump writes it), or null when there is none.
  async field(page, objectPath, type, name) {
    const text = await this.call(page, 'elves_field', 'string', [objectPath, type, name]);
    return text ? JSON.parse(text) : null;
  }

  async logHas(page, text) {
    return (await this.call(page, 'elves_log_contains', 'number', [text])) === 1;
  }

  async waitLog(page, text, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await this.logHas(page, text)) return;
      await sleep(100);
    }
    throw new Error(`no log line "${text}" within ${seconds} s`);
  }

  /// Waits for a log line over `seconds` of scaled game time, what the game's own timers
  /// count (a loaded machine's long frames give less of it than the clock), but at most
  /// four times that on the clock.
  async waitLogInGame(page, text, seconds) {
    const wallEnd = Date.now() + 4 * seconds * 1000;
    const end = (await this.scaledSeconds(page)) + seconds;
    while (Date.now() < wallEnd && (await this.scaledSeconds(page)) < end) {
      if (await this.logHas(page, text)) return;
      await sleep(100);
    }
    if (await this.logHas(page, text)) return;
    throw new Error(`no log line "${text}" within ${seconds} s of game time`);
  }

  async gameSeconds(page) {
    return this.call(page, 'elves_game_seconds', 'number');
  }

  /// Scaled game time: it stands still while the game is paused.
  async scaledSeconds(page) {
    return this.call(page, 'elves_scaled_seconds', 'number');
  }

  /// Waits `seconds` of game time: a slow software-rendered browser runs fewer, capped
  /// frames, so the game's clock can fall behind the wall clock.
  async gameWait(page, seconds) {
    const end = (await this.gameSeconds(page)) + seconds;
    while ((await this.gameSeconds(page)) < end) await sleep(20);
  }

  /// World x of an active object, or null when it is inactive or missing.
  async worldX(page, objectPath) {
    const text = await this.call(page, 'elves_world_x', 'string', [objectPath]);
    return text ? parseFloat(text) : null;
  }

  /// A finger's tap: down, a few frames, up, as a player's thumb does.
  async touchAt(page, x, y) {
    const finger = await page.touchscreen.touchStart(x, y);
    await sleep(80);
    await finger.end();
  }

  async tap(page, target, seconds = 5) {
    const b = await this.waitFor(page, target, seconds);
    console.log(`tap ${target} at (${Math.round(b.x + b.w / 2)}, ${Math.round(b.y + b.h / 2)})`);
    await this.touchAt(page, b.x + b.w / 2, b.y + b.h / 2);
    return b;
  }

  /// The story before a level: a tap on the dialogue moves it on, until the start window
  /// shows; then the start window's button.
  async throughStory(page, shotName) {
    await this.waitFor(page, 'DialogueCanvas/UIDialogue', 15);
    if (shotName) await this.shot(page, shotName);
    const end = Date.now() + 30000;
    while (!(await this.box(page, 'UIRoot/layer3/UILevelStart/Panel/StartButton'))) {
      if (Date.now() > end) throw new Error('the story did not end within 30 s of taps');
      const d = await this.box(page, 'DialogueCanvas/UIDialogue');
      if (d) await this.touchAt(page, d.x + d.w / 2, d.y + d.h / 2);
      await sleep(1200);
    }
    await this.gameWait(page, 0.6);
    await this.tap(page, 'UIRoot/layer3/UILevelStart/Panel/StartButton');
  }

  async shot(page, name) {
    await page.screenshot({ path: path.join(this.outDir, name) });
  }

  /// Writes a screenshot and the game's state dump of the page in play after a failure.
  async recordFailure() {
    const page = this.page;
    if (!page || page.isClosed()) return;
    await page.screenshot({ path: path.join(this.outDir, 'failure.png') }).catch(() => {});
    const dump = await this.ask(page, `Module.ccall('elves_dump', 'number', ['string'], ['/failure.json']) &&
                                       FS.readFile('/failure.json', { encoding: 'utf8' })`).catch(() => null);
    if (dump) fs.writeFileSync(path.join(this.outDir, 'failure.json'), dump);
  }

  /// Runs `steps`, then closes everything, writes timings.json and exits 1 on any problem.
  async run(steps, done) {
    let failed = null;
    try {
      await this.start();
      await steps(this);
    } catch (e) {
      failed = e.stack || e.message;
      await this.recordFailure();
    }
    if (this.browser) await this.browser.close();
    if (this.server) this.server.close();
    if (this.userDataDir) fs.rmSync(this.userDataDir, { recursive: true, force: true });
    fs.writeFileSync(path.join(this.outDir, 'timings.json'), JSON.stringify(this.timings, null, 2) + '\n');
    console.log('timings: ' + JSON.stringify(this.timings));
    if (failed) this.problems.unshift(failed);
    if (this.problems.length) {
      for (const p of this.problems) console.error('FAILED: ' + p);
      process.exit(1);
    }
    console.log(done);
  }
}

module.exports = { Session, sleep, kLandscape, kPortrait };
