// Loading the translation table: the language-file format, the missing file
// and the repeated key, the choice of language from the device and the
// preference store, and a stored code that is not one of the game's languages.
#include <gtest/gtest.h>

#include <map>

#include "language_fixture.h"

namespace {

using presentation::GameMultiLang;
using Table = std::map<std::string, std::string>;

// Copied into an ordered map, so a comparison does not depend on how Fields orders its entries.
Table Loaded() { return Table(GameMultiLang::Fields.begin(), GameMultiLang::Fields.end()); }

struct FileCase {
  const char* name;
  std::string content;
  Table expected;
};

class LanguageFileFormat : public cqtest::LanguageTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(LanguageFileFormat, LoadsTheTable) {
  WriteLanguage("en", GetParam().content);
  Start();
  EXPECT_EQ(Loaded(), GetParam().expected);
  // An empty part is found in every line, so this fails on any line of level error.
  EXPECT_FALSE(LoggedContaining("error", "")) << testing::PrintToString(logLines);
}

// An entry is split at its first equals sign: B== gives the key B and the text =. A carriage
// return is dropped only before a line feed, so C=3 with a lone one at the end keeps it. In the
// escaped case the file holds two backslashes and an n; the second backslash joins the n into a
// line break and the first stays.
const FileCase kFileCases[] = {
    {"SimpleEntry", "HOME=home", {{"HOME", "home"}}},
    {"SecondEqualsSignBelongsToTheText", "A=b=c\nB==", {{"A", "b=c"}, {"B", "="}}},
    {"SpacesAroundTheEqualsSignAreKept", "A = b \n", {{"A ", " b "}}},
    {"HashLineIsACommentEvenWithEqualsSign", "#A=b\nB=c", {{"B", "c"}}},
    {"SpaceBeforeHashMakesAnEntry", " #A=b", {{" #A", "b"}}},
    {"LinesWithoutEqualsSignAreIgnored", "just words\n\n<b>no entry</b>\nA=1", {{"A", "1"}}},
    {"BackslashNBecomesALineBreak", "A=one\\ntwo\\n\nB=\\\\n", {{"A", "one\ntwo\n"}, {"B", "\\\n"}}},
    {"CrLfLineEnds", "A=1\r\nB=2\r\n\r\nC=3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
    {"LfLineEnds", "A=1\nB=2\n\nC=3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
    {"MixedLineEnds", "A=1\r\nB=2\nC=3\r\n", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
    {"LoneCarriageReturnDoesNotEndALine", "A=1\rB=2\nC=3\r", {{"A", "1\rB=2"}, {"C", "3\r"}}},
    {"EmptyKeyAndEmptyText", "=x\nA=", {{"", "x"}, {"A", ""}}},
    {"TurkishText", "TITLE=Çılgın Şef ğüöİı\n", {{"TITLE", "Çılgın Şef ğüöİı"}}},
    {"EmptyFile", "", {}},
    // Only a leading byte-order mark is skipped; one anywhere else is text.
    {"LeadingByteOrderMarkIsSkipped", "\xEF\xBB\xBFGAME_TITLE=Quiz\nA=\xEF\xBB\xBFx",
     {{"GAME_TITLE", "Quiz"}, {"A", "\xEF\xBB\xBFx"}}},
};

// GoogleTest takes only unique names of letters, digits and underscores here, so a new case's name
// must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageFileFormat, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

using LanguageLoad = cqtest::LanguageTest;

TEST_F(LanguageLoad, RepeatedKeyStopsTheLoadAndKeepsTheEntriesBeforeIt) {
  WriteLanguage("en", "A=1\nB=2\nA=3\nC=4\n");
  Start();
  EXPECT_EQ(Loaded(), (Table{{"A", "1"}, {"B", "2"}}));
  EXPECT_TRUE(LoggedContaining("error", "[A] appears again on line 3")) << testing::PrintToString(logLines);
}

TEST_F(LanguageLoad, EntryLongerThanTheLimitIsRefusedByItsLineAndTheRestLoads) {
  const size_t limit = presentation::kMaxEntryBytes;
  // LONG= takes 5 bytes, so with the limit of 65536 the text is 65531 bytes; the next string has
  // one byte more and comes to 65537.
  const std::string atLimit = "LONG=" + std::string(limit - 5, 'x');  // the whole line is the limit
  const std::string overLimit = "HUGE=" + std::string(limit - 4, 'y');
  const std::string comment = "#" + std::string(limit * 2, 'z');  // never an entry, so never refused
  // The lines are A, LONG, HUGE, the comment, B and HUGE, which puts the refused ones at 3 and 6.
  // LONG fills the limit and still loads with CRLF after it, so the line end does not count.
  WriteLanguage("en", "A=1\r\n" + atLimit + "\r\n" + overLimit + "\r\n" + comment + "\nB=2\n" + overLimit + "\n");
  Start();
  EXPECT_EQ(Loaded(), (Table{{"A", "1"}, {"LONG", atLimit.substr(5)}, {"B", "2"}}));
  std::vector<std::string> errors;
  for (const auto& line : logLines)
    if (line.rfind("error: ", 0) == 0) errors.push_back(line);
  // The number is written out, so a change of kMaxEntryBytes must be made here too.
  const std::string refused = " of the language file Languages/en is longer than 65536 bytes; its entry is not read";
  EXPECT_EQ(errors, (std::vector<std::string>{"error: Line 3" + refused, "error: Line 6" + refused}));
}

TEST_F(LanguageLoad, MissingFileLeavesTheTableEmptyAndEveryLookupReportsTheKey) {
  WriteLanguage("tr", "A=bir\n");
  // Fields is static and outlives an engine; the stale entry shows that a failed load empties the
  // table.
  GameMultiLang::Fields = {{"STALE", "from an earlier load"}};
  Start();
  EXPECT_TRUE(GameMultiLang::Fields.empty());
  EXPECT_TRUE(LoggedContaining("error", "Languages/en cannot be read"));
  logLines.clear();
  EXPECT_EQ(GameMultiLang::GetTraduction("A"), "");
  EXPECT_EQ(GameMultiLang::GetTraduction("A"), "");
  // Two lookups give two lines: a missing key is reported each time, not just the first.
  EXPECT_EQ(logLines, (std::vector<std::string>(2, "error: There is no key with name: [A] in your text files")));
}

TEST_F(LanguageLoad, TurkishDeviceWithNothingStoredLoadsTurkishAndStoresIndexZero) {
  WriteLanguage("en", "A=one\n");
  WriteLanguage("tr", "A=bir\n");
  MakeEngine("Turkish");
  Start();
  EXPECT_EQ(GameMultiLang::Instance->defaultLang, "tr");
  EXPECT_EQ(Loaded(), (Table{{"A", "bir"}}));
  // The device's language is not stored as a choice; the index is what gets written.
  EXPECT_FALSE(engine->prefs().HasKey("_language"));
  ASSERT_TRUE(engine->prefs().HasKey("_language_index"));
  EXPECT_EQ(engine->prefs().GetInt("_language_index", -1), 0);
}

TEST_F(LanguageLoad, StoredChoiceWinsOverTheDevice) {
  WriteLanguage("en", "A=one\n");
  WriteLanguage("tr", "A=bir\n");
  // Preferences are set between MakeEngine and Start, which loads the table; Start keeps an engine
  // that already exists.
  MakeEngine("Turkish").prefs().SetString("_language", "en");
  engine->prefs().SetInt("_language_index", 1);
  Start();
  EXPECT_EQ(Loaded(), (Table{{"A", "one"}}));
  EXPECT_EQ(engine->prefs().GetInt("_language_index", -1), 1);
}

// A stored code is outside input: only a shipped language may become part of a path.
TEST_F(LanguageLoad, StoredCodeThatIsNoShippedLanguageFallsBackToTheDefault) {
  WriteLanguage("en", "A=one\n");
  WriteLanguage("tr", "A=bir\n");
  // This file and the next exist, so a stored ../secret or x/y taken as a path would load their
  // text, and the table would no longer hold bir.
  WriteAsset("secret.txt", "A=outside the language folder\n");
  WriteAsset("Languages/x/y.txt", "A=in a sub-folder\n");
  for (const std::string stored : {"../secret", "x/y", "Languages/../secret", "de", "t r", "", "/etc/passwd"}) {
    SCOPED_TRACE(stored);
    logLines.clear();
    MakeEngine("Turkish").prefs().SetString("_language", stored);
    Start();
    EXPECT_EQ(Loaded(), (Table{{"A", "bir"}}));
    EXPECT_TRUE(LoggedContaining("warning", "\"" + stored + "\" is not one of the game's languages"))
        << testing::PrintToString(logLines);
    EXPECT_EQ(engine->prefs().GetString("_language"), stored);  // the store is the player's; it is left alone
    // Ended here because MakeEngine builds its new engine before the assignment destroys the old
    // one.
    engine.reset();
  }
}

TEST_F(LanguageLoad, StoredValueOfTheWrongKindFallsBackToTheDefault) {
  WriteLanguage("en", "A=one\n");
  MakeEngine().prefs().SetInt("_language", 3);
  Start();
  EXPECT_EQ(Loaded(), (Table{{"A", "one"}}));
  EXPECT_TRUE(LoggedContaining("warning", "is not one of the game's languages"));
}

TEST_F(LanguageLoad, ReloadedSceneReloadsTheTableAndKeepsOneSurvivor) {
  WriteLanguage("en", "A=one\n");
  WriteLanguage("tr", "A=bir\n");
  Start();
  GameMultiLang* first = GameMultiLang::Instance;
  ASSERT_NE(first, nullptr);
  engine->prefs().SetString("_language", "tr");
  engine->scene().LoadScene(0);
  Frames(2);
  // The second build created another GameMultiLang object, yet one is left and it is the first;
  // the Turkish table shows that the file was loaded again.
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(GameMultiLang::Instance, first);
  EXPECT_EQ(engine->scene().FindAll("GameMultiLang").size(), 1u);
  EXPECT_EQ(Loaded(), (Table{{"A", "bir"}}));
}

}  // namespace
