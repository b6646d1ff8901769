#pragma once
// The pack manifest: one picture per line, "<name> <png-file> <0|1> <#RRGGBB>".
#include <string>
#include <vector>

#include "dx/picture.h"

namespace tools {

struct ManifestEntry {
  std::string name;
  std::string pngPath;  // resolved against the manifest's folder
  bool transparent = false;
  dx::Pixel transparentColor = 0;
};

// Parses "#RRGGBB" (case-insensitive hex) into an opaque pixel; false when malformed.
bool parseColour(const std::string& text, dx::Pixel& out);

// Reads a manifest; blank lines and lines starting with '#' are skipped. Throws
// dx::EFOpenError or std::runtime_error ("<manifest>:<line>: <what>").
std::vector<ManifestEntry> readManifest(const std::string& fileName);

// Turns a PNG's pixels into a picture to store: opaque pixels, and for a transparent picture
// every pixel with alpha below 128 becomes the transparent colour.
dx::Picture makePicture(const std::string& name, dx::Picture png, bool transparent,
                        dx::Pixel transparentColor);

}  // namespace tools
