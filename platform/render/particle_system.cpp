/*
 * Simulates the particles of one emitter and works out how each should look when drawn. Settings
 * are checked on their way in, so the later steps can divide by the lifetime and size the vector
 * without checks of their own. Each frame onUpdate hands the frame time to simulate, which ages,
 * moves and drops particles and then emits new ones through emitOne, as burst also does. Size,
 * colour and length are derived from a particle's age and the current settings, so a change of
 * those shows on particles already in flight.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/renderer.h"
#include "platform/transform.h"

namespace sky {
namespace {

constexpr int kParticleLimit = 100000;

// Replaces a negative `value` by its default, saying so.
void notNegative(float& value, float fallback, const char* name) {
  // NaN fails this comparison, so it is replaced as well.
  if (value >= 0.0f) return;
  log::warn("ParticleSystem: {} {} is negative, using {}", name, value, fallback);
  value = fallback;
}

// std::clamp would hand a NaN straight back, so it is turned into 0 first.
float unitClamped(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// At t = 0.5, In gives 0.25, Out 0.75, and InOut and Linear 0.5. Each ease maps 0 to 0 and 1 to 1,
// so the start and end values are met exactly.
float applyEase(Ease ease, float t) {
  t = unitClamped(t);
  switch (ease) {
    case Ease::In: return t * t;
    case Ease::Out: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOut: return t * t * (3.0f - 2.0f * t);
    case Ease::Linear: break;
  }
  return t;
}

ParticleSystem::ParticleSystem(Settings settings) { setSettings(std::move(settings)); }

void ParticleSystem::setSettings(Settings s) {
  const Settings defaults;
  // Negated so that NaN is caught too; sizeAt and colourAt divide by the lifetime.
  if (!(s.lifetime > 0.0f)) {
    log::warn("ParticleSystem: lifetime {} is not positive, using {}", s.lifetime, defaults.lifetime);
    s.lifetime = defaults.lifetime;
  }
  if (s.maxParticles < 0 || s.maxParticles > kParticleLimit) {
    log::warn("ParticleSystem: maxParticles {} is outside 0..{}, using {}", s.maxParticles, kParticleLimit,
              defaults.maxParticles);
    s.maxParticles = defaults.maxParticles;
  }
  notNegative(s.emitRadius, defaults.emitRadius, "emitRadius");
  notNegative(s.drag, defaults.drag, "drag");
  notNegative(s.stretch, defaults.stretch, "stretch");
  notNegative(s.duration, defaults.duration, "duration");
  if (s.burstOnPlay < 0) {
    log::warn("ParticleSystem: burstOnPlay {} is negative, using {}", s.burstOnPlay, defaults.burstOnPlay);
    s.burstOnPlay = defaults.burstOnPlay;
  }
  s.fadeIn = unitClamped(s.fadeIn);
  s.speedJitter = unitClamped(s.speedJitter);
  s.sizeJitter = unitClamped(s.sizeJitter);
  // The upper bound is kept at 0 or more because std::clamp needs its bounds in order.
  s.innerSpreadDegrees = std::clamp(s.innerSpreadDegrees, 0.0f, std::max(s.spreadDegrees, 0.0f));
  settings_ = std::move(s);
}

void ParticleSystem::onEnable() {
  // Without this, a followEmitter system moved while disabled would carry its first particles by
  // that whole distance in the next simulate.
  state_->emitterAt = transform().position();
  if (!state_->seeded) {
    // minstd_rand needs a state in 1..2147483646: the remainder is 0..2147483645, and adding 1
    // shifts it into that range.
    state_->random.seed(static_cast<std::minstd_rand::result_type>(engine().random()() % 2147483646u + 1));
    state_->seeded = true;
  }
  Drawable::onEnable();
  if (settings_.playOnEnable) play();
}

void ParticleSystem::onDisable() {
  Drawable::onDisable();
  stop(true);
}

void ParticleSystem::onUpdate() { simulate(static_cast<float>(time().deltaTime)); }

void ParticleSystem::listWith(Renderer& renderer) { renderer.add(*this); }

void ParticleSystem::reserve() { state_->particles.reserve(size_t(settings_.maxParticles)); }

void ParticleSystem::play() {
  reserve();
  state_->playing = true;
  state_->playedFor = 0;
  burst(settings_.burstOnPlay);
}

void ParticleSystem::stop(bool clear) {
  state_->playing = false;
  state_->emitDebt = 0;
  if (clear) state_->particles.clear();
}

void ParticleSystem::burst(int count) {
  reserve();
  for (int i = 0; i < count && state_->particles.size() < size_t(settings_.maxParticles); ++i) emitOne();
}

void ParticleSystem::emitOne() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto& random = state_->random;
  const Settings& s = settings_;
  // A direction inside the cone (or the band between the inner and outer
  // angles): uniform over that part of the unit sphere.
  const float spread = glm::radians(std::clamp(s.spreadDegrees, 0.0f, 180.0f));
  const float inner = glm::radians(std::clamp(s.innerSpreadDegrees, 0.0f, 180.0f));
  const float cosInner = std::cos(inner);
  // Equal steps of the cosine cover equal areas of a sphere, so the cosine is drawn evenly, not
  // the angle. With inner 0 and spread 180 it runs from 1 down to -1: every direction.
  const float cosTheta = cosInner - unit(random) * (cosInner - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = unit(random) * glm::two_pi<float>();
  const glm::vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  glm::vec3 offset(0.0f);
  if (s.emitRadius > 0.0f) {
    // The square root spreads the points evenly over the disc: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the area.
    const float r = s.emitRadius * std::sqrt(unit(random)), a = unit(random) * glm::two_pi<float>();
    offset = {r * std::cos(a), r * std::sin(a), 0.0f};
  }
  const Transform& t = transform();
  const float speed = s.speed * (1.0f - s.speedJitter * unit(random));
  Particle p{t.position() + t.rotation() * offset, t.rotation() * local * speed, 0.0f, s.lifetime};
  p.scale = 1.0f - s.sizeJitter * unit(random);
  if (s.spinDegrees != 0.0f) {
    p.angle = unit(random) * glm::two_pi<float>();
    p.spin = glm::radians(s.spinDegrees) * (unit(random) * 2.0f - 1.0f);
  }
  state_->particles.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (!(dt > 0.0f)) dt = 0.0f;
  std::vector<Particle>& particles = state_->particles;
  const glm::vec3 emitterAt = transform().position();
  const glm::vec3 carried = settings_.followEmitter ? emitterAt - state_->emitterAt : glm::vec3(0.0f);
  state_->emitterAt = emitterAt;
  // Exponential decay makes drag independent of the frame rate: two steps of dt / 2 slow a
  // particle as much as one of dt.
  const float keep = settings_.drag > 0.0f ? std::exp(-settings_.drag * dt) : 1.0f;
  for (size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so removal is cheap but order is not kept; i stays put to
      // visit the one moved in.
      p = particles.back();
      particles.pop_back();
      continue;
    }
    p.velocity = (p.velocity + settings_.gravity * dt) * keep;
    p.position += p.velocity * dt + carried;
    p.angle += p.spin * dt;
    ++i;
  }
  if (!state_->playing) return;
  state_->playedFor += dt;
  if (settings_.duration > 0.0f && state_->playedFor >= settings_.duration) {
    stop();
    return;
  }
  if (settings_.emissionRate <= 0.0f) return;
  // Fractions carry over between frames: at 20 a second and 0.016 s steps the debt grows by 0.32,
  // so the fourth step reaches 1.28, emits one and keeps 0.28.
  state_->emitDebt += settings_.emissionRate * dt;
  while (state_->emitDebt >= 1.0f) {
    state_->emitDebt -= 1.0f;
    // The debt is paid even when the system is full, so no backlog bursts out once room appears.
    if (particles.size() < size_t(settings_.maxParticles)) emitOne();
  }
}

float ParticleSystem::sizeAt(const Particle& p) const {
  const float t = applyEase(settings_.sizeEase, p.age / p.lifetime);
  return glm::mix(settings_.startSize, settings_.endSize, t) * p.scale;
}

glm::vec4 ParticleSystem::colourAt(const Particle& p) const {
  const float life = unitClamped(p.age / p.lifetime);
  glm::vec4 c = glm::mix(settings_.startColour, settings_.endColour, applyEase(settings_.colourEase, life));
  // With fadeIn 0.2, a particle at 0.05 of its life has a quarter of its eased alpha.
  if (settings_.fadeIn > 0.0f && life < settings_.fadeIn) c.a *= life / settings_.fadeIn;
  return c;
}

float ParticleSystem::lengthAt(const Particle& p) const {
  // At size 0.1, stretch 0.05 and speed 10 this gives 0.1 + 0.5 = 0.6.
  return sizeAt(p) + settings_.stretch * glm::length(p.velocity);
}

}  // namespace sky
