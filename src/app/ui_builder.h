// Small helpers for assembling interface screens in code: rectangles placed
// by anchor, pictures, labels and buttons with the game's look.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/first_focus.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"

namespace engine {
class RichTextLabel;
}

namespace app::ui {

// Palette of the game's interface. The button colours are deep enough for
// white text to read on them at 4.5:1 or better; gold takes brown text.
inline constexpr engine::Color kCream = engine::Color::Rgb(0xFFF4E3);
inline constexpr engine::Color kBrown = engine::Color::Rgb(0x5A3A22);
inline constexpr engine::Color kOrange = engine::Color::Rgb(0xB9561B);
inline constexpr engine::Color kTeal = engine::Color::Rgb(0x1F7F70);
inline constexpr engine::Color kWhite = engine::Color::Rgb(0xFFFFFF);
inline constexpr engine::Color kPeach = engine::Color::Rgb(0xF6C89F);
inline constexpr engine::Color kTrack = engine::Color::Rgb(0xE6D8C3);
inline constexpr engine::Color kRed = engine::Color::Rgb(0xB83A36);
inline constexpr engine::Color kGreen = engine::Color::Rgb(0x2E7D32);
inline constexpr engine::Color kGold = engine::Color::Rgb(0xF2B33D);
inline constexpr engine::Color kDim = engine::Color::Rgb(0x2B1A0E, 0.55f);
inline constexpr engine::Color kPanel = engine::Color::Rgb(0xFFFBF4);
inline constexpr engine::Color kRightPick = engine::Color::Rgb(0xCDEBC9);  // behind a right picture found

// The text colour that reads best on a ground: white or the palette's brown.
engine::Color TextColorOn(engine::Color ground);

// A child rectangle of size at pos, measured from the anchor point of the parent.
engine::Object& AddRect(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                        engine::Vec2 anchor = {0.5f, 0.5f});
// A child that fills its parent.
engine::Object& AddStretched(engine::Object& parent, std::string name);
engine::Image& AddPicture(engine::Object& parent, std::string name, const std::string& sprite, engine::Vec2 pos,
                          engine::Vec2 size);
engine::Label& AddLabel(engine::Object& parent, std::string name, const std::string& text, engine::Vec2 pos,
                        engine::Vec2 size, float fontSize, engine::Color color = kBrown, bool bold = false);
// A rounded button with a centred label child named "Text".
engine::Button& AddButton(engine::Object& parent, std::string name, const std::string& text, engine::Vec2 pos,
                          engine::Vec2 size, engine::Color color);
// A picture on a round coloured badge; returns the picture.
engine::Image& AddBadge(engine::Object& parent, std::string name, const std::string& sprite, engine::Vec2 pos,
                        float diameter, engine::Color color);
// A slider drawn as a rounded track, a fill and a round handle.
engine::Slider& AddSlider(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size);
// A rounded panel (nine-sliced), e.g. behind a pop-up's content.
engine::Image& AddPanel(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                        engine::Color color);

// --- translated texts: the label shows the text of key in the player's language ---
// A plain label with a translator.
engine::Label& AddText(engine::Object& parent, std::string name, const std::string& key, engine::Vec2 pos,
                       engine::Vec2 size, float fontSize, engine::Color color = kBrown, bool bold = false);
// A rich-text label with a translator (texts that other components re-key set willUpdate).
engine::RichTextLabel& AddRichText(engine::Object& parent, std::string name, const std::string& key,
                                   engine::Vec2 pos, engine::Vec2 size, float fontSize, engine::Color color = kBrown,
                                   bool bold = false, bool willUpdate = false);
// A rich-text label without translation, for numbers the game writes ("x3", "4/10").
engine::RichTextLabel& AddNumber(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                                 float fontSize, engine::Color color = kBrown);
// A rounded button whose label "Text" shows the text of key (fontSize 0: sized from the button's height).
engine::Button& AddTextButton(engine::Object& parent, std::string name, const std::string& key, engine::Vec2 pos,
                              engine::Vec2 size, engine::Color color, float fontSize = 0);
// A round button with a picture on it.
engine::Button& AddIconButton(engine::Object& parent, std::string name, const std::string& sprite, engine::Vec2 pos,
                              float diameter, engine::Color color);
// The least a control takes the finger over each way: 44 CSS pixels of a 360 x 640 phone, whose 1920
// units of height are 640 CSS pixels (132 units), with a little to spare.
inline constexpr float kThumb = 136;
// Lets a control take the finger over at least kThumb units each way (a TapArea, where it is smaller); its
// drawing stays as it is.
void WidenForThumbs(engine::Object& control);
// A round close button: a white cross on brown, a look of its own (a mistake's cross is red).
engine::Button& AddCloseButton(engine::Object& parent, std::string name, engine::Vec2 pos, float diameter);
// What a screen reader says for a control whose own label does not say it: the text of key, with {0}, {1}, ...
// standing for what the objects of texts show (without a key, their texts joined).
void Speak(engine::Object& control, std::string key, std::vector<engine::Object*> texts = {});
// Places an object by anchor: pos is measured from the anchor point of its parent.
void Anchor(engine::Object& o, engine::Vec2 anchor, engine::Vec2 pos);
// How much larger a pop-up is drawn in a landscape window.
inline constexpr float kWidePopUp = 1.25f;
// A pop-up: a dimmed full-screen backdrop that catches taps, and a rounded
// panel that springs open each time it is shown (drawn kWidePopUp times larger in a landscape window). Returns the backdrop (the
// object to show and hide); the panel is its child panelName. It is said aloud as it opens (AnnounceOnShow:
// its title and message, unless the pop-up gives that component a key of its own).
engine::Object& AddPopUp(engine::Object& canvas, std::string name, engine::Vec2 panelSize,
                         std::string panelName = "Panel");

}  // namespace app::ui
