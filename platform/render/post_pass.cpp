/*
 * Smooths the edges of a frame by having it drawn offscreen and then brought to the framebuffer
 * that was bound before. begin picks the method, falling from 4x multisampling to FXAA to none as
 * each proves unavailable, and binds where the scene should be drawn; finish then resolves the
 * samples or runs the FXAA shader into the original target. The two must be called in that order,
 * with the final target bound at begin and the GL context current. Offscreen targets are built on
 * first use and kept until the size changes, multisampling is refused, or release is called.
 */
#include "platform/render/post_pass.h"

#include <string>

#include "platform/log.h"
#include "platform/render/gl_program.h"

namespace sky {
namespace {

constexpr GLsizei kSamples = 4;

// One triangle covering the whole view without a vertex buffer: vertex IDs 0, 1 and 2 give the
// corners (-1, -1), (3, -1) and (-1, 3), and what lies beyond 1 is clipped. It avoids the diagonal
// seam two triangles would have.
constexpr const char* kFullScreenVertex = R"(
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Edges by brightness: the pixel and its four diagonal neighbours, read as
// exact texels (cheaper than filtered taps on a software renderer), give the
// local contrast and the direction along the edge; flat pixels (the sky,
// plain walls) are left as they are. On an edge, two filtered taps up to four
// pixels away on the line along it are blended with the pixel, unless their
// brightness falls outside the local range (they reached past a thin line or
// a corner), where the pixel stays as it was. Two filtered taps rather than
// the usual four: the software renderer runs every tap on every pixel.
constexpr const char* kFxaaFragment = R"(
uniform sampler2D uScene;
uniform vec2 uTexel;
uniform ivec2 uLast;
layout(location = 0) out vec4 fragColour;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float lumaAt(ivec2 p) { return luma(texelFetch(uScene, clamp(p, ivec2(0), uLast), 0).rgb); }
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec3 centre = texelFetch(uScene, p, 0).rgb;
  float lNW = lumaAt(p + ivec2(-1, 1));
  float lNE = lumaAt(p + ivec2(1, 1));
  float lSW = lumaAt(p + ivec2(-1, -1));
  float lSE = lumaAt(p + ivec2(1, -1));
  float lM = luma(centre);
  float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
  float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
  if (lMax - lMin < max(0.0625, lMax * 0.125)) {
    fragColour = vec4(centre, 1.0);
    return;
  }
  vec2 uv = gl_FragCoord.xy * uTexel;
  vec2 dir = vec2((lNW + lNE) - (lSW + lSE), (lNW + lSW) - (lNE + lSE));  // along the edge
  float reduce = max((lNW + lNE + lSW + lSE) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 along = 0.5 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
  float lAlong = luma(along);
  fragColour = vec4((lAlong < lMin || lAlong > lMax) ? centre : 0.5 * (centre + along), 1.0);
}
)";

// Like the two helpers below, sets the id back to 0: a second call then does nothing, and the
// ensure methods read a zero framebuffer id as not built yet.
void deleteFramebuffer(GLuint& id) {
  if (id) glDeleteFramebuffers(1, &id);
  id = 0;
}
void deleteRenderbuffer(GLuint& id) {
  if (id) glDeleteRenderbuffers(1, &id);
  id = 0;
}
void deleteTexture(GLuint& id) {
  if (id) glDeleteTextures(1, &id);
  id = 0;
}

// Checks whichever framebuffer is bound for drawing, so it has to run before the target is bound
// again.
bool complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

}  // namespace

void PostPass::begin(Antialiasing wanted, int width, int height) {
  // Remembered rather than assumed to be 0, since the caller may itself be drawing into a
  // framebuffer of its own.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target_);
  if (width != width_ || height != height_) {
    // The ensure methods reuse an existing framebuffer without comparing sizes, so targets of the
    // old size have to go here.
    releaseTargets();
    width_ = width;
    height_ = height;
  }
  // The order of these three checks matters: each may lower the choice, and the next then tests
  // the lowered one. A refusal of multisampling is remembered, so the driver is not asked again
  // each frame.
  if (wanted == Antialiasing::Msaa4 && msaaRefused_) wanted = Antialiasing::Fxaa;
  if (wanted == Antialiasing::Msaa4 && !ensureMsaa(width, height)) wanted = Antialiasing::Fxaa;
  if (wanted == Antialiasing::Fxaa && !ensureFxaa(width, height)) wanted = Antialiasing::None;
  active_ = wanted;
  if (active_ == Antialiasing::Msaa4)
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
  else if (active_ == Antialiasing::Fxaa)
    glBindFramebuffer(GL_FRAMEBUFFER, fxaaFramebuffer_);
  else
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target_));
}

void PostPass::finish() {
  if (active_ == Antialiasing::None) return;
  if (active_ == Antialiasing::Msaa4) {
    // Reading from a multisampled framebuffer and drawing to a single-sampled one makes the blit
    // average the samples. Only colour is copied, so the target receives no depth from the scene.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(target_));
    if (firstResolve_) {
      // Errors left over from earlier GL calls are emptied out first, so that the one read after
      // the blit belongs to the blit.
      while (glGetError() != GL_NO_ERROR) {
      }
    }
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds both the read and the draw side, so the multisampled framebuffer is no longer in use
    // if the fallback below deletes it.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target_));
    if (firstResolve_) {
      firstResolve_ = false;
      // Some contexts (GLES among them) resolve only into a framebuffer of
      // exactly the same format; this one is found out on the first frame.
      if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        fallBackToFxaa("the window refuses the resolve");
    }
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target_));
  glViewport(0, 0, width_, height_);
  // Depth testing, culling and blending would let leftover scene state reject or mix the triangle.
  // They stay off afterwards, so later drawing must switch on what it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(program_);
  glUniform2f(texel_, 1.0f / float(width_), 1.0f / float(height_));
  glUniform2i(last_, width_ - 1, height_ - 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colourTexture_);
  // The vertex array holds no attributes, but a core profile context refuses to draw without one
  // bound.
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // The depth mask also governs glClear: left off, the next clear of a depth buffer would do
  // nothing.
  glDepthMask(GL_TRUE);
}

// Lasts beyond this frame: neither a resize nor release resets the flag, so from the next choice
// in begin onwards a wish for Msaa4 becomes Fxaa. The targets are dropped because the multisampled
// ones will not be used again.
void PostPass::fallBackToFxaa(const char* why) {
  log::info("Renderer: no 4x multisampling ({}); smoothing edges with FXAA instead", why);
  msaaRefused_ = true;
  releaseTargets();
}

// Links on first use. After a failed link it returns false at once, so the compile and its warning
// are not repeated every frame.
bool PostPass::buildProgram() {
  if (program_) return true;
  if (fxaaFailed_) return false;
  program_ = gl::linkProgram(kFullScreenVertex, kFxaaFragment, "fxaa");
  if (!program_) {
    fxaaFailed_ = true;
    log::warn("Renderer: edges stay unsmoothed for this run");
    return false;
  }
  glUseProgram(program_);
  // Sampler values are stored in the program, so this is set once; it matches the texture unit 0
  // that finish binds to.
  glUniform1i(glGetUniformLocation(program_, "uScene"), 0);
  texel_ = glGetUniformLocation(program_, "uTexel");
  last_ = glGetUniformLocation(program_, "uLast");
  glGenVertexArrays(1, &vao_);
  return true;
}

bool PostPass::ensureFxaa(int width, int height) {
  if (fxaaFramebuffer_) return true;
  if (!buildProgram()) return false;
  glGenTextures(1, &colourTexture_);
  glBindTexture(GL_TEXTURE_2D, colourTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The shader's two taps fall between texels and rely on linear filtering. The default minifying
  // filter expects mipmaps, and without them the texture would be incomplete and could not be
  // sampled properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Taps near the border reach up to four pixels outside the picture; clamping repeats the edge
  // there instead of wrapping to the opposite side.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Depth is needed only while the scene is drawn and is not sampled later, so a renderbuffer is
  // enough.
  glGenRenderbuffers(1, &fxaaDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, fxaaDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &fxaaFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, fxaaFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fxaaDepth_);
  const bool ok = complete();
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target_));
  if (!ok) {
    log::warn("Renderer: the offscreen picture for FXAA is refused; edges stay unsmoothed for this run");
    fxaaFailed_ = true;
    deleteFramebuffer(fxaaFramebuffer_);
    deleteTexture(colourTexture_);
    deleteRenderbuffer(fxaaDepth_);
  }
  return ok;
}

bool PostPass::ensureMsaa(int width, int height) {
  if (msaaFramebuffer_) return true;
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // Asked before any storage is allocated, as requesting more samples than the driver supports is
  // a GL error.
  if (most < kSamples) {
    fallBackToFxaa(("the graphics driver offers " + std::to_string(most) + " samples").c_str());
    return false;
  }
  glGenRenderbuffers(1, &msaaColour_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColour_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &msaaDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  // Colour and depth use the same sample count; a framebuffer with differing counts is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &msaaFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  const bool ok = complete();
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target_));
  // Also frees the three objects just made, through releaseTargets.
  if (!ok) fallBackToFxaa("the multisampled framebuffer is refused");
  return ok;
}

// Leaves the program and vertex array alone, since they do not depend on the size and can outlast
// a resize.
void PostPass::releaseTargets() {
  deleteFramebuffer(fxaaFramebuffer_);
  deleteTexture(colourTexture_);
  deleteRenderbuffer(fxaaDepth_);
  deleteFramebuffer(msaaFramebuffer_);
  deleteRenderbuffer(msaaColour_);
  deleteRenderbuffer(msaaDepth_);
}

void PostPass::release() {
  releaseTargets();
  if (program_) glDeleteProgram(program_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  program_ = 0;
  vao_ = 0;
  // Makes a finish without a new begin return at once instead of using deleted objects.
  active_ = Antialiasing::None;
}

}  // namespace sky
