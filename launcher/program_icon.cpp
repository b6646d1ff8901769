/*
 * Holds the icon's picture as 32 rows of 32 letters and maps each letter to its colour. A reader
 * of the picture walks each row and asks programIconColour about every letter. The lookup scans
 * the seven-entry table in order and returns a pointer into that static table, which stays valid
 * for the whole run. For '.' and any letter the table lacks it returns nullptr.
 */
#include "program_icon.h"

namespace modset {

// Every row must stay 32 letters long and use only '.' or letters listed in kColours;
// programIconColour returns nullptr for anything else.
const char* const kProgramIconPicture[32] = {
    "................................", "................................",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..", "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",
    "..kwssssssssssssssssssssssssgk..", "..kwsnnnnnnnnnnnnnnnnnnnnnnwgk..",
    "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..", "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..",
    "..kwsnbbbwbbbbbbbbbbbbwbbbnwgk..", "..kwsnbbwwbbbbbbbbbbbbwwbbnwgk..",
    "..kwsnbwwwwwwwwwwwwwwwwwwbnwgk..", "..kwsnwwwwwwwwwwwwwwwwwwwwnwgk..",
    "..kwsnbwwwwwwwwwwwwwwwwwwbnwgk..", "..kwsnbbwwbbbbbbbbbbbbwwbbnwgk..",
    "..kwsnbbbwbbbbbbbbbbbbwbbbnwgk..", "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..",
    "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..", "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..",
    "..kwsnbbbbbbbbbbbbbbbbbbbbnwgk..", "..kwsnnnnnnnnnnnnnnnnnnnnnnwgk..",
    "..kwswwwwwwwwwwwwwwwwwwwwwwwgk..", "..kwsssssssssssssssssssssslsgk..",
    "..kwgggggggggggggggggggggggggk..", "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "............kwsssgk.............", "............kwsssgk.............",
    "..........kkkwsssgkkk...........", ".......kkkwwwwwwwwwwgkkk........",
    ".......kwsssssssssssssgk........", ".......kgggggggggggggggk........",
    ".......kkkkkkkkkkkkkkkkk........", "................................",
};

namespace {

// One line per colour: letter, red, green, blue, palette index.
const IconColour kColours[] = {
    {'k', 0, 0, 0, 0},         // black
    {'w', 255, 255, 255, 15},  // white
    {'s', 192, 192, 192, 7},   // silver
    {'g', 128, 128, 128, 8},   // grey
    {'n', 0, 0, 128, 4},       // navy
    {'b', 0, 0, 255, 12},      // blue
    {'l', 0, 255, 0, 10},      // lime: the power light
};

}  // namespace

const IconColour* programIconColour(char letter) {
  for (const IconColour& c : kColours) {
    // Matching is case-sensitive and the first entry wins, so a repeated letter would be shadowed
    // by the earlier one.
    if (c.letter == letter) return &c;
  }
  return nullptr;
}

}  // namespace modset
