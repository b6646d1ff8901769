#include "renderer_choice.h"

#include <dirent.h>

#include <cstring>

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Whether the current OpenGL context draws on the CPU.
bool glIsSoftware() {
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const char* r = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!r) return false;
  return std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe") ||
         std::strstr(r, "Software Rasterizer") || std::strstr(r, "SWR");
}

// Whether the machine has a GPU device at all. Without one, OpenGL can only be a software
// rasteriser, and starting it just to find that out costs most of a second.
bool hasGpuDevice() {
  DIR* dir = opendir("/dev/dri");
  if (!dir) return false;
  bool found = false;
  while (dirent* e = readdir(dir)) {
    if (std::strncmp(e->d_name, "card", 4) == 0 || std::strncmp(e->d_name, "renderD", 7) == 0) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

SDL_Renderer* software(SDL_Window* window) {
  // Without this hint SDL would draw the window surface through OpenGL again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool isRendererPreference(const std::string& text) {
  return text == "auto" || text == "opengl" || text == "software";
}

SDL_Renderer* createGameRenderer(SDL_Window* window, const std::string& preference,
                                 std::string& name) {
  if (preference == "opengl" || (preference != "software" && hasGpuDevice())) {
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(r, &info);
      bool gl = info.name && std::strncmp(info.name, "opengl", 6) == 0;
      if (preference == "opengl" || !gl || !glIsSoftware()) {
        name = info.name ? info.name : "?";
        return r;
      }
      SDL_DestroyRenderer(r);
    }
  }
  if (SDL_Renderer* r = software(window)) {
    name = "software";
    return r;
  }
  // A video driver without a window surface of its own (Wayland): whatever renderer SDL has,
  // with the window surface drawn through it as SDL does by default.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0);
  if (r) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    name = info.name ? info.name : "?";
  }
  return r;
}

void followRefreshRate(SDL_Renderer* renderer, bool madeWithVsync, bool presentsMayWait) {
  if (renderer && madeWithVsync) SDL_RenderSetVSync(renderer, presentsMayWait ? 1 : 0);
}
