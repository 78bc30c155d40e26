// The page around the game as a phone treats it: a hidden tab pauses the game and leaves
// what was written in IndexedDB; turning the phone lays the canvas out again, sharp at the
// screen's pixel ratio, with the portrait game centred on a landscape screen.
"use strict";
const assert = require("node:assert/strict");
const { test } = require("node:test");
const { siteForTests, launch, openGame, waitForFrames } = require("./harness.js");
const { decodePng } = require("./png.js");

const site = siteForTests();

const framesRun = (page) => page.evaluate(() => pastamill._pm_frames_run());
const nextAnimationFrames = (page, count) =>
  page.evaluate((n) => new Promise((resolve) => {
    const tick = () => (--n <= 0 ? resolve() : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }), count);

// The page told it is hidden or shown, as a phone's browser tells it when another tab or app
// comes to the front. The browser's frame callbacks keep running, so a frame counter that
// stands still is the game's own pause.
async function setHidden(page, hidden) {
  await page.evaluate((isHidden) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (isHidden ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => isHidden });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// In the page: the store's IndexedDB copy, as a digest of each file it holds.
function storeCopy() {
  return new Promise((resolve, reject) => {
    const opening = indexedDB.open("/libsdl");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const store = db.transaction("FILE_DATA").objectStore("FILE_DATA");
      const keys = store.getAllKeys(), values = store.getAll();
      values.onerror = () => reject(values.error);
      values.onsuccess = () => {
        db.close();
        const files = {};
        values.result.forEach((entry, i) => {
          if (!entry.contents) return;
          let hash = 0;
          for (const byte of new Uint8Array(entry.contents)) hash = (Math.imul(hash, 31) + byte) | 0;
          files[keys.result[i]] = `${entry.contents.length}:${hash}`;
        });
        resolve(files);
      };
    };
  });
}

// The drag from the object on the tray to the drop circle that starts a level, in page
// pixels of a canvas at `box`.
async function throwObject(page, box) {
  const at = (x, y) => ({ x: box.x + (x / 540) * box.width, y: box.y + (y / 960) * box.height });
  const from = at(270, 680), to = at(270, 205);
  const touch = await page.createCDPSession();
  const send = (type, touchPoints) => touch.send("Input.dispatchTouchEvent", { type, touchPoints });
  await send("touchStart", [{ id: 1, ...from }]);
  for (let i = 1; i <= 20; i++) {
    await send("touchMove", [{ id: 1, x: from.x, y: from.y + ((to.y - from.y) * i) / 20 }]);
    await nextAnimationFrames(page, 1);
  }
  await send("touchEnd", []);
  await touch.detach();
}

test("(g) a hidden page pauses the game and has its writes in IndexedDB; shown again, the game goes on", async () => {
  const { browser } = await launch();
  try {
    const { page, record } = await openGame(browser, site.url);
    await waitForFrames(page, 240);
    // Copies after each commit stop here, so only the copy made on hiding can carry the level's
    // start to IndexedDB.
    await page.waitForFunction(() => pastamill.pmStoreIdle(), { timeout: 30000 });
    assert.ok(await page.evaluate(() => pastamill.pmStoreIsLasting()), "the store is not on IndexedDB");
    await page.evaluate(() => {
      window.commitsUncopied = 0;
      pastamill.pmStoreWritten = () => window.commitsUncopied++;
    });
    const copyBefore = await page.evaluate(storeCopy);
    await throwObject(page, { x: 0, y: 0, width: 540, height: 960 });
    // Starting the level counts it in the store.
    await page.waitForFunction(() => window.commitsUncopied > 0, { timeout: 60000, polling: 100 });
    assert.deepEqual(await page.evaluate(storeCopy), copyBefore, "a commit reached IndexedDB without the page's copy");

    await setHidden(page, true);
    const hiddenAt = await framesRun(page);
    await nextAnimationFrames(page, 60);
    assert.equal(await framesRun(page), hiddenAt, "game frames ran while the page was hidden");
    await page.waitForFunction(() => pastamill.pmStoreIdle(), { timeout: 30000 });
    assert.notDeepEqual(await page.evaluate(storeCopy), copyBefore, "hiding the page copied nothing to IndexedDB");
    const reader = await openGame(browser, site.url + "?show-store");
    await reader.page.waitForFunction(() => window.pastamillExitCode !== undefined, { timeout: 60000, polling: 250 });
    assert.ok(reader.record.lines.includes("LevelCount = 1"), reader.record.lines.join(" | "));
    await reader.page.close();

    await setHidden(page, false);
    await waitForFrames(page, hiddenAt + 60);
    assert.deepEqual(record.errors, []);
  } finally {
    await browser.close();
  }
});

// The canvas's place on the page, its backing store and the pixel ratio.
function canvasLayout(page) {
  return page.evaluate(() => {
    const box = pastamill.canvas.getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height, pixelsWide: pastamill.canvas.width,
             pixelsHigh: pastamill.canvas.height, ratio: window.devicePixelRatio,
             viewport: [window.innerWidth, window.innerHeight] };
  });
}

// Share of a screenshot's pixel row (in device pixels, from x0 to x1) in the page's own colour.
function pageColourShare(image, y, x0, x1) {
  let same = 0;
  for (let x = x0; x < x1; x++) {
    const i = (y * image.width + x) * 4;
    if (Math.abs(image.pixels[i] - 0x2b) + Math.abs(image.pixels[i + 1] - 0x21) + Math.abs(image.pixels[i + 2] - 0x18) <= 12) same++;
  }
  return same / (x1 - x0);
}

test("(h) turning the phone lays the canvas out again at the pixel ratio; landscape shows the game centred and playable", async () => {
  const { browser } = await launch();
  try {
    const { page, record } = await openGame(browser, site.url);
    const turn = async (width, height) => {
      await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
                               isLandscape: width > height });
      // Two game frames after the change: the resize has been handled and drawn.
      await waitForFrames(page, (await framesRun(page)) + 2);
      return canvasLayout(page);
    };
    await waitForFrames(page, 60);

    const portrait = await turn(360, 640);
    assert.deepEqual(portrait, { x: 0, y: 0, width: 360, height: 640, pixelsWide: 720, pixelsHigh: 1280, ratio: 2,
                                 viewport: [360, 640] });

    const landscape = await turn(640, 360);
    const width = Math.round(360 * 9 / 16);
    assert.deepEqual(landscape, { x: (640 - width) / 2, y: 0, width, height: 360, pixelsWide: width * 2, pixelsHigh: 720,
                                  ratio: 2, viewport: [640, 360] });

    // The game fills its canvas and nothing else: page colour beside it, the game's own
    // colours across it, on a row near the top and one near the bottom.
    await waitForFrames(page, (await framesRun(page)) + 180);
    const shot = decodePng(await page.screenshot({ type: "png" }));
    assert.equal(shot.width, 1280);
    const left = Math.round(landscape.x * 2), right = Math.round((landscape.x + landscape.width) * 2);
    for (const y of [10, 700]) {
      assert.ok(pageColourShare(shot, y, 0, left - 2) > 0.99, `row ${y}: the band left of the canvas is not the page`);
      assert.ok(pageColourShare(shot, y, right + 2, shot.width) > 0.99, `row ${y}: the band right of the canvas is not the page`);
      assert.ok(pageColourShare(shot, y, left + 2, right - 2) < 0.5, `row ${y}: the canvas is not drawn edge to edge`);
    }

    // The finger lands where the picture shows the object: the throw starts the level.
    const copyBefore = await page.evaluate(storeCopy);
    await throwObject(page, landscape);
    // Starting the level counts it in the store.
    await page.waitForFunction(`(${storeCopy})().then((now) => JSON.stringify(now) !== ${JSON.stringify(JSON.stringify(copyBefore))})`,
                               { timeout: 60000, polling: 250 });
    assert.deepEqual(record.errors, []);
  } finally {
    await browser.close();
  }
});
