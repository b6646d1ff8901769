// The RandR requests the display code makes, in plain types, so that tests can stand in a server
// with several outputs for the real X connection.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display.h"

namespace modset {

using RandrId = unsigned long;

// Rotation bits as the RandR protocol numbers them (reflection bits may be added).
inline constexpr int kRotate0 = 1;
inline constexpr int kRotate90 = 2;
inline constexpr int kRotate180 = 4;
inline constexpr int kRotate270 = 8;

struct RandrMode {
  RandrId id = 0;
  int width = 0;
  int height = 0;
  double rate = 0;  // Hz, 0 when unknown
};

// A CRTC's transform (xrandr --scale, --transform): a 3 x 3 matrix row by row in 16.16 fixed
// point, applied after the rotation, with its filter.
inline constexpr int32_t kFixedOne = 65536;
struct RandrTransform {
  std::array<int32_t, 9> matrix{kFixedOne, 0, 0, 0, kFixedOne, 0, 0, 0, kFixedOne};
  std::string filter;
  std::vector<int32_t> filterParams;
  bool identity() const { return matrix == RandrTransform{}.matrix; }
  bool operator==(const RandrTransform& o) const {
    return matrix == o.matrix && filter == o.filter && filterParams == o.filterParams;
  }
  bool operator!=(const RandrTransform& o) const { return !(*this == o); }
};

// One CRTC: the mode it scans out (0 when off), where and how turned (and scaled), and the
// outputs it drives.
struct RandrCrtc {
  RandrId id = 0;
  RandrId mode = 0;
  int x = 0;
  int y = 0;
  int rotation = kRotate0;
  std::vector<RandrId> outputs;
  RandrTransform transform;
};

struct RandrOutput {
  RandrId id = 0;
  std::string name;
  RandrId crtc = 0;            // 0 when the output is off
  std::vector<RandrId> modes;  // in the server's order
};

// Everything RandR 1.2 tells about one screen.
struct RandrScreen {
  int width = 0;
  int height = 0;
  int mmWidth = 0;
  int mmHeight = 0;
  int minWidth = 0;
  int minHeight = 0;
  int maxWidth = 0;
  int maxHeight = 0;
  RandrId primary = 0;  // 0 when none is set
  // When a client last set a CRTC, and when the outputs or modes last changed (hot plug): a
  // layout read before either moved is stale.
  unsigned long timestamp = 0;
  unsigned long configTimestamp = 0;
  std::vector<RandrMode> modes;
  std::vector<RandrCrtc> crtcs;
  std::vector<RandrOutput> outputs;
};

// A size of the RandR 1.0 screen configuration with its number of rates.
struct RandrSize10 {
  int width = 0;
  int height = 0;
  int rateCount = 0;
};

class RandrServer {
 public:
  virtual ~RandrServer() = default;
  // The extension's version as major * 100 + minor (102 for 1.2); 0 without RandR.
  virtual int version() = 0;

  // RandR 1.2 and later.
  virtual bool readScreen(RandrScreen& screen) = 0;
  // Sets one CRTC (mode 0 turns it off) with its transform; false when the server refuses.
  virtual bool setCrtc(const RandrCrtc& crtc) = 0;
  // False when the server refuses the size.
  virtual bool setScreenSize(int width, int height, int mmWidth, int mmHeight) = 0;
  virtual void grab() = 0;
  virtual void ungrab() = 0;

  // RandR 1.0.
  virtual std::vector<RandrSize10> sizes10() = 0;
  virtual ModeSize rootSize() = 0;
  virtual bool setSize10(int index) = 0;
};

}  // namespace modset
