// Measures one present of the game's picture into a window-sized memory bitmap: one to one
// (the back buffer copied), and scaled from 800 x 600 (our bilinear filter for fit, GDI's
// nearest pixel for integer); the bilinear stretch of a wholly new picture; GDI's HALFTONE and
// COLORONCOLOR stretches for comparison. Prints the median time of each.
//   present_bench [ROUNDS]     (under Wine: cmake/wine-run present_bench.exe)
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "gdi_fonts.h"
#include "gdi_painter.h"
#include "headless/null_host.h"
#include "session/picture_scaler.h"
#include "ui/timage.h"

namespace {

// A memory bitmap the size of a window.
struct Target {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  Target(int w, int h) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bitmap);
  }
  ~Target() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

double medianMs(int rounds, const std::function<void()>& once) {
  std::vector<double> ms;
  once();  // warm up
  for (int i = 0; i < rounds; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    once();
    GdiFlush();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  NullHost host;
  ui::TApplication app(host);
  ui::TForm form("Form1", app);
  ui::TImage image("Image1", [](const std::string&) {
    dx::Picture p;
    p.width = 800;
    p.height = 600;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) p.pixels.push_back(dx::rgb(x, y, x ^ y));
    }
    return p;
  });
  image.LoadFromFile("picture");
  form.AddControl(&image);
  GdiFonts fonts;

  struct Case {
    const char* name;
    view::ScaleMode mode;
    int w, h;
    bool smooth;
  };
  double base = 0;
  for (const Case& c :
       {Case{"one to one, 800 x 600 window", view::ScaleMode::none, 800, 600, false},
        Case{"none, 1920 x 1080 window", view::ScaleMode::none, 1920, 1080, false},
        Case{"fit, 1920 x 1080 (bilinear)", view::ScaleMode::fit, 1920, 1080, true},
        Case{"fit, 2560 x 1440 (bilinear)", view::ScaleMode::fit, 2560, 1440, true},
        Case{"integer, 1600 x 1200 (nearest)", view::ScaleMode::integer, 1600, 1200, false}}) {
    GdiPainter painter(fonts);
    Target target(c.w, c.h);
    painter.setView(view::ViewScale(c.mode, c.w, c.h), c.w, c.h, c.smooth);
    painter.paint(&form, c.w, c.h);
    // Each present after a paint of the same picture: the stretch has nothing to do again, so
    // this is the copy to the window.
    const double paintAndPresent = medianMs(rounds, [&] {
      painter.paint(&form, c.w, c.h);
      painter.present(target.dc);
    });
    const double paintOnly = medianMs(rounds, [&] { painter.paint(&form, c.w, c.h); });
    if (base == 0) base = paintAndPresent;
    std::printf("%-34s paint+present %6.2f ms (%.1f x one to one), present alone %6.2f ms\n",
                c.name, paintAndPresent, paintAndPresent / base, paintAndPresent - paintOnly);
  }
  // The bilinear stretch of a whole picture that changed everywhere (the worst frame; in a level
  // only the rows that changed are stretched again).
  {
    std::vector<std::uint32_t> source(800 * 600);
    std::uint32_t seed = 1;
    for (std::uint32_t& p : source) p = seed = seed * 1664525u + 1013904223u;
    for (const view::Rect size : {view::Rect{0, 0, 1440, 1080}, view::Rect{0, 0, 1920, 1440}}) {
      std::vector<std::uint32_t> out(static_cast<std::size_t>(size.w) * size.h);
      const view::PictureScaler scaler(800, 600, size, view::PictureScaler::Filter::linear);
      const view::ConstPixels32 from{source.data(), 800, 600, 800};
      const view::Pixels32 to{out.data(), size.w, size.h, size.w};
      const double ms = medianMs(rounds, [&] { scaler.scale(from, to, size); });
      std::printf("bilinear stretch of a whole new picture to %d x %d %6.2f ms\n", size.w, size.h,
                  ms);
    }
  }
  // GDI's own smooth stretch of the 800 x 600 picture, for comparison.
  {
    Target source(800, 600);
    Target target(1920, 1080);
    for (int mode : {HALFTONE, COLORONCOLOR}) {
      const double ms = medianMs(rounds, [&] {
        SetStretchBltMode(target.dc, mode);
        if (mode == HALFTONE) SetBrushOrgEx(target.dc, 0, 0, nullptr);
        StretchBlt(target.dc, 240, 0, 1440, 1080, source.dc, 0, 0, 800, 600, SRCCOPY);
      });
      std::printf("%-34s %6.2f ms\n",
                  mode == HALFTONE ? "GDI StretchBlt HALFTONE to 1440 x 1080"
                                   : "GDI StretchBlt COLORONCOLOR to 1440 x 1080",
                  ms);
    }
  }
  return 0;
}
