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

module.exports = {
  "first frame, the menu with Enter, the label under the pointer, Nová hra to level 1": async (t) => {
    const page = await start(t, "seed=11");
    await lib.toMenu(page);
    lib.check((await lib.countColour(page, 80, 518, 125, 32, "ffffff")) > 100, "Nová hra is drawn white");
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
