/*
 * Builds the pictures these tests start the game with. `writeFixtureCollections` writes one solid
 * 10 x 20 picture for each name in `fixtureFigureNames` into `images/postavy.dxg`, leaving out any
 * omitted name, and one 100 x 50 picture into `back.dxg`. `addFixtureScreens` puts three solid
 * screen pictures into a host's jpegs under the relative names the game asks for.
 */
#include "fixtures.h"

#include <algorithm>
#include <filesystem>

#include "dx/dxg_file.h"

const std::vector<std::string>& fixtureFigureNames() {
  static const std::vector<std::string> names = {"nic",     "vojak", "arab",  "arabka", "arabka1",
                                                 "arabka2", "boom",  "time",  "time2",  "time3",
                                                 "zibat",   "air",   "bomba", "vojak2"};
  return names;
}

void writeFixtureCollections(const std::string& folder, const std::vector<std::string>& omit,
                             bool omitBack) {
  std::filesystem::create_directories(folder + "/images");
  std::vector<dx::Picture> figures;
  // The shade starts at 40 and rises by 12 for each kept name. With all 14 names the last shade is
  // 40 + 13 * 12 = 196, so both shade and 255 - shade stay in 0..255 and every picture gets its
  // own colour.
  unsigned shade = 40;
  for (const std::string& name : fixtureFigureNames()) {
    if (std::find(omit.begin(), omit.end(), name) != omit.end()) continue;
    figures.push_back(solidPicture(name, 10, 20, dx::rgb(shade, 255 - shade, 128)));
    // The shade only advances for kept names, so omitting a name shifts the colours of the names
    // after it.
    shade += 12;
  }
  dx::writeDxgFile(folder + "/images/postavy.dxg", figures);
  if (!omitBack) {
    dx::writeDxgFile(folder + "/images/back.dxg",
                     {solidPicture("back", 100, 50, dx::rgb(0, 0, 200))});
  }
}

void addFixtureScreens(NullHost& host) {
  host.jpegs["images/korvalis.jpg"] = solidPicture("korvalis", 302, 437, dx::rgb(200, 30, 30));
  host.jpegs["images/menu.jpg"] = solidPicture("menu", 800, 600, dx::rgb(30, 200, 30));
  host.jpegs["images/cinema.jpg"] = solidPicture("cinema", 800, 600, dx::rgb(30, 30, 200));
}
