/*
 * Fills in the host used by runs without a window. A plain present goes through presentChanges
 * with the whole surface as changed; that calls onPresent, counts, keeps a copy when keepFrames is
 * set, then either calls presentWait or moves the fake clock to the next refresh. Files and
 * pictures come from the files and jpegs maps first; a missing file is read from disk, and a
 * missing picture is decoded only when realPictures is set, else refused.
 */
#include "null_host.h"

#include <filesystem>
#include <system_error>

#include "../dx/errors.h"
#include "../dx/file_bytes.h"
#include "../dx/open_file.h"

void NullHost::presentFrame(const dx::Surface& surface) {
  presentChanges(surface, {dx::Rect{0, 0, surface.width(), surface.height()}});
}

void NullHost::presentChanges(const dx::Surface& surface, const std::vector<dx::Rect>& changed) {
  if (onPresent) onPresent(surface, changed);
  ++presents;
  if (keepFrames) lastPresented = surface;
  if (presentWait) {
    presentWait();
  } else {
    now = (now / kFrameMs + 1) * kFrameMs;
  }
}

std::vector<std::uint8_t> NullHost::readFile(const std::string& fileName) {
  auto it = files.find(fileName);
  if (it != files.end()) return it->second;
  return dx::readFileBytes(fileName);
}

dx::Picture NullHost::loadJpeg(const std::string& fileName) {
  auto it = jpegs.find(fileName);
  if (it != jpegs.end()) return it->second;
  // Host::loadJpeg reads through readFile, so the files map also feeds decoded pictures.
  if (realPictures) return Host::loadJpeg(fileName);
  throw dx::EFOpenError(fileName);
}

std::string NullHost::inputBox(const std::string&, const std::string&,
                               const std::string& defaultText) {
  if (inputAnswers.empty()) return defaultText;
  std::string answer = inputAnswers.front();
  inputAnswers.pop_front();
  return answer;
}

void NullHost::changeToProgramFolder() {
  if (programFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::current_path(dx::filePath(programFolder), ignored);
}

void NullHost::trace(const std::string& line) {
  if (traceOut) {
    std::fprintf(traceOut, "%s\n", line.c_str());
    std::fflush(traceOut);
  } else if (keepTrace) {
    traceLines.push_back(line);
  }
}
