#pragma once
// How the levels are numbered, as the level selection shows them: 0 is the
// tutorial, 1 to kSimpleLevels the simple levels on the selection's first page
// (unlocked one after another), and the contract levels above them on the
// contracts' page (always open).

inline constexpr int kTrainingLevel = 0;     // the tutorial: always open, from the TRAINING button
inline constexpr int kFirstSimpleLevel = 1;  // open from the very first start
inline constexpr int kSimpleLevels = 10;
// The robot battles, contracts whose kills come in waves (the last takes any later number).
inline constexpr int kRobotBattleLevel = 17, kPrisonEscapeLevel = 18, kGangChaosLevel = 19,
                     kScientificExperimentLevel = 20;
