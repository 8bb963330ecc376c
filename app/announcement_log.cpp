/*
 * Turns events from the level set-up and the homing rockets into time-stamped lines on standard
 * output. Enabling the component ties each event to one handler, and disabling it drops them all
 * together. A handler keeps nothing between events: it builds its text and hands it to print,
 * which adds the time.
 */
#include "app/announcement_log.h"

#include <fmt/format.h>

#include "levels/level_handler.h"
#include "platform/engine.h"
#include "weapons/homing_missile_launcher.h"
#include "weapons/rocket_damage_area_handler.h"

namespace {

// Rounds to one decimal, so (12.34, 0, -7.89) reads "(12.3, 0.0, -7.9)".
std::string where(const sky::Transform& t) {
  const glm::vec3 p = t.position();
  return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

}  // namespace

void AnnouncementLog::onEnable() {
  subscriptions_.add<&AnnouncementLog::levelType>(LevelHandler::SetLevelType, this);
  subscriptions_.add<&AnnouncementLog::pickUpPosition>(LevelHandler::SetPickUpPosition, this);
  subscriptions_.add<&AnnouncementLog::enemiesToKill>(LevelHandler::SetEnemiesToKill, this);
  subscriptions_.add<&AnnouncementLog::weapons>(LevelHandler::ShowWeaponary, this);
  subscriptions_.add<&AnnouncementLog::startPosition>(LevelHandler::SetStartPosition, this);
  subscriptions_.add<&AnnouncementLog::objectiveText>(LevelHandler::SetLevelObjectiveText, this);
  subscriptions_.add<&AnnouncementLog::rocketHit>(HomingMissile_Launcher::RocketFired, this);
  subscriptions_.add<&AnnouncementLog::rocketBlast>(RocketDamage_AreaHandler::RocketHitArea, this);
}

// Undoes everything onEnable added, so enabling again does not print each line twice.
void AnnouncementLog::onDisable() { subscriptions_.clear(); }

void AnnouncementLog::levelType(int type) {
  print(fmt::format("level kind {} ({})", type, LevelHandler::kindName(type)));
}
void AnnouncementLog::pickUpPosition(sky::Transform& point) { print("pick-up position " + where(point)); }
void AnnouncementLog::enemiesToKill(int count) { print(fmt::format("criminals to bring down: {}", count)); }
void AnnouncementLog::weapons() { print("weapons ready"); }
void AnnouncementLog::startPosition(sky::Transform& point) { print("start position " + where(point)); }
void AnnouncementLog::objectiveText(const std::string& text) { print("objective: \"" + text + "\""); }
void AnnouncementLog::rocketHit(sky::GameObject& enemy, HomingMissile_Launcher&) {
  print("rocket hit " + enemy.name);
}
// An enemy's volume hangs on the enemy.
void AnnouncementLog::rocketBlast(sky::GameObject& volume) {
  // A volume without a parent is reported under its own name.
  print("rocket hit " + (volume.parent() ? volume.parent()->name : volume.name));
}

void AnnouncementLog::print(const std::string& what) const {
  // The time is padded to six characters to keep lines aligned: 3.5 prints as "[  3.50 s]".
  fmt::print("[{:6.2f} s] {}\n", time().time, what);
  // Piped output is usually buffered; flushing shows each line as it happens.
  std::fflush(stdout);
}
