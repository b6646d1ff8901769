// dxgtool: builds, lists and unpacks picture-collection files (.dxg) and encodes JPEG screens.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cinegard_version.h"
#include "dx/dxg_file.h"
#include "dx/errors.h"
#include "jpeg/jpeg_writer.h"
#include "manifest.h"
#include "png_io.h"

namespace {

// Written to stdout for --help and to stderr after any UsageError.
const char kUsage[] =
    "usage: dxgtool list FILE.dxg\n"
    "       dxgtool pack OUT.dxg -m MANIFEST\n"
    "       dxgtool pack OUT.dxg FILE.png[@#RRGGBB]...\n"
    "       dxgtool extract FILE.dxg DIR\n"
    "       dxgtool jpeg IN.png OUT.jpg [QUALITY]\n"
    "       dxgtool --help | --version\n";

// Lets main tell argument mistakes, which get the usage text, from other failures, which get only
// their message; both exit with 1.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Prints only the low 24 bits as six upper-case hex digits: 0xFF1A2B3C gives "#1A2B3C". Eight
// chars hold '#', six digits and the terminator.
std::string hexColour(dx::Pixel p) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(p & 0x00FFFFFFu));
  return text;
}

int list(const std::string& file) {
  for (const dx::Picture& p : dx::readDxgFile(file)) {
    std::cout << p.name << ' ' << p.width << 'x' << p.height
              << " transparent=" << (p.transparent ? 1 : 0)
              << " colour=" << hexColour(p.transparentColor) << '\n';
  }
  return 0;
}

int packManifest(const std::string& out, const std::string& manifest) {
  std::vector<dx::Picture> pictures;
  for (const tools::ManifestEntry& e : tools::readManifest(manifest)) {
    pictures.push_back(
        tools::makePicture(e.name, tools::readPng(e.pngPath), e.transparent, e.transparentColor));
  }
  dx::writeDxgFile(out, pictures);
  return 0;
}

// Arguments "FILE.png" or "FILE.png@#RRGGBB"; the name is the file's stem.
int packFiles(const std::string& out, const std::vector<std::string>& args) {
  std::vector<dx::Picture> pictures;
  for (const std::string& arg : args) {
    std::string path = arg;
    bool transparent = false;
    dx::Pixel colour = 0xFF000000u;
    const std::size_t at = arg.rfind('@');
    if (at != std::string::npos) {
      if (!tools::parseColour(arg.substr(at + 1), colour))
        throw UsageError("bad colour in '" + arg + "' (expected FILE.png@#RRGGBB)");
      path = arg.substr(0, at);
      transparent = true;
    }
    // "art/logo.png" gives the name "logo".
    const std::string name = std::filesystem::path(path).stem().string();
    pictures.push_back(tools::makePicture(name, tools::readPng(path), transparent, colour));
  }
  dx::writeDxgFile(out, pictures);
  return 0;
}

int extract(const std::string& file, const std::string& dir) {
  // The file is read before the folder is created, so an unreadable file leaves no new folder.
  const std::vector<dx::Picture> pictures = dx::readDxgFile(file);
  std::filesystem::create_directories(dir);
  for (const dx::Picture& p : pictures) {
    // Names come from the file: keep them from escaping the folder.
    if (p.name == "." || p.name == ".." || p.name.find_first_of("/\\") != std::string::npos)
      throw dx::EInvalidImage(file + ": picture name '" + p.name + "' is not a usable file name");
    tools::writePng(p, (std::filesystem::path(dir) / (p.name + ".png")).string());
  }
  return 0;
}

int jpeg(const std::string& in, const std::string& out, int quality) {
  dx::saveJpeg(tools::readPng(in), out, quality);
  return 0;
}

// The whole text must be a number from 1 to 100. "90x" uses 2 of 3 characters and is rejected.
// Text stoi cannot parse sets used to 0; empty text also passes that check but fails q < 1.
int parseQuality(const std::string& text) {
  std::size_t used = 0;
  int q = 0;
  try {
    q = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || q < 1 || q > 100)
    throw UsageError("quality must be a number from 1 to 100, not '" + text + "'");
  return q;
}

int run(const std::vector<std::string>& a) {
  if (a.empty()) throw UsageError("no command given");
  const std::string& command = a[0];
  if (command == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "--version") {
    std::cout << "dxgtool " CINEGARD_VERSION "\n";
    return 0;
  }
  if (command == "list" && a.size() == 2) return list(a[1]);
  // "pack" with "-m" third goes to the manifest form only with exactly four words; any other count
  // falls through to the error.
  if (command == "pack" && a.size() == 4 && a[2] == "-m") return packManifest(a[1], a[3]);
  if (command == "pack" && a.size() >= 3 && a[2] != "-m")
    return packFiles(a[1], std::vector<std::string>(a.begin() + 2, a.end()));
  if (command == "extract" && a.size() == 3) return extract(a[1], a[2]);
  if (command == "jpeg" && (a.size() == 3 || a.size() == 4))
    return jpeg(a[1], a[2], a.size() == 4 ? parseQuality(a[3]) : 90);
  throw UsageError("bad arguments for '" + command + "'");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // argv[0] is dropped, so a[0] is the command.
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "dxgtool: " << e.what() << '\n' << kUsage;
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
  }
  return 1;
}
