#pragma once
// Picks how the window is drawn. A GPU-backed OpenGL renderer is cheap and waits for the vertical
// blank; OpenGL on a software rasteriser (llvmpipe, softpipe: virtual displays, machines without
// a GPU driver) costs a quarter of a core at 60 frames a second, while SDL's software renderer on
// the plain window surface costs a few percent and shows the same picture.
#include <SDL.h>

#include <string>

// preference: "auto" (default: OpenGL if the machine has a GPU device and OpenGL does not turn
// out to run on the CPU, else software), "opengl" or "software" (CINEGARD_RENDERER). Returns null
// (with SDL's error set) if no renderer could be made; name tells which one was made.
// Whether text is one of the preferences above.
bool isRendererPreference(const std::string& text);

SDL_Renderer* createGameRenderer(SDL_Window* window, const std::string& preference,
                                 std::string& name);

// Presents of a renderer made to wait for the vertical blank wait for it while the pacer allows
// (ticks no faster than the monitor refreshes) and stop waiting otherwise; called again whenever
// the window reaches a monitor of another rate. A renderer made without vsync is left alone.
void followRefreshRate(SDL_Renderer* renderer, bool madeWithVsync, bool presentsMayWait);
