#pragma once
// What sets one heist apart from another. The gameplay manager holds one heist
// handler per kind; a dual level names the kind whose pick-up stage opens when
// its last criminal falls. A two-phase heist's opening either shows an officer
// shot or nobody shot, and in one of them the staged officers stay beside the
// real ones.

enum class HeistKind { None, Police, Museum, StreetTerror, RoofTop };

enum class HeistOpening { OfficerShot, NobodyShot, NobodyShotOfficersStay };
