#pragma once
// The engine services every run of the game has, in the order a frame uses
// them: the player's input, then physics, then sound. Declared before the
// engine, so they outlive every scene the engine loads.

#include "content/input_bindings.h"
#include "platform/audio/audio_device.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"

struct GameServices {
  sky::Input input{gameInputBindings()};
  sky::PhysicsWorld physics;
  sky::AudioDevice audio;

  // A headless run makes no sound.
  explicit GameServices(bool silent) : audio(audioSettings(silent)) {}

  static sky::AudioDevice::Settings audioSettings(bool silent) {
    sky::AudioDevice::Settings settings;
    settings.silent = silent;
    return settings;
  }

  void addTo(sky::Engine& engine) {
    engine.addService(input);
    engine.addService(physics);
    engine.addService(audio);
  }
};
