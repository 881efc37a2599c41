// The row of a result pop-up that says what the dish paid: "+<stars>" beside
// a star and "+<keys>" beside a silver key. The stars and the keys then fly
// from the row into their counters on the bar, one copy of their flight
// template each (at most flightsMax of a kind), a little apart, carrying what
// the dish paid (each counter shows it as it lands).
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
  engine::Object* starIcon = nullptr;     // where the stars leave from
  engine::Object* starFlight = nullptr;   // hidden template carrying a Flight
  engine::Object* starCounter = nullptr;  // where they land
  engine::RichTextLabel* keysText = nullptr;
  engine::Object* keyIcon = nullptr;     // where the keys leave from
  engine::Object* keyFlight = nullptr;   // hidden template carrying a Flight
  engine::Object* keyCounter = nullptr;  // where they land
  int flightsMax = 5;
  float flightGap = 0.12f;  // seconds between two keys leaving

  void Show(int stars, int keys);

 private:
  void Send(engine::Object* flight, engine::Object* from, engine::Object* to, int count);
};

}  // namespace presentation
