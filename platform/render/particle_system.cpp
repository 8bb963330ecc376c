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

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      emissionRate(other.emissionRate),
      lifetime(other.lifetime),
      speed(other.speed),
      spreadDegrees(other.spreadDegrees),
      startSize(other.startSize),
      endSize(other.endSize),
      startColour(other.startColour),
      endColour(other.endColour),
      gravity(other.gravity),
      maxParticles(other.maxParticles),
      playOnEnable(other.playOnEnable),
      blend(other.blend),
      texture(other.texture) {}

ParticleSystem::~ParticleSystem() {
  if (registration_.renderer) registration_.renderer->remove(*this);
}

void ParticleSystem::onEnable() {
  if (!seeded_) {
    random_.seed(static_cast<std::minstd_rand::result_type>(engine().random()() % 2147483646u + 1));
    seeded_ = true;
  }
  if (Renderer* r = engine().service<Renderer>()) r->add(*this);
  if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
  if (registration_.renderer) registration_.renderer->remove(*this);
  stop(true);
}

void ParticleSystem::onUpdate() { simulate(static_cast<float>(time().deltaTime)); }

void ParticleSystem::reserve() {
  if (maxParticles < 0 || maxParticles > kParticleLimit) {
    log::warn("ParticleSystem on '{}': maxParticles {} is outside 0..{}, using 500", gameObject().name,
              maxParticles, kParticleLimit);
    maxParticles = 500;
  }
  particles_.reserve(size_t(maxParticles));
}

void ParticleSystem::play() {
  reserve();
  playing_ = true;
}

void ParticleSystem::stop(bool clear) {
  playing_ = false;
  emitDebt_ = 0;
  if (clear) particles_.clear();
}

void ParticleSystem::burst(int count) {
  reserve();
  for (int i = 0; i < count && particles_.size() < size_t(maxParticles); ++i) emitOne();
}

void ParticleSystem::emitOne() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // A direction inside the cone: uniform over the cap of the unit sphere.
  const float spread = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
  const float cosTheta = 1.0f - unit(random_) * (1.0f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = unit(random_) * glm::two_pi<float>();
  const glm::vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  const Transform& t = transform();
  const float life = lifetime > 0.0f ? lifetime : 0.01f;
  particles_.push_back({t.position(), t.rotation() * local * speed, 0.0f, life});
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_ || emissionRate <= 0.0f) return;
  emitDebt_ += emissionRate * dt;
  while (emitDebt_ >= 1.0f) {
    emitDebt_ -= 1.0f;
    if (particles_.size() < size_t(maxParticles)) emitOne();
  }
}

float ParticleSystem::sizeAt(const Particle& p) const {
  return glm::mix(startSize, endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

glm::vec4 ParticleSystem::colourAt(const Particle& p) const {
  return glm::mix(startColour, endColour, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

}  // namespace sky
