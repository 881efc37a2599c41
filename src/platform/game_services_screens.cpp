#include "platform/game_services_screens.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "platform/overlay_order.h"

namespace platform {
namespace {

// The platform's look: dark cards, light text, its green (each text at 4.5:1 or more on what it lies on).
constexpr engine::Color kBackdrop = engine::Color::Rgb(0x202124, 0.75f);
constexpr engine::Color kSheet = engine::Color::Rgb(0x2D2E31);
constexpr engine::Color kCard = engine::Color::Rgb(0x3C4043);
constexpr engine::Color kCardLocked = engine::Color::Rgb(0x333538);
constexpr engine::Color kText = engine::Color::Rgb(0xE8EAED);
constexpr engine::Color kDimText = engine::Color::Rgb(0xB0B5BA);
constexpr engine::Color kGreen = engine::Color::Rgb(0x137333);
constexpr engine::Color kLightGreen = engine::Color::Rgb(0x81C995);

constexpr const char* kLeaderboardScreen = "LeaderboardScreen";
constexpr const char* kAchievementsScreen = "AchievementsScreen";
constexpr const char* kTrophy = "Sprites/UI/trophy.webp";
constexpr const char* kLock = "Sprites/UI/lock.webp";
constexpr const char* kPlayer = "Sprites/Cooks/basic.webp";

// The screen's layout size, upright or (a landscape window, wider than 1.45 times its height, as the game
// lays its own screens out) on its side; the screen scales it to fit inside the window.
constexpr engine::Vec2 kReference{1080, 1920}, kWideReference{1920, 1080};
constexpr float kLandscapeAspect = 2800.0f / 1920.0f;

// Where an object of the screen stands and how large it is, upright and on its side.
struct Placement {
  engine::Object* object;
  engine::Vec2 pos, size, widePos, wideSize;
};

// The root of an open screen: the scene's modal widget while it is shown, so
// it takes every tap (for its own buttons) and the back key, which closes it.
class ServicesScreen : public engine::ComponentOf<ServicesScreen> {
 public:
  static constexpr const char* kTypeName = "GameServicesScreen";

  std::vector<Placement> placements;

  void OnEnable() override {
    Fit();
    scene().SetModal(this);
  }
  void Update() override { Fit(); }
  bool IsRaycastTarget() const override { return true; }
  // The topmost of its buttons under the point presses; a tap anywhere else on the screen does nothing.
  bool OnPointerClick(engine::Vec2 world) override {
    engine::Button* hit = nullptr;
    // Walks the tree depth first: a parent before its children, and the first child first because
    // they are pushed in reverse. An inactive object drops out with its whole subtree.
    std::vector<engine::Object*> stack{&object()};
    while (!stack.empty()) {
      engine::Object* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy()) continue;
      if (auto* b = o->GetComponent<engine::Button>();
          b && b->isActiveAndEnabled() && o->LocalRect().Contains(o->LocalToWorld().Inverse().Apply(world)))
        hit = b;  // later in the walk is drawn later, on top
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    // Pressed only after the walk, because the listener may hide and destroy this very screen, as
    // the close button's does.
    if (hit) hit->Press();
    return true;
  }
  void OnTapOutside() override {}
  void OnBack() override { Close(); }

  // NewScreen calls this before it builds the next screen, so hiding comes first: the modal place
  // is given up before the new screen claims it.
  void Close() {
    object().Hide();  // no longer the modal widget, from now on
    scene().Destroy(object());
  }

 private:
  void Fit() {
    const engine::Vec2 screen = scene().screenSize;
    const bool wide = screen.x >= kLandscapeAspect * screen.y;
    const engine::Vec2 reference = wide ? kWideReference : kReference;
    object().SetCanvasScale(std::max(0.01f, std::min(screen.x / reference.x, screen.y / reference.y)));
    if (shape_ == static_cast<int>(wide)) return;
    shape_ = wide;
    for (const Placement& p : placements) {
      p.object->rect.anchoredPosition = wide ? p.widePos : p.pos;
      p.object->rect.sizeDelta = wide ? p.wideSize : p.size;
    }
  }
  int shape_ = -1;  // not placed yet
};

// Gives an object of the screen its place on the screen's side (it keeps the upright one it was made with).
void OnItsSide(engine::Object& o, engine::Vec2 pos, std::optional<engine::Vec2> size = std::nullopt) {
  engine::Object* root = &o;
  while (root->parent()) root = root->parent();
  root->GetComponent<ServicesScreen>()->placements.push_back(
      {&o, o.rect.anchoredPosition, o.rect.sizeDelta, pos, size.value_or(o.rect.sizeDelta)});
}

engine::Object& AddRect(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size) {
  engine::Object& o = parent.AddChild(std::move(name));
  o.rect.anchoredPosition = pos;
  o.rect.sizeDelta = size;
  return o;
}

engine::Image& AddCard(engine::Object& parent, std::string name, engine::Vec2 pos, engine::Vec2 size,
                       engine::Color color) {
  auto& image = AddRect(parent, std::move(name), pos, size).AddComponent<engine::Image>();
  image.SetSprite("UI/rounded.png");
  image.border = 80;
  image.borderScale = 0.3f;
  image.color = color;
  // Cards let taps through; NewScreen turns this on again for the close button's card.
  image.raycastTarget = false;
  return image;
}

// The position is the centre of the text's box and the alignment works inside it: the score's box
// at x 310, 220 wide, ends at 420, where right-aligned digits line up.
engine::Label& AddLabel(engine::Object& parent, std::string name, std::string_view text, engine::Vec2 pos,
                        engine::Vec2 size, float fontSize, engine::Color color, bool bold = false,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
  auto& label = AddRect(parent, std::move(name), pos, size).AddComponent<engine::Label>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  label.alignment = alignment;
  return label;
}

void AddPicture(engine::Object& parent, std::string name, const char* sprite, engine::Vec2 pos, float size) {
  auto& image = AddRect(parent, std::move(name), pos, {size, size}).AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
}

// A new screen with its sheet, header and close button, hidden until its content is in. An open one of either
// kind goes first.
engine::Object& NewScreen(engine::Scene& scene, const TextLookup& text, const char* name, const std::string& titleKey) {
  for (const char* open : {kLeaderboardScreen, kAchievementsScreen})
    for (engine::Object* o : scene.FindAll(open))
      if (!o->parent())
        if (auto* screen = o->GetComponent<ServicesScreen>()) screen->Close();
  engine::Object& root = scene.CreateObject(name);
  root.sortingOrder = kGameServicesScreenOrder;
  root.Hide();
  root.AddComponent<engine::Image>().color = kBackdrop;
  auto& screen = root.AddComponent<ServicesScreen>();
  // On its side the close button joins the title at the top, leaving the sheet's height to the content.
  engine::Object& sheet = AddCard(root, "Sheet", {0, 0}, {1000, 1800}, kSheet).object();
  OnItsSide(sheet, {0, 0}, engine::Vec2{1840, 1020});
  AddPicture(sheet, "Image_Trophy", kTrophy, {-400, 810}, 120);
  OnItsSide(*sheet.Find("Image_Trophy"), {-820, 420});
  AddLabel(sheet, "Text_Title", text(titleKey), {60, 810}, {760, 120}, 68, kText, true);
  OnItsSide(*sheet.Find("Text_Title"), {-360, 420});
  engine::Object& close = AddCard(sheet, "Button_Close", {0, -810}, {520, 140}, kGreen).object();
  OnItsSide(close, {600, 420}, engine::Vec2{480, 130});
  close.GetComponent<engine::Image>()->raycastTarget = true;
  close.AddComponent<engine::Button>().onClick.AddListener([&screen] { screen.Close(); });
  AddLabel(close, "Text", text("GS_CLOSE"), {0, 0}, {480, 140}, 56, kText, true, engine::TextAnchor::MiddleCenter);
  OnItsSide(*close.Find("Text"), {0, 0}, engine::Vec2{440, 130});
  return sheet;
}

}  // namespace

void OpenLeaderboardScreen(engine::Scene& scene, const TextLookup& text, const std::vector<LeaderboardLine>& lines) {
  engine::Object& sheet = NewScreen(scene, text, kLeaderboardScreen, "GS_LEADERBOARDS");
  for (size_t i = 0; i < lines.size(); ++i) {
    const LeaderboardLine& line = lines[i];
    const float y = 530.0f - 430.0f * static_cast<float>(i);
    engine::Object& card = AddCard(sheet, line.nameKey, {0, y}, {920, 390}, kCard).object();
    // On its side: two a row when there are several, in the middle of the room under the header.
    const float column = lines.size() > 1 ? (i % 2 == 0 ? -470.0f : 470.0f) : 0.0f;
    const float rows = static_cast<float>((lines.size() + 1) / 2);
    OnItsSide(card, {column, -75.0f + 215.0f * (rows - 1) - 430.0f * static_cast<float>(i / 2)});
    AddLabel(card, "Text_Name", text(line.nameKey), {0, 125}, {840, 90}, 54, kLightGreen, true);
    if (!line.best) {
      AddLabel(card, "Text_Standing", text("GS_NO_SCORE"), {0, -20}, {840, 160}, 48, kDimText, false,
               engine::TextAnchor::MiddleCenter);
      continue;
    }
    AddLabel(card, "Text_Rank", "1", {-390, 0}, {80, 100}, 60, kText, true, engine::TextAnchor::MiddleCenter);
    AddPicture(card, "Image_Player", kPlayer, {-270, 0}, 110);
    AddLabel(card, "Text_Player", text("GS_PLAYER"), {0, 0}, {380, 100}, 52, kText);
    AddLabel(card, "Text_Score", std::to_string(*line.best), {310, 0}, {220, 100}, 60, kText, true,
             engine::TextAnchor::MiddleRight);
    AddLabel(card, "Text_Standing", text("GS_RANK_ONE_OF_ONE"), {0, -125}, {840, 80}, 42, kDimText);
  }
  sheet.parent()->Show();
}

void OpenAchievementsScreen(engine::Scene& scene, const TextLookup& text, const std::vector<AchievementLine>& lines) {
  engine::Object& sheet = NewScreen(scene, text, kAchievementsScreen, "GS_ACHIEVEMENTS");
  const auto unlocked = std::count_if(lines.begin(), lines.end(), [](const AchievementLine& l) { return l.unlocked; });
  std::string count = text("GS_UNLOCKED_COUNT");
  for (auto [mark, value] : {std::pair{"{0}", static_cast<long>(unlocked)}, {"{1}", static_cast<long>(lines.size())}})
    if (const size_t at = count.find(mark); at != std::string::npos) count.replace(at, 3, std::to_string(value));
  AddLabel(sheet, "Text_Count", count, {0, 695}, {900, 80}, 44, kDimText, false, engine::TextAnchor::MiddleCenter);
  OnItsSide(*sheet.Find("Text_Count"), {0, 310});
  // On its side: two columns, the first half of the list in the left one, in the middle of the room under the
  // count.
  const size_t half = std::max<size_t>(1, (lines.size() + 1) / 2);
  const float firstY = -120.0f + 64.0f * static_cast<float>(half - 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    const AchievementLine& line = lines[i];
    const float y = 565.0f - 128.0f * static_cast<float>(i);
    engine::Object& row = AddCard(sheet, line.nameKey, {0, y}, {920, 114}, line.unlocked ? kCard : kCardLocked).object();
    OnItsSide(row, {i < half ? -455.0f : 455.0f, firstY - 128.0f * static_cast<float>(i % half)},
              engine::Vec2{890, 114});
    AddPicture(row, "Image_State", line.unlocked ? kTrophy : kLock, {-400, 0}, 86);
    AddLabel(row, "Text_Name", text(line.nameKey), {-50, 0}, {580, 100}, 46, line.unlocked ? kText : kDimText,
             line.unlocked);
    const std::string state =
        line.unlocked ? text("GS_UNLOCKED") : line.percent > 0 ? std::to_string(line.percent) + "%" : text("GS_LOCKED");
    AddLabel(row, "Text_State", state, {340, 0}, {200, 100}, 38, line.unlocked ? kLightGreen : kDimText, false,
             engine::TextAnchor::MiddleRight);
  }
  sheet.parent()->Show();
}

}  // namespace platform
