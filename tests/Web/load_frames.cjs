// How long the browser build's frames take where a player waits for something to change:
// a music start, a level load through the loading screen (the first and a later one), the
// level's own music start, the pause menu opening and the way back to the main menu, then
// the level select opened again from there. Every frame callback is timed
// in the page, with the game's log lines written during it, and the worst frames of each
// stretch are printed and written to OUT_DIR/frames.json. Times are not judged here (they
// depend on the machine): the run fails only when a step does not happen or the page
// reports a problem, like the other browser tests.
// With ELVES_WEB_PROFILE=1 the browser's CPU profile is taken too, and each frame callback
// over 50 ms in it is printed with the functions it spent most in (names need a page linked
// with --profiling-funcs; otherwise wasm function numbers; ELVES_WEB_PROFILE_OVER_MS=20 shows
// shorter frames too).
// Usage: node load_frames.cjs WEB_DIR OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { Session, sleep } = require('./browser.cjs');

const [webDir, outDir] = process.argv.slice(2);
const s = new Session(webDir, outDir);

// In the page before its own scripts: each frame callback's start and length, each log
// line with the time it was written, and the browser's own long tasks (anything over 50 ms,
// also outside frame callbacks: sound callbacks, storage).
function recorder() {
  window.frameLog = { frames: [], lines: [], longTasks: [] };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((now) => {
    const start = performance.now();
    try {
      callback(now);
    } finally {
      window.frameLog.frames.push([start, performance.now() - start]);
    }
  });
  for (const kind of ['log', 'warn', 'error']) {
    const write = console[kind].bind(console);
    console[kind] = (...args) => {
      window.frameLog.lines.push([performance.now(), args.join(' ')]);
      write(...args);
    };
  }
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.frameLog.longTasks.push([e.startTime, e.duration]);
  }).observe({ type: 'longtask', buffered: true });
}

const now = (page) => s.ask(page, 'performance.now()');
const stretches = [];
const profiling = process.env.ELVES_WEB_PROFILE === '1';

// The profile's samples as [time in the page's performance.now() ms, node id], and each
// node's function name and parent.
async function startProfile(page) {
  await page.cdp.send('Profiler.enable');
  await page.cdp.send('Profiler.setSamplingInterval', { interval: 250 });
  await page.cdp.send('Profiler.start');
  return now(page);
}
async function stopProfile(page, startedAt) {
  const { profile } = await page.cdp.send('Profiler.stop');
  const parent = new Map(), name = new Map();
  for (const n of profile.nodes) {
    name.set(n.id, n.callFrame.functionName || '(anonymous)');
    for (const c of n.children || []) parent.set(c, n.id);
  }
  const samples = [];
  let t = profile.startTime;
  for (let i = 0; i < profile.samples.length; ++i) {
    t += profile.timeDeltas[i];
    samples.push([startedAt + (t - profile.startTime) / 1000, profile.samples[i]]);
  }
  return { samples, parent, name };
}
// The profile's long frame callbacks (runs of samples inside the page's main loop), each
// with its length, its time in the page's clock (roughly) and the functions it spent most
// in, counting each function once per sample and leaving out the frame's own wrappers.
function longFramesOf(profile, over = 50) {
  const wrapper = /^(wasm-to-js|js-to-wasm|invoke_|dynCall|callUserCallback|runIter|Browser_mainLoop_runner|\(|engine::RunWindow|engine::Runtime::Frame)/;
  const inLoop = (id) => {
    for (let at = id; at !== undefined; at = profile.parent.get(at))
      if (profile.name.get(at) === 'Browser_mainLoop_runner') return true;
    return false;
  };
  const runs = [];
  let run = null;
  for (const [t, id] of profile.samples) {
    if (inLoop(id)) {
      if (!run) runs.push(run = { from: t, to: t, ids: [] });
      run.to = t;
      run.ids.push(id);
    } else {
      run = null;
    }
  }
  return runs.filter((r) => r.to - r.from > over).map((r) => {
    const total = new Map();
    for (const id of r.ids) {
      const seen = new Set();
      for (let at = id; at !== undefined; at = profile.parent.get(at)) {
        const f = profile.name.get(at);
        if (seen.has(f) || wrapper.test(f)) continue;
        seen.add(f);
        total.set(f, (total.get(f) || 0) + 1);
      }
    }
    const top = [...total].sort((a, b) => b[1] - a[1]).slice(0, 16)
      .map(([f, k]) => `${f.replace(/\(.*$/, '')} ${Math.round((100 * k) / r.ids.length)}%`);
    return { ms: Math.round(r.to - r.from), at: Math.round(r.from), top };
  });
}

// Runs `steps`, then keeps the page's frames from its start until `settleMs` later.
async function measure(page, name, steps, settleMs = 1500) {
  const from = await now(page);
  await steps();
  await sleep(settleMs);
  stretches.push({ name, from, to: await now(page) });
}

function report(log) {
  const out = [];
  for (const { name, from, to } of stretches) {
    const frames = log.frames.filter(([t]) => t >= from && t <= to);
    const worst = [...frames].sort((a, b) => b[1] - a[1]).slice(0, 3).map(([t, d]) => ({
      ms: Math.round(d * 10) / 10,
      at: Math.round(t - from),
      lines: log.lines.filter(([lt]) => lt >= t && lt <= t + d).map(([, text]) => text).slice(0, 6),
    }));
    const tasks = log.longTasks.filter(([t]) => t >= from && t <= to).map(([, d]) => Math.round(d));
    const over50 = frames.filter(([, d]) => d > 50).length;
    out.push({ name, frames: frames.length, over50ms: over50, worst, longTasksMs: tasks });
    console.log(`${name}: ${frames.length} frames, ${over50} over 50 ms, worst ` +
                worst.map((w) => `${w.ms} ms`).join(', ') +
                (tasks.length ? `; long tasks ${tasks.join(', ')} ms` : ''));
    for (const w of worst.filter((x) => x.ms > 50)) {
      console.log(`    ${w.ms} ms at +${w.at} ms: ${w.lines.join(' | ') || '(no log line)'}`);
    }
  }
  return out;
}

s.run(async () => {
  const page = await s.open(recorder);
  await sleep(1500);
  const profileFrom = profiling ? await startProfile(page) : 0;
  await measure(page, 'level select (its music starts)', async () => {
    await s.tap(page, 'Canvas/UIGameStart/StartButton');
    await s.waitFor(page, 'Canvas/UILevelSelect/Levels/Level1', 5);
  });
  await measure(page, 'first level load (0-1, story music)', async () => {
    await s.tap(page, 'Canvas/UILevelSelect/Levels/Level1');
    await s.waitFor(page, 'DialogueCanvas/UIDialogue', 20);
  });
  await measure(page, 'story, then level 0-1 starts (level music)', async () => {
    await s.throughStory(page);
    await s.waitFor(page, 'HUD/SkipButton', 5);
  }, 2500);
  await measure(page, 'next level load (0-2, skipped to)', async () => {
    await s.tap(page, 'HUD/SkipButton');
    await s.waitFor(page, 'DialogueCanvas/UIDialogue', 20);
  });
  await s.throughStory(page);
  await s.waitFor(page, 'HUD/PauseButton', 5);
  await s.gameWait(page, 1);
  await measure(page, 'pause menu opens', async () => {
    await s.tap(page, 'HUD/PauseButton');
    await s.waitFor(page, 'UIRoot/layer3/UIPauseMenu/Panel/MenuButton', 5);
  });
  await measure(page, 'back to the main menu', async () => {
    await s.tap(page, 'UIRoot/layer3/UIPauseMenu/Panel/MenuButton');
    await s.waitFor(page, 'Canvas/UIGameStart/StartButton', 30);
  });
  await measure(page, 'level select again (from the menu)', async () => {
    await s.tap(page, 'Canvas/UIGameStart/StartButton');
    await s.waitFor(page, 'Canvas/UILevelSelect/Levels/Level1', 5);
  });
  const profile = profiling ? await stopProfile(page, profileFrom) : null;
  const log = await s.ask(page, 'window.frameLog');
  const result = report(log);
  if (profile) {
    const over = Number(process.env.ELVES_WEB_PROFILE_OVER_MS || 50);
    s.timings.longFrameProfiles = longFramesOf(profile, over).map((f) => {
      const stretch = stretches.find((x) => f.at >= x.from - 100 && f.at <= x.to);
      console.log(`profile: ${f.ms} ms frame at ${f.at} (${stretch ? stretch.name : 'between stretches'}): ` +
                  f.top.join(', '));
      return { stretch: stretch && stretch.name, ...f };
    });
  }
  s.timings.stretches = result;
  fs.writeFileSync(path.join(outDir, 'frames.json'), JSON.stringify(result, null, 2) + '\n');
  fs.writeFileSync(path.join(outDir, 'frame-log.json'), JSON.stringify({ stretches, ...log }) + '\n');
  await page.close();
}, 'load frames: level select, two level loads, a level start, the pause menu and the way back measured');
