// Every dish's information text fits each box that shows it, in both
// languages, laid out with the game's own font: the information panel over
// the dish and the text under the stars of the result pop-ups. (A cuisine's
// card grows to its text: test_question_rows.cpp.)
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_context.h"
#include "app/scene/game_scene.h"
#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "platform/platform.h"
#include "presentation/language_file.h"
#include "records/starting_records.h"
#include "support/engine_fixture.h"
#include "support/shipped_language.h"

namespace {

// Members are destroyed in reverse order, so the engine goes before the platform whose graphics it
// draws with. The context goes before the engine, which is why TearDown shuts the engine down
// while the context still exists.
class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PlatformConfig pc;
    pc.width = 540;
    pc.height = 960;
    pc.assetsPath = CQ_ASSETS_DIR;
    headless_ = platform::CreateHeadlessPlatform(pc, log_);
    // A failed assertion leaves SetUp early with no engine made, which is why TearDown checks for
    // one.
    ASSERT_TRUE(headless_);
    engine::EngineConfig config;
    config.dataPath = dir_.path();
    config.assetsPath = CQ_ASSETS_DIR;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->log().SetStderr(false);
    engine_->SetGraphics(&headless_->graphics());
    engine_->scene().screenSize = {540, 960};
    // The scene is built from these records, so they are loaded before Start.
    records::LoadStartingRecords(engine_->resources(), engine_->log(), context_.gameRecords);
    engine_->scene().SetBuildScenes({[this](engine::Scene& s) { app::BuildGameScene(s, context_); }});
    engine_->Start();
    engine_->Frame(1.0f / 60.0f);
  }
  void TearDown() override {
    if (engine_) engine_->Shutdown();
  }

  // Gives null when the path matches no object or more than one, so an ambiguous path fails the
  // test instead of measuring whichever box came first.
  engine::RichTextLabel* LabelOf(const std::string& path) {
    const auto found = engine_->scene().FindAll(path);
    return found.size() == 1 ? found[0]->GetComponent<engine::RichTextLabel>() : nullptr;
  }

  engine::Log log_;
  cqtest::TempDir dir_;
  std::unique_ptr<platform::Platform> headless_;
  std::unique_ptr<engine::Engine> engine_;
  app::GameContext context_;
};

TEST_F(TextFit, EveryInformationTextFitsEveryBoxThatShowsIt) {
  struct Box {
    const char* where;
    const char* path;
  };
  const Box boxes[] = {
      {"the information panel", "QuestionMenu/QuestionInfo"},
      {"a result pop-up", "ThreeStars/Text_QuestionInfo"},
  };
  for (const char* code : {"en", "tr"}) {
    const presentation::TranslationTable table = cqtest::ShippedLanguage(code);
    for (const Box& box : boxes) {
      engine::RichTextLabel* found = LabelOf(box.path);
      ASSERT_NE(found, nullptr) << box.path;
      engine::RichTextLabel& label = *found;
      const engine::Vec2 size = label.object().rect.sizeDelta;
      // The height is read from sizeDelta, which is the box's real height only while its anchors
      // do not stretch it. Zero or less would leave nothing to measure against.
      ASSERT_GT(size.y, 0) << box.path;
      // The margin is taken off at the top and the bottom: a box 300 high with a margin of 20
      // leaves 260.
      const float room = size.y - 2 * label.margin;
      for (const auto& cuisine : context_.gameRecords.questionData) {
        for (const auto& question : cuisine.questions) {
          const auto text = table.find(question.questionInfo);
          // This has to stop the test, since the next line reads through the iterator.
          ASSERT_NE(text, table.end()) << code << " " << question.questionInfo;
          label.SetText(text->second);
          // No frame runs between texts, so the layout is forced here; the line heights read next
          // must belong to this text and not the one before.
          label.ForceMeshUpdate();
          float height = 0;
          for (const auto& line : label.textInfo().lineInfo) height += line.lineHeight;
          // A text that is too tall does not end the loop, so one run names each that overflows,
          // with its language and box.
          EXPECT_LE(height, room) << code << ": " << question.questionInfo << " in " << box.where << " takes "
                                  << label.textInfo().lineCount() << " lines";
        }
      }
    }
  }
}

}  // namespace
