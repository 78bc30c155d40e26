// A level played in the browser, and the progress it leaves: kept across a reload and across
// a browser restart with the same profile.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const { after, test } = require("node:test");
const { siteForTests, launch, openGame } = require("./harness.js");

const site = siteForTests();
let profile;
after(() => {
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

async function runEnded(page, timeout) {
  await page.waitForFunction(() => window.pastamillExitCode !== undefined, { timeout, polling: 250 });
  return page.evaluate(() => window.pastamillExitCode);
}

async function storedEntries(browser) {
  const { page, record } = await openGame(browser, site.url + "?show-store");
  assert.equal(await runEnded(page, 60000), 0);
  return record.lines;
}

test("(c) ?autoplay&levels=1 completes level 1 with its 3 trucks, then (d) the level reached is kept", async () => {
  let { browser, userDataDir } = await launch();
  profile = userDataDir;
  try {
    const { page, record } = await openGame(browser, site.url + "?autoplay&levels=1");
    assert.equal(await runEnded(page, 300000), 0, record.lines.join("\n"));
    const level = record.lines.find((line) => line.startsWith("level "));
    assert.match(level || "", /^level 1 .* trucks 3 /, record.lines.join("\n"));
    assert.deepEqual(record.errors, []);
    // Every write has been copied to IndexedDB once the page's copy is idle.
    await page.waitForFunction(() => pastamill.pmStoreIdle(), { timeout: 30000 });
    assert.ok(await page.evaluate(() => pastamill.pmStoreIsLasting()), "the store is not on IndexedDB");

    const reached = (await storedEntries(browser)).find((line) => line.startsWith("CurrentLevel = "));
    assert.ok(reached, "no CurrentLevel after a reload");
    assert.notEqual(reached, "CurrentLevel = 1", "the level reached was not stored");

    await browser.close();
    ({ browser } = await launch(profile));
    const afterRestart = await storedEntries(browser);
    assert.ok(afterRestart.includes(reached), `after a browser restart: ${afterRestart.join(" | ")}`);
  } finally {
    await browser.close();
  }
});
