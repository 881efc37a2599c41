// The language switch as a player makes it, through the game binary run
// headless: the chooser on the settings screen, the reload, the next start,
// a Turkish device, a preferences file whose language was tampered with, and
// a chooser that shows the language in use.
#include <gtest/gtest.h>

#include <fstream>

#include "support/engine_fixture.h"
#include "support/run_game.h"

namespace {

// googletest builds a new fixture for each test, so what one test's runs store does not reach
// another test through `dir`.
class LanguageE2e : public ::testing::Test {
 protected:
  // The script goes in apart from the arguments, with "-" as the value of --script. Each call is
  // one start of the game on the same data directory, so calling it again within a test acts as a
  // restart that finds what the earlier run stored.
  cqtest::GameRun Run(const std::string& script, const std::string& systemLanguage = "en") {
    return cqtest::RunGame({"--headless", "--data-dir", dir.path(), "--seed", "1", "--system-language",
                            systemLanguage, "--script", "-"},
                           script);
  }
  cqtest::TempDir dir;
};

// The literal begins and ends with a line break, so it can be joined between other commands
// without two of them running together on one line.
const char* const kEnglishScreen = R"(
    expect-text StartMenu/Text_Title Cuisine Quiz
    expect-text StartMenu/Text_Subtitle Find the dishes of eleven world cuisines
    expect-text StartMenu/Button_Play/Text Play
)";
const char* const kTurkishScreen = R"(
    expect-text StartMenu/Text_Title Mutfak Bilmecesi
    expect-text StartMenu/Text_Subtitle Dünyanın on bir mutfağının yemeklerini keşfet
    expect-text StartMenu/Button_Play/Text Oyna
)";

TEST_F(LanguageE2e, ChoosingTurkishInTheSettingsReloadsInTurkishAndStaysForTheNextStart) {
  auto run = Run(std::string("frames 2\n") + kEnglishScreen + R"(
    frames 60
    tap StartMenu/Button_Settings
    frames 1
    expect-text SettingsMenu/Text_Language Language
    choose SettingsMenu/LanguageChooser 1
    frames 2
    expect StartMenu active
    expect SettingsMenu inactive
  )" + kTurkishScreen + R"(
    frames 60
    tap StartMenu/Button_Settings
    frames 1
    expect-text SettingsMenu/Text_Language Dil
    expect-text SettingsMenu/LanguageChooser Türkçe
  )");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("language changed to tr"), std::string::npos) << run.err;

  // The device language is still the default "en" here, so Turkish can only come from what the
  // first run left in the data directory.
  run = Run(std::string("frames 2\n") + kTurkishScreen);
  EXPECT_EQ(run.status, 0) << run.out << run.err;

  // This start comes up in Turkish again; option 0 has to bring the English texts back within the
  // same run.
  run = Run(R"(
    frames 1
    frames 60
    tap StartMenu/Button_Settings
    frames 1
    choose SettingsMenu/LanguageChooser 0
    frames 2
  )" + std::string(kEnglishScreen));
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST_F(LanguageE2e, TurkishDeviceStartsInTurkish) {
  const auto run = Run(std::string("frames 2\n") + kTurkishScreen, "tr");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST_F(LanguageE2e, TamperedLanguageInThePreferencesFileFallsBackToTheDevicesLanguage) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game starts.
  std::ofstream(dir.path() + "/preferences.json") << R"({"_language": "../../x", "_language_index": 1})";
  const auto run = Run(std::string("frames 2\n") + kTurkishScreen, "tr");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.err.find("The stored language \"../../x\" is not one of the game's languages"), std::string::npos)
      << run.err;
}

// The chooser shows the language the texts are in, whatever the stored option index says.
TEST_F(LanguageE2e, TheChooserShowsTheLanguageInUseWhateverTheStoredIndex) {
  struct Case {
    const char* preferences;
    const char* device;
    const char* screen;
    const char* shown;
  };
  // A stored language the game knows beats both device and index: "tr" with index -5 on an "en"
  // device gives Turkish. An unknown or absent one leaves the choice to the device: "xx" with
  // index 1 on "en" gives English, although option 1 is Turkish.
  const Case cases[] = {
      {R"({"_language": "tr", "_language_index": -5})", "en", kTurkishScreen, "Türkçe"},
      {R"({"_language": "xx", "_language_index": 1})", "en", kEnglishScreen, "English"},
      {R"({"_language": "en", "_language_index": 1})", "tr", kEnglishScreen, "English"},
      {R"({"_language": "tr", "_language_index": 0})", "en", kTurkishScreen, "Türkçe"},
      {R"({"_language_index": 1})", "en", kEnglishScreen, "English"},
      {R"({"_language_index": 0})", "tr", kTurkishScreen, "Türkçe"},
  };
  for (const Case& c : cases) {
    // Opening the stream truncates the file, so nothing the previous case's run saved there
    // carries over.
    std::ofstream(dir.path() + "/preferences.json") << c.preferences;
    const auto run = Run(std::string("frames 2\n") + c.screen + "frames 60\ntap StartMenu/Button_Settings\nframes 1\n" +
                             "expect-text SettingsMenu/LanguageChooser " + c.shown + "\n",
                         c.device);
    EXPECT_EQ(run.status, 0) << c.preferences << " on a device in " << c.device << "\n" << run.out;
  }
}

}  // namespace
