#pragma once
// The criminal trios the gameplay manager holds one handler each of; a level
// names the one that runs its drop, fight and second rescue.

enum class TrioKind { None, CriminalOnLoose, WarDogs, KillingSpree };
