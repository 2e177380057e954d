// The web build in headless Chromium dressed as a phone: serves WEB_DIR on loopback, taps level
// 1's piece, waits for "Well done!", reloads and expects level 2 from stored progress, and saves
// a screenshot of the level.
// node browser_smoke_test.js WEB_DIR SCREENSHOT.png   (puppeteer-core on NODE_PATH)
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [webArg, screenshot] = process.argv.slice(2);
if (!webArg || !screenshot) {
  console.error('usage: browser_smoke_test.js WEB_DIR SCREENSHOT.png');
  process.exit(2);
}

const webDir = path.resolve(webArg);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.join(webDir, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(webDir + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The view is 540 x 960 logical pixels; the world x -2.7..2.7, y -4.8..4.8 is drawn between a
// 120 px top strip and a 160 px bottom strip. The page letterboxes the view into the viewport.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const viewScale = Math.min(phone.width / 540, phone.height / 960);
function viewToPage(x, y) {
  return { x: (phone.width - 540 * viewScale) / 2 + x * viewScale, y: (phone.height - 960 * viewScale) / 2 + y * viewScale };
}
function worldToPage(x, y) {
  const perMetre = 680 / 9.6;
  return viewToPage(270 + x * perMetre, 120 + (4.8 - y) * perMetre);
}

// Share of dark-ink and of light-card pixels in a rectangle of a screenshot (page pixels),
// decoded by the page itself.
async function inkAndCard(page, png, topLeft, bottomRight) {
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
  }, png, topLeft, bottomRight, phone.deviceScaleFactor);
}

function fail(message) {
  throw new Error(message);
}

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/?verbose`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brikolt-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  const lines = [];
  try {
    const page = await browser.newPage();
    await page.emulate({
      viewport: phone,
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
    });
    page.on('console', (m) => lines.push(m.text()));
    page.on('pageerror', (e) => lines.push('page error: ' + e.message));
    const waitForLine = async (pattern, what, timeout = 60000) => {
      const start = Date.now();
      for (;;) {
        const line = lines.find((l) => pattern.test(l));
        if (line) return line;
        const error = lines.find((l) => l.startsWith('page error'));
        if (error) fail(error);
        if (Date.now() - start > timeout) fail(`no ${what} within ${timeout / 1000} s; the page said:\n${lines.join('\n')}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    };

    await page.goto(url);
    await waitForLine(/Sending Progression Event: Level1 : Start/, 'level 1 start');
    await new Promise((r) => setTimeout(r, 1000));  // the level's first frames settle
    const before = await inkAndCard(page, await page.screenshot({ encoding: 'base64' }), viewToPage(110, 330), viewToPage(430, 370));
    if (before.ink > 0.02) fail(`the title band is dark before the level is won (${before.ink.toFixed(2)})`);
    const crate = worldToPage(0, 1);  // level 1's one piece
    await page.touchscreen.tap(crate.x, crate.y);
    await waitForLine(/Haptic pop/, 'piece woken by the touch');
    await waitForLine(/Sending Progression Event: Level1 : Complete/, 'level 1 complete', 30000);
    await new Promise((r) => setTimeout(r, 2500));  // the panel's entrance
    // "Well done!" is drawn into the canvas: the card's title band (view y 330..370) holds its
    // dark letters on the light card; during play the same band is the light play area.
    const png = await page.screenshot({ encoding: 'base64' });
    fs.writeFileSync(path.join(path.dirname(screenshot), 'browser-complete.png'), Buffer.from(png, 'base64'));
    const title = await inkAndCard(page, png, viewToPage(110, 330), viewToPage(430, 370));
    if (!(title.ink > 0.08 && title.card > 0.3)) {
      fail(`no "Well done!" title on the screen (dark ${title.ink.toFixed(2)}, card ${title.card.toFixed(2)})`);
    }
    const frameLine = await waitForLine(/Frame times: work:/, 'frame time report', 30000);
    await page.waitForFunction(() => !Module.brikoltSyncing(), { timeout: 10000 });

    lines.length = 0;
    await page.reload();
    await waitForLine(/Sending Progression Event: Level2 : Start/, 'level 2 after the reload');
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: screenshot });
    console.log(`browser: level 1 completed from a touch (title band: ${title.ink.toFixed(2)} dark, ${title.card.toFixed(2)} card; before: ${before.ink.toFixed(2)} dark), the reload started level 2; ${frameLine}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('browser smoke test: ' + e.message);
  process.exit(1);
});
