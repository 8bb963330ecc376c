/*
 * Draws the scene's meshes in instanced batches, with the sun's shadow map made first. Each frame
 * prepare() sorts the renderers into four lists (opaque, see-through, moving casters, settled
 * casters) and writes them one after another into a single instance buffer. The draw steps find
 * their instances by position in that buffer, so the order and sizes of the lists must not change
 * between upload and drawing. Shadows of settled casters, the city, are kept from frame to frame
 * and redrawn only when that set or the shadow box changes. build() comes first, then prepare(),
 * drawOpaque() and drawSeeThrough() every frame.
 */
#include "platform/render/mesh_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log.h"
#include "platform/render/directional_light.h"
#include "platform/render/frame_view.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/transform.h"

namespace sky {
namespace {

// upload() writes this layout and bindInstances() reads it as five groups of four floats, so a
// change here must reach both.
constexpr int kInstanceFloats = 20;  // a 4 x 4 pose and a colour

// Casters smaller than a person's sphere beyond this far leave a shadow of a
// few texels that nobody sees; they are left out of the map. Nor do they join
// the kept city: small things (shells, props) come, settle and go all the time.
constexpr float kSmallCasterRadius = 1.2f;
constexpr float kSmallCasterReach = 40.0f;

// Shadows fade out over the last fifth of their distance, so their end never shows.
constexpr float kShadowFadeStart = 0.8f;

// The shadow box is this share of the shadow distance wider than it needs,
// so the eye can fly that far before the city's part is drawn again.
constexpr float kShadowBoxMargin = 0.25f;

// Frames a renderer's pose must hold before its shadow joins the kept city:
// what a scene places in its first moments is still being put down.
constexpr int kSettleFrames = 30;

// Mixes the bits of a value so that sums of several tell sets apart.
uint64_t scramble(uint64_t x) {
  // Each step can be undone, so different inputs give different results; 0 stays 0.
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace

// The white texture stands in where a material or its texture is missing, so the colour shows
// unchanged.
MeshPass::MeshPass() : white_(Texture::solid(glm::vec4(1.0f))) {}
MeshPass::~MeshPass() = default;

int MeshPass::shadowMapSize(const RenderQuality& quality) {
  // Keeps odd settings usable: 100 becomes 256 and 8192 becomes 4096.
  return std::clamp(quality.shadowMapSize, 256, 4096);
}

MeshFeatures MeshPass::featuresFor(const RenderQuality& quality, bool sunlit, bool shadows) {
  MeshFeatures f;
  f.shadows = shadows;
  // Soft edges come from the hardware's 2 x 2 filter; a finer map needs more
  // looks to blur its edge as wide (a software rasteriser pays for each).
  const int mapSize = shadowMapSize(quality);
  // With soft shadows a 1024 map takes one look, 2048 takes four and 4096 takes nine; hard shadows
  // take one at any size.
  f.shadowTaps = !quality.softShadows ? 1 : mapSize >= 4096 ? 9 : mapSize >= 2048 ? 4 : 1;
  f.specular = quality.specular && sunlit;
  f.linearLighting = quality.linearLighting;
  f.ambientOcclusion = quality.ambientOcclusion && sunlit;
  return f;
}

// Fails only when the plain shader cannot be built either, and then no instance buffer is made.
bool MeshPass::build(const RenderQuality& quality) {
  // The program a sunlit scene draws with first; a failure there falls back to plain lighting.
  if (!shaderFor(featuresFor(quality, true, quality.shadows))) return false;
  glGenBuffers(1, &instanceVbo_);
  return true;
}

void MeshPass::release() {
  for (auto& [key, shader] : shaders_) shader.release();
  shaders_.clear();
  // Forgetting the failures lets a later build() try each shader again.
  failed_.clear();
  shadowPass_.release();
  glDeleteBuffers(1, &instanceVbo_);
  instanceVbo_ = 0;
  // The next upload() must see no capacity, or it would write into storage that is gone.
  instanceCapacity_ = 0;
}

// Builds a shader the first time its features are asked for and keeps it by key. A failure is
// remembered, so it costs one compile and one warning rather than one every frame, and the plain
// shader takes over. Null means that the plain one failed too; the recursion goes one level deep
// at most.
MeshShader* MeshPass::shaderFor(const MeshFeatures& features) {
  const int key = features.key();
  if (auto found = shaders_.find(key); found != shaders_.end()) return &found->second;
  if (!failed_[key]) {
    MeshShader shader;
    if (shader.build(features)) return &(shaders_[key] = shader);
    failed_[key] = true;
    if (key != MeshFeatures{}.key()) log::warn("Renderer: drawing with plain lighting instead");
  }
  if (key == MeshFeatures{}.key()) return nullptr;
  return shaderFor(MeshFeatures{});
}

// The order matters: the shadow box must be settled before gather() tests casters against it, and
// the instances uploaded before the shadow map is drawn from them.
void MeshPass::prepare(const std::vector<MeshRenderer*>& renderers, const DirectionalLight* sun,
                       const FrameView& view, const RenderQuality& quality, GpuCache& gpu,
                       Renderer::Stats& stats) {
  viewProjection_ = view.viewProjection;
  eye_ = view.eye;
  sun_ = {};
  if (sun) {
    // Colours are sRGB like every colour of the game; in linear light they
    // are squared in, as the shader does with textures, and the intensity
    // scales the amount of light.
    const DirectionalLight::Settings& s = sun->settings();
    // Squaring approximates the step from sRGB to linear light: 0.5 becomes 0.25.
    const auto light = [&](glm::vec3 c) { return quality.linearLighting ? c * c : c; };
    // The direction is turned round to point against the sun's forward, towards the light.
    sun_ = {-glm::normalize(sun->transform().forward()), light(s.colour) * s.intensity, light(s.ambient),
            s.shadowStrength, s.shadowDistance};
  }
  const int mapSize = shadowMapSize(quality);
  bool shadows = quality.shadows && sun && sun->settings().castsShadows && sun->settings().intensity > 0.0f &&
                 sun_.shadowStrength > 0.0f;
  // ensure() can still refuse the map, so the shader features are chosen after it and match what
  // is really there.
  if (shadows) shadows = shadowPass_.ensure(mapSize, quality.softShadows);
  features_ = featuresFor(quality, sun != nullptr, shadows);
  if (shadows && (!shadowPass_.hasCity() || !shadowBox_.covers(view, sun_.direction, sun_.shadowDistance))) {
    shadowBox_ = ShadowBox::fit(view, sun_.direction, sun_.shadowDistance, mapSize, kShadowBoxMargin);
    // The kept city was drawn through the old box, so it no longer fits the new one even if the
    // same casters stand in it.
    cityStale_ = true;
  }

  const uint64_t city = gather(renderers, view, shadows, gpu);
  stats.meshesDrawn = static_cast<int>(opaque_.size() + seeThrough_.size());
  const bool redrawCity = shadows && (cityStale_ || city != citySignature_);
  // When the kept city is reused its casters need no instances, so they are dropped before the
  // upload.
  if (!redrawCity) cityCasters_.clear();
  // With nothing in view no surface can show a shadow. The signature and stale flag stay
  // untouched, so a redraw that was due now still happens on the next frame that draws.
  if (opaque_.empty() && seeThrough_.empty()) return;
  upload();
  if (shadows) drawShadowMap(redrawCity, stats);
  if (!redrawCity) return;
  // Noted only once the city is really in the map, so that skipped frames cannot mark it as done.
  citySignature_ = city;
  cityStale_ = false;
}

// Makes one pass over the renderers, filling the lists to draw and, with `casters`, the two lists
// of shadow casters. One mesh can be in both a drawing list and a caster list. Returns a
// fingerprint of the settled casters, which prepare() compares with that of the city last drawn.
uint64_t MeshPass::gather(const std::vector<MeshRenderer*>& renderers, const FrameView& view, bool casters,
                          GpuCache& gpu) {
  opaque_.clear();
  seeThrough_.clear();
  movers_.clear();
  cityCasters_.clear();
  // Starts inside out, lowest corner at 1 and highest at -1, so the first mover sets the area.
  moversArea_ = {1.0f, 1.0f, -1.0f, -1.0f};
  uint64_t city = 0;
  for (MeshRenderer* r : renderers) {
    const std::shared_ptr<Mesh>& mesh = r->mesh();
    if (!mesh || mesh->indices().empty()) continue;
    // Fetched before any culling, because the bounds used for it come with the GL copy.
    GpuMesh& g = gpu.mesh(mesh);
    const glm::mat4 model = r->transform().localToWorld();
    // The longest axis keeps the sphere round the mesh under uneven scaling: a scale of 1, 3, 2
    // triples the radius.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const glm::vec3 centre = glm::vec3(model * glm::vec4(g.centre, 1.0f));
    const float radius = g.radius * scale;
    const float reach = r->settings().drawDistance;
    const glm::vec3 offset = centre - view.eye;
    const float distance2 = glm::dot(offset, offset);
    // The limit is measured to the sphere's near side: a reach of 100 and a radius of 5 keep the
    // mesh until its centre is 105 away. A reach of 0 or less sets no limit.
    const bool inView = view.frustum.touchesSphere(centre, radius) &&
                        (reach <= 0.0f || distance2 <= (reach + radius) * (reach + radius));
    const Material* m = r->material().get();
    const Material::Blend blend = m ? m->blend : Material::Blend::Opaque;
    const bool unlit = m && (m->unlit || blend == Material::Blend::Additive);
    // Glass and glowing or unlit surfaces throw no shadow.
    const bool casts = casters && r->settings().castsShadows && blend == Material::Blend::Opaque && !unlit;
    // A caster outside the view stays, since its shadow may fall inside it.
    if (!inView && !casts) continue;
    const Texture* t = m && m->mainTexture() ? m->mainTexture().get() : white_.get();
    // The second distance is a placeholder for opaque items; sortOpaque() replaces it with that of
    // their whole call.
    const Item item{&g,        t,         m,    blend, unlit, m ? std::clamp(m->shininess, 0.0f, 1.0f) : 0.0f,
                    distance2, distance2, model};
    if (inView) (blend == Material::Blend::Opaque ? opaque_ : seeThrough_).push_back(item);
    if (!casts) continue;
    MeshRenderer::Stillness& still = *r->stillness_;
    // A negative count means there is no pose to compare yet, so the current one is just recorded.
    // This runs before the box test, so casters outside the box settle too.
    if (still.stillFrames >= 0 && model == still.pose) {
      still.stillFrames = std::min(still.stillFrames + 1, kSettleFrames);
    } else {
      // Something that settled and then moved is marked and kept among the movers from then on.
      // Otherwise each stop and start would redraw the city twice.
      if (still.stillFrames >= kSettleFrames) still.moves = true;
      still.stillFrames = 0;
      still.pose = model;
    }
    if (!shadowBox_.bounds.touchesSphere(centre, radius)) continue;
    const bool small = radius < kSmallCasterRadius;
    // Large casters join the city once their pose has held for 30 frames. The fingerprint is a
    // sum, so the order of the renderers does not matter, while a renderer given another mesh
    // changes it.
    if (!small && !still.moves && still.stillFrames >= kSettleFrames) {
      // The city's fingerprint: which renderers, with which meshes, stand in the box.
      city += scramble(reinterpret_cast<uintptr_t>(r) ^ scramble(reinterpret_cast<uintptr_t>(mesh.get())));
      cityCasters_.push_back(item);
    } else if (!small || distance2 <= kSmallCasterReach * kSmallCasterReach) {
      movers_.push_back(item);
      // The box is a square 2 * radius wide, so a sphere spans radius / box.radius of its clip space.
      const glm::vec2 at = glm::vec2(shadowBox_.lightViewProjection * glm::vec4(centre, 1.0f));
      const float span = radius / shadowBox_.radius;
      // Grows the area to take in this caster: centred on 0.2 with a span of 0.04, it reaches from
      // 0.16 to 0.24.
      moversArea_ = glm::vec4(glm::min(glm::vec2(moversArea_), at - span),
                              glm::max(glm::vec2(moversArea_.z, moversArea_.w), at + span));
    }
  }
  sortOpaque();
  // Far to near, so each shows over what is behind it.
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                   [](const Item& a, const Item& b) { return a.distance2 > b.distance2; });
  const auto byMesh = [](const Item& a, const Item& b) { return a.mesh < b.mesh; };
  // Shadow batches break only where the mesh changes, so sorting by mesh alone gives the fewest
  // calls.
  std::sort(movers_.begin(), movers_.end(), byMesh);
  std::sort(cityCasters_.begin(), cityCasters_.end(), byMesh);
  return scramble(city ^ cityCasters_.size());
}

// Compares what drawBatches() sets once per call. Pose and colour are left out because each
// instance carries its own, so differently coloured copies share a call.
bool MeshPass::sameCall(const Item& a, const Item& b) {
  return a.mesh == b.mesh && a.texture == b.texture && a.unlit == b.unlit && a.shininess == b.shininess &&
         a.blend == b.blend;
}

// Groups items into calls, then orders the calls near to far so the depth test can reject hidden
// pixels early. With mesh A at squared distances 5 and 50 and mesh B at 20, the order is A5, A50,
// B20: A stays one call, placed by its nearest item.
void MeshPass::sortOpaque() {
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.unlit != b.unlit) return a.unlit < b.unlit;
    if (a.shininess != b.shininess) return a.shininess < b.shininess;
    return a.distance2 < b.distance2;
  });
  for (size_t first = 0; first < opaque_.size();) {
    size_t last = first + 1;
    while (last < opaque_.size() && sameCall(opaque_[first], opaque_[last])) ++last;
    // The first sort put the nearest item of each run first, so its distance speaks for the call.
    for (size_t i = first; i < last; ++i) opaque_[i].callDistance2 = opaque_[first].distance2;
    first = last;
  }
  // Stable: calls at the same distance stay whole.
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const Item& a, const Item& b) { return a.callDistance2 < b.callDistance2; });
}

// The order of the lists here fixes the offsets passed to drawBatches(): opaque from 0, then
// see-through, movers and city casters.
void MeshPass::upload() {
  instanceData_.resize((opaque_.size() + seeThrough_.size() + movers_.size() + cityCasters_.size()) *
                       kInstanceFloats);
  float* out = instanceData_.data();
  for (const std::vector<Item>* items : {&opaque_, &seeThrough_, &movers_, &cityCasters_})
    for (const Item& item : *items) {
      const float* pose = glm::value_ptr(item.model);
      std::copy(pose, pose + 16, out);
      const glm::vec4 colour = item.material ? item.material->colour : glm::vec4(1.0f);
      out[16] = colour.r;
      out[17] = colour.g;
      out[18] = colour.b;
      out[19] = colour.a;
      out += kInstanceFloats;
    }
  const auto bytes = static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float));
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (bytes > instanceCapacity_) {
    // Half as much again is reserved, so a slowly growing scene does not reallocate every frame:
    // 8000 bytes reserve 12000.
    instanceCapacity_ = bytes * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());
}

// Moves the instance attributes to the batch's first instance, because OpenGL 3.3 has no draw call
// that takes a starting instance. Instance 10 begins at byte 800, its second group of floats at
// 816. The buffer must be bound first, since each attribute pointer remembers the buffer bound at
// that moment.
void MeshPass::bindInstances(const GpuMesh& mesh, size_t firstInstance) {
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = firstInstance * kInstanceFloats * sizeof(float);
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  for (GLuint a = 0; a < 5; ++a)
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + size_t{a} * 4 * sizeof(float)));
}

// Turns each run of matching neighbours into one instanced call, so the lists must arrive sorted.
// `base` is where the list starts in the instance buffer. Without a shader it draws casters for
// the shadow map: only the mesh matters, and no texture or material value is set.
void MeshPass::drawBatches(const std::vector<Item>& items, size_t base, MeshShader* shader, GpuCache* gpu,
                           Renderer::Stats& stats) {
  for (size_t first = 0; first < items.size();) {
    const Item& head = items[first];
    size_t last = first + 1;
    if (shader)
      while (last < items.size() && sameCall(head, items[last])) ++last;
    else
      while (last < items.size() && items[last].mesh == head.mesh) ++last;
    if (shader && gpu) {
      const Material* m = head.material;
      glBindTexture(GL_TEXTURE_2D, gpu->texture(m && m->mainTexture() ? m->mainTexture() : white_));
      glUniform1f(shader->unlit, head.unlit ? 1.0f : 0.0f);
      glUniform1f(shader->shininess, head.shininess);
      // Opaque batches leave the blend function alone; drawSeeThrough() is what switches blending
      // on.
      if (head.blend == Material::Blend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      if (head.blend == Material::Blend::Alpha) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    bindInstances(*head.mesh, base + first);
    const auto count = static_cast<GLsizei>(last - first);
    glDrawElementsInstanced(GL_TRIANGLES, head.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    // Shadow calls count here as well as in their own total.
    ++stats.drawCalls;
    (shader ? stats.triangles : stats.shadowTriangles) += int64_t(head.mesh->indexCount / 3) * count;
    if (!shader) ++stats.shadowDrawCalls;
    first = last;
  }
}

// Draws the city only when asked, but the movers every time, even when there are none.
void MeshPass::drawShadowMap(bool redrawCity, Renderer::Stats& stats) {
  const size_t movers = opaque_.size() + seeThrough_.size();
  if (redrawCity) {
    // The counter runs on across passes, so the city's share is the difference.
    const int before = stats.shadowDrawCalls;
    shadowPass_.beginCity(shadowBox_);
    drawBatches(cityCasters_, movers + movers_.size(), nullptr, nullptr, stats);
    shadowPass_.end();
    stats.cityShadowDrawCalls = stats.shadowDrawCalls - before;
  }
  shadowPass_.beginMovers(shadowBox_, moversArea_);
  drawBatches(movers_, movers, nullptr, nullptr, stats);
  shadowPass_.end();
}

// Sets what stays the same for a whole pass; drawBatches() adds the values that differ per batch.
void MeshPass::useShader(MeshShader& shader, const Renderer::Fog& fog, bool opaque) {
  glUseProgram(shader.program);
  glUniformMatrix4fv(shader.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform3fv(shader.eye, 1, glm::value_ptr(eye_));
  glUniform1i(shader.texture, 0);
  glUniform3fv(shader.lightDirection, 1, glm::value_ptr(sun_.direction));
  // The fourth value carries the shadow strength along with the colour.
  glUniform4f(shader.lightColour, sun_.colour.r, sun_.colour.g, sun_.colour.b, sun_.shadowStrength);
  glUniform3fv(shader.ambient, 1, glm::value_ptr(sun_.ambient));
  glUniform3fv(shader.fogColour, 1, glm::value_ptr(fog.colour));
  glUniform3f(shader.fogRange, fog.start, fog.end, fog.enabled ? 1.0f : 0.0f);
  glUniform1f(shader.opaque, opaque ? 1.0f : 0.0f);
  // A negative location means this shader takes no shadow map, so none is bound.
  if (shader.shadowMap >= 0) {
    // Map clip space (-1..1) to its texture coordinates and depth (0..1).
    const glm::mat4 toTexture = glm::mat4(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1);
    const glm::mat4 shadowMatrix = toTexture * shadowBox_.lightViewProjection;
    const float fadeStart = kShadowFadeStart * sun_.shadowDistance;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowPass_.depthTexture());
    // Unit 0 is made active again because drawBatches() binds its textures to whichever unit is
    // active.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(shader.shadowMap, 1);
    glUniformMatrix4fv(shader.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    // The last two values describe the fade: at a distance of 100 it starts at 80 and the factor
    // is 1 / 20. The lower bound avoids dividing by zero when the distance is 0.
    glUniform4f(shader.shadowShape, shadowBox_.texel * 1.5f, 1.0f / float(shadowPass_.mapSize()), fadeStart,
                1.0f / std::max(sun_.shadowDistance - fadeStart, 1e-3f));
  }
}

void MeshPass::drawOpaque(const Renderer::Fog& fog, GpuCache& gpu, Renderer::Stats& stats) {
  if (opaque_.empty()) return;
  MeshShader* shader = shaderFor(features_);
  if (!shader) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise round their outward side; the flip into GL's
  // right-handed eye space shows that side clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  useShader(*shader, fog, true);
  glActiveTexture(GL_TEXTURE0);
  drawBatches(opaque_, 0, shader, &gpu, stats);
  // Frees unit 1, so the map is not still bound there for reading when it is next drawn into.
  if (shader->shadowMap >= 0) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  }
}

// Must follow drawOpaque(): it tests against the depth left there, so solid things hide what lies
// behind them.
void MeshPass::drawSeeThrough(const Renderer::Fog& fog, GpuCache& gpu, Renderer::Stats& stats) {
  if (seeThrough_.empty()) return;
  MeshFeatures features = features_;
  // These surfaces receive no shadows, so they use a variant of the shader without the map.
  features.shadows = false;
  MeshShader* shader = shaderFor(features);
  if (!shader) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Writing no depth lets surfaces further forward blend over these; the far-to-near order does
  // the rest.
  glDepthMask(GL_FALSE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glEnable(GL_BLEND);
  useShader(*shader, fog, false);
  glActiveTexture(GL_TEXTURE0);
  drawBatches(seeThrough_, opaque_.size(), shader, &gpu, stats);
  // Clearing the depth buffer obeys this mask too, so leaving it off would spoil a later clear.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace sky
