// Script lines, whatever they hold, played by the scripted driver against one
// live headless game (the same parser serves --script and the browser's
// window.cuisineQuiz.run): nothing crashes, every line ends with 0, 1 or 2,
// and a line of white space alone is blank. Each input may play at most
// kFramesPerInput frames; a line that would play more is cut short there. A
// game that quits is started again on the same data folder. Lines that would
// write a screenshot are left out (their path is the input's). Patterns
// (repeated_input.h, joined by line ends) make scripts of thousands of lines.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "app/game.h"
#include "app/script_driver.h"
#include "engine/engine.h"
#include "repeated_input.h"

namespace {

constexpr long kFramesPerInput = 300;
constexpr std::string_view kSpace = " \t\n\v\f\r";

struct FramesSpent {};

// The game, with the frames an input may still play counted.
class CountedGame final : public app::DriverHost {
 public:
  CountedGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cq-fuzz-script-XXXXXX").string();
    if (mkdtemp(pattern.data())) dataDir_ = pattern;
    Start();
  }
  void Start() {
    game_.reset();
    app::Options options;
    options.headless = true;
    options.offline = true;
    options.dataDir = dataDir_;
    options.assetsDir = CQ_SOURCE_ASSETS;
    options.seed = 1;
    options.systemLanguage = "en";
    app::GameTweaks tweaks;
    tweaks.quiet = true;
    game_ = std::make_unique<app::Game>(std::move(options), std::move(tweaks));
    if (game_->Start() != 0) __builtin_trap();
  }
  void NewInput() { framesLeft_ = kFramesPerInput; }

  engine::Engine& engine() override { return game_->engine(); }
  void AdvanceFrame() override {
    if (framesLeft_-- <= 0) throw FramesSpent{};
    game_->AdvanceFrame();
  }
  float frameStep() const override { return game_->frameStep(); }
  bool Screenshot(const std::string&) override { return false; }
  std::vector<std::string> DumpRecords() override { return game_->DumpRecords(); }
  platform::StandInAds* standInAds() override { return game_->standInAds(); }
  engine::Vec2 ToOutput(engine::Vec2 p) override { return game_->ToOutput(p); }

 private:
  std::string dataDir_;
  std::unique_ptr<app::Game> game_;
  long framesLeft_ = 0;
};

// Output nobody reads.
class Nowhere final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CountedGame game;
  static Nowhere nowhere;
  static std::ostream out(&nowhere);
  const std::string script = fuzzing::Expand(data, size, '\n');
  if (script.find("screenshot") != std::string::npos) return 0;
  game.NewInput();
  app::ScriptDriver driver(game, out);
  int lineNumber = 0;
  size_t at = 0;
  while (at <= script.size() && !driver.quitting()) {
    const size_t end = std::min(script.find('\n', at), script.size());
    const std::string line = script.substr(at, end - at);
    at = end + 1;
    if (line.size() > app::ScriptSource::kMaxLineBytes) break;  // the source refuses it before the driver
    int status = 0;
    try {
      status = driver.RunLine(line, ++lineNumber);
    } catch (const FramesSpent&) {
      break;
    }
    if (status < 0 || status > 2) __builtin_trap();
    if (line.find_first_not_of(kSpace) == std::string::npos && status != 0) __builtin_trap();  // blank
    if (status != 0) break;  // a script ends at its first failure
  }
  if (driver.quitting()) game.Start();
  return 0;
}
