// Timelines move what they target and make their calls on time; copies of a
// template come to life as new top-level objects where the template stands.
#include <gtest/gtest.h>

#include "engine/guid.h"
#include "engine/timeline.h"
#include "engine/widgets/canvas.h"
#include "support/engine_fixture.h"

namespace {

// Plays timelines for a set number of frames, sixty to the second, and compares the place, alpha
// and scale of their targets with values worked out from the keys. Templates are built under a
// canvas and copied, to check that a copy keeps its world place without that parent and that its
// timeline leaves the template alone. PlaceProbe records what a copy sees as it wakes, before the
// test can look. The GUID test at the end needs no scene, just seeded random generators.
class TimelineAndCopies : public cqtest::EngineTest {};

TEST_F(TimelineAndCopies, TracksInterpolateCallsFireOnceAndTheEndHoldsTheLastKey) {
  engine::TimelinePlayer* player = nullptr;
  engine::Object* card = nullptr;
  std::vector<float> callTimes;
  StartWith([&](engine::Scene& s) {
    auto& o = s.CreateObject("Director");
    card = &s.CreateObject("Card");
    player = &o.AddComponent<engine::TimelinePlayer>();
    player->timeline.duration = 1.0f;
    player->timeline.tracks.push_back({card, engine::TrackProperty::Position, {{0, {0, 0, 0}}, {1, {600, -300, 0}}}});
    // Alpha is read from the x of each key. The first key is at 0.5, and the check at half time
    // expects its value of 1.
    player->timeline.tracks.push_back({card, engine::TrackProperty::Alpha, {{0.5f, {1, 0, 0}}, {1, {0, 0, 0}}}});
    player->timeline.calls.push_back({0.5f, [&] { callTimes.push_back(engine->time().time); }});
  });
  player->Play();
  Frames(30);  // half a second
  // Half way between the keys x is 600 * 0.5 = 300. One frame moves it by 10, so a tolerance of 1
  // still catches a timeline that is a frame off.
  EXPECT_NEAR(card->rect.anchoredPosition.x, 300, 1);
  EXPECT_NEAR(card->rect.anchoredPosition.y, -150, 1);
  EXPECT_NEAR(card->alpha, 1, 1e-4);
  // 75 frames in all run 15 past the end, so the last keys must hold exactly and the call must not
  // fire again.
  Frames(45);
  EXPECT_FALSE(player->playing());
  EXPECT_EQ(card->rect.anchoredPosition, (engine::Vec2{600, -300}));
  EXPECT_NEAR(card->alpha, 0, 1e-6);
  ASSERT_EQ(callTimes.size(), 1u);
  EXPECT_NEAR(callTimes[0], 0.5f, 1.0f / 60);
  player->Play();  // again from the start
  // No frame has run since Play, so Play itself applies the keys at time 0.
  EXPECT_EQ(card->rect.anchoredPosition, (engine::Vec2{0, 0}));
}

TEST_F(TimelineAndCopies, CopyIsTopLevelAtTheTemplatesPlaceWithItsOwnAnimatedChild) {
  engine::Object* templ = nullptr;
  scene().screenSize = {540, 960};
  StartWith([&](engine::Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    templ = &canvas.AddChild("StarBurst");
    templ->rect.anchoredPosition = {200, 400};
    auto& star = templ->AddChild("Star");
    auto& player = templ->AddComponent<engine::TimelinePlayer>();
    player.timeline.duration = 0.5f;
    player.timeline.tracks.push_back({&star, engine::TrackProperty::Scale, {{0, {0, 0, 1}}, {0.5f, {2, 2, 1}}}});
    player.playOnAwake = true;
    templ->SetActive(false);
  });
  // The template is shown just while it is copied, so that the copy comes out active and plays on
  // waking.
  templ->SetActive(true);
  engine::Object& copy = scene().Instantiate(*templ);
  templ->SetActive(false);
  EXPECT_EQ(copy.parent(), nullptr);
  EXPECT_EQ(copy.name(), "StarBurst(Clone)");
  const engine::Vec3 at = copy.WorldPosition(), want = templ->WorldPosition();
  EXPECT_NEAR(at.x, want.x, 1e-3);
  EXPECT_NEAR(at.y, want.y, 1e-3);
  EXPECT_NEAR(at.x, 270 + 100, 1e-3);  // 200 units right of the centre at scale 0.5
  Frames(30);
  // The copy's timeline drives the copy's star, not the template's.
  EXPECT_NEAR(copy.Find("Star")->localScale.x, 2, 1e-3);
  // Showing the template started its own player too, which set the star to the first key's 0;
  // hidden again before any frame, it got no further.
  EXPECT_EQ(templ->Find("Star")->localScale.x, 0);
}

}  // namespace

namespace {

// Notes where its object stood when it woke.
class PlaceProbe : public engine::ComponentOf<PlaceProbe> {
 public:
  static constexpr const char* kTypeName = "PlaceProbe";
  // Values that the placement below can't give, so an Awake that didn't run shows up in the
  // checks.
  engine::Vec3 atAwake{-1, -1, -1};
  float turnAtAwake = -1;
  // Reads the place during Awake, because a copy that was moved only after waking would look right
  // to a later check.
  void Awake() override {
    atAwake = object().WorldPosition();
    turnAtAwake = object().WorldRotationZ();
  }
};

class PlacedCopies : public cqtest::EngineTest {};

TEST_F(PlacedCopies, ACopyPlacedInTheWorldWakesThereAndItsOwnMoveKeepsThePlace) {
  engine::Object* templ = nullptr;
  StartWith([&](engine::Scene& s) {
    auto& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>().matchWidthOrHeight = 0.5f;
    templ = &canvas.AddChild("Burst");
    templ->rect.anchoredPosition = {200, 400};
    templ->AddComponent<PlaceProbe>();
    auto& player = templ->AddComponent<engine::TimelinePlayer>();
    // The burst rises by 100 units of its parent over half a second.
    player.timeline.duration = 0.5f;
    // With no target given the track moves the player's own object, so a copy moves itself and not
    // the template.
    player.timeline.tracks.push_back(
        {nullptr, engine::TrackProperty::Position, {{0, {200, 400, 0}}, {0.5f, {200, 500, 0}}}});
    player.playOnEnable = true;
    templ->SetActive(false);  // a template waits hidden
  });
  // The copy has no canvas above it, so the test takes the scale from the template's parent to
  // turn the track's units into world units.
  const float scale = templ->parent()->LossyScale().y;
  engine::Object& copy = scene().Instantiate(*templ, {30, 60, 0}, 45);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_FALSE(templ->activeSelf());
  auto* probe = copy.GetComponent<PlaceProbe>();
  EXPECT_EQ(probe->atAwake, (engine::Vec3{30, 60, 0}));
  EXPECT_EQ(probe->turnAtAwake, 45);
  Frames(15);  // half way
  EXPECT_NEAR(copy.WorldPosition().x, 30, 1e-3);
  // The keys say 400 to 500, but the copy was placed at 60, so it is the change since the first
  // key that counts: 50 units half way, times the scale.
  EXPECT_NEAR(copy.WorldPosition().y, 60 + 50 * scale, 1e-2);
  Frames(30);
  EXPECT_NEAR(copy.WorldPosition().y, 60 + 100 * scale, 1e-2);
  EXPECT_EQ(templ->rect.anchoredPosition, (engine::Vec2{200, 400})) << "the template's own timeline is untouched";
}

TEST_F(PlacedCopies, ATimelineThatPlaysOnShowReplaysEachTimeAndOneCanEndItsObject) {
  engine::Object* popUp = nullptr;
  engine::TimelinePlayer* player = nullptr;
  int starts = 0;
  StartWith([&](engine::Scene& s) {
    popUp = &s.CreateObject("PopUp");
    player = &popUp->AddComponent<engine::TimelinePlayer>();
    player->timeline.duration = 0.25f;
    // A call at time 0 fires within Show, which is why starts is compared before any frame runs.
    player->timeline.calls.push_back({0, [&] { ++starts; }});
    player->playOnEnable = true;
    popUp->SetActive(false);
  });
  for (int i = 1; i <= 3; ++i) {
    popUp->Show();
    EXPECT_EQ(starts, i);
    // 20 frames are a third of a second, enough to pass the 0.25 s duration.
    Frames(20);
    EXPECT_FALSE(player->playing());
    popUp->Hide();
  }
  // The object is hidden by now, and FindAll still lists it: without destroyOnEnd a finished
  // timeline leaves its object in the scene.
  EXPECT_EQ(scene().FindAll("PopUp").size(), 1u);
  player->destroyOnEnd = true;
  popUp->Show();
  Frames(20);
  EXPECT_TRUE(scene().FindAll("PopUp").empty());
}

TEST(Guid, ThirtySixLowercaseCharactersAndRepeatableFromASeed) {
  engine::Random a(42), b(42), c(43);
  const std::string first = engine::NewGuid(a);
  ASSERT_EQ(first.size(), 36u);
  for (size_t i = 0; i < first.size(); ++i) {
    // The dashes split the text into groups of 8, 4, 4, 4 and 12 characters.
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(first[i], '-') << i;
    else
      EXPECT_TRUE((first[i] >= '0' && first[i] <= '9') || (first[i] >= 'a' && first[i] <= 'f')) << first;
  }
  // The first character of the third group is the version digit, and 4 marks a GUID made from
  // random numbers.
  EXPECT_EQ(first[14], '4') << "a random GUID";
  EXPECT_EQ(engine::NewGuid(b), first);
  EXPECT_NE(engine::NewGuid(c), first);
  // The first call moved a's generator on, so the same generator gives a different GUID the second
  // time.
  EXPECT_NE(engine::NewGuid(a), first);
}

}  // namespace
