#pragma once
// Billboard particles: sparks, dust, explosions, jet flames. Particles leave
// the emitter in a cone around its forward at `speed`, live `lifetime`
// seconds, and blend from the start to the end size and colour as they age.
// They move in the world once emitted, so a moving emitter leaves them behind.

#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/render/render_registration.h"
#include "platform/render/texture.h"

namespace sky {

enum class BlendMode { Alpha, Additive };

class ParticleSystem : public Component {
 public:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
  };

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  float emissionRate = 20.0f;  // particles a second while playing
  float lifetime = 1.0f;       // seconds
  float speed = 3.0f;
  float spreadDegrees = 20.0f;  // half-angle of the cone around forward; 180 goes every way
  float startSize = 0.5f;
  float endSize = 0.1f;
  glm::vec4 startColour{1.0f, 0.8f, 0.3f, 1.0f};
  glm::vec4 endColour{1.0f, 0.2f, 0.0f, 0.0f};
  glm::vec3 gravity{0.0f};  // world acceleration
  int maxParticles = 500;   // room is made when first played; later changes apply on the next play
  bool playOnEnable = true;
  BlendMode blend = BlendMode::Additive;
  std::shared_ptr<Texture> texture;  // null: a soft round spot

  void play();
  // Stops emitting; with `clear` also removes the particles in flight.
  void stop(bool clear = false);
  // Emits `count` at once, playing or not (an explosion, a spray of sparks).
  void burst(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }

  const std::vector<Particle>& particles() const { return particles_; }
  float sizeAt(const Particle& p) const;
  glm::vec4 colourAt(const Particle& p) const;

  // Ages and moves the particles and emits what `dt` owes (the engine calls it every frame).
  void simulate(float dt);

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  template <class T>
  friend class RenderList;
  void reserve();
  void emitOne();

  RenderRegistration registration_;
  std::vector<Particle> particles_;
  std::minstd_rand random_{12345};
  float emitDebt_ = 0.0f;
  bool playing_ = false;
  bool seeded_ = false;
};

}  // namespace sky
