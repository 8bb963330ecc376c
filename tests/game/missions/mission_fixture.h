/*
 * Gives the mission tests one shared stage: an engine, a stepped clock, a sound manager and a
 * level that stays off until start. A derived fixture calls load with a function that fills the
 * level, sets any last values, then calls start and advance. When a handler raises its hand-over
 * signal, the listener turns it into a line of text with the time, which tests compare as a list.
 * That way a missing, repeated or wrong hand-over shows up in the same comparison.
 */
#pragma once
// A level object on an engine whose clock the test advances, with a listener
// that writes down when each opening hands over to the player.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "audio/sound_manager.h"
#include "missions/accident_handler.h"
#include "missions/ambulance_handler.h"
#include "missions/atmhack_script.h"
#include "missions/beating_innocent_handler.h"
#include "missions/hiest_handler.h"
#include "missions/kidnaped_scene_handler.h"
#include "missions/person_hit_handler.h"
#include "missions/petrol_pump_blast_handler.h"
#include "missions/push_person_roof_top.h"
#include "missions/robot_battle_handler.h"
#include "missions/roof_top_fire_handler.h"
#include "missions/trios_level_handler.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/motion/path_follower.h"
#include "platform/motion/spline_path.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/subscriptions.h"
#include "state/game_constants.h"
#include "tests/support/test_clock.h"

namespace skytest {

class HandOvers : public sky::Component {
 public:
  // In order of arrival, with repeats kept.
  std::vector<std::string> heard;

 protected:
  // The signals belong to the handler classes and not to one handler object, so the listener can
  // subscribe before any level runs. A handler whose signal is not listed here leaves no trace in
  // heard.
  void onEnable() override {
    subscriptions.add<&HandOvers::atm>(atmhack_script::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::fire>(RoofTopFireHandler::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::heist>(HiestHandler::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::push>(PushPerson_RoofTop::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::ambulance>(AmbulanceHandler::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::personHit>(PersonHitHandler::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::kidnapping>(KidnapedSceneHandler::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::accident>(AccidentHandler::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::petrolPump>(petrolPumpBlastHandler::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::battle>(RobotBattleHandler::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::trio>(TriosLevelHandler::ShowLevelObjective, this);
    subscriptions.add<&HandOvers::beating>(BeatingInnocenthandler::ShowLevelObjective, this);
  }
  // Drops the subscriptions when the listener goes off, so the class-wide signals do not go on
  // calling it.
  void onDisable() override { subscriptions.clear(); }

 private:
  void note(const char* who) {
    // The time is the engine's own, not the time since the level came on. It is rounded to tenths
    // and the g format drops a trailing zero, so 9.93 becomes 9.9s and 4.02 becomes 4s.
    heard.push_back(fmt::format("{} {:g}s", who, std::round(time().time * 10) / 10));
  }
  void atm() { note("atm"); }
  void fire() { note("fire"); }
  void heist() { note("heist"); }
  void push() { note("push"); }
  void ambulance() { note("ambulance"); }
  void personHit() { note("person hit"); }
  void kidnapping() { note("kidnapping"); }
  void accident() { note("accident"); }
  void petrolPump() { note("petrol pump"); }
  void battle() { note("battle"); }
  void trio() { note("trio"); }
  void beating() { note("beating"); }
  sky::Subscriptions subscriptions;
};

class MissionFixture : public testing::Test {
 protected:
  MissionFixture() {
    // The game constants are shared by the whole process, so they are reset before and after each
    // test to keep one test from affecting the next.
    GameConstants::reset();
    engine.setPrefs(*prefs);
  }
  ~MissionFixture() override { GameConstants::reset(); }

  // Builds the scene with `build` filling the level object (switched off), then loads it.
  void load(const std::function<void(sky::Scene&, sky::GameObject&)>& build) {
    // The builder is copied into the registered scene, because the engine keeps that function
    // beyond this call.
    engine.registerScene("Mission", [this, build](sky::Scene& s) {
      // The listener stands outside the level, so switching the level off and on does not cut its
      // subscriptions.
      listener = &s.create("Listener").add<HandOvers>();
      buildSoundManager(s);
      level = &s.create("Level");
      // Must come before build: the handler's fields are filled one by one, and it may not wake
      // until they are complete.
      level->setActive(false);
      build(s, *level);
    });
    engine.loadScene("Mission");
  }
  // The level handler's moment: the level object comes on.
  void start() { level->setActive(true); }
  void advance(double seconds) { clock.advance(seconds); }
  // Every track a long tone, so that one started is still playing seconds later.
  void buildSoundManager(sky::Scene& s) {
    sky::GameObject& root = s.create("SoundManager");
    sound = &root.add<SoundManager>();
    // 44100 x 30 samples make half a minute at that rate, longer than the runs in these tests. A
    // sound that has fallen silent was therefore stopped and did not run out.
    auto tone = std::make_shared<sky::AudioClip>("tone", std::vector<int16_t>(size_t{44100} * 30, 1000));
    // Goes through the sound manager's own table and sets each field through its member pointer,
    // so a slot added there gets a source here too. The sources share one clip.
    for (const SoundManager::Slot& slot : SoundManager::kSources)
      sound.get()->*slot.source = &s.create(std::string(slot.field), &root)
                                       .add<sky::AudioSource>(sky::AudioSource::Settings{.clip = tone});
  }
  // The flag is the object's own. Even a child that is on stays inactive in the scene until the
  // level comes on.
  sky::GameObject& child(sky::Scene& s, const char* name, bool on = true) {
    sky::GameObject& o = s.create(name, level.get());
    o.setActive(on);
    return o;
  }

  // A follower on `mover` along a straight 20 m path in the level, not yet moving.
  sky::PathFollower& follower(sky::Scene& s, sky::GameObject& mover) {
    sky::GameObject& route = s.create("Route", level.get());
    s.create("Waypoint", &route);
    s.create("Waypoint", &route).transform().localPosition = {0, 0, 20};
    // Speed and start options keep their defaults, so setting the mover going is left to the
    // handler.
    auto& f = mover.add<sky::PathFollower>();
    f.path = &route.add<sky::SplinePath>();
    return f;
  }

  // The cut-scene tracks now playing, by their sound-manager field names.
  std::vector<std::string> playingTracks() const {
    std::vector<std::string> playing;
    for (const SoundManager::Slot& slot : SoundManager::kSources)
      if (slot.field.starts_with("cutScene") && (sound.get()->*slot.source)->isPlaying())
        playing.emplace_back(slot.field);
    return playing;
  }

  // Declared before the engine, and so destroyed after it, because the engine is handed a
  // reference to these preferences. The clock comes after the engine for the same reason.
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};
  sky::Handle<SoundManager> sound;
  sky::Handle<sky::GameObject> level;
  sky::Handle<HandOvers> listener;
};

}  // namespace skytest
