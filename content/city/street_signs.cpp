#include "content/city/street_signs.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>

#include "content/city/city_map.h"
#include "content/city/shop_signs.h"

namespace city {

void StreetSigns::add(CityMesh& mesh, glm::vec2 from, glm::vec2 to, float low, float high) {
  Board board{.mesh = &mesh, .from = from, .to = to, .low = low, .high = high};
  const glm::vec2 run = to - from, out{-run.y, run.x}, middle = (from + to) / 2.0f;
  // A wall facing along z looks onto a street running along x, and the other way round.
  board.alongX = std::abs(out.y) > std::abs(out.x);
  const float across = board.alongX ? middle.y : middle.x, facing = board.alongX ? out.y : out.x;
  board.side = facing > 0 ? 1 : -1;
  // Crossing line n lies at (n - kBlocks / 2) pitches; the wall's block lies between lines n and n + 1.
  board.line = static_cast<int>(std::floor(across / city_map::kPitch + city_map::kBlocks / 2.0f)) +
               (board.side > 0 ? 1 : 0);
  board.along = board.alongX ? middle.x : middle.y;
  boards_.push_back(board);
}

std::vector<StreetSigns::Board> StreetSigns::letter(uint32_t seed) {
  std::vector<Board> boards = std::move(boards_);
  boards_.clear();
  const auto street = [](const Board& b) { return std::tuple(b.alongX, b.line, b.side); };
  std::stable_sort(boards.begin(), boards.end(), [&](const Board& a, const Board& b) {
    return street(a) != street(b) ? street(a) < street(b) : a.along < b.along;
  });
  std::mt19937 random(seed);
  std::vector<int> recent;  // the names of the last boards along this side of this street
  for (size_t i = 0; i < boards.size(); ++i) {
    Board& board = boards[i];
    const bool sameStreet = i > 0 && street(boards[i - 1]) == street(board);
    if (!sameStreet) recent.clear();
    std::vector<int> free;
    for (int name = 0; name < kShopNameCount; ++name)
      if (std::find(recent.begin(), recent.end(), name) == recent.end()) free.push_back(name);
    board.name = free[random() % free.size()];
    recent.push_back(board.name);
    if (static_cast<int>(recent.size()) >= kDistinctRun) recent.erase(recent.begin());
    const int last = sameStreet ? boards[i - 1].colour : -1;
    board.colour = static_cast<int>(random() % kSignColours);
    if (board.colour == last) board.colour = (board.colour + 1) % kSignColours;

    const UvRect cell = signCell(board.name, board.colour);
    board.mesh->quad({board.from.x, board.low, board.from.y}, {board.to.x, board.low, board.to.y},
                     {board.to.x, board.high, board.to.y}, {board.from.x, board.high, board.from.y}, cell.low,
                     {cell.high.x, cell.low.y}, cell.high, {cell.low.x, cell.high.y});
  }
  return boards;
}

}  // namespace city
