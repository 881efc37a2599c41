// The records' JSON text: compact, keys in declared order, applied to a record
// all or nothing.
#include <gtest/gtest.h>

#include <limits>

#include "records/record_json.h"
#include "save_test_support.h"

namespace {

using namespace records;

TEST(RecordJson, FreshRecordsWriteCompactJsonInDeclaredOrder) {
  EXPECT_EQ(ToJson(GameData{}),
            R"({"userId":"","currentStars":0,"maxSilverKey":10,"currentSilverKey":0,"goldKey":0,"passTicket":0,)"
            R"("hintCorrect":0,"hintFalse":0,"hintInfo":0,"savedReset":false,"adsRemoved":false,"isNoob":true,)"
            R"("volume":0.0,"notificationsANDROID":[]})");
  GameData withNotification;
  withNotification.notificationsANDROID.push_back({});
  withNotification.notificationsANDROID[0].timeFormat = NotificationTimeFormat::DAYS;
  EXPECT_NE(ToJson(withNotification).find(R"("notificationsANDROID":[{"isDeletable":false,"id":0,"title":"",)"
                                          R"("text":"","smallIconId":"","largeIconId":"","timeFormat":4}]})"),
            std::string::npos);
  EXPECT_EQ(ToJson(CategoryData{{Category{}, Category{Categories::LEBANON, true, 5}}}),
            R"({"categories":[{"category":0,"hasBought":false,"price":1},)"
            R"({"category":10,"hasBought":true,"price":5}]})");
  EXPECT_EQ(ToJson(QuestionData{{Question{}}}),
            R"({"questions":[{"questionInfo":"","isQuestionAnswered":false,"isAdWatched":false,)"
            R"("isQuestionPlayedMoreThanOne":false,"infoHintHasUsed":false,"questionPoint":0,)"
            R"("correctAnswerID":[0,0,0,0,0,0],"clickedButtons":[false,false,false,false,false,false]}]})");
}

TEST(RecordJson, EveryRecordRoundTripsWithTurkishText) {
  GameRecords played;
  records_test::FillPlayed(played);
  played.questionData[1].questions[0].questionInfo = "İskender kebabı: döner, yoğurt ve tereyağı";
  played.questionSpriteData[1].questionSprites[0].questionImage = "Yemekler/çılbır.png";

  auto roundTrip = [](const auto& record) {
    auto back = std::decay_t<decltype(record)>{};
    std::string error;
    EXPECT_TRUE(ApplyJson(ToJson(record), back, &error)) << error;
    EXPECT_EQ(back, record);
    return ToJson(record);
  };
  // Text is stored as UTF-8 itself, not as escapes.
  EXPECT_NE(roundTrip(played.gameData).find("Şiş kebap ve çiğ köfte"), std::string::npos);
  roundTrip(played.categoryData);
  EXPECT_NE(roundTrip(played.questionData[1]).find("yoğurt"), std::string::npos);
  EXPECT_NE(roundTrip(played.questionSpriteData[1]).find("çılbır"), std::string::npos);

  // A decimal JSON can't hold must not make the whole file unreadable.
  GameData odd;
  odd.volume = std::numeric_limits<float>::quiet_NaN();
  GameData back;
  back.volume = 5.0f;
  EXPECT_TRUE(ApplyJson(ToJson(odd), back, nullptr));
  EXPECT_EQ(back.volume, 0.0f);
}

TEST(RecordJson, NamedFieldsTakeStoredValuesOthersKeepTheirs) {
  GameData record;
  record.goldKey = 4;
  record.userId = "kept";
  record.notificationsANDROID.push_back({});
  std::string error;
  ASSERT_TRUE(ApplyJson(R"({"currentStars":12,"volume":-20,"futureField":{"x":[1]},"isNoob":false})", record, &error))
      << error;
  EXPECT_EQ(record.currentStars, 12);
  EXPECT_EQ(record.volume, -20.0f);
  EXPECT_FALSE(record.isNoob);
  EXPECT_EQ(record.goldKey, 4);
  EXPECT_EQ(record.userId, "kept");
  EXPECT_EQ(record.notificationsANDROID.size(), 1u);
  ASSERT_TRUE(ApplyJson(R"({"maxSilverKey":1})", record, &error)) << error;  // the fewest keys for a gold key
  EXPECT_EQ(record.maxSilverKey, 1);

  // A stored list replaces the list; its entries start from freshly made ones (price 1).
  CategoryData categories{{Category{Categories::BASIC, true, 7}, Category{}}};
  ASSERT_TRUE(ApplyJson(R"({"categories":[{"category":3,"hasBought":true}]})", categories, &error)) << error;
  EXPECT_EQ(categories, (CategoryData{{Category{Categories::FRENCH, true, 1}}}));
}

TEST(RecordJson, AWrongValueAnywhereLeavesTheRecordAsItWas) {
  struct Case {
    const char* text;
    const char* errorMentions;
  };
  const Case gameCases[] = {
      {R"({"currentStars":99,"goldKey":"many"})", "goldKey"},
      {R"({"currentStars":99,"goldKey":2.5})", "goldKey"},
      {R"({"currentStars":99,"goldKey":3000000000})", "goldKey"},
      {R"({"currentStars":99,"goldKey":-3000000000})", "goldKey"},
      {R"({"currentStars":99,"maxSilverKey":0})", "maxSilverKey"},
      {R"({"currentStars":99,"maxSilverKey":-2})", "maxSilverKey"},
      {R"({"currentStars":99,"isNoob":1})", "isNoob"},
      {R"({"currentStars":99,"userId":null})", "userId"},
      {R"({"currentStars":99,"volume":"loud"})", "volume"},
      {R"({"currentStars":99,"volume":1e60})", ""},  // too big for a decimal
      {R"({"currentStars":99,"notificationsANDROID":{}})", "notificationsANDROID"},
      {R"({"currentStars":99,"notificationsANDROID":[{"id":1},{"id":"x"}]})", "notificationsANDROID[1].id"},
      {R"([{"currentStars":99}])", "object"},
      {R"("currentStars")", "object"},
      {R"({"currentStars":99,)", "JSON"},
      {"{\"currentStars\":99,\"userId\":\"\xC3\x28\"}", "JSON"},
      {"", "JSON"},
  };
  for (const Case& c : gameCases) {
    GameRecords r;
    records_test::FillPlayed(r);
    const GameData before = r.gameData;
    std::string error;
    EXPECT_FALSE(ApplyJson(c.text, r.gameData, &error)) << c.text;
    EXPECT_EQ(r.gameData, before) << c.text;
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.text << " -> " << error;
  }

  const Case questionCases[] = {
      {R"({"questions":[{"questionPoint":1},{"correctAnswerID":[1,1,1,0,0]}]})", "questions[1].correctAnswerID"},
      {R"({"questions":[{"clickedButtons":[true,false,false,false,false,false,false]}]})", "clickedButtons"},
      {R"({"questions":[{"clickedButtons":[true,false,0,false,false,false]}]})", "clickedButtons[2]"},
      {R"({"questions":[7]})", "questions[0]"},
  };
  for (const Case& c : questionCases) {
    GameRecords r;
    records_test::FillPlayed(r);
    const QuestionData before = r.questionData[0];
    std::string error;
    EXPECT_FALSE(ApplyJson(c.text, r.questionData[0], &error)) << c.text;
    EXPECT_EQ(r.questionData[0], before) << c.text;
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.text << " -> " << error;
  }
}

// A player record read from a damaged or hostile file: a list over its
// ceiling keeps its first entries and a text over its ceiling is cut (both
// with a warning that says where), so that the record is never lost for them
// and is written back within the file's limit; a text too deep or with too
// many values is refused before it is parsed (50 MB of empty objects once
// took 6.9 GB).
TEST(RecordJson, TextsBeyondTheLimitsAreRefusedOrCutAndTextsWithinThemLoad) {
  auto notifications = [](size_t n, const std::string& each) {
    std::string text = R"({"currentStars":5,"notificationsANDROID":[)";
    for (size_t i = 0; i < n; ++i) text += (i ? "," : "") + each;
    return text + "]}";
  };
  auto nested = [](int depth) {
    return R"({"currentStars":5,"unknown":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  // Brackets and commas inside a text (escaped quotes too) are no structure.
  const std::string bracketsInText = "[[[[,,,\\\"{{{{" + std::string(200000, ',') + "]]]]";
  // 511 bytes of "a" and a two-byte character: the cut can't keep half of it.
  const std::string splitCharacter = std::string(511, 'a') + "\xC3\xA7";
  struct Case {
    const char* name;
    std::string text;
    const char* errorMentions;    // nullptr: the text loads
    const char* warningMentions;  // what a text that loads is warned of (nullptr: nothing)
    size_t notificationsKept;     // when it loads
    size_t userIdBytes;           // when it loads
  };
  const size_t played = 1, guid = 36;
  const Case cases[] = {
      {"1,000 notifications", notifications(1000, R"({"id":1,"title":"Menemen"})"), nullptr, nullptr, 1000, guid},
      {"1,001 notifications", notifications(1001, "{}"), nullptr,
       "notificationsANDROID: a list of 1001 entries, more than 1000, keeps its first 1000", 1000, guid},
      {"a title of 513 bytes", notifications(2, R"({"title":")" + std::string(513, 'x') + R"("})"), nullptr,
       "notificationsANDROID[0].title: a text of 513 bytes, more than 512, is cut to 512; "
       "notificationsANDROID[1].title: a text of 513 bytes",
       2, guid},
      {"a title of 512 bytes", notifications(1, R"({"title":")" + std::string(512, 'x') + R"("})"), nullptr, nullptr,
       1, guid},
      {"a cut that would split a character",
       R"({"currentStars":5,"userId":")" + splitCharacter + R"("})", nullptr,
       "userId: a text of 513 bytes, more than 512, is cut to 511", played, 511},
      {"two million empty notifications", notifications(2000000, "{}"), "more than 100000 values", nullptr, 0, 0},
      {"16 levels deep", nested(16), nullptr, nullptr, played, guid},
      {"17 levels deep", nested(17), "nested more than 16 levels deep", nullptr, 0, 0},
      {"a million levels deep", nested(1000000), "nested more than 16 levels deep", nullptr, 0, 0},
      {"brackets and commas in a text", R"({"currentStars":5,"userId":")" + bracketsInText + R"("})", nullptr,
       "userId: a text of 200016 bytes", played, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRecords r;
    records_test::FillPlayed(r);
    const GameData before = r.gameData;
    std::string error, warning;
    const bool loaded = ApplyJson(c.text, r.gameData, &error, &warning);
    if (!c.errorMentions) {
      EXPECT_TRUE(loaded) << error;
      EXPECT_EQ(r.gameData.currentStars, 5);
      EXPECT_EQ(r.gameData.notificationsANDROID.size(), c.notificationsKept);
      EXPECT_EQ(r.gameData.userId.size(), c.userIdBytes);
      if (c.warningMentions)
        EXPECT_NE(warning.find(c.warningMentions), std::string::npos) << warning;
      else
        EXPECT_EQ(warning, "");
      // What loaded is written back within the limits and loads again as it is, without a warning.
      GameData again;
      EXPECT_TRUE(ApplyJson(ToJson(r.gameData), again, &error, &warning)) << error;
      EXPECT_EQ(again, r.gameData);
      EXPECT_EQ(warning, "");
      continue;
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(r.gameData, before);
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
  }
}

}  // namespace

// A save's questions meet the questions the game ships: fewer saved ones leave the rest as shipped, more saved
// ones than the game has are left out (and said so); the list never changes length.
TEST(RecordJson, SavedQuestionsApplyToTheShippedOnesIndexByIndex) {
  auto shipped = [] {
    records::QuestionData data;
    data.questions.resize(3);
    for (int i = 0; i < 3; ++i) data.questions[static_cast<size_t>(i)].questionInfo = "Info_Shipped" + std::to_string(i);
    return data;
  };
  records::QuestionData saved;
  saved.questions.resize(5);
  for (auto& q : saved.questions) {
    q.isQuestionAnswered = true;
    q.questionPoint = 3;
  }
  struct Case {
    size_t savedCount;
    int answered;
    bool warned;
  };
  for (const Case c : {Case{1, 1, false}, Case{3, 3, false}, Case{5, 3, true}, Case{0, 0, false}}) {
    SCOPED_TRACE(c.savedCount);
    records::QuestionData partial = saved;
    partial.questions.resize(c.savedCount);
    records::QuestionData data = shipped();
    std::string error, warning;
    ASSERT_TRUE(records::ApplySavedJson(records::ToJson(partial), data, &error, &warning)) << error;
    ASSERT_EQ(data.questions.size(), 3u);
    int answered = 0;
    for (size_t i = 0; i < 3; ++i) {
      answered += data.questions[i].isQuestionAnswered;
      // A saved entry names its own key (empty here); the ones past it keep the shipped key.
      EXPECT_EQ(data.questions[i].questionInfo, i < c.savedCount ? "" : "Info_Shipped" + std::to_string(i)) << i;
    }
    EXPECT_EQ(answered, c.answered);
    EXPECT_EQ(!warning.empty(), c.warned) << warning;
  }
  // A damaged entry still leaves the whole record as it was.
  records::QuestionData data = shipped();
  std::string error, warning;
  EXPECT_FALSE(records::ApplySavedJson(R"({"questions":[{"questionPoint":"three"}]})", data, &error, &warning));
  EXPECT_EQ(data, shipped());
  EXPECT_NE(error.find("questions[0].questionPoint"), std::string::npos) << error;
  // The starting data itself is read whole, as it stands.
  records::QuestionData fresh;
  ASSERT_TRUE(records::ApplyJson(records::ToJson(saved), fresh, &error));
  EXPECT_EQ(fresh.questions.size(), 5u);
}
