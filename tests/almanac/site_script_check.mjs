// Checks the league website's layout on a phone and its script in headless Chromium, with the
// browser of site_check.mjs:
//
//   node site_script_check.mjs SITE
//
// SITE is a site almanac wrote for a league whose first AL team has batters. At a 390-pixel-wide
// viewport: the key figure of every standings and leaders table (class "key") is inside the
// screen without scrolling sideways; a team's batting table scrolled to its end keeps its name
// column where it was; a box score's batting and pitching tables need no sideways scrolling; the
// pennant-race chart's type is at least 10 pixels. At 1280 pixels no table of a team page scrolls
// sideways. With the script: clicking a column header of a team's table sorts its rows (figures
// as numbers, highest first, the other way on a second click, aria-sort said), and the search box
// finds a player and a team by part of the name in any case, its results reached with the arrow
// keys. Without it (script execution disabled) the same pages hold the same tables, text for
// text, and no search box. No page logs an error or asks for anything outside the site.
//
// Exit status: 0 when all is well; 1 with one line per fault on standard error; 2 when the check
// could not be made.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { Browser, CheckError, eventProblems, findChromium, openTab } from './site_check.mjs';

const PHONE = { width: 390, height: 844 };
const DESKTOP = { width: 1280, height: 800 };
const LOAD_TIMEOUT_MS = 30000;
const SMALLEST_TYPE_PX = 10;

// A tab of the browser on the site: pages opened by their path inside it, expressions evaluated.
class SiteTab {
  constructor(browser, tab, site) {
    this.browser = browser;
    this.tab = tab;
    this.site = site;
  }

  async viewport({ width, height }) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.tab.sessionId);
  }

  // Opens the page and waits for its load event (deferred scripts have run by then).
  async open(page) {
    const from = this.tab.events.length;
    const { loaderId, errorText } = await this.send('Page.navigate', { url: pathToFileURL(path.join(this.site, page)).href });
    if (errorText) throw new CheckError(`${page}: cannot be opened: ${errorText}`);
    const loaded = (m) => m.sessionId === this.tab.sessionId && m.method === 'Page.lifecycleEvent' &&
      m.params.name === 'load' && m.params.loaderId === loaderId;
    if (!this.tab.events.slice(from).some(loaded)) await this.browser.waitFor(loaded, LOAD_TIMEOUT_MS, `loading ${page}`);
    return from;
  }

  // The value of a JavaScript expression in the page (a promise is awaited), as JSON would give it.
  async value(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new CheckError(`evaluating in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // What the page's events since `from` say is wrong with it.
  problems(from) {
    const describe = (url) => url;
    return eventProblems(this.tab.events, from, this.site, describe);
  }
}

// In-page helpers, defined on each page before the checks that use them.
const HELPERS = `
window.check = {
  // A table's body rows, each as its cells' texts (row header first).
  rows(table) {
    return Array.from(table.tBodies[0].rows, (r) => Array.from(r.cells, (c) => c.textContent.trim()));
  },
  // The column of a header cell, counting the spans before it.
  column(th) {
    let at = 0;
    for (const c of th.parentElement.cells) { if (c === th) return at; at += c.colSpan; }
    return -1;
  },
  header(table, text) {
    return Array.from(table.tHead.rows[0].cells).find((th) => th.textContent.trim() === text);
  },
  // Waits until test() holds, for at most two seconds.
  until(test) {
    return new Promise((resolve) => {
      const started = Date.now();
      const poll = () => (test() || Date.now() - started > 2000 ? resolve(test()) : setTimeout(poll, 20));
      poll();
    });
  },
};
true`;

// ---- At a phone's width ------------------------------------------------------------------------------

async function keyColumns(t, page, problems) {
  await t.open(page);
  const out = await t.value(`(() => {
    const keys = Array.from(document.querySelectorAll('table .key'));
    const outside = keys.filter((c) => c.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5);
    return { keys: keys.length, outside: outside.slice(0, 3).map((c) => c.closest('table').caption.textContent + ': ' +
      c.textContent.trim() + ' ends at ' + Math.round(c.getBoundingClientRect().right) + ' px') };
  })()`);
  if (out.keys === 0) problems.push(`${page}: no key column at all`);
  for (const o of out.outside) problems.push(`${page}: at ${PHONE.width} px a key figure is off the screen: ${o}`);
}

async function stickyNames(t, page, problems) {
  await t.open(page);
  const out = await t.value(`(() => {
    const box = document.querySelector('table.sortable').closest('.scroll');
    const row = box.querySelector('tbody tr');
    const name = row.cells[0], second = row.cells[1];
    const before = [name.getBoundingClientRect().left, second.getBoundingClientRect().left];
    box.scrollLeft = box.scrollWidth;
    const after = [name.getBoundingClientRect().left, second.getBoundingClientRect().left];
    return { scrolls: box.scrollWidth > box.clientWidth, scrolled: box.scrollLeft, before, after };
  })()`);
  if (!out.scrolls) problems.push(`${page}: the batting table does not scroll at ${PHONE.width} px, so its name column is not shown to stay`);
  else if (Math.abs(out.after[0] - out.before[0]) > 0.5 || out.after[1] >= out.before[1])
    problems.push(`${page}: scrolled ${out.scrolled} px sideways, the name column moved from ${out.before[0]} to ${out.after[0]} px`);
}

async function boxScoreFits(t, page, problems) {
  await t.open(page);
  const wide = await t.value(`Array.from(document.querySelectorAll('table.lines'))
    .filter((table) => { const box = table.closest('.scroll'); return box.scrollWidth > box.clientWidth; })
    .map((table) => table.caption.textContent + ' ' + table.closest('.scroll').scrollWidth + ' px')`);
  for (const w of wide) problems.push(`${page}: at ${PHONE.width} px a box score table scrolls sideways: ${w}`);
}

async function chartType(t, page, problems) {
  await t.open(page);
  const sizes = await t.value(`Array.from(document.querySelectorAll('svg.race-plot'), (svg) => {
    const text = svg.querySelector('text');
    return text ? text.getBoundingClientRect().height : -1;
  })`);
  if (sizes.length === 0) problems.push(`${page}: no pennant-race chart`);
  for (const s of sizes)
    if (s < SMALLEST_TYPE_PX) problems.push(`${page}: at ${PHONE.width} px a chart's labels are ${s.toFixed(1)} px high`);
}

// At a desktop's width no table of a team page needs to scroll sideways.
async function desktopFits(t, page, problems) {
  await t.open(page);
  const wide = await t.value(`Array.from(document.querySelectorAll('.scroll'))
    .filter((box) => box.scrollWidth > box.clientWidth)
    .map((box) => (box.querySelector('caption') || box).textContent.trim().split('\\n')[0] + ': ' + box.scrollWidth + ' px in ' + box.clientWidth)`);
  for (const w of wide) problems.push(`${page}: at ${DESKTOP.width} px a table scrolls sideways: ${w}`);
}

// ---- The script --------------------------------------------------------------------------------------

// Sorting a team's batting table by a figure and by the names; the other way on a second click.
async function sorting(t, page, problems) {
  await t.open(page);
  await t.value(HELPERS);
  const fault = (why) => problems.push(`${page}: ${why}`);
  const buttons = await t.value(`Array.from(document.querySelectorAll('table.sortable thead th[scope=col]'))
    .every((th) => th.firstElementChild && th.firstElementChild.tagName === 'BUTTON')`);
  if (!buttons) fault('a column header of a sortable table is not a button');
  const cases = [
    { table: 'Batters, this season', column: 'AB', numeric: true },  // counts of two and three digits
    { table: 'Batters, this season', column: 'Avg', numeric: true },  // ".312" and "1.000"
    { table: 'Batters, this season', column: 'Batter', numeric: false },
    { table: 'Pitchers, this season', column: 'IP', numeric: true },  // "6.2": six and two thirds
  ];
  for (const { table: caption, column, numeric } of cases) {
    const run = await t.value(`(() => {
      const table = Array.from(document.querySelectorAll('table.sortable'))
        .find((t) => t.caption.textContent.endsWith(${JSON.stringify(caption)}));
      if (!table) return null;
      const th = check.header(table, ${JSON.stringify(column)});
      if (!th) return null;
      const at = check.column(th);
      const before = check.rows(table).map((r) => r[at]);
      const button = th.querySelector('button');
      if (!button) return { before, first: { values: before, sort: null }, second: { values: before, sort: null } };
      button.click();
      const first = { values: check.rows(table).map((r) => r[at]), sort: th.getAttribute('aria-sort') };
      button.click();
      const second = { values: check.rows(table).map((r) => r[at]), sort: th.getAttribute('aria-sort') };
      return { before, first, second };
    })()`);
    if (run === null) { fault(`no column ${column} in the table ${caption}`); continue; }
    const figured = (v) => /[0-9A-Za-z]/.test(v);
    const compare = numeric ? (a, b) => parseFloat(a) - parseFloat(b) : (a, b) => a.localeCompare(b);
    const ordered = (values, direction) => {
      const shown = values.filter(figured);
      const firstBlank = values.findIndex((v) => !figured(v));
      if (firstBlank >= 0 && values.slice(firstBlank).some(figured)) return false;  // blanks last
      return shown.every((v, i) => i === 0 || direction * compare(shown[i - 1], v) <= 0);
    };
    const firstWay = numeric ? -1 : 1;
    if (new Set(run.before.filter(figured)).size < 2) fault(`column ${column} has too few different values to show a sort`);
    if (!ordered(run.first.values, firstWay) || run.first.sort !== (firstWay < 0 ? 'descending' : 'ascending'))
      fault(`one click on ${column} gives ${run.first.sort}: ${run.first.values.join(' ')}`);
    if (!ordered(run.second.values, -firstWay) || run.second.sort !== (firstWay < 0 ? 'ascending' : 'descending'))
      fault(`a second click on ${column} gives ${run.second.sort}: ${run.second.values.join(' ')}`);
    if ([...run.first.values].sort().join() !== [...run.before].sort().join()) fault(`sorting by ${column} lost or changed cells`);
  }
}

// The names of the first AL team and of its first batter, for the searches.
async function names(t, page) {
  await t.open(page);
  return t.value(`({ page: ${JSON.stringify(page)}, team: document.querySelector('h1').textContent.trim(),
    player: document.querySelector('table.sortable tbody th[scope=row]').textContent.trim() })`);
}

// The search box finds the team and the player by part of the name, typed in capitals, each with
// a link to his page.
async function search(t, page, wanted, problems) {
  await t.open(page);
  await t.value(HELPERS);
  const fault = (why) => problems.push(`${page}: ${why}`);
  const labelled = await t.value(`(() => {
    const input = document.querySelector('form[role=search] input');
    return !!input && input.labels.length === 1 && input.labels[0].textContent.trim() !== '';
  })()`);
  if (!labelled) return fault('no search box with a label');
  const find = async (text) => t.value(`(async () => {
    const input = document.querySelector('form[role=search] input');
    input.focus();
    input.value = ${JSON.stringify(text)};
    input.dispatchEvent(new Event('input'));
    await check.until(() => document.querySelector('.search-results a'));
    return Array.from(document.querySelectorAll('.search-results a'), (a) => [a.textContent, a.getAttribute('href')]);
  })()`);
  const pageName = (href) => path.posix.normalize(path.posix.join(path.posix.dirname(page), href));
  for (const [what, name, href] of [
    ['team', wanted.team, /^teams\/[an]l-[0-9a-z]\.html$/],
    ['player', wanted.player, /^players\/[an]l-b-\d+\.html$/],
  ]) {
    const part = name.slice(1, Math.max(2, name.length - 1)).toUpperCase();
    const found = await find(part);
    if (found.length > 20) fault(`searching for ${part} shows ${found.length} results, more than 20`);
    const hit = found.find(([text]) => text === name);
    if (!hit) fault(`searching for ${part} does not find the ${what} ${name}: ${found.map(([n]) => n).join(', ')}`);
    else if (!href.test(pageName(hit[1]))) fault(`the ${what} ${name} is found with the link ${hit[1]}`);
    else if (what === 'team' && pageName(hit[1]) !== wanted.page) fault(`the team ${name} links to ${hit[1]}, not to ${wanted.page}`);
  }
  // The arrow keys move from the box to the results.
  await find(wanted.player.toLowerCase());
  await t.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'ArrowDown', code: 'ArrowDown', windowsVirtualKeyCode: 40 });
  await t.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'ArrowDown', code: 'ArrowDown', windowsVirtualKeyCode: 40 });
  const focused = await t.value(`document.activeElement === document.querySelector('.search-results a')`);
  if (!focused) fault('the down arrow in the search box does not move to the first result');
  if ((await find('no such name in any league')).length !== 0) fault('a search for a name nobody has finds something');
}

// With scripts off, the page holds the same tables, text for text, and no search box.
async function withoutScript(t, page, problems) {
  const read = `JSON.stringify({ tables: Array.from(document.querySelectorAll('table'), (t) => t.textContent.replace(/\\s+/g, ' ')),
    search: !!document.querySelector('form.search'), buttons: document.querySelectorAll('th button').length })`;
  await t.open(page);
  const on = JSON.parse(await t.value(read));
  await t.send('Emulation.setScriptExecutionDisabled', { value: true });
  try {
    await t.open(page);
    const off = JSON.parse(await t.value(read));
    if (!on.search) problems.push(`${page}: the script adds no search box`);
    if (off.search || off.buttons > 0) problems.push(`${page}: without the script the page still has the script's search box or buttons`);
    if (off.tables.length === 0) problems.push(`${page}: no table without the script`);
    if (JSON.stringify(off.tables) !== JSON.stringify(on.tables))
      problems.push(`${page}: its tables differ with and without the script`);
  } finally {
    await t.send('Emulation.setScriptExecutionDisabled', { value: false });
  }
}

// ---- Main ---------------------------------------------------------------------------------------------

async function main() {
  const site = process.argv[2];
  if (process.argv.length !== 3 || !fs.statSync(site, { throwIfNoEntry: false })?.isDirectory()) {
    process.stderr.write('usage: node site_script_check.mjs SITE\n');
    return 2;
  }
  const root = path.resolve(site);
  const browser = new Browser(findChromium());
  const problems = [];
  try {
    const tab = await openTab(browser);
    const t = new SiteTab(browser, tab, root);
    const from = tab.events.length;
    await t.viewport(PHONE);
    for (const page of ['index.html', 'leaders.html']) await keyColumns(t, page, problems);
    await stickyNames(t, 'teams/al-0.html', problems);
    await boxScoreFits(t, 'games/1.html', problems);
    await chartType(t, 'index.html', problems);
    await t.viewport(DESKTOP);
    for (const page of fs.readdirSync(path.join(root, 'teams')).filter((f) => f.endsWith('.html')).sort())
      await desktopFits(t, `teams/${page}`, problems);
    for (const viewport of [PHONE, DESKTOP]) {
      await t.viewport(viewport);
      await sorting(t, 'teams/al-0.html', problems);
      const wanted = await names(t, 'teams/al-0.html');
      for (const page of ['teams/al-0.html', 'index.html']) await search(t, page, wanted, problems);
    }
    for (const page of ['index.html', 'teams/al-0.html', 'leaders.html', 'games/1.html']) await withoutScript(t, page, problems);
    problems.unshift(...t.problems(from));
  } catch (e) {
    if (!(e instanceof CheckError)) throw e;
    for (const p of problems) process.stderr.write(`${p}\n`);
    process.stderr.write(`site_script_check: ${e.message}\n`);
    return 2;
  } finally {
    await browser.close();
  }
  for (const p of problems) process.stderr.write(`${p}\n`);
  process.stdout.write(`site_script_check: ${problems.length} faults\n`);
  return problems.length === 0 ? 0 : 1;
}

process.exitCode = await main();
