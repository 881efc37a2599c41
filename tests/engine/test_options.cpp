/*
 * Gives app::ParseOptions lists of arguments and checks its two outcomes, a result with its fields
 * filled or a false one with a reason in the error string; some of the bad values lie one step
 * past the edges that the good ones reach.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(Options, ParsesEveryOption) {
  std::string error;
  const auto o = app::ParseOptions({"--headless", "--data-dir", "/tmp/x", "--script", "-", "--seed", "42", "--screen",
                                    "720x1280", "--system-language", "tr", "--offline", "--config", "c.json",
                                    "--opened-by-notification", "-2147483648"},
                                   error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->script, "-");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->height, 1280);
  EXPECT_EQ(o->systemLanguage, "tr");
  EXPECT_TRUE(o->offline);
  EXPECT_EQ(o->configFile, "c.json");
  EXPECT_EQ(o->openedByNotification, INT32_MIN);
  // An empty list parses as well, and the field then tests as false.
  EXPECT_FALSE(app::ParseOptions({}, error)->openedByNotification);
  // The edges that stay good: the largest seed, "-" for standard input, a negative identifier, WxH in capitals.
  const auto edges = app::ParseOptions({"--seed", "18446744073709551615", "--script", "-", "--opened-by-notification",
                                        "-5", "--screen", "08192X100"},
                                       error);
  ASSERT_TRUE(edges) << error;
  EXPECT_EQ(edges->seed, UINT64_MAX);
  EXPECT_EQ(edges->script, "-");
  EXPECT_EQ(edges->openedByNotification, -5);
  // The leading zero does not make the number octal: 08192 is 8192.
  EXPECT_EQ(edges->width, 8192);
  EXPECT_EQ(edges->height, 100);
}

TEST(Options, RejectsBadValues) {
  // A lone option is one whose value is missing. 2147483648 is one past INT32_MAX, and
  // 18446744073709551616 is one past the largest seed accepted above. "-h" is refused as a value,
  // although "-" and "-5" pass for the options that take them.
  const std::vector<std::vector<std::string>> bad = {
      {"--seed"}, {"--seed", "-1"}, {"--seed", "12a"}, {"--screen", "720"}, {"--screen", "10x10"},
      {"--screen", "720x1280x3"}, {"--frobnicate"}, {"--data-dir"}, {"--opened-by-notification", "2147483648"},
      {"--opened-by-notification", "7x"}, {"--opened-by-notification", ""}, {"--opened-by-notification"},
      // A value that is another option, or empty, is no value.
      {"--data-dir", "--headless"}, {"--script", "--offline"}, {"--config", "-h"}, {"--data-dir", ""},
      {"--system-language", ""}, {"--assets", "--seed"},
      // Seeds past 64 bits are not the largest seed.
      {"--seed", "18446744073709551616"}, {"--seed", "99999999999999999999999"}, {"--seed", " 5"},
      // WxH exactly.
      {"--screen", "540x 960"}, {"--screen", " 540x960"}, {"--screen", "540 x960"}, {"--screen", "540x960 "},
      {"--screen", "+540x960"}, {"--screen", "540x-960"}};
  for (const auto& args : bad) {
    // Fresh for each list, so the check below shows that this very call set the reason.
    std::string error;
    EXPECT_FALSE(app::ParseOptions(args, error)) << args[0] << ' ' << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
