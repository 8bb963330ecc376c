#include "platform/render/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/log.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_vertex_layout.h"
#include "platform/ui/canvas_service.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_texture.h"

namespace sky {
namespace {

constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec4 uToClip;  // window pixels (y down) to clip space: scale in xy, offset in zw
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = vec4(aPosition * uToClip.xy + uToClip.zw, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
void main() {
  fragColour = texture(uTexture, vUv) * vColour;
}
)";

// How often textures are checked for having gone unused.
constexpr uint64_t kSweepEveryFrames = 60;

uint8_t toByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

void setSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

struct UiRenderer::Gl {
  GLuint program = 0;
  GLint toClip = -1, texture = -1;
  GLuint vao = 0, vbo = 0;
  GLsizeiptr capacity = 0;  // bytes
  GLuint white = 0;         // one white texel, for plain colours
};

struct UiRenderer::Vertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::u8vec4 colour;
};

struct UiRenderer::Batch {
  const UiTexture* texture;  // null: plain colour
  size_t first;
  size_t count;
};

UiRenderer::UiRenderer() : mesh_(std::make_unique<UiMesh>()) {}

UiRenderer::UiRenderer(CanvasService& canvases) : UiRenderer() { canvases_ = &canvases; }

UiRenderer::~UiRenderer() { releaseGpu(); }

void UiRenderer::setViewport(int width, int height) {
  if (width < 1 || height < 1) {
    log::warn("UI renderer: ignored a {} x {} viewport", width, height);
    return;
  }
  width_ = width;
  height_ = height;
}

void UiRenderer::releaseGpu() {
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
  if (gl_) {
    glDeleteProgram(gl_->program);
    glDeleteBuffers(1, &gl_->vbo);
    glDeleteVertexArrays(1, &gl_->vao);
    glDeleteTextures(1, &gl_->white);
    gl_.reset();
  }
}

bool UiRenderer::ensureGl() {
  if (gl_) return true;
  if (glFailed_) return false;
  auto gl = std::make_unique<Gl>();
  gl->program = gl::linkProgram(kUiVertex, kUiFragment, "UI");
  if (!gl->program) {
    glFailed_ = true;
    log::error("UI renderer: the canvases are not drawn for this run");
    return false;
  }
  gl->toClip = glGetUniformLocation(gl->program, "uToClip");
  gl->texture = glGetUniformLocation(gl->program, "uTexture");

  glGenVertexArrays(1, &gl->vao);
  glGenBuffers(1, &gl->vbo);
  glBindVertexArray(gl->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->vbo);
  gl::vertexAttribute(0, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
  gl::vertexAttribute(1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
  gl::vertexAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, colour), true);
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &gl->white);
  glBindTexture(GL_TEXTURE_2D, gl->white);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  setSampling();
  gl_ = std::move(gl);
  return true;
}

unsigned UiRenderer::gpuTexture(const UiTexture* texture) {
  if (!texture) return gl_->white;
  auto [it, added] = textures_.try_emplace(texture->id());
  GpuTexture& g = it->second;
  g.lastUsed = frame_;
  if (!added && g.version == texture->version()) return g.id;

  if (added) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (added || g.width != texture->width() || g.height != texture->height()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    setSampling();
    g.width = texture->width();
    g.height = texture->height();
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    texture->pixels().data());
  }
  g.version = texture->version();
  ++stats_.textureUploads;
  return g.id;
}

void UiRenderer::sweepTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepUnusedFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiRenderer::addCommand(const UiDrawCommand& command) {
  if (command.colour.a <= 0.0f) return;  // an invisible hit area
  if (command.texture && (command.texture->width() < 1 || command.texture->height() < 1)) return;
  mesh_->clear();
  const size_t count = mesh_->append(command);
  if (count == 0) return;  // empty rectangle, or a fill at zero
  const glm::u8vec4 colour{toByte(command.colour.r), toByte(command.colour.g), toByte(command.colour.b),
                           toByte(command.colour.a)};
  if (batches_.empty() || batches_.back().texture != command.texture)
    batches_.push_back({command.texture, vertices_.size(), 0});
  for (const UiVertex& v : mesh_->vertices) vertices_.push_back({v.position, v.uv, colour});
  batches_.back().count += count;
  ++stats_.commands;
}

void UiRenderer::draw(Engine&) {
  if (canvases_) render(canvases_->drawList());
}

void UiRenderer::render(const UiDrawList& list) {
  stats_ = {};
  if (!ensureGl()) return;
  ++frame_;
  if (frame_ % kSweepEveryFrames == 0) sweepTextures();

  vertices_.clear();
  batches_.clear();
  for (const UiDrawCommand& command : list.commands) addCommand(command);
  if (batches_.empty()) return;

  Gl& gl = *gl_;
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  if (bytes > gl.capacity) {
    gl.capacity = std::max<GLsizeiptr>(bytes * 3 / 2, GLsizeiptr{64} * 1024);
    glBufferData(GL_ARRAY_BUFFER, gl.capacity, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());

  // The list's pixels cover the whole viewport, whatever size it was laid out for.
  const float listWidth = list.windowWidth > 0 ? float(list.windowWidth) : float(width_);
  const float listHeight = list.windowHeight > 0 ? float(list.windowHeight) : float(height_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Straight alpha over the picture; the picture's own alpha stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glUseProgram(gl.program);
  glUniform4f(gl.toClip, 2.0f / listWidth, -2.0f / listHeight, -1.0f, 1.0f);
  glUniform1i(gl.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    glBindTexture(GL_TEXTURE_2D, gpuTexture(batch.texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(batch.count / 3);
  }
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace sky
