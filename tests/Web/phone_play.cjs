// Plays the browser build like a phone player: boots to the main menu, plays level 0-1 with
// its tutorial to the win with touches only, reloads and finds the level after it open,
// then plays into level 0-2 with two fingers at once: one holds the joystick while the
// other taps the possess button. Any console error, page error or failed request fails
// the run. Screenshots and timings go to OUT_DIR.
// Usage: node phone_play.cjs WEB_DIR OUT_DIR
'use strict';
const { Session, sleep } = require('./browser.cjs');

const [webDir, outDir] = process.argv.slice(2);
const s = new Session(webDir, outDir);

// The tutorial's "tap to continue": a tap on the dimmed screen beside its dialogue box.
async function guideNext(page) {
  const screen = await s.box(page, 'GuideCanvas/Guide');
  const d = await s.box(page, 'GuideCanvas/GuideDialogue');
  if (!screen) throw new Error('no tutorial to tap on');
  const left = d && d.x + d.w / 2 > screen.x + screen.w / 2;
  await s.touchAt(page, screen.x + screen.w * (left ? 0.08 : 0.92), screen.y + screen.h * 0.5);
}

// A finger on the joystick pushed to `side` (-1 left, 1 right; a fraction pushes it part of
// the way, for a slower walk) and held; returns the finger.
async function holdJoystick(page, side) {
  const j = await s.waitFor(page, 'joystick', 2);
  const cx = j.x + j.w / 2, cy = j.y + j.h / 2;
  const finger = await page.touchscreen.touchStart(cx, cy);
  for (let i = 1; i <= 5; ++i) {
    await finger.move(cx + side * (j.w / 2) * (i / 5), cy);
    await sleep(16);
  }
  return finger;
}

// Each question to the page takes a while on a loaded machine, so a walk that stops when
// something happens goes at part speed (it then ends near where it happened).
const kCareful = 0.5;

async function holdUntil(page, side, what, seconds, done) {
  const finger = await holdJoystick(page, side);
  const giveUp = Date.now() + seconds * 1000;
  while (!(await done())) {
    if (Date.now() > giveUp) {
      await finger.end();
      throw new Error(`${what} within ${seconds} s of holding the joystick`);
    }
    await sleep(10);
  }
  await finger.end();
}

async function playLevel01(page) {
  await s.tap(page, 'Canvas/UIGameStart/StartButton');
  await s.tap(page, 'Canvas/UILevelSelect/Levels/Level1');
  await s.throughStory(page, 'story.png');
  // The tutorial: the portrait, the joystick and the possess button, one after another.
  await s.waitFor(page, 'GuideCanvas/GuideDialogue', 5);
  await s.gameWait(page, 2);
  await guideNext(page);
  await s.gameWait(page, 1);
  await s.tap(page, 'HUD/ElvesList/Slot0');
  await s.gameWait(page, 1);
  await s.tap(page, 'joystick');
  await s.gameWait(page, 1);
  await s.tap(page, 'HUD/PossessButton');
  await s.gameWait(page, 0.5);
  await guideNext(page);
  await s.gameWait(page, 1);
  await s.shot(page, 'tutorial_options.png');
  await s.tap(page, 'GuideCanvas/GuideDialogue/Options/GuideOption1');
  await s.gameWait(page, 0.5);
  await guideNext(page);
  await s.gameWait(page, 1);
  // Fei to the shirt: the possess step opens when she gets there. The box just closed fades
  // out first (over game time, which long frames cut short of the clock): a new box counts.
  const guideShows = async () => !!(await s.box(page, 'GuideCanvas/GuideDialogue'));
  await s.waitGone(page, 'GuideCanvas/GuideDialogue', 10);
  await holdUntil(page, -kCareful, 'the possess step did not open', 20, guideShows);
  await s.gameWait(page, 1.5);
  await s.tap(page, 'HUD/PossessButton');
  await s.waitLog(page, '剩余附身次数:5', 3);
  await s.gameWait(page, 1);
  await s.shot(page, 'possessed.png');
  await guideNext(page);
  await s.gameWait(page, 0.5);
  await guideNext(page);
  await s.gameWait(page, 1);
  s.timings.levelFrames = await frameTimes(page, 2000);
  console.log('frame times on level 0-1: ' + JSON.stringify(s.timings.levelFrames));
  // The shirt towards the sun: the sun-gain step opens when it first gets sunlight.
  await s.waitGone(page, 'GuideCanvas/GuideDialogue', 10);
  await holdUntil(page, kCareful, 'the sun step did not open', 20, guideShows);
  const litX = await s.worldX(page, 'Clothes/Shirt0');
  await s.gameWait(page, 1.5);
  for (const wait of [0.4, 0.4, 0.6]) {
    await guideNext(page);
    await s.gameWait(page, wait);
  }
  await s.tap(page, 'GuideCanvas/GuideDialogue/Options/GuideOption1');
  for (const wait of [0.4, 1]) {
    await s.gameWait(page, wait);
    await guideNext(page);
  }
  await s.gameWait(page, 1);
  // The rest of the way, as a player watching would: the shirt well into the light, and
  // back into it whenever it is not, until it is dry.
  await s.waitGone(page, 'GuideCanvas/GuideDialogue', 10);
  await dryInTheSun(page, 'Clothes/Shirt0', litX, 60);
  await sleep(1500);
  await s.shot(page, 'won.png');
}

// Keeps the possessed `piece` in the sunlight until the level is won, in short pushes at
// part speed while fewer of its check points are lit than its drying needs (with some to
// spare): on the way it goes while more get lit, back when fewer do, and back to where it
// was lit most (at first `litX`, where it first got light) when it has left the light.
async function dryInTheSun(page, piece, litX, gameSeconds) {
  const lit = () => s.field(page, piece, 'ClothesControl', 'LegacyNum');
  const needed = (await s.field(page, piece, 'ClothesControl', 'checkPointsThreshold')) + 4;
  const end = (await s.scaledSeconds(page)) + gameSeconds;
  let side = 1, last = await lit(), best = Math.max(last, 1), bestX = litX, pushes = 0;
  while (!(await s.logHas(page, '任务完成！'))) {
    if ((await s.scaledSeconds(page)) > end)
      throw new Error(`${piece} was not dry within ${gameSeconds} s of game time (${last} points lit)`);
    const now = await lit();
    if (now >= needed) {
      await sleep(100);
      continue;
    }
    const x = await s.worldX(page, piece);
    if (now === 0 && best > 0) side = x < bestX ? 1 : -1;
    else if (now < last) side = -side;
    if (now > best) [best, bestX] = [now, x];
    last = now;
    const finger = await holdJoystick(page, side * kCareful * 0.6);
    await s.gameWait(page, 0.1);
    await finger.end();
    await s.gameWait(page, 0.2);  // it comes to rest
    ++pushes;
  }
  s.timings.dryInTheSun = { pushes, lit: await lit(), x: await s.worldX(page, piece) };
}

// Two fingers at once in level 0-2, Fei already inside the shirt: the first pushes the
// joystick right and keeps it there; the second taps the possess button. Fei comes out of
// the moving shirt and, the first finger never lifted, walks on to the right.
async function holdAndTap(page) {
  await s.tap(page, 'HUD/ElvesList/Slot0');
  await s.gameWait(page, 0.5);
  await s.tap(page, 'HUD/PossessButton');
  await s.waitLog(page, '剩余附身次数:5', 3);
  await s.gameWait(page, 0.8);
  const shirt0 = await s.worldX(page, 'Clothes/Shirt0');
  if ((await s.worldX(page, 'ELVES/Fei')) !== null) throw new Error('Fei is not inside the shirt');
  const first = await holdJoystick(page, 1);
  await s.gameWait(page, 0.3);
  const shirt1 = await s.worldX(page, 'Clothes/Shirt0');
  if (!(shirt1 > shirt0 + 0.05)) throw new Error(`the held joystick did not move the shirt (${shirt0} -> ${shirt1})`);
  const b = await s.waitFor(page, 'HUD/PossessButton', 1);
  const second = await page.touchscreen.touchStart(b.x + b.w / 2, b.y + b.h / 2);
  await sleep(80);
  await second.end();
  await s.gameWait(page, 0.8);
  const fei1 = await s.worldX(page, 'ELVES/Fei');
  if (fei1 === null) throw new Error('the second finger\'s tap on the possess button did not bring Fei out');
  await s.shot(page, 'two_fingers.png');
  await s.gameWait(page, 0.4);
  const fei2 = await s.worldX(page, 'ELVES/Fei');
  await first.end();
  s.timings.twoFingers = { shirt: [shirt0, shirt1], fei: [fei1, fei2] };
  if (!(fei2 > fei1 + 0.05))
    throw new Error(`Fei did not walk on under the first finger (${fei1} -> ${fei2})`);
}

// Frame intervals the page sees over `ms` while the level runs.
async function frameTimes(page, ms) {
  return s.ask(page, `new Promise((ok) => {
    const gaps = [];
    let last = performance.now();
    const end = last + ${ms};
    function frame(now) {
      gaps.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(frame);
      else {
        gaps.sort((a, b) => a - b);
        ok({ frames: gaps.length, meanMs: gaps.reduce((a, b) => a + b, 0) / gaps.length,
             p95Ms: gaps[Math.floor(gaps.length * 0.95)], maxMs: gaps[gaps.length - 1] });
      }
    }
    requestAnimationFrame(frame);
  })`);
}

s.run(async () => {
  const first = await s.open();
  s.timings.toMenuMs = first.toMenuMs;
  await s.shot(first, 'menu.png');
  await playLevel01(first);
  await first.close();

  // Progress outlives the page: after a reload the next level is open.
  const again = await s.open();
  s.timings.toMenuAfterReloadMs = again.toMenuMs;
  await s.tap(again, 'Canvas/UIGameStart/StartButton');
  await s.waitFor(again, 'Canvas/UILevelSelect/Levels/Level2', 5);
  await sleep(500);
  await s.shot(again, 'select_after_reload.png');
  await s.tap(again, 'Canvas/UILevelSelect/Levels/Level2');
  await s.throughStory(again);
  await s.gameWait(again, 0.3);
  await holdAndTap(again);
  await again.close();
}, 'phone play: menu, level 0-1 won by touch, progress kept after a reload, two fingers in level 0-2');
