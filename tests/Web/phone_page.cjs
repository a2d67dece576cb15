// The page around the game on a phone: sound locked until the first touch and then fed by
// the game's mixer; the rotate cover in portrait; the browser's back button as the pause
// key; the page hidden and shown (paused, silent, saved); the longest frame while a level
// loads; the time to the main menu. Any console error, page error or failed request fails
// the run. Screenshots and timings go to OUT_DIR.
// Usage: node phone_page.cjs WEB_DIR OUT_DIR
'use strict';
const { Session, sleep, kLandscape, kPortrait } = require('./browser.cjs');

const [webDir, outDir] = process.argv.slice(2);
const s = new Session(webDir, outDir);

// Runs in the page before its scripts: counts the sound callbacks and how many carried
// sound, watches the gaps between display frames, and can pretend the page is hidden.
function probes() {
  window.meter = { calls: 0, loud: 0 };
  const real = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    let handler = null;
    Object.defineProperty(node, 'onaudioprocess', {
      get() { return handler; },
      set(f) {
        handler = f;
        real.set.call(node, f && ((e) => {
          f(e);
          let peak = 0;
          for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
            for (const v of e.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
          ++window.meter.calls;
          if (peak > 1e-4) ++window.meter.loud;
        }));
      },
    });
    return node;
  };
  // Each display frame: the gap since the last one, and how long the page's own work in
  // it took (the game's frame runs in a frame callback); the gap also holds the drawing.
  window.frames = { last: 0, maxGap: 0, maxWork: 0, count: 0 };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((now) => {
    const start = performance.now();
    try {
      callback(now);
    } finally {
      window.frames.maxWork = Math.max(window.frames.maxWork, performance.now() - start);
    }
  });
  // The boot: when the game's first frame ran (its clock started).
  window.boot = {};
  (function tick(now) {
    if (!window.boot.firstFrameMs && typeof Module !== 'undefined' && Module.calledRun &&
        Module.ccall('elves_game_seconds', 'number', [], []) > 0)
      window.boot.firstFrameMs = now;
    if (window.frames.last) window.frames.maxGap = Math.max(window.frames.maxGap, now - window.frames.last);
    window.frames.last = now;
    ++window.frames.count;
    requestAnimationFrame(tick);
  })(0);
  let hidden = false;
  Object.defineProperty(document, 'hidden', { get: () => hidden, configurable: true });
  Object.defineProperty(document, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible'),
                                                       configurable: true });
  window.setHidden = (h) => {
    hidden = h;
    document.dispatchEvent(new Event('visibilitychange'));
  };
}

const meter = (page) => s.ask(page, '({ ...window.meter })');
const audioState = (page) => s.ask(page, 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state');
const coverShown = (page) => s.ask(page, `getComputedStyle(document.getElementById('rotate')).display !== 'none'`);
const canvasSize = (page) => s.ask(page, `[Module.canvas.width, Module.canvas.height]`);

async function waitUntil(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  while (!(await test())) {
    if (Date.now() > end) throw new Error(`${what} within ${seconds} s`);
    await sleep(100);
  }
}

// Game time over `ms` of the clock: unscaled (it stops only when no frames run), or scaled
// (it stops while the game is paused, too).
async function gameTimeOver(page, ms, scaled = false) {
  const clock = () => (scaled ? s.scaledSeconds(page) : s.gameSeconds(page));
  const a = await clock();
  await sleep(ms);
  return (await clock()) - a;
}

// Sound is locked until a touch ends; then the game's mixer fills the buffers.
async function soundUnlock(page) {
  const before = { state: await audioState(page), ...(await meter(page)) };
  if (before.state !== 'suspended' || before.calls !== 0)
    throw new Error(`sound before any touch: ${JSON.stringify(before)} (should be suspended, no callbacks)`);
  const screen = await s.box(page, 'Canvas/UIGameStart');
  await s.touchAt(page, screen.x + 20, screen.y + screen.h - 20);  // a corner with no button
  await waitUntil('sound did not start after the first touch', 5,
                  async () => (await audioState(page)) === 'running' && (await meter(page)).loud > 0);
  s.timings.sound = { before, after: { state: await audioState(page), ...(await meter(page)) } };
}

// Portrait shows the cover over a paused game; landscape hides it and the game lays
// itself out for the page again.
async function rotate(page) {
  const start = await s.box(page, 'Canvas/UIGameStart/StartButton');
  if (await coverShown(page)) throw new Error('the rotate cover shows in landscape');
  await page.setViewport(kPortrait);
  await waitUntil('no rotate cover in portrait', 3, () => coverShown(page));
  await s.waitLog(page, 'In the background', 3);
  const still = await gameTimeOver(page, 600);
  await s.shot(page, 'portrait.png');
  await page.setViewport(kLandscape);
  await waitUntil('the rotate cover stays in landscape', 3, async () => !(await coverShown(page)));
  await s.waitLog(page, 'Back in the foreground', 3);
  await s.gameWait(page, 0.3);
  const size = await canvasSize(page);
  const after = await s.box(page, 'Canvas/UIGameStart/StartButton');
  s.timings.rotate = { gameSecondsUnderCover: still, canvas: size, startButton: [start, after] };
  if (still > 0.05) throw new Error(`game time ran ${still} s under the rotate cover`);
  if (size[0] !== 1688 || size[1] !== 780) throw new Error(`canvas is ${size} after rotating back`);
  if (Math.abs(after.x - start.x) > 1 || Math.abs(after.y - start.y) > 1 || Math.abs(after.w - start.w) > 1)
    throw new Error(`the menu did not lay out as before: ${JSON.stringify([start, after])}`);
  await s.shot(page, 'landscape_again.png');
}

// Into a level, the longest frame gap while its scene loads measured.
async function openLevel(page, level) {
  await s.ask(page, 'window.frames.maxGap = window.frames.maxWork = window.frames.count = 0');
  await s.tap(page, `Canvas/UILevelSelect/Levels/Level${level}`);
  await s.waitFor(page, 'DialogueCanvas/UIDialogue', 15);
  return s.ask(page, '({ ...window.frames })');
}

// The browser's back button, as its toolbar does it: the entry before this one.
async function back(page) {
  const h = await page.cdp.send('Page.getNavigationHistory');
  if (h.currentIndex < 1) throw new Error('nothing to go back to: the back button would leave the game');
  await page.cdp.send('Page.navigateToHistoryEntry', { entryId: h.entries[h.currentIndex - 1].id });
}

// Fails when the HUD's key badges show: they are for a keyboard's key press, and a phone's
// back button is no keyboard.
async function noKeyBadges(page, when) {
  if (await s.box(page, 'HUD/PauseButton/KeyHint')) throw new Error(`key badges show ${when}`);
}

// Back pauses the level as Escape does, back again goes on; the page stays, the HUD works,
// and it shows no keyboard's key badges.
async function backButton(page) {
  await back(page);
  await s.waitFor(page, 'UIRoot/layer3/UIPauseMenu/Panel/ContinueButton', 3);
  const paused = await gameTimeOver(page, 500, true);
  await s.shot(page, 'back_paused.png');
  await noKeyBadges(page, 'after the back button');
  await back(page);
  await waitUntil('the pause menu stays after a second back', 3,
                  async () => !(await s.box(page, 'UIRoot/layer3/UIPauseMenu/Panel/ContinueButton')));
  await s.gameWait(page, 0.3);
  await noKeyBadges(page, 'after the second back');
  if (page.url() !== s.url) throw new Error(`the back button left the game for ${page.url()}`);
  // Still playable: Fei chosen, the joystick walks her.
  await s.tap(page, 'HUD/ElvesList/Slot0');
  await s.gameWait(page, 0.5);
  const fei0 = await s.worldX(page, 'ELVES/Fei');
  const j = await s.waitFor(page, 'joystick', 2);
  const finger = await page.touchscreen.touchStart(j.x + j.w / 2, j.y + j.h / 2);
  await finger.move(j.x + j.w, j.y + j.h / 2);
  await s.gameWait(page, 0.4);
  await finger.end();
  const fei1 = await s.worldX(page, 'ELVES/Fei');
  s.timings.back = { gameSecondsPaused: paused, fei: [fei0, fei1] };
  if (paused > 0.05) throw new Error(`game time ran ${paused} s in the pause menu`);
  if (!(fei1 > fei0 + 0.05)) throw new Error(`the joystick did not walk Fei after the pause (${fei0} -> ${fei1})`);
}

// Hidden: the game stands still and is silent; shown: both come back.
async function hideAndShow(page) {
  await s.ask(page, 'setHidden(true)');
  await s.waitLog(page, 'In the background: game paused, sound muted, settings saved', 3);
  const m0 = await meter(page);
  const ran = await gameTimeOver(page, 800);
  const m1 = await meter(page);
  await s.ask(page, 'setHidden(false)');
  await s.waitLog(page, 'Back in the foreground: game resumed', 3);
  await sleep(800);
  const m2 = await meter(page);
  const resumed = await gameTimeOver(page, 500);
  s.timings.hidden = { gameSecondsHidden: ran, soundHidden: [m0, m1], soundShown: m2, gameSecondsShown: resumed };
  if (ran > 0.05) throw new Error(`game time ran ${ran} s while hidden`);
  if (m1.calls <= m0.calls) throw new Error('no sound callbacks while hidden (the meter cannot tell silence)');
  if (m1.loud - m0.loud > 2) throw new Error(`sound played while hidden (${m1.loud - m0.loud} loud buffers)`);
  if (!(m2.loud > m1.loud)) throw new Error('no sound after the page was shown again');
  if (!(resumed > 0.2)) throw new Error(`game time did not run again after showing (${resumed} s)`);
}

const prefsText = (page) => s.ask(page, `(() => {
  const f = '/libsdl/ElvesStudio/ElvesInTheSun/prefs.json';
  return FS.analyzePath(f).exists ? FS.readFile(f, { encoding: 'utf8' }) : '';
})()`);

s.run(async () => {
  // A fresh phone: the menu, sound locked, then unlocked by a touch.
  const page = await s.open(probes);
  s.timings.toMenuMs = page.toMenuMs;
  // The splash panels take 7.3 s of game time by design; the rest is loading and boot.
  s.timings.toMenu = await s.ask(page, `({ runtimeReadyMs: window.gameStarted,
      firstFrameMs: window.boot.firstFrameMs,
      gameSecondsAtMenu: Module.ccall('elves_game_seconds', 'number', [], []) })`);
  await soundUnlock(page);
  await rotate(page);

  // A level: 0-1 skipped (counted as won), 0-2 played into.
  await s.tap(page, 'Canvas/UIGameStart/StartButton');
  s.timings.loading = { level01: await openLevel(page, 1) };
  await s.throughStory(page);
  await s.gameWait(page, 0.2);
  await s.tap(page, 'HUD/SkipButton');
  s.timings.loading.level02 = await s.ask(page, `new Promise((ok) => {
    window.frames.maxGap = window.frames.maxWork = window.frames.count = 0;
    const t = setInterval(() => { if (Module.ccall('elves_ui_box', 'string', ['string'], ['DialogueCanvas/UIDialogue'])) {
      clearInterval(t); ok({ ...window.frames }); } }, 50);
  })`);
  await s.throughStory(page);
  await s.gameWait(page, 0.5);
  await s.ask(page, 'window.frames.maxGap = window.frames.maxWork = window.frames.count = 0');
  await s.gameWait(page, 1.5);
  s.timings.loading.playingLevel02 = await s.ask(page, '({ ...window.frames })');
  await backButton(page);
  await hideAndShow(page);
  await s.shot(page, 'shown_again.png');

  // A setting changed but not confirmed, then the page hidden and reloaded at once: the
  // background path saved it to browser storage.
  await page.close();
  const menu = await s.open(probes);
  await s.tap(menu, 'Canvas/UIGameStart/SettingsButton');
  await s.tap(menu, 'UIRoot/layer2/UISystemConfig/Panel/MusicRow/Toggle');
  await s.gameWait(menu, 0.3);
  const beforeHide = await prefsText(menu);
  await s.ask(menu, 'setHidden(true)');
  await s.waitLog(menu, 'In the background', 3);
  await menu.reload();
  await s.waitFor(menu, 'Canvas/UIGameStart/StartButton', 60);
  const afterReload = await prefsText(menu);
  s.timings.saved = { beforeHide, afterReload };
  if (!/"Music"\s*:\s*0/.test(afterReload))
    throw new Error(`the music switch did not survive hide + reload: ${afterReload}`);
  await s.tap(menu, 'Canvas/UIGameStart/StartButton');
  await s.waitFor(menu, 'Canvas/UILevelSelect/Levels/Level2', 5);
}, 'phone page: sound unlocked by the first touch, rotate cover, back button pauses, hidden page paused/silent/saved');
