#pragma once
// Billboard particles: sparks, dust, smoke, flames, explosions, jet flames.
// Particles leave the emitter in a cone around its forward (between
// `innerSpreadDegrees` and `spreadDegrees` off it: a thin band of angles makes
// a ring) at `speed`, from a disc of `emitRadius` across the forward, live
// `lifetime` seconds, and go from the start to the end size and colour as they
// age, each along its own ease. They move in the world once emitted, so a
// moving emitter leaves them behind.
//
// A particle faces the camera, turned by its own angle; with `stretch` it lies
// along its velocity instead, as long as the way it travels in `stretch`
// seconds plus its size, and its size across (sparks, tracers). Alpha systems
// are drawn back to front within the system; systems are drawn see-through
// ones first, far to near, then the glowing (additive) ones.

#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/drawable.h"
#include "platform/render/texture.h"

namespace sky {

enum class BlendMode { Alpha, Additive };

// How a value goes from its start to its end over a particle's life: evenly,
// slowly at first (In), quickly at first (Out), or slow at both ends (InOut).
enum class Ease { Linear, In, Out, InOut };
float applyEase(Ease ease, float t);  // t in 0..1

class ParticleSystem : public Drawable {
 public:
  struct Settings {
    float emissionRate = 20.0f;  // particles a second while playing
    float lifetime = 1.0f;       // seconds, > 0
    float speed = 3.0f;
    float spreadDegrees = 20.0f;      // half-angle of the cone around forward; 180 goes every way
    float innerSpreadDegrees = 0.0f;  // particles leave at least this far off forward (0..spread)
    float emitRadius = 0.0f;          // >= 0: particles start anywhere on a disc this wide across forward
    float startSize = 0.5f;
    float endSize = 0.1f;
    glm::vec4 startColour{1.0f, 0.8f, 0.3f, 1.0f};
    glm::vec4 endColour{1.0f, 0.2f, 0.0f, 0.0f};
    glm::vec3 gravity{0.0f};  // world acceleration
    int maxParticles = 500;   // 0..100000; room is made when played, so a change applies on the next play
    bool playOnEnable = true;
    BlendMode blend = BlendMode::Additive;
    std::shared_ptr<Texture> texture{};  // null: a soft round spot

    Ease sizeEase = Ease::Linear;
    Ease colourEase = Ease::Linear;
    float fadeIn = 0.0f;       // 0..1 of the life over which a new particle grows in from clear
    float speedJitter = 0.0f;  // 0..1: a particle's speed is speed times 1 down to 1 - jitter
    float sizeJitter = 0.0f;   // 0..1: and its size the same
    float drag = 0.0f;         // >= 0, per second: how quickly particles lose their speed
    float spinDegrees =
        0.0f;              // the most a particle turns a second, either way; also starts it at a random angle
    float stretch = 0.0f;  // >= 0 seconds of travel a particle is drawn long along its velocity
    int burstOnPlay = 0;   // >= 0 particles emitted at once on every play (a blast, a flash)
    float duration = 0.0f;  // >= 0 seconds of emission after a play; 0 keeps emitting until stopped
    bool followEmitter =
        false;  // particles in flight move along with the emitter (a glow round a moving body)
  };
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float scale = 1.0f;  // of the system's size
    float angle = 0.0f;  // radians, about the line of sight
    float spin = 0.0f;   // radians a second
  };

  ParticleSystem() = default;
  explicit ParticleSystem(Settings settings);

  const Settings& settings() const { return settings_; }
  // A lifetime that is not positive, a particle count outside 0..100000 or a
  // negative radius, drag, stretch, burst or duration is reported and replaced
  // by the default; fractions are clamped to 0..1. Particles in flight stay.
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
  // The length of p's quad along its velocity (its size when not stretched).
  float lengthAt(const Particle& p) const;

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
    float playedFor = 0.0f;
    glm::vec3 emitterAt{0.0f};  // where the emitter was at the last step
    bool playing = false;
    bool seeded = false;
  };
  void reserve();
  void emitOne();

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
