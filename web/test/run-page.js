// Opens the browser build in Debian's headless Chromium: runs the bot, checks its report against the
// desktop program's, takes a picture of the game in progress and checks that a reload keeps the best score.
// Usage: node run-page.js URL EXPECTED_REPORT.json SCREENSHOT.png
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [base, expectedPath, shotPath] = process.argv.slice(2);
const seed = process.env.ORCHARD_SEED || '7';
const drops = process.env.ORCHARD_DROPS || '300';
const runLimitMs = Number(process.env.ORCHARD_PAGE_TIMEOUT_MS || 600000);

function fail(message) {
  console.error('web-test: FAIL: ' + message);
  process.exitCode = 1;
}

// Distinct colours of a PNG (8-bit RGB or RGBA, as Chromium writes them), sampled on a grid.
function pngColours(file) {
  const png = fs.readFileSync(file);
  let offset = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('ascii', offset + 4, offset + 8);
    const data = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = (value + predicted) & 255;
    }
  }
  const colours = new Set();
  for (let y = 0; y < height; y += 4)
    for (let x = 0; x < width; x += 4) {
      const i = y * stride + x * channels;
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
  return colours.size;
}

function withoutWallTime(report) {
  const copy = { ...report };
  delete copy.wallSeconds;
  return JSON.stringify(copy);
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orchard-web-profile-'));
  const args = ['--disable-gpu', '--window-size=540,960', '--autoplay-policy=no-user-gesture-required'];
  // Chromium refuses to run as root with its sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args, userDataDir: profile,
    protocolTimeout: runLimitMs + 60000,
    defaultViewport: { width: 540, height: 960 },
  });
  try {
    const page = await browser.newPage();
    let report = null, firstFrameMs = null;
    page.on('console', (message) => {
      const text = message.text();
      if (process.env.ORCHARD_VERBOSE) console.log('page: ' + text);
      if (text.startsWith('{"drops"')) report = JSON.parse(text);
      const m = /^first frame after (\d+) ms/.exec(text);
      if (m) firstFrameMs = Number(m[1]);
    });
    page.on('pageerror', (error) => fail('page error: ' + error.message));

    const started = Date.now();
    await page.goto(`${base}?seed=${seed}&autoplay=1&drops=${drops}`);
    await page.waitForFunction(() => window.Module && Module.orchardFirstFrameMs, { timeout: 120000 });
    console.log(`web-test: first frame ${firstFrameMs} ms after the page was opened`);
    // A game in progress: the bot has dropped a good part of its fruits.
    const shotAfter = Math.min(Number(drops), 120);
    await page.waitForFunction((n) => Module._orchard_drops() >= n, { timeout: runLimitMs, polling: 100 }, shotAfter);
    await page.screenshot({ path: shotPath });
    const colours = pngColours(shotPath);
    console.log(`web-test: screenshot ${shotPath}: ${colours} colours`);
    if (colours < 16) fail(`the screenshot is blank (${colours} colours)`);

    await page.waitForFunction(() => Module.orchardDone === true, { timeout: runLimitMs, polling: 500 });
    console.log(`web-test: the bot's run took ${((Date.now() - started) / 1000).toFixed(1)} s in the page`);
    const expected = JSON.parse(fs.readFileSync(expectedPath, 'utf8'));
    if (!report) {
      fail('the page printed no report');
    } else if (withoutWallTime(report) !== withoutWallTime(expected)) {
      fail('the page report differs from the desktop one\n  page:    ' + withoutWallTime(report) +
           '\n  desktop: ' + withoutWallTime(expected));
    } else {
      console.log('web-test: the page report equals the desktop one: ' + withoutWallTime(report));
    }

    // A later visit finds the player data in IndexedDB.
    await page.goto(base);
    await page.waitForFunction(() => window.Module && Module._orchard_best_score && Module._orchard_best_score() >= 0,
                               { timeout: 120000, polling: 200 });
    const best = await page.evaluate(() => Module._orchard_best_score());
    const wanted = report ? report.bestScore : expected.bestScore;
    if (best !== wanted) fail(`after a reload the best score is ${best}, not ${wanted}`);
    else console.log(`web-test: after a reload the best score is still ${best}`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((error) => fail(error.stack || String(error)));
