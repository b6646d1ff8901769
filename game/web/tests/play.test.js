// The page plays like the desktop program: menu, level, shots and the pause.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const lib = require("./lib");

async function start(t, query) {
  t.server = t.server || (await lib.serve(t.site));
  const page = await lib.open(t.browser, t.server.url, query);
  t.pages.push(page);
  return page;
}

// Tiles of the canvas's playfield whose pixels differ from the playfield as last composed (the
// canvas gets only the areas the compose changed, so a missed area stays stale here).
async function staleTiles(page) {
  return page.evaluate(() => {
    Module._cinegard_playfield_tiles();
    const [x, y, w, h, ...want] = cinegardPage.reports.playfieldTiles.split(" ");
    const [left, top, width, height] = [x, y, w, h].map(Number);
    const d = document.getElementById("game").getContext("2d").getImageData(left, top, width, height).data;
    const stale = [];
    let i = 0;
    for (let ty = 0; ty < height; ty += 32) {
      for (let tx = 0; tx < width; tx += 32, i++) {
        let sum = 0;
        for (let py = ty; py < Math.min(ty + 32, height); py++) {
          for (let px = tx; px < Math.min(tx + 32, width); px++) {
            const o = (py * width + px) * 4;
            sum = (sum + ((d[o] << 16) | (d[o + 1] << 8) | d[o + 2])) >>> 0;
          }
        }
        if (sum.toString(16) !== want[i]) stale.push(`${left + tx},${top + ty}`);
      }
    }
    return { tiles: want.length, stale };
  });
}

// Whether the canvas stays the same when drawn again whole from the same paint: what was drawn
// by parts (the playfield's changes, the labels around it) is what a whole drawing gives.
async function sameAsWhole(page) {
  return page.evaluate(() => {
    const g = document.getElementById("game").getContext("2d");
    const before = g.getImageData(0, 0, 800, 600).data;
    Module._cinegard_redraw_whole();
    const after = g.getImageData(0, 0, 800, 600).data;
    for (let i = 0; i < before.length; i++) {
      if (before[i] !== after[i]) return `${(i / 4) % 800},${Math.floor(i / 4 / 800)}`;
    }
    return "";
  });
}

module.exports = {
  "first frame, the menu with Enter, the label under the pointer, Nová hra to level 1": async (t) => {
    const page = await start(t, "seed=11");
    await lib.toMenu(page);
    // The menu's state is traced before its first paint.
    await lib.until("Nová hra is drawn white", async () => (await lib.countColour(page, 80, 518, 125, 32, "ffffff")) > 100);
    await lib.moveGame(page, 142, 534);
    await lib.until("Nová hra turns yellow", async () => (await lib.countColour(page, 80, 518, 125, 32, "ffff00")) > 100);
    await lib.toLevel1(page);
    lib.check(!(await lib.traceLines(page)).some((l) => /^message /.test(l)), "no error message");
  },

  "a click on a soldier of a seeded run hits; the pause shows PAUZA and stops the clock": async (t) => {
    const page = await start(t, "seed=11");
    await lib.toLevel1(page);
    await lib.shootSoldier(() => lib.clickGame(page, 300, 480), page, 300, 480);
    await lib.waitTrace(page, /^clock \d+$/);
    await page.keyboard.press("p");
    await lib.waitTrace(page, /^pause on$/);
    await lib.until("PAUZA is shown", async () => (await lib.countColour(page, 280, 240, 240, 70, "ffff00")) > 200);
    const clocks = (await lib.traceLines(page)).filter((l) => l.startsWith("clock ")).length;
    await new Promise((r) => setTimeout(r, 2500));
    const after = (await lib.traceLines(page)).filter((l) => l.startsWith("clock ")).length;
    lib.check(after === clocks, `the clock went on while paused (${clocks} -> ${after} lines)`);
    await page.keyboard.press("p");
    await lib.waitTrace(page, /^pause off$/);
    await lib.until("the clock goes on", async () => (await lib.traceLines(page)).filter((l) => l.startsWith("clock ")).length > after);
  },

  "the canvas shows the playfield as composed and the labels as drawn whole, frame after frame of the self-playing level 1": async (t) => {
    const page = await start(t, "seed=11&autoplay=1");
    await lib.waitState(page, "level1", 120000);
    for (let n = 0; n < 12; n++) {
      await new Promise((r) => setTimeout(r, 250));
      const { tiles, stale } = await staleTiles(page);
      lib.check(tiles > 100, `the playfield is on the canvas (${tiles} tiles)`);
      lib.check(stale.length === 0, `stale tiles at ${stale.join(" ")}`);
      const differs = await sameAsWhole(page);
      lib.check(differs === "", `the canvas differs from its whole drawing at ${differs}`);
    }
  },

  "a hidden tab stands still and goes on where it was, without catching up": async (t) => {
    const page = await start(t, "seed=11");
    await lib.toLevel1(page);
    // The browser tells the page that it was hidden, as when the player switches tabs (headless
    // Chromium goes on giving animation frames: the page's own clock must stand still).
    const hide = (hidden) =>
      page.evaluate((hidden) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    const counts = () => page.evaluate(() => [cinegardPage.ticks.length, cinegardPage.traceLines.length]);
    await new Promise((r) => setTimeout(r, 1000));
    await hide(true);
    const [ticksBefore, linesBefore] = await counts();
    await new Promise((r) => setTimeout(r, 3000));
    const [ticksHidden, linesHidden] = await counts();
    lib.check(ticksHidden - ticksBefore <= 1, `${ticksHidden - ticksBefore} frame ticks while hidden`);
    lib.check(linesHidden === linesBefore, "the game went on while hidden");
    await hide(false);
    const shown = Date.now();
    await new Promise((r) => setTimeout(r, 1000));
    const [ticksAfter] = await counts();
    const seconds = (Date.now() - shown) / 1000;
    // 60 ticks a second from where it stood; catching up the 3 s hidden would add 180.
    const rate = (ticksAfter - ticksHidden) / seconds;
    lib.check(rate > 30 && rate < 75, `${rate.toFixed(0)} frame ticks a second after the tab came back`);
    lib.check((await lib.lastState(page)) === "level1", "the level goes on");
  },

  "every memo text wraps on the same rows as in the Linux build": async (t) => {
    const rows = path.join(path.dirname(process.env.CINEGARD_NATIVE || "."), "memo_rows");
    lib.check(fs.existsSync(rows), "the Linux build's memo_rows is next to CINEGARD_NATIVE");
    const want = execFileSync(rows, { encoding: "utf8" }).split("\n");
    const page = await start(t, "");
    await lib.waitTrace(page, /^first-present /);
    const got = (
      await page.evaluate(() => {
        Module._cinegard_memo_rows();
        return cinegardPage.reports.memoRows;
      })
    ).split("\n");
    // Each row is "<x> <text>": the texts must be the same rows; a row's centring may be a pixel
    // off where FreeType's hinting moves a glyph by one.
    const row = (line) => /^(-?\d+) (.*)$/.exec(line) || [line, "0", line];
    const at = want.findIndex((line, i) => {
      const [, wx, wt] = row(line);
      const [, gx, gt] = row(got[i] || "");
      return wt !== gt || Math.abs(Number(wx) - Number(gx)) > 1;
    });
    lib.check(at < 0 && got.length === want.length, `row ${at + 1}: page '${got[at]}', Linux '${want[at]}'`);
  },
};
