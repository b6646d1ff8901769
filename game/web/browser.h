#pragma once
// The page around the game, as the web front end calls it: the clock, waiting for input or the
// next animation frame, input events, files, picture decoding, the canvas and the page's own
// views. Each call is a small piece of JavaScript (browser.cpp) over the page script
// (page/page.js), which owns the canvas, the listeners and the downloads. The calls marked
// "waits" give the browser control back until their answer is there (Asyncify).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace web {

// Milliseconds on the page's clock: monotonic, standing still while the page is hidden, so the
// game goes on where it was when the tab comes back.
double nowMs();
// Waits until input comes or an animation frame at or after wakeAtMs (negative: input only).
void waitForInputOr(double wakeAtMs);
// Waits about ms milliseconds (a timer, not an animation frame).
void sleepMs(int ms);

enum class EventKind : int {
  none = 0,
  mouseMove = 1,
  mouseDown = 2,
  mouseUp = 3,
  key = 4,         // code: a special key (KeyCode below)
  text = 5,        // text: typed characters (UTF-8)
  resize = 6,      // x, y: the page's area for the picture, in CSS pixels
  focus = 7,       // the page became active
  fullScreen = 8,  // Alt+Enter or the page's button
};
enum KeyCode : int {
  kEnter = 1,
  kSpace,
  kEscape,
  kPause,  // P or Pause
  kContextMenu,
  kBackspace,
  kDelete,
  kLeft,
  kRight,
  kHome,
  kEnd,
};
struct Event {
  EventKind kind = EventKind::none;
  int x = 0;
  int y = 0;
  int button = 0;  // 0 left, 1 middle, 2 right
  int code = 0;
  std::string text;
};
// The next input event, if one waits.
std::optional<Event> nextEvent();
bool eventWaiting();

// The bytes of a file of the site (waits); none when it cannot be fetched.
std::optional<std::vector<std::uint8_t>> fetchFile(const std::string& name);
// Decodes a picture file with the browser (waits) into 0xFFRRGGBB pixels; false when it cannot.
bool decodePicture(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                   std::vector<std::uint32_t>& pixels);
// Inflates zlib data with the browser (waits); none when it is damaged.
std::optional<std::vector<std::uint8_t>> inflate(const std::uint8_t* data, std::size_t size);

// The 800 x 600 canvas. Colours are 0xRRGGBB.
void fillRect(int x, int y, int w, int h, std::uint32_t color);
// A line of text with its top-left corner at (x, y); font is a CSS font.
void drawText(const std::string& text, const std::string& font, std::uint32_t color, int x, int y);
double textWidth(const std::string& text, const std::string& font);
void clip(int x, int y, int w, int h);
// Limits drawing to the canvas outside the rectangle, until the next unclip().
void clipOutside(int x, int y, int w, int h);
void unclip();
// Puts RGBA bytes (w x h) to the canvas at (x, y).
void putPixels(const std::uint8_t* rgba, int w, int h, int x, int y);
// A picture kept by the page under id: made once from RGBA bytes, then drawn by id.
bool hasPicture(int id);
void keepPicture(int id, const std::uint8_t* rgba, int w, int h);
void drawPicture(int id, int x, int y);
void forgetPicture(int id);

// Where the canvas sits in the page's area (CSS pixels), and whether it is smoothed.
void placeCanvas(int x, int y, int w, int h, bool smooth);
// The pointer's look: the game's cursor number, with its picture (0xAARRGGBB) when it has one
// of its own (made once per number and scale), drawn `scale` times its size.
void setCursor(int id, const std::uint32_t* argb, int w, int h, int hotX, int hotY, double scale);
// The page's area for the picture right now (CSS pixels).
void pageArea(int& width, int& height);
void toggleFullScreen();

// A frame tick starts (the page keeps the recent times, for measuring the frame rate).
void noteTick();
// A trace line: to the console and the page's hook.
void trace(const std::string& line);
// The game has ended with the program's status: the page shows its ended view.
void ended(int status);
// The recording in the page's file system is offered as a download.
void offerRecording(const std::string& path);
// A text for the tests, kept as cinegardPage.reports[name].
void keepReport(const std::string& name, const std::string& text);
// One line on the page (a bad option in the address).
void notice(const std::string& line);
// The address's query string (without "?").
std::string query();

}  // namespace web
