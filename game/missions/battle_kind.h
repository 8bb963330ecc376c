#pragma once
// The robot battles the gameplay manager holds one handler each of; a level
// names the one whose next wave comes when a wave is down.

enum class BattleKind { None, RobotBattle, PrisonEscape, GangChaos, ScientificExperiment };
