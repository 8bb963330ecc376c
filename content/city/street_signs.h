#pragma once
// The signs over the city's shops, lettered street by street. Every bay of a
// shop front has a board; once the city is raised each board takes a name
// and a colour by a seeded rule, walking along each side of each street: a
// name is never one of those of the boards just before it on that side, and
// a colour never that of the board beside it.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "content/city/city_mesh.h"

namespace city {

class StreetSigns {
 public:
  // Boards in a row along one side of a street that all carry different names.
  static constexpr int kDistinctRun = 9;

  struct Board {
    CityMesh* mesh;
    glm::vec2 from, to;  // along its wall, seen from outside left to right
    float low, high;
    // The street it looks onto: the crossing line it lies along, which way
    // that line runs, the side of it, and how far along it the board is.
    int line = 0;
    bool alongX = true;
    int side = 1;
    float along = 0;
    int name = -1;  // into shopNames()
    int colour = -1;
  };

  // A board over one bay of a ground storey, to be drawn into `mesh`.
  void add(CityMesh& mesh, glm::vec2 from, glm::vec2 to, float low, float high);

  // Names every board and draws it into its mesh; returns the boards lettered and forgets them.
  std::vector<Board> letter(uint32_t seed);

 private:
  std::vector<Board> boards_;
};

}  // namespace city
