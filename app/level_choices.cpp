/*
 * Builds a table indexed by level number, with titles from the cards; a card numbered outside it
 * throws at at().
 */
#include "app/level_choices.h"

#include "content/levels/level_table.h"
#include "content/menus/level_cards.h"

std::vector<LevelChoice> levelChoices() {
  std::vector<LevelChoice> levels(kLevelCount);
  for (const LevelCardText& card : levelCardTexts()) levels.at(size_t(card.level)).title = card.title;
  for (size_t level = 0; level < levels.size(); ++level) levels[level].built = levelIsBuilt(int(level));
  return levels;
}
