// A small client of the browser's DevTools protocol over the pipe Chromium
// opens with --remote-debugging-pipe (it reads from its file descriptor 3 and
// writes to 4, one JSON message per NUL-ended chunk), so any node runs it: no
// WebSocket, no port. startChromium starts a headless Chromium with a fresh
// profile and attaches the client to its page.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export class Cdp {
  // `toBrowser` and `fromBrowser`: the two ends of the browser's pipe.
  constructor(toBrowser, fromBrowser) {
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = new Map();
    this.sessionId = undefined; // the page's session once attached; the browser's before
    this.toBrowser = toBrowser;
    this.closed = false;
    let pending = Buffer.alloc(0);
    fromBrowser.on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      for (let end = pending.indexOf(0); end >= 0; end = pending.indexOf(0)) {
        const text = pending.subarray(0, end).toString('utf8');
        pending = pending.subarray(end + 1);
        this.receive(JSON.parse(text));
      }
    });
    fromBrowser.on('close', () => this.fail(new Error('the browser closed its protocol pipe')));
    toBrowser.on('error', (error) => this.fail(error));
  }

  receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { resolve, reject, method } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(method + ': ' + message.error.message));
      else resolve(message.result);
    } else if (message.method && message.sessionId === this.sessionId) {
      for (const listener of this.listeners.get(message.method) || []) listener(message.params);
    }
  }

  fail(error) {
    this.closed = true;
    for (const { reject, method } of this.waiting.values()) reject(new Error(method + ': ' + error.message));
    this.waiting.clear();
  }

  // Sends to the attached page (or to the browser itself before attaching).
  send(method, params = {}) {
    if (this.closed) return Promise.reject(new Error(method + ': the browser is gone'));
    const id = this.nextId++;
    const message = { id, method, params };
    if (this.sessionId) message.sessionId = this.sessionId;
    this.toBrowser.write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }

  on(method, listener) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(listener);
  }

  // Attaches to the browser's first page; later sends and events are its own.
  async attachToPage() {
    for (let i = 0; i < 50; ++i) {
      const { targetInfos } = await this.send('Target.getTargets');
      const page = targetInfos.find((t) => t.type === 'page');
      if (page) {
        const { sessionId } = await this.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
        this.sessionId = sessionId;
        return;
      }
      await sleep(100);
    }
    throw new Error('the browser opened no page');
  }

  // The value of a page expression (awaited when it is a promise).
  async evaluate(expression) {
    const reply = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (reply.exceptionDetails) throw new Error('page: ' + reply.exceptionDetails.text + ' in ' + expression);
    return reply.result.value;
  }

  close() {
    this.closed = true;
    this.toBrowser.end();
  }
}

function findChromium() {
  if (process.env.VEXA_CHROMIUM) return process.env.VEXA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (or set VEXA_CHROMIUM)');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Starts headless Chromium on about:blank; resolves to { cdp, stop } for its page.
export async function startChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vexa-chromium-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--no-default-browser-check', '--disable-features=Translate,MediaRouter', '--remote-debugging-pipe',
    '--user-data-dir=' + profile, '--window-size=540,960', 'about:blank'];
  // Chromium refuses to start as root without it; users' runs keep the sandbox.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  // Descriptors 3 (the browser reads) and 4 (it writes) are the protocol's pipe.
  const browser = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  browser.stderr.on('data', (chunk) => { stderr = (stderr + chunk).slice(-4000); });
  const exited = new Promise((resolve) => browser.on('exit', resolve));
  const cdp = new Cdp(browser.stdio[3], browser.stdio[4]);
  try {
    await Promise.race([cdp.attachToPage(),
      exited.then(() => { throw new Error('chromium did not start:\n' + stderr); })]);
  } catch (error) {
    browser.kill('SIGKILL');
    throw error;
  }
  const stop = async () => {
    // Closing the pipe is the browser's signal to quit; a stuck one is killed.
    await cdp.send('Browser.close').catch(() => {});
    cdp.close();
    const killer = setTimeout(() => browser.kill('SIGKILL'), 5000);
    if (browser.exitCode === null && browser.signalCode === null) await exited;
    clearTimeout(killer);
    // The browser's helper processes may still be writing to the profile.
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.error('note: the browser profile ' + profile + ' was left behind: ' + error.message);
    }
  };
  return { cdp, stop };
}
