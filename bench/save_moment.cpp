// Times the game's saving moments in a data folder made under FOLDER: SAVES
// of them, each after the records changed as CHANGE says ("dish": the player
// record and one cuisine's questions, "nothing"), durable. Prints the median
// milliseconds of one (bench/save_side_by_side.py compares it with the peer).
//   cq-save-moment FOLDER SAVES dish|nothing
#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "save_fixture.h"

int main(int argc, char** argv) {
  if (argc != 4 || (std::strcmp(argv[3], "dish") != 0 && std::strcmp(argv[3], "nothing") != 0)) {
    std::cerr << "usage: cq-save-moment FOLDER SAVES dish|nothing\n";
    return 2;
  }
  const int saves = std::max(1, std::atoi(argv[2]));
  const auto change = std::strcmp(argv[3], "dish") == 0 ? bench::SaveChange::kOneDish : bench::SaveChange::kNothing;
  bench::SaveFixture fixture(1, argv[1]);
  std::vector<double> ms;
  for (int i = 0; i < saves; ++i) {
    bench::ChangeRecords(fixture.records(), change);
    const auto start = std::chrono::steady_clock::now();
    fixture.manager().SaveGame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  std::cout << ms[ms.size() / 2] << "\n";
  return 0;
}
