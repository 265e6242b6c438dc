// Opens the browser build in Debian's headless Chromium: runs the bot, checks its report against the
// desktop program's, takes a picture of the game in progress and checks that a reload keeps the best score
// and the analytics lines; then, each in a browser profile of its own, that a tuning document from another
// origin makes the page play the desktop's tuned game, and that a game left midway comes back on the next
// visit, and that the share button of a lost game (a script's presses, SHARE_QUERY) offers its picture as a
// download. OUT holds the desktop program's reports and analytics lines (scripts/web-test.sh writes them).
// Usage: node run-page.js URL OUT TUNING_URL SHARE_QUERY
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [base, out, tuningUrl, shareQuery] = process.argv.slice(2);
const seed = process.env.ORCHARD_SEED || '7';
const drops = process.env.ORCHARD_DROPS || '300';
const runLimitMs = Number(process.env.ORCHARD_PAGE_TIMEOUT_MS || 600000);
const desktop = (name) => JSON.parse(fs.readFileSync(path.join(out, name + '.json'), 'utf8'));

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

// The lines of an analytics file without their time stamps (the page's clock is the wall clock).
function analyticsLines(text) {
  return text.split('\n').filter((line) => line).map((line) => {
    const event = JSON.parse(line);
    delete event.time;
    return JSON.stringify(event);
  });
}

// Opens `url` in `page` and waits for the bot's run to end; the page's report, or null.
async function botRun(page, url) {
  let report = null;
  const listener = (message) => {
    const text = message.text();
    if (text.startsWith('{"drops"')) report = JSON.parse(text);
  };
  page.on('console', listener);
  try {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.orchardDone === true,
                               { timeout: runLimitMs, polling: 500 });
  } finally {
    page.off('console', listener);
  }
  return report;
}

function sameReport(what, report, expected) {
  if (!report) return fail(`${what}: the page printed no report`), false;
  if (withoutWallTime(report) !== withoutWallTime(expected)) {
    fail(`${what}: the page report differs from the desktop one\n  page:    ` + withoutWallTime(report) +
         '\n  desktop: ' + withoutWallTime(expected));
    return false;
  }
  return true;
}

async function waitForFile(file) {
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
  return fs.existsSync(file);
}

async function newPage(context) {
  const page = await context.newPage();
  page.on('pageerror', (error) => fail('page error: ' + error.message));
  if (process.env.ORCHARD_VERBOSE) page.on('console', (message) => console.log('page: ' + message.text()));
  return page;
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orchard-web-profile-'));
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'orchard-web-downloads-'));
  const args = ['--disable-gpu', '--window-size=540,960', '--autoplay-policy=no-user-gesture-required'];
  // Chromium refuses to run as root with its sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args, userDataDir: profile,
    protocolTimeout: runLimitMs + 60000,
    defaultViewport: { width: 540, height: 960 },
  });
  try {
    const page = await newPage(browser.defaultBrowserContext());
    let report = null, firstFrameMs = null;
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith('{"drops"')) report = JSON.parse(text);
      const m = /^first frame after (\d+) ms/.exec(text);
      if (m) firstFrameMs = Number(m[1]);
    });

    const started = Date.now();
    await page.goto(`${base}?seed=${seed}&autoplay=1&drops=${drops}`);
    await page.waitForFunction(() => window.Module && Module.orchardFirstFrameMs, { timeout: 120000 });
    console.log(`web-test: first frame ${firstFrameMs} ms after the page was opened`);
    // A game in progress: the bot has dropped a good part of its fruits.
    const shotPath = path.join(out, 'game-in-progress.png');
    const shotAfter = Math.min(Number(drops), 120);
    await page.waitForFunction((n) => Module._orchard_drops() >= n, { timeout: runLimitMs, polling: 100 }, shotAfter);
    await page.screenshot({ path: shotPath });
    const colours = pngColours(shotPath);
    console.log(`web-test: screenshot ${shotPath}: ${colours} colours`);
    if (colours < 16) fail(`the screenshot is blank (${colours} colours)`);

    await page.waitForFunction(() => Module.orchardDone === true, { timeout: runLimitMs, polling: 500 });
    console.log(`web-test: the bot's run took ${((Date.now() - started) / 1000).toFixed(1)} s in the page`);
    const expected = desktop('desktop-report');
    if (sameReport('the bot run', report, expected))
      console.log('web-test: the page report equals the desktop one: ' + withoutWallTime(report));
    const wantedLines = analyticsLines(fs.readFileSync(path.join(out, 'desktop-analytics.jsonl'), 'utf8'));
    const readAnalytics = () => page.evaluate(async () => {
      const blob = Module.orchardAnalytics();
      return blob ? blob.text() : null;
    });
    const playedLines = analyticsLines((await readAnalytics()) || '');
    if (JSON.stringify(playedLines) !== JSON.stringify(wantedLines))
      fail(`the page's analytics lines differ from the desktop's (${playedLines.length} and ${wantedLines.length} ` +
           `lines)\n  page:    ${playedLines.join('\n           ')}\n  desktop: ${wantedLines.join('\n           ')}`);
    else console.log(`web-test: the page kept the desktop's ${playedLines.length} analytics lines`);

    // A later visit finds the player data in IndexedDB, and the page's link hands the analytics lines over.
    await page.goto(base);
    await page.waitForFunction(() => window.Module && Module.calledRun && Module._orchard_best_score() >= 0,
                               { timeout: 120000, polling: 200 });
    const best = await page.evaluate(() => Module._orchard_best_score());
    const wanted = report ? report.bestScore : expected.bestScore;
    if (best !== wanted) fail(`after a reload the best score is ${best}, not ${wanted}`);
    else console.log(`web-test: after a reload the best score is still ${best}`);
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('#analytics');
    const downloaded = path.join(downloads, 'orchard-tumble-analytics.jsonl');
    const kept = (await waitForFile(downloaded)) ? analyticsLines(fs.readFileSync(downloaded, 'utf8')) : null;
    if (!kept) fail('the analytics link gave no file');
    else if (JSON.stringify(kept.slice(0, playedLines.length)) !== JSON.stringify(playedLines))
      fail(`after a reload the analytics file does not start with the run's ${playedLines.length} lines`);
    else console.log(`web-test: after a reload the analytics link gives the run's lines (${kept.length} in all)`);

    // Tuning from another origin, in a profile of its own: the page plays the desktop's tuned game.
    const tunedExpected = desktop('tuned-report');
    if (withoutWallTime(tunedExpected) === withoutWallTime(desktop('untuned-report')))
      fail('the tuning document does not change the desktop game, so it cannot show in the page');
    const tunedContext = await browser.createBrowserContext();
    const tunedPage = await newPage(tunedContext);
    const tuned = await botRun(tunedPage, `${base}?seed=7&autoplay=1&drops=60&tuning=${encodeURIComponent(tuningUrl)}`);
    if (sameReport('with the tuning document', tuned, tunedExpected))
      console.log('web-test: with the tuning document the page plays the desktop\'s tuned game');
    const keptTuning = await tunedPage.evaluate(() => {
      try {
        return JSON.parse(Module.FS.readFile('/data/RemoteConfig.json', { encoding: 'utf8' }));
      } catch (e) {
        return null;
      }
    });
    const keptOdds = keptTuning && keptTuning.values && keptTuning.values.GameRemote &&
                     JSON.parse(keptTuning.values.GameRemote).ListPercentRandomSpawnFruit;
    if (JSON.stringify(keptOdds) !== '[40,30,20,10,0]')
      fail('the page did not keep the fetched tuning: ' + JSON.stringify(keptTuning));
    await tunedContext.close();
    // A tuning address that answers 404: the shipped values serve, as on the desktop.
    const missingContext = await browser.createBrowserContext();
    const missing = await botRun(await newPage(missingContext),
                                 `${base}?seed=7&autoplay=1&drops=60&tuning=${encodeURIComponent(tuningUrl + '.missing')}`);
    if (sameReport('with a tuning address that answers 404', missing, desktop('untuned-report')))
      console.log('web-test: with a tuning address that answers 404 the page plays with the shipped values');
    await missingContext.close();

    // A game left midway, in a profile of its own: the next visit plays on from the same board and score,
    // as the desktop program does on the same player's data.
    const resumeContext = await browser.createBrowserContext();
    const resumePage = await newPage(resumeContext);
    const url = `${base}?seed=9&autoplay=1&drops=40`;
    const first = await botRun(resumePage, url);
    sameReport('the first visit', first, desktop('resume-first'));
    const second = await botRun(resumePage, url);
    if (sameReport('the visit after a reload', second, desktop('resume-second'))) {
      if (first && second.score <= first.score)
        fail(`the visit after a reload did not go on from the first one's score (${second.score}, ${first.score})`);
      else console.log(`web-test: a reload mid-game plays on from the board and score left (${first.score} → ${second.score})`);
    }
    await resumeContext.close();

    // A reload in the middle of a game, in a profile of its own: the closing page has no time to copy its
    // files to IndexedDB, yet the next visit's game starts from the board and score that were left.
    const midContext = await browser.createBrowserContext();
    const midPage = await newPage(midContext);
    await midPage.goto(`${base}?seed=9&autoplay=1&drops=1000`);
    await midPage.waitForFunction(() => window.Module && Module.calledRun && Module._orchard_drops() >= 40,
                                  { timeout: runLimitMs, polling: 50 });
    // The board as the page is left, noted once the page's own handlers have saved it: what the game shows
    // and what its player data holds.
    await midPage.evaluate(() => window.addEventListener('pagehide', () => localStorage.setItem('test-board-left',
      JSON.stringify({ fruits: Module._orchard_fruits(), score: Module._orchard_score(),
                       keptFruits: Module._orchard_saved_fruits(), keptScore: Module._orchard_saved_score() }))));
    await midPage.goto(base);
    const left = await midPage.evaluate(() => JSON.parse(localStorage.getItem('test-board-left')));
    if (!left || left.fruits === 0) {
      fail('the page left midway reported no board: ' + JSON.stringify(left));
    } else if (left.keptFruits !== left.fruits || left.keptScore !== left.score) {
      fail('the page left midway saved another board than it showed: ' + JSON.stringify(left));
    } else {
      // The home screen of the new visit (its analytics line), then Play as a player presses it.
      const homes = () => midPage.evaluate(async () => {
        const blob = window.Module && Module.orchardAnalytics && Module.orchardAnalytics();
        return blob ? (await blob.text()).split('\n').filter((l) => l.includes('["screen","home"],["button","open"]')).length : -1;
      });
      await midPage.waitForFunction(() => window.Module && Module.calledRun, { timeout: 120000 });
      const before = await homes();
      for (let i = 0; i < 300 && (await homes()) <= before; ++i) await new Promise((r) => setTimeout(r, 100));
      const kept = await midPage.evaluate(() => ({ fruits: Module._orchard_saved_fruits(), score: Module._orchard_saved_score() }));
      if (kept.fruits !== left.fruits || kept.score !== left.score)
        fail(`after a reload mid-game the player data holds ${JSON.stringify(kept)}, not ${JSON.stringify(left)}`);
      let back = null;
      for (let press = 0; press < 5; ++press) {
        await new Promise((r) => setTimeout(r, 1000));  // the buttons come in
        await midPage.mouse.click(270, 660);
        // Restored fruits hang still for their first 0.3 s, so the board is seen as it came back.
        try {
          back = await (await midPage.waitForFunction(() => Module._orchard_fruits() > 0 &&
            { fruits: Module._orchard_fruits(), score: Module._orchard_score() }, { timeout: 3000, polling: 20 })).jsonValue();
        } catch (e) {
          continue;
        }
        break;
      }
      if (!back || back.score !== left.score || back.fruits !== left.fruits)
        fail(`after a reload mid-game the board has ${JSON.stringify(back)}, not ${JSON.stringify({ fruits: left.fruits, score: left.score })}`);
      else console.log(`web-test: a reload mid-game puts back the board: ${back.fruits} fruits, score ${back.score}`);
    }
    await midContext.close();

    // A lost game whose player presses share, in a profile of its own: the picture comes as a download.
    const shareContext = await browser.createBrowserContext();
    const sharePage = await newPage(shareContext);
    await (await sharePage.createCDPSession()).send('Browser.setDownloadBehavior',
                                                    { behavior: 'allow', downloadPath: downloads, browserContextId: shareContext.id });
    await botRun(sharePage, `${base}?${shareQuery}`);
    const offered = await sharePage.evaluate(() => Module.orchardOffered || null);
    const picture = path.join(downloads, 'OrchardTumble.png');
    if (!offered || offered.name !== 'OrchardTumble.png' || offered.type !== 'image/png')
      fail('the share button offered no picture: ' + JSON.stringify(offered));
    else if (!(await waitForFile(picture)))
      fail('the share picture was offered but no file came');
    else if (pngColours(picture) < 16)
      fail(`the shared picture is blank (${pngColours(picture)} colours)`);
    else console.log(`web-test: the share button gives the picture as a download (${offered.size} bytes)`);
    await shareContext.close();
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(downloads, { recursive: true, force: true });
  }
})().catch((error) => fail(error.stack || String(error)));
