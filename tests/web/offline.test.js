// After the first visit the service worker has the whole site: with the network gone (the
// browser offline and the server stopped), a reload still starts the game.
"use strict";
const assert = require("node:assert/strict");
const { test } = require("node:test");
const { serveSite, launch, openGame, waitForFrames } = require("./harness.js");

test("(e) with the network switched off after the first visit, a reload still starts the game", async () => {
  const site = await serveSite();
  const { browser } = await launch();
  try {
    const { page } = await openGame(browser, site.url);
    await waitForFrames(page, 30);
    // The worker is active and its cache holds every file of the build.
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      if (!registration.active || !navigator.serviceWorker.controller) return false;
      const names = await caches.keys();
      const cache = names.length === 1 ? await caches.open(names[0]) : null;
      return cache !== null && (await cache.keys()).length >= 10;
    }, { timeout: 60000, polling: 500 });

    await site.close();
    await page.setOfflineMode(true);
    await page.reload();
    await waitForFrames(page, 60);
    const firstFrame = await page.evaluate(() => window.pastamillFirstFrameMs);
    assert.ok(firstFrame > 0, "no frame was drawn offline");
  } finally {
    await browser.close();
    await site.close();
  }
});
