#pragma once
// Starts SDL's video on a display that shows something. With no display (DISPLAY unset, or
// naming no X server) SDL would fall back to a driver with no screen (offscreen, dummy) and the
// game would run unseen for ever; instead this says so in one line. A driver named in
// SDL_VIDEODRIVER is taken as asked.

// SDL_Init(SDL_INIT_VIDEO) on a display; false after a one-line message on stderr.
bool startVideo();
