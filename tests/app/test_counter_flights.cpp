// Every reward of the game flies to its counter on the bar (a dish's stars and
// keys, the shop's silver key and pass ticket, the wheel's keys, a set of
// silver keys turning into a gold key) and ends on it. The records hold the
// reward at once, but a counter shows its new value only as the reward lands:
// its number changes in no frame but one in which a flight to it landed, and
// ends on the record's value.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/text/rich_text_label.h"
#include "platform/stand_in_ads.h"
#include "presentation/counter_pulse.h"
#include "presentation/flight.h"
#include "quiz/game_manager.h"
#include "records/game_data.h"
#include "support/game_here.h"

namespace {

using cqtest::GameHere;

struct FlightCase {
  const char* name;
  uint64_t seed;
  std::function<void(GameHere&)> prepare;  // up to the moment before the reward
  std::function<void(GameHere&)> reward;   // the step that pays it
  // The flights expected to land, by their copy's name, on the counter each must end on.
  std::map<std::string, engine::Object* quiz::GameManager::*> flights;
};

void Dish(GameHere& here) {
  here.Frames(80);
  here.Tap("Tutorial/Button_Skip");
  here.Tap("Button_Play");
  here.Tap("Category_BASIC");
  here.Tap("CategoryMenu_BASIC/Question_0");
  here.Frames(40);
  here.Tap("Option1");  // the hamburger: 1, 2 and 4
  here.Tap("Option2");
}

void WatchInTheShop(GameHere& here, const char* offer) {
  here.IntoTheShop();
  here.Tap(offer);
  here.Frames(80);  // the advert of a second has paid, under it
}

std::string Shown(engine::Object* counter) {
  return counter->Find("Text_Amount")->GetComponent<engine::RichTextLabel>()->text();
}

std::string Record(const records::GameData& d, engine::Object* counter, const quiz::GameManager& g) {
  if (counter == g.starsPanel) return std::to_string(d.currentStars);
  if (counter == g.silverKeyPanel) return std::to_string(d.currentSilverKey) + "/" + std::to_string(d.maxSilverKey);
  if (counter == g.goldKeyPanel) return std::to_string(d.goldKey);
  return std::to_string(d.passTicket);
}

TEST(CounterFlights, EachRewardEndsOnItsCounterWhichCountsItAsItLands) {
  using G = quiz::GameManager;
  const FlightCase cases[] = {
      {"a perfect dish's stars and keys", 3, Dish, [](GameHere& h) { h.Tap("Option4"); },
       {{"StarFlight(Clone)", &G::starsPanel}, {"KeyFlight(Clone)", &G::silverKeyPanel}}},
      {"a dish's keys that complete a set, which turns into a gold key", 3,
       [](GameHere& h) {
         Dish(h);
         G::Instance->gameData->currentSilverKey = G::Instance->gameData->maxSilverKey - 1;
         h.Frames(1);
       },
       [](GameHere& h) { h.Tap("Option4"); },
       {{"StarFlight(Clone)", &G::starsPanel},
        {"KeyFlight(Clone)", &G::silverKeyPanel},
        {"ConversionFlight(Clone)", &G::goldKeyPanel}}},
      {"the shop's silver key", 3, [](GameHere& h) { WatchInTheShop(h, "Offer_SilverKey/Button_Watch"); },
       [](GameHere& h) { h.game.standInAds()->Back(); }, {{"SilverKeyFlight(Clone)", &G::silverKeyPanel}}},
      {"the shop's pass ticket", 3, [](GameHere& h) { WatchInTheShop(h, "Offer_PassTicket/Button_Watch"); },
       [](GameHere& h) { h.game.standInAds()->Back(); }, {{"PassTicketFlight(Clone)", &G::passKeyPanel}}},
      {"the wheel's silver keys", 3,
       [](GameHere& h) {
         h.Frames(80);
         h.Tap("Tutorial/Button_Skip");
         h.Tap("Button_Play");
         h.Tap("MainMenu/Button_Wheel");
         h.Frames(40);
         h.Tap("WheelMenu/Button_Turn");
         h.Frames(80);
         h.game.standInAds()->Back();
         h.Frames(4 * 60 - 5);  // the disc nearly at rest
       },
       [](GameHere& h) { h.Frames(10); }, {{"Flight_0(Clone)", &G::silverKeyPanel}}},
  };
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameHere here(c.seed);
    ASSERT_EQ(here.game.Start(), 0);
    c.prepare(here);
    const G& game = *G::Instance;
    const records::GameData& records = *game.gameData;
    engine::Object* const counters[] = {game.starsPanel, game.silverKeyPanel, game.goldKeyPanel, game.passKeyPanel};
    std::map<engine::Object*, std::string> shown;
    for (engine::Object* counter : counters) shown[counter] = Shown(counter);
    const records::GameData before = records;

    // Frame by frame: the flights in the air (with how far from their counter they started and were in their
    // last frame), those that ended, and what each counter shows.
    struct InTheAir {
      std::string name;
      const engine::Object* target;
      float start, last;
    };
    std::map<const engine::Object*, InTheAir> flying;
    std::map<std::string, int> landedOnTheirCounter;
    std::set<const engine::Object*> landedBefore;  // the counters something landed on in the frame before
    std::map<const engine::Object*, int> recordChanged, textChanged;  // the first frame of each
    for (int frame = 0; frame < 200; ++frame) {
      if (frame == 0)
        c.reward(here);
      else
        here.Frames(1);
      std::map<const engine::Object*, InTheAir> now;
      for (const auto& root : here.game.engine().scene().roots())
        if (const auto* flight = root->GetComponent<presentation::Flight>(); flight && flight->target) {
          const engine::Vec3 at = root->WorldPosition(), to = flight->target->WorldPosition();
          const float distance = std::hypot(at.x - to.x, at.y - to.y);
          const auto seen = flying.find(root.get());
          now[root.get()] = {root->name(), flight->target, seen != flying.end() ? seen->second.start : distance,
                             distance};
        }
      std::set<const engine::Object*> landedOn;
      for (const auto& [object, flight] : flying) {
        if (now.contains(object)) continue;
        landedOn.insert(flight.target);
        ASSERT_TRUE(c.flights.contains(flight.name)) << "a flight of " << flight.name;
        EXPECT_EQ(flight.target, game.*c.flights.at(flight.name)) << flight.name << " flies to its own counter";
        EXPECT_LT(flight.last, flight.start * 0.2f) << flight.name << " ends on its counter, not short of it";
        ++landedOnTheirCounter[flight.name];
      }
      for (engine::Object* counter : counters) {
        const std::string text = Shown(counter);
        if (text != shown[counter]) {
          // The counter's number follows in the frame its flight lands or the next.
          EXPECT_TRUE(landedOn.contains(counter) || landedBefore.contains(counter))
              << counter->name() << " went from " << shown[counter] << " to " << text << " in frame " << frame
              << " with nothing landing on it";
          textChanged.try_emplace(counter, frame);
        }
        if (Record(records, counter, game) != Record(before, counter, game)) recordChanged.try_emplace(counter, frame);
        shown[counter] = text;
      }
      landedBefore = std::move(landedOn);
      flying = std::move(now);
    }
    EXPECT_TRUE(flying.empty()) << "every flight has landed";
    for (const auto& [name, counter] : c.flights) EXPECT_GT(landedOnTheirCounter[name], 0) << name << " landed";
    // The records held the reward from the start; the counters show it now.
    for (engine::Object* counter : counters) EXPECT_EQ(Shown(counter), Record(records, counter, game)) << counter->name();
    // Each counter a reward flew to: its record changed at once, its number only once the reward had flown.
    for (const auto& [name, counter] : c.flights) {
      engine::Object* to = game.*counter;
      ASSERT_TRUE(recordChanged.contains(to)) << to->name() << ": the step paid a reward";
      ASSERT_TRUE(textChanged.contains(to)) << to->name();
      EXPECT_GT(textChanged[to], recordChanged[to] + 10) << to->name() << " showed the reward before it flew";
    }
  }
}

}  // namespace
