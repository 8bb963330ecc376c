#pragma once
// Checks on built meshes: a triangle wound against its normals is culled and
// leaves a hole; one facing into its shape shows the inside.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace skytest {

// Every triangle is wound the way its vertex normals point (unit normals).
inline void expectWoundWithNormals(const sky::Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
    const glm::vec3 wound = glm::cross(b - a, d - a);
    if (glm::length(wound) < 1e-10f) continue;  // a sliver on a closed seam
    for (size_t k = 0; k < 3; ++k) {
      const glm::vec3 n = v[idx[t + k]].normal;
      EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
      EXPECT_GT(glm::dot(wound, n), 0) << "triangle " << t / 3 << " is wound against its normal";
    }
  }
}

// And, for a convex shape around `centre`, faces away from it.
inline void expectFacesOutwards(const sky::Mesh& mesh, glm::vec3 centre) {
  expectWoundWithNormals(mesh);
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const glm::vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, d = v[idx[t + 2]].position;
    const glm::vec3 wound = glm::cross(b - a, d - a);
    if (glm::length(wound) < 1e-10f) continue;
    EXPECT_GT(glm::dot(wound, (a + b + d) / 3.0f - centre), 0) << "triangle " << t / 3 << " faces inwards";
  }
}

}  // namespace skytest
