/*
 * Adds the heist's handler to the level and fills it from the cast. It creates no scene objects,
 * so the caller builds them first, and a member the cast leaves unset, such as a blast, arrives as
 * null.
 */
#include "content/levels/heist_stage.h"

#include "content/levels/level_table.h"

namespace level_parts {

HiestHandler& stageHeist(LevelSite& site, const HeistCast& cast) {
  auto& heist = site.level.add<HiestHandler>();
  heist.cutSceneCam = cast.camera;
  heist.dummyCriminals = cast.stagedCriminals;
  heist.realCriminals = cast.criminals;
  heist.delayTime = cast.delay;
  heist.isDualLevel = true;
  heist.opening = site.entry.heistOpening;
  heist.cutSceneTune = site.entry.cutSceneTune;
  heist.dummyOfficers = cast.stagedOfficers;
  heist.realOfficers = cast.officers;
  heist.OfficerToDie = cast.officerToDie;
  heist.pickingPosition = cast.pickUpSpot;
  heist.exp_1 = cast.blast1;
  heist.exp_2 = cast.blast2;
  return heist;
}

}  // namespace level_parts
