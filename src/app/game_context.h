// What the game owns for the whole run, outside any scene: the data assets
// (records), the audio mixer and the clips, the settings (read once at
// start-up) and the links between the quiz and the parts of the game above
// it. Scenes link to these by reference.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/advert_settings.h"
#include "app/linked_components.h"
#include "app/notification_settings.h"
#include "engine/audio.h"
#include "records/game_records.h"
#include "services/gpgs_ids.h"

namespace app {

struct GameContext {
  engine::AudioMixer mixer{"Master"};
  engine::AudioMixerGroup* masterGroup = nullptr;
  engine::AudioClip clickClip{"Sounds/click.ogg", "Click"};
  engine::AudioClip backClip{"Sounds/back.ogg", "Back"};

  GameContext() {
    mixer.ExposeParameter("volume", 0.0f);
    masterGroup = &mixer.AddGroup("Master");
  }

  // The settings file given with --config, else assets/settings.json (an empty object when it can't be read).
  nlohmann::json settings = nlohmann::json::object();
  // The game's leaderboard and achievements on the game-services platform, from the settings.
  services::GPGSIds gpgsIds;
  // Its "adverts" part and the notification exchange's settings, each read once at start-up.
  AdvertSettings adverts;
  NotificationSettings notificationSettings;
  // What the quiz's controller reaches of the adverts and the game services.
  LinkedComponents linkedComponents;

  // The player's records for the whole run, filled from the starting data once at start-up.
  records::GameRecords gameRecords;

  // The driver's "dump records": one line a record.
  std::function<std::vector<std::string>()> dumpRecords = [] { return std::vector<std::string>{}; };
};

}  // namespace app
