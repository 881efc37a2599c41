// Both kinds of drop-down: an open list is drawn and tapped above the whole
// scene, and a tap beside it only closes it.
#include <gtest/gtest.h>

#include "engine/text/rich_text_dropdown.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "support/engine_fixture.h"

namespace {

// A 200 x 50 chooser whose box spans 675..725 up from the bottom of the
// 540 x 960 screen; its two rows open below it (625..675 and 575..625), and a
// button is made after it (drawn later) where the test says.
// Counts the frames in which its Update saw the back key.
class BackKeyWatcher : public engine::ComponentOf<BackKeyWatcher> {
 public:
  static constexpr const char* kTypeName = "BackKeyWatcher";
  int seen = 0;
  void Update() override { seen += engine().input().GetKeyDown(engine::Key::Escape); }
};

template <class DropdownT>
class DropdownKinds : public cqtest::EngineTest {
 protected:
  void Start(engine::Vec2 buttonAt, engine::Vec2 buttonSize) {
    this->StartWith([=, this](engine::Scene& s) {
      auto& chooser = s.CreateObject("Chooser");
      chooser.rect.anchoredPosition = {270, 700};
      chooser.rect.sizeDelta = {200, 50};
      drop = &chooser.template AddComponent<DropdownT>();
      drop->options = {"English", "Türkçe"};
      auto& button = s.CreateObject("Button");
      button.rect.anchoredPosition = buttonAt;
      button.rect.sizeDelta = buttonSize;
      button.AddComponent<engine::Image>();
      button.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
      backKey = &s.CreateObject("Screen").template AddComponent<BackKeyWatcher>();
    });
  }
  // A tap at a height up from the bottom of the screen.
  void TapAt(float up) {
    this->engine->QueueTap({270, 960 - up});
    this->Frames(1);
  }
  DropdownT* drop = nullptr;
  BackKeyWatcher* backKey = nullptr;
  int clicks = 0;
};

using Kinds = ::testing::Types<engine::Dropdown, engine::RichTextDropdown>;
TYPED_TEST_SUITE(DropdownKinds, Kinds);

TYPED_TEST(DropdownKinds, OpenListClosesOnATapOutsideWhichGoesNoFurther) {
  this->Start({270, 200}, {200, 100});
  this->TapAt(700);  // opens the list
  ASSERT_TRUE(this->drop->expanded());
  EXPECT_EQ(this->scene().modal(), this->drop);
  this->TapAt(200);  // on the button: only closes the list
  EXPECT_FALSE(this->drop->expanded());
  EXPECT_EQ(this->clicks, 0);
  EXPECT_EQ(this->scene().modal(), nullptr);
  this->TapAt(200);
  EXPECT_EQ(this->clicks, 1);

  this->TapAt(700);
  this->drop->object().Hide();  // a hidden list lets go of the taps
  EXPECT_EQ(this->scene().modal(), nullptr);
  this->TapAt(200);
  EXPECT_EQ(this->clicks, 2);
}

TYPED_TEST(DropdownKinds, OpenListIsDrawnAndTappedAboveWhatComesAfterIt) {
  this->Start({270, 625}, {300, 100});  // right where the list opens
  this->TapAt(700);
  ASSERT_TRUE(this->drop->expanded());
  engine::DrawList list;
  this->scene().Draw(list);
  // The last thing drawn is the list's second row, over the button.
  const engine::Vertex& last = list.vertices.back();
  EXPECT_GT(last.position.y, 960 - 625 - 1);
  EXPECT_LT(last.position.y, 960 - 575 + 1);
  this->TapAt(600);  // the second row, over the button
  EXPECT_EQ(this->drop->value(), 1);
  EXPECT_EQ(this->clicks, 0);
}

TYPED_TEST(DropdownKinds, BackKeyWhileTheListIsOpenOnlyClosesIt) {
  this->Start({270, 200}, {200, 100});
  this->TapAt(700);
  ASSERT_TRUE(this->drop->expanded());
  this->engine->input().PressKey(engine::Key::Escape);
  this->Frames(1);
  EXPECT_FALSE(this->drop->expanded());
  EXPECT_EQ(this->scene().modal(), nullptr);
  EXPECT_EQ(this->backKey->seen, 0);  // no component saw the key in that frame
  this->engine->input().PressKey(engine::Key::Escape);
  this->Frames(1);
  EXPECT_EQ(this->backKey->seen, 1);  // with the list closed it is the back key again
}

}  // namespace
