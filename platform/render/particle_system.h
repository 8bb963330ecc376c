#pragma once
// Billboard particles: sparks, dust, explosions, jet flames. Particles leave
// the emitter in a cone around its forward at `speed`, live `lifetime`
// seconds, and blend from the start to the end size and colour as they age.
// They move in the world once emitted, so a moving emitter leaves them behind.

#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/drawable.h"
#include "platform/render/texture.h"

namespace sky {

enum class BlendMode { Alpha, Additive };

class ParticleSystem : public Drawable {
 public:
  struct Settings {
    float emissionRate = 20.0f;  // particles a second while playing
    float lifetime = 1.0f;       // seconds, > 0
    float speed = 3.0f;
    float spreadDegrees = 20.0f;  // half-angle of the cone around forward; 180 goes every way
    float startSize = 0.5f;
    float endSize = 0.1f;
    glm::vec4 startColour{1.0f, 0.8f, 0.3f, 1.0f};
    glm::vec4 endColour{1.0f, 0.2f, 0.0f, 0.0f};
    glm::vec3 gravity{0.0f};  // world acceleration
    int maxParticles = 500;   // 0..100000; room is made when played, so a change applies on the next play
    bool playOnEnable = true;
    BlendMode blend = BlendMode::Additive;
    std::shared_ptr<Texture> texture{};  // null: a soft round spot
  };
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
  };

  ParticleSystem() = default;
  explicit ParticleSystem(Settings settings);

  const Settings& settings() const { return settings_; }
  // A lifetime that is not positive or a particle count outside 0..100000 is
  // reported and replaced by the default. Particles in flight stay.
  void setSettings(Settings settings);

  void play();
  // Stops emitting; with `clear` also removes the particles in flight.
  void stop(bool clear = false);
  // Emits `count` at once, playing or not (an explosion, a spray of sparks).
  void burst(int count);
  bool isPlaying() const { return state_->playing; }
  bool isAlive() const { return state_->playing || !state_->particles.empty(); }

  const std::vector<Particle>& particles() const { return state_->particles; }
  float sizeAt(const Particle& p) const;
  glm::vec4 colourAt(const Particle& p) const;

  // Ages and moves the particles and emits what `dt` owes (the engine calls it every frame).
  void simulate(float dt);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  void listWith(Renderer& renderer) override;

 private:
  struct State {
    std::vector<Particle> particles;
    std::minstd_rand random{12345};
    float emitDebt = 0.0f;
    bool playing = false;
    bool seeded = false;
  };
  void reserve();
  void emitOne();

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
