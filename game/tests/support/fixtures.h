#pragma once
// Small stand-in pictures for tests: the two collection files written into a folder, and the
// three screen pictures handed to a headless host.
#include <string>
#include <vector>

#include "dx/testing/make_picture.h"
#include "headless/null_host.h"

// Every picture name the game looks up in images/postavy.dxg.
const std::vector<std::string>& fixtureFigureNames();

// Writes <folder>/images/postavy.dxg and back.dxg. Names in omit are left out of postavy.dxg;
// omitBack leaves back.dxg unwritten.
void writeFixtureCollections(const std::string& folder, const std::vector<std::string>& omit = {},
                             bool omitBack = false);

using dx::testing::solidPicture;

// Gives the host the splash (302 x 437), the menu and the cinema picture (800 x 600 each).
void addFixtureScreens(NullHost& host);
