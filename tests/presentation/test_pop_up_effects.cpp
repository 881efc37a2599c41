// Pop-ups raise the controller's flag each time they are shown and burst
// stars around themselves; the tutorial pages by 1080 units; the
// next-question animation starts both of its timelines.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/timeline.h"
#include "presentation/pop_up_manager.h"
#include "presentation/timeline_manager.h"
#include "presentation/tutorial.h"
#include "quiz/quiz_fixture.h"

namespace {

// Extends the quiz scene with burst templates and a count of live objects. Comparing counts before
// and after shows whether a burst left anything behind, whatever its name or place in the tree.
class PopUpEffects : public cqtest::QuizTest {
 protected:
  // A burst template: a star that grows and ends itself after half a second.
  engine::Object& BurstTemplate(const char* name) {
    engine::Object& t = scene().CreateObject(name);
    auto& player = t.AddComponent<engine::TimelinePlayer>();
    player.timeline.duration = 0.5f;
    player.timeline.tracks.push_back({nullptr, engine::TrackProperty::Scale, {{0, {0, 0, 1}}, {0.5f, {2, 2, 1}}}});
    player.playOnEnable = true;
    player.destroyOnEnd = true;
    // The template is switched off before a frame can run. Left on, it would be open to playing
    // its own timeline and destroying itself at the end, and there would be nothing left to copy.
    t.SetActive(false);
    return t;
  }
  // Walks the tree from the roots with its own stack. Nothing checks whether an object is active,
  // so hidden screens and switched-off templates count too, and hiding an object leaves the number
  // unchanged.
  size_t ObjectCount() {
    size_t n = 0;
    std::vector<const engine::Object*> stack;
    for (auto& r : scene().roots()) stack.push_back(r.get());
    while (!stack.empty()) {
      const engine::Object* o = stack.back();
      stack.pop_back();
      ++n;
      for (auto& c : o->children()) stack.push_back(c.get());
    }
    return n;
  }
};

TEST_F(PopUpEffects, ShowingAPopUpRaisesTheFlagEveryTime) {
  Start();
  engine::Object& popUp = *game().spendGoldKey;
  popUp.Show();
  EXPECT_TRUE(game().popUpIsActive);
  popUp.Hide();  // its own close button
  EXPECT_TRUE(game().popUpIsActive) << "only CloseAllPopUps clears it";
  game().CloseAllPopUps();
  EXPECT_FALSE(game().popUpIsActive);
  popUp.Show();
  EXPECT_TRUE(game().popUpIsActive);
}

TEST_F(PopUpEffects, BurstsAppearAtTheirOffsetAndEndThemselves) {
  Start();
  engine::Object& holder = scene().CreateObject("Holder");  // a pop-up at the world origin
  auto& effects = holder.AddComponent<presentation::PopUpManager>();
  // The two lists are paired by index: effect 2 appears at offset 2, which is {100, 50, 0}. With
  // the holder at the origin, that offset is also the world position checked below.
  effects.effects = {&BurstTemplate("Burst0"), &BurstTemplate("Burst1"), &BurstTemplate("Burst2")};
  effects.posToAdd = {{0, 0, 0}, {-40, 0, 0}, {100, 50, 0}};
  // Lets the new components start before the count is taken, so their start cannot disturb the
  // comparison.
  Frames(1);

  const size_t before = ObjectCount();
  effects.DeployStarEffect(2);
  const auto copies = scene().FindAll("Burst2(Clone)");
  ASSERT_EQ(copies.size(), 1u);
  // The copy stands at the root, so hiding the pop-up that made it does not hide the burst as
  // well.
  EXPECT_EQ(copies[0]->parent(), nullptr);
  EXPECT_TRUE(copies[0]->activeInHierarchy());
  EXPECT_EQ(copies[0]->WorldPosition(), (engine::Vec3{100, 50, 0}));
  // Three is one past the last index and -1 is below the first, so both ends of the range are
  // tried.
  effects.DeployStarEffect(3);
  effects.DeployStarEffect(-1);
  EXPECT_EQ(ObjectCount(), before + 1) << "an index outside the lists makes nothing";
  // Forty frames at sixty a second are about 0.67 seconds, longer than the burst's half second.
  Frames(40);
  EXPECT_EQ(ObjectCount(), before) << "a burst ends itself";

  // Showing and closing 200 pop-ups, each bursting, leaves the scene as it was.
  for (int i = 0; i < 200; ++i) {
    holder.Hide();
    holder.Show();
    effects.DeployStarEffect(i % 3);
    Frames(1);
  }
  Frames(40);
  EXPECT_EQ(ObjectCount(), before);
}

TEST_F(PopUpEffects, TheTutorialPagesOnePageWidthAtATime) {
  Start();
  engine::Object& content = game().tutorial->AddChild("Content");
  // The height of 12 must come through unchanged, since paging moves only sideways: 0 - 1080 -
  // 1080 + 1080 = -1080.
  content.rect.anchoredPosition = {0, 12};
  auto& pager = game().tutorial->AddComponent<presentation::Tutorial>();
  pager.scrollContent = &content;
  pager.MoveRight();
  pager.MoveRight();
  pager.MoveLeft();
  EXPECT_EQ(content.rect.anchoredPosition, (engine::Vec2{-1080, 12}));
}

TEST_F(PopUpEffects, TheNextQuestionAnimationStartsThePictureThenTheButtons) {
  Start();
  auto* timelines = game().object().GetComponent<presentation::TimelineManager>();
  std::vector<std::string> order;
  for (auto [player, name] : {std::pair{timelines->questionImage, "picture"}, {timelines->questionButtons, "buttons"}}) {
    player->timeline.duration = 1;
    // A call at time 0 fires as the timeline starts, so the order can be read right after
    // NextQuestionAnim, with no frame between.
    player->timeline.calls.push_back({0, [&order, name = std::string(name)] { order.push_back(name); }});
  }
  timelines->NextQuestionAnim();
  EXPECT_EQ(order, (std::vector<std::string>{"picture", "buttons"}));
  EXPECT_TRUE(timelines->questionImage->playing());
  EXPECT_TRUE(timelines->questionButtons->playing());
}

}  // namespace
