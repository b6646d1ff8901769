// Recording a session and playing it back: the same trace, line for line; damaged, cut or foreign
// recordings are refused with the line they fail at, never a crash.
#include "session/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "jpeg/jpeg_reader.h"
#include "jpeg/jpeg_writer.h"
#include "session/game_driver.h"
#include "session/game_session.h"
#include "session/recorder.h"
#include "session/recording_host.h"
#include "tests/support/fixtures.h"

namespace {

namespace fs = std::filesystem;

// The headless host, with a message box that lets a timer pass before it is closed, as a player
// who reads it for a moment.
class BoxHost : public NullHost {
 public:
  void showMessage(const std::string& caption, const std::string& text) override {
    NullHost::showMessage(caption, text);
    now += 50;
    driver->timers();
    driver->closeBox();
  }
  GameDriver* driver = nullptr;
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() /
        ("cinegard-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    // Without "time2", the bomb's penalty marker fails: an error box in the middle of a level.
    writeFixtureCollections(folder_.string(), {"time2"});
    dx::saveJpeg(solidPicture("korvalis", 302, 437, dx::rgb(200, 30, 30)),
                 (folder_ / "images/korvalis.jpg").string());
    dx::saveJpeg(solidPicture("menu", 800, 600, dx::rgb(30, 200, 30)),
                 (folder_ / "images/menu.jpg").string());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Plays a session through every kind of event and value: start-up, the menu, the password box,
  // a level with clicks and frame ticks, an error box with a timer firing while it is open, Esc.
  std::vector<std::string> recordSession(const fs::path& file) {
    BoxHost host;
    host.programFolder = folder_.string();
    host.seed = 42;
    host.jpegs["images/korvalis.jpg"] = dx::loadJpeg((folder_ / "images/korvalis.jpg").string());
    host.jpegs["images/menu.jpg"] = dx::loadJpeg((folder_ / "images/menu.jpg").string());
    host.inputAnswers = {"nic", "Kominari"};
    Recorder recorder(file.string());
    RecordingHost recording(host, recorder);
    ui::TApplication app(recording);
    TForm1 form(app);
    GameDriver d(app, form, &recorder);
    host.driver = &d;
    auto click = [&](int x, int y, ui::TMouseButton b = ui::TMouseButton::mbLeft) {
      host.pointer = {x, y};
      d.mouseMove(x, y);
      d.mouseDown(x, y, b);
      d.mouseUp(x, y, b);
    };
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        d.timers();
        if (d.idleWanted()) {
          d.idle();
        } else {
          host.now += 10;
        }
      }
    };
    d.start();
    d.activate();
    d.frontTrace("window-shown");
    d.key(13);
    click(394, 534);  // "Heslo": a wrong password
    click(394, 534);  // "Heslo": level 4
    d.key(13);
    frames(5);
    for (int i = 0; i < 12; ++i) {
      frames(20);
      const dx::TImageSprite& s = *form.postavy[1 + i % 4].sprite;
      click(static_cast<int>(s.X), 480);
      click(700, 300, ui::TMouseButton::mbRight);
    }
    d.key('p');  // a pause: no tick, no clock while it lasts
    frames(300);
    d.key('p');
    frames(300);  // the aircraft drops its bomb
    d.key(27);
    d.frontTrace("exit 0");
    recorder.finish();
    return host.traceLines;
  }

  ReplayResult replay(const fs::path& file, std::vector<std::string>* trace = nullptr) {
    std::FILE* out = std::tmpfile();
    ReplayResult r = replayRecording(file.string(), folder_.string(), out);
    std::rewind(out);
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) text.append(buf, n);
    std::fclose(out);
    if (trace) *trace = lines(text);
    return r;
  }

  fs::path folder_;
};

TEST_F(ReplayTest, PlaysBackToTheSameTrace) {
  const fs::path file = folder_ / "session.rec";
  std::vector<std::string> recorded = recordSession(file);
  ASSERT_GT(recorded.size(), 10u);
  // The session went where it should, so the comparison covers play, boxes and shots.
  auto has = [&](const std::string& prefix) {
    for (const std::string& l : recorded) {
      if (l.rfind(prefix, 0) == 0) return true;
    }
    return false;
  };
  for (const char* expected : {"state level4", "level 4 soldiers 50", "shot ", "pause on",
                               "message Image 'time2' not found", "state menu", "exit 0"}) {
    EXPECT_TRUE(has(expected)) << expected;
  }
  // No clock line while the game was paused.
  const auto on = std::find(recorded.begin(), recorded.end(), "pause on");
  const auto off = std::find(on, recorded.end(), "pause off");
  ASSERT_NE(off, recorded.end());
  for (auto it = on; it != off; ++it) EXPECT_NE(it->rfind("clock ", 0), 0u) << *it;
  std::vector<std::string> replayed;
  ReplayResult r = replay(file, &replayed);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(replayed, recorded);
  EXPECT_GT(r.idleTicks, 200);
}

TEST_F(ReplayTest, RefusesDamagedRecordingsNamingTheLine) {
  const fs::path file = folder_ / "session.rec";
  recordSession(file);
  const std::vector<std::string> good = lines(readFile(file));
  ASSERT_GT(good.size(), 50u);
  auto write = [&](const std::vector<std::string>& content) {
    const fs::path damaged = folder_ / "damaged.rec";
    std::ofstream out(damaged, std::ios::binary);
    for (const std::string& l : content) out << l << '\n';
    return damaged;
  };
  auto lineOf = [&](const char* keyword) {
    for (std::size_t i = 0; i < good.size(); ++i) {
      if (good[i].rfind(keyword, 0) == 0) return i;
    }
    return good.size();
  };
  struct Case {
    const char* what;
    std::size_t line;  // 0-based index of the damaged line
    std::string replacement;
  };
  const std::size_t now = lineOf("now ");
  const std::size_t move = lineOf("move ");
  const Case cases[] = {
      {"foreign header", 0, "some other file"},
      {"a value where an event belongs", lineOf("start"), "now 5"},
      {"an event where a value belongs", now, "idle"},
      {"not a number", now, "now 12x"},
      {"a number out of range", move, "move 99999999999 3"},
      {"fields missing", move, "move 3"},
      {"unknown line", move, "jump 1 2"},
      {"a bad text field", lineOf("input "), "input stol"},
      {"a bad escape", lineOf("input "), "input =%G1"},
      {"a box closed that is not open", move, "close"},
      {"an empty line", move, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> content = good;
    content[c.line] = c.replacement;
    ReplayResult r = replay(write(content));
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find(":" + std::to_string(c.line + 1) + ":"), std::string::npos)
        << c.what << ": " << r.error;
  }
  // Cut short after any line: refused at the line after the last one, or (cut inside a run of
  // values) wherever the game next asks for one.
  for (std::size_t keep = 0; keep + 1 < good.size(); keep += 7) {
    std::vector<std::string> content(good.begin(), good.begin() + static_cast<long>(keep));
    ReplayResult r = replay(write(content));
    EXPECT_FALSE(r.ok) << "cut after " << keep << " lines";
    EXPECT_NE(r.error.find(":" + std::to_string(keep + 1) + ":"), std::string::npos) << r.error;
  }
  // Text after the end.
  std::vector<std::string> content = good;
  content.push_back("idle");
  EXPECT_FALSE(replay(write(content)).ok);
  EXPECT_FALSE(replay(folder_ / "missing.rec").ok);
}

// A recording of a start-up that failed (a collection without a picture the game makes a sprite
// with) replays to its end; events after it, which only an edited file can hold, are refused at
// their line instead of running the game on sprites that were never made.
TEST_F(ReplayTest, RefusesEventsAfterAFailedStart) {
  writeFixtureCollections(folder_.string(), {"vojak2"});
  const fs::path file = folder_ / "failed.rec";
  {
    BoxHost host;
    host.programFolder = folder_.string();
    Recorder recorder(file.string());
    GameSession session(host, &recorder);
    host.driver = &session.driver();
    ASSERT_FALSE(session.start());
    session.driver().frontTrace("exit 1");
    recorder.finish();
  }
  std::vector<std::string> good = lines(readFile(file));
  ASSERT_EQ(good.back(), "end");
  std::vector<std::string> trace;
  ReplayResult r = replay(file, &trace);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(trace.back(), "exit 1");

  const char* events[] = {"idle",       "timers",         "activate",    "key 13",
                          "move 10 10", "down 400 480 L", "up 400 480 R"};
  for (const char* event : events) {
    std::vector<std::string> content = good;
    content.insert(content.end() - 1, event);
    const fs::path edited = folder_ / "edited.rec";
    {
      std::ofstream out(edited, std::ios::binary);
      for (const std::string& l : content) out << l << '\n';
    }
    ReplayResult e = replay(edited);
    EXPECT_FALSE(e.ok) << event;
    EXPECT_NE(e.error.find(":" + std::to_string(content.size() - 1) + ": '"), std::string::npos)
        << event << ": " << e.error;
  }
}

TEST(RecordingFields, EncodeAndDecode) {
  const std::string texts[] = {"", "stol", "žltý kôň", "a b%c\r\n", std::string("\0x", 2)};
  for (const std::string& text : texts) {
    std::string field = encodeField(text);
    EXPECT_EQ(field.find_first_of(" \r\n"), std::string::npos) << field;
    std::string back;
    ASSERT_TRUE(decodeField(field, back)) << field;
    EXPECT_EQ(back, text);
  }
  std::string out;
  for (const char* bad : {"%", "%4", "%zz", "a%4"}) EXPECT_FALSE(decodeField(bad, out)) << bad;
}

}  // namespace
