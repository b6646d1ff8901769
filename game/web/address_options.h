#pragma once
// The page's options, read from its address: ?scale=fit|integer|none&tick-rate=HZ&seed=N&
// autoplay=1&record=1. A bad or unknown option is named in one line for the page to show, and
// the defaults stand for it; the others still apply.
#include <cstdint>
#include <string>

#include "session/view_scale.h"

struct AddressOptions {
  view::ScaleMode scale = view::ScaleMode::fit;
  int tickRate = 60;  // the page always ticks at a fixed rate, whatever the monitor's refresh
  bool fixedSeed = false;
  std::uint32_t seed = 0;
  bool autoplay = false;
  bool record = false;
};

// query: the address's part after "?" (percent escapes allowed). Returns the options; problem
// gets one line naming what was ignored, or stays empty.
AddressOptions parseAddressOptions(const std::string& query, std::string& problem);
