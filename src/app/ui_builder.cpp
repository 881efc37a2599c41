/*
 * Builds interface pieces as children of an object the caller passes, and keeps no state of its
 * own between calls. AddRect and AddStretched make the child and fix its placement; the other
 * builders add images, labels, widgets and translators on top of them, and often build on one
 * another. Most return the component a caller goes on to adjust, which lives in the object tree.
 * Anchors and size have to be set before WidenForThumbs runs, because it decides from them. A few
 * builders reach children by name, so those names are part of how they work together.
 */
#include "app/ui_builder.h"

#include <algorithm>
#include <cmath>

#include "app/scene/shape_layout.h"
#include "engine/text/rich_text_label.h"
#include "engine/widgets/accessible_label.h"
#include "engine/timeline.h"
#include "engine/widgets/round_focus.h"
#include "engine/widgets/tap_area.h"
#include "presentation/announce_on_show.h"
#include "presentation/rich_text_translator.h"
#include "presentation/spoken_name.h"
#include "presentation/text_translator.h"

namespace app::ui {

namespace {

// Relative luminance of a colour (sRGB), as contrast ratios are measured.
float Luminance(engine::Color c) {
  // Undoes the sRGB curve so that the weights below apply to linear light: a channel of 0.5
  // becomes about 0.214. Channels are expected between 0 and 1.
  auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The order of the two colours does not matter. The result runs from 1 (equal luminance) to 21
// (black and white: 1.05 / 0.05), and the added 0.05 keeps the divisor above zero for black.
float Contrast(engine::Color a, engine::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace

// A tie goes to white, and the ground's alpha is not considered. On kGold, white reaches about
// 1.9:1 and brown about 5.5:1, so brown is taken.
engine::Color TextColorOn(engine::Color ground) {
  return Contrast(kWhite, ground) >= Contrast(kBrown, ground) ? kWhite : kBrown;
}

engine::Object& AddRect(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                        engine::Vec2 anchor) {
  engine::Object& o = parent.AddChild(std::move(name));
  // With both anchors on one point, sizeDelta is the real size; with anchors apart it would only
  // be a difference from the parent's size.
  o.rect.anchorMin = o.rect.anchorMax = anchor;
  o.rect.anchoredPosition = pos;
  o.rect.sizeDelta = size;
  return o;
}

engine::Object& AddStretched(engine::Object& parent, std::string name) {
  engine::Object& o = parent.AddChild(std::move(name));
  o.rect.anchorMin = {0, 0};
  o.rect.anchorMax = {1, 1};
  // Zero difference from the span between the anchors, so the child keeps the parent's size when
  // that changes.
  o.rect.sizeDelta = {0, 0};
  return o;
}

engine::Image& AddPicture(engine::Object& parent, std::string name, const std::string& sprite, engine::Vec2 pos,
                          engine::Vec2 size) {
  auto& image = AddRect(parent, std::move(name), pos, size).AddComponent<engine::Image>();
  image.SetSprite(sprite);
  // The given size is a box the picture fits into undistorted. It takes no taps, so a picture laid
  // on a button does not get in the button's way.
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

engine::Label& AddLabel(engine::Object& parent, std::string name, const std::string& text, engine::Vec2 pos,
                        engine::Vec2 size, float fontSize, engine::Color color, bool bold) {
  auto& label = AddRect(parent, std::move(name), pos, size).AddComponent<engine::Label>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  return label;
}

engine::Image& AddPanel(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                        engine::Color color) {
  auto& image = AddRect(parent, std::move(name), pos, size).AddComponent<engine::Image>();
  image.SetSprite("UI/rounded.png");
  // The border must be larger than the corner radius, or the curve would reach into the slices
  // that stretch. At a scale of 0.5 the corner slices are drawn 40 units wide, with a radius of
  // 36.
  image.border = 80;  // the picture's corner radius is 72 of its 192 pixels
  image.borderScale = 0.5f;
  image.color = color;
  return image;
}

namespace {

// A round coloured disc, the ground of badges and round buttons.
engine::Object& AddDisc(engine::Object& parent, std::string name, engine::Vec2 pos, float diameter,
                        engine::Color color) {
  engine::Object& disc = AddRect(parent, std::move(name), pos, {diameter, diameter});
  auto& circle = disc.AddComponent<engine::Image>();
  circle.SetSprite("UI/circle.png");
  circle.color = color;
  return disc;
}

}  // namespace

// Returns the inner picture, not the disc; the disc is its parent object and carries the name
// passed in.
engine::Image& AddBadge(engine::Object& parent, std::string name, const std::string& sprite, engine::Vec2 pos,
                        float diameter, engine::Color color) {
  engine::Object& badge = AddDisc(parent, std::move(name), pos, diameter, color);
  badge.GetComponent<engine::Image>()->raycastTarget = false;
  // At 0.7 of the diameter the square box just fits inside the disc: for 100 units the box is 70
  // and its diagonal about 99.
  return AddPicture(badge, "Picture", sprite, {0, 0}, {diameter * 0.7f, diameter * 0.7f});
}

engine::Slider& AddSlider(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size) {
  engine::Object& o = AddRect(parent, std::move(name), pos, size);
  auto& slider = o.AddComponent<engine::Slider>();
  const float trackH = size.y * 0.42f;
  engine::Image& track = AddPanel(o, "Track", {0, 0}, {0, trackH}, kTrack);
  track.border = 96;  // half the picture: round ends
  // Makes the end radius half the track's thickness: a slider 100 high has a track of 42, a scale
  // of 42 / 192, and ends of 96 * 42 / 192 = 21.
  track.borderScale = trackH / 192.0f;
  // Stretched across only: the width follows the slider's, while the height stays trackH around
  // the middle line.
  track.object().rect.anchorMin = {0, 0.5f};
  track.object().rect.anchorMax = {1, 0.5f};
  engine::Image& fill = AddPanel(track.object(), "Fill", {0, 0}, {0, 0}, kOrange);
  fill.border = 96;
  fill.borderScale = trackH / 192.0f;
  fill.object().rect.anchorMin = {0, 0};
  fill.object().rect.anchorMax = {1, 1};
  engine::Object& handle = AddRect(o, "Handle", {0, 0}, {size.y, size.y});
  auto& ring = handle.AddComponent<engine::Image>();
  ring.SetSprite("UI/circle.png");
  ring.color = kOrange;
  ring.raycastTarget = false;
  auto& inner = AddRect(handle, "Inner", {0, 0}, {size.y * 0.64f, size.y * 0.64f}).AddComponent<engine::Image>();
  inner.SetSprite("UI/circle.png");
  inner.color = kWhite;
  inner.raycastTarget = false;
  for (engine::Image* part : {&track, &fill}) part->raycastTarget = false;
  // The slider holds plain pointers to its own children, so neither may be removed while the
  // slider is in use.
  slider.fillRect = &fill.object();
  slider.handleRect = &handle;
  WidenForThumbs(o);
  return slider;
}

engine::Button& AddButton(engine::Object& parent, std::string name, const std::string& text, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color) {
  engine::Image& image = AddPanel(parent, std::move(name), pos, size, color);
  engine::Object& o = image.object();
  auto& button = o.AddComponent<engine::Button>();
  // The text colour is picked once, from the button's colour now; code that recolours the button
  // later has to pick it again. The width given here is replaced by the stretched anchors below.
  auto& label = AddLabel(o, "Text", text, {0, 0}, {size.x - 40, size.y}, size.y * 0.42f, TextColorOn(color), true);
  label.object().rect.anchorMin = {0, 0};
  label.object().rect.anchorMax = {1, 1};
  // Stretched with 40 units less width in all: a button 300 wide leaves 260 for the text, also
  // after a resize.
  label.object().rect.sizeDelta = {-40, 0};
  return button;
}

engine::Label& AddText(engine::Object& parent, std::string name, const std::string& key, engine::Vec2 pos,
                       engine::Vec2 size, float fontSize, engine::Color color, bool bold) {
  // Starts empty, since the translator supplies the text from its key.
  engine::Label& label = AddLabel(parent, std::move(name), "", pos, size, fontSize, color, bold);
  label.object().AddComponent<presentation::TextTranslator>().key = key;
  return label;
}

engine::RichTextLabel& AddNumber(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                                 float fontSize, engine::Color color) {
  auto& label = AddRect(parent, std::move(name), pos, size).AddComponent<engine::RichTextLabel>();
  label.fontSize = fontSize;
  label.color = color;
  label.bold = true;
  label.wrap = false;
  return label;
}

engine::RichTextLabel& AddRichText(engine::Object& parent, std::string name, const std::string& key,
                                   engine::Vec2 pos, engine::Vec2 size, float fontSize, engine::Color color, bool bold,
                                   bool willUpdate) {
  auto& label = AddRect(parent, std::move(name), pos, size).AddComponent<engine::RichTextLabel>();
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  auto& translator = label.object().AddComponent<presentation::RichTextTranslator>();
  translator.key = key;
  translator.willUpdate = willUpdate;
  return label;
}

engine::Button& AddTextButton(engine::Object& parent, std::string name, const std::string& key, engine::Vec2 pos,
                              engine::Vec2 size, engine::Color color, float fontSize) {
  engine::Button& button = AddButton(parent, std::move(name), "", pos, size, color);
  // Relies on AddButton naming its label "Text"; a rename there must be made here too.
  engine::Object& text = *button.object().Find("Text");
  text.AddComponent<presentation::TextTranslator>().key = key;
  if (fontSize > 0) text.GetComponent<engine::Label>()->fontSize = fontSize;
  WidenForThumbs(button.object());
  return button;
}

engine::Button& AddIconButton(engine::Object& parent, std::string name, const std::string& sprite, engine::Vec2 pos,
                              float diameter, engine::Color color) {
  engine::Object& o = AddDisc(parent, std::move(name), pos, diameter, color);
  auto& button = o.AddComponent<engine::Button>();
  o.AddComponent<engine::RoundFocus>();
  AddPicture(o, "Icon", sprite, {0, 0}, {diameter * 0.66f, diameter * 0.66f});
  WidenForThumbs(o);
  return button;
}

void WidenForThumbs(engine::Object& control) {
  const engine::Vec2 size = control.rect.sizeDelta;  // its size, for a control placed by one anchor point
  // A stretched control's sizeDelta does not tell its size, so it gets a TapArea whatever its
  // numbers. A fixed one of 300 x 100 gets one as well, because both sides must reach 136 to do
  // without.
  if (control.rect.anchorMin == control.rect.anchorMax && size.x >= kThumb && size.y >= kThumb) return;
  // An area already there is reused, so a repeated call adds no second one, but its minSize is
  // overwritten.
  auto* area = control.GetComponent<engine::TapArea>();
  if (!area) area = &control.AddComponent<engine::TapArea>();
  area->minSize = {kThumb, kThumb};
}

engine::Button& AddCloseButton(engine::Object& parent, std::string name, engine::Vec2 pos, float diameter) {
  engine::Object& o = AddDisc(parent, std::move(name), pos, diameter, kBrown);
  auto& button = o.AddComponent<engine::Button>();
  o.AddComponent<engine::RoundFocus>();
  WidenForThumbs(o);
  const float thick = diameter * 0.11f;
  for (int i = 0; i < 2; ++i) {
    // Two equal bars on the same centre, turned 45 degrees either way, make the cross. For a
    // diameter of 100 each is 48 x 11.
    engine::Image& bar = AddPanel(o, "Cross" + std::to_string(i), {0, 0}, {diameter * 0.48f, thick}, kWhite);
    bar.border = 96;  // half the picture: round ends
    bar.borderScale = thick / 192.0f;
    bar.raycastTarget = false;
    bar.object().localEulerAngles.z = i == 0 ? 45.0f : -45.0f;
  }
  return button;
}

void Anchor(engine::Object& o, engine::Vec2 anchor, engine::Vec2 pos) {
  // sizeDelta is left alone, so an object from AddStretched would end up with no size until one is
  // set.
  o.rect.anchorMin = o.rect.anchorMax = anchor;
  o.rect.anchoredPosition = pos;
}

engine::Object& AddPopUp(engine::Object& canvas, std::string name, engine::Vec2 panelSize, std::string panelName) {
  engine::Object& backdrop = AddStretched(canvas, std::move(name));
  auto& dim = backdrop.AddComponent<engine::Image>();
  dim.color = kDim;  // catches the taps meant for what lies under it
  engine::Image& panel = AddPanel(backdrop, std::move(panelName), {0, 0}, panelSize, kPanel);
  panel.raycastTarget = true;
  auto& open = backdrop.AddComponent<engine::TimelinePlayer>();
  open.playOnEnable = true;
  open.timeline.duration = 0.3f;
  // The panel grows from 0.6 to 1.06 at 0.18 s and settles at 1 when the timeline ends. Only the
  // panel is scaled here; the landscape enlargement is applied to the backdrop, so the two do not
  // overwrite each other.
  open.timeline.tracks.push_back({&panel.object(), engine::TrackProperty::Scale,
                                  {{0, {0.6f, 0.6f, 1}}, {0.18f, {1.06f, 1.06f, 1}}, {0.3f, {1, 1, 1}}}});
  open.timeline.tracks.push_back({nullptr, engine::TrackProperty::Alpha, {{0, {0, 0, 0}}, {0.12f, {1, 0, 0}}}});
  // In a landscape window the whole pop-up is drawn larger: the window's height is what limits its texts' size.
  backdrop.AddComponent<scene::ShapeLayout>().Landscape(backdrop, kWidePopUp);
  // Said aloud for a screen reader as it opens: its title and message (a pop-up may say more precisely).
  backdrop.AddComponent<presentation::AnnounceOnShow>();
  // Left hidden so the caller can fill the panel first. Activating the backdrop shows it and,
  // through playOnEnable, starts the opening.
  backdrop.SetActive(false);
  return backdrop;
}

// May be called again for the same control: components already there are kept, and the key and
// texts are replaced. The texts are kept as pointers, so those objects must last as long as the
// control uses them.
void Speak(engine::Object& control, std::string key, std::vector<engine::Object*> texts) {
  if (!control.GetComponent<engine::AccessibleLabel>()) control.AddComponent<engine::AccessibleLabel>();
  auto* spoken = control.GetComponent<presentation::SpokenName>();
  if (!spoken) spoken = &control.AddComponent<presentation::SpokenName>();
  spoken->key = std::move(key);
  spoken->texts = std::move(texts);
}

}  // namespace app::ui
