// The web build in headless Chromium dressed as phones, under the browser's default autoplay
// policy, served by tools/web/serve.py on loopback:
// - the loading bar only moves forward and is full only once the game's first frame is drawn;
// - sound: suspended until the first touch, then running and heard (the game counts the mixes
//   that are not silence); a hidden page stops game time and sound, both come back;
// - level 1 played by touch to "Well done!", level 2 from stored progress after a reload;
// - on five screens (portrait, landscape, tablet; the notched ones with safe-area insets), the
//   HUD is inside the safe area, a touch at the centre of every HUD control and every settings
//   control lands on that control, an off-centre piece wakes, and the back gesture closes
//   Settings while the page stays (and with no panel open, leaves);
// - offline: after one visit the game starts from the service worker's cache and plays.
// node browser_test.js WEB_DIR OUT_DIR [--measure]   (puppeteer-core on NODE_PATH)
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [webArg, outArg, ...flags] = process.argv.slice(2);
if (!webArg || !outArg) {
  console.error('usage: browser_test.js WEB_DIR OUT_DIR [--measure]');
  process.exit(2);
}
const webDir = path.resolve(webArg);
const outDir = path.resolve(outArg);
fs.mkdirSync(outDir, { recursive: true });

const mobileAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36';
const screens = [
  // The notched phones carry their safe-area insets (status bar and notch, home bar).
  { name: '390x844@3', width: 390, height: 844, deviceScaleFactor: 3, insets: { top: 47, bottom: 34 } },
  { name: '412x915@2.625', width: 412, height: 915, deviceScaleFactor: 2.625 },
  { name: '844x390@3 landscape', width: 844, height: 390, deviceScaleFactor: 3, isLandscape: true,
    insets: { left: 47, right: 47, bottom: 21 } },
  { name: '360x640@2', width: 360, height: 640, deviceScaleFactor: 2 },
  { name: '768x1024@2 tablet', width: 768, height: 1024, deviceScaleFactor: 2 },
];

function fail(message) {
  throw new Error(message);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function serve() {
  const server = spawn('python3', [path.join(__dirname, '../../tools/web/serve.py'), webDir, '--port', '0', '--log']);
  server.answers = [];  // "STATUS PATH", one per answer
  return new Promise((resolve, reject) => {
    let pending = '';
    server.stdout.on('data', (d) => {
      pending += String(d);
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(line);
        if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
        else server.answers.push(line);
      }
    });
    server.on('exit', (code) => reject(new Error(`serve.py ended (${code})`)));
  });
}

async function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // The policy a phone's browser has: sound only after the page was touched.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=document-user-activation-required'],
  });
}

// A page dressed as `screen`, its console collected, and the loading bar watched from the
// first script on.
async function openPage(browser, screen) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: screen.width, height: screen.height, deviceScaleFactor: screen.deviceScaleFactor,
      isMobile: true, hasTouch: true, isLandscape: !!screen.isLandscape },
    userAgent: mobileAgent,
  });
  if (screen.insets) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: screen.insets });
  }
  await page.evaluateOnNewDocument(() => {
    window.brikoltBar = [];
    let fill = null, loading = null;
    const watch = () => {
      fill = fill || document.getElementById('fill');
      loading = loading || document.getElementById('loading');
      if (!fill || !loading) return;
      const gone = !loading.isConnected;
      window.brikoltBar.push({ width: parseFloat(fill.style.width || '0'), gone });
      if (gone) { clearInterval(timer); window.brikoltFirstFrameAt = performance.now(); }
    };
    const timer = setInterval(watch, 5);
  });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  page.lines = lines;
  page.waitForLine = async (pattern, what, timeout = 60000) => {
    const start = Date.now();
    for (;;) {
      const line = lines.find((l) => pattern.test(l));
      if (line) return line;
      const error = lines.find((l) => l.startsWith('page error'));
      if (error) fail(error);
      if (Date.now() - start > timeout) fail(`no ${what} within ${timeout / 1000} s; the page said:\n${lines.join('\n')}`);
      await sleep(50);
    }
  };
  return page;
}

// Where a view point (540 x 960 logical pixels) is on the page: the view is the largest
// portrait box that fits the canvas, centred; worked out here from the canvas's own place.
async function viewMapper(page) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const scale = Math.min(rect.width / 540, rect.height / 960);
  const left = rect.x + (rect.width - 540 * scale) / 2;
  const top = rect.y + (rect.height - 960 * scale) / 2;
  const toPage = (x, y) => ({ x: left + x * scale, y: top + y * scale });
  // The world x -2.7..2.7, y -4.8..4.8 is drawn between a 120 px top strip and a 160 px bottom strip.
  const perMetre = 680 / 9.6;
  toPage.world = (x, y) => toPage(270 + x * perMetre, 120 + (4.8 - y) * perMetre);
  return toPage;
}

async function controls(page) {
  const text = await page.evaluate(() => Module.UTF8ToString(Module._brikolt_ui_controls()));
  return text.split('\n').filter(Boolean).map((l) => {
    const [name, x, y] = l.split('\t');
    return { name, x: Number(x), y: Number(y) };
  });
}
const underPointer = (page) => page.evaluate(() => Module.UTF8ToString(Module._brikolt_ui_under_pointer()));
const gameTime = (page) => page.evaluate(() => Module._brikolt_game_time());
const audible = (page) => page.evaluate(() => Module._brikolt_audible_mixes());
const audioState = (page) => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
const frames = (page, n) => page.evaluate((k) => new Promise((done) => {
  const step = () => (k-- <= 0 ? done() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

async function waitFor(page, what, test, timeout = 10000) {
  const start = Date.now();
  while (!(await test())) {
    if (Date.now() - start > timeout) fail(`${what}: not within ${timeout / 1000} s`);
    await sleep(50);
  }
}

// A finger held on each control's centre must be on that control as the game sees it; it
// slides off to a bare spot before it lifts, so nothing is clicked.
async function touchEveryControl(page, toPage, list, where) {
  if (list.length === 0) fail(`${where}: no controls to touch`);
  const bare = toPage(3, 480);
  for (const c of list) {
    const at = toPage(c.x, c.y);
    await page.touchscreen.touchStart(at.x, at.y);
    await frames(page, 3);
    const under = await underPointer(page);
    await page.touchscreen.touchMove(bare.x, bare.y);
    await frames(page, 2);
    await page.touchscreen.touchEnd();
    await frames(page, 2);
    if (under !== c.name) fail(`${where}: a touch at the centre of ${c.name} (view ${c.x}, ${c.y}) landed on "${under}"`);
  }
}

async function tap(page, at) {
  await page.touchscreen.touchStart(at.x, at.y);
  await frames(page, 3);
  await page.touchscreen.touchEnd();
}

function checkBar(bar, where) {
  if (bar.length < 3) fail(`${where}: the loading bar was hardly seen (${bar.length} readings)`);
  for (let i = 1; i < bar.length; i++) {
    if (bar[i].width < bar[i - 1].width) fail(`${where}: the loading bar went back from ${bar[i - 1].width}% to ${bar[i].width}%`);
  }
  const full = bar.findIndex((b) => b.width >= 100);
  const gone = bar.findIndex((b) => b.gone);
  if (full >= 0 && gone >= 0 && full < gone - 1) fail(`${where}: the bar was full before the first frame`);
  if (gone < 0) fail(`${where}: the loading bar never gave way to the game`);
  const moving = new Set(bar.map((b) => b.width)).size;
  if (moving < 3) fail(`${where}: the loading bar did not move (${moving} distinct widths)`);
  return moving;
}

// Share of dark-ink and of light-card pixels in a rectangle of a screenshot (page pixels).
async function inkAndCard(page, png, a, b, ratio) {
  return page.evaluate(async (data, a, b, ratio) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const x = Math.round(a.x * ratio), y = Math.round(a.y * ratio);
    const pixels = g.getImageData(x, y, Math.round(b.x * ratio) - x, Math.round(b.y * ratio) - y).data;
    let ink = 0, card = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      const light = (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
      if (light < 90) ink++;
      else if (light > 235) card++;
    }
    const n = pixels.length / 4;
    return { ink: ink / n, card: card / n };
  }, png, a, b, ratio);
}

// Makes the page hidden or shown as a switch to another app does, frames still running (as
// some browsers keep them): the game must stop its time by itself.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function firstPlay(browser, url) {
  const phone = screens[0];
  const page = await openPage(browser, phone);
  await page.goto(url + '?verbose');
  await page.waitForLine(/Sending Progression Event: Level1 : Start/, 'level 1 start');
  await sleep(1000);
  const moving = checkBar(await page.evaluate(() => window.brikoltBar), 'first start');

  // Sound: nothing runs before a touch; the first touch starts it and it is heard.
  const before = await audioState(page);
  if (before !== 'suspended') fail(`the page's audio was "${before}" before any touch: the test needs the default autoplay policy`);
  const toPage = await viewMapper(page);
  const ratio = phone.deviceScaleFactor;
  const shot = await page.screenshot({ encoding: 'base64' });
  const plain = await inkAndCard(page, shot, toPage(110, 330), toPage(430, 370), ratio);
  if (plain.ink > 0.02) fail(`the title band is dark before the level is won (${plain.ink.toFixed(2)})`);
  const heardBefore = await audible(page);
  if (heardBefore !== 0) fail(`${heardBefore} mixes were heard before the first touch`);
  await tap(page, toPage.world(0, 1));  // level 1's one piece
  await page.waitForLine(/Haptic pop/, 'piece woken by the touch');
  await waitFor(page, 'audio running after the first touch', async () => (await audioState(page)) === 'running');
  await waitFor(page, 'sound heard after the first touch', async () => (await audible(page)) > 10);

  // A hidden page: game time and sound stop; shown again, both go on.
  await setHidden(page, true);
  await frames(page, 3);
  const [t0, a0] = [await gameTime(page), await audible(page)];
  await sleep(700);
  const [t1, a1, hiddenState] = [await gameTime(page), await audible(page), await audioState(page)];
  if (t1 !== t0) fail(`game time went on while the page was hidden (${t0} to ${t1})`);
  if (hiddenState !== 'suspended') fail(`the audio was "${hiddenState}" while the page was hidden`);
  if (a1 - a0 > 1) fail(`${a1 - a0} mixes were heard while the page was hidden`);
  await setHidden(page, false);
  await waitFor(page, 'audio running again when shown', async () => (await audioState(page)) === 'running');
  await sleep(500);
  if (!((await gameTime(page)) > t1)) fail('game time did not go on once the page was shown');
  if (!((await audible(page)) > a1)) fail('no sound once the page was shown');

  await page.waitForLine(/Sending Progression Event: Level1 : Complete/, 'level 1 complete', 30000);
  await sleep(2500);  // the panel's entrance
  const png = await page.screenshot({ encoding: 'base64' });
  fs.writeFileSync(path.join(outDir, 'complete-390x844.png'), Buffer.from(png, 'base64'));
  const title = await inkAndCard(page, png, toPage(110, 330), toPage(430, 370), ratio);
  if (!(title.ink > 0.08 && title.card > 0.3)) {
    fail(`no "Well done!" title on the screen (dark ${title.ink.toFixed(2)}, card ${title.card.toFixed(2)})`);
  }
  await page.waitForFunction(() => !Module.brikoltSyncing(), { timeout: 10000 });

  // Stored progress: level 2 after a reload; its two pieces, then level 3 is reached.
  page.lines.length = 0;
  await page.reload();
  await page.waitForLine(/Sending Progression Event: Level2 : Start/, 'level 2 after the reload');
  await sleep(1000);
  await page.screenshot({ path: path.join(outDir, 'level2-390x844.png') });
  await tap(page, toPage.world(0, -1.3626));
  await sleep(1500);
  await tap(page, toPage.world(0, 0.3043));
  await page.waitForLine(/Sending Progression Event: Level2 : Complete/, 'level 2 complete', 30000);
  await page.waitForFunction(() => !Module.brikoltSyncing(), { timeout: 10000 });
  await page.close();
  return `bar moved through ${moving} widths to the first frame; audio suspended until the first touch, then heard; ` +
    `hidden page: time and sound stopped and came back; level 1 won by touch ("Well done!" ${title.ink.toFixed(2)} dark), level 2 from stored progress`;
}

async function screenRound(browser, url, screen) {
  const page = await openPage(browser, screen);
  await page.goto(url + '?verbose');
  await page.waitForLine(/Sending Progression Event: Level3 : Start/, `level 3 on ${screen.name}`);
  await sleep(1200);
  const toPage = await viewMapper(page);
  const slug = screen.name.split(' ')[0];
  await page.screenshot({ path: path.join(outDir, `level3-${slug}.png`) });
  const hud = await controls(page);
  const inset = Object.assign({ top: 0, bottom: 0, left: 0, right: 0 }, screen.insets || {});
  const canvas = await page.evaluate(() => JSON.parse(JSON.stringify(document.getElementById('canvas').getBoundingClientRect())));
  const edges = [canvas.left - inset.left, canvas.top - inset.top, screen.width - inset.right - canvas.right,
    screen.height - inset.bottom - canvas.bottom];
  if (edges.some((e) => Math.abs(e) > 0.5)) fail(`${screen.name}: the game's canvas is not the safe area (${JSON.stringify(canvas)})`);
  for (const c of hud) {
    const at = toPage(c.x, c.y);
    if (at.x < inset.left || at.x > screen.width - inset.right || at.y < inset.top || at.y > screen.height - inset.bottom) {
      fail(`${screen.name}: ${c.name} is outside the safe area (page ${at.x.toFixed(0)}, ${at.y.toFixed(0)})`);
    }
  }
  await touchEveryControl(page, toPage, hud, `${screen.name} HUD`);

  // An off-centre piece: level 3's right ball (its tutorial lets only that one be touched first).
  page.lines.length = 0;
  await tap(page, toPage.world(0.8421, -0.8596));
  await page.waitForLine(/Haptic pop/, `the right ball woken by a touch on ${screen.name}`, 5000);

  // Settings, its switches and sliders, then the back gesture closes it and the page stays.
  const settings = hud.find((c) => /setting/i.test(c.name));
  if (!settings) fail(`${screen.name}: no settings control among ${hud.map((c) => c.name).join(', ')}`);
  await tap(page, toPage(settings.x, settings.y));
  await sleep(900);
  const names = new Set(hud.map((c) => c.name));
  const panel = (await controls(page)).filter((c) => !names.has(c.name));
  if (panel.length < 2) fail(`${screen.name}: Settings did not open (new controls: ${panel.map((c) => c.name).join(', ')})`);
  await page.screenshot({ path: path.join(outDir, `settings-${slug}.png`) });
  await touchEveryControl(page, toPage, panel, `${screen.name} Settings`);
  const address = page.url();
  await page.goBack({ timeout: 5000 }).catch(() => {});
  await sleep(900);
  if (page.url() !== address) fail(`${screen.name}: the back gesture left the page for ${page.url()}`);
  const after = await controls(page);
  const still = after.filter((c) => panel.some((p) => p.name === c.name));
  if (still.length) fail(`${screen.name}: Settings stayed open after the back gesture (${still.map((c) => c.name).join(', ')})`);
  // With no panel to close, back leaves the game as it would any page.
  await Promise.all([page.waitForNavigation({ timeout: 5000 }).catch(() => {}), page.goBack({ timeout: 5000 }).catch(() => {})]);
  await sleep(300);
  if (page.url() === address) fail(`${screen.name}: with no panel open the back gesture did not leave the page`);
  await page.close();
  return `${screen.name}: ${hud.length} HUD controls (${hud.map((c) => c.name).join(', ')}) and ${panel.length} settings controls (${panel.map((c) => c.name).join(', ')}) pressed at their centres, the off-centre ball woken, back closed Settings and then left the page`;
}

async function offlineRound(url, server) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brikolt-offline-'));
  const browser = await launch(profile);
  try {
    const page = await openPage(browser, screens[0]);
    await page.goto(url + '?verbose');
    await page.waitForLine(/Sending Progression Event: Level1 : Start/, 'level 1 start online');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor(page, 'the offline copy', () => page.evaluate(async () => {
      const names = (await caches.keys()).filter((n) => n.startsWith('brikolt-'));
      if (names.length !== 1) return false;
      return (await (await caches.open(names[0])).keys()).length >= 9;
    }), 20000);
    const wasm = server.answers.filter((a) => a === '200 /brikolt.wasm').length;
    if (wasm !== 1) fail(`the first visit downloaded brikolt.wasm ${wasm} times (the offline copy must revalidate, not fetch again): ${server.answers.join(', ')}`);
    await page.setOfflineMode(true);
    page.lines.length = 0;
    await page.reload();
    await page.waitForLine(/Sending Progression Event: Level1 : Start/, 'level 1 start offline');
    await sleep(1000);
    const toPage = await viewMapper(page);
    await tap(page, toPage.world(0, 1));
    await page.waitForLine(/Sending Progression Event: Level1 : Complete/, 'level 1 complete offline', 30000);
    await page.close();
    return 'offline: started from the cache after one visit and level 1 was won';
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The first frame's time from a cold start with DevTools' network throttling.
async function measure(url) {
  const results = [];
  for (const [name, mbit, latency] of [['9 Mbit/s', 9, 170], ['1.6 Mbit/s', 1.6, 562.5]]) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brikolt-measure-'));
    const browser = await launch(profile);
    try {
      const page = await openPage(browser, screens[0]);
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency,
        downloadThroughput: (mbit * 1e6) / 8, uploadThroughput: (0.75 * 1e6) / 8 });
      const start = Date.now();
      await page.goto(url, { timeout: 120000 });
      await page.waitForFunction(() => window.brikoltFirstFrameAt !== undefined, { timeout: 180000, polling: 50 });
      const at = await page.evaluate(() => window.brikoltFirstFrameAt);
      results.push(`${name}: first frame at ${(at / 1000).toFixed(1)} s (${((Date.now() - start) / 1000).toFixed(1)} s from the start of navigation)`);
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  return results;
}

async function main() {
  const { server, url } = await serve();
  try {
    if (flags.includes('--measure')) {
      for (const line of await measure(url)) console.log('browser: ' + line);
      return;
    }
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brikolt-chromium-'));
    const browser = await launch(profile);
    try {
      console.log('browser: ' + await firstPlay(browser, url));
      for (const screen of screens) console.log('browser: ' + await screenRound(browser, url, screen));
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
    server.answers.length = 0;
    console.log('browser: ' + await offlineRound(url, server));
  } finally {
    server.kill();
  }
}

main().catch((e) => {
  console.error('browser test: ' + e.message);
  process.exit(1);
});
