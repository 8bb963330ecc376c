#pragma once
// A scene with the game's sound manager, heard through OpenAL's own mix with no
// output device: `open` builds it, with whatever else the test puts in it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "audio/sound_manager.h"
#include "content/sounds/game_sounds.h"
#include "content/sounds/sound_rig.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sound_library.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace skytest {

class MixedStreet : public testing::Test {
 protected:
  MixedStreet() {
    sky::AudioDevice::Settings settings;
    settings.mixOnly = true;
    device = std::make_unique<sky::AudioDevice>(settings);
    engine.addService(*device, sky::ServicePhase::Simulation);
    engine.addService(library, sky::ServicePhase::Simulation);
    engine.setPrefs(*prefs);
  }
  // The scene goes before the device it plays on.
  ~MixedStreet() override {
    engine.unloadScene();
    engine.removeService(*device);
  }

  void open(const std::function<void(sky::Scene&)>& more) {
    engine.registerScene("Street", [this, more](sky::Scene& s) {
      manager = buildSoundManager(s).get<SoundManager>();
      more(s);
    });
    engine.loadScene("Street");
  }

  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::SoundLibrary library{gameSounds()};
  std::unique_ptr<sky::AudioDevice> device;
  sky::Engine engine;
  SoundManager* manager = nullptr;
};

}  // namespace skytest
