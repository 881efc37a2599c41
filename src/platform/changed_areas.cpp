/*
 * Compares the pieces of two frames and gathers the rectangles to redraw. Pieces alike at both
 * ends of the lists are skipped, the old and new bounds of the others are collected, and Merge
 * joins these into a few areas. The summed area then decides between a partial and a full redraw.
 */
#include "platform/changed_areas.h"

#include <algorithm>

namespace platform {

namespace {

constexpr size_t kMaxAreas = 8;

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
// Widened before multiplying, so a large rectangle can't overflow int.
long long Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Areas that only share an edge don't overlap: x 0 to 10 and x 10 to 20 stay separate.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void Add(std::vector<SDL_Rect>& areas, const SDL_Rect& r) {
  if (!Empty(r)) areas.push_back(r);
}

// Overlapping areas become one; then, while there are too many, the two whose union adds least.
void Merge(std::vector<SDL_Rect>& areas) {
  for (bool merged = true; merged;) {
    // Each join restarts the search, because the grown area may now reach one already passed over.
    merged = false;
    for (size_t i = 0; i < areas.size() && !merged; ++i)
      for (size_t j = i + 1; j < areas.size() && !merged; ++j)
        if (Overlap(areas[i], areas[j])) {
          areas[i] = Union(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<long>(j));
          merged = true;
        }
  }
  while (areas.size() > kMaxAreas) {
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < areas.size(); ++i)
      for (size_t j = i + 1; j < areas.size(); ++j) {
        // Two 10x10 areas at x 0 and x 20 in one row have a 30x10 union: 300 - 100 - 100 = 100
        // pixels added.
        const long long added = Area(Union(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
        if (best < 0 || added < best) best = added, bi = i, bj = j;
      }
    areas[bi] = Union(areas[bi], areas[bj]);
    areas.erase(areas.begin() + static_cast<long>(bj));
  }
}

}  // namespace

bool ChangedAreas(const FramePieces& before, const FramePieces& after, std::vector<SDL_Rect>& areas) {
  areas.clear();
  if (before.width != after.width || before.height != after.height) return false;
  const SDL_Color a = before.clear, b = after.clear;
  if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;

  // The pieces alike at the start and at the end are left alone; of those between, the ones that
  // differ from the piece in the same place (all of them when the counts differ) are redrawn.
  const auto& old = before.pieces;
  const auto& now = after.pieces;
  const size_t n = old.size(), m = now.size(), shorter = std::min(n, m);
  // The tail stops at shorter - head, so no piece is matched from both ends.
  size_t head = 0, tail = 0;
  while (head < shorter && before.Same(old[head], after, now[head])) ++head;
  while (tail < shorter - head && before.Same(old[n - 1 - tail], after, now[m - 1 - tail])) ++tail;
  if (n == m) {
    for (size_t k = head; k < n - tail; ++k)
      if (!before.Same(old[k], after, now[k])) {
        Add(areas, old[k].bounds);
        Add(areas, now[k].bounds);
      }
  } else {
    for (size_t k = head; k < n - tail; ++k) Add(areas, old[k].bounds);
    for (size_t k = head; k < m - tail; ++k) Add(areas, now[k].bounds);
  }
  Merge(areas);
  long long total = 0;
  for (const SDL_Rect& r : areas) total += Area(r);
  // At 800x600, up to 240000 pixels still allow a partial redraw. On false, areas may be filled,
  // so callers must go by the result.
  return 2 * total <= static_cast<long long>(after.width) * after.height;
}

}  // namespace platform
