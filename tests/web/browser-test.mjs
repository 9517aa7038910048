// The game page in headless Chromium, driven through the DevTools protocol as
// a player would: it serves build-web/ on loopback, presses through the
// consent panel, plants the solver's line for level 1 with touch events
// (level1-layout.json) and presses Drop with the mouse, sees "Level 1 clear"
// (the verdict on the console and the screen against its reference), reloads
// and finds level 2 kept, opens the cheat panel with the corner taps, and
// turns the viewport to landscape. Then the page runs the solver over level 1
// itself, whose verdict must be the desktop's. It also measures the page:
// transfer size, first frame, frame times idle and during the drop.
//   node --experimental-websocket browser-test.mjs SITE OUT [DESKTOP_SOLVER_LINE]
// OUT receives the screenshots and figures.json; DESKTOP_SOLVER_LINE is the
// desktop's "level 0: ..." line of vexa-game --autoplay solve --levels 0-0.
// VEXA_UPDATE_REFERENCES=1 writes the screenshots as the new references.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { startChromium } from './cdp.mjs';
import { decodePng, meanDifference } from './png.mjs';
import { serveFolder } from './site-server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const [site, out, desktopSolver] = process.argv.slice(2);
const references = path.join(here, 'reference');
const layout = JSON.parse(fs.readFileSync(path.join(here, 'level1-layout.json'), 'utf8'));
const W = 540, H = 960;
const kTolerance = 6; // mean RGB difference (0..255) a screenshot may have from its reference
fs.mkdirSync(out, { recursive: true });

let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  ok ? ++passed : ++failed;
  return ok;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] : NaN;
};

const { url, close: closeServer } = await serveFolder(site);
const { cdp, stop } = await startChromium();
const consoleLines = [];
const waiters = [];
cdp.on('Runtime.consoleAPICalled', (event) => {
  const text = event.args.map((a) => a.value ?? a.description ?? '').join(' ');
  consoleLines.push(text);
  if (process.env.VEXA_BROWSER_VERBOSE) console.log('  [page] ' + text);
  for (const w of waiters) if (!w.done && w.pattern.test(text)) (w.done = true), w.resolve(text);
});
cdp.on('Runtime.exceptionThrown', (event) => consoleLines.push('exception: ' + event.exceptionDetails.text));
function waitForConsole(pattern, ms, from = 0) {
  const seen = consoleLines.slice(from).find((line) => pattern.test(line));
  if (seen) return Promise.resolve(seen);
  return new Promise((resolve) => {
    const w = { pattern, resolve, done: false };
    waiters.push(w);
    setTimeout(() => { if (!w.done) (w.done = true), resolve(null); }, ms);
  });
}
const frames = (n) => cdp.evaluate(`new Promise((r) => { let k = ${n}; const f = () => (--k > 0 ? requestAnimationFrame(f) : r(true)); requestAnimationFrame(f); })`);
async function screenshot(name) {
  const shot = await cdp.send('Page.captureScreenshot', { format: 'png' });
  const file = path.join(out, name + '.png');
  fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
  return file;
}
function compareWithReference(name, file) {
  const reference = path.join(references, name + '.png');
  if (process.env.VEXA_UPDATE_REFERENCES === '1' || !fs.existsSync(reference)) {
    fs.mkdirSync(references, { recursive: true });
    fs.copyFileSync(file, reference);
    console.log(`     (wrote the reference ${reference})`);
  }
  const difference = meanDifference(decodePng(fs.readFileSync(file)), decodePng(fs.readFileSync(reference)));
  return check(`screen "${name}" matches its reference`, difference <= kTolerance, `mean difference ${difference.toFixed(2)}`);
}
const mouse = async (type, p) =>
  cdp.send('Input.dispatchMouseEvent', { type, x: p.x, y: p.y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
// A line drag with the mouse, in nine steps as the solver's, then held three
// frames. The mouse, because the level is won or lost by sub-pixel moves and
// the mouse gives the game whole pixels, as the layout has them.
async function drag(points) {
  await mouse('mouseMoved', points[0]);
  await mouse('mousePressed', points[0]);
  await frames(1);
  for (let i = 1; i <= 8; ++i) {
    const x = points[0].x + ((points[1].x - points[0].x) * i) / 8, y = points[0].y + ((points[1].y - points[0].y) * i) / 8;
    await mouse('mouseMoved', { x, y });
    await frames(1);
  }
  await frames(3);
  await mouse('mouseReleased', points[1]);
  await frames(2);
}
async function tap(p) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...p, id: 1 }] });
  await frames(1);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(1);
}
async function click(p) {
  await mouse('mouseMoved', p);
  await mouse('mousePressed', p);
  await frames(1);
  await mouse('mouseReleased', p);
  await frames(1);
}
const frameWork = () => cdp.evaluate('Module.vexaFrameMs ? Module.vexaFrameMs.length : 0');
const frameWorkSince = (from) => cdp.evaluate(`Module.vexaFrameMs.slice(${from})`);
async function frameIntervals(n) {
  return cdp.evaluate(`new Promise((r) => { const t = []; const f = (now) => { t.push(now); t.length > ${n} ? r(t.slice(1).map((v, i) => v - t[i])) : requestAnimationFrame(f); }; requestAnimationFrame(f); })`);
}

const figures = {};
try {
  await cdp.send('Runtime.enable');
  await cdp.send('Page.enable');
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: W, height: H, deviceScaleFactor: 1, mobile: true });

  // Transfer size: every file of the folder as a server would send it gzipped.
  figures.transferGzipBytes = fs.readdirSync(site).reduce(
    (sum, name) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length, 0);

  await cdp.send('Page.navigate', { url: url + '/index.html?fixed-delta=' + 1 / 60 });
  const first = await waitForConsole(/^vexa: first frame at/, 60000);
  check('the page draws its first frame', !!first, first || consoleLines.slice(-5).join(' | '));
  figures.firstFrameMs = first ? Number(first.match(/at ([\d.]+) ms/)[1]) : null;
  await frames(30);
  check('the canvas fills the page', (await cdp.evaluate('[canvas.width, canvas.height].join("x")')) === `${W}x${H}`);
  fs.copyFileSync(await screenshot('consent'), path.join(out, 'web-consent.png'));

  let mark = await frameWork();
  figures.idleIntervalsMs = await frameIntervals(180);
  figures.idleWorkMs = await frameWorkSince(mark);

  await click({ x: W / 2, y: 605 }); // the consent panel's Accept
  await frames(30);
  const point = ([x, y]) => ({ x, y });
  // The drop's outcome turns on sub-pixel and single-frame differences, and
  // the browser's events land on frames a little apart from run to run: a
  // lost try is tried again as a player would (a tap, then the same line),
  // with the Drop a few frames later or sooner each time.
  mark = await frameWork();
  const dropIntervals = frameIntervals(240);
  let verdict = null;
  for (const gap of [6, 2, 12, 20, 4, 9]) {
    const from = consoleLines.length;
    await drag(layout.line.map(point));
    await screenshot('level1-line');
    await frames(gap);
    await click(point(layout.drop));
    verdict = await waitForConsole(/^level 0: (won|lost)/, 60000, from);
    if (!verdict || /won/.test(verdict)) break;
    await frames(60);
    await click({ x: W / 2, y: H / 2 }); // "tap anywhere to try again"
    await frames(60);
  }
  figures.dropIntervalsMs = await dropIntervals;
  figures.dropWorkMs = await frameWorkSince(mark);
  figures.browserVerdict = verdict;
  check('level 1 is won with the solver\'s lines', !!verdict && /won/.test(verdict), verdict || 'no verdict');
  await frames(90);
  compareWithReference('level1-clear', await screenshot('level1-clear'));

  // The progress survives a reload: a Drop without lines ends level 2 (index 1).
  const reloadFrom = consoleLines.length;
  await cdp.send('Page.reload', {});
  check('the reloaded page draws again', !!(await waitForConsole(/^vexa: first frame at/, 60000, reloadFrom)));
  await frames(60);
  compareWithReference('level2-after-reload', await screenshot('level2-after-reload'));
  await click(point(layout.drop));
  const second = await waitForConsole(/^level \d+: /, 60000, reloadFrom);
  check('after the reload the game is at level 2', !!second && /^level 1: /.test(second), second || 'no verdict');

  // The cheat panel: eight taps of a finger cycling through three corners.
  await frames(90);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const corners = [{ x: 10, y: H - 10 }, { x: 10, y: 10 }, { x: W - 10, y: 10 }];
  for (let i = 0; i < 8; ++i) await tap(corners[i % 3]);
  await frames(10);
  compareWithReference('cheat-prompt', await screenshot('cheat-prompt'));

  // Landscape: the canvas follows the page.
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: H, height: W, deviceScaleFactor: 1, mobile: true });
  await frames(30);
  check('the canvas follows the page to landscape', (await cdp.evaluate('[canvas.width, canvas.height].join("x")')) === `${H}x${W}`);
  await screenshot('landscape');
  await screenshot('web-landscape');

  // The solver in the page against the desktop's verdict for the same level.
  const solverFrom = consoleLines.length;
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: W, height: H, deviceScaleFactor: 1, mobile: true });
  await cdp.send('Page.navigate', { url: url + '/index.html?autoplay=solve&levels=0-0' });
  const solved = await waitForConsole(/^level 0: /, 120000, solverFrom);
  figures.browserSolver = solved;
  figures.desktopSolver = desktopSolver || null;
  check('the solver\'s verdict in the page is the desktop\'s', !!solved && (!desktopSolver || solved === desktopSolver),
    `page "${solved}", desktop "${desktopSolver || 'not given'}"`);
  const errors = consoleLines.filter((l) => /^exception|Aborted|RuntimeError/.test(l));
  check('no uncaught error on the page', errors.length === 0, errors.slice(0, 3).join(' | '));
} catch (error) {
  check('the browser run', false, error.stack);
} finally {
  await stop();
  closeServer();
}

const summary = (values) => values && values.length ? { p50: percentile(values, 50), p95: percentile(values, 95), frames: values.length } : null;
const report = {
  transferGzipBytes: figures.transferGzipBytes,
  firstFrameMs: figures.firstFrameMs,
  idle: { interval: summary(figures.idleIntervalsMs), work: summary(figures.idleWorkMs) },
  drop: { interval: summary(figures.dropIntervalsMs), work: summary(figures.dropWorkMs) },
  browserVerdict: figures.browserVerdict,
  browserSolver: figures.browserSolver,
  desktopSolver: figures.desktopSolver,
};
fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(report, null, 2) + '\n');
console.log('figures: ' + JSON.stringify(report));
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
