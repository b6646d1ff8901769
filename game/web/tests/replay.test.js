// A recording made in the page replays with the desktop program's --replay to the same trace.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const lib = require("./lib");

module.exports = {
  "a recording made in the page replays natively to the identical trace": async (t) => {
    const native = process.env.CINEGARD_NATIVE;
    lib.check(native && fs.existsSync(native), "CINEGARD_NATIVE names the desktop program");
    t.server = await lib.serve(t.site);
    const page = await lib.open(t.browser, t.server.url, "record=1&seed=5");
    t.pages.push(page);
    // A level with shots and the pause, a wrong password, then Koniec.
    await lib.toLevel1(page);
    for (const [x, y] of [[300, 480], [120, 300], [686, 290], [400, 200]]) {
      await lib.clickGame(page, x, y);
      await new Promise((r) => setTimeout(r, 300));
    }
    await lib.clickGame(page, 500, 400, { button: "right" });
    await page.keyboard.press("p");
    await lib.waitTrace(page, /^pause on$/);
    await page.keyboard.press("p");
    await lib.waitTrace(page, /^pause off$/);
    await page.keyboard.press("Escape");
    await lib.waitState(page, "menu");
    await lib.clickGame(page, 394, 534);
    await lib.waitState(page, "heslo");
    await page.keyboard.type("Ťava");
    await page.keyboard.press("Enter");
    await lib.clickGame(page, 653, 534);
    await lib.waitTrace(page, /^exit 0$/);
    const bytes = await lib.until("the recording", () =>
      page.evaluate(() => (cinegardPage.recording ? Array.from(cinegardPage.recording) : null))
    );
    const pageTrace = await lib.traceLines(page);
    lib.check(pageTrace.some((l) => /^shot /.test(l)), "the run has shots");

    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "cinegard-web-replay-"));
    try {
      const recording = path.join(dir, "page.rec");
      const trace = path.join(dir, "trace.txt");
      fs.writeFileSync(recording, Buffer.from(bytes));
      execFileSync(native, ["--replay", recording], {
        env: { ...process.env, CINEGARD_TRACE: trace },
        stdio: "inherit",
        timeout: 120000,
      });
      const nativeTrace = fs.readFileSync(trace, "utf8").split("\n").filter((l) => l !== "");
      lib.check(
        nativeTrace.join("\n") === pageTrace.join("\n"),
        `the traces differ:\n page:   ${pageTrace.join(" | ")}\n native: ${nativeTrace.join(" | ")}`
      );
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  },
};
