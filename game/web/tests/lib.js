// What the page's tests share: a static server for the built site, Debian's Chromium driven by
// puppeteer-core, and helpers that read the game's trace and canvas and click at game points.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".ttf": "font/ttf",
  ".jpg": "image/jpeg",
  ".txt": "text/plain; charset=utf-8",
};

// Serves the site on 127.0.0.1; files named in `missing` are answered 404.
function serve(site, missing = []) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "");
    const file = path.join(site, name === "" ? "index.html" : name);
    if (missing.includes(name) || !file.startsWith(site) || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "cinegard-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    protocolTimeout: 180000,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      `--user-data-dir=${profile}`,
    ],
  });
  browser.profile = profile;
  return browser;
}

async function close(browser) {
  await browser.close();
  fs.rmSync(browser.profile, { recursive: true, force: true });
}

// Opens the page with the address's options; console lines are kept in page.consoleLines.
async function open(browser, url, query = "", viewport = { width: 800, height: 600 }) {
  const page = await browser.newPage();
  page.consoleLines = [];
  page.on("console", (m) => page.consoleLines.push(m.text()));
  page.on("pageerror", (e) => page.consoleLines.push("pageerror " + e.message));
  await page.setViewport(viewport);
  await page.goto(url + (query ? "?" + query : ""));
  return page;
}

const limit = 60000;

async function until(what, test, ms = limit) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await test();
    if (got) return got;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, 50));
  }
}

function traceLines(page) {
  return page.evaluate(() => (window.cinegardPage ? window.cinegardPage.traceLines.slice() : []));
}

// Waits for a trace line matching the pattern (a RegExp) and returns it.
async function waitTrace(page, pattern, ms = limit) {
  return until(`a trace line ${pattern}`, async () => (await traceLines(page)).find((l) => pattern.test(l)), ms);
}

async function lastState(page) {
  const states = (await traceLines(page)).filter((l) => l.startsWith("state "));
  return states.length ? states[states.length - 1].slice(6) : "";
}

async function waitState(page, state, ms = limit) {
  await until(`state ${state} (now ${await lastState(page)})`, async () => (await lastState(page)) === state, ms);
}

// The colour of a game pixel as "rrggbb", read from the canvas.
async function pixel(page, x, y) {
  return page.evaluate(
    (x, y) => {
      const d = document.getElementById("game").getContext("2d").getImageData(x, y, 1, 1).data;
      return [d[0], d[1], d[2]].map((v) => v.toString(16).padStart(2, "0")).join("");
    },
    x,
    y
  );
}

// Pixels of exactly that colour in a rectangle of the canvas.
async function countColour(page, x, y, w, h, colour) {
  return page.evaluate(
    (x, y, w, h, colour) => {
      const d = document.getElementById("game").getContext("2d").getImageData(x, y, w, h).data;
      const want = parseInt(colour, 16);
      let n = 0;
      for (let i = 0; i < d.length; i += 4) if (((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]) === want) n++;
      return n;
    },
    x,
    y,
    w,
    h,
    colour
  );
}

// Where a game point is on the page (the middle of the page pixels that show it).
async function pagePoint(page, x, y) {
  return page.evaluate(
    (x, y) => {
      const r = document.getElementById("game").getBoundingClientRect();
      return { x: r.left + ((x + 0.5) * r.width) / 800, y: r.top + ((y + 0.5) * r.height) / 600 };
    },
    x,
    y
  );
}

async function clickGame(page, x, y, options = {}) {
  const p = await pagePoint(page, x, y);
  await page.mouse.click(p.x, p.y, options);
}

async function moveGame(page, x, y) {
  const p = await pagePoint(page, x, y);
  await page.mouse.move(p.x, p.y);
}

// From the first frame to the menu: the splash's Enter (on a slow machine the splash's own
// timeout may have come first).
async function toMenu(page) {
  await waitTrace(page, /^first-present /);
  const states = (await traceLines(page)).filter((l) => l.startsWith("state "));
  check(states[0] === "state intro", "the splash is shown first");
  if ((await lastState(page)) === "intro") await page.keyboard.press("Enter");
  await waitState(page, "menu");
}

// Clicks at a game point until a soldier is hit there ("shot X Y slot N kind 1").
async function shootSoldier(click, page, x, y) {
  const hit = new RegExp(`^shot ${x} ${y} slot \\d+ kind 1$`);
  for (let i = 0; i < 300; i++) {
    if ((await traceLines(page)).some((l) => hit.test(l))) return;
    await click();
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no soldier was hit at (${x}, ${y})`);
}

async function toLevel1(page) {
  await toMenu(page);
  await clickGame(page, 142, 534);
  await waitState(page, "prelevel1");
  await moveGame(page, 300, 480);
  await page.keyboard.press("Enter");
  await waitState(page, "level1");
  await waitTrace(page, /^level 1 soldiers \d+$/);
}


// A script's whole course: the site served, a browser, then fn(browser, server); both are
// closed at the end, and a failure ends the script with status 1.
function runScript(site, fn) {
  (async () => {
    const server = await serve(site);
    const browser = await launch();
    try {
      await fn(browser, server);
    } finally {
      await close(browser);
      server.close();
    }
  })().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}

function check(ok, what) {
  if (!ok) throw new Error(what);
}

module.exports = {
  serve, launch, close, open, until, traceLines, waitTrace, lastState, waitState, pixel,
  countColour, pagePoint, clickGame, moveGame, toMenu, toLevel1, shootSoldier, runScript, check,
};
