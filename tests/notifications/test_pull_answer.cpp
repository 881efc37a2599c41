// Reading the pull's answer: every value as text, whole numbers, units by
// case-sensitive name or number, flags in any case, the language pair of the
// device, what a bad required member says, and the nesting the game refuses.
#include <gtest/gtest.h>

#include "engine/digest.h"
#include "notifications/notification_manager.h"
#include "notifications/pull_answer.h"

namespace {

using namespace notifications;
using F = records::NotificationTimeFormat;

// A parsed text that must be JSON.
std::shared_ptr<const PulledAnswer> Parse(const std::string& text) {
  // A non-void function can't use ASSERT, so a failed parse is reported here and a null pointer
  // still goes back. The callers dereference it at once, so pass only text that is meant to parse.
  auto answer = ParsePulledAnswer(text);
  EXPECT_TRUE(answer) << text;
  return answer;
}

// Text keeps its blanks and a number keeps its spelling, so 1E2 does not turn into 100. Null, an
// object, a list and a missing member have no text and all give nullopt; telling them apart is
// left to the error messages of ReadPullEntry.
TEST(PullAnswer, ReadsEveryValueAsText) {
  const auto answer = Parse(R"({"s": " 30 ", "n": 30, "neg": -4, "f": 1.5, "e": 1E2, "b": true, "no": false,
                                "null": null, "o": {"a": 1}, "l": [1], "u": "\u00fc\n"})");
  // This reference points into the parsed document, so the answer has to stay alive as long as the
  // entry is used.
  const rapidjson::Value& entry = answer->document;
  EXPECT_EQ(ValueText(entry, "s"), " 30 ");
  EXPECT_EQ(ValueText(entry, "n"), "30");
  EXPECT_EQ(ValueText(entry, "neg"), "-4");
  EXPECT_EQ(ValueText(entry, "f"), "1.5");
  EXPECT_EQ(ValueText(entry, "e"), "1E2");  // the literal text
  EXPECT_EQ(ValueText(entry, "b"), "true");
  EXPECT_EQ(ValueText(entry, "no"), "false");
  EXPECT_EQ(ValueText(entry, "u"), "\xc3\xbc\n");
  for (const char* none : {"null", "o", "l", "missing"}) EXPECT_EQ(ValueText(entry, none), std::nullopt) << none;
}

// Found by fuzzing the answer: a body that ends part of the way into a
// character of two, three or four bytes made the reader's UTF-8 check read
// past the end of the body. Each is refused, and nothing past the body is read
// (the sanitizer run of the suite would report it).
TEST(PullAnswer, ABodyEndingPartOfTheWayIntoACharacterIsRefused) {
  const std::string found = "{\"\": \"icon_large\",\n     \"ti1me\": 34, \"isDeletable\": true, \"unusel\xed";
  // The cuts, in order: a three-byte character after its first byte, a two-byte one after its
  // first, a three-byte one after its second, and four-byte ones after their first and third. The
  // bytes are appended from ordinary literals because a raw literal would keep the escapes as
  // plain characters.
  for (const std::string& body :
       {found, std::string(R"({"result": [{"title_tr": ")") + "\xc3", std::string(R"({"result": [{"title_tr": ")") + "\xe2\x82",
        std::string(R"({"result": [{"title_tr": ")") + "\xf0", std::string(R"({"result": [{"title_tr": ")") + "\xf4\x8f\xbf"}) {
    const std::string copy = body;  // exactly as long as its text
    EXPECT_FALSE(ParsePulledAnswer(copy)) << body;
  }
}

TEST(PullAnswer, WholeNumbersUnitsAndFlags) {
  // Blanks around the number are dropped, but a blank inside it is not allowed. One sign may lead
  // and at least one digit must follow. Both ends of the 32-bit range are read and the next value
  // beyond each is refused, as is one too long even for 64 bits.
  const std::pair<const char*, std::optional<int32_t>> numbers[] = {
      {"30", 30},          {" -7\t", -7},     {"+5", 5},           {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
      {"12a", std::nullopt}, {"1.5", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
      {"+-5", std::nullopt}, {"0x10", std::nullopt}, {"4 2", std::nullopt}, {"99999999999999999999", std::nullopt}};
  for (const auto& [text, value] : numbers) EXPECT_EQ(ParseWholeNumber(text), value) << '"' << text << '"';

  // A whole number is taken as a unit even when no name belongs to it, so 7 passes here and is
  // dealt with when the fire time is worked out. Names must match exactly, including the single L
  // of MILISECONDS.
  const std::pair<const char*, std::optional<F>> units[] = {
      {"MILISECONDS", F::MILISECONDS}, {"MINUTES", F::MINUTES}, {" YEARS\n", F::YEARS}, {"2", F::MINUTES},
      {"7", static_cast<F>(7)},        {"minutes", std::nullopt}, {"Minutes", std::nullopt},
      {"MILLISECONDS", std::nullopt},  {"", std::nullopt},        {"2.0", std::nullopt}};
  for (const auto& [text, unit] : units) EXPECT_EQ(ParseUnit(text), unit) << '"' << text << '"';

  // Only the two words count, whatever their case; 1 is not a flag, although numbers are accepted
  // for units.
  const std::pair<const char*, std::optional<bool>> flags[] = {
      {"true", true}, {"TRUE", true}, {" tRuE ", true}, {"False", false}, {"false", false},
      {"yes", std::nullopt}, {"1", std::nullopt}, {"", std::nullopt}, {"truee", std::nullopt}};
  for (const auto& [text, flag] : flags) EXPECT_EQ(ParseFlag(text), flag) << '"' << text << '"';
}

TEST(PullAnswer, OnlyJsonInUtf8IsParsed) {
  // The text with the zero byte is given its length, 9, because a string built from the literal
  // alone would stop after the 8 visible characters and be valid JSON. The others cover comments,
  // trailing commas, unquoted keys, a raw tab inside a string and malformed numbers.
  for (const std::string& bad : std::vector<std::string>{"", "{", R"({"a": 1} x)", "{'a': 1}", R"({"a": NaN})", R"({"a": 01})",
                                 "{\"a\": \"\xff\"}", std::string("{\"a\": 1}\0", 9), "{\"a\": \"tab\there\"}",
                                 R"({"a": 1,})", "// note\n{}", R"({1: 2})", R"({"a": 1, 2: 3})", R"({"a": 1.})",
                                 R"({"a": -})", R"({"a": 1e})", R"({"a": 1e400x})", R"({"a": +1})", R"({"a": .5})",
                                 R"({"a": "x" 1})", R"([1 2])", R"({"a": 1-2})"})
    EXPECT_FALSE(ParsePulledAnswer(bad)) << bad;
  // A list at the top level is valid JSON, so parsing accepts it; that an entry must be an object
  // is checked later, by ReadPullEntry.
  EXPECT_TRUE(ParsePulledAnswer(" [1, -2.5e-3, \"x\", true, null, {}] "));
}

// A number is read as its text, so one past the range of a double is JSON
// like any other: it costs neither the answer nor the members around it.
TEST(PullAnswer, NumbersOfAnySizeAreReadAsTheirText) {
  // A double ends near 1.8e308, so 400 nines are beyond it just as 1e400 is.
  const std::string digits400(400, '9');
  // The member "s" holds a number's spelling and an escaped quote inside a string, which must come
  // through untouched, and "after" shows that reading goes on normally behind the huge values.
  const auto answer = Parse(R"({"big": 1e400, "neg": -1E+400, "tiny": 1e-400, "long": )" + digits400 +
                            R"(, "frac": 0.)" + digits400 + R"(, "list": [1e400, 2], "s": "1e400 \" 5", "after": 7})");
  const rapidjson::Value& doc = answer->document;
  const std::pair<const char*, std::string> cases[] = {
      {"big", "1e400"}, {"neg", "-1E+400"}, {"tiny", "1e-400"}, {"long", digits400},
      {"frac", "0." + digits400}, {"s", "1e400 \" 5"}, {"after", "7"}};
  for (const auto& [key, text] : cases) EXPECT_EQ(ValueText(doc, key), text) << key;
  ASSERT_TRUE(doc["list"].IsArray());
  // Numbers are stored in the document as strings, the small 2 as well as 1e400, so code that
  // walks it must not ask for numeric values.
  EXPECT_EQ(std::string(doc["list"][0].GetString()), "1e400");
  EXPECT_EQ(std::string(doc["list"][1].GetString()), "2");
}

TEST(PullAnswer, AnEntryTakesTheDevicesLanguagePairAndMissingTextsAreEmpty) {
  const auto answer = Parse(R"({"id": 7, "title_en": "Hello", "desc_en": "World", "title_tr": "Merhaba",
                                     "time_format": "HOURS", "s_icon": "small", "time": "3", "isDeletable": "TRUE"})");
  const rapidjson::Value& entry = answer->document;
  std::string error;
  // The flag chooses the language: false reads the members ending in _en, true those ending in
  // _tr.
  const auto english = ReadPullEntry(entry, false, error);
  ASSERT_TRUE(english) << error;
  EXPECT_EQ(english->id, 7);
  EXPECT_EQ(english->title, "Hello");
  EXPECT_EQ(english->body, "World");
  EXPECT_EQ(english->unit, F::HOURS);
  EXPECT_EQ(english->smallIcon, "small");
  EXPECT_EQ(english->largeIcon, "");
  // The time was sent as a quoted "3"; since each value is read as text first, quoted and bare
  // numbers give the same result.
  EXPECT_EQ(english->time, 3);
  EXPECT_TRUE(english->isDeletable);
  const auto turkish = ReadPullEntry(entry, true, error);
  ASSERT_TRUE(turkish) << error;
  EXPECT_EQ(turkish->title, "Merhaba");
  // There is no desc_tr, and the English text does not step in for it: the body stays empty.
  EXPECT_EQ(turkish->body, "");
}

TEST(PullAnswer, AMissingOrUnreadableRequiredMemberSaysWhich) {
  // A text the player's record can't keep makes the entry unreadable too; one at the limit is read.
  auto withText = [](const char* key, size_t bytes) {
    // The four required members are present and valid, so the length of the added text is the one
    // thing that can make this entry fail.
    return std::string(R"({"id": 1, "time_format": 1, "time": 1, "isDeletable": true, ")") + key + R"(": ")" +
           std::string(bytes, 'x') + R"("})";
  };
  // Each entry is paired with the message it must give, and an empty message means it must be
  // read. The message quotes a value that has text and names the kind of one that has none: null,
  // a list or an object.
  const std::pair<std::string, std::string> cases[] = {
      {withText("title_en", 513), "\"title_en\" is 513 bytes long, more than 512"},
      {withText("desc_en", 100000), "\"desc_en\" is 100000 bytes long, more than 512"},
      {withText("s_icon", 513), "\"s_icon\" is 513 bytes long, more than 512"},
      {withText("l_icon", 600), "\"l_icon\" is 600 bytes long, more than 512"},
      {withText("title_en", 512), ""},
      {withText("title_tr", 100000), ""},  // the other language's text is not read
      {R"({"time_format": 1, "time": 1, "isDeletable": true})", "\"id\" is missing"},
      {R"({"id": "12a", "time_format": 1, "time": 1, "isDeletable": true})", "\"id\" is \"12a\", not a 32-bit whole number"},
      {R"({"id": 2147483648, "time_format": 1, "time": 1, "isDeletable": true})",
       "\"id\" is \"2147483648\", not a 32-bit whole number"},
      {R"({"id": 1, "time": 1, "isDeletable": true})", "\"time_format\" is missing"},
      {R"({"id": 1, "time_format": "Hours", "time": 1, "isDeletable": true})",
       "\"time_format\" is \"Hours\", not a unit's name or number"},
      {R"({"id": 1, "time_format": 1, "time": 1.5, "isDeletable": true})", "\"time\" is \"1.5\", not a 32-bit whole number"},
      {R"({"id": 1, "time_format": 1, "time": null, "isDeletable": true})", "\"time\" is null, not a 32-bit whole number"},
      {R"({"id": [], "time_format": 1, "time": 1, "isDeletable": true})", "\"id\" is a list, not a 32-bit whole number"},
      {R"({"id": 1, "time_format": {}, "time": 1, "isDeletable": true})",
       "\"time_format\" is an object, not a unit's name or number"},
      {R"({"id": 1e400, "time_format": 1, "time": 1, "isDeletable": true})",
       "\"id\" is \"1e400\", not a 32-bit whole number"},
      {R"({"id": 1, "time_format": 1, "time": 1, "isDeletable": "yes"})", "\"isDeletable\" is \"yes\", not true or false"},
      {R"({"id": 1, "time_format": 1, "time": 1})", "\"isDeletable\" is missing"},
      {R"([1, 2])", "it is not an object"},
  };
  for (const auto& [text, why] : cases) {
    // The string is fresh for each case, so a successful read must also leave it empty.
    std::string error;
    // The parsed answer is a temporary that lives to the end of this statement, long enough for
    // the read; no reference into it may be kept beyond that.
    EXPECT_EQ(ReadPullEntry(Parse(text)->document, false, error).has_value(), why.empty()) << text;
    EXPECT_EQ(error, why) << text;
  }
}

TEST(PullAnswer, NestingDepthCountsObjectsAndListsOutsideStrings) {
  // Depth is the deepest point reached, not the number of brackets: an object holding a list
  // holding an object gives 3. In the third case the escaped quote does not end the string, so its
  // brackets are skipped and the list in "b" makes 2.
  const std::pair<std::string, int> cases[] = {
      {R"({"result": [{}]})", 3},
      {R"({"a": "[[[[{{"})", 1},
      {R"({"a": "\"[[", "b": [1]})", 2},
      {"[]", 1},
      {"", 0},
      {std::string(65, '[') + std::string(65, ']'), 65},
  };
  for (const auto& [text, depth] : cases) EXPECT_EQ(NestingDepth(text, kMaxAnswerDepth), depth) << text;
  // The result stops at one above the limit, which is enough to refuse the text; the brackets need
  // not be closed for that.
  EXPECT_EQ(NestingDepth(std::string(100000, '['), kMaxAnswerDepth), kMaxAnswerDepth + 1);  // stops counting
}

TEST(PullAnswer, TheSignatureOfAKnownKey) {
  // The digest is checked by itself first, so if only the signature below differs, the fault lies
  // in how the manager builds it.
  EXPECT_EQ(engine::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // Signing needs neither a scene nor a started manager, just the key.
  const NotificationManager manager;
  EXPECT_EQ(manager.ApiPassword("abc"), "b357e25e16c1a68981af32137ebf69b679089752");
  // A key beyond ASCII goes in as its UTF-8 bytes.
  EXPECT_EQ(engine::Md5Hex("\xc3\xbc"), "c03410a5204b21cd8229ff754688d743");
  EXPECT_EQ(manager.ApiPassword("\xc3\xbc"), "e1a1c5f81d26fd008d08fa57ed780527170b063f");
}

}  // namespace
