// A static file server on loopback for a folder, with the content types and
// the CORS headers a real host sends, so pages and programs from another
// origin may fetch from it. Resolves to { url, close }.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png' };

export function serveFolder(folder, extraRoutes = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const headers = { 'Access-Control-Allow-Origin': '*', 'Cache-Control': 'no-store' };
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (extraRoutes[name]) {
      const [status, type, body] = extraRoutes[name](request);
      response.writeHead(status, { ...headers, 'Content-Type': type });
      return response.end(body);
    }
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, headers);
      return response.end('not found');
    }
    response.writeHead(200, { ...headers, 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(Number(process.env.VEXA_WEB_PORT || 0), '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
    });
  });
}

// `node site-server.mjs FOLDER [PORT]` serves FOLDER until stopped.
if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  if (process.argv[3]) process.env.VEXA_WEB_PORT = process.argv[3];
  const { url } = await serveFolder(process.argv[2]);
  console.log(`serving ${process.argv[2]} at ${url}/ (Ctrl-C stops)`);
}
