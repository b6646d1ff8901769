#pragma once
// The game window's icon (_NET_WM_ICON on X11): the desktop icon's picture, rendered at 64 x 64
// by the build from the same art (packaging/icons/game_icon.cmake) and built into the program.
#include <SDL.h>

void setWindowIcon(SDL_Window* window);
