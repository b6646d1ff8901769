// Runs the page's tests in Debian's Chromium: one browser per file of cases.
//   node run.js SITE_DIR [FILE...]
// CINEGARD_NATIVE names the desktop program for the replay case; CINEGARD_WEB_SHOTS a folder
// for the screenshots.
"use strict";

const path = require("path");
const lib = require("./lib");

const defaultFiles = ["play.test.js", "boxes.test.js", "scaled.test.js", "replay.test.js"];

async function main() {
  const site = path.resolve(process.argv[2] || "build-web/site");
  const files = process.argv.length > 3 ? process.argv.slice(3) : defaultFiles;
  let failed = 0;
  for (const file of files) {
    const cases = require(path.join(__dirname, file));
    const browser = await lib.launch();
    try {
      for (const [name, run] of Object.entries(cases)) {
        const started = Date.now();
        const context = { site, browser, pages: [] };
        try {
          await run(context);
          console.log(`ok   ${file}: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
        } catch (e) {
          failed++;
          console.log(`FAIL ${file}: ${name}: ${e.message}`);
          for (const page of context.pages) {
            console.log("  trace: " + (await lib.traceLines(page).catch(() => [])).join(" | "));
            console.log("  console: " + page.consoleLines.slice(-20).join(" | "));
          }
        } finally {
          for (const page of context.pages) await page.close().catch(() => {});
          if (context.server) context.server.close();
        }
      }
    } finally {
      await lib.close(browser);
    }
  }
  if (failed) {
    console.log(`web tests: ${failed} failed`);
    process.exit(1);
  }
  console.log("web tests: all passed");
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
