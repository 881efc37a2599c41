// Every label of every screen and pop-up, laid out with the game's own fonts
// in both languages and in four window shapes (two phones, a tall phone at
// full size and a landscape window), as a player sees it: each text stays in
// its rectangle, never breaks inside a word, is drawn at 11 pixels or more,
// and stands out from what lies under it by at least 4.5:1 (WCAG AA). What
// lies under a text is read from the screen drawn with every text taken away.
// Every control takes a finger over at least 44 CSS pixels each way on a
// 360 x 640 phone (the platforms' 44 pt / 48 dp), where an interface unit is
// a third of a CSS pixel, and none wears a mistake's cross. A text keeps a
// margin from the edges of the control it is written on, from a control
// beside it and from the screen's edges.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_context.h"
#include "app/scene/game_scene.h"
#include "app/scene/scene_parts.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "engine/text/text_generator.h"
#include "engine/utf8.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/rect_mask.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/tap_area.h"
#include "platform/game_services_screens.h"
#include "platform/platform.h"
#include "presentation/game_multi_lang.h"
#include "presentation/rich_text_translator.h"
#include "quiz/game_manager.h"
#include "records/starting_records.h"
#include "services/gpgs_ids.h"
#include "rewards/ad_button.h"
#include "support/engine_fixture.h"
#include "support/every_shape.h"

namespace {

constexpr int kSmallestPixels = 11;
constexpr double kLeastContrast = 4.5;
// A thumb's 44 CSS pixels, in interface units: the 1920 units of a 360 x 640 phone's height are 640 CSS pixels.
constexpr float kLeastControlUnits = 44 * 3;
// Room between a text and the edge of its control, a control beside it or the screen, in interface units (4 CSS
// pixels of a 360 x 640 phone).
constexpr float kTextMargin = 12;

double Channel(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(double r, double g, double b) {
  return 0.2126 * Channel(r) + 0.7152 * Channel(g) + 0.0722 * Channel(b);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Rgb {
  double r = 0, g = 0, b = 0;
  double luminance() const { return Luminance(r, g, b); }
};

// A label's text as laid out, wherever it comes from.
struct Shown {
  engine::Object* object;
  std::string where;  // the object's path
  std::string text;
  engine::TextInfo info;
  engine::Rect box;  // the text's rectangle in the object's frame
  engine::Affine2D toWorld;
  engine::Color color;
  bool wraps = true;
  const engine::DropdownBase* dropdown = nullptr;  // a drop-down's text, drawn on its own box
};

std::string LineText(const engine::TextInfo& info, const engine::LineInfo& line) {
  std::string text;
  for (int i = line.firstCharacterIndex; i < line.firstCharacterIndex + line.characterCount; ++i)
    engine::AppendUtf8(text, info.characterInfo[static_cast<size_t>(i)].character);
  return text;
}

bool EndsAWord(char32_t c) { return c == U'\n' || engine::IsBreakingSpace(c); }

class Labels : public ::testing::TestWithParam<cqtest::LanguageAndShape> {
 protected:
  void SetUp() override {
    cqtest::ShapeSize(std::get<1>(GetParam()), width_, height_);
    headless_ = cqtest::HeadlessScreen(width_, height_, log_);
    ASSERT_TRUE(headless_);
    engine::EngineConfig config;
    config.dataPath = dir_.path() + "/data";
    config.assetsPath = CQ_ASSETS_DIR;
    config.systemLanguage = std::string(std::get<0>(GetParam())) == "tr" ? "Turkish" : "English";
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->log().SetStderr(false);
    engine_->SetGraphics(&headless_->graphics());
    engine_->scene().screenSize = {static_cast<float>(width_), static_cast<float>(height_)};
    records::LoadStartingRecords(engine_->resources(), engine_->log(), context_.gameRecords);
    // Every dish played once, so the cuisine rows show their information texts too.
    for (auto& cuisine : context_.gameRecords.questionData)
      for (auto& question : cuisine.questions) question.isQuestionPlayedMoreThanOne = true;
    engine_->scene().SetBuildScenes({[this](engine::Scene& s) { app::BuildGameScene(s, context_); }});
    engine_->Start();
    Frames(100);  // the intro has played
  }
  void TearDown() override {
    if (engine_) engine_->Shutdown();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60.0f);
  }
  quiz::GameManager& game() { return *quiz::GameManager::Instance; }
  engine::Object& Canvas() { return *engine_->scene().FindAll("Canvas").at(0); }

  // Only these of the interface's screens and pop-ups, each as it stands once opened.
  void ShowOnly(std::initializer_list<engine::Object*> shown) {
    for (const auto& child : Canvas().children())
      if (child->name() != "Background") child->SetActive(false);
    for (engine::Object* o : shown) o->SetActive(true);
    Frames(40);
  }

  // Lays every label out as the next frame draws it.
  void LayOut() {
    engine::DrawList list;
    engine_->scene().Draw(list);
  }

  // Every text shown now, as laid out.
  std::vector<Shown> ShownTexts() {
    LayOut();
    std::vector<Shown> all;
    std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
      if (!o.activeInHierarchy()) return;
      if (auto* label = o.GetComponent<engine::Label>(); label && !label->text().empty())
        all.push_back({&o, o.Path(), label->text(), label->textInfo(), o.LocalRect(), o.LocalToWorld(), label->color,
                       label->wrap});
      if (auto* rich = o.GetComponent<engine::RichTextLabel>(); rich && !rich->text().empty()) {
        engine::Rect r = o.LocalRect();
        const float mx = std::min(rich->margin, r.w / 2), my = std::min(rich->margin, r.h / 2);
        r = {r.x + mx, r.y + my, r.w - 2 * mx, r.h - 2 * my};
        all.push_back({&o, o.Path(), rich->text(), rich->textInfo(), r, o.LocalToWorld(), rich->color, rich->wrap});
      }
      if (auto* drop = o.GetComponent<engine::DropdownBase>()) {
        // The box and each option of the open list, laid out as the drop-down lays them out.
        const engine::Rect r = o.LocalRect();
        const float pad = r.h * 0.25f;
        for (const std::string& option : drop->options) {
          engine::TextSettings s;
          s.family = drop->font;
          s.fontSize = drop->fontSize;
          s.alignment = engine::TextAnchor::MiddleLeft;
          s.wrap = false;
          Shown shown{&o, o.Path(), option, {}, {r.x + pad, r.y, r.w - 2 * pad, r.h}, o.LocalToWorld(), drop->textColor,
                      false, drop};
          generator_.Generate(option, s, shown.box, engine::PixelsPerUnit(o.LocalToWorld()), engine_->graphics(),
                              shown.info);
          all.push_back(shown);
        }
      }
      for (const auto& child : o.children()) walk(*child);
    };
    for (const auto& root : engine_->scene().roots()) walk(*root);
    return all;
  }

  // Fails for a text outside its rectangle, broken inside a word, or drawn too small.
  void CheckLayout(const Shown& s) {
    constexpr float kSlack = 0.5f;  // units: rounding
    const std::string what = s.where + " \"" + s.text + "\"";
    float height = 0;
    for (const engine::LineInfo& line : s.info.lineInfo) {
      EXPECT_LE(line.width, s.box.w + kSlack)
          << what << ": the line \"" << LineText(s.info, line) << "\" is wider than its " << s.box.w << " units";
      height += line.lineHeight;
    }
    EXPECT_LE(height, s.box.h + kSlack) << what << ": " << s.info.lineCount() << " lines take " << height
                                        << " units of its " << s.box.h;
    for (int i = 0; i + 1 < s.info.lineCount(); ++i) {
      const engine::LineInfo& line = s.info.lineInfo[static_cast<size_t>(i)];
      const char32_t last =
          s.info.characterInfo[static_cast<size_t>(line.firstCharacterIndex + line.characterCount - 1)].character;
      EXPECT_TRUE(EndsAWord(last)) << what << ": breaks inside a word after \"" << LineText(s.info, line) << "\"";
    }
    const float ppu = engine::PixelsPerUnit(s.toWorld);
    float smallest = 1e9f;
    for (const engine::CharacterInfo& c : s.info.characterInfo)
      if (c.isVisible) smallest = std::min(smallest, c.pointSize);
    if (smallest < 1e9f) {
      EXPECT_GE(engine::FontPixelSize(smallest, ppu), kSmallestPixels)
          << what << ": drawn at " << engine::FontPixelSize(smallest, ppu) << " pixels (" << smallest << " units)";
    }
  }

  // The screen as drawn with every text taken away, as RGB rows (y down).
  std::vector<Rgb> GroundPixels() {
    std::vector<std::pair<engine::Label*, std::string>> labels;
    std::vector<std::pair<engine::RichTextLabel*, std::string>> riches;
    std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
      if (auto* l = o.GetComponent<engine::Label>()) labels.push_back({l, l->text()}), l->SetText("");
      if (auto* r = o.GetComponent<engine::RichTextLabel>()) riches.push_back({r, r->text()}), r->SetText("");
      for (const auto& child : o.children()) walk(*child);
    };
    for (const auto& root : engine_->scene().roots()) walk(*root);
    engine::DrawList list;
    engine_->scene().Draw(list);
    const std::string png = dir_.path() + "/ground.png";
    EXPECT_TRUE(headless_->Screenshot(list, png));
    for (auto& [l, text] : labels) l->SetText(text);
    for (auto& [r, text] : riches) r->SetText(text);
    std::vector<Rgb> pixels(static_cast<size_t>(width_) * height_);
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) {
      ADD_FAILURE() << "the screenshot cannot be read: " << IMG_GetError();
      return pixels;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < std::min(height_, rgb->h); ++y)
      for (int x = 0; x < std::min(width_, rgb->w); ++x) {
        const Uint32 p = static_cast<const Uint32*>(rgb->pixels)[y * (rgb->pitch / 4) + x];
        pixels[static_cast<size_t>(y) * width_ + x] = {((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0,
                                                         (p & 255) / 255.0};
      }
    SDL_FreeSurface(rgb);
    return pixels;
  }

  // A drop-down's text on its box, and the box's frame against the screen around it (3:1, as for
  // the edges of a control).
  void CheckDropdown(const Shown& s, const std::vector<Rgb>& ground) {
    const engine::DropdownBase& d = *s.dropdown;
    const double box = Luminance(d.background.r, d.background.g, d.background.b);
    const double text = Luminance(d.textColor.r, d.textColor.g, d.textColor.b);
    EXPECT_GE(Contrast(text, box), kLeastContrast) << s.where << ": its text on its box";
    const engine::Rect r = s.object->LocalRect();
    const engine::Vec2 corner = s.toWorld.Apply({r.x, r.y + r.h / 2});
    const int x = static_cast<int>(corner.x) - 4, y = height_ - 1 - static_cast<int>(corner.y);
    ASSERT_TRUE(x >= 0 && y >= 0 && y < height_) << s.where;
    const double around = ground[static_cast<size_t>(y) * width_ + x].luminance();
    const double frame = d.borderWidth > 0 ? Luminance(d.border.r, d.border.g, d.border.b) : box;
    EXPECT_GE(Contrast(frame, around), 3.0) << s.where << ": its edge does not stand out from the screen";
  }

  // Fails for a text whose colour is too close to the middle shade of the pixels under its letters.
  void CheckContrast(const Shown& s, const std::vector<Rgb>& ground, engine::Object* object) {
    if (s.dropdown) return CheckDropdown(s, ground);
    // The part of the screen where the text may show: the screen, cut by the masks above it.
    float left = 0, right = static_cast<float>(width_), bottom = 0, top = static_cast<float>(height_);
    for (engine::Object* o = object; o; o = o->parent()) {
      if (!o->GetComponent<engine::RectMask>()) continue;
      const engine::Rect r = o->LocalRect();
      const engine::Affine2D m = o->LocalToWorld();
      const engine::Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
      left = std::max(left, std::min(a.x, b.x)), right = std::min(right, std::max(a.x, b.x));
      bottom = std::max(bottom, std::min(a.y, b.y)), top = std::min(top, std::max(a.y, b.y));
    }
    std::vector<double> under;
    double worst = 1e9;
    for (const engine::CharacterInfo& c : s.info.characterInfo) {
      if (!c.isVisible) continue;
      const engine::Vec2 a = s.toWorld.Apply(c.bottomLeft), b = s.toWorld.Apply(c.topRight);
      const int x0 = static_cast<int>(std::max(left, std::min(a.x, b.x)));
      const int x1 = static_cast<int>(std::min(right, std::max(a.x, b.x)));
      const int y0 = static_cast<int>(std::max(bottom, std::min(a.y, b.y)));
      const int y1 = static_cast<int>(std::min(top, std::max(a.y, b.y)));
      under.clear();
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          under.push_back(ground[static_cast<size_t>(height_ - 1 - y) * width_ + x].luminance());
      if (under.empty()) continue;  // not on the screen
      std::nth_element(under.begin(), under.begin() + static_cast<long>(under.size() / 2), under.end());
      const double ground = under[under.size() / 2];
      const double text = Luminance(c.color.r, c.color.g, c.color.b);
      worst = std::min(worst, Contrast(text, ground));
    }
    if (worst < 1e9) {
      EXPECT_GE(worst, kLeastContrast) << s.where << " \"" << s.text << "\": contrast " << worst << ":1";
    }
  }

  // The screen rectangle of an object, grown by a tap area, in pixels (y up).
  static engine::Rect Box(const engine::Object& o, bool withTapArea = false) {
    engine::Rect r = o.LocalRect();
    if (const auto* area = withTapArea ? o.GetComponent<engine::TapArea>() : nullptr) r = area->Area(r);
    const engine::Affine2D m = o.LocalToWorld();
    const engine::Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  static bool IsControl(const engine::Object& o) {
    return (o.GetComponent<engine::Button>() && o.GetComponent<engine::Button>()->enabled()) ||
           o.GetComponent<engine::Slider>() || o.GetComponent<engine::DropdownBase>();
  }

  // Fails for a text that comes closer than kTextMargin to the left or right edge of the control it is written
  // on, to a control beside it (on the same parent, not drawn over it), or to the screen's edge.
  void CheckMargins(const Shown& s) {
    if (s.dropdown) return;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const engine::CharacterInfo& c : s.info.characterInfo) {
      if (!c.isVisible) continue;
      const engine::Vec2 a = s.toWorld.Apply(c.bottomLeft), b = s.toWorld.Apply(c.topRight);
      x0 = std::min({x0, a.x, b.x}), x1 = std::max({x1, a.x, b.x});
      y0 = std::min({y0, a.y, b.y}), y1 = std::max({y1, a.y, b.y});
    }
    if (x0 > x1) return;
    // A text clipped away (a tutorial page not shown, a card scrolled out of the list) is not seen.
    for (const engine::Object* o = s.object; o; o = o->parent())
      if (o->GetComponent<engine::RectMask>()) {
        const engine::Rect m = Box(*o);
        if (x1 < m.x || x0 > m.x + m.w || y1 < m.y || y0 > m.y + m.h) return;
      }
    const float margin = kTextMargin * engine::PixelsPerUnit(Canvas().LocalToWorld()) - 0.5f;
    const std::string what = s.where + " \"" + s.text + "\"";
    EXPECT_GE(x0, margin) << what << ": touches the screen's left edge";
    EXPECT_GE(static_cast<float>(width_) - x1, margin) << what << ": touches the screen's right edge";
    // On a control: within its edges, with room (a count hanging off a round button is not on it).
    const engine::Rect own = Box(*s.object);
    for (const engine::Object* o = s.object->parent(); o; o = o->parent())
      if (IsControl(*o)) {
        const engine::Rect c = Box(*o);
        if (own.x >= c.x - 0.5f && own.x + own.w <= c.x + c.w + 0.5f) {
          EXPECT_GE(x0 - c.x, margin) << what << ": touches the left edge of " << o->Path();
          EXPECT_GE(c.x + c.w - x1, margin) << what << ": touches the right edge of " << o->Path();
        }
        break;
      }
    // Beside a control on the same parent.
    const engine::Vec2 middle{(x0 + x1) / 2, (y0 + y1) / 2};
    for (const auto& sibling : s.object->parent()->children()) {
      if (sibling.get() == s.object || !sibling->activeInHierarchy() || !IsControl(*sibling)) continue;
      const engine::Rect c = Box(*sibling);
      if (c.Contains(middle)) continue;  // drawn over the text: a cover, not a neighbour
      const bool apart = x1 + margin <= c.x || c.x + c.w + margin <= x0 || y1 <= c.y || c.y + c.h <= y0;
      EXPECT_TRUE(apart) << what << ": runs into " << sibling->Path();
    }
  }

  // Fails for a control, under `within` (all shown when nullptr), that takes the finger over less than a
  // thumb's width or height (its tap area counts, not its drawing), or that wears a mistake's cross.
  void CheckControls(engine::Object* within) {
    const float unitsPerPixel = 1 / engine::PixelsPerUnit(Canvas().LocalToWorld());
    std::function<void(engine::Object&)> walk = [&](engine::Object& o) {
      if (!o.activeInHierarchy()) return;
      const bool control = (o.GetComponent<engine::Button>() && o.GetComponent<engine::Button>()->enabled()) ||
                           o.GetComponent<engine::Slider>() || o.GetComponent<engine::DropdownBase>();
      if (control) {
        engine::Rect r = o.LocalRect();
        if (auto* area = o.GetComponent<engine::TapArea>()) r = area->Area(r);
        const engine::Affine2D m = o.LocalToWorld();
        const engine::Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
        const float w = std::abs(b.x - a.x) * unitsPerPixel, h = std::abs(b.y - a.y) * unitsPerPixel;
        EXPECT_GE(std::min(w, h), kLeastControlUnits - 0.5f)
            << o.Path() << ": takes the finger over " << w / 3 << " x " << h / 3 << " CSS pixels of a 360 x 640 phone";
        // What it is drawn with: its own picture, or an icon on it.
        const engine::Object* drawnWith[] = {&o, o.Find("Icon")};
        for (const engine::Object* p : drawnWith)
          if (const engine::Image* image = p ? p->GetComponent<engine::Image>() : nullptr) {
            EXPECT_NE(image->sprite(), app::scene::pictures::kMarkFalse) << p->Path() << ": a control wears a mistake's cross";
          }
      }
      for (const auto& child : o.children()) walk(*child);
    };
    if (within) return walk(*within);
    for (const auto& root : engine_->scene().roots()) walk(*root);
  }

  // Checks everything shown now: the layout of every text, and the contrast of those a player can read
  // (with a pop-up open, those of the pop-up: the screen lies dimmed under it), and the size of its controls.
  void CheckShown(const std::string& state, engine::Object* popUp = nullptr) {
    SCOPED_TRACE(state);
    CheckControls(popUp);
    const std::vector<Shown> shown = ShownTexts();
    EXPECT_FALSE(shown.empty());
    const std::vector<Rgb> ground = GroundPixels();
    for (const Shown& s : shown) {
      CheckLayout(s);
      CheckMargins(s);
      bool readable = !popUp;
      for (engine::Object* o = s.object; o && !readable; o = o->parent()) readable = o == popUp;
      // An advert offer is greyed out on purpose while no advert has loaded (the adverts never load here).
      for (engine::Object* o = s.object; o && readable; o = o->parent())
        if (auto* button = o->GetComponent<engine::Button>(); button && o->GetComponent<rewards::AdButton>())
          readable = button->interactable;
      if (readable) CheckContrast(s, ground, s.object);
    }
  }

  // Checks only the layout of what is shown now (for texts that change within one screen).
  void CheckLayoutOnly(const std::string& state) {
    SCOPED_TRACE(state);
    for (const Shown& s : ShownTexts()) CheckLayout(s);
  }

  int width_ = 0, height_ = 0;
  engine::Log log_;
  cqtest::TempDir dir_;
  std::unique_ptr<platform::Platform> headless_;
  std::unique_ptr<engine::Engine> engine_;
  app::GameContext context_;
  engine::TextGenerator generator_;
};

TEST_P(Labels, EveryScreenAndPopUpShowsItsTextsWholeLargeAndReadable) {
  quiz::GameManager& g = game();
  engine::Object& canvas = Canvas();
  engine::Object* bar = g.currencyPanel;

  ShowOnly({g.startMenu});
  CheckShown("start screen");
  ShowOnly({g.settingsMenu});
  CheckShown("settings");
  ShowOnly({g.settingsMenu, canvas.Find("ResetConfirm")});
  CheckShown("reset confirmation", canvas.Find("ResetConfirm"));
  ShowOnly({g.startMenu, g.internetConnection});
  CheckShown("no network", g.internetConnection);
  ShowOnly({g.mainMenu, bar, g.loadingPopUp});
  CheckShown("loading an advert", g.loadingPopUp);

  ShowOnly({g.mainMenu, bar});
  CheckShown("main screen, closed cuisines");
  // Every cuisine's name at one size, the longest ("World Classics", "Dünya Klasikleri") too.
  LayOut();
  const engine::Label* basic = g.mainMenu->FindDescendant("Category_BASIC")->Find("Text_Name")->GetComponent<engine::Label>();
  ASSERT_NE(basic, nullptr);
  for (int c = 1; c < 11; ++c) {
    const engine::Object* entry = g.mainMenu->FindDescendant(std::string("Category_") + app::scene::CuisineId(c));
    const engine::Label* name = entry->Find("Text_Name")->GetComponent<engine::Label>();
    EXPECT_FLOAT_EQ(basic->shownFontSize(), name->shownFontSize()) << name->text() << " and " << basic->text();
  }
  ShowOnly({g.mainMenu, bar, g.insufficientGoldKey});
  CheckShown("too few gold keys", g.insufficientGoldKey);
  ShowOnly({g.mainMenu, bar, g.spendGoldKey});
  CheckShown("spend a gold key", g.spendGoldKey);
  for (auto& category : context_.gameRecords.categoryData.categories) category.hasBought = true;
  ShowOnly({g.mainMenu, bar});
  CheckShown("main screen, open cuisines");

  for (int c = 0; c < static_cast<int>(g.categoryMenus.size()); ++c) {
    g.categoryNumber = c;
    ShowOnly({g.categoryMenus[static_cast<size_t>(c)], bar});
    CheckShown("cuisine " + std::to_string(c));
  }
  g.categoryNumber = 0;
  // Dishes passed, lost and not played yet side by side: the compact cards' lines that ask for a tap.
  {
    auto& questions = context_.gameRecords.questionData[0].questions;
    const auto played = questions;
    for (size_t n = 0; n < questions.size(); ++n) {
      questions[n].isQuestionAnswered = n % 3 != 2;
      questions[n].isQuestionPlayedMoreThanOne = n % 3 == 0;
      questions[n].questionPoint = n % 3 == 0 ? 3 : 0;
    }
    ShowOnly({g.categoryMenus[0], bar});
    CheckShown("cuisine with dishes passed, lost and not played");
    questions = played;
  }
  ShowOnly({g.categoryMenus[0], bar, g.spendPassTicket});
  CheckShown("spend a pass ticket", g.spendPassTicket);
  ShowOnly({g.categoryMenus[0], bar, g.insufficientPassTicket});
  CheckShown("too few pass tickets", g.insufficientPassTicket);

  // The question screen with every dish's name; its information panel; the result pop-ups.
  for (int c = 0; c < static_cast<int>(g.questionData.size()); ++c) {
    g.categoryNumber = c;
    const int count = static_cast<int>(g.questionData[static_cast<size_t>(c)]->questions.size());
    for (int n = 0; n < count; ++n) {
      g.questionNumber = n;
      ShowOnly({g.questionMenu, bar});
      g.SetQuestion();
      Frames(30);
      if (c == 0 && n == 0)
        CheckShown("question screen");
      else
        CheckLayoutOnly("question " + std::to_string(c) + "/" + std::to_string(n));
    }
  }
  g.categoryNumber = 0;
  g.questionNumber = 0;
  g.SetQuestion();
  Frames(30);
  g.questionInfo->SetActive(true);
  Frames(2);
  CheckShown("information panel");
  g.questionInfo->SetActive(false);
  for (engine::Object* result : {g.threeStars, g.twoStars, g.oneStars, g.noStars}) {
    result->SetActive(true);
    Frames(70);
    CheckShown("result " + result->name(), result);
    g.CloseAllPopUps();
  }

  ShowOnly({g.wheelMenu, bar});
  CheckShown("prize wheel");
  ShowOnly({g.wheelMenu, bar, g.wheelPopUp});
  if (auto* prize = g.wheelPopUp->FindDescendant("Text_Prize")) {
    auto* translator = prize->GetComponent<presentation::RichTextTranslator>();
    ASSERT_NE(translator, nullptr);
    for (int p = 1; p <= 12; ++p) {
      translator->key = "PRIZE" + std::to_string(p);
      Frames(2);
      if (p == 1)
        CheckShown("prize pop-up", g.wheelPopUp);
      else
        CheckLayoutOnly("prize " + std::to_string(p));
    }
  }
  ShowOnly({g.shopMenu, bar});
  CheckShown("shop");

  // The game-services platform's screens, over the settings screen, with every achievement locked but one.
  const platform::TextLookup text = [](const std::string& key) {
    return presentation::GameMultiLang::GetTraduction(key);
  };
  std::vector<platform::LeaderboardLine> boards;
  std::vector<platform::AchievementLine> achievements;
  for (const services::GPGSIds::Constant& c : services::GPGSIds::Constants()) {
    std::string key = c.name;
    for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (key.starts_with("LEADERBOARD_"))
      boards.push_back({key, boards.empty() ? std::optional<int64_t>(1234) : std::nullopt});
    else
      achievements.push_back({key, achievements.empty(), achievements.size() == 1 ? 50 : 0});
  }
  ShowOnly({g.settingsMenu});
  platform::OpenLeaderboardScreen(engine_->scene(), text, boards);
  Frames(30);
  CheckShown("leaderboard", engine_->scene().FindAll("LeaderboardScreen").at(0));
  platform::OpenAchievementsScreen(engine_->scene(), text, achievements);
  Frames(30);
  CheckShown("achievements", engine_->scene().FindAll("AchievementsScreen").at(0));
  for (const char* name : {"LeaderboardScreen", "AchievementsScreen"})
    for (engine::Object* o : engine_->scene().FindAll(name))
      if (!o->parent()) engine_->scene().Destroy(*o);
  Frames(2);

  ShowOnly({g.startMenu, g.tutorial});
  engine::Object& panel = *g.tutorial->Find("Panel");
  for (int page = 0; page < 4; ++page) {
    CheckShown("tutorial page " + std::to_string(page + 1), g.tutorial);
    if (engine::Object* next = panel.Find("Button_Next"); next && next->activeSelf())
      next->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(2);
  }
}

// The screen rectangle of an object, in pixels (y up).
engine::Rect OnScreen(const engine::Object& o) {
  const engine::Rect r = o.LocalRect();
  const engine::Affine2D m = o.LocalToWorld();
  const engine::Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A landscape window lays the cuisines out in rows of six, the cuisine's cards in two columns, the dish
// beside its options and the prize wheel beside its controls; a portrait one keeps three cuisines a row and
// one column. Either way everything stays on the screen.
TEST_P(Labels, LandscapeWindowsUseTheirWidth) {
  quiz::GameManager& g = game();
  const bool landscape = width_ > height_;
  const auto onScreen = [this](const engine::Rect& r, const std::string& what) {
    EXPECT_GE(r.x, 0) << what;
    EXPECT_LE(r.x + r.w, static_cast<float>(width_)) << what;
    EXPECT_GE(r.y, 0) << what;
    EXPECT_LE(r.y + r.h, static_cast<float>(height_)) << what;
  };
  // Side by side (a left of b, their middles level) in landscape, a above b in portrait.
  const auto besideOrAbove = [&](engine::Object& a, engine::Object& b) {
    const engine::Rect ra = OnScreen(a), rb = OnScreen(b);
    if (landscape) {
      EXPECT_LE(ra.x + ra.w, rb.x) << a.Path() << " stands left of " << b.Path();
      EXPECT_LT(std::abs((ra.y + ra.h / 2) - (rb.y + rb.h / 2)), std::max(ra.h, rb.h) / 2) << a.Path() << " beside " << b.Path();
    } else {
      EXPECT_GE(ra.y, rb.y + rb.h) << a.Path() << " stands above " << b.Path();
    }
    onScreen(ra, a.Path());
    onScreen(rb, b.Path());
  };
  // The start screen: the plate beside its buttons, drawn larger than a phone's column.
  ShowOnly({g.startMenu});
  Frames(80);  // the intro has brought everything in
  besideOrAbove(*g.startMenu->Find("Image_Logo"), *g.startMenu->Find("Button_Play"));
  const float ppu = engine::PixelsPerUnit(Canvas().LocalToWorld());
  EXPECT_NEAR(OnScreen(*g.startMenu->Find("Button_Play")).w, (landscape ? 1.3f : 1.0f) * 620 * ppu, 1);
  onScreen(OnScreen(*g.startMenu->Find("Text_Title")), "the title");
  onScreen(OnScreen(*g.startMenu->Find("Button_Settings")), "Settings");
  // Settings: the volume and the language beside the buttons.
  ShowOnly({g.settingsMenu});
  besideOrAbove(*g.settingsMenu->Find("VolumeSlider"), *g.settingsMenu->Find("Button_Reset"));
  besideOrAbove(*g.settingsMenu->Find("LanguageChooser"), *g.settingsMenu->Find("Button_Achievements"));
  onScreen(OnScreen(*g.settingsMenu->Find("Button_Back")), "settings' back");
  // The shop: its three offers side by side as cards, one under another as rows.
  ShowOnly({g.shopMenu, g.currencyPanel});
  besideOrAbove(*g.shopMenu->Find("Offer_SilverKey"), *g.shopMenu->Find("Offer_PassTicket"));
  besideOrAbove(*g.shopMenu->Find("Offer_PassTicket"), *g.shopMenu->Find("Offer_Wheel"));
  onScreen(OnScreen(*g.shopMenu->Find("Button_Back")), "the shop's back");
  // The game services' screens: on their side the achievements take two columns.
  std::vector<platform::AchievementLine> achievements;
  for (int i = 0; i < 10; ++i) achievements.push_back({"ACHIEVEMENT_" + std::to_string(i), i == 0, 0});
  platform::OpenAchievementsScreen(
      engine_->scene(), [](const std::string& key) { return key; }, achievements);
  Frames(2);
  engine::Object& sheet = *engine_->scene().FindAll("AchievementsScreen").at(0)->Find("Sheet");
  besideOrAbove(*sheet.Find("ACHIEVEMENT_0"), *sheet.Find(landscape ? "ACHIEVEMENT_5" : "ACHIEVEMENT_1"));
  for (const char* part : {"Button_Close", "Text_Title", "ACHIEVEMENT_4", "ACHIEVEMENT_9"})
    onScreen(OnScreen(*sheet.Find(part)), part);
  if (landscape) {
    EXPECT_GT(OnScreen(sheet).w, OnScreen(sheet).h) << "the sheet lies on its side";
  }
  engine_->scene().Destroy(*sheet.parent());
  Frames(2);

  ShowOnly({g.mainMenu, g.currencyPanel});
  const engine::Rect basic = OnScreen(*g.mainMenu->Find("Category_BASIC"));
  const engine::Rect sixth = OnScreen(*g.mainMenu->Find("Category_GERMANY"));
  if (landscape)
    EXPECT_FLOAT_EQ(basic.y, sixth.y) << "six cuisines a row";
  else
    EXPECT_LT(sixth.y + sixth.h, basic.y) << "three cuisines a row";
  for (const char* id : {"Category_BASIC", "Category_GERMANY", "Category_INDIA", "Category_LEBANON"}) {
    const engine::Rect r = OnScreen(*g.mainMenu->Find(id));
    EXPECT_GE(r.x, 0) << id;
    EXPECT_LE(r.x + r.w, static_cast<float>(width_)) << id;
  }
  ShowOnly({g.categoryMenus[0], g.currencyPanel});
  const engine::Rect first = OnScreen(*g.categoryMenus[0]->FindDescendant("Row_0"));
  const engine::Rect second = OnScreen(*g.categoryMenus[0]->FindDescendant("Row_1"));
  if (landscape) {
    EXPECT_FLOAT_EQ(first.y + first.h, second.y + second.h) << "a pair of cards starts level";
    EXPECT_LE(first.x + first.w, second.x);
  } else {
    EXPECT_FLOAT_EQ(first.x, second.x);
    EXPECT_LE(second.y + second.h, first.y);
  }
  for (const engine::Rect& r : {first, second}) {
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.w, static_cast<float>(width_));
  }

  g.categoryNumber = 0;
  g.questionNumber = 0;
  ShowOnly({g.questionMenu, g.currencyPanel});
  g.SetQuestion();
  Frames(40);
  const engine::Rect dish = OnScreen(g.questionImage->object());
  const engine::Rect options = OnScreen(*g.questionMenu->FindDescendant("Options"));
  if (landscape)
    EXPECT_LE(dish.x + dish.w, options.x) << "the dish stands left of its options";
  else
    EXPECT_GE(dish.y, options.y + options.h) << "the dish stands above its options";
  for (const engine::Rect& r : {dish, options}) {
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.w, static_cast<float>(width_));
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.y + r.h, static_cast<float>(height_));
  }
  // The prize wheel: beside its controls in landscape, as tall as the window lets it be; above them in portrait.
  ShowOnly({g.wheelMenu, g.currencyPanel});
  const engine::Rect wheel = OnScreen(*g.wheelMenu->Find("Wheel"));
  const engine::Rect spin = OnScreen(*g.wheelMenu->Find("Button_Turn"));
  if (landscape) {
    EXPECT_LE(wheel.x + wheel.w, spin.x) << "the wheel stands left of its button";
    EXPECT_GE(wheel.h, 0.7f * static_cast<float>(height_)) << "the wheel uses the window's height";
  } else {
    EXPECT_GE(wheel.y, spin.y + spin.h) << "the wheel stands above its button";
  }
  for (const engine::Rect& r : {wheel, spin, OnScreen(*g.wheelMenu->Find("Button_Back"))}) {
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.w, static_cast<float>(width_));
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.y + r.h, static_cast<float>(height_));
  }
  // A result pop-up: drawn larger in landscape, whole on the screen either way.
  ShowOnly({g.wheelMenu, g.currencyPanel, g.threeStars});
  const engine::Rect result = OnScreen(*g.threeStars->Find("PopUp_3Stars"));
  const float unitsTall = 1320 * engine::PixelsPerUnit(Canvas().LocalToWorld());
  EXPECT_NEAR(result.h, landscape ? 1.25f * unitsTall : unitsTall, 1) << "drawn larger in landscape";
  EXPECT_GE(result.y, 0);
  EXPECT_LE(result.y + result.h, static_cast<float>(height_));
  g.CloseAllPopUps();
  ShowOnly({g.questionMenu, g.currencyPanel});
  Frames(2);

  // The information panel covers the dish whole.
  g.questionInfo->SetActive(true);
  Frames(2);
  const engine::Rect panel = OnScreen(*g.questionInfo);
  EXPECT_LE(panel.x, dish.x);
  EXPECT_GE(panel.x + panel.w, dish.x + dish.w);
  EXPECT_LE(panel.y, dish.y);
  EXPECT_GE(panel.y + panel.h, dish.y + dish.h) << "the dish's top peeks out above the information panel";
}

INSTANTIATE_TEST_SUITE_P(EveryShape, Labels, cqtest::EveryLanguageAndShape(), cqtest::LanguageAndShapeName);

}  // namespace
