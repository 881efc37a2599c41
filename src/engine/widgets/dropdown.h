// Drop-down lists of text options. A tap opens the list below the box; a tap
// on an option picks it (value changes, onValueChanged fires); a tap on the
// box or anywhere else closes the list. Dropdown shows its options as plain
// text; RichTextDropdown (engine/text) shows them with markup.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/text/text_geometry.h"

namespace engine {

class DropdownBase : public Component {
 public:
  std::vector<std::string> options;
  float fontSize = 44;
  std::string font = "default";
  Color background = Color::Rgb(0xFFFFFF);
  Color highlight = Color::Rgb(0xF3E3C9);
  Color textColor = Color::Rgb(0x303030);
  // A frame drawn inside the edges of the box and around the open list (none while 0 wide).
  Color border = Color::Rgb(0x303030);
  float borderWidth = 0;
  Event<int> onValueChanged;

  int value() const { return value_; }
  // Picks an option as a player would: fires onValueChanged when it changes.
  void SetValue(int index);
  // Clamped to the options, no event.
  void SetValueWithoutNotify(int index);
  bool expanded() const { return expanded_; }

  bool ChooseOption(int index) override;
  // The chosen option's text, for the scene dump and the driver.
  const std::string* shownText() const override;
  // The box with the chosen option; the open list is drawn on top of the scene.
  void Draw(DrawContext& ctx) const override;
  void DrawOverlay(DrawContext& ctx) const override;
  bool IsRaycastTarget() const override { return true; }
  bool HitTest(Vec2 local, const Rect& rect) const override;
  bool OnPointerClick(Vec2 worldPoint) override;
  void OnTapOutside() override { SetExpanded(false); }
  void OnDisable() override { SetExpanded(false); }
  // With the focus: Enter opens the list (as a tap does); in the open list the up and down keys move over its
  // rows, Enter or Space picks one, Tab closes it.
  bool TakesFocus() const override { return true; }
  bool OnFocusKey(Key key) override;

 protected:
  explicit DropdownBase(bool richText) : richText_(richText) {}
  DropdownBase(const DropdownBase& other);

 private:
  void SetExpanded(bool open);
  void DrawText(DrawContext& ctx, TextGeometry& geometry, const std::string& text, Rect r) const;
  void DrawBorder(DrawContext& ctx, Rect r) const;

  bool richText_;
  int value_ = 0;
  bool expanded_ = false;
  int keyRow_ = -1;  // the open list's row the keys are on (-1: none yet)
  // The laid-out caption and options, kept between frames.
  mutable TextGeometry caption_;
  mutable std::vector<TextGeometry> items_;
};

class Dropdown : public ComponentOf<Dropdown, DropdownBase> {
 public:
  static constexpr const char* kTypeName = "Dropdown";
  Dropdown() : ComponentOf(false) {}
};

}  // namespace engine
