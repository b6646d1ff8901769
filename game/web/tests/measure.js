// Measures the page in headless Chromium and prints the figures (no pass or fail):
//   node measure.js SITE_DIR
// navigation to the first frame (median of 5 loads), and level 1 played by the demo at 60 ticks
// a second for 10 s:
// the main thread's busy time (DevTools TaskDuration) as a share of one core, and the median
// interval between frame ticks.
"use strict";

const path = require("path");
const lib = require("./lib");

function median(values) {
  const v = values.slice().sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
}

// Starts counting the page's main-thread busy time; the returned function gives the seconds
// since and the busy share of one core.
async function busyMeter(page) {
  const client = await page.createCDPSession();
  await client.send("Performance.enable");
  const busy = async () =>
    (await client.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await busy();
  const started = Date.now();
  return async () => {
    const seconds = (Date.now() - started) / 1000;
    return { seconds, share: ((await busy()) - before) / seconds };
  };
}

function floorPage(tiles) {
  return `<!doctype html><body style="margin:0;background:#000">
<canvas id="c" width="800" height="600"></canvas><script>
const ctx = document.getElementById("c").getContext("2d", { alpha: false });
const tile = new ImageData(32, 32);
let n = 0;
function frame() {
  for (let i = 0; i < ${tiles}; i++) {
    tile.data.fill((n + i) & 255);
    ctx.putImageData(tile, ((n * 7 + i * 97) % 24) * 32, ((n + i * 13) % 18) * 32);
  }
  n++;
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script>`;
}

function main() {
  const site = path.resolve(process.argv[2] || "build-web/site");
  lib.runScript(site, async (browser, server) => {
    const firsts = [];
    for (let i = 0; i < 5; i++) {
      const page = await lib.open(browser, server.url, "seed=11");
      const line = await lib.waitTrace(page, /^first-present /);
      firsts.push(Number(line.split(" ")[1]));
      await page.close();
    }
    console.log(`navigation to first frame: median ${median(firsts)} ms (loads: ${firsts.join(", ")} ms)`);

    // The demo plays level 1, so that the level goes on for the whole measurement.
    const page = await lib.open(browser, server.url, "seed=11&autoplay=1");
    await lib.waitState(page, "level1", 120000);
    const meter = await busyMeter(page);
    await page.evaluate(() => (cinegardPage.ticks.length = 0));
    await new Promise((r) => setTimeout(r, 10000));
    const ticks = await page.evaluate(() => cinegardPage.ticks.slice());
    const { seconds, share } = await meter();
    const gaps = ticks.slice(1).map((t, i) => t - ticks[i]);
    console.log(`level 1, ${seconds.toFixed(1)} s: main thread busy ${(share * 100).toFixed(1)}% of a core`);
    console.log(
      `level 1 frame ticks: ${ticks.length}, median interval ${median(gaps).toFixed(2)} ms ` +
        `(${((median(gaps) / (1000 / 60) - 1) * 100).toFixed(2)}% from 16.67 ms)`
    );
    const state = await lib.lastState(page);
    if (state !== "level1") console.log(`(the level ended during the measurement: state ${state})`);
    await page.close();

    // The browser's own floor for a page that draws every frame, in the same browser: an
    // 800 x 600 canvas with nothing else, first only asking for animation frames, then putting
    // 12 and then 40 tiles of 32 x 32 each frame (level 1 puts about 38 tiles' worth of pixels a frame).
    for (const tiles of [0, 12, 40]) {
      const bare = await browser.newPage();
      await bare.setViewport({ width: 800, height: 600 });
      await bare.setContent(floorPage(tiles));
      await new Promise((r) => setTimeout(r, 1000));
      const floor = await busyMeter(bare);
      await new Promise((r) => setTimeout(r, 10000));
      const f = await floor();
      console.log(
        `a bare 800 x 600 canvas page, ${tiles} tiles put each frame: main thread busy ` +
          `${(f.share * 100).toFixed(1)}% of a core`
      );
      await bare.close();
    }
  });
}

main();
