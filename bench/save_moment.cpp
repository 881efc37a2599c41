// Times the game's saving moments in a data folder made under FOLDER: SAVES
// of them, each after the records changed as CHANGE says ("dish": the player
// record and one cuisine's questions, "nothing"), durable. Prints the median
// milliseconds of one (bench/save_side_by_side.py compares it with the peer).
// "played": SAVES dishes played as a player plays them, each its frames that
// change the records and end with their saving moments (bench/save_fixture.h);
// prints the median milliseconds those frames take for one dish.
//   cq-save-moment FOLDER SAVES dish|nothing|played
#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "records/record_json.h"
#include "records/string_stream.h"
#include "save_fixture.h"

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[3] : "";
  if (mode != "dish" && mode != "nothing" && mode != "played") {
    std::cerr << "usage: cq-save-moment FOLDER SAVES dish|nothing|played\n";
    return 2;
  }
  const int saves = std::max(1, std::atoi(argv[2]));
  const auto change = mode == "dish" ? bench::SaveChange::kOneDish : bench::SaveChange::kNothing;
  bench::SaveFixture fixture(1, argv[1]);
  std::vector<double> ms;
  for (int i = 0; i < saves && mode == "played"; ++i) {
    double dish = 0;
    for (int moment = 0; moment < bench::kDishMoments; ++moment) {
      bench::PlayDishMoment(fixture.records(), i, moment);
      const auto start = std::chrono::steady_clock::now();
      fixture.engine().Frame(0.5f);  // a player's pace: every change is saved at the end of its frame
      dish += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    ms.push_back(dish);
  }
  for (int i = 0; i < saves && mode != "played"; ++i) {
    bench::ChangeRecords(fixture.records(), change);
    const auto start = std::chrono::steady_clock::now();
    fixture.manager().SaveGame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (mode == "played") {
    // The frames saved what they changed: the last pass is in the player's file.
    records::GameData saved;
    const auto text = records::DecodeStringStream(
        fixture.engine().files().ReadAll(fixture.dataDir() + "/game_data/game_saves/gamedata.txt").value_or(""), nullptr);
    if (!text || !records::ApplyJson(*text, saved, nullptr) || !(saved == fixture.records().gameData)) {
      std::cerr << "the played dishes' frames did not save them\n";
      return 1;
    }
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  std::cout << ms[ms.size() / 2] << "\n";
  return 0;
}
