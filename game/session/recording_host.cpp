/*
 * Each overridden query calls the wrapped host first, writes the answer as one "now", "cursor",
 * "seed" or "input" line, then returns it unchanged, so the recording lists the values in the
 * order the game asked for them. The input answer is escaped after "=" so its blanks cannot split
 * the line.
 */
#include "recording_host.h"

std::int64_t RecordingHost::nowMs() {
  std::int64_t now = inner_.nowMs();
  recorder_.line("now " + std::to_string(now));
  return now;
}

ui::TPoint RecordingHost::cursorPos() {
  ui::TPoint p = inner_.cursorPos();
  recorder_.line("cursor " + std::to_string(p.X) + " " + std::to_string(p.Y));
  return p;
}

std::string RecordingHost::inputBox(const std::string& caption, const std::string& prompt,
                                    const std::string& defaultText) {
  std::string answer = inner_.inputBox(caption, prompt, defaultText);
  recorder_.line("input =" + encodeField(answer));
  return answer;
}

std::uint32_t RecordingHost::randomSeed() {
  std::uint32_t seed = inner_.randomSeed();
  recorder_.line("seed " + std::to_string(seed));
  return seed;
}
