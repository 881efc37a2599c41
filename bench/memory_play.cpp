// The game's resident memory through a long play: every cuisine opened and
// each of its dishes shown, again and again, for ten minutes of game time.
// Headless by default; --window plays in a real window (DISPLAY must be set).
// Prints "peak<TAB>MB", "after<TAB>MB" (resident after the play) and
// "threads<TAB>N".
//   cq-memory [--window] [--minutes M]
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game.h"
#include "app/script_driver.h"
#include "records/game_records.h"

namespace {

const char* const kCuisines[] = {"BASIC", "TURKISH", "JAPAN", "FRENCH", "ITALY", "GERMANY",
                                 "INDIA", "CHINA", "MEXICO", "THAILAND", "LEBANON"};

double StatusMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) / 1024.0;
  return 0;
}

int Threads() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// Opens each closed cuisine with a gold key, then shows each of its dishes and leaves it.
std::string Round(bool first, int& frames) {
  std::ostringstream s;
  for (const char* c : kCuisines) {
    const std::string name = c;
    if (first && name != "BASIC") {
      s << "tap MainMenu/Category_" << name << "/KeyButton\nframes 20\ntap SpendGoldKey/Button_Confirm\nframes 20\n";
      frames += 40;
    }
    s << "tap MainMenu/Category_" << name << "\nframes 10\n";
    frames += 10;
    for (int q = 0; q < 10; ++q) {
      s << "tap CategoryMenu_" << name << "/Question_" << q << "\nframes 60\nback\nframes 20\n";
      frames += 80;
    }
    s << "tap CategoryMenu_" << name << "/Button_Back\nframes 10\n";
    frames += 10;
  }
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  bool window = false;
  double minutes = 10;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) window = true;
    else if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc) minutes = std::stod(argv[++i]);
  }
  std::string folder = (std::filesystem::temp_directory_path() / "cq-memory-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  int status = 0;
  {
    app::Options options;
    options.headless = !window;
    options.dataDir = folder;
    options.assetsDir = CQ_ASSETS_DIR;
    options.seed = 1;
    options.systemLanguage = "en";
    options.offline = false;
    app::GameTweaks tweaks;
    tweaks.quiet = true;
    tweaks.startingRecords = [](records::GameRecords& r) { r.gameData.goldKey = 20; };
    app::Game game(std::move(options), std::move(tweaks));
    if (game.Start() != 0) return 1;
    // One script: the driver quits the game as a player would at its end.
    std::string script = "frames 100\ntap Tutorial/Button_Next\nframes 20\ntap Tutorial/Button_Next\nframes 20\ntap Tutorial/Button_Next\nframes 20\ntap Tutorial/Button_Close\nframes 5\ntap StartMenu/Button_Play\nframes 10\n";
    const int total = static_cast<int>(minutes * 60 * 60);
    for (int frames = 0, round = 0; frames < total; ++round) script += Round(round == 0, frames);
    std::ostringstream said;
    app::ScriptDriver driver(game, said);
    std::istringstream in(script);
    status = driver.Run(in);
    if (said.str().find("did nothing") != std::string::npos) {
      std::cerr << said.str() << "cq-memory: the play did not go as written\n";
      status = 1;
    }
    std::cout << "peak\t" << StatusMegabytes("VmHWM:") << "\nafter\t" << StatusMegabytes("VmRSS:") << "\nthreads\t"
              << Threads() << "\n";
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return status;
}
