#pragma once
// Every screen text of the memo laid out as the game lays it out (the memo's width and font),
// one row a line: what the web page's text must wrap exactly as the Linux build's does.
#include <string>

#include "ui/text_measurer.h"

// "<name>\n" then each row as "<x> <text>\n", then an empty line, for every screen text.
std::string memoRowsReport(ui::TextMeasurer& measurer);
