// Checks the league website as a reader meets it, with nothing but Node's standard library (and
// axe-core's script, where given):
//
//   node site_check.mjs [--links] [--screenshots DIR] [--axe AXE.MIN.JS] [--require-keys] SITE [PAGE...]
//
// Each PAGE (a path inside the folder SITE) is opened from its file:// URL in headless Chromium,
// driven over the DevTools protocol on a pipe (file descriptors 3 and 4, NUL-terminated JSON), at
// a desktop's 1280x800 and a phone's 390x844. A page fails when it logs an error (a console.error,
// an uncaught exception, a resource that failed to load), when it loads anything from outside the
// site, when its screenshot at either size is blank, when at either width it is wider than the
// viewport (a wide table must scroll in its own box), when at the phone's width a key figure of a
// table (an element of class "key" inside a table: the standings' GB, a leader's value) is not
// within the viewport and its scroll box as the page opens, unscrolled, or when the page opened with
// JavaScript disabled shows other headings, captions, table cells or links than with it (the
// script may only sort and search: the page must be complete without it). The screenshots are
// written to DIR as the page's path with "/" as "-" (games/1.html is games-1.png and
// games-1-phone.png).
//
// --axe runs axe-core (the file given, axe.min.js, evaluated in the page: nothing is fetched) on
// each page at both widths (its rules of colour at the desktop's only) and at the desktop's width
// in the dark colour scheme too (its rules of colour only); every violation of
// impact serious or critical is a fault, named by its rule, its impact and the elements' selectors.
//
// --require-keys makes a table of class "standings" or "leaders" without any key cell a fault.
//
// --links checks every href and src of every .html file under SITE (links, stylesheets, scripts,
// images): a relative one must name a file inside the site, and its fragment an id on that page;
// an absolute one (a scheme, or a leading "/") is itself a fault, as the site links only within
// itself.
//
// Its browser over the pipe (Browser, openTab, eventProblems) is exported for the other checks of
// the site, such as site_script_check.mjs, which import this file without running it.
//
// Chromium is $CHROMIUM, else chromium (or chromium-browser) on PATH. Exit status: 0 when all is
// well; 1 with one line per fault on standard error; 2 when the check could not be made (usage,
// no browser, a browser that does not answer, an axe-core that cannot be read or run).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { pathToFileURL } from 'node:url';

const DESKTOP = { width: 1280, height: 800, name: 'desktop' };
const PHONE = { width: 390, height: 844, name: 'phone' };
// Every wait on the browser is bounded: starting it, each command, each page's load.
const LAUNCH_TIMEOUT_MS = 30000;
const COMMAND_TIMEOUT_MS = 30000;
const LOAD_TIMEOUT_MS = 30000;
const EXIT_TIMEOUT_MS = 5000;
// A screenshot is blank when fewer than this share of its pixels differ from its commonest colour.
const BLANK_SHARE = 0.01;
// The elements of one axe violation named in its fault line; the rest are counted.
const AXE_TARGETS_SHOWN = 3;
// The rules of axe-core whose outcome the colours decide (and only they): the slowest by far, run
// in each colour scheme at the desktop's width only.
const COLOUR_RULES = ['color-contrast', 'link-in-text-block'];
// The differences between the page with and without its script named in a fault line.
const DIFFERENCES_SHOWN = 5;

export class CheckError extends Error {}

// ---- The command line ------------------------------------------------------------------------------

function parseArguments(argv) {
  const options = { links: false, screenshots: null, axe: null, requireKeys: false, site: null, pages: [] };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--links') options.links = true;
    else if (a === '--require-keys') options.requireKeys = true;
    else if (a === '--screenshots') {
      if (i + 1 >= argv.length) throw new CheckError('--screenshots needs a folder');
      options.screenshots = argv[++i];
    } else if (a === '--axe') {
      if (i + 1 >= argv.length) throw new CheckError('--axe needs the path of axe.min.js');
      options.axe = argv[++i];
    } else if (a.startsWith('--')) throw new CheckError(`unknown option ${a}`);
    else if (options.site === null) options.site = a;
    else options.pages.push(a);
  }
  if (options.site === null || (!options.links && options.pages.length === 0))
    throw new CheckError('usage: node site_check.mjs [--links] [--screenshots DIR] [--axe AXE.MIN.JS] [--require-keys] SITE [PAGE...]');
  if (!fs.statSync(options.site, { throwIfNoEntry: false })?.isDirectory())
    throw new CheckError(`${options.site} is not a folder`);
  if (options.axe !== null) {
    try {
      options.axe = fs.readFileSync(options.axe, 'utf8');
    } catch (e) {
      throw new CheckError(`cannot read axe-core's script: ${e.message}`);
    }
  }
  options.site = path.resolve(options.site);
  return options;
}

// A path inside the site as the site names it: relative, with "/".
function siteName(site, file) {
  return path.relative(site, file).split(path.sep).join('/');
}

// ---- HTML, as far as links and ids go ---------------------------------------------------------------

const RAW_TEXT = new Set(['script', 'style', 'textarea', 'title']);

function decodeEntities(text) {
  return text.replace(/&(#x[0-9a-f]+|#[0-9]+|amp|lt|gt|quot|apos);/gi, (whole, name) => {
    const n = name.toLowerCase();
    if (n.startsWith('#x')) return String.fromCodePoint(parseInt(n.slice(2), 16));
    if (n.startsWith('#')) return String.fromCodePoint(parseInt(n.slice(1), 10));
    return { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" }[n];
  });
}

// The start tags of a page, each as its lower-case name and its attributes (name, value) in order;
// comments, end tags and the text of raw-text elements (script, style) are passed over.
function startTags(html) {
  const tags = [];
  let i = 0;
  const skipTo = (marker) => {
    const at = html.indexOf(marker, i);
    i = at < 0 ? html.length : at + marker.length;
  };
  while (i < html.length) {
    const lt = html.indexOf('<', i);
    if (lt < 0) break;
    i = lt;
    if (html.startsWith('<!--', i)) { skipTo('-->'); continue; }
    if (html[i + 1] === '!' || html[i + 1] === '?' || html[i + 1] === '/') { skipTo('>'); continue; }
    const nameMatch = /^<([a-zA-Z][a-zA-Z0-9:-]*)/.exec(html.slice(i, i + 64));
    if (!nameMatch) { ++i; continue; }
    const name = nameMatch[1].toLowerCase();
    i += nameMatch[0].length;
    const attributes = [];
    while (i < html.length) {
      while (i < html.length && /[\s/]/.test(html[i])) ++i;
      if (i >= html.length || html[i] === '>') { ++i; break; }
      const start = i;
      while (i < html.length && !/[\s=>/]/.test(html[i])) ++i;
      const attribute = html.slice(start, i).toLowerCase();
      while (i < html.length && /\s/.test(html[i])) ++i;
      let value = '';
      if (html[i] === '=') {
        ++i;
        while (i < html.length && /\s/.test(html[i])) ++i;
        const quote = html[i];
        if (quote === '"' || quote === "'") {
          const end = html.indexOf(quote, i + 1);
          value = html.slice(i + 1, end < 0 ? html.length : end);
          i = end < 0 ? html.length : end + 1;
        } else {
          const begin = i;
          while (i < html.length && !/[\s>]/.test(html[i])) ++i;
          value = html.slice(begin, i);
        }
      }
      attributes.push([attribute, decodeEntities(value)]);
    }
    tags.push({ name, attributes });
    if (RAW_TEXT.has(name)) {
      const close = html.toLowerCase().indexOf(`</${name}`, i);
      i = close < 0 ? html.length : close;
    }
  }
  return tags;
}

function htmlFiles(folder) {
  const files = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) files.push(...htmlFiles(full));
    else if (entry.isFile() && entry.name.endsWith('.html')) files.push(full);
  }
  return files.sort();
}

// Every fault of the site's links, one line each.
function checkLinks(site) {
  const problems = [];
  const idsOf = new Map();
  const ids = (file) => {
    if (!idsOf.has(file)) {
      const found = new Set();
      if (file.endsWith('.html'))
        for (const tag of startTags(fs.readFileSync(file, 'utf8')))
          for (const [name, value] of tag.attributes) if (name === 'id') found.add(value);
      idsOf.set(file, found);
    }
    return idsOf.get(file);
  };
  const pages = htmlFiles(site);
  for (const page of pages) {
    const pageName = siteName(site, page);
    for (const tag of startTags(fs.readFileSync(page, 'utf8'))) {
      for (const [attribute, raw] of tag.attributes) {
        if (attribute !== 'href' && attribute !== 'src' && attribute !== 'xlink:href') continue;
        const link = raw.trim();
        const fault = (why) => problems.push(`${pageName}: <${tag.name} ${attribute}="${link}">: ${why}`);
        if (/^[a-zA-Z][a-zA-Z0-9+.-]*:/.test(link) || link.startsWith('/') || link.startsWith('\\')) {
          fault('absolute link; the site links only within itself');
          continue;
        }
        const hash = link.indexOf('#');
        const beforeHash = hash < 0 ? link : link.slice(0, hash);
        const fragment = hash < 0 ? '' : link.slice(hash + 1);
        const query = beforeHash.indexOf('?');
        let target;
        try {
          target = decodeURIComponent(query < 0 ? beforeHash : beforeHash.slice(0, query));
        } catch {
          fault('not a valid URL');
          continue;
        }
        const file = target === '' ? page : path.resolve(path.dirname(page), target);
        const inside = path.relative(site, file);
        if (inside.startsWith('..') || path.isAbsolute(inside)) {
          fault('leads out of the site');
          continue;
        }
        const stat = fs.statSync(file, { throwIfNoEntry: false });
        if (stat === undefined) { fault(`no file ${siteName(site, file)} in the site`); continue; }
        if (!stat.isFile() || target.endsWith('/')) { fault(`${siteName(site, file) || '.'} is a folder, not a page`); continue; }
        if (fragment === '') continue;
        let id;
        try {
          id = decodeURIComponent(fragment);
        } catch {
          fault('not a valid URL');
          continue;
        }
        if (!ids(file).has(id)) fault(`no id "${id}" on ${siteName(site, file)}`);
      }
    }
  }
  return { problems, pages: pages.length };
}

// ---- PNG --------------------------------------------------------------------------------------------

// The pixels of an 8-bit, non-interlaced grey, grey-alpha, RGB or RGBA PNG (what Chromium writes).
function decodePng(png) {
  if (png.length < 8 || png.readUInt32BE(0) !== 0x89504e47 || png.readUInt32BE(4) !== 0x0d0a1a0a)
    throw new CheckError('the screenshot is not a PNG');
  let header = null;
  const data = [];
  for (let at = 8; at + 8 <= png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    at += 12 + length;
    if (type === 'IHDR') {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
    } else if (type === 'IDAT') data.push(body);
    else if (type === 'IEND') break;
  }
  const channels = header && { 0: 1, 4: 2, 2: 3, 6: 4 }[header.colour];
  if (!header || header.depth !== 8 || header.interlace !== 0 || channels === undefined)
    throw new CheckError('the screenshot is a kind of PNG this check does not read');
  const { width, height } = header;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  if (raw.length < height * (stride + 1)) throw new CheckError('the screenshot PNG is truncated');
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = y * stride;
    const up = row - stride;
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[row + x - channels] : 0;
      const b = y > 0 ? pixels[up + x] : 0;
      const c = x >= channels && y > 0 ? pixels[up + x - channels] : 0;
      let predicted;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) >> 1; break;
        case 4: {
          const p = a + b - c;
          const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: throw new CheckError(`the screenshot PNG has an unknown filter ${filter}`);
      }
      pixels[row + x] = (line[x] + predicted) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// The share of pixels whose colour is not the picture's commonest, and that colour as #rrggbb.
function nonBackgroundShare({ width, height, channels, pixels }) {
  const counts = new Map();
  for (let i = 0; i < pixels.length; i += channels) {
    let key = 0;
    for (let c = 0; c < channels; ++c) key = key * 256 + pixels[i + c];
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  let commonest = 0, most = 0;
  for (const [key, n] of counts) if (n > most) { commonest = key; most = n; }
  const total = width * height;
  let colour = '';
  for (let c = 0; c < channels; ++c) {
    colour = (Math.floor(commonest / 256 ** c) % 256).toString(16).padStart(2, '0') + colour;
  }
  return { share: total === 0 ? 0 : (total - most) / total, colour: `#${colour}` };
}

// ---- Chromium over the DevTools pipe -------------------------------------------------------------------

export function findChromium() {
  const fromEnvironment = process.env.CHROMIUM;
  const executable = (file) => {
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return fs.statSync(file).isFile();
    } catch {
      return false;
    }
  };
  if (fromEnvironment) {
    if (!executable(fromEnvironment)) throw new CheckError(`CHROMIUM=${fromEnvironment} is not an executable file`);
    return fromEnvironment;
  }
  for (const name of ['chromium', 'chromium-browser'])
    for (const folder of (process.env.PATH ?? '').split(':'))
      if (folder && executable(path.join(folder, name))) return path.join(folder, name);
  throw new CheckError('no chromium on PATH (set CHROMIUM to its path)');
}

function withTimeout(promise, ms, what) {
  let timer;
  const expired = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new CheckError(`${what}: no answer from Chromium in ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, expired]).finally(() => clearTimeout(timer));
}

export class Browser {
  constructor(executable) {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'site-check-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-extensions', '--hide-scrollbars',
      `--window-size=${DESKTOP.width},${DESKTOP.height}`, '--force-device-scale-factor=1',
      `--user-data-dir=${this.profile}`, '--remote-debugging-pipe',
    ];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    // A process group of its own, so that its helper processes go with it at the end.
    this.child = spawn(executable, [...args, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    this.exited = new Promise((resolve) => {
      this.child.once('exit', resolve);
      this.child.once('error', (e) => { this.startError = e; resolve(); });
    });
    this.stderrTail = [];
    this.child.stderr.setEncoding('utf8');
    this.child.stderr.on('data', (text) => {
      this.stderrTail.push(...text.split('\n').filter((l) => l.trim() !== ''));
      this.stderrTail.splice(0, Math.max(0, this.stderrTail.length - 20));
    });
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Set();
    this.received = Buffer.alloc(0);
    this.toBrowser = this.child.stdio[3];
    this.fromBrowser = this.child.stdio[4];
    this.toBrowser.on('error', () => {});
    this.fromBrowser.on('data', (chunk) => this.receive(chunk));
    this.fromBrowser.on('error', () => {});
    this.fromBrowser.on('close', () => this.failAll('Chromium closed the DevTools pipe'));
    this.exited.then(() => this.failAll(this.startError ? `cannot start ${executable}: ${this.startError.message}` : 'Chromium exited'));
  }

  failAll(why) {
    const tail = this.stderrTail.length ? ` (its last words: ${this.stderrTail.slice(-3).join(' | ')})` : '';
    for (const { reject } of this.pending.values()) reject(new CheckError(why + tail));
    this.pending.clear();
  }

  receive(chunk) {
    this.received = Buffer.concat([this.received, chunk]);
    for (let end; (end = this.received.indexOf(0)) >= 0;) {
      const message = JSON.parse(this.received.toString('utf8', 0, end));
      this.received = this.received.subarray(end + 1);
      if (message.id !== undefined) {
        const waiting = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (!waiting) continue;
        if (message.error) waiting.reject(new CheckError(`${waiting.method}: ${message.error.message}`));
        else waiting.resolve(message.result);
      } else {
        for (const listener of [...this.listeners]) listener(message);
      }
    }
  }

  send(method, params = {}, sessionId = undefined, timeout = COMMAND_TIMEOUT_MS) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    const answer = new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
    this.toBrowser.write(JSON.stringify(message) + '\0');
    return withTimeout(answer, timeout, method).finally(() => this.pending.delete(id));
  }

  // The first event for which `test` holds, within `timeout`.
  waitFor(test, timeout, what) {
    let listener;
    const seen = new Promise((resolve) => {
      listener = (message) => { if (test(message)) resolve(message); };
      this.listeners.add(listener);
    });
    return withTimeout(seen, timeout, what).finally(() => this.listeners.delete(listener));
  }

  // Closes the browser, kills what is left of its process group and removes its profile.
  async close() {
    if (this.child.exitCode === null && this.child.signalCode === null && !this.startError) {
      await this.send('Browser.close', {}, undefined, EXIT_TIMEOUT_MS).catch(() => {});
      const gone = await withTimeout(this.exited.then(() => true), EXIT_TIMEOUT_MS, 'exit').catch(() => false);
      if (!gone) this.killGroup();
      await withTimeout(this.exited, EXIT_TIMEOUT_MS, 'exit').catch(() => {});
    }
    this.killGroup();
    this.toBrowser.destroy();
    this.fromBrowser.destroy();
    this.child.stderr.destroy();
    fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
  }

  killGroup() {
    try {
      if (this.child.pid) process.kill(-this.child.pid, 'SIGKILL');
    } catch {
      // Already gone.
    }
  }
}

// A tab attached in flat mode: its commands and events carry its session id.
export async function openTab(browser) {
  await browser.send('Browser.getVersion', {}, undefined, LAUNCH_TIMEOUT_MS);
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const events = [];
  browser.listeners.add((message) => { if (message.sessionId === sessionId) events.push(message); });
  for (const domain of ['Page', 'Runtime', 'Log', 'Network']) await browser.send(`${domain}.enable`, {}, sessionId);
  await browser.send('Page.setLifecycleEventsEnabled', { enabled: true }, sessionId);
  // The site needs nothing from the network; a page that asks is reported and never reaches it.
  await browser.send('Network.setBlockedURLs', { urls: ['http://*', 'https://*', 'ws://*', 'wss://*', 'ftp://*'] }, sessionId);
  return { sessionId, events };
}

function remoteValue(argument) {
  if (argument.value !== undefined) return typeof argument.value === 'string' ? argument.value : JSON.stringify(argument.value);
  return argument.description ?? argument.type;
}

// What the page's events since `from` say is wrong with it.
export function eventProblems(events, from, site, describe) {
  const siteUrl = pathToFileURL(site).href + '/';
  const problems = [];
  for (const { method, params } of events.slice(from)) {
    if (method === 'Runtime.consoleAPICalled' && (params.type === 'error' || params.type === 'assert')) {
      problems.push(`console error: ${params.args.map(remoteValue).join(' ')}`);
    } else if (method === 'Runtime.exceptionThrown') {
      const d = params.exceptionDetails;
      problems.push(`uncaught exception: ${d.exception?.description?.split('\n')[0] ?? d.text}`);
    } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
      problems.push(`error: ${params.entry.text}${params.entry.url ? ` (${describe(params.entry.url)})` : ''}`);
    } else if (method === 'Network.requestWillBeSent') {
      const url = params.request.url;
      if (!url.startsWith(siteUrl) && !url.startsWith('data:') && url !== 'about:blank')
        problems.push(`loads ${url}, from outside the site`);
    }
  }
  return problems;
}

async function screenshot(browser, tab, file, viewport) {
  const { data } = await browser.send('Page.captureScreenshot', { format: 'png' }, tab.sessionId);
  const png = Buffer.from(data, 'base64');
  if (file) fs.writeFileSync(file, png);
  const picture = decodePng(png);
  const { share, colour } = nonBackgroundShare(picture);
  if (share < BLANK_SHARE)
    return `blank at ${viewport.width}x${viewport.height}: ${(share * 100).toFixed(2)}% of the pixels differ from ${colour}`;
  return null;
}

// The value of `fn` (a function of no arguments, run in the page; it returns JSON) on the page.
async function evaluate(browser, tab, fn) {
  const { result, exceptionDetails } = await browser.send('Runtime.evaluate', {
    expression: `(${fn.toString()})()`, returnByValue: true,
  }, tab.sessionId);
  if (exceptionDetails) throw new CheckError(`the check's own script failed in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
  return JSON.parse(result.value);
}

async function setViewport(browser, tab, viewport) {
  await browser.send('Emulation.setDeviceMetricsOverride', { width: viewport.width, height: viewport.height, deviceScaleFactor: 1, mobile: false }, tab.sessionId);
}

async function setColourScheme(browser, tab, scheme) {
  await browser.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-color-scheme', value: scheme }] }, tab.sessionId);
}

// Opens `file` in the tab and waits for its load event; the error text when it cannot be opened.
async function load(browser, tab, file, name) {
  const from = tab.events.length;
  const { loaderId, errorText } = await browser.send('Page.navigate', { url: pathToFileURL(file).href }, tab.sessionId);
  if (errorText) return errorText;
  tab.loads = (tab.loads ?? 0) + 1;
  const loaded = (m) => m.sessionId === tab.sessionId && m.method === 'Page.lifecycleEvent' && m.params.name === 'load' && m.params.loaderId === loaderId;
  if (!tab.events.slice(from).some(loaded)) await browser.waitFor(loaded, LOAD_TIMEOUT_MS, `loading ${name}`);
  return null;
}

// In the page: its width beside the viewport's.
function pageWidth() {
  return JSON.stringify([document.documentElement.scrollWidth, document.documentElement.clientWidth]);
}

// In the page, scrolled back to where it opens: each table with key cells (class "key") not all
// inside the viewport and every scroll box around them, and the standings and leaders tables with
// no key cell at all.
function keyCells() {
  window.scrollTo(0, 0);
  for (const e of document.querySelectorAll('*')) if (e.scrollLeft !== 0) e.scrollLeft = 0;
  const flat = (e) => (e ? e.textContent.replace(/\s+/g, ' ').trim() : '');
  const tableName = (t) => flat(t.caption) || `number ${[...document.querySelectorAll('table')].indexOf(t) + 1}`;
  const viewport = document.documentElement.clientWidth;
  const hidden = new Map();
  for (const cell of document.querySelectorAll('table .key')) {
    let left = 0, right = viewport;
    for (let box = cell.parentElement; box && box !== document.body && box !== document.documentElement; box = box.parentElement) {
      if (getComputedStyle(box).overflowX === 'visible') continue;
      const edge = box.getBoundingClientRect().left + box.clientLeft;
      left = Math.max(left, edge);
      right = Math.min(right, edge + box.clientWidth);
    }
    const r = cell.getBoundingClientRect();
    if (r.left >= left - 0.5 && r.right <= right + 0.5) continue;
    const table = cell.closest('table');
    if (!hidden.has(table)) {
      const row = cell.closest('tr');
      const named = row && row.querySelector('th[scope=row]');
      hidden.set(table, {
        table: tableName(table), cells: 0, of: table.querySelectorAll('.key').length,
        first: `${flat(named) ? flat(named) + ': ' : ''}${flat(cell)}`,
        left: Math.round(r.left), right: Math.round(r.right), shownLeft: Math.round(left), shownRight: Math.round(right),
      });
    }
    ++hidden.get(table).cells;
  }
  const keyless = [...document.querySelectorAll('table.standings, table.leaders')]
    .filter((t) => !t.querySelector('.key'))
    .map((t) => `"${tableName(t)}"`);
  return JSON.stringify({ hidden: [...hidden.values()], keyless });
}

// In the page: what a reader reads in it, as a count of each heading, caption and table cell (its
// text) and each link (its href and text). Text hidden from readers (aria-hidden, such as a sort
// arrow) is left out; the order of rows is not looked at, as the script may sort them.
function readerContent() {
  const text = (e) => {
    const copy = e.cloneNode(true);
    for (const h of copy.querySelectorAll('[aria-hidden="true"]')) h.remove();
    return copy.textContent.replace(/\s+/g, ' ').trim();
  };
  const counts = {};
  const add = (item) => { counts[item] = (counts[item] ?? 0) + 1; };
  for (const e of document.querySelectorAll('h1, h2, h3, h4, h5, h6, caption, th, td'))
    if (!e.closest('[aria-hidden="true"]')) add(`${e.localName} "${text(e)}"`);
  for (const a of document.querySelectorAll('a[href]'))
    if (!a.closest('[aria-hidden="true"]')) add(`link "${text(a)}" to ${a.getAttribute('href')}`);
  return JSON.stringify(counts);
}

// The items of count map `a` that `b` has fewer of, each with how many more.
function surplus(a, b) {
  const items = [];
  for (const [item, n] of Object.entries(a)) if (n > (b[item] ?? 0)) items.push(n - (b[item] ?? 0) > 1 ? `${item} (${n - (b[item] ?? 0)} times)` : item);
  return items;
}

function shown(items) {
  const first = items.slice(0, DIFFERENCES_SHOWN).join('; ');
  return items.length > DIFFERENCES_SHOWN ? `${first}; and ${items.length - DIFFERENCES_SHOWN} more` : first;
}

// The options of axe.run for all its rules ('all'), its rules of colour ('only') or the others ('none').
function axeRules(colour) {
  if (colour === 'only') return `runOnly: { type: 'rule', values: ${JSON.stringify(COLOUR_RULES)} }`;
  if (colour === 'none') return `rules: { ${COLOUR_RULES.map((r) => `'${r}': { enabled: false }`).join(', ')} }`;
  return '';
}

// axe-core on the page as it is: a line for each violation of impact serious or critical. Its
// script is evaluated once per load (`tab.loads` counts the tab's loads).
async function axeProblems(browser, tab, axe, where, colour) {
  if (tab.axeLoaded !== tab.loads) {
    const { exceptionDetails } = await browser.send('Runtime.evaluate', { expression: `${axe}\n;undefined` }, tab.sessionId);
    if (exceptionDetails) throw new CheckError(`axe-core's script failed in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    tab.axeLoaded = tab.loads;
  }
  const { result, exceptionDetails } = await browser.send('Runtime.evaluate', {
    expression: `axe.run(document, { resultTypes: ['violations'], preload: false, ${axeRules(colour)} }).then((r) => JSON.stringify(r.violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => ({ id: v.id, impact: v.impact, help: v.help, targets: v.nodes.map((n) => n.target.join(' ')) }))))`,
    awaitPromise: true, returnByValue: true,
  }, tab.sessionId);
  if (exceptionDetails) throw new CheckError(`axe.run failed: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
  return JSON.parse(result.value).map((v) => {
    const more = v.targets.length > AXE_TARGETS_SHOWN ? ` and ${v.targets.length - AXE_TARGETS_SHOWN} more` : '';
    return `axe, ${where}: ${v.id} (${v.impact}): ${v.help}: ${v.targets.slice(0, AXE_TARGETS_SHOWN).join(', ')}${more}`;
  });
}

async function checkPage(browser, tab, site, page, options) {
  const problems = [];
  const file = path.resolve(site, page);
  const name = siteName(site, file);
  const describe = (url) => (url.startsWith(pathToFileURL(site).href + '/') ? siteName(site, new URL(url).pathname) : url);
  const shot = options.screenshots ? path.join(options.screenshots, name.replace(/\.html$/, '').replaceAll('/', '-')) : null;
  const from = tab.events.length;

  // With its script, at each width.
  await browser.send('Emulation.setScriptExecutionDisabled', { value: false }, tab.sessionId);
  await setColourScheme(browser, tab, 'light');
  await setViewport(browser, tab, DESKTOP);
  const cannot = await load(browser, tab, file, name);
  if (cannot) return [`${name}: cannot be opened: ${cannot}`];
  const withScript = await evaluate(browser, tab, readerContent);
  for (const viewport of [DESKTOP, PHONE]) {
    await setViewport(browser, tab, viewport);
    const [scrollWidth, clientWidth] = await evaluate(browser, tab, pageWidth);
    if (scrollWidth > clientWidth)
      problems.push(`wider than a ${viewport.width}-pixel ${viewport.name}: scrollWidth ${scrollWidth} > clientWidth ${clientWidth}`);
    if (viewport === PHONE) {
      const { hidden, keyless } = await evaluate(browser, tab, keyCells);
      for (const h of hidden)
        problems.push(`at ${viewport.width} px ${h.cells} of the ${h.of} key cells of table "${h.table}" off-screen, `
          + `the first (${h.first}) at ${h.left}-${h.right} px where ${h.shownLeft}-${h.shownRight} px are seen`);
      if (options.requireKeys && keyless.length > 0)
        problems.push(`${keyless.length} table${keyless.length === 1 ? '' : 's'} of class standings or leaders without a key cell (class "key"): ${shown(keyless)}`);
    }
    const blank = await screenshot(browser, tab, shot && `${shot}${viewport === PHONE ? '-phone' : ''}.png`, viewport);
    if (blank) problems.push(blank);
    if (options.axe) {
      // The colours are the same at both widths; in the dark scheme only they change.
      problems.push(...(await axeProblems(browser, tab, options.axe, `${viewport.width} px`, viewport === DESKTOP ? 'all' : 'none')));
      if (viewport === DESKTOP) {
        await setColourScheme(browser, tab, 'dark');
        problems.push(...(await axeProblems(browser, tab, options.axe, `${viewport.width} px, dark`, 'only')));
        await setColourScheme(browser, tab, 'light');
      }
    }
  }

  // Without it: the same content.
  await browser.send('Emulation.setScriptExecutionDisabled', { value: true }, tab.sessionId);
  const cannotWithout = await load(browser, tab, file, name);
  await browser.send('Emulation.setScriptExecutionDisabled', { value: false }, tab.sessionId);
  if (cannotWithout) problems.push(`cannot be opened without JavaScript: ${cannotWithout}`);
  else {
    const withoutScript = await evaluate(browser, tab, readerContent);
    const only = surplus(withScript, withoutScript);
    const missing = surplus(withoutScript, withScript);
    const items = (n) => `${n} item${n === 1 ? '' : 's'}`;
    if (only.length > 0) problems.push(`without JavaScript the page lacks ${items(only.length)}: ${shown(only)}`);
    if (missing.length > 0) problems.push(`with JavaScript the page lacks ${items(missing.length)}: ${shown(missing)}`);
  }

  // The evaluations and screenshots above were answered after every event the loads gave rise to.
  problems.unshift(...eventProblems(tab.events, from, site, describe));
  return problems.map((p) => `${name}: ${p}`);
}

async function checkPages(site, pages, options) {
  if (options.screenshots) fs.mkdirSync(options.screenshots, { recursive: true });
  const browser = new Browser(findChromium());
  let interrupted = false;
  const stop = () => {
    interrupted = true;
    browser.killGroup();
    fs.rmSync(browser.profile, { recursive: true, force: true });
    process.exit(2);
  };
  process.once('SIGINT', stop);
  process.once('SIGTERM', stop);
  try {
    const tab = await openTab(browser);
    const problems = [];
    for (const page of pages) problems.push(...(await checkPage(browser, tab, site, page, options)));
    return problems;
  } finally {
    if (!interrupted) await browser.close();
    process.removeListener('SIGINT', stop);
    process.removeListener('SIGTERM', stop);
  }
}

// ---- Main ---------------------------------------------------------------------------------------------

async function main() {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (e) {
    process.stderr.write(`site_check: ${e.message}\n`);
    return 2;
  }
  const problems = [];
  const done = [];
  try {
    if (options.links) {
      const links = checkLinks(options.site);
      problems.push(...links.problems);
      done.push(`the links of ${links.pages} pages`);
    }
    if (options.pages.length > 0) {
      problems.push(...(await checkPages(options.site, options.pages, options)));
      done.push(`${options.pages.length} pages in Chromium`);
    }
  } catch (e) {
    if (!(e instanceof CheckError)) throw e;
    for (const p of problems) process.stderr.write(`${p}\n`);
    process.stderr.write(`site_check: ${e.message}\n`);
    return 2;
  }
  for (const p of problems) process.stderr.write(`${p}\n`);
  process.stdout.write(`site_check: ${done.join(' and ')}: ${problems.length} faults\n`);
  return problems.length === 0 ? 0 : 1;
}

// Run as a program; another check may import its browser without running this one.
if (process.argv[1] && import.meta.url === pathToFileURL(path.resolve(process.argv[1])).href) process.exitCode = await main();
