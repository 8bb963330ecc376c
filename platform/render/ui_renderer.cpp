/*
 * Turns a UI draw list into textured triangles and draws them in as few calls as their order
 * allows. render() creates the GL objects on first use, converts each command through mesh_ into
 * vertices_, and extends the last batch while the GL texture stays the same; then it fills the
 * vertex buffer and draws the batches in order. Texture coordinates are rewritten to atlas
 * positions during conversion, so vertices collected before the atlas is enlarged or repacked are
 * wrong, and render() then starts the list again. The atlas is filled in shelves, rows that take
 * textures from left to right.
 */
#include "platform/render/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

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
  // Clamping comes first because a value outside 0..255 would not survive the cast to a byte.
  // Rounding is to the nearest: 0.5 gives 127.5 and so 128.
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Applies to whichever texture is bound to GL_TEXTURE_2D, so the caller binds first. The minifying
// filter must be one without mipmaps: only level 0 is ever uploaded, and GL's default filter would
// treat such a texture as incomplete.
void setSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// Exists only once the shader has linked, so a non-null gl_ means the GL objects can be used. The
// buffer's capacity lives here with the buffer, so both start from zero again after releaseGpu().
struct UiRenderer::Gl {
  GLuint program = 0;
  GLint toClip = -1, texture = -1;
  GLuint vao = 0, vbo = 0;
  GLsizeiptr capacity = 0;  // bytes
  GLuint atlas = 0;
};

// Sent to the graphics card as it lies in memory; a change here needs the matching attribute
// set-up in ensureGl() and the inputs of kUiVertex.
struct UiRenderer::Vertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::u8vec4 colour;
};

// A run of consecutive entries in vertices_ that share one GL texture.
struct UiRenderer::Batch {
  unsigned texture;  // GL name
  size_t first;
  size_t count;
};

namespace {

// The atlas's white corner: plain colours sample its middle.
constexpr int kWhiteSide = 4;
// Rows of transparent pixels cleared at a time, so clearing a big atlas needs
// no atlas-sized copy in memory.
constexpr int kClearRows = 64;

// The smallest and largest of all four numbers are tested, so a mirrored picture, with coordinates
// running from 1 down to 0, passes too. Coordinates beyond 0..1 would reach into neighbouring
// textures if they were mapped into the atlas.
bool insideUnitSquare(const UiDrawCommand& c) {
  const float lo = std::min({c.uv.x, c.uv.y, c.uv.z, c.uv.w}),
              hi = std::max({c.uv.x, c.uv.y, c.uv.z, c.uv.w});
  return lo >= 0.0f && hi <= 1.0f;
}

}  // namespace

UiRenderer::UiRenderer() : mesh_(std::make_unique<UiMesh>()) {}

UiRenderer::UiRenderer(CanvasService& canvases) : UiRenderer() { canvases_ = &canvases; }

UiRenderer::~UiRenderer() { releaseGpu(); }

// A refused size leaves the previous one in force, at first 1280 x 720.
void UiRenderer::setViewport(int width, int height) {
  if (width < 1 || height < 1) {
    log::warn("UI renderer: ignored a {} x {} viewport", width, height);
    return;
  }
  width_ = width;
  height_ = height;
}

// Only solo textures are deleted one by one, as atlas entries own no GL name. A second call finds
// nothing left to free, and a renderer that never drew makes no GL call here. glFailed_ is kept,
// so a shader that failed is not tried again.
void UiRenderer::releaseGpu() {
  for (auto& [id, t] : textures_)
    if (t.solo) glDeleteTextures(1, &t.solo);
  textures_.clear();
  shelves_.clear();
  atlasBottom_ = 0;
  if (gl_) {
    glDeleteProgram(gl_->program);
    glDeleteBuffers(1, &gl_->vbo);
    glDeleteVertexArrays(1, &gl_->vao);
    glDeleteTextures(1, &gl_->atlas);
    gl_.reset();
  }
}

bool UiRenderer::ensureGl() {
  if (gl_) return true;
  // A failed link is remembered, so the error is logged once and later frames return at once.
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

  // Must come before makeAtlas(), which stores the atlas's name through gl_.
  gl_ = std::move(gl);
  makeAtlas(kAtlasFirstSide);
  return true;
}

// Nothing is copied from the old atlas: resetAtlas() forgets every placement, and textures are
// uploaded again as commands ask for them. Batches that name the old atlas are invalid after this.
void UiRenderer::makeAtlas(int side) {
  if (gl_->atlas) glDeleteTextures(1, &gl_->atlas);
  atlasSide_ = side;
  glGenTextures(1, &gl_->atlas);
  glBindTexture(GL_TEXTURE_2D, gl_->atlas);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Cleared once: what lies between packed textures is transparent.
  const int rows = std::min(side, kClearRows);
  const std::vector<uint8_t> clear(static_cast<size_t>(side) * rows * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Works in strips, 8 of 64 rows for a side of 512. The side has to be a multiple of the strip
  // height, or the last strip would run past the texture's edge and GL would reject it.
  for (int y = 0; y < side; y += rows)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, side, rows, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  setSampling();
  resetAtlas();
}

// Old pixels stay in the texture, but each new placement overwrites its whole cell, apron
// included, so they do not show inside a placed texture. Entries with a solo texture are kept
// because they still own a GL name; the rest are erased.
void UiRenderer::resetAtlas() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    it->second.inAtlas = false;
    it = it->second.solo ? std::next(it) : textures_.erase(it);
  }
  shelves_.clear();
  // The white corner comes first and stays.
  const std::vector<uint8_t> white(size_t{kWhiteSide} * kWhiteSide * 4, 255);
  glBindTexture(GL_TEXTURE_2D, gl_->atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSide, kWhiteSide, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
  // The white square counts as the first 4 pixels of a shelf 4 high, so a tiny texture may be
  // placed to its right: one of 2 x 2 needs a cell of 4 x 4.
  shelves_.push_back({0, kWhiteSide, kWhiteSide});
  atlasBottom_ = kWhiteSide;
}

// Gives the texture a cell if it has none or its size changed, then uploads its pixels if the
// version differs. Returns false, with g unchanged, when there is no room. A cell given up after a
// size change is not reused until the atlas is reset.
bool UiRenderer::placeInAtlas(const UiTexture& texture, GpuTexture& g) {
  const int w = texture.width(), h = texture.height();
  const int cellW = w + 2, cellH = h + 2;  // a one-pixel apron keeps neighbours out of filtered edges
  if (!g.inAtlas || g.width != w || g.height != h) {
    if (cellW > atlasSide_) return false;
    Shelf* shelf = nullptr;
    // Takes the first shelf that is tall enough but not wastefully tall: a cell 20 high accepts
    // shelves from 20 to 20 * 3 / 2 + 2 = 32.
    for (Shelf& s : shelves_)
      if (s.height >= cellH && s.height <= cellH * 3 / 2 + 2 && s.used + cellW <= atlasSide_) {
        shelf = &s;
        break;
      }
    if (!shelf) {
      if (atlasBottom_ + cellH > atlasSide_) return false;
      // The first cell fixes the height of a new shelf for good.
      shelves_.push_back({atlasBottom_, cellH, 0});
      atlasBottom_ += cellH;
      shelf = &shelves_.back();
    }
    g.atlasX = shelf->used + 1;
    g.atlasY = shelf->y + 1;
    shelf->used += cellW;
    g.inAtlas = true;
    g.width = w;
    g.height = h;
    // Makes the version test below fail, so the pixels go to the new cell; this relies on
    // version() not being 0.
    g.atlasVersion = 0;
  }
  if (g.atlasVersion == texture.version()) return true;

  // The pixels with their edge repeated round them.
  apron_.resize(static_cast<size_t>(cellW) * cellH * 4);
  const std::vector<uint8_t>& src = texture.pixels();
  for (int y = 0; y < cellH; ++y) {
    // Cell row 0 and the last cell row repeat the texture's first and last rows. With h = 3, y =
    // 0..4 reads rows 0, 0, 1, 2, 2; columns work the same way.
    const int sy = std::clamp(y - 1, 0, h - 1);
    for (int x = 0; x < cellW; ++x) {
      const int sx = std::clamp(x - 1, 0, w - 1);
      std::memcpy(&apron_[(static_cast<size_t>(y) * cellW + x) * 4],
                  &src[(static_cast<size_t>(sy) * w + sx) * 4], 4);
    }
  }
  glBindTexture(GL_TEXTURE_2D, gl_->atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // atlasX and atlasY name the first real pixel, so the upload starts one pixel before it to
  // include the apron.
  glTexSubImage2D(GL_TEXTURE_2D, 0, g.atlasX - 1, g.atlasY - 1, cellW, cellH, GL_RGBA, GL_UNSIGNED_BYTE,
                  apron_.data());
  g.atlasVersion = texture.version();
  ++stats_.textureUploads;
  return true;
}

// The solo copy keeps a version of its own, because one texture may be in the atlas as well when
// different commands use it differently. glTexImage2D allocates the storage anew, so a changed
// size needs no special care, while the sampling settings stay with the GL name and are set once.
unsigned UiRenderer::soloTexture(const UiTexture& texture, GpuTexture& g) {
  if (g.solo && g.soloVersion == texture.version()) return g.solo;
  const bool fresh = g.solo == 0;
  if (fresh) glGenTextures(1, &g.solo);
  glBindTexture(GL_TEXTURE_2D, g.solo);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  if (fresh) setSampling();
  g.soloVersion = texture.version();
  ++stats_.textureUploads;
  return g.solo;
}

// An erased atlas entry leaves its cell occupied until the next reset. Since this runs every 60
// frames, textures outlive the limit a little: one last used in frame 100 is 140 frames old at
// frame 240 and stays, then goes at frame 300.
void UiRenderer::sweepTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepUnusedFrames) {
      if (it->second.solo) glDeleteTextures(1, &it->second.solo);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns false only when the atlas is full and mayRepack is true; the command has then added no
// vertices. With mayRepack false a texture that finds no room becomes a solo one, so the command
// always completes.
bool UiRenderer::addCommand(const UiDrawCommand& command, bool mayRepack) {
  if (command.colour.a <= 0.0f) return true;  // an invisible hit area
  const UiTexture* texture = command.texture;
  if (texture && (texture->width() < 1 || texture->height() < 1)) return true;
  mesh_->clear();
  const size_t count = mesh_->append(command);
  if (count == 0) return true;  // empty rectangle, or a fill at zero

  // Where the texture's pixels are: a place in the atlas, or a texture of its own.
  unsigned glTexture = gl_->atlas;
  // For plain colours a scale of zero sends every coordinate to the middle of the white corner,
  // pixel 2 of the atlas, far enough from the edge that filtering reads only white.
  glm::vec2 uvScale{0.0f}, uvOffset = glm::vec2(kWhiteSide * 0.5f / float(atlasSide_));
  if (texture) {
    GpuTexture& g = textures_[texture->id()];
    g.lastUsed = frame_;
    const bool fits = texture->width() <= kAtlasLargest && texture->height() <= kAtlasLargest;
    if (fits && insideUnitSquare(command)) {
      if (!placeInAtlas(*texture, g)) {
        if (mayRepack) return false;
        glTexture = soloTexture(*texture, g);  // packed afresh this frame and still no room
        uvScale = glm::vec2(1.0f);
        uvOffset = glm::vec2(0.0f);
      } else {
        // Maps 0..1 onto the texture's cell without its apron. In an atlas of 512, a texture 64
        // wide at atlasX 101 covers u from 101 / 512 to 165 / 512.
        uvScale = glm::vec2(texture->width(), texture->height()) / float(atlasSide_);
        uvOffset = glm::vec2(g.atlasX, g.atlasY) / float(atlasSide_);
      }
    } else {
      glTexture = soloTexture(*texture, g);
      uvScale = glm::vec2(1.0f);
      uvOffset = glm::vec2(0.0f);
    }
  }

  const glm::u8vec4 colour{toByte(command.colour.r), toByte(command.colour.g), toByte(command.colour.b),
                           toByte(command.colour.a)};
  // Only neighbouring commands share a batch. Gathering all commands of one texture would change
  // which overlapping element ends up on top.
  if (batches_.empty() || batches_.back().texture != glTexture)
    batches_.push_back({glTexture, vertices_.size(), 0});
  for (const UiVertex& v : mesh_->vertices)
    vertices_.push_back({v.position, v.uv * uvScale + uvOffset, colour});
  batches_.back().count += count;
  ++stats_.commands;
  return true;
}

void UiRenderer::draw(Engine&) {
  if (canvases_) render(canvases_->drawList());
}

void UiRenderer::render(const UiDrawList& list) {
  stats_ = {};
  if (!ensureGl()) return;
  ++frame_;
  // Sweeping happens before any command is converted, so it cannot delete a GL texture that a
  // batch of this frame already names.
  if (frame_ % kSweepEveryFrames == 0) sweepTextures();

  // Out of room: a bigger atlas while there may be one, then the largest
  // packed again with this frame's textures only, once.
  for (bool mayRepack = true;;) {
    // Each pass starts from nothing, but textureUploads is not reset and so includes uploads from
    // abandoned passes. The loop ends after four passes at most: sides 512, 1024 and 2048, then
    // the repacked 2048, where addCommand() no longer fails.
    vertices_.clear();
    batches_.clear();
    stats_.commands = 0;
    bool complete = true;
    for (const UiDrawCommand& command : list.commands)
      if (!addCommand(command, mayRepack)) {
        complete = false;
        break;
      }
    if (complete) break;
    if (atlasSide_ < kAtlasMostSide) {
      makeAtlas(atlasSide_ * 2);
    } else {
      resetAtlas();
      ++repacks_;
      mayRepack = false;
    }
  }
  if (batches_.empty()) return;

  Gl& gl = *gl_;
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  // Half as much again is reserved, at least 64 KiB, so a slowly growing interface does not
  // reallocate each frame: 100000 bytes reserve 150000.
  if (bytes > gl.capacity) {
    gl.capacity = std::max<GLsizeiptr>(bytes * 3 / 2, GLsizeiptr{64} * 1024);
    glBufferData(GL_ARRAY_BUFFER, gl.capacity, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());

  // The list's pixels cover the whole viewport, whatever size it was laid out for.
  const float listWidth = list.windowWidth > 0 ? float(list.windowWidth) : float(width_);
  const float listHeight = list.windowHeight > 0 ? float(list.windowHeight) : float(height_);
  // Sets the state this drawing depends on, whatever was drawn before. Afterwards only blending is
  // switched off and the vertex array unbound; depth test and culling stay off, so later drawing
  // that needs them must enable them.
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
  // Scale and offset for pixels with y down: at a width of 1280, x = 0 gives -1 and x = 1280 gives
  // 1; y = 0 gives 1, the top edge, and y = listHeight gives -1.
  glUniform4f(gl.toClip, 2.0f / listWidth, -2.0f / listHeight, -1.0f, 1.0f);
  glUniform1i(gl.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(batch.count / 3);
  }
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace sky
