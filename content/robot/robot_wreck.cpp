#include "content/robot/robot_wreck.h"

#include "content/levels/particle_effects.h"
#include "content/robot/robot_body.h"
#include "content/robot/robot_looks.h"
#include "content/scenes/switched_off.h"
#include "platform/render/particle_system.h"

sky::GameObject& buildRobotWreck(sky::Scene& scene) {
  const RobotLooks& looks = robotLooks();
  sky::GameObject& wreck = switchedOff(scene, "RobotWreck");
  // The torso on its back, the head rolled off, a leg and an arm strewn beside it.
  const glm::quat lying = glm::angleAxis(glm::radians(-80.0f), glm::vec3(1, 0, 0));
  const glm::vec3 whole(1.0f);
  robot_parts::shape(scene, wreck, looks.torsoArmour, looks.burnt, {0, 0.3f, 0.1f}, whole, lying);
  robot_parts::shape(scene, wreck, looks.headArmour, looks.burnt, {0.7f, 0.05f, 0.6f}, whole,
                     glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(0, 1, 1))));
  robot_parts::shape(scene, wreck, looks.legArmour, looks.burnt, {-1.0f, 0.15f, -0.7f}, whole,
                     glm::angleAxis(glm::radians(85.0f), glm::vec3(0, 0, 1)));
  robot_parts::shape(scene, wreck, looks.armFrame, looks.frame, {0.8f, 0.12f, -0.9f}, whole,
                     glm::angleAxis(glm::radians(95.0f), glm::normalize(glm::vec3(1, 0, 0.3f))));
  sky::GameObject& sparks = scene.create(kWreckSparks, &wreck);
  sparks.transform().localPosition = {0, 0.6f, 0};
  sparks.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));  // upwards
  sparks.add<sky::ParticleSystem>(level_parts::sparkSpray(45, 4.5f, 50));
  // The blast that left it, and the smoke that goes on rising from it.
  level_parts::explosion(scene, wreck, "Blast", {0, 0.3f, 0}).setActive(true);
  level_parts::smoulder(scene, wreck, "Smoke", {0, 0.5f, 0});
  return wreck;
}
