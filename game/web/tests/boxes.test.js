// The password box, the game's own error message and the end of the game on the page.
"use strict";

const lib = require("./lib");

async function start(t, query = "", missing = []) {
  t.server = await lib.serve(t.site, missing);
  const page = await lib.open(t.browser, t.server.url, query);
  t.pages.push(page);
  return page;
}

// The box's title bar is drawn in its own dark blue.
async function boxShown(page) {
  return (await lib.countColour(page, 230, 230, 340, 30, "0a246a")) > 1000;
}

// Each row: what is typed (a string) and pressed (a key name in brackets) in the open password
// box, and the state it leads to.
const passwordCases = [
  { name: "typed with a caret move, Enter accepts", keys: ["Kab", "[ArrowLeft]", "[ArrowLeft]", "r", "[Enter]"], state: "prelevel5" },
  { name: "a Slovak letter is typed into the field", keys: ["Krabč", "[Enter]"], state: "heslo" },
  { name: "Backspace takes it away again", keys: ["Krabč", "[Backspace]", "[Enter]"], state: "prelevel5" },
  { name: "Esc cancels", keys: ["stol", "[Escape]"], state: "heslo" },
];

module.exports = {
  "the password box": async (t) => {
    for (const c of passwordCases) {
      const page = await start(t);
      await lib.toMenu(page);
      await lib.clickGame(page, 394, 534);
      await lib.waitState(page, "heslo");
      await lib.until("the box", () => boxShown(page));
      for (const k of c.keys) {
        const pressed = /^\[(.+)\]$/.exec(k);
        if (pressed) {
          await page.keyboard.press(pressed[1]);
        } else {
          await page.keyboard.type(k, { delay: 30 });
        }
      }
      await lib.until(`the box closes (${c.name})`, async () => !(await boxShown(page)));
      if (c.state === "heslo") {
        await new Promise((r) => setTimeout(r, 500));
      }
      lib.check((await lib.lastState(page)) === c.state, `${c.name}: state ${await lib.lastState(page)}, expected ${c.state}`);
      if (c.state === "prelevel5") {
        await page.keyboard.press("Enter");
        await lib.waitTrace(page, /^level 5 soldiers 50$/);
      }
      await page.close();
      t.pages.pop();
      t.server.close();
      t.server = null;
    }
  },

  "Koniec shows the ended view, and the game starts again": async (t) => {
    const page = await start(t);
    await lib.toMenu(page);
    await lib.clickGame(page, 653, 534);
    await lib.waitTrace(page, /^exit 0$/);
    await lib.until("the ended view", () => page.evaluate(() => !document.getElementById("ended").hidden));
    await page.click("#again");
    await lib.toMenu(page);
    lib.check(await page.evaluate(() => document.getElementById("ended").hidden), "the ended view stays");
  },

  "a missing picture shows the game's own message": async (t) => {
    const page = await start(t, "", ["images/menu.jpg"]);
    await lib.waitState(page, "intro");
    await page.keyboard.press("Enter");
    await lib.waitTrace(page, /^message Cannot open file images\/menu\.jpg$/);
    await lib.until("the message box", async () => (await lib.countColour(page, 0, 200, 800, 200, "0a246a")) > 1000);
    await page.keyboard.press("Enter");
    await lib.until("the box closes", async () => (await lib.countColour(page, 0, 200, 800, 200, "0a246a")) === 0);
    const messages = (await lib.traceLines(page)).filter((l) => l.startsWith("message "));
    lib.check(messages.length === 1, `one message, got ${messages.length}`);
    lib.check(await page.evaluate(() => document.getElementById("ended").hidden), "the game goes on");
  },

  "a failed download of the program is said in words": async (t) => {
    for (const file of ["cinegard.js", "cinegard.wasm"]) {
      const page = await start(t, "", [file]);
      const text = await lib.until(`the page's message without ${file}`, () =>
        page.evaluate(() => {
          const m = document.getElementById("message");
          return !m.hidden && m.textContent;
        })
      );
      lib.check(/nepodarilo stiahnuť/.test(text), `without ${file}: '${text}'`);
      await page.close();
      t.pages.pop();
      t.server.close();
      t.server = null;
    }
  },
};
