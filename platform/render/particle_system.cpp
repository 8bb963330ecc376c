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

ParticleSystem::ParticleSystem(Settings settings) { setSettings(std::move(settings)); }

void ParticleSystem::setSettings(Settings s) {
  const Settings defaults;
  if (!(s.lifetime > 0.0f)) {
    log::warn("ParticleSystem: lifetime {} is not positive, using {}", s.lifetime, defaults.lifetime);
    s.lifetime = defaults.lifetime;
  }
  if (s.maxParticles < 0 || s.maxParticles > kParticleLimit) {
    log::warn("ParticleSystem: maxParticles {} is outside 0..{}, using {}", s.maxParticles, kParticleLimit,
              defaults.maxParticles);
    s.maxParticles = defaults.maxParticles;
  }
  settings_ = std::move(s);
}

void ParticleSystem::onEnable() {
  if (!state_->seeded) {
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
  // A direction inside the cone: uniform over the cap of the unit sphere.
  const float spread = glm::radians(std::clamp(settings_.spreadDegrees, 0.0f, 180.0f));
  const float cosTheta = 1.0f - unit(state_->random) * (1.0f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = unit(state_->random) * glm::two_pi<float>();
  const glm::vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
  const Transform& t = transform();
  state_->particles.push_back(
      {t.position(), t.rotation() * local * settings_.speed, 0.0f, settings_.lifetime});
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  std::vector<Particle>& particles = state_->particles;
  for (size_t i = 0; i < particles.size();) {
    Particle& p = particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles.back();
      particles.pop_back();
      continue;
    }
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!state_->playing || settings_.emissionRate <= 0.0f) return;
  state_->emitDebt += settings_.emissionRate * dt;
  while (state_->emitDebt >= 1.0f) {
    state_->emitDebt -= 1.0f;
    if (particles.size() < size_t(settings_.maxParticles)) emitOne();
  }
}

float ParticleSystem::sizeAt(const Particle& p) const {
  return glm::mix(settings_.startSize, settings_.endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

glm::vec4 ParticleSystem::colourAt(const Particle& p) const {
  return glm::mix(settings_.startColour, settings_.endColour, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

}  // namespace sky
