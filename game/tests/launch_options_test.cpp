// The game's command line and settings: what is accepted, and what is refused before anything
// starts.
#include "session/launch_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cinegard_version.h"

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
      {{"--headless"}, {{"CINEGARD_AUTOPLAY", "1"}}, true},  // the setting is --autoplay's equal
      {{"--headless"}, {{"CINEGARD_AUTOPLAY", "0"}}, false},
      {{"--replay", "r.rec", "--window"}, {}, false},
      {{"--replay"}, {}, false},
      {{"--record", ""}, {}, false},
      {{"--autoplay", "--ticks", "10"}, {}, false},  // ticks only headless
      {{"--autoplay", "--headless", "--ticks", "0"}, {}, false},
      {{"--autoplay", "--headless", "--ticks", "1x"}, {}, false},
      {{"--fullscreen"}, {}, false},
      {{"--help", "--fullscreen"}, {}, true},  // --help and --version end the command line
      {{"--window", "--version"}, {}, true},
      {{"--record", "no-such-folder/r.rec"}, {}, false},  // a missing folder is refused
      {{"--replay", "no-such-folder/r.rec"}, {}, false},
      {{}, {{"CINEGARD_TRACE", "no-such-folder/t.txt"}}, false},
      {{}, {{"CINEGARD_SHOTS", "no-such-folder"}}, false},
      {{}, {{"CINEGARD_FRAMELOG", "no-such-folder/f.log"}}, false},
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

// A refusal names what is wrong first; a word the game does not know is followed by the usage.
TEST(LaunchOptions, RefusalsNameTheFault) {
  const std::string usage = kLaunchUsage;
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--fullscreen"}, "cinegard: unknown option '--fullscreen'\n" + usage},
      {{"--window", "game.rec"}, "cinegard: unknown option 'game.rec'\n" + usage},
      {{"--record"}, "cinegard: --record needs a value\n" + usage},
      {{"--replay", ""}, "cinegard: --replay needs a value\n" + usage},
      {{"--scale"}, "cinegard: --scale needs a value\n" + usage},
      {{"--autoplay", "--headless", "--ticks", "1x"},
       "cinegard: --ticks takes a whole number above 0\n"},
  };
  for (const auto& [args, expected] : cases) {
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(parseLaunchOptions(
        args, [](const char*) { return std::string(); }, o, error));
    EXPECT_EQ(error, expected) << args[0];
  }
}

// CINEGARD_AUTOPLAY=1 stands for --autoplay wherever the option may stand.
TEST(LaunchOptions, TheAutoplaySettingEqualsTheOption) {
  auto autoplay = [](const char* name) {
    return std::string(name) == "CINEGARD_AUTOPLAY" ? "1" : "";
  };
  auto none = [](const char*) { return std::string(); };
  for (const std::vector<std::string>& rest :
       {std::vector<std::string>{}, {"--headless"}, {"--headless", "--ticks", "50", "--chaos"}}) {
    std::vector<std::string> withOption = rest;
    withOption.insert(withOption.begin(), "--autoplay");
    LaunchOptions bySetting, byOption;
    std::string error;
    ASSERT_TRUE(parseLaunchOptions(rest, autoplay, bySetting, error)) << error;
    ASSERT_TRUE(parseLaunchOptions(withOption, none, byOption, error)) << error;
    EXPECT_TRUE(bySetting.autoplay);
    EXPECT_EQ(bySetting.headless, byOption.headless);
    EXPECT_EQ(bySetting.ticks, byOption.ticks);
    EXPECT_EQ(bySetting.chaos, byOption.chaos);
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
  // What the game makes of a relative name: absolute against the current folder, in UTF-8.
  auto here = [](const char* name) { return std::filesystem::absolute(name).u8string(); };
  EXPECT_EQ(o.traceFile, here("t.txt"));
  EXPECT_EQ(o.recordFile, here("arg.rec"));  // the command line wins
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

// Every file or folder the user names is taken from the folder the game was started in, since
// the game later changes to its own folder; a missing folder is one line naming it.
TEST(LaunchOptions, UserPathsAreMadeAbsolute) {
  // What the game makes of a relative name: absolute against the current folder, in UTF-8.
  auto here = [](const char* name) { return std::filesystem::absolute(name).u8string(); };
  const std::map<std::string, std::string> env = {
      {"CINEGARD_SHOTS", "."}, {"CINEGARD_FRAMELOG", "f.log"}, {"CINEGARD_TRACE", "/tmp/t.txt"}};
  auto read = [&env](const char* name) {
    auto it = env.find(name);
    return it == env.end() ? std::string() : it->second;
  };
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(parseLaunchOptions({"--record", "r.rec"}, read, o, error)) << error;
  EXPECT_EQ(o.recordFile, here("r.rec"));
  EXPECT_EQ(o.shotsDir, here("."));
  EXPECT_EQ(o.frameLog, here("f.log"));
  EXPECT_EQ(o.traceFile, here("/tmp/t.txt"));  // absolute already (Windows adds the drive)

  LaunchOptions replay;
  ASSERT_TRUE(parseLaunchOptions({"--replay", "r.rec"}, read, replay, error)) << error;
  EXPECT_EQ(replay.replayFile, here("r.rec"));

  LaunchOptions missing;
  EXPECT_FALSE(parseLaunchOptions(
      {},
      [](const char* name) { return std::string(name) == "CINEGARD_SHOTS" ? "shots/here" : ""; },
      missing, error));
  EXPECT_EQ(error, "cinegard: CINEGARD_SHOTS: no folder " + here("shots/here") + "\n");
}

TEST(LaunchOptions, HelpAndVersionPrintToTheGivenStream) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(parseLaunchOptions(
      {"--help"}, [](const char*) { return std::string(); }, o, error));
  EXPECT_TRUE(o.help);
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(printLaunchInfo(o, out), 0);
  o.help = false;
  o.version = true;
  EXPECT_EQ(printLaunchInfo(o, out), 0);
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  EXPECT_EQ(text, std::string(kLaunchUsage) + "cinegard " + CINEGARD_VERSION + "\n");
}
