// The page in a real browser, played with touches as a phone's player would:
//   node tests/web/e2e.js URL NATIVE_TITLE.png OUT_DIR
// Debian's chromium (found on PATH; --no-sandbox only as root) driven by playwright-core, on a
// phone-sized landscape viewport with touch. It checks the first frame, closes the loader's
// advert with a touch, compares the title screen with the desktop's drawing of the same moment
// (NATIVE_TITLE.png, from the native driver), enters level 1, plays the walkthrough's first
// steps up to its first drag (an item picked up, then dragged from the bar onto its target),
// hides the page (the game saves), reloads it, continues the saved game and checks that it is
// restored, then opens the exit dialog with the back key. Measurements and screenshots go to
// OUT_DIR; the last line is "N passed, N failed".
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

const [url, nativeTitle, outDir] = process.argv.slice(2);
if (!url || !nativeTitle || !outDir) {
  console.error('usage: e2e.js URL NATIVE_TITLE.png OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const walkthrough = fs.readFileSync(path.join(__dirname, '..', 'scenarios', 'level1_walkthrough.drive'), 'utf8').split('\n');

// A phone held sideways (CSS pixels), touch only.
const VIEW = { width: 844, height: 390 };
const STAGE = { width: 800, height: 480 };
const results = { passed: 0, failed: 0 };
const measures = {};

function check(ok, what) {
  if (ok) results.passed++;
  else results.failed++;
  console.log((ok ? 'ok     ' : 'FAILED ') + what);
  return ok;
}

function browserPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await chromium.launch({ executablePath: browserPath(), args });
  const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e));
  const cdp = await context.newCDPSession(page);

  const probe = (q) => page.evaluate((q) => Page.probe(q), q);
  const css = (p) => ({ x: p[0] * VIEW.width / STAGE.width, y: p[1] * VIEW.height / STAGE.height });
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [css(p)] : [] });
  async function where(clipPath) {
    const p = await probe('where ' + clipPath);
    if (!p) throw new Error('no clip to touch at ' + clipPath);
    return p;
  }
  async function tap(clipPath) {
    const p = await where(clipPath);
    await touch('touchStart', p);
    await sleep(40);
    await touch('touchEnd');
    await sleep(40);
  }
  async function drag(from, to) {
    const a = await where(from), b = await where(to);
    await touch('touchStart', a);
    for (let i = 1; i <= 8; i++) {
      await sleep(35);
      await touch('touchMove', [a[0] + (b[0] - a[0]) * i / 8, a[1] + (b[1] - a[1]) * i / 8]);
    }
    await sleep(70);
    await touch('touchEnd');
  }
  // Waits (real time) until fn answers true; false after `ms`.
  async function until(fn, ms = 5000) {
    const end = Date.now() + ms;
    for (;;) {
      if (await fn()) return true;
      if (Date.now() > end) return false;
      await sleep(50);
    }
  }
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  const fieldIs = (name, value) => until(async () => same(await probe('field ' + name), value));
  const labelIs = (clipPath, label) => until(async () => (await probe('label ' + clipPath)) === label);
  async function closeAdvert(what) {
    const shown = await until(async () => ['interstitial', 'rewarded'].includes(await probe('ad')), 8000);
    if (!check(shown, what + ': a full-screen advert shows')) return;
    await tap('overlay.sim_advert.closeBtn');
    check(await until(async () => !['interstitial', 'rewarded'].includes(await probe('ad'))), what + ': closed by a touch on its button');
  }
  // The stage's image, as the canvas holds it (not the stretched screenshot).
  const canvasPng = () => page.evaluate(() => document.getElementById('stage').toDataURL('image/png'));
  async function saveShot(name) {
    const data = await canvasPng();
    fs.writeFileSync(path.join(outDir, name), Buffer.from(data.split(',')[1], 'base64'));
    await page.screenshot({ path: path.join(outDir, 'screen-' + name) });
  }
  // Pixels that differ from a PNG, and the largest difference of one colour level.
  async function compareWith(pngFile) {
    const png = 'data:image/png;base64,' + fs.readFileSync(pngFile).toString('base64');
    return page.evaluate(async (png) => {
      const img = new Image();
      img.src = png;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const want = g.getImageData(0, 0, c.width, c.height).data;
      const stage = document.getElementById('stage');
      const got = stage.getContext('2d').getImageData(0, 0, stage.width, stage.height).data;
      if (want.length !== got.length) return { size: false };
      let differ = 0, most = 0;
      for (let i = 0; i < want.length; i += 4) {
        let d = 0;
        for (let k = 0; k < 3; k++) d = Math.max(d, Math.abs(want[i + k] - got[i + k]));
        if (d) differ++;
        most = Math.max(most, d);
      }
      return { size: true, differ, most, pixels: want.length / 4 };
    }, png);
  }
  // Plays walkthrough lines [from, to): taps, drags, waits and the expect lines of fields and labels.
  async function play(from, to) {
    for (let i = from; i < to; i++) {
      const line = walkthrough[i].trim();
      if (!line || line.startsWith('#')) continue;
      const [cmd, a, b, ...rest] = line.split(/\s+/);
      if (cmd === 'tap') await tap(a);
      else if (cmd === 'drag') await drag(a, b);
      else if (cmd === 'wait') await sleep(Number(a));
      else if (cmd === 'frames') await sleep(Number(a) * 34);
      else if (cmd === 'expect' && a === 'field') {
        const value = JSON.parse(line.slice(line.indexOf(b) + b.length).trim());
        if (!check(await fieldIs(b, value), `walkthrough line ${i + 1}: ${line}`)) return false;
      } else if (cmd === 'expect' && a === 'get' && rest[0] === 'label') {
        const label = JSON.parse(rest.slice(1).join(' '));
        if (!check(await labelIs(b, label), `walkthrough line ${i + 1}: ${line}`)) return false;
      }
    }
    return true;
  }
  const lineOf = (re, after = 0) => walkthrough.findIndex((l, i) => i >= after && re.test(l));
  async function toPlayPage() {
    await labelIs('.', 'a2');
    await sleep(300);
    await tap('play_btn');
    await sleep(100);
    await tap('next_btns');
    await sleep(100);
    await tap('L1');
    const up = await labelIs('StartGameMc.MainGameMc1', 'PLAYPAGE', 8000);
    await sleep(2500);  // the curtain, as the walkthrough waits for it
    return up;
  }

  // --- the first frame, the loader's advert, the title compared with the desktop's drawing
  await page.goto(url);
  check(await until(() => page.evaluate(() => Page.firstFrameMs() >= 0), 10000), 'the page shows its first frame');
  measures.firstFrameMs = await page.evaluate(() => Page.firstFrameMs());
  await closeAdvert('loader break');
  check(await labelIs('.', 'a2'), 'the title screen is up');
  await sleep(300);
  const title = await compareWith(nativeTitle);
  measures.titleCompare = title;
  check(title.size && title.most <= 1,
        `the title matches the desktop's drawing (${title.differ} of ${title.pixels} pixels differ, by at most ${title.most})`);
  await saveShot('title.png');

  // --- level 1, an item picked up and one dragged onto its target
  check(await toPlayPage(), 'level select leads to level 1\'s play page');
  await tap('StartGameMc.MainGameMc1.Play_level');
  check(await labelIs('StartGameMc.MainGameMc1', 'a1'), 'level 1 is entered');
  await sleep(1500);
  measures.drawMs = await probe('bench 30');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  measures.drawMsSlowed4x = await probe('bench 30');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await saveShot('level1.png');
  const pick = lineOf(/^tap StartGameMc\.MainGameMc1\.Clip1\.obj4_0/);
  const firstDrag = lineOf(/^drag /);
  const afterDrag = lineOf(/^expect get /, firstDrag);
  if (!(await play(pick, afterDrag + 1))) throw new Error('the walkthrough did not play');
  check(true, 'an item picked up and another dragged from the bar onto its target');
  await sleep(1500);
  const kept = {};
  for (const name of ['GME_ARRAY', 'HIT_ID_ARR', 'GME_TOPCOUNT']) kept[name] = await probe('field ' + name);
  await saveShot('dragged.png');

  // --- hidden: the game saves; then the page is reloaded and the game continued
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const stored = await page.evaluate(() => localStorage.getItem('morvane-save:Morvane_01.json'));
  let save = null;
  try { save = JSON.parse(stored); } catch (e) { /* checked below */ }
  check(save && same(save.HIT_ID_ARR, kept.HIT_ID_ARR), 'hiding the page saved the game into localStorage');
  await page.reload();
  check(await until(() => page.evaluate(() => Page.firstFrameMs() >= 0), 10000), 'the reloaded page shows its first frame');
  await closeAdvert('loader break after the reload');
  check(await toPlayPage(), 'level select leads to the play page again');
  check(await until(async () => (await probe('label StartGameMc.MainGameMc1.LOADBTN')) !== null), 'the continue button is there');
  await tap('StartGameMc.MainGameMc1.LOADBTN');
  for (const name of ['GME_ARRAY', 'HIT_ID_ARR'])
    check(await fieldIs(name, kept[name]), `continue restores ${name} ${JSON.stringify(kept[name])}`);
  await sleep(1500);
  await saveShot('continued.png');

  // --- the back key opens the exit dialog (under the exit break's advert)
  await page.goBack({ waitUntil: 'commit' }).catch(() => null);
  check(await fieldIs('BackPressed', true), 'the back key reaches the game');
  await closeAdvert('exit break');
  check(await until(async () => {
    const c = await probe('clip ext_level');
    return c && c.y === 0 && c.visible;
  }), 'the exit dialog is open');
  await saveShot('exit-dialog.png');

  fs.writeFileSync(path.join(outDir, 'measures.json'), JSON.stringify(measures, null, 2) + '\n');
  fs.writeFileSync(path.join(outDir, 'console.log'), lines.join('\n') + '\n');
  console.log('measures: ' + JSON.stringify(measures));
  await browser.close();
}

main().catch((e) => {
  check(false, 'the test ran to its end: ' + (e && e.stack ? e.stack : e));
}).finally(() => {
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed ? 1 : 0);
});
