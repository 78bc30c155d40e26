// The browser build in a real browser: it draws, takes touch, plays a level, keeps its
// progress across reloads and browser restarts, and starts again without a network.
"use strict";
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const { siteForTests, launch, openGame, waitForFrames } = require("./harness.js");
const { decodePng } = require("./png.js");

const site = siteForTests();

async function screenshot(page) {
  return decodePng(await page.screenshot({ type: "png" }));
}

// Quantised colours that cover at least 0.5 % of a region: a flat or blank region has one.
function largeColours(image, [x0, y0, x1, y1]) {
  const counts = new Map();
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * image.width + x) * 4;
      const key = (image.pixels[i] >> 4) * 256 + (image.pixels[i + 1] >> 4) * 16 + (image.pixels[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
  }
  const total = (x1 - x0) * (y1 - y0);
  return [...counts.values()].filter((count) => count >= total * 0.005).length;
}

// Share of pixels that are near the same pixel of the other picture.
function matchingShare(a, b) {
  let near = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    const d = Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
              Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
    if (d <= 60) near++;
  }
  return near / (a.pixels.length / 4);
}

// The desktop build's own picture of the same moment, drawn offscreen with Mesa.
function desktopScreenshot(frames) {
  const game = process.env.PM_DESKTOP_GAME;
  if (!game || !fs.existsSync(game)) return null;
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "pastamill-desktop-"));
  const file = path.join(folder, "frame.png");
  execFileSync(game, ["--screenshot", file, "--frames", String(frames), "--size", "540x960", "--data-dir", folder],
               { env: { ...process.env, SDL_VIDEODRIVER: "offscreen" }, stdio: "ignore" });
  const image = decodePng(fs.readFileSync(file));
  fs.rmSync(folder, { recursive: true, force: true });
  return image;
}

const machineFront = [110, 270, 430, 570];
const objectOnTray = { x: 270, y: 680 };
const dropCircle = { x: 270, y: 205 };

test("(a) the page draws the throwing view and logs no error", async () => {
  const { browser } = await launch();
  try {
    const { page, record } = await openGame(browser, site.url);
    // The tray has slid in and stopped by then.
    await waitForFrames(page, 240);
    const drawn = await screenshot(page);
    assert.ok(largeColours(drawn, [0, 0, drawn.width, drawn.height]) >= 6, "the canvas is blank or nearly one colour");
    const desktop = desktopScreenshot(240);
    if (desktop) {
      const share = matchingShare(drawn, desktop);
      assert.ok(share >= 0.9, `only ${(share * 100).toFixed(1)} % of the page matches the desktop's picture`);
    }
    assert.deepEqual(record.errors, []);
    assert.ok(!record.lines.some((line) => line.startsWith("[error]")), record.lines.join("\n"));
  } finally {
    await browser.close();
  }
});

test("(b) a touch drag from the object to the drop circle starts the main game; a second finger changes nothing", async () => {
  const { browser } = await launch();
  try {
    const { page, record } = await openGame(browser, site.url);
    await waitForFrames(page, 240);
    const before = await screenshot(page);
    // No sound device before a gesture: what would play now ends silently instead of waiting.
    assert.equal(await page.evaluate(() => Boolean(pastamill.SDL2 && pastamill.SDL2.audio)), false,
                 "the sound device opened before any gesture");
    const touch = await page.createCDPSession();
    const send = (type, touchPoints) => touch.send("Input.dispatchTouchEvent", { type, touchPoints });
    const finger = (i) => ({ id: 1, x: objectOnTray.x, y: objectOnTray.y + ((dropCircle.y - objectOnTray.y) * i) / 20 });
    const stray = { id: 2, x: 60, y: 880 };
    await send("touchStart", [finger(0)]);
    for (let i = 1; i <= 20; i++) {
      // Halfway a second finger lands far away and wanders off; the first one stays the pointer.
      if (i === 10) await send("touchStart", [finger(i), stray]);
      else if (i > 10) await send("touchMove", [finger(i), { ...stray, x: stray.x + i * 10 }]);
      else await send("touchMove", [finger(i)]);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    }
    await send("touchEnd", [{ ...stray, x: stray.x + 200 }]);
    await send("touchEnd", []);
    const soundState = await page.evaluate(() => pastamill.SDL2 && pastamill.SDL2.audioContext && pastamill.SDL2.audioContext.state);
    assert.equal(soundState, "running", "the first touch starts the sound");
    assert.ok(await page.evaluate(() => Boolean(pastamill.SDL2.audio && pastamill.SDL2.audio.scriptProcessorNode)),
              "the first touch opens the sound device");

    await waitForFrames(page, (await page.evaluate(() => pastamill._pm_frames_run())) + 300);
    const afterThrow = await screenshot(page);
    const colourCount = largeColours(afterThrow, machineFront);
    const colourCountBefore = largeColours(before, machineFront);
    assert.ok(colourCount >= 10 && colourCount >= 2 * colourCountBefore,
              `the machine shows ${colourCount} colours after the throw, ${colourCountBefore} before: no grid`);
    assert.deepEqual(record.errors, []);
  } finally {
    await browser.close();
  }
});
