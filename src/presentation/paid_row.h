// The row of a result pop-up that says what the dish paid: "+<stars>" beside
// a star and "+<keys>" beside a silver key. The keys then fly from the row
// into the silver-key counter of the bar, one copy of the flight template
// each (at most keyFlightsMax), a little apart.
#pragma once

#include "engine/component.h"

namespace engine {
class Object;
class RichTextLabel;
}  // namespace engine

namespace presentation {

class PaidRow : public engine::ComponentOf<PaidRow> {
 public:
  static constexpr const char* kTypeName = "PaidRow";

  engine::RichTextLabel* starsText = nullptr;
  engine::RichTextLabel* keysText = nullptr;
  engine::Object* keyIcon = nullptr;     // where the keys leave from
  engine::Object* keyFlight = nullptr;   // hidden template carrying a Flight
  engine::Object* keyCounter = nullptr;  // where they land
  int keyFlightsMax = 5;
  float flightGap = 0.12f;  // seconds between two keys leaving

  void Show(int stars, int keys);
};

}  // namespace presentation
