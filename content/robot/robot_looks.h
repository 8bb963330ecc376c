#pragma once
// What the robot is made of: painted armour plates over a dark frame, glowing
// eyes and core, each part's plates gathered into one mesh per material; its
// minigun, rocket pod, spent shells and shield. Made once, shared by every
// robot, statue and wreck.

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

struct RobotLooks {
  RobotLooks();

  std::shared_ptr<sky::Mesh> sphere;
  std::shared_ptr<sky::Mesh> cylinder;
  std::shared_ptr<sky::Material> frame;
  std::shared_ptr<sky::Material> glow;
  std::shared_ptr<sky::Material> gunMetal;
  std::shared_ptr<sky::Material> brass;
  std::shared_ptr<sky::Mesh> shellCase;
  std::shared_ptr<sky::Mesh> shieldPlate;
  std::shared_ptr<sky::Mesh> shieldTrim;
  std::shared_ptr<sky::Mesh> bubble;
  std::shared_ptr<sky::Material> bubbleSkin;
  std::shared_ptr<sky::Material> burnt;
  std::shared_ptr<sky::Mesh> hipsFrame;
  std::shared_ptr<sky::Mesh> hipsArmour;
  std::shared_ptr<sky::Mesh> torsoArmour;
  std::shared_ptr<sky::Mesh> torsoFrame;
  std::shared_ptr<sky::Mesh> headArmour;
  std::shared_ptr<sky::Mesh> headFrame;
  std::shared_ptr<sky::Mesh> visor;
  std::shared_ptr<sky::Mesh> armArmour;
  std::shared_ptr<sky::Mesh> armFrame;
  std::shared_ptr<sky::Mesh> legArmour;
  std::shared_ptr<sky::Mesh> legFrame;
  std::shared_ptr<sky::Mesh> gunHousing;
  std::shared_ptr<sky::Mesh> gunBarrel;
  std::shared_ptr<sky::Mesh> podArmour;
  std::shared_ptr<sky::Mesh> podTubes;
};

const RobotLooks& robotLooks();
