// The game's command line and settings: what is accepted, and what is refused before anything
// starts.
#include "session/launch_options.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct Case {
  std::vector<std::string> args;
  std::map<std::string, std::string> env;
  bool ok;
};

TEST(LaunchOptions, AcceptsAndRefuses) {
  const Case cases[] = {
      {{}, {}, true},
      {{"--window", "--record", "r.rec", "--autoplay"}, {}, true},
      {{"--replay", "r.rec"}, {}, true},
      {{"--autoplay", "--headless", "--ticks", "100", "--chaos"}, {}, true},
      {{"--headless"}, {{"CINEGARD_AUTOPLAY", "1"}}, false},  // --headless needs --autoplay itself
      {{"--replay", "r.rec", "--window"}, {}, false},
      {{"--replay"}, {}, false},
      {{"--record", ""}, {}, false},
      {{"--autoplay", "--ticks", "10"}, {}, false},  // ticks only headless
      {{"--autoplay", "--headless", "--ticks", "0"}, {}, false},
      {{"--autoplay", "--headless", "--ticks", "1x"}, {}, false},
      {{"--fullscreen"}, {}, false},
      {{}, {{"CINEGARD_SEED", "4294967295"}}, true},
      {{}, {{"CINEGARD_SEED", "4294967296"}}, false},
      {{}, {{"CINEGARD_SEED", "-1"}}, false},
      {{}, {{"CINEGARD_SEED", " 5"}}, false},
      {{"--replay", "r.rec"},
       {{"CINEGARD_SEED", "x"}},
       true},  // a replay takes its seeds from the file
      {{"--scale", "fit", "--tick-rate", "60", "--window"}, {}, true},
      {{"--scale", "integer", "--tick-rate", "30"}, {}, true},
      {{"--scale", "none", "--tick-rate", "240"}, {}, true},
      {{"--scale", "stretch"}, {}, false},
      {{"--scale"}, {}, false},
      {{"--tick-rate", "29"}, {}, false},
      {{"--tick-rate", "241"}, {}, false},
      {{"--tick-rate", "60.5"}, {}, false},
      {{"--tick-rate", ""}, {}, false},
      {{"--replay", "r.rec", "--scale", "fit"}, {}, false},
      {{}, {{"CINEGARD_SCALE", "integer"}, {"CINEGARD_TICK_RATE", "144"}}, true},
      {{}, {{"CINEGARD_SCALE", "big"}}, false},
      {{}, {{"CINEGARD_TICK_RATE", "300"}}, false},
      {{"--replay", "r.rec"}, {{"CINEGARD_SCALE", "big"}}, true},  // nothing shown: not read
  };
  for (const Case& c : cases) {
    LaunchOptions o;
    std::string error;
    auto env = [&c](const char* name) {
      auto it = c.env.find(name);
      return it == c.env.end() ? std::string() : it->second;
    };
    std::string shown;
    for (const std::string& a : c.args) shown += "'" + a + "' ";
    EXPECT_EQ(parseLaunchOptions(c.args, env, o, error), c.ok) << shown << error;
    EXPECT_EQ(error.empty(), c.ok) << shown;
  }
}

TEST(LaunchOptions, SettingsFillWhatTheCommandLineLeaves) {
  LaunchOptions o;
  std::string error;
  const std::map<std::string, std::string> env = {{"CINEGARD_TRACE", "t.txt"},
                                                  {"CINEGARD_RECORD", "env.rec"},
                                                  {"CINEGARD_SEED", "42"},
                                                  {"CINEGARD_AUTOPLAY", "1"}};
  auto read = [&env](const char* name) {
    auto it = env.find(name);
    return it == env.end() ? std::string() : it->second;
  };
  ASSERT_TRUE(parseLaunchOptions({"--record", "arg.rec"}, read, o, error)) << error;
  EXPECT_EQ(o.traceFile, "t.txt");
  EXPECT_EQ(o.recordFile, "arg.rec");  // the command line wins
  EXPECT_TRUE(o.fixedSeed);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.demoSeed(), 42u);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.scale, view::ScaleMode::none);  // the defaults: today's picture and rate
  EXPECT_EQ(o.tickRate, 0);
}

TEST(LaunchOptions, ScaleAndTickRateFromTheCommandLineOrSettings) {
  const std::map<std::string, std::string> env = {{"CINEGARD_SCALE", "integer"},
                                                  {"CINEGARD_TICK_RATE", "144"}};
  auto read = [&env](const char* name) {
    auto it = env.find(name);
    return it == env.end() ? std::string() : it->second;
  };
  LaunchOptions fromEnv;
  std::string error;
  ASSERT_TRUE(parseLaunchOptions({}, read, fromEnv, error)) << error;
  EXPECT_EQ(fromEnv.scale, view::ScaleMode::integer);
  EXPECT_EQ(fromEnv.tickRate, 144);
  LaunchOptions fromArgs;
  ASSERT_TRUE(parseLaunchOptions({"--scale", "fit", "--tick-rate", "60"}, read, fromArgs, error));
  EXPECT_EQ(fromArgs.scale, view::ScaleMode::fit);  // the command line wins
  EXPECT_EQ(fromArgs.tickRate, 60);
  LaunchOptions none;
  ASSERT_TRUE(parseLaunchOptions({"--scale", "none"}, read, none, error));
  EXPECT_EQ(none.scale, view::ScaleMode::none);  // also over a setting that asks for more
  // A refusal is one line.
  LaunchOptions bad;
  EXPECT_FALSE(parseLaunchOptions({"--tick-rate", "10"}, read, bad, error));
  EXPECT_EQ(error, "cinegard: --tick-rate takes a whole number from 30 to 240\n");
}

}  // namespace
