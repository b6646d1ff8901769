// The web page's options from its address: each good value taken, each bad or unknown one named
// in one line and left at its default, the others applied all the same.
#include "address_options.h"

#include <gtest/gtest.h>

namespace {

// One query and the options it must yield. ignored is searched for inside the problem text, so its
// blanks on both sides check that the bad item is named as a whole word.
struct Case {
  const char* query;
  view::ScaleMode scale;
  int tickRate;
  bool fixedSeed;
  std::uint32_t seed;
  bool autoplay;
  bool record;
  const char* ignored;  // what the problem line names; "" when there is none
};

TEST(AddressOptions, TakesGoodValuesAndNamesBadOnes) {
  using view::ScaleMode;
  // The empty query shows the defaults: fit, 60 ticks and no seed. With duplicates the last value
  // wins and the empty pair between "&&" is skipped. A bad value keeps its default while the other
  // values still apply, as seed=7 next to scale=big shows. The tick rate is taken from 30 to 240
  // but not at 29 or 241. A key's percent escapes are decoded before it is matched.
  const Case cases[] = {
      {"", ScaleMode::fit, 60, false, 0, false, false, ""},
      {"scale=integer&tick-rate=144&seed=11&autoplay=1&record=1", ScaleMode::integer, 144, true, 11,
       true, true, ""},
      {"scale=none&seed=4294967295", ScaleMode::none, 60, true, 4294967295u, false, false, ""},
      {"tick-rate=30&&tick-rate=240", ScaleMode::fit, 240, false, 0, false, false, ""},
      {"scale=big&seed=7", ScaleMode::fit, 60, true, 7, false, false, " scale=big "},
      {"tick-rate=29", ScaleMode::fit, 60, false, 0, false, false, " tick-rate=29 "},
      {"tick-rate=241&record=1", ScaleMode::fit, 60, false, 0, false, true, " tick-rate=241 "},
      {"tick-rate=6x", ScaleMode::fit, 60, false, 0, false, false, " tick-rate=6x "},
      {"seed=-1", ScaleMode::fit, 60, false, 0, false, false, " seed=-1 "},
      {"seed=4294967296", ScaleMode::fit, 60, false, 0, false, false, " seed=4294967296 "},
      {"autoplay=yes", ScaleMode::fit, 60, false, 0, false, false, " autoplay=yes "},
      {"fullscreen=1", ScaleMode::fit, 60, false, 0, false, false, " fullscreen=1 "},
      {"scale", ScaleMode::fit, 60, false, 0, false, false, " scale "},
      {"sc%61le=integer", ScaleMode::integer, 60, false, 0, false, false, ""},  // escapes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    std::string problem;
    const AddressOptions o = parseAddressOptions(c.query, problem);
    EXPECT_EQ(o.scale, c.scale);
    EXPECT_EQ(o.tickRate, c.tickRate);
    EXPECT_EQ(o.fixedSeed, c.fixedSeed);
    EXPECT_EQ(o.seed, c.seed);
    EXPECT_EQ(o.autoplay, c.autoplay);
    EXPECT_EQ(o.record, c.record);
    // An empty ignored means nothing may be reported; otherwise the report must name the bad item
    // and fit on one line.
    if (*c.ignored == '\0') {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.ignored), std::string::npos) << problem;
      EXPECT_EQ(problem.find('\n'), std::string::npos);
    }
  }
}

}  // namespace
