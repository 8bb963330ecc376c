/*
 * Holds the fixed data of the levels as one table that the rest of the game reads through
 * levelTable(). A level's number is its position in the list, so inserting or moving an entry
 * renumbers those after it. The numbers in the comments are labels only and have to be kept in
 * step by hand.
 */
#include "content/level_table.h"

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its entries.
const std::vector<LevelEntry>& levelTable() {
  // Fields left out keep the defaults of LevelEntry, such as a count of 0 or a pickUp at the
  // origin. Those named must follow the order in which the struct declares them. The kind flags
  // can be combined: level 5 sets both shooting and dual.
  static const std::vector<LevelEntry> levels = {
      /* 0 */ {.shooting = true,
               .objective = "Learn to fly: take off and bring down the thief.",
               .start = {0, 0, 0},
               .criminals = 1},
      /* 1 */
      {.shooting = true,
       .objective = "Criminals are hacking the ATM. Stop all three.",
       .start = {10, 0, 5},
       .criminals = 3},
      /* 2 */
      {.rescue = true,
       .objective = "A man is trapped on a burning rooftop. Fly him to the hospital.",
       .start = {-20, 0, 10},
       .pickUp = {40, 24, -30}},
      /* 3 */
      {.dual = true,
       .objective = "Kidnappers hold a girl. Stop them, then bring her home.",
       .start = {5, 0, -15},
       .pickUp = {-35, 0, 60},
       .criminals = 2},
      /* 4 */
      {.fighting = true,
       .objective = "Beat the gang leader and his guards by hand.",
       .start = {0, 0, 30},
       .enemies = 2},
      /* 5 */
      {.shooting = true,
       .dual = true,
       .objective = "Robbers blew up the petrol pump. Stop them and save the attendant.",
       .start = {30, 0, 0},
       .pickUp = {55, 0, 20},
       .criminals = 4},
      /* 6 */
      {.shooting = true,
       .objective = "A heist at the city bank. Stop the five robbers.",
       .start = {-10, 0, -40},
       .criminals = 5},
      /* 7 */
      {.rescue = true,
       .objective = "A road accident on the bridge. Take the driver to safety.",
       .start = {0, 0, -60},
       .pickUp = {80, 0, -90}},
      /* 8 */
      {.dual = true,
       .objective = "Armed men took hostages. Clear them, then rescue the hostage.",
       .start = {20, 0, 40},
       .pickUp = {-60, 12, 75},
       .criminals = 3},
      /* 9 */
      {.shooting = true,
       .objective = "The criminal trio is back. Bring down all six.",
       .start = {-30, 0, 20},
       .criminals = 6},
      /* 10 */
      {.rescue = true,
       .objective = "An ambulance is stuck in traffic. Carry the patient to the hospital.",
       .start = {0, 0, 80},
       .pickUp = {-90, 0, 110}},
      /* 11 */
      {.shooting = true,
       .objective = "Contract: enemy robots attack in waves. Destroy them all.",
       .start = {0, 0, -100}},
  };
  return levels;
}
