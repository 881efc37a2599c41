// The local calendar (leap years, the text form the notification stand-in
// keeps), the clock that tests fix, and the culture's long time format read
// from the environment's locale or fixed by a test.
#include <gtest/gtest.h>

#include <optional>

#include "engine/calendar.h"
#include "engine/clock.h"
#include "engine/time_format.h"
#include "support/scoped_env.h"

namespace {

using engine::LocalDateTime;

TEST(Calendar, LeapYearsAndMonthLengths) {
  EXPECT_EQ(engine::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(engine::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(engine::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(engine::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(engine::DaysInMonth(2024, 4), 30);
  EXPECT_EQ(engine::DaysInMonth(2024, 13), 0);
  EXPECT_FALSE(engine::IsValid({2023, 2, 29, 0, 0, 0, 0}));
  EXPECT_FALSE(engine::IsValid({10000, 1, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(engine::IsValid(LocalDateTime{}));
  // Milliseconds cross days, months and years; an invalid reading gives nothing.
  EXPECT_EQ(engine::AddMilliseconds({2023, 12, 31, 23, 59, 59, 999}, 1), (LocalDateTime{2024, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(engine::AddMilliseconds({2024, 3, 1, 0, 0, 0, 0}, -1), (LocalDateTime{2024, 2, 29, 23, 59, 59, 999}));
  EXPECT_EQ(engine::AddMilliseconds({2023, 2, 30, 0, 0, 0, 0}, 1), std::nullopt);
}

TEST(Calendar, TextFormRoundTripsAndRefusesAnythingElse) {
  const LocalDateTime t{2024, 3, 31, 14, 5, 9, 7};
  EXPECT_EQ(engine::ToIsoText(t), "2024-03-31T14:05:09.007");
  EXPECT_EQ(engine::ParseIsoText("2024-03-31T14:05:09.007"), t);
  EXPECT_EQ(engine::ToIsoText(LocalDateTime{}), "0001-01-01T00:00:00.000");
  for (const char* bad : {"2024-03-31 14:05:09.007", "2024-02-30T00:00:00.000", "2024-3-31T14:05:09.007",
                          "2024-03-31T14:05:09.0070", "", "abcd-ef-ghTij:kl:mn.opq"})
    EXPECT_EQ(engine::ParseIsoText(bad), std::nullopt) << bad;
}

TEST(Clock, RunsOnTheMachinesLocalTimeUntilFixed) {
  engine::Clock clock;
  EXPECT_TRUE(engine::IsValid(clock.Now()));
  EXPECT_GE(clock.Now().year, 2024);
  clock.Fix(LocalDateTime{2024, 3, 31, 14, 5, 9, 7});
  EXPECT_EQ(clock.Now(), (LocalDateTime{2024, 3, 31, 14, 5, 9, 7}));
  clock.Fix(std::nullopt);
  EXPECT_GE(clock.Now().year, 2024);
}

TEST(TimeFormat, ComesFromTheEnvironmentsLocaleOrAFixedPattern) {
  const LocalDateTime afternoon{2024, 3, 31, 14, 5, 9, 7};
  for (const char* locale : {"C", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {  // an unknown locale falls back to C
    cqtest::ScopedEnv env("LC_ALL", locale);
    engine::TimeFormat format;
    EXPECT_EQ(format.pattern(), "%H:%M:%S") << locale;
    EXPECT_EQ(format.LongTime(afternoon), "14:05:09") << locale;
  }
  engine::TimeFormat format;
  format.Fix("%I:%M:%S %p");
  EXPECT_EQ(format.LongTime(afternoon), "02:05:09 PM");
  EXPECT_EQ(format.LongTime({2024, 3, 31, 0, 0, 0, 0}), "12:00:00 AM");
}

}  // namespace
