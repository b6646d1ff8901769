// The help text and the web site go to xdg-open; a missing or failing opener is reported.
#include "posix/xdg_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "posix/posix_starter.h"

namespace modset {
namespace {

namespace fs = std::filesystem;

// An xdg-open in its own folder that ends with the given status ("" for no xdg-open at all).
fs::path openerFolder(const std::string& name, const std::string& exitStatus) {
  const fs::path dir =
      fs::temp_directory_path() / ("modset-xdg-" + name + "-" + std::to_string(getpid()));
  fs::create_directories(dir);
  if (!exitStatus.empty()) {
    std::ofstream(dir / "xdg-open") << "#!/bin/sh\nexit " << exitStatus << "\n";
    chmod((dir / "xdg-open").c_str(), 0755);
  }
  return dir;
}

TEST(XdgShell, ReportsAnOpenerThatIsMissingOrFails) {
  struct Case {
    const char* name;
    const char* exitStatus;
    bool fails;
    const char* stderrLine;
  };
  const Case cases[] = {
      {"works", "0", false, ""},
      {"fails", "3", true, "Modset: cannot open /x/Modset.txt: xdg-open ended with status 3\n"},
      {"missing", "", true, "Modset: cannot open /x/Modset.txt: xdg-open could not be started\n"},
  };
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  PosixProcessStarter processes("/nonexistent/");
  XdgShell shell(processes, [](int, std::function<void()> ready) { ready(); });
  for (const Case& c : cases) {
    const fs::path dir = openerFolder(c.name, c.exitStatus);
    setenv("PATH", dir.c_str(), 1);
    bool failed = false;
    ::testing::internal::CaptureStderr();
    shell.openTextFile("/x/Modset.txt", [&failed] { failed = true; });
    const std::string err = ::testing::internal::GetCapturedStderr();
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
    EXPECT_EQ(failed, c.fails) << c.name;
    EXPECT_EQ(err, c.stderrLine) << c.name;
  }
}

}  // namespace
}  // namespace modset
