// The player's own picture in the browser: the PICTURE button opens the panel, its button
// opens the system's image picker (an input that accepts any image, which offers camera and
// gallery on phones), the browser decodes the photo, and the choice is kept in the store.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const { siteForTests, launch, openGame, waitForFrames } = require("./harness.js");
const { decodePng } = require("./png.js");

const site = siteForTests();

const red = [220, 40, 40];
const blue = [40, 60, 200];

// A 24-bit BMP, top half red, bottom half blue, as a photo's shape (wider than tall).
function halvesBmp(width, height) {
  const stride = Math.ceil((width * 3) / 4) * 4;
  const file = Buffer.alloc(54 + stride * height);
  file.write("BM", 0, "latin1");
  file.writeUInt32LE(file.length, 2);
  file.writeUInt32LE(54, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(width, 18);
  file.writeInt32LE(height, 22);  // rows from the bottom
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(24, 28);
  for (let row = 0; row < height; row++) {
    const [r, g, b] = row < height / 2 ? blue : red;
    for (let x = 0; x < width; x++) {
      const at = 54 + row * stride + x * 3;
      file[at] = b, file[at + 1] = g, file[at + 2] = r;
    }
  }
  return file;
}

// Where the screens put their buttons on a 540 x 960 page (the layout's 1080 x 1920 at half).
const pictureButton = { x: 475, y: 272 };
const chooseButton = { x: 270, y: 610 };
const useButton = { x: 375, y: 815 };
const previewTop = { x: 270, y: 230 };
const previewBottom = { x: 270, y: 440 };
const cardTop = { x: 270, y: 590 };
const cardBottom = { x: 270, y: 660 };

function near(image, { x, y }, colour) {
  const i = (y * image.width + x) * 4;
  return Math.abs(image.pixels[i] - colour[0]) + Math.abs(image.pixels[i + 1] - colour[1]) +
         Math.abs(image.pixels[i + 2] - colour[2]) < 60;
}

// The lights change a colour's shade on the card, not which channel leads.
function ledBy(image, { x, y }, channel) {
  const i = (y * image.width + x) * 4;
  const c = [image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]];
  return c.every((v, k) => k === channel || c[channel] > v + 80);
}

test("(f) a photo chosen with the browser's picker is previewed and becomes the level's picture", async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "pastamill-photo-"));
  const photo = path.join(folder, "halves.bmp");
  fs.writeFileSync(photo, halvesBmp(400, 300));
  const { browser, userDataDir } = await launch();
  try {
    const { page, record } = await openGame(browser, site.url);
    await waitForFrames(page, 60);
    const touch = await page.createCDPSession();
    const frames = async (n) => waitForFrames(page, (await page.evaluate(() => pastamill._pm_frames_run())) + n);
    const tap = async ({ x, y }) => {
      await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ id: 1, x, y }] });
      await frames(2);
      await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await frames(20);
    };

    await tap(pictureButton);
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 20000 }), tap(chooseButton)]);
    assert.equal(await page.evaluate(() => pastamill.pmPictureInput.accept), "image/*");
    await chooser.accept([photo]);
    await frames(30);
    const preview = decodePng(await page.screenshot({ type: "png" }));
    assert.ok(near(preview, previewTop, red) && near(preview, previewBottom, blue),
              "the preview shows the photo's red top over its blue bottom");

    // The same level is built again: the photo comes on the card on the tray.
    await tap(useButton);
    await frames(150);
    const tray = decodePng(await page.screenshot({ type: "png" }));
    assert.ok(ledBy(tray, cardTop, 0) && ledBy(tray, cardBottom, 2),
              "the card on the tray shows the photo");

    // And the choice is kept: a reload lists it among the stored entries.
    const listing = await openGame(browser, site.url + "?show-store");
    await listing.page.waitForFunction(() => window.pastamillExitCode !== undefined, { timeout: 60000 });
    assert.ok(listing.record.lines.some((line) => line.startsWith("PlayerPicture = picture1:")),
              listing.record.lines.join("\n"));
    assert.ok(listing.record.lines.some((line) => line.startsWith("RecentPictures = picture1:")));
    assert.deepEqual(record.errors, []);
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
