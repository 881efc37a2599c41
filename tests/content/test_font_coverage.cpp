// The game's fonts are cut down to the characters it shows (tools/subset_fonts.sh): every character of the
// language files and of the starting data (dish names, stories) must have its own glyph in each of the four
// styles, or it would be drawn as the replacement mark.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "engine/utf8.h"
#include "platform/platform.h"
#include "platform/sdl_graphics.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string CodePointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

TEST(FontCoverage, EveryCharacterOfTheTextsAndTheDataHasAGlyphInEveryStyle) {
  engine::Log log;
  log.SetStderr(false);
  platform::PlatformConfig config;
  config.assetsPath = CQ_ASSETS_DIR;
  const auto p = platform::CreateHeadlessPlatform(config, log);
  ASSERT_TRUE(p);

  // Each character once, with the first file it is found in.
  std::map<char32_t, std::string> characters;
  for (const char* folder : {"Languages", "data"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(CQ_ASSETS_DIR) / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string text = ReadAll(entry.path());
      ASSERT_TRUE(engine::IsValidUtf8(text)) << entry.path();
      for (const char32_t c : engine::DecodeUtf8(text))
        if (c >= 0x20) characters.emplace(c, fs::relative(entry.path(), CQ_ASSETS_DIR).string());
    }
  // The files hold Turkish text and accented dish names, not only ASCII.
  EXPECT_TRUE(characters.count(U'ğ') && characters.count(U'İ') && characters.count(U'é'));

  for (const bool bold : {false, true})
    for (const bool italic : {false, true}) {
      auto* font = dynamic_cast<platform::SdlFont*>(&p->graphics().GetFont({"default", 24, bold, italic}));
      ASSERT_NE(font, nullptr);
      std::string missing;
      for (const auto& [c, file] : characters)
        if (!font->Provides(c)) missing += " " + CodePointName(c) + " (" + file + ")";
      EXPECT_EQ(missing, "") << "missing in the font" << (bold ? " bold" : "") << (italic ? " italic" : "")
                             << "; run tools/subset_fonts.sh";
    }
}

}  // namespace
