// What every browser test needs: the built site served on 127.0.0.1 by the test itself, and
// Debian's chromium, headless, driven through the DevTools protocol.
"use strict";
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { after, before } = require("node:test");
const puppeteer = require("puppeteer-core");

const siteDir = process.env.PM_WEB_SITE ? path.resolve(process.env.PM_WEB_SITE) : "";
if (!siteDir || !fs.existsSync(path.join(siteDir, "index.html"))) {
  throw new Error("PM_WEB_SITE must name a built site (scripts/web --build-only writes one)");
}

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// A static server on 127.0.0.1 with a port of the system's choosing; it notes each request
// it answers (path, status, bytes of the file sent).
async function serveSite() {
  const requests = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let file = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, "");
    if (file.endsWith("/")) file += "index.html";
    const full = path.join(siteDir, file);
    if (!full.startsWith(path.resolve(siteDir)) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
      requests.push({ path: url.pathname, status: 404, bytes: 0 });
      response.writeHead(404);
      response.end();
      return;
    }
    // Like a plain static host: a date to revalidate against, no caching orders.
    const modified = fs.statSync(full).mtime;
    modified.setMilliseconds(0);
    const since = Date.parse(request.headers["if-modified-since"] || "");
    if (!Number.isNaN(since) && since >= modified.getTime()) {
      requests.push({ path: url.pathname, status: 304, bytes: 0 });
      response.writeHead(304);
      response.end();
      return;
    }
    requests.push({ path: url.pathname, status: 200, bytes: fs.statSync(full).size });
    response.writeHead(200, {
      "Content-Type": types[path.extname(full)] || "application/octet-stream",
      "Last-Modified": modified.toUTCString(),
    });
    fs.createReadStream(full).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const sockets = new Set();
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () =>
      new Promise((resolve) => {
        for (const socket of sockets) socket.destroy();
        server.close(resolve);
      }),
  };
}

function chromiumArgs() {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
                "--no-first-run", "--no-default-browser-check", "--window-size=540,960"];
  // Chromium refuses its sandbox to root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

// A browser with a profile folder of its own (kept when the caller passes one).
async function launch(profileDir) {
  const userDataDir = profileDir || fs.mkdtempSync(path.join(os.tmpdir(), "pastamill-profile-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.PM_CHROMIUM || "/usr/bin/chromium",
    args: chromiumArgs(),
    userDataDir,
    defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: true },
    protocolTimeout: 240000,
  });
  return { browser, userDataDir };
}

// Opens the game's page and records its console, its uncaught errors and its failed loads.
async function openGame(browser, url) {
  // A fresh tab: waiting on the browser's first, blank tab proved unreliable.
  const page = await browser.newPage();
  const record = { lines: [], errors: [] };
  page.on("console", (message) => {
    record.lines.push(message.text());
    if (message.type() === "error") record.errors.push(message.text());
  });
  page.on("pageerror", (error) => record.errors.push(String(error)));
  await page.goto(url);
  return { page, record };
}

async function waitForFrames(page, count, timeout = 60000) {
  await page.waitForFunction((n) => window.pastamill && pastamill.calledRun && pastamill._pm_frames_run() >= n,
                             { timeout, polling: 100 }, count);
}

// The site served for every test of one file: up before the first, closed after the last.
// Its fields (url, requests) are there once the tests run.
function siteForTests() {
  const site = {};
  before(async () => {
    Object.assign(site, await serveSite());
  });
  after(async () => {
    if (site.close) await site.close();
  });
  return site;
}

module.exports = { serveSite, siteForTests, launch, openGame, waitForFrames };
