#pragma once
// Prints what the level set-up announces, so a run without a window shows
// the level starting, and each rocket that strikes an enemy or blows up by one. Listens only while active,
// like every subscriber.

#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/subscriptions.h"
#include "platform/transform.h"

class HomingMissile_Launcher;

class AnnouncementLog : public sky::Component {
 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void levelType(int type);
  void pickUpPosition(sky::Transform& point);
  void enemiesToKill(int count);
  void weapons();
  void startPosition(sky::Transform& point);
  void objectiveText(const std::string& text);
  void rocketHit(sky::GameObject& enemy, HomingMissile_Launcher& rocket);
  void rocketBlast(sky::GameObject& volume);
  void print(const std::string& what) const;

  sky::Subscriptions subscriptions_;
};
