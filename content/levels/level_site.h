#pragma once
// What a level's content is built with: the level object it fills (switched
// off until the level handler brings it on), the level's row of the level
// table, the robot it may hang a carried person on, the HUD whose controls it
// may lend, and the heist and trio handlers the gameplay manager calls during
// play.

#include "hud/gp_ui_manager.h"
#include "levels/level_model.h"
#include "missions/hiest_handler.h"
#include "missions/robot_battle_handler.h"
#include "missions/trios_level_handler.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/scene.h"

struct LevelEntry;

// The heist scenarios the gameplay manager opens the rescue stage of, by the
// kind of heist; empty where no level of that kind is built.
struct HeistHandlers {
  sky::Handle<HiestHandler> police, museum, streetTerror, roofTop;
};

// The robot battles whose next wave the gameplay manager asks for, by battle.
struct BattleHandlers {
  sky::Handle<RobotBattleHandler> robotBattle, prisonEscape, gangChaos, scientificExperiment;
};

// The criminal trios the gameplay manager hands drops and last kills to, one per TrioKind.
struct TrioHandlers {
  sky::Handle<TriosLevelHandler> criminalOnLoose, warDogs, killingSpree;
};

struct LevelSite {
  sky::Scene& scene;
  sky::GameObject& level;
  const LevelEntry& entry;
  LevelModel& model;
  sky::GameObject& robot;
  GpUiManager& hud;
  HeistHandlers& heists;
  BattleHandlers& battles;
  TrioHandlers& trios;
};

// The people the levels' rescues lift, lying and in the robot's hands: the
// content makes them under these names and the level table names them.
namespace person_names {
inline constexpr const char* kTrappedMan = "TrappedMan";
inline constexpr const char* kTrappedManInHand = "TrappedManInHand";
inline constexpr const char* kWoundedOfficer = "WoundedOfficer";
inline constexpr const char* kWoundedOfficerInHand = "WoundedOfficerInHand";
inline constexpr const char* kHitWalker = "HitWalker";
inline constexpr const char* kHitWalkerInHand = "HitWalkerInHand";
inline constexpr const char* kPatient = "Patient";
inline constexpr const char* kPatientInHand = "PatientInHand";
inline constexpr const char* kPushedMan = "PushedMan";
inline constexpr const char* kKidnappedMan = "KidnappedMan";
inline constexpr const char* kKidnappedManInHand = "KidnappedManInHand";
inline constexpr const char* kInjuredDriver = "InjuredDriver";
inline constexpr const char* kPetrolAttendant = "PetrolAttendant";
inline constexpr const char* kPetrolAttendantInHand = "PetrolAttendantInHand";
inline constexpr const char* kAvenueOfficer = "AvenueOfficer";
inline constexpr const char* kRoofHostage = "RoofHostage";
inline constexpr const char* kRoofHostageInHand = "RoofHostageInHand";
inline constexpr const char* kSecondStationOfficer = "SecondStationOfficer";
inline constexpr const char* kSecondStationOfficerInHand = "SecondStationOfficerInHand";
inline constexpr const char* kMuseumGuard = "MuseumGuard";
inline constexpr const char* kMuseumGuardInHand = "MuseumGuardInHand";
inline constexpr const char* kPlazaVictim = "PlazaVictim";
inline constexpr const char* kPlazaSecondVictim = "PlazaSecondVictim";
inline constexpr const char* kRailYardVictim = "RailYardVictim";
inline constexpr const char* kRailYardSecondVictim = "RailYardSecondVictim";
inline constexpr const char* kMarketVictim = "MarketVictim";
inline constexpr const char* kMarketSecondVictim = "MarketSecondVictim";
inline constexpr const char* kTrioVictimInHand = "TrioVictimInHand";  // every trio's victims, held
}  // namespace person_names

// The levels with scenes of their own, one file each.
void buildTutorial(LevelSite& site);          // level 0
void buildAtmHeist(LevelSite& site);          // level 1
void buildKidnapped(LevelSite& site);         // level 2
void buildRooftopFire(LevelSite& site);       // level 3
void buildCrossroadsBlast(LevelSite& site);   // level 4
void buildPersonHit(LevelSite& site);         // level 5
void buildAmbulance(LevelSite& site);         // level 6
void buildRoofPush(LevelSite& site);          // level 7
void buildPoliceHeist(LevelSite& site);       // level 8
void buildSecondStation(LevelSite& site);     // level 9
void buildMuseumHeist(LevelSite& site);       // level 10
void buildParkFight(LevelSite& site);         // level 11
void buildStreetTerror(LevelSite& site);      // level 12
void buildRooftopHeist(LevelSite& site);      // level 13
void buildTrioPlaza(LevelSite& site);         // level 14
void buildTrioRailYard(LevelSite& site);      // level 15
void buildTrioMarket(LevelSite& site);        // level 16
void buildBattleDowntown(LevelSite& site);    // level 17
void buildBattlePrison(LevelSite& site);      // level 18
void buildBattleGangs(LevelSite& site);       // level 19
void buildBattleLaboratory(LevelSite& site);  // level 20
void buildPetrolPump(LevelSite& site);        // level 21
