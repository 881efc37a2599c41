// A language file of the game's assets (assets/Languages/<code>.txt), read
// with the game's own reader; a repeated key fails the calling test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "presentation/language_file.h"

namespace cqtest {

inline presentation::TranslationTable ShippedLanguage(const std::string& code) {
  std::ifstream in(std::string(CQ_ASSETS_DIR) + "/Languages/" + code + ".txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  presentation::TranslationTable table;
  EXPECT_FALSE(presentation::ReadLanguageFile(text.str(), table).has_value()) << code;
  return table;
}

}  // namespace cqtest
