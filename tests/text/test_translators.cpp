// Translated labels and the language choosers, in a small scene with the
// game's GameMultiLang.
#include <gtest/gtest.h>

#include "engine/text/rich_text_dropdown.h"
#include "engine/text/rich_text_label.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/label.h"
#include "language_fixture.h"
#include "presentation/lang_drop_down.h"
#include "presentation/rich_text_lang_drop_down.h"
#include "presentation/rich_text_translator.h"
#include "presentation/text_translator.h"

namespace {

using presentation::GameMultiLang;

// Writes the same two keys in English and Turkish, with different values, so the text on a label
// tells both the key and the language it was fetched from.
class Translators : public cqtest::LanguageTest {
 protected:
  void SetUp() override {
    WriteLanguage("en", "TITLE=Cuisine Quiz\nPLAY=Play\n");
    WriteLanguage("tr", "TITLE=Mutfak Bilmecesi\nPLAY=Oyna\n");
  }
  // Expects exactly one object of that name. With none, the failed check is recorded and at(0)
  // then throws; with duplicates the test goes on with the first one. Tests call it again after a
  // reload, because the scene has been built anew by then.
  engine::Object& Find(const std::string& name) {
    auto found = engine->scene().FindAll(name);
    EXPECT_EQ(found.size(), 1u) << name;
    return *found.at(0);
  }
};

TEST_F(Translators, PlainLabelFetchesItsTextOnceWhenItFirstRuns) {
  Start([](engine::Scene& s) {
    auto& o = s.CreateObject("Title");
    o.AddComponent<engine::Label>();
    o.AddComponent<presentation::TextTranslator>().key = "TITLE";
  });
  auto& o = Find("Title");
  EXPECT_EQ(o.GetComponent<engine::Label>()->text(), "Cuisine Quiz");
  // The key changes after the first fetch; three more frames give the translator the chance to
  // fetch again, and the text must stay.
  o.GetComponent<presentation::TextTranslator>()->key = "PLAY";
  Frames(3);
  EXPECT_EQ(o.GetComponent<engine::Label>()->text(), "Cuisine Quiz");
}

TEST_F(Translators, MissingKeyShowsNothingAndIsReported) {
  Start([](engine::Scene& s) {
    auto& o = s.CreateObject("Title");
    // The label starts with a text of its own, so an empty result shows that the translator
    // cleared it.
    o.AddComponent<engine::Label>().SetText("placeholder");
    o.AddComponent<presentation::TextTranslator>().key = "NOPE";
  });
  EXPECT_EQ(Find("Title").GetComponent<engine::Label>()->text(), "");
  EXPECT_TRUE(Logged("error: There is no key with name: [NOPE] in your text files"));
}

// A key set on a rich-text label shows only with willUpdate.
TEST_F(Translators, RichTextLabelFollowsANewKeyOnlyWithWillUpdate) {
  for (const bool willUpdate : {false, true}) {
    SCOPED_TRACE(willUpdate);
    // Each pass gets its own engine, the old one destroyed first, so the second pass does not
    // begin with the first one's "Info" object.
    engine.reset();
    MakeEngine();
    Start([willUpdate](engine::Scene& s) {
      auto& o = s.CreateObject("Info");
      o.AddComponent<engine::RichTextLabel>();
      auto& t = o.AddComponent<presentation::RichTextTranslator>();
      t.key = "TITLE";
      t.willUpdate = willUpdate;
    });
    auto& o = Find("Info");
    auto* label = o.GetComponent<engine::RichTextLabel>();
    EXPECT_EQ(label->text(), "Cuisine Quiz");
    o.GetComponent<presentation::RichTextTranslator>()->key = "PLAY";
    Frames(1);
    EXPECT_EQ(label->text(), willUpdate ? "Play" : "Cuisine Quiz");
  }
}

// A label waiting for its key (the question screen's, the result pop-ups') shows nothing and logs nothing.
TEST_F(Translators, ARichTextLabelWithoutAKeyYetShowsNothingQuietly) {
  Start([](engine::Scene& s) {
    auto& o = s.CreateObject("Info");
    o.AddComponent<engine::RichTextLabel>().SetText("placeholder");
    // The key stays unset here, and willUpdate lets the one set further down still reach the
    // label.
    o.AddComponent<presentation::RichTextTranslator>().willUpdate = true;
  });
  auto* label = Find("Info").GetComponent<engine::RichTextLabel>();
  Frames(2);
  EXPECT_EQ(label->text(), "");
  // Looks through the whole log before a key is set, so it covers just the frames spent waiting.
  for (const std::string& line : logLines) EXPECT_EQ(line.find("There is no key"), std::string::npos) << line;
  Find("Info").GetComponent<presentation::RichTextTranslator>()->key = "TITLE";
  Frames(1);
  EXPECT_EQ(label->text(), "Cuisine Quiz");
}

// Both choosers: the stored option is shown when created, and a pick stores
// both entries, logs the change and reloads the first scene in the new language.
template <class Chooser, class Drop>
void BuildChooserScene(engine::Scene& s) {
  auto& title = s.CreateObject("Title");
  title.AddComponent<engine::Label>();
  title.AddComponent<presentation::TextTranslator>().key = "TITLE";
  auto& chooser = s.CreateObject("LanguageChooser");
  chooser.AddComponent<Drop>().options = {"English", "Türkçe"};
  // Runs parallel to the options above: option 1, "Türkçe", stands for "tr".
  chooser.AddComponent<Chooser>().myLangs = {"en", "tr"};
}

// One chooser under test. The name becomes the end of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct ChooserCase {
  const char* name;
  void (*build)(engine::Scene&);
};

class LanguageChooser : public Translators, public ::testing::WithParamInterface<ChooserCase> {
 protected:
  // Tries the plain dropdown first and otherwise takes the rich-text one, so the chooser object
  // must carry one of the two.
  int Shown() {
    auto& o = Find("LanguageChooser");
    if (auto* d = o.GetComponent<engine::Dropdown>()) return d->value();
    return o.GetComponent<engine::RichTextDropdown>()->value();
  }
  size_t Listeners() {
    auto& o = Find("LanguageChooser");
    if (auto* d = o.GetComponent<engine::Dropdown>()) return d->onValueChanged.listenerCount();
    return o.GetComponent<engine::RichTextDropdown>()->onValueChanged.listenerCount();
  }
};

TEST_P(LanguageChooser, ChoiceStoresBothEntriesAndReloadsInTheNewLanguage) {
  Start(GetParam().build);
  EXPECT_EQ(Shown(), 0);
  // A second listener would handle each pick twice.
  EXPECT_EQ(Listeners(), 1u);
  GameMultiLang* survivor = GameMultiLang::Instance;

  // components()[0] is the dropdown, because BuildChooserScene adds it before the chooser;
  // swapping the two there would break this call.
  ASSERT_TRUE(Find("LanguageChooser").components()[0]->ChooseOption(1));
  // The default of -1 tells a missing entry from a stored index.
  EXPECT_EQ(engine->prefs().GetInt("_language_index", -1), 1);
  EXPECT_EQ(engine->prefs().GetString("_language"), "tr");
  EXPECT_TRUE(Logged("info: language changed to tr"));
  EXPECT_EQ(builds, 1);  // the reload comes at the end of the frame
  // The first frame ends with the reload and the second runs the new scene, where a restored
  // option mistaken for a pick would ask for another reload.
  Frames(2);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(GameMultiLang::Instance, survivor);
  EXPECT_EQ(GameMultiLang::GetTraduction("TITLE"), "Mutfak Bilmecesi");
  EXPECT_EQ(Find("Title").GetComponent<engine::Label>()->text(), "Mutfak Bilmecesi");
  // The new chooser shows the stored option without taking it for a new choice.
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(builds, 2);
}

TEST_P(LanguageChooser, OptionWithoutALanguageCodeIsReportedAndChangesNothing) {
  Start([build = GetParam().build](engine::Scene& s) {
    build(s);
    auto& o = *s.FindAll("LanguageChooser")[0];
    // Only one of the two lookups finds a component. Its list then holds one code for two options,
    // so option 1 lies past the end.
    if (auto* c = o.GetComponent<presentation::LangDropDown>()) c->myLangs = {"en"};
    if (auto* c = o.GetComponent<presentation::RichTextLangDropDown>()) c->myLangs = {"en"};
  });
  // The dropdown itself accepts the pick; it is the chooser that turns it down.
  ASSERT_TRUE(Find("LanguageChooser").components()[0]->ChooseOption(1));
  // A reload would wait for the end of the frame, so the build count means something only after
  // one has run.
  Frames(1);
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(engine->prefs().HasKey("_language"));
  EXPECT_TRUE(LoggedContaining("error", "has no language for option 1"));
}

INSTANTIATE_TEST_SUITE_P(
    Choosers, LanguageChooser,
    ::testing::Values(ChooserCase{"LangDropDown", &BuildChooserScene<presentation::LangDropDown, engine::Dropdown>},
                      ChooserCase{"RichTextLangDropDown", &BuildChooserScene<presentation::RichTextLangDropDown,
                                                                            engine::RichTextDropdown>}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
