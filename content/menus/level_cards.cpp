/*
 * Holds the level cards' fixed titles and answers questions about a level from the level table.
 * Titles are stored by card, while kind and readiness are looked up by level number, with numbers
 * outside the table answered by an empty caption or false.
 */
#include "content/menus/level_cards.h"

#include <array>

#include "content/levels/level_table.h"

namespace {

// Level n sits at index n - 1, since level 0 has no card. Too many entries fail to compile; too
// few leave blank cards numbered 0 at the end.
constexpr std::array<LevelCardText, kLevelCount - 1> kCards{{
    {1, "ATM ROBBERY"},    {2, "KIDNAPPED"},     {3, "ROOF ON FIRE"}, {4, "CAR BLAST"},
    {5, "HIT AND RUN"},    {6, "HOSPITAL RUN"},  {7, "OFF THE ROOF"}, {8, "POLICE STATION"},
    {9, "SECOND STATION"}, {10, "MUSEUM HEIST"}, {11, "PARK BRAWL"},  {12, "AVENUE TERROR"},
    {13, "ROOF TERRACE"},  {14, "PLAZA TRIO"},   {15, "WAR DOGS"},    {16, "MARKET SPREE"},
    {17, "ROBOT MARCH"},   {18, "PRISON BREAK"}, {19, "GANG WAR"},    {20, "LAB BREAKOUT"},
    {21, "PETROL FIRE"},
}};

}  // namespace

std::span<const LevelCardText> levelCardTexts() { return kCards; }

// The first matching flag wins, so an entry with both dual and rescue set reads "FIGHT & RESCUE".
const char* levelKindCaption(int level) {
  const auto table = levelTable();
  if (level < 0 || size_t(level) >= table.size()) return "";
  const LevelEntry& entry = table[size_t(level)];
  if (entry.fighting) return "HAND TO HAND";
  if (entry.waves) return "ROBOT BATTLE";
  if (entry.dual) return "FIGHT & RESCUE";
  if (entry.rescue) return "RESCUE";
  if (entry.shooting) return "SHOOTING";
  return "";
}

bool levelIsBuilt(int level) {
  const auto table = levelTable();
  return level >= 0 && size_t(level) < table.size() && table[size_t(level)].content != nullptr;
}
