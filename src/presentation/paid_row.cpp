/*
 * Writes what was paid as two labels, then hands each kind to SendFlights.
 */
#include "presentation/paid_row.h"

#include <algorithm>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text/rich_text_label.h"
#include "presentation/flight.h"

namespace presentation {

void PaidRow::Show(int stars, int keys) {
  if (starsText) starsText->SetText("+" + std::to_string(std::max(stars, 0)));
  if (keysText) keysText->SetText("+" + std::to_string(std::max(keys, 0)));
  Send(starFlight, starIcon, starCounter, stars);
  Send(keyFlight, keyIcon, keyCounter, keys);
}

void PaidRow::Send(engine::Object* flightTemplate, engine::Object* from, engine::Object* to, int count) {
  if (!flightTemplate || !from || !to) return;
  // flightsMax limits the copies, not the amount: 8 stars with a maximum of 5 fly as 1, 2, 1, 2
  // and 2. It must not be negative, as clamp needs ordered bounds.
  SendFlights(scene(), *flightTemplate, *from, *to, std::clamp(count, 0, flightsMax), flightGap, std::max(count, 0));
}

}  // namespace presentation
