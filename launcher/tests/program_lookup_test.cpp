// Finding a program: Modset's own folder, then PATH, never the current folder for a bare name.
#include "posix/program_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace modset {
namespace {

// Writes a one-line shell script and sets mode 0755 or 0644, so that the only difference
// findProgram can see between "tool" and "data" is the execute bit.
void makeFile(const std::string& path, bool executable) {
  std::ofstream(path) << "#!/bin/sh\n";
  chmod(path.c_str(), executable ? 0755 : 0644);
}

TEST(FindProgram, OwnFolderFirstThenPathNeverTheCurrentFolder) {
  // mkdtemp overwrites the XXXXXX in place, so the template must be a writable array and not a
  // pointer to a string literal.
  char base[] = "/tmp/modset-lookup.XXXXXX";
  ASSERT_NE(mkdtemp(base), nullptr);
  const std::string dir = base;
  for (const char* sub : {"/own", "/own/real", "/path", "/cwd", "/cwd/folder"}) {
    mkdir((dir + sub).c_str(), 0755);
  }
  makeFile(dir + "/own/game", true);
  makeFile(dir + "/own/real/target", true);
  // The symlink checks that the path reported is the link as it was found in the own folder, not
  // the resolved target under /own/real.
  ASSERT_EQ(symlink((dir + "/own/real/target").c_str(), (dir + "/own/link").c_str()), 0);
  makeFile(dir + "/path/game", true);
  makeFile(dir + "/path/tool", true);
  makeFile(dir + "/path/data", false);
  makeFile(dir + "/cwd/local", true);
  // The test moves into /cwd so that "local" and "folder" exist in the current folder, then goes
  // back to oldCwd at the end.
  char oldCwd[4096];
  ASSERT_NE(getcwd(oldCwd, sizeof oldCwd), nullptr);
  ASSERT_EQ(chdir((dir + "/cwd").c_str()), 0);

  using Kind = FoundProgram::Kind;
  struct Case {
    const char* name;
    Kind kind;
    std::string path;
  };
  // The own folder is passed with its trailing slash, and the expected paths are that string with
  // the name appended.
  const std::string own = dir + "/own/";
  // PATH holds "." and an empty entry: both mean the current folder and are skipped.
  const std::string path = ".::" + dir + "/path";
  const Case cases[] = {
      {"game", Kind::Executable, dir + "/own/game"},  // own folder before PATH
      {"tool", Kind::Executable, dir + "/path/tool"},
      {"link", Kind::Executable, dir + "/own/link"},  // the link as found, not its target
      {"data", Kind::NotExecutable, dir + "/path/data"},
      {"local", Kind::NotFound, ""},
      {"./local", Kind::Executable, "./local"},
      {"folder/", Kind::NotExecutable, "folder/"},
      {"missing", Kind::NotFound, ""},
      {"", Kind::NotFound, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments are the name, the own folder, and the PATH value as a C string.
    const FoundProgram found = findProgram(c.name, own, path.c_str());
    EXPECT_EQ(found.kind, c.kind);
    // The path is checked only for cases that find something, because a NotFound result's path is
    // not asserted.
    if (c.kind != Kind::NotFound) {
      EXPECT_EQ(found.path, c.path);
    }
  }
  // An empty own folder leaves only PATH to search, and a null PATH still finds the program in the
  // own folder.
  EXPECT_EQ(findProgram("game", "", path.c_str()).path, dir + "/path/game");
  EXPECT_EQ(findProgram("game", own, nullptr).path, dir + "/own/game");

  ASSERT_EQ(chdir(oldCwd), 0);
  // The folder is quoted for the shell, and a nonzero status from rm fails the test.
  const std::string cleanup = "rm -rf '" + dir + "'";
  ASSERT_EQ(std::system(cleanup.c_str()), 0);
}

}  // namespace
}  // namespace modset
