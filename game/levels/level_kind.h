#pragma once
// The kinds of level. LevelHandler::SetLevelType carries a kind as its number;
// the numbers are fixed (listeners outside the game print them), and
// levelKindOf is the one way from a number back to a kind.

#include <optional>

enum class LevelKind { Shooting = 1, Rescue = 2, Dual = 3, Fighting = 4 };

constexpr int levelKindCode(LevelKind kind) { return static_cast<int>(kind); }

// The kind a number stands for; empty for a number that is no kind.
constexpr std::optional<LevelKind> levelKindOf(int code) {
  if (code < levelKindCode(LevelKind::Shooting) || code > levelKindCode(LevelKind::Fighting)) return {};
  return static_cast<LevelKind>(code);
}
