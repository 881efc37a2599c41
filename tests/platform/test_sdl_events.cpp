// What SDL's events become for the game, fed as made-up events (no window).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl_events.h"

namespace {

// Made-up SDL events go into SdlEventTranslator, which calls the sink for what they mean to the
// game; this recorder writes each call it overrides as one line of text. The tests then compare
// the whole list, so a missing, extra or misordered call fails. SetSizes comes before pointer
// events, since it gives the scale from window units to output pixels. The later recorders add the
// wheel, held and released pointers, which this one leaves out. The gamepad test differs: its
// events come through SDL's own queue from a virtual controller.
struct Recorder : platform::SdlEventSink {
  std::vector<std::string> events;
  void Tap(engine::Vec2 p) override {
    // Scaled positions are floats, so rounding keeps a value a hair under a whole pixel from being
    // written one too low.
    events.push_back("tap " + std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                     std::to_string(static_cast<int>(std::lround(p.y))));
  }
  void Drag(engine::Vec2 from, engine::Vec2 to) override {
    events.push_back("drag " + std::to_string(static_cast<int>(std::lround(from.x))) + "," +
                     std::to_string(static_cast<int>(std::lround(from.y))) + " to " +
                     std::to_string(static_cast<int>(std::lround(to.x))) + "," +
                     std::to_string(static_cast<int>(std::lround(to.y))));
  }
  void Back() override { events.push_back("back"); }
  void Focus(bool f) override { events.push_back(f ? "focus" : "unfocus"); }
  void Pause(bool p) override { events.push_back(p ? "pause" : "resume"); }
  void Quit() override { events.push_back("quit"); }
  void Key(engine::Key k) override { events.push_back(std::string(engine::KeyName(k))); }
};

// Serves both press and release, since SDL keeps both in e.button. A which of SDL_TOUCH_MOUSEID
// marks a mouse event that SDL made up from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// x and y are fractions of the window from 0 to 1, not pixels; the id ties a finger's down, motion
// and up together.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Makes a key press only, never a release; repeat marks the presses the system sends while a key
// is held down.
SDL_Event Key(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// All window changes share one SDL event type, so the kind of change goes in e.window.event.
SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event Of(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class Events : public ::testing::Test {
 protected:
  // Window and output have the same size here, so mouse positions come out unchanged, while finger
  // fractions are multiplied by 540 and 960. The fixture is built anew for each test, so no press
  // or focus state carries over.
  void SetUp() override { t.SetSizes({540, 960}, {540, 960}); }
  // Passes on Handle's answer, which is false once the run is to end.
  bool Feed(const SDL_Event& e) { return t.Handle(e, sink); }
  platform::SdlEventTranslator t;
  Recorder sink;
};

// The pointer moves 4 across and 3 down, 5 pixels in all, which still counts as a tap; the
// position reported is the release's, not the press's.
TEST_F(Events, AClickIsATapAtTheReleasePoint) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 104, 203));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"tap 104,203"}));
}

// The first press ends 60 pixels away, too far for a tap even though no motion event came between.
// Mouse events made from touches are ignored because the finger events already report the same
// touch, and it would count twice.
TEST_F(Events, ADragRightClicksAndTouchMiceAreNoTaps) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 160, 200));  // dragged
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 50, 50));  // a release without a press
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 30, 30, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 30, 30, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(sink.events.empty()) << sink.events.front();
}

// Motion has its own part of the SDL event, with a mask of the buttons held instead of the one
// that changed; a state of 0 means hovering.
SDL_Event Motion(int x, int y, Uint32 state = SDL_BUTTON_LMASK, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  e.motion.which = which;
  return e;
}

// Both drags of one press start at 100,200: the sink gets the way from the press point, not the
// step since the last motion. The finger goes from 0.5 to 0.6 of the width, 270 to 324 pixels, at
// half the height, 480.
TEST_F(Events, MovingWhilePressedDragsFromThePressPoint) {
  Feed(Motion(90, 200, 0));  // hovering: nothing
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  Feed(Motion(130, 205));
  Feed(Motion(160, 210));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 160, 210));  // too far for a tap
  Feed(Motion(170, 210, 0));
  Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  SDL_Event slide = Finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f);
  Feed(slide);
  Feed(Finger(SDL_FINGERUP, 3, 0.6f, 0.5f));
  Feed(Finger(SDL_FINGERMOTION, 3, 0.7f, 0.5f));  // lifted already
  EXPECT_EQ(sink.events, (std::vector<std::string>{"drag 100,200 to 130,205", "drag 100,200 to 160,210",
                                                   "drag 270,480 to 324,480"}));
}

// Fingers are followed by id: 7 still taps after 8 came and went in between. Its tap is at 0.5 *
// 540 = 270 and 0.25 * 960 = 240.
TEST_F(Events, FingerTapsUseNormalisedPositions) {
  Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
  Feed(Finger(SDL_FINGERUP, 8, 0.5f, 0.5f));  // slid away: no tap
  Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERUP, 9, 0.5f, 0.25f));  // never went down
  EXPECT_EQ(sink.events, (std::vector<std::string>{"tap 270,240"}));
}

// Mouse positions double, 100,200 to 200,400. Finger fractions apply to the output size directly,
// 0.5 of 1080 and 1920 giving 540,960, so they must not be scaled a second time.
TEST_F(Events, WindowCoordinatesScaleToOutputPixels) {
  t.SetSizes({540, 960}, {1080, 1920});  // a high-DPI screen
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
  Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Feed(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"tap 200,400", "tap 540,960"}));
}

// Four key presses give two backs: the repeated Escape and the letter add nothing.
TEST_F(Events, EscapeAndTheBackKeyAreBackButNotRepeats) {
  Feed(Key(SDLK_ESCAPE));
  Feed(Key(SDLK_ESCAPE, true));
  Feed(Key(SDLK_AC_BACK));
  Feed(Key(SDLK_a));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"back", "back"}));
}

// The focus keys: held arrows and Tab repeat; what presses does not; other keys are nothing.
TEST_F(Events, TheFocusKeysAndWhichOfThemRepeat) {
  // Thirteen presses give nine events. The repeated Return, the repeated Space, 7 and a are the
  // four that give none, while Down and Left count even as repeats. Keypad Enter and keypad 6 act
  // as their main keys do.
  const struct {
    SDL_Keycode sym;
    bool repeat;
    Uint16 mod;
  } keys[] = {{SDLK_TAB, false, KMOD_NONE},    {SDLK_TAB, false, KMOD_LSHIFT}, {SDLK_DOWN, false, KMOD_NONE},
              {SDLK_DOWN, true, KMOD_NONE},    {SDLK_LEFT, true, KMOD_NONE},   {SDLK_RETURN, false, KMOD_NONE},
              {SDLK_RETURN, true, KMOD_NONE},  {SDLK_KP_ENTER, false, KMOD_NONE}, {SDLK_SPACE, true, KMOD_NONE},
              {SDLK_1, false, KMOD_NONE},      {SDLK_KP_6, false, KMOD_NONE},  {SDLK_7, false, KMOD_NONE},
              {SDLK_a, false, KMOD_NONE}};
  for (const auto& k : keys) Feed(Key(k.sym, k.repeat, k.mod));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"tab", "shift+tab", "down", "down", "left", "enter", "enter", "1",
                                                   "6"}));
}

// Focus and pause are kept apart: losing focus sends no pause, and going to the background sends
// no unfocus. The second of two equal window events adds nothing to the list.
TEST_F(Events, FocusAndPauseAreSentOnChangesOnly) {
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
  Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
  Feed(Window(SDL_WINDOWEVENT_RESTORED));
  Feed(Window(SDL_WINDOWEVENT_RESTORED));  // also after un-maximising: nothing
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Feed(Of(SDL_APP_WILLENTERBACKGROUND));
  Feed(Of(SDL_APP_DIDENTERFOREGROUND));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"focus", "unfocus", "pause", "resume", "focus", "pause",
                                                   "resume"}));
}

// The release comes at the very point of the press and would be a tap, had the loss of focus in
// between not dropped the press.
TEST_F(Events, LosingFocusCancelsAPress) {
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 200));
  EXPECT_EQ(sink.events, (std::vector<std::string>{"focus", "unfocus"}));
}

// After SDL_QUIT the translator stays ended: the second Escape returns false and adds no second
// back.
TEST_F(Events, QuitOrClosingTheWindowEndsTheRun) {
  EXPECT_TRUE(Feed(Key(SDLK_ESCAPE)));
  EXPECT_FALSE(Feed(Of(SDL_QUIT)));
  EXPECT_TRUE(t.quit());
  EXPECT_FALSE(Feed(Key(SDLK_ESCAPE))) << "nothing after quitting";
  EXPECT_EQ(sink.events, (std::vector<std::string>{"back", "quit"}));

  // A fresh translator is needed because the first has already quit. It gets no SetSizes, as
  // closing the window involves no position.
  platform::SdlEventTranslator other;
  Recorder r;
  EXPECT_FALSE(other.Handle(Window(SDL_WINDOWEVENT_CLOSE), r));
  EXPECT_EQ(r.events, (std::vector<std::string>{"quit"}));
}

}  // namespace

namespace {

// What a held pointer looks like: pressed at a pixel, released, or let go when the window loses focus.
struct HoldRecorder : Recorder {
  // std::to_string writes six decimals, so the first four characters make 1.000000 into 1.00 and
  // -0.500000 into -0.5.
  void Wheel(engine::Vec2 p, float notches) override {
    events.push_back("wheel " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) +
                     " " + std::to_string(notches).substr(0, 4));
  }
  // An empty position means that nothing is held any more.
  void Hold(std::optional<engine::Vec2> p) override {
    events.push_back(p ? "hold " + std::to_string(static_cast<int>(p->x)) + "," + std::to_string(static_cast<int>(p->y))
                       : "release");
  }
};

TEST(SdlEventsHold, APressIsHeldUntilItsReleaseOrTheFocusGoes) {
  platform::SdlEventTranslator t;
  t.SetSizes({540, 960}, {1080, 1920});  // a high-DPI window: pixels are twice the window's units
  HoldRecorder r;
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), r);
  t.Handle(Mouse(SDL_MOUSEBUTTONUP, 101, 201), r);
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), r);  // not the left button: nothing
  t.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), r);
  t.Handle(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), r);  // a second finger holds nothing new
  t.Handle(Finger(SDL_FINGERUP, 2, 0.1f, 0.1f), r);  // its own tap, while the first finger still holds
  t.Handle(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), r);
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 50, 60), r);
  t.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), r);
  t.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), r);
  // A tap comes before the release of the same press. The second finger adds only its tap, at 0.1
  // * 1080 = 108 and 0.1 * 1920 = 192, with no hold or release of its own. When focus goes, the
  // held press is released before unfocus is sent.
  EXPECT_EQ(r.events, (std::vector<std::string>{"hold 200,400", "tap 202,402", "release", "hold 540,960", "tap 108,192",
                                                "tap 540,960", "release", "hold 100,120", "focus", "release",
                                                "unfocus"}));
}

TEST(SdlEventsHold, TheMouseWheelScrollsWhereThePointerIs) {
  platform::SdlEventTranslator t;
  t.SetSizes({540, 960}, {1080, 1920});
  HoldRecorder r;
  // The whole-number y of half a notch is cut to 0, so the fraction can only come from preciseY.
  // The pointer position is in window units, like a mouse press.
  auto wheel = [](float y, Uint32 direction, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.preciseY = y;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = direction;
    e.wheel.mouseX = 100;
    e.wheel.mouseY = 200;
    return e;
  };
  t.Handle(wheel(1, SDL_MOUSEWHEEL_NORMAL), r);
  t.Handle(wheel(-0.5f, SDL_MOUSEWHEEL_NORMAL), r);
  t.Handle(wheel(1, SDL_MOUSEWHEEL_FLIPPED), r);          // "natural" scrolling: the same hand movement
  t.Handle(wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), r);  // touches scroll by dragging instead
  // The pointer at 100,200 doubles to 200,400. The flipped event has its sign turned round, 1
  // becoming -1.0, and the one made from a touch is missing.
  EXPECT_EQ(r.events, (std::vector<std::string>{"wheel 200,400 1.00", "wheel 200,400 -0.5", "wheel 200,400 -1.0"}));
}

}  // namespace

namespace {

// A gamepad as SDL sees one: a virtual game controller, plugged in and out while the game runs.
TEST(SdlGamepad, ItsDpadStickAAndBAreTheFocusKeysAndTheBackKey) {
  // Lets joystick events through even when no window of the program has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  platform::SdlEventTranslator t;
  Recorder sink;
  // SDL reads the controller's state first, which queues the events for what changed; the queue is
  // then emptied into the translator.
  auto pump = [&] {
    SDL_GameControllerUpdate();
    for (SDL_Event e; SDL_PollEvent(&e);) t.Handle(e, sink);
  };
  // Empties the queue before the virtual controller is attached.
  pump();
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();  // plugged in: the translator opens it
  // SDL finds a joystick by instance id only while it is open. The test never opens it, so a
  // result here shows that the translator did.
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr) << "the translator did not open the gamepad";
  // The pump between the two settings matters: SDL compares states at each update, and a button
  // set and cleared before one would never be seen as pressed.
  auto press = [&](SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(joystick, b, 1);
    pump();
    SDL_JoystickSetVirtualButton(joystick, b, 0);
    pump();
  };
  // Axis values run from -32768 to 32767, with left and up negative, so 30000 is nearly full tilt.
  auto stick = [&](SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick, axis, value);
    pump();
  };
  press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  press(SDL_CONTROLLER_BUTTON_A);
  press(SDL_CONTROLLER_BUTTON_B);
  press(SDL_CONTROLLER_BUTTON_X);  // nothing
  stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  stick(SDL_CONTROLLER_AXIS_LEFTX, -31000);  // still held that way: once
  stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  stick(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"down", "right", "enter", "back", "left", "down"}));
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  pump();  // unplugged: closed, and nothing more from it
  // Clears the earlier events so that the next pump shows only what still comes after the
  // unplugging.
  sink.events.clear();
  pump();
  EXPECT_TRUE(sink.events.empty());
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace

// Every press ends in a release: after a drag (the list may glide on), as a tap, or cancelled when the focus goes.
TEST(SdlEventsRelease, EveryPressIsLetGoOnceAndSaysHowItEnded) {
  // Writes only the heights of the press and the release, in output pixels; taps still come
  // through the base recorder.
  struct ReleaseRecorder : Recorder {
    void Release(engine::Vec2 from, engine::Vec2 to, bool afterDrag) override {
      events.push_back("release " + std::to_string(static_cast<int>(std::lround(from.y))) + " at " +
                       std::to_string(static_cast<int>(std::lround(to.y))) + (afterDrag ? " after a drag" : ""));
    }
  } r;
  platform::SdlEventTranslator t;
  t.SetSizes({540, 960}, {1080, 1920});
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), r);
  t.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 150), r);
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), r);
  t.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 203), r);
  t.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 203), r);  // no press: nothing
  t.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), r);
  t.Handle(Finger(SDL_FINGERUP, 1, 0.5f, 0.25f), r);
  t.Handle(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), r);
  // Finger 2 is still down, so two presses are open when the focus goes.
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 300), r);
  t.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), r);
  t.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), r);
  t.Handle(Finger(SDL_FINGERUP, 2, 0.5f, 0.25f), r);  // let go already
  // Doubled, the first press goes from 400 to 300, a drag though no motion event was fed; the
  // second moves 3 units, to 406, and taps before its release. On losing focus the mouse is let go
  // first, then the finger, each where it was pressed and not as a drag, before unfocus.
  EXPECT_EQ(r.events, (std::vector<std::string>{"release 400 at 300 after a drag", "tap 200,406", "release 400 at 406",
                                                "release 960 at 480 after a drag", "focus", "release 600 at 600",
                                                "release 960 at 960", "unfocus"}));
}
