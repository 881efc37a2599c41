// Serves the browser build's site as a web host would: each file precompressed beside itself (.br, .gz) sent
// as asked by the browser's Accept-Encoding (Content-Encoding, Vary), the right types (application/wasm),
// the content-named files (site_files.mjs) cached for a year and never revalidated, everything else (the
// page, settings.json) revalidated at every load with its ETag (304 when unchanged). HTTP/1.1 with keep-alive.
//
// Usage: node tools/web/serve_site.mjs SITE_DIR [PORT] [HOST]   (make web-run: build-web/site, 8080, 127.0.0.1)
// The browser tests and benchmarks use siteHandler through tests/web/harness.mjs.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8', '.png': 'image/png', '.webp': 'image/webp', '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon', '.webmanifest': 'application/manifest+json',
};
const kContentNamed = /\.[0-9a-f]{12}\.[a-z0-9]+$/;
export const kImmutable = 'public, max-age=31536000, immutable';
export const kRevalidate = 'no-cache';

// The encodings the request takes, best first, of those the site has copies in.
function encodingsAsked(header) {
  const asked = new Map();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    asked.set(name, q ? Number(q.slice(2)) : 1);
  }
  const takes = (name) => (asked.get(name) ?? asked.get('*') ?? 0) > 0;
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => takes(name));
}

// A request handler for the site in `root`: (req, res) => true when it answered (false: not a site path).
export function siteHandler(root) {
  root = path.resolve(root);
  const etags = new Map();  // file -> [mtimeMs, size, etag]
  const etagOf = (file, stat) => {
    const known = etags.get(file);
    if (known && known[0] === stat.mtimeMs && known[1] === stat.size) return known[2];
    const tag = '"' + crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex').slice(0, 20) + '"';
    etags.set(file, [stat.mtimeMs, stat.size, tag]);
    return tag;
  };
  return (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' });
      res.end();
      return true;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400);
      res.end();
      return true;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || /\.(br|gz)$/.test(file)) {
      res.writeHead(404);
      res.end();
      return true;
    }
    let stat;
    try {
      stat = fs.statSync(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end('Not found\n');
      return true;
    }
    const named = kContentNamed.test(path.basename(file));
    const headers = {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': named ? kImmutable : kRevalidate,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    let body = file;
    for (const [encoding, suffix] of encodingsAsked(req.headers['accept-encoding'])) {
      const copy = file + suffix;
      // A copy older than its file (a settings.json replaced by hand, say) is not the file any more.
      const copyStat = fs.existsSync(copy) ? fs.statSync(copy) : null;
      if (copyStat && copyStat.mtimeMs >= stat.mtimeMs) {
        headers['Content-Encoding'] = encoding;
        body = copy;
        break;
      }
    }
    if (!named) {
      const tag = etagOf(file, stat);
      headers.ETag = headers['Content-Encoding'] ? tag.slice(0, -1) + '-' + headers['Content-Encoding'] + '"' : tag;
      if (req.headers['if-none-match'] === headers.ETag) {
        res.writeHead(304, headers);
        res.end();
        return true;
      }
    }
    headers['Content-Length'] = fs.statSync(body).size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(body).pipe(res);
    return true;
  };
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const [root, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: serve_site.mjs SITE_DIR [PORT] [HOST]');
    process.exit(2);
  }
  const handle = siteHandler(root);
  http.createServer((req, res) => {
    handle(req, res);
    res.on('finish', () => console.log(`${req.method} ${req.url} ${res.statusCode} ${res.getHeader('content-encoding') || ''}`));
  }).listen(Number(port), host, () => console.log(`The game: http://${host}:${port}/ (Ctrl-C to stop)`));
}
