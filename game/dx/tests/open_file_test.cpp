// Files named by UTF-8 paths with letters outside the Western code page (on Windows the narrow
// calls would read another name), and file names in messages.
#include "dx/open_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "dx/errors.h"
#include "dx/file_bytes.h"
#include "temp_dir.h"

namespace {

TEST(OpenFile, Utf8NamesWithSlovakLettersOpenTheFileOfThatName) {
  TempDir dir;
  // "Ján" and "Ľubo": á is in code page 1252, Ľ is not.
  const std::string folder = dir.file("J\xc3\xa1n");
  std::filesystem::create_directory(dx::filePath(folder));
  const std::string name = folder +
                           "/\xc4\xbd"
                           "ubo.txt";
  std::FILE* out = dx::openFile(name, "wb");
  ASSERT_NE(out, nullptr);
  std::fputs("rec\n", out);
  std::fclose(out);

  // The folder holds exactly that name, and the other ways in read the same file.
  const auto entry = *std::filesystem::directory_iterator(dx::filePath(folder));
  EXPECT_EQ(entry.path().filename().u8string(),
            "\xc4\xbd"
            "ubo.txt");
  std::ifstream in(dx::filePath(name), std::ios::binary);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "rec");
  EXPECT_EQ(dx::readFileBytes(name).size(), 4u);
  EXPECT_EQ(dx::openFile(folder + "/nothing.txt", "rb"), nullptr);
}

TEST(OpenFile, MessagesNameFilesAsThePlatformWritesThem) {
#ifdef _WIN32
  EXPECT_EQ(dx::shownFileName("images/postavy.dxg"), "images\\postavy.dxg");
  EXPECT_STREQ(dx::EFOpenError("images/postavy.dxg").what(),
               "Cannot open file images\\postavy.dxg");
#else
  EXPECT_EQ(dx::shownFileName("images/postavy.dxg"), "images/postavy.dxg");
  EXPECT_STREQ(dx::EFOpenError("images/postavy.dxg").what(), "Cannot open file images/postavy.dxg");
#endif
  EXPECT_EQ(dx::EFOpenError("images/postavy.dxg").fileName(), "images/postavy.dxg");
}

}  // namespace
