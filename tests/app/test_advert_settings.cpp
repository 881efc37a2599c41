// The adverts' settings in the --config file: what they set, and a value of
// the wrong kind logged and left at its built-in value without losing the rest.
#include <gtest/gtest.h>

#include "app/advert_settings.h"
#include "engine/log.h"

namespace {

struct Read {
  app::AdvertSettings settings;
  std::vector<std::string> errors;
};

// Malformed text makes parse throw, which fails the test instead of adding to the logged errors.
Read ReadText(const std::string& json) {
  engine::Log log;
  log.SetStderr(false);
  Read out;
  // The capture writes into out by reference and keeps errors only, so lines of other levels do
  // not disturb the counts the tests make.
  log.SetCapture([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) out.errors.emplace_back(line);
  });
  out.settings = app::ReadAdvertSettings(nlohmann::json::parse(json), log);
  return out;
}

TEST(AdvertSettings, TheUnitsThePlaceAndTheStandInAreRead) {
  const Read r = ReadText(R"({"adverts": {"rewardedAdID": "r/1", "interstitialID": "i/2", "bannerID": "b/3",
      "bannerPosition": "bottom-left", "standIn": {"loadSeconds": 2, "advertSeconds": 0.5, "failNextLoad": true,
      "failNextShow": true, "noFill": ["banner", "interstitial"]}}})");
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.settings.rewardedAdID, "r/1");
  EXPECT_EQ(r.settings.interstitialID, "i/2");
  EXPECT_EQ(r.settings.bannerID, "b/3");
  EXPECT_EQ(r.settings.bannerPosition, engine::ads::AdPosition::BottomLeft);
  EXPECT_FLOAT_EQ(r.settings.standIn.loadSeconds, 2);
  EXPECT_FLOAT_EQ(r.settings.standIn.advertSeconds, 0.5f);
  EXPECT_TRUE(r.settings.standIn.failNextLoad);
  EXPECT_TRUE(r.settings.standIn.failNextShow);
  EXPECT_EQ(r.settings.standIn.noFill, (std::vector<std::string>{"banner", "interstitial"}));
  // A position may also be given as a number; 6 is the highest one accepted.
  EXPECT_EQ(ReadText(R"({"adverts": {"bannerPosition": 6}})").settings.bannerPosition, engine::ads::AdPosition::Center);
}

// A position is read by its value: a number that would wrap to one of 0 to 6 is refused.
TEST(AdvertSettings, APositionOutOfRangeIsRefusedNotWrapped) {
  // Cut to 32 bits, 4294967299 (2^32 + 3) and -4294967293 (3 - 2^32) would both become 3, and
  // 18446744073709551615 (2^64 - 1) would become -1. The number 7 is the first past the range, and
  // 3.0 is refused for being a floating-point value although it equals 3.
  for (const char* text : {R"({"adverts": {"bannerPosition": 4294967299}})", R"({"adverts": {"bannerPosition": -4294967293}})",
                           R"({"adverts": {"bannerPosition": 18446744073709551615}})", R"({"adverts": {"bannerPosition": 7}})",
                           R"({"adverts": {"bannerPosition": 3.0}})"}) {
    SCOPED_TRACE(text);
    const Read r = ReadText(text);
    EXPECT_FALSE(r.settings.bannerPosition);
    // ASSERT leaves the test when the count is wrong, because the next line reads errors[0].
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("bannerPosition"), std::string::npos) << r.errors[0];
  }
}

TEST(AdvertSettings, AValueOfTheWrongKindIsLoggedAndTheRestStays) {
  const Read r = ReadText(R"({"adverts": {"rewardedAdID": 5, "bannerID": "b/3", "bannerPosition": "left",
      "standIn": {"loadSeconds": -1, "advertSeconds": "long", "failNextShow": 1, "noFill": "banner"}}})");
  // One error for each bad value: the numeric rewardedAdID, the unknown position "left", the
  // negative loadSeconds, the text for advertSeconds, the number for failNextShow and the bare
  // text where noFill takes a list. Only bannerID is good.
  EXPECT_EQ(r.errors.size(), 6u);
  EXPECT_FALSE(r.settings.rewardedAdID);
  EXPECT_EQ(r.settings.bannerID, "b/3");
  EXPECT_FALSE(r.settings.bannerPosition);
  // Compared with a fresh object rather than written numbers, so the test still holds when the
  // built-in values change.
  const platform::StandInAdsSettings defaults;
  EXPECT_EQ(r.settings.standIn.loadSeconds, defaults.loadSeconds);
  EXPECT_EQ(r.settings.standIn.advertSeconds, defaults.advertSeconds);
  EXPECT_FALSE(r.settings.standIn.failNextShow);
  EXPECT_TRUE(r.settings.standIn.noFill.empty());
  // rfind from position 0 can match only at the start, so this checks the prefix.
  for (const std::string& e : r.errors) EXPECT_EQ(e.rfind("Settings: adverts.", 0), 0u) << e;
  // An adverts value that is no object gives a single error, while settings without adverts give
  // none.
  EXPECT_EQ(ReadText(R"({"adverts": [1]})").errors.size(), 1u);
  EXPECT_TRUE(ReadText(R"({"other": 1})").errors.empty());
}

}  // namespace
