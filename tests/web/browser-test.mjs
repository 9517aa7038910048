// The game page in headless Chromium, driven through the DevTools protocol as
// a player would: it serves build-web/ on loopback, presses through the
// consent panel, has the page ask a time server and a location lookup on
// another loopback origin (set through window.vexaSettings: they answer, and
// later a 404 and a refused connection give the desktop's error lines),
// plants the two lines of level 1's hint with the mouse (level1-layout.json)
// and presses Drop, and sees level 1 won; then the page's own solver clears
// level 1 (its verdict must be the desktop's) and its quit saves; the page
// opened again is at level 2 (the console's verdict and the screen against
// its reference), the cheat panel opens with a finger's corner taps, and the
// canvas follows the viewport to landscape. It also measures the page:
// transfer size, first frame, frame times idle and during a drop.
//   node browser-test.mjs SITE OUT [DESKTOP_SOLVER_LINE]
// OUT receives the screenshots and figures.json; DESKTOP_SOLVER_LINE is the
// desktop's "level 0: ..." line of vexa-game --autoplay solve --levels 0-0.
// VEXA_UPDATE_REFERENCES=1 writes the screenshots as the new references.
import fs from 'node:fs';
import net from 'node:net';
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
// The time server and the location lookup, on another loopback origin: the
// browser lets the page read them by their CORS headers.
const apiFolder = path.join(out, 'api');
fs.mkdirSync(apiFolder, { recursive: true });
const api = await serveFolder(apiFolder, {
  '/helper/get_time_utc': () => [200, 'text/plain', '1600000000'],
  '/json/': () => [200, 'application/json',
    JSON.stringify({ ipAddress: '127.0.0.1', countryCode: 'DE', countryName: 'Germany', region: 'Berlin' })],
});
const closedPort = await new Promise((resolve) => {
  const probe = net.createServer().listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});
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
// Waits for n animation frames; on a stepped page (?stepped=1) first lets
// the game step exactly n frames, so each event lands on a known frame.
let stepped = false;
const frames = (n) => stepped
  ? cdp.evaluate(`new Promise((r) => { const count = () => (Module.vexaFrameMs || []).length; const goal = count() + ${n};
      Module._vexa_web_step(${n}); const f = () => (count() >= goal ? r(true) : requestAnimationFrame(f)); requestAnimationFrame(f); })`)
  : cdp.evaluate(`new Promise((r) => { let k = ${n}; const f = () => (--k > 0 ? requestAnimationFrame(f) : r(true)); requestAnimationFrame(f); })`);
// Steps (or waits) until a console line matches, up to `limit` frames.
async function framesUntil(pattern, limit, from) {
  for (let n = 0; n < limit; n += 10) {
    const seen = consoleLines.slice(from).find((line) => pattern.test(line));
    if (seen) return seen;
    await frames(10);
  }
  return null;
}
// Opens `query` on the page; a stepped page is stepped to its first frame.
const loads = [];
cdp.on('Page.loadEventFired', () => loads.splice(0).forEach((resolve) => resolve()));
async function open(query) {
  const from = consoleLines.length;
  stepped = /stepped=1/.test(query);
  const loaded = new Promise((resolve) => loads.push(resolve));
  await cdp.send('Page.navigate', { url: url + '/index.html' + query });
  await loaded;
  return waitForReady(from);
}
async function waitForReady(from) {
  if (!stepped) return waitForConsole(/^vexa: first frame at/, 60000, from);
  for (let i = 0; i < 600; ++i) {
    const ready = await cdp.evaluate('typeof Module !== "undefined" && !!Module._vexa_web_step && Module.calledRun === true').catch(() => false);
    if (ready) break;
    await sleep(100);
  }
  await frames(1);
  return waitForConsole(/^vexa: first frame at/, 1000, from);
}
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
// A line drag with the mouse, in nine frames as the solver's, then held four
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
  await frames(4);
  await mouse('mouseReleased', points[1]);
  await frames(1);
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
// The page's settings (window.vexaSettings, read by index.html) for the
// next navigations.
let settingsScript = null;
async function useSettings(settings) {
  if (settingsScript) await cdp.send('Page.removeScriptToEvaluateOnNewDocument', { identifier: settingsScript });
  ({ identifier: settingsScript } = await cdp.send('Page.addScriptToEvaluateOnNewDocument',
    { source: `window.vexaSettings = ${JSON.stringify(settings)};` }));
}
// Asks the page's time server and location lookup once; resolves to their
// two lines ("vexa: server time ...", "vexa: location ...").
async function checkServices() {
  const from = consoleLines.length;
  await cdp.evaluate('Module._vexa_web_check_services()');
  const line = (pattern) => stepped ? framesUntil(pattern, 600, from) : waitForConsole(pattern, 20000, from);
  return { time: await line(/^vexa: server time /), location: await line(/^vexa: location /), from };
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
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true }); // the page has the focus, as a player's

  // Transfer size: every file of the folder as a server would send it gzipped.
  figures.transferGzipBytes = fs.readdirSync(site).reduce(
    (sum, name) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, name)), { level: 9 }).length, 0);

  // Free-running, as a player's: the first frame, the page's shape, idle frames.
  await useSettings({ 'time_server.url': api.url + '/helper/get_time_utc', 'location.url': api.url + '/json/' });
  const first = await open('');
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
  // The time server and the location lookup answer the page.
  const answered = await checkServices();
  check('the page reads the time server\'s time', answered.time === 'vexa: server time 09/13/2020 12:26:40', answered.time || 'no line');
  check('the page reads the location lookup\'s reply', answered.location === 'vexa: location DE, region gdpr', answered.location || 'no line');

  // Level 1 on a stepped page with 1/60 s frames: the hint's two lines and
  // the Drop win it.
  const point = ([x, y]) => ({ x, y });
  await open('?fixed-delta=' + 1 / 60 + '&stepped=1');
  await frames(30);
  const verdictFrom = consoleLines.length;
  for (const line of layout.lines) await drag(line.map(point));
  fs.copyFileSync(await screenshot('level1-line'), path.join(out, 'web-line.png'));
  await frames(layout.dropGap);
  await click(point(layout.drop));
  await frames(60);
  await screenshot('web-drop');
  const played = await framesUntil(/^level 0: (won|lost)/, 3600, verdictFrom);
  figures.pointerVerdict = played;
  check('the lines planted with the mouse clear level 1', !!played && /^level 0: won/.test(played), played || 'no verdict');

  // The solver in the page clears level 1 (its verdict must be the desktop's)
  // and its quit saves the progress.
  const solverFrom = consoleLines.length;
  stepped = false;
  await cdp.send('Page.navigate', { url: url + '/index.html?autoplay=solve&levels=0-0' });
  const solved = await waitForConsole(/^level 0: /, 120000, solverFrom);
  figures.browserSolver = solved;
  figures.desktopSolver = desktopSolver || null;
  check('the page\'s solver clears level 1 as the desktop\'s does', !!solved && /won/.test(solved) &&
    (!desktopSolver || solved === desktopSolver), `page "${solved}", desktop "${desktopSolver || 'not given'}"`);
  check('the progress is written to the browser\'s storage', !!(await waitForConsole(/^Storage: saved/, 20000, solverFrom)));

  // The progress survives the page's closing: a Drop without lines ends
  // level 2 (index 1).
  const reloadFrom = consoleLines.length;
  check('the page opened again draws', !!(await open('?fixed-delta=' + 1 / 60 + '&stepped=1')));
  await frames(60);
  compareWithReference('level2-after-reload', await screenshot('level2-after-reload'));
  await click(point(layout.drop));
  const second = await framesUntil(/^level \d+: /, 3600, reloadFrom);
  check('after the reload the game is at level 2', !!second && /^level 1: /.test(second), second || 'no verdict');

  // The cheat panel: eight taps of a finger cycling through three corners.
  await frames(90);
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  const corners = [{ x: 10, y: H - 10 }, { x: 10, y: 10 }, { x: W - 10, y: 10 }];
  for (let i = 0; i < 8; ++i) await tap(corners[i % 3]);
  await frames(10);
  compareWithReference('cheat-prompt', await screenshot('cheat-prompt'));
  fs.copyFileSync(path.join(out, 'cheat-prompt.png'), path.join(out, 'web-cheat-prompt.png'));
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: false });

  // Free-running again, at level 2, with a time server that answers 404 and
  // a location host that refuses: the desktop's error lines. Then frame times
  // while a drop plays out.
  await useSettings({ 'time_server.url': api.url + '/helper/missing', 'location.url': `http://127.0.0.1:${closedPort}/json/` });
  await open('');
  await frames(30);
  const failed = await checkServices();
  const errorLine = (pattern) => consoleLines.slice(failed.from).find((l) => pattern.test(l)) || 'no error line';
  const timeError = errorLine(/Error get time server: /);
  check('a time server\'s error status is the desktop\'s error line', failed.time === 'vexa: server time unknown' &&
    timeError === '[Warning] Error get time server: HTTP error 404', `${timeError} / ${failed.time}`);
  const locationError = errorLine(/Error get location info: /);
  check('an unreachable location host is the desktop\'s error line', failed.location === 'vexa: location unknown' &&
    /^\[Warning\] Error get location info: Could not reach the address/.test(locationError), `${locationError} / ${failed.location}`);
  const dropFrom = consoleLines.length;
  for (const line of layout.lines) await drag(line.map(point));
  mark = await frameWork();
  const dropIntervals = frameIntervals(180);
  await click(point(layout.drop));
  figures.dropIntervalsMs = await dropIntervals;
  figures.dropWorkMs = await frameWorkSince(mark);
  await waitForConsole(/^level \d+: /, 60000, dropFrom);

  // Landscape: the canvas follows the page.
  await cdp.send('Emulation.setDeviceMetricsOverride', { width: H, height: W, deviceScaleFactor: 1, mobile: true });
  await frames(30);
  check('the canvas follows the page to landscape', (await cdp.evaluate('[canvas.width, canvas.height].join("x")')) === `${H}x${W}`);
  await screenshot('web-landscape');

  const errors = consoleLines.filter((l) => /^exception|Aborted|RuntimeError/.test(l));
  check('no uncaught error on the page', errors.length === 0, errors.slice(0, 3).join(' | '));
} catch (error) {
  check('the browser run', false, error.stack);
} finally {
  await stop();
  closeServer();
  api.close();
}

const summary = (values) => values && values.length ? { p50: percentile(values, 50), p95: percentile(values, 95), frames: values.length } : null;
const report = {
  transferGzipBytes: figures.transferGzipBytes,
  firstFrameMs: figures.firstFrameMs,
  idle: { interval: summary(figures.idleIntervalsMs), work: summary(figures.idleWorkMs) },
  drop: { interval: summary(figures.dropIntervalsMs), work: summary(figures.dropWorkMs) },
  pointerVerdict: figures.pointerVerdict,
  browserSolver: figures.browserSolver,
  desktopSolver: figures.desktopSolver,
};
fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(report, null, 2) + '\n');
console.log('figures: ' + JSON.stringify(report));
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
