// Pages larger than the picture: fitted into 1920 x 1080 with black bars, whole multiples
// (pixelated) and one to one at the top left; clicks and taps mapped to the game.
"use strict";

const lib = require("./lib");

const wide = { width: 1920, height: 1080, hasTouch: true };

async function start(t, query = "scale=fit&seed=11", viewport = wide) {
  t.server = t.server || (await lib.serve(t.site));
  const page = await lib.open(t.browser, t.server.url, query, viewport);
  t.pages.push(page);
  return page;
}

// The colour of a page pixel as "rrggbb", from a screenshot of that pixel.
async function pagePixel(page, x, y) {
  const png = await page.screenshot({ clip: { x, y, width: 1, height: 1 }, encoding: "base64" });
  return page.evaluate(async (png) => {
    const img = new Image();
    img.src = "data:image/png;base64," + png;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = c.height = 1;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, 1, 1).data;
    return [d[0], d[1], d[2]].map((v) => v.toString(16).padStart(2, "0")).join("");
  }, png);
}

module.exports = {
  "fit: the picture fills the height with black bars beside it; a mapped click hits": async (t) => {
    const page = await start(t);
    await lib.toMenu(page);
    const r = await page.evaluate(() => {
      const b = document.getElementById("game").getBoundingClientRect();
      return [b.left, b.top, b.width, b.height];
    });
    lib.check(JSON.stringify(r) === JSON.stringify([240, 0, 1440, 1080]), `the picture is at ${r}`);
    for (const [x, y] of [[100, 540], [1820, 540]]) {
      lib.check((await pagePixel(page, x, y)) === "000000", `the bar at (${x}, ${y}) is black`);
    }
    lib.check((await pagePixel(page, 960, 300)) !== "000000", "the menu picture shows in the middle");
    await lib.toLevel1(page);
    await lib.shootSoldier(() => lib.clickGame(page, 300, 480), page, 300, 480);
  },

  "integer and none: the picture's place and pixels, black around it; a mapped click hits": async (t) => {
    // [scale, page size, the picture's place and size, points outside it, pixelated (one to
    // one: either)]
    const cases = [
      ["integer", { width: 1700, height: 1300 }, [50, 50, 1600, 1200], [[20, 650], [1680, 650], [850, 1280]], true],
      ["none", { width: 1920, height: 1080 }, [0, 0, 800, 600], [[1000, 300], [400, 800]], null],
    ];
    for (const [scale, viewport, want, outside, pixelated] of cases) {
      const page = await start(t, `scale=${scale}&seed=11`, viewport);
      await lib.toMenu(page);
      const got = await page.evaluate(() => {
        const c = document.getElementById("game");
        const b = c.getBoundingClientRect();
        return { rect: [b.left, b.top, b.width, b.height], rendering: getComputedStyle(c).imageRendering };
      });
      lib.check(JSON.stringify(got.rect) === JSON.stringify(want), `${scale}: the picture is at ${got.rect}`);
      if (pixelated !== null) {
        lib.check((got.rendering === "pixelated") === pixelated, `${scale}: image-rendering ${got.rendering}`);
      }
      for (const [x, y] of outside) {
        lib.check((await pagePixel(page, x, y)) === "000000", `${scale}: (${x}, ${y}) is black`);
      }
      await lib.toLevel1(page);
      await lib.shootSoldier(() => lib.clickGame(page, 300, 480), page, 300, 480);
    }
  },

  "fit: a tap is a left click at that point": async (t) => {
    const page = await start(t);
    await lib.toLevel1(page);
    const p = await lib.pagePoint(page, 300, 480);
    await lib.shootSoldier(() => page.touchscreen.tap(p.x, p.y), page, 300, 480);
    const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
    lib.check(JSON.stringify(scroll) === "[0,0,1]", `the page scrolled or zoomed: ${scroll}`);
  },
};
