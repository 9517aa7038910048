// A small client of the browser's DevTools protocol over node's WebSocket
// (node --experimental-websocket), and the start of a headless Chromium with
// a fresh profile whose protocol port it reads back.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export class Cdp {
  constructor(url) {
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = new Map();
    this.socket = new WebSocket(url);
    this.opened = new Promise((resolve, reject) => {
      this.socket.onopen = resolve;
      this.socket.onerror = () => reject(new Error('cannot reach the browser at ' + url));
    });
    this.socket.onmessage = (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject, method } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error) reject(new Error(method + ': ' + message.error.message));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners.get(message.method) || []) listener(message.params);
      }
    };
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }

  on(method, listener) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(listener);
  }

  // The value of a page expression (awaited when it is a promise).
  async evaluate(expression) {
    const reply = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (reply.exceptionDetails) throw new Error('page: ' + reply.exceptionDetails.text + ' in ' + expression);
    return reply.result.value;
  }

  close() {
    this.socket.close();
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
    '--no-default-browser-check', '--disable-features=Translate,MediaRouter', '--remote-debugging-port=0',
    '--user-data-dir=' + profile, '--window-size=540,960', 'about:blank'];
  // Chromium refuses to start as root without it; users' runs keep the sandbox.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const browser = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  browser.stderr.on('data', (chunk) => { stderr = (stderr + chunk).slice(-4000); });
  const portFile = path.join(profile, 'DevToolsActivePort');
  for (let i = 0; i < 200 && !fs.existsSync(portFile); ++i) await sleep(100);
  if (!fs.existsSync(portFile)) throw new Error('chromium did not start:\n' + stderr);
  const port = fs.readFileSync(portFile, 'utf8').split('\n')[0];
  let page;
  for (let i = 0; i < 50 && !page; ++i) {
    const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    page = targets.find((t) => t.type === 'page');
    if (!page) await sleep(100);
  }
  const cdp = new Cdp(page.webSocketDebuggerUrl);
  await cdp.opened;
  const stop = async () => {
    cdp.close();
    browser.kill('SIGTERM');
    await new Promise((resolve) => (browser.exitCode !== null ? resolve() : browser.on('exit', resolve)));
    // The browser's helper processes may still be writing to the profile.
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.error('note: the browser profile ' + profile + ' was left behind: ' + error.message);
    }
  };
  return { cdp, stop };
}
