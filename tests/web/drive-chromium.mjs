// Drives the web listener page in headless Chromium through the DevTools
// protocol: serves FOLDER (an export-web folder) on the loopback
// interface, opens the page, waits for window.quelmPlayer.ready, evaluates
// the expression in EXPR_FILE (a promise is awaited) and writes its value
// as JSON to OUT. Exits 1 when the page logs an error or throws.
//
//   node --experimental-websocket drive-chromium.mjs FOLDER EXPR_FILE OUT [LANG]
//
// Needs a node with WebSocket (20.10 with the flag, or 22); Debian 12's
// node 18 has none, so this is not yet part of the CTest suite.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';
import { tmpdir } from 'node:os';

const [folder, exprFile, out, lang = 'en-US'] = process.argv.slice(2);
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '');
  try {
    const body = readFileSync(join(folder, path || 'index.html'));
    res.writeHead(200, { 'Content-Type': TYPES[extname(path || 'index.html')] || 'application/octet-stream' });
    res.end(body);
  } catch { res.writeHead(404); res.end(); }
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const pageUrl = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), 'quelm-chromium-'));
const chrome = spawn('chromium', ['--headless', '--no-sandbox', '--disable-gpu', '--remote-debugging-port=0',
  `--user-data-dir=${profile}`, `--accept-lang=${lang}`, `--lang=${lang}`, 'about:blank'],
  { stdio: ['ignore', 'ignore', 'pipe'] });
const endpoint = await new Promise((resolve, reject) => {
  let text = '';
  chrome.stderr.on('data', (d) => {
    text += d;
    const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
    if (m) resolve(m[1]);
  });
  chrome.on('exit', () => reject(new Error('chromium ended before it listened')));
});

let failed = false;
function finish(code) {
  server.close();
  // The profile is removed once Chromium has stopped writing to it.
  chrome.once('exit', () => {
    try { rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 }); } catch {}
    process.exit(failed ? 1 : code);
  });
  // Closing through the protocol ends the browser's own processes too; the
  // launcher script alone would leave them behind.
  browser.send(JSON.stringify({ id: ++next, method: 'Browser.close' }));
  setTimeout(() => chrome.kill(), 5000);
}
setTimeout(() => { console.error('the page did not answer in time'); failed = true; finish(1); }, 600000).unref();

const browser = new WebSocket(endpoint);
await new Promise((r) => (browser.onopen = r));
let next = 0;
const waiting = new Map();
browser.onmessage = (e) => {
  const m = JSON.parse(e.data);
  if (m.id && waiting.has(m.id)) { waiting.get(m.id)(m); waiting.delete(m.id); return; }
  if (m.method === 'Runtime.exceptionThrown' ||
      (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error')) {
    console.error('page error:', JSON.stringify(m.params).slice(0, 2000));
    failed = true;
  }
};
const send = (method, params = {}, sessionId) => new Promise((r) => {
  const id = ++next;
  waiting.set(id, r);
  browser.send(JSON.stringify({ id, method, params, sessionId }));
});
const { result: { targetId } } = await send('Target.createTarget', { url: 'about:blank' });
const { result: { sessionId } } = await send('Target.attachToTarget', { targetId, flatten: true });
await send('Runtime.enable', {}, sessionId);
await send('Page.enable', {}, sessionId);
await send('Page.navigate', { url: pageUrl }, sessionId);
const evaluate = (expression) => send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, sessionId);
// The page's script may not have run yet right after navigating.
for (let i = 0; i < 100; ++i) {
  const r = await evaluate('typeof window.quelmPlayer');
  if (r.result && r.result.result.value === 'object') break;
  await new Promise((r) => setTimeout(r, 100));
}
const ready = await evaluate('window.quelmPlayer.ready.then(() => true)');
if (ready.result.exceptionDetails) { console.error('not ready:', JSON.stringify(ready.result.exceptionDetails)); failed = true; finish(1); }
const answer = await evaluate(readFileSync(exprFile, 'utf8'));
if (answer.result.exceptionDetails) {
  console.error('the expression failed:', JSON.stringify(answer.result.exceptionDetails).slice(0, 2000));
  failed = true;
} else {
  writeFileSync(out, JSON.stringify(answer.result.result.value));
}
finish(0);
