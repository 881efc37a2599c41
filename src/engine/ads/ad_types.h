// What the game and an advertising SDK tell each other: the configuration of
// every request, one advert request, the banner's size and place, and the
// arguments of the adverts' events.
#pragma once

#include <string>
#include <vector>

namespace engine::ads {

// The most mature content an advert may show.
enum class MaxAdContentRating { G, PG, T, MA };

// Applies to every later request.
struct RequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  MaxAdContentRating maxAdContentRating = MaxAdContentRating::G;
  std::vector<std::string> testDeviceIds;  // phones that receive test adverts
};

struct AdRequest {
  bool tagForChildDirectedTreatment = false;
  static constexpr AdRequest ChildDirected() { return {true}; }
};

struct AdSize {
  int width = 320, height = 50;  // density-independent pixels
  static constexpr AdSize Banner() { return {320, 50}; }
};

// Where a banner sits on the screen, 0 to 6 in this order.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The plain arguments of an event (loaded, opening, closed).
struct AdArgs {};

// A failure to load or to show.
struct AdErrorArgs {
  int code = 0;
  std::string message;
};

// What the advert says the player has earned.
struct Reward {
  std::string type;
  double amount = 0;
};

}  // namespace engine::ads
