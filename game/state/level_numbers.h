#pragma once
// How the levels are numbered, as the level selection shows them: 0 is the
// tutorial, 1 to kSimpleLevels the simple levels on the selection's first page
// (unlocked one after another), and the contract levels above them on the
// contracts' page (always open).

#include <cstddef>
#include <optional>

inline constexpr int kTrainingLevel = 0;     // the tutorial: always open, from the TRAINING button
inline constexpr int kFirstSimpleLevel = 1;  // open from the very first start
inline constexpr int kSimpleLevels = 10;

// Where level `level` stands in a list that has one entry per level, from level 0
// on (the level container's children, the level table's rows); none for a number
// the list has no entry for.
constexpr std::optional<size_t> levelEntryIn(int level, size_t entries) {
  if (level < kTrainingLevel || static_cast<size_t>(level) >= entries) return std::nullopt;
  return static_cast<size_t>(level);
}
