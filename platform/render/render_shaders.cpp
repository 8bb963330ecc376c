/*
 * Holds the GLSL of the lit mesh and sprite programs and turns it into linked programs with their
 * uniform locations. Mesh sources are put together per feature set: a block of #define lines goes
 * in front of fixed text, and the preprocessor drops what is off. Sprites have one fixed variant.
 * For both, build() comes first, uniforms are then set through the stored locations, and release()
 * returns the struct to its unbuilt state.
 */
#include "platform/render/render_shaders.h"

#include <string>

#include "platform/render/gl_program.h"

namespace sky {
namespace {

// With shadows, each vertex also finds its place in the sun's shadow map,
// nudged out along its normal by a texel or so (uShadowShape.x, in metres) so
// that a lit face never reads its own depth as a caster.
constexpr const char* kMeshVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec3 vFromEye;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform vec4 uShadowShape;
out vec3 vShadow;
#endif
void main() {
  mat4 model = instancePose();
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // Rotation times inverse scale: the normal matrix of a pose without shear.
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-8)));
  vUv = aUv;
  vColour = iColour;
  vFromEye = world.xyz - uEye;  // its length per pixel: a distance does not interpolate
#ifdef SHADOWS
  vec3 n = normalize(vNormal);
  // The map is an orthographic picture, so its coordinates interpolate exactly.
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowShape.x, 1.0)).xyz;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Lights add up in linear light when LINEAR is on: colours and textures are
// sRGB, squared in (a close, cheap stand-in for the sRGB curve) and rooted out
// when written, so the fog and the sky meet in the same values either way.
// uShadowShape: x the normal nudge, y one texel in map units, z where the fade
// to no shadow starts (metres from the eye), w one over its length.
constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec3 vFromEye;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec4 uLightColour;  // rgb: the sun; a: how much of it a shadow takes away
uniform vec3 uAmbient;
uniform float uUnlit;
uniform float uShininess;
uniform float uOpaque;  // 1: opaque and fogged; 0: see-through, fading out in the fog
uniform vec3 uFogColour;
uniform vec3 uFogRange;
layout(location = 0) out vec4 fragColour;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadowShape;
in vec3 vShadow;
float sunVisible(float distance) {
  float t = uShadowShape.y;
#if SHADOW_TAPS == 1
  float lit = texture(uShadowMap, vShadow);
#elif SHADOW_TAPS == 4
  float lit = 0.25 * (texture(uShadowMap, vShadow + vec3(-t, -t, 0.0)) +
                      texture(uShadowMap, vShadow + vec3(t, -t, 0.0)) +
                      texture(uShadowMap, vShadow + vec3(-t, t, 0.0)) +
                      texture(uShadowMap, vShadow + vec3(t, t, 0.0)));
#else
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) lit += texture(uShadowMap, vShadow + vec3(float(x) * t, float(y) * t, 0.0));
  lit *= 1.0 / 9.0;
#endif
  float fade = clamp((distance - uShadowShape.z) * uShadowShape.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
#endif
vec3 toLight(vec3 c) {
#ifdef LINEAR
  return c * c;
#else
  return c;
#endif
}
vec3 toScreen(vec3 c) {
#ifdef LINEAR
  return sqrt(max(c, vec3(0.0)));
#else
  return c;
#endif
}
void main() {
  vec4 albedo = texture(uTexture, vUv) * vColour;
  vec3 base = toLight(albedo.rgb);
  float distance = length(vFromEye);
  vec3 n = normalize(vNormal);
  float facing = dot(n, uLightDirection);
  float diffuse = max(facing, 0.0);
  float sun = 1.0;
#ifdef SHADOWS
  if (facing > 0.0) sun = 1.0 - uLightColour.a * (1.0 - sunVisible(distance));
#endif
  vec3 ambient = uAmbient;
#ifdef AMBIENT_OCCLUSION
  // Sky light from above, a dimmer, warmer bounce off the street from below,
  // and the foot of walls and people darker where the ground hides the sky.
  ambient *= mix(vec3(0.6, 0.56, 0.5), vec3(1.15), n.y * 0.5 + 0.5);
  float foot = mix(0.5, 1.0, clamp((vFromEye.y + uEye.y) * 0.4, 0.0, 1.0));
  float occlusion = mix(foot, 1.0, clamp(n.y, 0.0, 1.0));
  ambient *= occlusion;
  diffuse *= 0.75 + 0.25 * occlusion;
#endif
  vec3 lit = base * (ambient + uLightColour.rgb * (diffuse * sun));
#ifdef SPECULAR
  if (uShininess > 0.0) {
    vec3 toEye = -vFromEye / max(distance, 1e-4);
    float towardsEye = clamp(dot(n, toEye), 0.0, 1.0);
    float rim = 1.0 - towardsEye;
    rim *= rim;
    rim *= rim * (1.0 - towardsEye);  // Schlick's fifth power
    vec3 halfway = normalize(uLightDirection + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), exp2(3.0 + 7.0 * uShininess));
    float shine = uShininess * (0.25 + 0.75 * uShininess) * (1.0 + 3.0 * rim);
    lit += uLightColour.rgb * (highlight * shine * sun * step(0.0, facing));
    // Glass and paint mirror the haze at grazing angles.
    lit += toLight(uFogColour) * (uShininess * 0.6 * rim);
  }
#endif
  lit = mix(lit, base, uUnlit);
  float fog = uFogRange.z * clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  vec3 shown = mix(lit, toLight(uFogColour), fog * uOpaque);
  fragColour = vec4(toScreen(shown), mix(albedo.a * (1.0 - fog), 1.0, uOpaque));
}
)";

// Positions arrive in world space, so there is no model matrix here. Location 1 is the UV, where
// the mesh inputs have the normal, so the two vertex layouts cannot be swapped.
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

// Fog thins a sprite's alpha rather than tinting it, so the fogged scene behind shows through.
// uFogRange holds start, end and strength: with 60, 400 and 1, a pixel at distance 230 gets (230 -
// 60) / 340 = 0.5 and keeps half its alpha. The 1e-4 floor avoids a division by zero when start
// equals end. The cut at 0.004 lies just above one 8-bit step, 1/255 or about 0.0039.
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

// The pose takes one location per matrix column, so iModel3 carries the translation. The fixed
// locations are a contract with the code that sets up the vertex arrays: renumbering one here
// means changing that setup too.
const char* const kInstancedVertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColour;
mat4 instancePose() { return mat4(iModel0, iModel1, iModel2, iModel3); }
)";

// Overwrites program without deleting it, so a built shader must be released before it is built
// again. On failure program is 0 and the locations stay as they were.
bool MeshShader::build(const MeshFeatures& f) {
  std::string defines;
  // The tap count becomes a preprocessor constant, so choosing the filter costs no branch per
  // pixel. 1 and 4 have their own code in the fragment shader; any other value, not just 9, takes
  // the nine-look loop.
  if (f.shadows) defines += "#define SHADOWS\n#define SHADOW_TAPS " + std::to_string(f.shadowTaps) + "\n";
  if (f.specular) defines += "#define SPECULAR\n";
  if (f.linearLighting) defines += "#define LINEAR\n";
  if (f.ambientOcclusion) defines += "#define AMBIENT_OCCLUSION\n";
  // The defines must precede the #ifdef lines that test them, and instancePose() must be declared
  // before kMeshVertex calls it. Both stages get the same defines because SHADOWS adds vShadow as
  // an output of one and an input of the other; an input without its output would not link.
  const std::string vertex = defines + kInstancedVertexInputs + kMeshVertex,
                    fragment = defines + kMeshFragment;
  program = gl::linkProgram(vertex.c_str(), fragment.c_str(), "mesh");
  if (!program) return false;
  // GL reports -1 for a uniform the program does not use, and ignores values set at -1. Without
  // SPECULAR that holds for uShininess, and without SHADOWS for the three shadow uniforms, so
  // callers need not ask which features were built in.
  viewProjection = glGetUniformLocation(program, "uViewProjection");
  eye = glGetUniformLocation(program, "uEye");
  texture = glGetUniformLocation(program, "uTexture");
  lightDirection = glGetUniformLocation(program, "uLightDirection");
  lightColour = glGetUniformLocation(program, "uLightColour");
  ambient = glGetUniformLocation(program, "uAmbient");
  unlit = glGetUniformLocation(program, "uUnlit");
  fogColour = glGetUniformLocation(program, "uFogColour");
  fogRange = glGetUniformLocation(program, "uFogRange");
  shininess = glGetUniformLocation(program, "uShininess");
  opaque = glGetUniformLocation(program, "uOpaque");
  shadowMap = glGetUniformLocation(program, "uShadowMap");
  shadowMatrix = glGetUniformLocation(program, "uShadowMatrix");
  shadowShape = glGetUniformLocation(program, "uShadowShape");
  return true;
}

void MeshShader::release() {
  // GL ignores the deletion of program 0, so a second release changes nothing. The reset also puts
  // the locations back to -1, so none from the old program is used with the next.
  glDeleteProgram(program);
  *this = {};
}

bool SpriteShader::build() {
  // With no features to choose, the sources link as they stand. The old handle is overwritten here
  // too, so release() must come before a second build().
  program = gl::linkProgram(kSpriteVertex, kSpriteFragment, "particle");
  if (!program) return false;
  viewProjection = glGetUniformLocation(program, "uViewProjection");
  eye = glGetUniformLocation(program, "uEye");
  texture = glGetUniformLocation(program, "uTexture");
  fogRange = glGetUniformLocation(program, "uFogRange");
  return true;
}

void SpriteShader::release() {
  // Needs a current GL context, as the program is deleted at once.
  glDeleteProgram(program);
  *this = {};
}

}  // namespace sky
