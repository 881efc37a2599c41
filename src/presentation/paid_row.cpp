/*
 * Writes both amounts, a negative one as "+0", then spawns the flying copies at the icon and gives
 * each its source, target and start delay.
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
  if (!keyFlight || !keyIcon || !keyCounter) return;
  const int flights = std::clamp(keys, 0, keyFlightsMax);
  for (int i = 0; i < flights; ++i) {
    engine::Object& copy = scene().Instantiate(*keyFlight, keyIcon->WorldPosition(), 0);
    if (auto* flight = copy.GetComponent<Flight>()) {
      flight->source = keyIcon;
      flight->target = keyCounter;
      // Added to the template's own delay: with the default gap the copies leave 0, 0.12, 0.24 and
      // so on seconds after it.
      flight->delay += flightGap * static_cast<float>(i);
      if (i + 1 < flights) flight->landingSound.clear();  // the last one lands with the sound
    }
  }
}

}  // namespace presentation
