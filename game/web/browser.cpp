/*
 * Implements each web:: call as a thin wrapper over an EM_JS or EM_ASYNC_JS piece that forwards to
 * the page script's cinegardPage object. Answers come back through pointers into the wasm heap:
 * ints are written with HEAP32 at the address shifted right by two, and buffers the page fills are
 * allocated with _malloc, so the C++ side owns them and releases them with free. EM_ASYNC_JS
 * pieces await a promise, which suspends the C++ caller until the page answers; the EM_JS ones
 * return at once.
 */
#include "browser.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
// Each piece hands its arguments to the page script's object (page/page.js: cinegardPage), which
// holds the canvas, the input queue and the files.

EM_JS(double, js_now, (), { return cinegardPage.now(); });
EM_ASYNC_JS(void, js_wait, (double wakeAt), { await cinegardPage.wait(wakeAt); });
// A plain setTimeout promise, so unlike js_wait it does not end early when input arrives.
EM_ASYNC_JS(void, js_sleep, (int ms), { await new Promise((r) => setTimeout(r, ms)); });

// Writes x, y, button and code as four consecutive 32-bit ints starting at out, and the text as
// UTF-8 into at most textSize bytes including the terminator. It returns the event's kind number,
// or 0 when the page's queue is empty.
EM_JS(int, js_next_event, (int* out, char* text, int textSize), {
  const e = cinegardPage.takeEvent();
  if (!e) return 0;
  HEAP32[(out >> 2) + 0] = e.x | 0;
  HEAP32[(out >> 2) + 1] = e.y | 0;
  HEAP32[(out >> 2) + 2] = e.button | 0;
  HEAP32[(out >> 2) + 3] = e.code | 0;
  stringToUTF8(e.text || "", text, textSize);
  return e.kind;
});
// Only looks at the queue's length; the event stays there for js_next_event.
EM_JS(int, js_event_waiting, (), { return cinegardPage.events.length > 0 ? 1 : 0; });

// _malloc(bytes.length || 1) asks for at least one byte, so an empty file still gives a pointer to
// hand back. The caller owns the buffer and frees it through take.
EM_ASYNC_JS(int, js_fetch, (const char* name, unsigned char** out, int* size), {
  const bytes = await cinegardPage.fetchFile(UTF8ToString(name));
  if (!bytes) return 0;
  const p = _malloc(bytes.length || 1);
  HEAPU8.set(bytes, p);
  HEAP32[out >> 2] = p;
  HEAP32[size >> 2] = bytes.length;
  return 1;
});
// The decoded picture's data is copied into a new heap buffer, and its size goes out through w and
// h. decodePicture reads four bytes per pixel from that buffer.
EM_ASYNC_JS(int, js_decode,
            (const unsigned char* data, int size, int* w, int* h, unsigned char** out), {
              const picture = await cinegardPage.decodePicture(HEAPU8.slice(data, data + size));
              if (!picture) return 0;
              const p = _malloc(picture.data.length || 1);
              HEAPU8.set(picture.data, p);
              HEAP32[w >> 2] = picture.width;
              HEAP32[h >> 2] = picture.height;
              HEAP32[out >> 2] = p;
              return 1;
            });
// Same pattern as js_fetch: a _malloc'd copy of the inflated bytes plus its length, or 0 when the
// page returns nothing.
EM_ASYNC_JS(int, js_inflate,
            (const unsigned char* data, int size, unsigned char** out, int* outSize), {
              const bytes = await cinegardPage.inflate(HEAPU8.slice(data, data + size));
              if (!bytes) return 0;
              const p = _malloc(bytes.length || 1);
              HEAPU8.set(bytes, p);
              HEAP32[out >> 2] = p;
              HEAP32[outSize >> 2] = bytes.length;
              return 1;
            });

EM_JS(void, js_fill_rect, (int x, int y, int w, int h, int color),
      { cinegardPage.fillRect(x, y, w, h, color); });
EM_JS(void, js_draw_text, (const char* text, const char* font, int color, int x, int y),
      { cinegardPage.drawText(UTF8ToString(text), UTF8ToString(font), color, x, y); });
EM_JS(double, js_text_width, (const char* text, const char* font),
      { return cinegardPage.textWidth(UTF8ToString(text), UTF8ToString(font)); });
EM_JS(void, js_clip, (int x, int y, int w, int h), { cinegardPage.clip(x, y, w, h); });
EM_JS(void, js_clip_outside, (int x, int y, int w, int h),
      { cinegardPage.clipOutside(x, y, w, h); });
EM_JS(void, js_unclip, (), { cinegardPage.unclip(); });
// The Uint8ClampedArray is a view over the wasm heap, not a copy, covering w * h * 4 bytes at
// rgba.
EM_JS(void, js_put_pixels, (const unsigned char* rgba, int w, int h, int x, int y), {
  cinegardPage.putPixels(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h, x, y);
});
EM_JS(int, js_has_picture, (int id), { return cinegardPage.pictures.has(id) ? 1 : 0; });
// Like js_put_pixels, the pixels are handed over as a view of w * h * 4 heap bytes.
EM_JS(void, js_keep_picture, (int id, const unsigned char* rgba, int w, int h), {
  cinegardPage.keepPicture(id, new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
});
EM_JS(void, js_draw_picture, (int id, int x, int y), { cinegardPage.drawPicture(id, x, y); });
EM_JS(void, js_forget_picture, (int id), { cinegardPage.pictures.delete(id); });
EM_JS(void, js_place_canvas, (int x, int y, int w, int h, int smooth),
      { cinegardPage.placeCanvas(x, y, w, h, smooth != 0); });
// A null argb is passed on as null, for a cursor without a picture of its own. Otherwise the w * h
// * 4 bytes are copied out of the heap with slice.
EM_JS(void, js_set_cursor,
      (int id, const unsigned char* argb, int w, int h, int hotX, int hotY, double scale), {
        cinegardPage.setCursor(id, argb ? HEAPU8.slice(argb, argb + w * h * 4) : null, w, h, hotX,
                               hotY, scale);
      });
EM_JS(void, js_page_area, (int* w, int* h), {
  const a = cinegardPage.area();
  HEAP32[w >> 2] = a.width;
  HEAP32[h >> 2] = a.height;
});
EM_JS(void, js_toggle_full_screen, (), { cinegardPage.toggleFullScreen(); });
EM_JS(void, js_note_tick, (), { cinegardPage.noteTick(); });
EM_JS(void, js_trace, (const char* line), { cinegardPage.trace(UTF8ToString(line)); });
EM_JS(void, js_ended, (int status), { cinegardPage.ended(status); });
// Reads the file from Emscripten's in-memory file system (FS) on the JavaScript side and hands its
// bytes to the page.
EM_JS(void, js_offer_recording, (const char* path),
      { cinegardPage.offerRecording(FS.readFile(UTF8ToString(path))); });
EM_JS(void, js_keep_report, (const char* name, const char* text),
      { cinegardPage.reports[UTF8ToString(name)] = UTF8ToString(text); });
EM_JS(void, js_notice, (const char* line), { cinegardPage.notice(UTF8ToString(line)); });
// Returns a _malloc'd, NUL-terminated UTF-8 copy of location.search without its leading '?'.
// lengthBytesUTF8 + 1 leaves room for the terminator, and query() frees the buffer.
EM_JS(char*, js_query, (), {
  const q = location.search.substring(1);
  const size = lengthBytesUTF8(q) + 1;
  const p = _malloc(size);
  stringToUTF8(q, p, size);
  return p;
});

// clang-format on

namespace web {

namespace {

// Takes a buffer the page allocated.
std::vector<std::uint8_t> take(unsigned char* p, int size) {
  // The bytes are copied before the page's buffer is freed. With size 0 the vector is empty, and
  // the one-byte allocation is still released.
  std::vector<std::uint8_t> bytes(p, p + size);
  std::free(p);
  return bytes;
}

}  // namespace

double nowMs() {
  return js_now();
}

void waitForInputOr(double wakeAtMs) {
  js_wait(wakeAtMs);
}

void sleepMs(int ms) {
  js_sleep(ms);
}

std::optional<Event> nextEvent() {
  int fields[4] = {0, 0, 0, 0};
  // 32 bytes hold at most 31 bytes of typed UTF-8 plus the terminator; longer text arrives cut
  // short.
  char text[32] = {0};
  const int kind = js_next_event(fields, text, sizeof text);
  if (kind == 0) return std::nullopt;
  Event e;
  // The page's kind number is cast directly, so it has to use the same values as EventKind.
  e.kind = static_cast<EventKind>(kind);
  e.x = fields[0];
  e.y = fields[1];
  e.button = fields[2];
  e.code = fields[3];
  e.text = text;
  return e;
}

bool eventWaiting() {
  return js_event_waiting() != 0;
}

std::optional<std::vector<std::uint8_t>> fetchFile(const std::string& name) {
  unsigned char* p = nullptr;
  int size = 0;
  // On failure p stays null and nothing needs freeing.
  if (!js_fetch(name.c_str(), &p, &size)) return std::nullopt;
  return take(p, size);
}

bool decodePicture(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                   std::vector<std::uint32_t>& pixels) {
  unsigned char* p = nullptr;
  int w = 0;
  int h = 0;
  // On success p holds four bytes per pixel. The first three are taken as red, green and blue and
  // the fourth is skipped, so every pixel becomes opaque: bytes 10, 20, 30 give 0xFF0A141E.
  if (!js_decode(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &p)) return false;
  width = w;
  height = h;
  // The multiplication is done in size_t so a large w * h does not overflow int.
  pixels.resize(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const unsigned char* px = p + i * 4;
    pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(px[0]) << 16 |
                static_cast<std::uint32_t>(px[1]) << 8 | px[2];
  }
  std::free(p);
  return true;
}

std::optional<std::vector<std::uint8_t>> inflate(const std::uint8_t* data, std::size_t size) {
  unsigned char* p = nullptr;
  int outSize = 0;
  // As with fetchFile, the page's buffer is taken over and freed only on success.
  if (!js_inflate(data, static_cast<int>(size), &p, &outSize)) return std::nullopt;
  return take(p, outSize);
}

void fillRect(int x, int y, int w, int h, std::uint32_t color) {
  // The colour's bits pass through unchanged as a signed int; 0xRRGGBB always fits.
  js_fill_rect(x, y, w, h, static_cast<int>(color));
}

void drawText(const std::string& text, const std::string& font, std::uint32_t color, int x, int y) {
  js_draw_text(text.c_str(), font.c_str(), static_cast<int>(color), x, y);
}

double textWidth(const std::string& text, const std::string& font) {
  return js_text_width(text.c_str(), font.c_str());
}

void clip(int x, int y, int w, int h) {
  js_clip(x, y, w, h);
}

void clipOutside(int x, int y, int w, int h) {
  js_clip_outside(x, y, w, h);
}

void unclip() {
  js_unclip();
}

void putPixels(const std::uint8_t* rgba, int w, int h, int x, int y) {
  js_put_pixels(rgba, w, h, x, y);
}

bool hasPicture(int id) {
  return js_has_picture(id) != 0;
}

void keepPicture(int id, const std::uint8_t* rgba, int w, int h) {
  js_keep_picture(id, rgba, w, h);
}

void drawPicture(int id, int x, int y) {
  js_draw_picture(id, x, y);
}

void forgetPicture(int id) {
  js_forget_picture(id);
}

void placeCanvas(int x, int y, int w, int h, bool smooth) {
  js_place_canvas(x, y, w, h, smooth ? 1 : 0);
}

void setCursor(int id, const std::uint32_t* argb, int w, int h, int hotX, int hotY, double scale) {
  // The 0xAARRGGBB words are handed over as raw bytes. wasm memory is little-endian, so each pixel
  // reaches the page in the order B, G, R, A.
  js_set_cursor(id, reinterpret_cast<const unsigned char*>(argb), w, h, hotX, hotY, scale);
}

void pageArea(int& width, int& height) {
  // The page writes straight into the caller's two ints through their heap addresses.
  js_page_area(&width, &height);
}

void toggleFullScreen() {
  js_toggle_full_screen();
}

void noteTick() {
  js_note_tick();
}

void trace(const std::string& line) {
  js_trace(line.c_str());
}

void ended(int status) {
  js_ended(status);
}

void offerRecording(const std::string& path) {
  js_offer_recording(path.c_str());
}

void keepReport(const std::string& name, const std::string& text) {
  js_keep_report(name.c_str(), text.c_str());
}

void notice(const std::string& line) {
  js_notice(line.c_str());
}

std::string query() {
  char* p = js_query();
  // The string is copied before the page's buffer is freed.
  std::string q = p;
  std::free(p);
  return q;
}

}  // namespace web
