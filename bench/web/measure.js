// Measures the browser build against its goals, in headless chromium from 127.0.0.1:
//   the size of every file a first visit loads, plain and gzip;
//   navigation to the first drawn frame, median of five cold loads (a fresh profile each);
//   logic and physics per frame (p99) on the same autoplay level, browser against native,
//   three runs of each taking turns;
//   the frame rate of a cutting phase under software WebGL, beside the display's own rate
//   (what a blank page gets).
// Usage: PM_WEB_SITE=build-web/site NODE_PATH=build-web/test-node/node_modules \
//        node bench/web/measure.js build/bench/autoplay/bench_autoplay
"use strict";
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { serveSite, launch, openGame, waitForFrames } = require("../../tests/web/harness.js");

const nativeBench = process.argv[2];

// The same rule as bench_autoplay's, so the two figures compare.
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  if (sorted.length === 0) return 0;
  return sorted[Math.min(Math.round(p * (sorted.length - 1)), sorted.length - 1)];
}

function sizes(siteDir) {
  let plain = 0, gzip = 0;
  const walk = (folder) => fs.readdirSync(folder).flatMap((name) => {
    const full = path.join(folder, name);
    return fs.statSync(full).isDirectory() ? walk(full) : [full];
  });
  console.log("file sizes (bytes, plain / gzip -9):");
  for (const file of walk(siteDir).sort()) {
    const data = fs.readFileSync(file);
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    plain += data.length;
    gzip += packed;
    console.log(`  ${path.relative(siteDir, file).padEnd(28)} ${String(data.length).padStart(9)} / ${String(packed).padStart(9)}`);
  }
  console.log(`  ${"all".padEnd(28)} ${String(plain).padStart(9)} / ${String(gzip).padStart(9)}`);
}

// What one first visit takes from the server, the service worker's copies included; gzip
// is what a compressing host would send for the same answers.
async function firstVisit(site) {
  site.requests.length = 0;
  const { browser, userDataDir } = await launch();
  try {
    const { page } = await openGame(browser, site.url);
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      const names = await caches.keys();
      return registration.active && names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 10;
    }, { timeout: 60000, polling: 500 });
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
  let plain = 0, gzip = 0;
  const siteDir = process.env.PM_WEB_SITE;
  const summary = new Map();
  for (const request of site.requests) {
    const key = `${request.path} ${request.status}`;
    summary.set(key, (summary.get(key) || 0) + 1);
    if (request.status !== 200) continue;
    const file = path.join(siteDir, request.path.endsWith("/") ? request.path + "index.html" : request.path);
    plain += request.bytes;
    gzip += zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
  }
  console.log(`first visit: ${site.requests.length} requests (${[...summary].map(([k, n]) => `${k} x${n}`).join(", ")})`);
  console.log(`first visit: ${plain} bytes plain, ${gzip} bytes gzip`);
}

async function firstFrames(site) {
  const times = [];
  for (let i = 0; i < 5; i++) {
    const { browser, userDataDir } = await launch();
    try {
      const { page } = await openGame(browser, site.url);
      await page.waitForFunction(() => window.pastamillFirstFrameMs !== undefined, { timeout: 60000 });
      times.push(await page.evaluate(() => window.pastamillFirstFrameMs));
    } finally {
      await browser.close();
      fs.rmSync(userDataDir, { recursive: true, force: true });
    }
  }
  console.log(`navigation to first drawn frame, ms: ${times.map((t) => t.toFixed(0)).join(", ")}; median ${percentile(times, 0.5).toFixed(0)}`);
}

async function browserFrameTimes(site) {
  const { browser, userDataDir } = await launch();
  try {
    const { page } = await openGame(browser, site.url + "?headless&autoplay&levels=1&from-level=1");
    await page.waitForFunction(() => window.pastamillExitCode !== undefined, { timeout: 600000, polling: 500 });
    return await page.evaluate(() => pastamill.pmFrameTimes);
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

// The display's own rate: callbacks a page that draws nothing gets, in the same browser setup.
async function blankPageFrameRate() {
  const { browser, userDataDir } = await launch();
  try {
    const page = await browser.newPage();
    const rate = await page.evaluate(() => new Promise((resolve) => {
      let frames = 0, start = 0;
      const count = (now) => {
        if (frames === 0) start = now;
        if (now - start >= 3000) return resolve((frames - 1) / ((now - start) / 1000));
        frames++;
        requestAnimationFrame(count);
      };
      requestAnimationFrame(count);
    }));
    return rate;
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

async function cuttingFrameRate(site) {
  const blank = await blankPageFrameRate();
  const { browser, userDataDir } = await launch();
  try {
    const { page, record } = await openGame(browser, site.url + "?autoplay&levels=1&from-level=1");
    await waitForFrames(page, 1);
    await page.evaluate(() => {
      window.displayFrames = 0;
      const count = () => { window.displayFrames++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    const samples = [];
    while (!record.lines.some((line) => line.startsWith("level "))) {
      samples.push(await page.evaluate(() => [performance.now(), pastamill._pm_frames_run(), window.displayFrames]));
      await new Promise((resolve) => setTimeout(resolve, 1000));
    }
    // The middle of a level is cutting: the throw is over and the last truck not yet full.
    const from = samples[Math.floor(samples.length * 0.4)], to = samples[Math.floor(samples.length * 0.8)];
    const seconds = (to[0] - from[0]) / 1000;
    console.log(`cutting phase (${seconds.toFixed(0)} s of level 1): game ${((to[1] - from[1]) / seconds).toFixed(1)} frames/s, the page's callbacks ${((to[2] - from[2]) / seconds).toFixed(1)} frames/s; a blank page's ${blank.toFixed(1)} frames/s`);
  } finally {
    await browser.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

(async () => {
  const site = await serveSite();
  try {
    sizes(process.env.PM_WEB_SITE);
    await firstVisit(site);
    await firstFrames(site);
    // Browser and native runs take turns, so a busy machine weighs on both alike; the
    // figures are the medians of the runs' own medians and p99s.
    const runs = 3;
    const web = { median: [], p99: [] }, native = { median: [], p99: [] };
    console.log("logic and physics per frame, headless autoplay of level 1:");
    for (let i = 0; i < runs; i++) {
      const times = await browserFrameTimes(site);
      web.median.push(percentile(times, 0.5));
      web.p99.push(percentile(times, 0.99));
      console.log(`  browser run ${i + 1}: frames ${times.length}, median ${web.median[i].toFixed(2)} ms, p99 ${web.p99[i].toFixed(2)} ms`);
      if (!nativeBench) continue;
      const out = execFileSync(nativeBench, ["1"], { encoding: "utf8" });
      const match = out.match(/frame ms: median ([\d.]+), p99 ([\d.]+)/);
      native.median.push(Number(match[1]));
      native.p99.push(Number(match[2]));
      console.log(`  native run ${i + 1}: median ${match[1]} ms, p99 ${match[2]} ms`);
    }
    const middle = (values) => percentile(values, 0.5).toFixed(2);
    console.log(`  browser: median ${middle(web.median)} ms, p99 ${middle(web.p99)} ms`);
    if (nativeBench) {
      console.log(`  native: median ${middle(native.median)} ms, p99 ${middle(native.p99)} ms; ` +
                  `browser p99 / native p99 = ${(percentile(web.p99, 0.5) / percentile(native.p99, 0.5)).toFixed(2)}`);
    }
    await cuttingFrameRate(site);
  } finally {
    await site.close();
  }
})();
