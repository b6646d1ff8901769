// The page around the game: checks that the browser can run it, loads the font, the pictures and
// the program, turns the browser's input into the game's events, keeps the page's clock, and
// shows what the game asks for (the canvas, the cursor, trace lines, the ended view, messages).
"use strict";

(function () {
  const area = document.getElementById("area");
  const canvas = document.getElementById("game");
  const typing = document.getElementById("typing");
  // Desynchronized: the canvas goes to the screen without waiting for the page's own frame
  // commit, which was a third of the main thread's time in a level. Every frame is drawn whole
  // within one task, so nothing half drawn is ever shown.
  const ctx = canvas.getContext("2d", { alpha: false, desynchronized: true });

  function show(id, text) {
    const el = document.getElementById(id);
    if (text !== undefined) el.textContent = text;
    el.hidden = false;
  }

  // Kinds and key codes as game/web/browser.h numbers them.
  const Kind = { move: 1, down: 2, up: 3, key: 4, text: 5, resize: 6, focus: 7 };
  const Key = {
    Enter: 1, " ": 2, Escape: 3, Pause: 4, ContextMenu: 5, Backspace: 6, Delete: 7,
    ArrowLeft: 8, ArrowRight: 9, Home: 10, End: 11,
  };
  const builtinCursors = { 0: "default", "-21": "pointer", "-14": "ew-resize" };

  const page = {
    events: [],
    pictures: new Map(),
    files: new Map(),
    traceLines: [],
    reports: {},
    recording: null,
    frames: 0,
    waiter: null,
    wakeAt: -1,
    frameAsked: false,
    hiddenSince: document.hidden ? performance.now() : -1,
    hiddenTotal: 0,
    cursors: new Map(),
    status: null,

    // The page's clock stands still while the page is hidden.
    now() {
      const t = this.hiddenSince >= 0 ? this.hiddenSince : performance.now();
      return t - this.hiddenTotal;
    },

    push(e) {
      this.events.push(e);
      this.release();
    },
    takeEvent() {
      return this.events.shift();
    },
    release() {
      if (!this.waiter) return;
      const resolve = this.waiter;
      this.waiter = null;
      resolve();
    },
    // Resolves when input comes, or at the first animation frame at or after wakeAt (the
    // frame's work then lands in that frame); a negative wakeAt waits for input only.
    wait(wakeAt) {
      return new Promise((resolve) => {
        this.waiter = resolve;
        this.wakeAt = wakeAt;
        if (this.events.length > 0) {
          this.release();
        } else if (wakeAt >= 0) {
          this.askFrame();
        }
      });
    },
    askFrame() {
      if (this.frameAsked) return;
      this.frameAsked = true;
      requestAnimationFrame(() => {
        this.frameAsked = false;
        this.frames++;
        if (!this.waiter || this.wakeAt < 0) return;
        // Within a millisecond counts as due: the game's times are whole milliseconds.
        if (this.now() >= this.wakeAt - 1) {
          this.release();
        } else {
          this.askFrame();
        }
      });
    },

    fetchFile(name) {
      if (!this.files.has(name)) {
        this.files.set(
          name,
          fetch(name)
            .then((r) => (r.ok ? r.arrayBuffer() : null))
            .then((b) => (b ? new Uint8Array(b) : null))
            .catch(() => null)
        );
      }
      return this.files.get(name);
    },
    async decodePicture(bytes) {
      try {
        const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/jpeg" }), {
          premultiplyAlpha: "none",
          colorSpaceConversion: "none",
        });
        const c = document.createElement("canvas");
        c.width = bitmap.width;
        c.height = bitmap.height;
        const g = c.getContext("2d", { willReadFrequently: true });
        g.drawImage(bitmap, 0, 0);
        bitmap.close();
        const data = g.getImageData(0, 0, c.width, c.height).data;
        return { width: c.width, height: c.height, data: data };
      } catch (e) {
        return null;
      }
    },
    async inflate(bytes) {
      try {
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate"));
        return new Uint8Array(await new Response(stream).arrayBuffer());
      } catch (e) {
        return null;
      }
    },

    color(c) {
      return "#" + (c & 0xffffff).toString(16).padStart(6, "0");
    },
    fillRect(x, y, w, h, c) {
      ctx.fillStyle = this.color(c);
      ctx.fillRect(x, y, w, h);
    },
    drawText(text, font, c, x, y) {
      ctx.font = font;
      ctx.fillStyle = this.color(c);
      ctx.textBaseline = "alphabetic";
      ctx.fillText(text, x, y);
    },
    // Widths as the Linux build's text library measures them (SDL2_ttf over FreeType), so that
    // the memo wraps on the same rows: each glyph's advance rounded to whole pixels, the bold
    // font's kerning pairs (its 'kern' table) added, the pen rounded to a pixel after each
    // glyph, and the ink counted where it reaches past the pen.
    textWidth(text, font) {
      const size = Number(/(\d+)px/.exec(font)[1]);
      const kerning = font.startsWith("bold") ? this.kerning : null;
      let x = 0;
      let advance = 0;
      let prev = "";
      let minx = 0;
      let maxx = 0;
      for (const ch of text) {
        const g = this.glyph(ch, font);
        x += advance;
        advance = g.advance;
        if (prev && kerning) x += Math.round(((kerning.get(prev + ch) || 0) * size * 64) / 2048) / 64;
        x = Math.floor(x + 0.5);
        if (g.right > g.left) {
          minx = Math.min(minx, x + g.left);
          maxx = Math.max(maxx, x + g.right);
        }
        prev = ch;
      }
      return Math.max(maxx, Math.floor(x + advance)) - minx;
    },
    glyphs: new Map(),
    glyph(ch, font) {
      const key = font + "\n" + ch;
      let g = this.glyphs.get(key);
      if (!g) {
        ctx.font = font;
        const m = ctx.measureText(ch);
        g = {
          advance: Math.round(m.width),
          left: Math.floor(-m.actualBoundingBoxLeft),
          right: Math.ceil(m.actualBoundingBoxRight),
        };
        this.glyphs.set(key, g);
      }
      return g;
    },
    kerning: new Map(),
    clip(x, y, w, h) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    },
    clipOutside(x, y, w, h) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(0, 0, canvas.width, canvas.height);
      ctx.rect(x, y, w, h);
      ctx.clip("evenodd");
    },
    unclip() {
      ctx.restore();
    },
    putPixels(rgba, w, h, x, y) {
      ctx.putImageData(new ImageData(rgba, w, h), x, y);
    },
    keepPicture(id, rgba, w, h) {
      const c = document.createElement("canvas");
      c.width = w;
      c.height = h;
      c.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
      this.pictures.set(id, c);
    },
    drawPicture(id, x, y) {
      const c = this.pictures.get(id);
      if (c) ctx.drawImage(c, x, y);
    },

    area() {
      return { width: area.clientWidth, height: area.clientHeight };
    },
    placeCanvas(x, y, w, h, smooth) {
      canvas.style.left = x + "px";
      canvas.style.top = y + "px";
      canvas.style.width = w + "px";
      canvas.style.height = h + "px";
      canvas.classList.toggle("pixelated", !smooth);
      this.scale = w / 800;
    },
    setCursor(id, argb, w, h, hotX, hotY, scale) {
      if (!argb) {
        area.style.cursor = builtinCursors[id] || "default";
        return;
      }
      const key = id + "@" + scale;
      if (!this.cursors.has(key)) {
        const c = document.createElement("canvas");
        c.width = w;
        c.height = h;
        const img = new ImageData(w, h);
        for (let i = 0; i < w * h; i++) {
          img.data[i * 4] = argb[i * 4 + 2];
          img.data[i * 4 + 1] = argb[i * 4 + 1];
          img.data[i * 4 + 2] = argb[i * 4];
          img.data[i * 4 + 3] = argb[i * 4 + 3];
        }
        c.getContext("2d").putImageData(img, 0, 0);
        // A browser takes cursor pictures up to 128 pixels.
        const s = Math.max(1, Math.min(scale, 128 / Math.max(w, h)));
        const big = document.createElement("canvas");
        big.width = Math.round(w * s);
        big.height = Math.round(h * s);
        const g = big.getContext("2d");
        g.imageSmoothingEnabled = false;
        g.drawImage(c, 0, 0, big.width, big.height);
        this.cursors.set(
          key,
          `url(${big.toDataURL()}) ${Math.round(hotX * s)} ${Math.round(hotY * s)}, crosshair`
        );
      }
      area.style.cursor = this.cursors.get(key);
    },
    toggleFullScreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(() => {});
      }
    },

    ticks: [],
    noteTick() {
      this.ticks.push(performance.now());
      if (this.ticks.length > 4000) this.ticks.splice(0, 2000);
    },
    trace(line) {
      console.log(line);
      this.traceLines.push(line);
      if (typeof window.cinegardTrace === "function") window.cinegardTrace(line);
    },
    ended(status) {
      this.status = status;
      area.style.cursor = "default";
      show("ended");
      document.getElementById("again").focus();
    },
    offerRecording(bytes) {
      this.recording = new Uint8Array(bytes);
      const link = document.getElementById("recording");
      if (link.href) URL.revokeObjectURL(link.href);
      link.href = URL.createObjectURL(new Blob([this.recording], { type: "text/plain" }));
      link.hidden = false;
    },
    notice(line) {
      show("notice", line);
    },
  };
  window.cinegardPage = page;

  function failed(text) {
    for (const id of ["area", "full", "ended"]) document.getElementById(id).hidden = true;
    show("message", text);
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    failed("Tento prehliadač nevie spúšťať WebAssembly, ktoré hra potrebuje. Otvorte ju prosím v novšom prehliadači.");
    return;
  }

  // Input. Positions are CSS pixels in the page's area; the game maps them to its own.
  function at(clientX, clientY) {
    const r = area.getBoundingClientRect();
    return { x: Math.floor(clientX - r.left), y: Math.floor(clientY - r.top) };
  }
  function pointer(kind, clientX, clientY, button) {
    const p = at(clientX, clientY);
    page.push({ kind: kind, x: p.x, y: p.y, button: button });
  }
  area.addEventListener("mousemove", (e) => pointer(Kind.move, e.clientX, e.clientY, 0));
  // A button pressed on the game is released to it wherever the pointer is then.
  const pressed = new Set();
  area.addEventListener("mousedown", (e) => {
    e.preventDefault();
    typing.focus({ preventScroll: true });
    pressed.add(e.button);
    pointer(Kind.down, e.clientX, e.clientY, e.button);
  });
  window.addEventListener("mouseup", (e) => {
    if (pressed.delete(e.button)) pointer(Kind.up, e.clientX, e.clientY, e.button);
  });
  area.addEventListener("contextmenu", (e) => e.preventDefault());
  // A tap is a left click at that point; the page does not scroll or zoom under the finger.
  let touchAt = null;
  area.addEventListener(
    "touchstart",
    (e) => {
      e.preventDefault();
      if (e.touches.length !== 1) return;
      const t = e.touches[0];
      touchAt = { x: t.clientX, y: t.clientY };
      pointer(Kind.move, t.clientX, t.clientY, 0);
      pointer(Kind.down, t.clientX, t.clientY, 0);
    },
    { passive: false }
  );
  area.addEventListener(
    "touchmove",
    (e) => {
      e.preventDefault();
      const t = e.touches[0];
      if (!t || !touchAt) return;
      touchAt = { x: t.clientX, y: t.clientY };
      pointer(Kind.move, t.clientX, t.clientY, 0);
    },
    { passive: false }
  );
  area.addEventListener(
    "touchend",
    (e) => {
      e.preventDefault();
      if (!touchAt) return;
      pointer(Kind.up, touchAt.x, touchAt.y, 0);
      touchAt = null;
    },
    { passive: false }
  );
  window.addEventListener("wheel", (e) => e.preventDefault(), { passive: false });

  document.addEventListener("keydown", (e) => {
    if (e.key === "Enter" && e.altKey) {
      e.preventDefault();
      if (!e.repeat) page.toggleFullScreen();
      return;
    }
    if (!document.getElementById("ended").hidden) return;
    let code = Key[e.key] || 0;
    let text = "";
    if (e.key === "F10" && e.shiftKey) code = Key.ContextMenu;
    if (e.key === "p" || e.key === "P") {
      code = Key.Pause;
      text = "p";
    }
    if (code === Key.Pause && e.repeat) return;
    if (code === 0 || e.ctrlKey || e.metaKey) return;
    // Printable keys go on to the typing field (the password box's letters come from there).
    if (code !== Key[" "] && code !== Key.Pause) e.preventDefault();
    page.push({ kind: Kind.key, code: code, text: text });
  });
  // Typed text, from any keyboard layout or input method.
  function typed() {
    if (typing.value) page.push({ kind: Kind.text, text: typing.value });
    typing.value = "";
  }
  typing.addEventListener("input", (e) => {
    if (!e.isComposing) typed();
  });
  typing.addEventListener("compositionend", typed);

  function resized() {
    page.push({ kind: Kind.resize });
  }
  window.addEventListener("resize", resized);
  document.addEventListener("fullscreenchange", resized);
  document.getElementById("full").addEventListener("click", () => {
    page.toggleFullScreen();
    typing.focus({ preventScroll: true });
  });
  document.getElementById("again").addEventListener("click", () => location.reload());
  window.addEventListener("focus", () => page.push({ kind: Kind.focus }));
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      page.hiddenSince = performance.now();
    } else if (page.hiddenSince >= 0) {
      page.hiddenTotal += performance.now() - page.hiddenSince;
      page.hiddenSince = -1;
    }
  });

  // The pictures download while the program does.
  for (const name of ["postavy.dxg", "back.dxg", "korvalis.jpg", "menu.jpg", "cinema.jpg"]) {
    page.fetchFile("images/" + name);
  }

  const downloadFailed =
    "Hru sa nepodarilo stiahnuť (spojenie sa prerušilo alebo súbor chýba). Skúste stránku načítať znova.";
  // The kerning pairs of a TrueType font's 'kern' table (format 0), by the characters of its
  // Unicode character map (format 4).
  function readKerning(bytes) {
    const d = new DataView(bytes);
    const tables = {};
    for (let i = 0; i < d.getUint16(4); i++) {
      const at = 12 + 16 * i;
      tables[String.fromCharCode(d.getUint8(at), d.getUint8(at + 1), d.getUint8(at + 2), d.getUint8(at + 3))] = d.getUint32(at + 8);
    }
    const glyphChars = new Map();
    const cmap = tables.cmap;
    for (let i = 0; i < d.getUint16(cmap + 2); i++) {
      const at = cmap + 4 + 8 * i;
      if (d.getUint16(at) !== 3 || d.getUint16(at + 2) !== 1) continue;
      const sub = cmap + d.getUint32(at + 4);
      const segments = d.getUint16(sub + 6) / 2;
      const ends = sub + 14;
      const starts = ends + 2 * segments + 2;
      const deltas = starts + 2 * segments;
      const offsets = deltas + 2 * segments;
      for (let s = 0; s < segments; s++) {
        const start = d.getUint16(starts + 2 * s);
        const end = d.getUint16(ends + 2 * s);
        const delta = d.getUint16(deltas + 2 * s);
        const offset = d.getUint16(offsets + 2 * s);
        for (let c = start; c <= end && c !== 0xffff; c++) {
          let g = offset === 0 ? c : d.getUint16(offsets + 2 * s + offset + 2 * (c - start));
          if (offset === 0 || g !== 0) g = (g + delta) & 0xffff;
          if (!glyphChars.has(g)) glyphChars.set(g, []);
          glyphChars.get(g).push(String.fromCharCode(c));
        }
      }
    }
    const pairs = new Map();
    const kern = tables.kern;
    if (kern === undefined) return pairs;
    const sub = kern + 4;
    for (let i = 0; i < d.getUint16(sub + 6); i++) {
      const at = sub + 14 + 6 * i;
      const value = d.getInt16(at + 4);
      for (const a of glyphChars.get(d.getUint16(at)) || []) {
        for (const b of glyphChars.get(d.getUint16(at + 2)) || []) pairs.set(a + b, value);
      }
    }
    return pairs;
  }

  // The program downloads and compiles while the fonts and the kerning load; it starts once they
  // are there, so that the first layout measures with them.
  const fontsReady = Promise.all([
    document.fonts.load('bold 20px "Cinegard Sans"'),
    document.fonts.load('15px "Cinegard Sans"'),
    fetch("fonts/LiberationSans-Bold.ttf")
      .then((r) => r.arrayBuffer())
      .then((b) => (page.kerning = readKerning(b))),
  ]).catch(() => {});
  window.Module = {
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    onAbort: () => failed(downloadFailed),
    preRun: [
      () => {
        Module.addRunDependency("fonts");
        fontsReady.then(() => Module.removeRunDependency("fonts"));
      },
    ],
  };
  const script = document.createElement("script");
  script.src = "cinegard.js";
  script.onerror = () => failed(downloadFailed);
  document.body.appendChild(script);
  typing.focus({ preventScroll: true });
})();
