#include "platform/render/render_shaders.h"

#include "platform/render/gl_program.h"

namespace sky {
namespace {

// Mesh vertices carry a position, a normal and a UV; each instance a 4 x 4
// pose (attributes 3..6) and a colour (7).
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColour;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec3 vFromEye;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // Rotation times inverse scale: the normal matrix of a pose without shear.
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-8)));
  vUv = aUv;
  vColour = iColour;
  vFromEye = world.xyz - uEye;  // its length per pixel: a distance does not interpolate
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec3 vFromEye;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform vec3 uFogColour;
uniform vec3 uFogRange;
layout(location = 0) out vec4 fragColour;
void main() {
  vec4 albedo = texture(uTexture, vUv) * vColour;
  float diffuse = max(dot(normalize(vNormal), uLightDirection), 0.0);
  vec3 lit = mix(albedo.rgb * (uAmbient + uLightColour * diffuse), albedo.rgb, uUnlit);
  float fog = uFogRange.z * clamp((length(vFromEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  fragColour = vec4(mix(lit, uFogColour, fog), 1.0);
}
)";

constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColour;
out vec3 vFromEye;
void main() {
  vUv = aUv;
  vColour = aColour;
  vFromEye = aPosition - uEye;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec3 vFromEye;
uniform sampler2D uTexture;
uniform vec3 uFogRange;
layout(location = 0) out vec4 fragColour;
void main() {
  vec4 c = texture(uTexture, vUv) * vColour;
  if (c.a < 0.004) discard;  // the clear corners of a particle's square cost no blending
  float fog = uFogRange.z * clamp((length(vFromEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  fragColour = vec4(c.rgb, c.a * (1.0 - fog));
}
)";

}  // namespace

bool MeshShader::build() {
  program = gl::linkProgram(kMeshVertex, kMeshFragment, "mesh");
  if (!program) return false;
  viewProjection = glGetUniformLocation(program, "uViewProjection");
  eye = glGetUniformLocation(program, "uEye");
  texture = glGetUniformLocation(program, "uTexture");
  lightDirection = glGetUniformLocation(program, "uLightDirection");
  lightColour = glGetUniformLocation(program, "uLightColour");
  ambient = glGetUniformLocation(program, "uAmbient");
  unlit = glGetUniformLocation(program, "uUnlit");
  fogColour = glGetUniformLocation(program, "uFogColour");
  fogRange = glGetUniformLocation(program, "uFogRange");
  return true;
}

void MeshShader::release() {
  glDeleteProgram(program);
  *this = {};
}

bool SpriteShader::build() {
  program = gl::linkProgram(kSpriteVertex, kSpriteFragment, "particle");
  if (!program) return false;
  viewProjection = glGetUniformLocation(program, "uViewProjection");
  eye = glGetUniformLocation(program, "uEye");
  texture = glGetUniformLocation(program, "uTexture");
  fogRange = glGetUniformLocation(program, "uFogRange");
  return true;
}

void SpriteShader::release() {
  glDeleteProgram(program);
  *this = {};
}

}  // namespace sky
