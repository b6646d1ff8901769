/*
 * Turns a manifest text file into picture entries and prepares decoded PNG pictures for storing.
 * readManifest reads the file line by line, splits each entry line into four whitespace-separated
 * fields, checks the flag and the colour (through parseColour) and joins the PNG name to the
 * manifest's folder. makePicture then stamps a decoded picture with an entry's name and
 * transparency settings and rewrites its pixels so they are opaque.
 */
#include "manifest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dx/errors.h"

namespace tools {

bool parseColour(const std::string& text, dx::Pixel& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  dx::Pixel value = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    // Each hex digit adds four bits, so "#1A2B3C" builds up to 0x1A2B3C after six digits, and the
    // next line turns that into 0xFF1A2B3C.
    value = value << 4 | static_cast<dx::Pixel>(digit);
  }
  out = 0xFF000000u | value;
  return true;
}

std::vector<ManifestEntry> readManifest(const std::string& fileName) {
  std::ifstream file(fileName);
  if (!file) throw dx::EFOpenError(fileName);
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  std::vector<ManifestEntry> entries;
  std::string line;
  // The counter advances on every physical line, including skipped ones, so error messages give
  // the line as it appears in the file.
  for (int number = 1; std::getline(file, line); ++number) {
    // Dropping a trailing CR lets files with CRLF line ends parse the same as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    auto fail = [&](const std::string& what) {
      throw std::runtime_error(fileName + ":" + std::to_string(number) + ": " + what);
    };
    std::istringstream fields(line);
    ManifestEntry entry;
    std::string png, flag, colour, extra;
    // Reading one more token rejects any line with a fifth field, including a trailing comment.
    if (!(fields >> entry.name >> png >> flag >> colour) || (fields >> extra))
      fail("expected <name> <png-file> <0|1> <#RRGGBB>");
    if (flag != "0" && flag != "1") fail("transparent flag must be 0 or 1, not '" + flag + "'");
    if (!parseColour(colour, entry.transparentColor)) fail("bad colour '" + colour + "'");
    entry.transparent = flag == "1";
    // A relative PNG name is taken from the manifest's folder; an absolute one replaces that
    // folder under std::filesystem's operator/.
    entry.pngPath = (folder / png).string();
    entries.push_back(std::move(entry));
  }
  return entries;
}

dx::Picture makePicture(const std::string& name, dx::Picture png, bool transparent,
                        dx::Pixel transparentColor) {
  png.name = name;
  png.transparent = transparent;
  // Setting the alpha again keeps the colour opaque even when the caller's value did not come from
  // parseColour.
  png.transparentColor = 0xFF000000u | transparentColor;
  for (dx::Pixel& p : png.pixels) {
    // For a transparent picture, 0x7F336699 has alpha 0x7F, below 128, so it becomes the
    // transparent colour. Every other pixel keeps its RGB and gets alpha 0xFF.
    p = (transparent && (p >> 24) < 128) ? png.transparentColor : (p | 0xFF000000u);
  }
  return png;
}

}  // namespace tools
