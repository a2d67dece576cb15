// Plays the browser build like a phone player: boots to the main menu, plays level 0-1 to
// the win with touches only, reloads and finds the level after it open. Any console error,
// page error or failed request fails the run. Screenshots and timings go to OUT_DIR.
// Usage: node phone_play.cjs WEB_DIR OUT_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [webDir, outDir] = process.argv.slice(2);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const problems = [];
const timings = {};
let current = null;  // the page in play, for a screenshot when a step fails

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(webDir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(webDir)) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Waits `seconds` of game time: a slow software-rendered browser runs fewer, capped frames,
// so the game's clock can fall behind the wall clock.
async function gameWait(page, seconds) {
  const now = () => page.evaluate(() => Module.ccall('elves_game_seconds', 'number', [], []));
  const end = (await now()) + seconds;
  while ((await now()) < end) await sleep(20);
}

async function box(page, target) {
  return page.evaluate((t) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    const text = t === 'joystick' ? Module.ccall('elves_joystick_box', 'string', [], [])
                                  : Module.ccall('elves_ui_box', 'string', ['string'], [t]);
    return text ? JSON.parse(text) : null;
  }, target);
}

async function waitFor(page, target, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const b = await box(page, target);
    if (b && b.w > 0) return b;
    await sleep(100);
  }
  throw new Error(`${target} did not appear within ${seconds} s`);
}

async function waitLog(page, text, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await page.evaluate((t) => Module.ccall('elves_log_contains', 'number', ['string'], [t]), text))
      return;
    await sleep(100);
  }
  throw new Error(`no log line "${text}" within ${seconds} s`);
}

// A finger's tap: down, a few frames, up, as a player's thumb does.
async function touchAt(page, x, y) {
  const finger = await page.touchscreen.touchStart(x, y);
  await sleep(80);
  await finger.end();
}

async function tap(page, target, seconds = 5) {
  const b = await waitFor(page, target, seconds);
  console.log(`tap ${target} at (${Math.round(b.x + b.w / 2)}, ${Math.round(b.y + b.h / 2)})`);
  await touchAt(page, b.x + b.w / 2, b.y + b.h / 2);
  return b;
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(outDir, name) });
}

// Frame intervals the page sees over `ms` while the level runs.
async function frameTimes(page, ms) {
  return page.evaluate((ms) => new Promise((ok) => {
    const gaps = [];
    let last = performance.now();
    const end = last + ms;
    function frame(now) {
      gaps.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(frame);
      else {
        gaps.sort((a, b) => a - b);
        ok({ frames: gaps.length, meanMs: gaps.reduce((a, b) => a + b, 0) / gaps.length,
             p95Ms: gaps[Math.floor(gaps.length * 0.95)] });
      }
    }
    requestAnimationFrame(frame);
  }), ms);
}

async function open(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true,
                           deviceScaleFactor: 2, isLandscape: true });
  page.on('console', (m) => {
    fs.appendFileSync(path.join(outDir, 'console.log'), `${m.type()}: ${m.text()}\n`);
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  const start = Date.now();
  current = page;
  await page.goto(url);
  await waitFor(page, 'Canvas/UIGameStart/StartButton', 60);
  return { page, toMenuMs: Date.now() - start };
}

async function playLevel01(page) {
  const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  await tap(page, 'Canvas/UIGameStart/StartButton');
  // Browsers hold sound back until a gesture; the first tap must start it.
  await sleep(300);
  const audioAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  timings.audio = { beforeFirstTap: audioBefore, afterFirstTap: audioAfter };
  if (audioAfter !== 'running') throw new Error(`sound is ${audioAfter} after the first tap`);
  await tap(page, 'Canvas/UILevelSelect/Levels/Level1');
  // The story: a tap on the dialogue moves it on, until the level's start window shows.
  await waitFor(page, 'DialogueCanvas/UIDialogue', 15);
  await shot(page, 'story.png');
  const end = Date.now() + 30000;
  while (!(await box(page, 'UIRoot/layer3/UILevelStart/Panel/StartButton'))) {
    if (Date.now() > end) throw new Error('the story did not end within 30 s of taps');
    const d = await box(page, 'DialogueCanvas/UIDialogue');
    if (d) await touchAt(page, d.x + d.w / 2, d.y + d.h / 2);
    await sleep(1200);
  }
  await gameWait(page, 0.6);
  await tap(page, 'UIRoot/layer3/UILevelStart/Panel/StartButton');
  await gameWait(page, 0.3);
  await tap(page, 'HUD/ElvesList/Slot0');
  await gameWait(page, 0.5);
  await tap(page, 'HUD/PossessButton');
  await waitLog(page, '剩余附身次数:5', 3);
  await gameWait(page, 0.8);
  await shot(page, 'possessed.png');
  timings.level = await frameTimes(page, 2000);
  console.log('frame times on level 0-1: ' + JSON.stringify(timings.level));
  // The shirt into the sun: a finger holds the joystick right until the shirt is under
  // the sun, then lets go, as a player watching would.
  const worldX = async (p) =>
    parseFloat(await page.evaluate((q) => Module.ccall('elves_world_x', 'string', ['string'], [q]), p));
  const sunX = await worldX('Suns/Sun0');
  const j = await waitFor(page, 'joystick', 2);
  const cx = j.x + j.w / 2, cy = j.y + j.h / 2;
  const finger = await page.touchscreen.touchStart(cx, cy);
  for (let i = 1; i <= 5; ++i) {
    await finger.move(cx + (j.w / 2) * (i / 5), cy);
    await sleep(16);
  }
  const giveUp = Date.now() + 10000;
  while (!((await worldX('Clothes/Shirt0')) >= sunX - 0.3)) {
    if (Date.now() > giveUp) throw new Error('the shirt did not reach the sun within 10 s');
    await sleep(10);
  }
  await finger.end();
  await waitLog(page, '任务完成！', 25);
  await sleep(1500);
  await shot(page, 'won.png');
}

(async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'elves-chromium-'));
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root cannot sandbox
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                           userDataDir, args });
  let failed = null;
  try {
    const first = await open(browser, url);
    timings.toMenuMs = first.toMenuMs;
    await shot(first.page, 'menu.png');
    await playLevel01(first.page);
    await first.page.close();

    // Progress outlives the page: after a reload the next level is open.
    const again = await open(browser, url);
    timings.toMenuAfterReloadMs = again.toMenuMs;
    await tap(again.page, 'Canvas/UIGameStart/StartButton');
    await waitFor(again.page, 'Canvas/UILevelSelect/Levels/Level2', 5);
    await sleep(500);
    await shot(again.page, 'select_after_reload.png');
    await again.page.close();
  } catch (e) {
    failed = e.message;
    if (current) {
      await current.screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
      const dump = await current.evaluate(() => Module.ccall('elves_dump', 'number', ['string'], ['/failure.json']) &&
                                           FS.readFile('/failure.json', { encoding: 'utf8' })).catch(() => null);
      if (dump) fs.writeFileSync(path.join(outDir, 'failure.json'), dump);
    }
  }
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
  fs.writeFileSync(path.join(outDir, 'timings.json'), JSON.stringify(timings, null, 2) + '\n');
  console.log('timings: ' + JSON.stringify(timings));
  if (failed) problems.unshift(failed);
  if (problems.length) {
    for (const p of problems) console.error('FAILED: ' + p);
    process.exit(1);
  }
  console.log('phone play: menu, level 0-1 won by touch, progress kept after a reload');
})();
