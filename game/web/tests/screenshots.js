// Takes the page's screenshots for the documentation:
//   node screenshots.js SITE_DIR OUT_DIR
// web-menu.png (the menu at 800 x 600), web-level.png (level 1 of a seeded run) and
// web-scaled.png (the menu fitted into a 1280 x 720 page, with its bars).
"use strict";

const path = require("path");
const lib = require("./lib");

function main() {
  const site = path.resolve(process.argv[2] || "build-web/site");
  const out = path.resolve(process.argv[3] || "docs/screenshots");
  lib.runScript(site, async (browser, server) => {
    const page = await lib.open(browser, server.url, "seed=11&scale=none");
    await lib.toMenu(page);
    await lib.moveGame(page, 142, 534);
    await lib.until("Nová hra turns yellow", async () => (await lib.countColour(page, 80, 518, 125, 32, "ffff00")) > 100);
    await page.screenshot({ path: path.join(out, "web-menu.png") });
    await lib.clickGame(page, 142, 534);
    await lib.waitState(page, "prelevel1");
    await page.keyboard.press("Enter");
    await lib.waitState(page, "level1");
    // A few seconds into the level, with soldiers and civilians on the street.
    await new Promise((r) => setTimeout(r, 6000));
    await page.screenshot({ path: path.join(out, "web-level.png") });
    await page.close();

    const wide = await lib.open(browser, server.url, "scale=fit", { width: 1280, height: 720 });
    await lib.toMenu(wide);
    await new Promise((r) => setTimeout(r, 500));
    await wide.screenshot({ path: path.join(out, "web-scaled.png") });
  });
}

main();
