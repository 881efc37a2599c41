/*
 * Builds the test banner and full-screen overlay under one scene root and keeps raw pointers to
 * them, which hold only as long as the scene keeps that root. A component on the root reports its
 * destruction; the pointers are then cleared and the next EnsureCreated builds everything again,
 * hidden. An overlay runs from OpenOverlay through repeated CountDown calls to PressClose, which
 * hides it and then hands control back through the stored callback. The banner's state also drives
 * the scene's screen insets, recomputed whenever the banner is shown or hidden and on each
 * EnsureCreated.
 */
#include "platform/test_ad_views.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "platform/overlay_order.h"

namespace platform {
namespace {

constexpr engine::Vec2 kPhone{360, 640};  // a phone's screen in density-independent pixels

// Tells the views when the scene takes their objects away.
class TestAdViewsLink : public engine::ComponentOf<TestAdViewsLink> {
 public:
  static constexpr const char* kTypeName = "TestAdViews";
  // Null once the views are destroyed before the root, so OnDestroy then calls nothing.
  TestAdViews* views = nullptr;
  void OnDestroy() override {
    if (views) views->Forget();
  }
};

// The anchor doubles as the pivot, so pos is the offset between the same point of child and
// parent, y up: {1, 1} with {-10, -10} puts the child's top right corner 10 units in from the
// parent's.
engine::Object& Place(engine::Object& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                      engine::Vec2 size) {
  engine::Object& o = parent.AddChild(name);
  o.rect.anchorMin = o.rect.anchorMax = anchor;
  o.rect.pivot = anchor;
  o.rect.anchoredPosition = pos;
  o.rect.sizeDelta = size;
  return o;
}

engine::Image& Fill(engine::Object& o, int rgb, float alpha = 1) {
  auto& image = o.AddComponent<engine::Image>();
  image.color = engine::Color::Rgb(rgb, alpha);
  return image;
}

engine::Label& Text(engine::Object& parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                    const std::string& text, float fontSize, int rgb, bool bold = false) {
  auto& label = Place(parent, name, anchor, pos, size).AddComponent<engine::Label>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.color = engine::Color::Rgb(rgb);
  label.bold = bold;
  return label;
}

// The text with {0}, {1}, ... replaced by the values.
std::string FillIn(std::string text, std::initializer_list<std::string> values) {
  int i = 0;
  for (const std::string& value : values) {
    const std::string mark = "{" + std::to_string(i++) + "}";
    // Only the first occurrence of each mark is replaced, and a text lacking the mark stays as it
    // is, so a translation may leave a value out.
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  }
  return text;
}

// Anchor (and pivot) of a banner at each position, in the order of AdPosition.
engine::Vec2 BannerAnchor(engine::ads::AdPosition position) {
  static constexpr engine::Vec2 kAnchors[] = {{0.5f, 1}, {0.5f, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0}, {0.5f, 0.5f}};
  const int i = static_cast<int>(position);
  // A value outside the table falls back to top centre.
  return i >= 0 && i < 7 ? kAnchors[i] : kAnchors[0];
}

}  // namespace

TestAdViews::TestAdViews(engine::Scene& scene) : scene_(scene) {}

TestAdViews::~TestAdViews() {
  if (!root_) return;  // the scene went first (and the insets with Forget)
  scene_.screenInsets = {};
  // Unlinked before Destroy, so the root's OnDestroy cannot call Forget on views that are going
  // away.
  if (auto* link = root_->GetComponent<TestAdViewsLink>()) link->views = nullptr;
  scene_.Destroy(*root_);
}

void TestAdViews::Forget() {
  bannerShown_ = false;
  scene_.screenInsets = {};
  root_ = banner_ = overlay_ = nullptr;
  bannerText_ = title_ = unit_ = countdown_ = badgeText_ = bannerBadgeText_ = closeText_ = nullptr;
  overlayOpen_ = false;
  // The callback is dropped without being run. The owner learns of the loss from overlayOpen()
  // turning false and ends the advert itself.
  onClose_ = nullptr;
}

void TestAdViews::EnsureCreated() {
  if (!root_) {
    engine::Object& root = scene_.CreateObject("Adverts");
    root.sortingOrder = kAdvertOrder;
    root.AddComponent<TestAdViewsLink>().views = this;
    root_ = &root;

    banner_ = &Place(root, "AdBanner", {0.5f, 1}, {0, 0}, {320, 50});
    Fill(*banner_, 0xE8F0FE);
    engine::Object& badge = Place(*banner_, "Badge", {0, 1}, {0, 0}, {52, 18});
    Fill(badge, 0xF2C230);
    bannerBadgeText_ = &Text(badge, "Text", {0.5f, 0.5f}, {0, 0}, {52, 18}, "", 10, 0x202020, true);
    bannerText_ = &Text(*banner_, "Text", {0.5f, 0.5f}, {26, -4}, {260, 40}, "", 14, 0x1A73E8, true);
    banner_->Hide();

    overlay_ = &root.AddChild("AdOverlay");
    // Corner anchors with a zero sizeDelta stretch the overlay over its whole parent.
    overlay_->rect.anchorMin = {0, 0};
    overlay_->rect.anchorMax = {1, 1};
    overlay_->rect.sizeDelta = {0, 0};
    Fill(*overlay_, 0x101A24);  // takes every tap meant for the game under it
    engine::Object& tag = Place(*overlay_, "Badge", {0, 1}, {12, -12}, {130, 26});  // room for "TEST REKLAMI"
    Fill(tag, 0xF2C230);
    badgeText_ = &Text(tag, "Text", {0.5f, 0.5f}, {0, 0}, {130, 26}, "", 14, 0x202020, true);
    title_ = &Text(*overlay_, "Text_Title", {0.5f, 0.5f}, {0, 60}, {320, 70}, "", 26, 0xFFFFFF, true);
    unit_ = &Text(*overlay_, "Text_Unit", {0.5f, 0.5f}, {0, 10}, {320, 30}, "", 11, 0x9FB3C8);
    countdown_ = &Text(*overlay_, "Text_Countdown", {0.5f, 0.5f}, {0, -50}, {320, 60}, "", 22, 0xF2C230, true);
    // 48 pixels tall: a thumb hits it on any phone.
    engine::Object& close = Place(*overlay_, "Button_Close", {1, 1}, {-10, -10}, {104, 48});
    Fill(close, 0xFFFFFF, 0.9f);
    close.AddComponent<engine::Button>().onClick.AddListener([this] { PressClose(); });
    closeText_ = &Text(close, "Text", {0.5f, 0.5f}, {0, 0}, {104, 48}, "", 15, 0x101A24, true);
    overlay_->Hide();
  }
  const engine::Vec2 screen = scene_.screenSize;
  // Redone on every call, so a turn or resize is followed. The tighter side decides: 1080 x 1920
  // gives min(3, 3) = 3, while 1920 x 1080 gives min(5.33, 1.69) = 1.69. The floor of 0.1 keeps
  // the scale positive for an empty screen.
  root_->SetCanvasScale(std::max(0.1f, std::min(screen.x / kPhone.x, screen.y / kPhone.y)));
  KeepBannerStripFree();
}

void TestAdViews::KeepBannerStripFree() {
  // Cleared first, so a banner that moved from top to bottom leaves no inset at its old edge. The
  // inset is in screen pixels: a height of 50 at scale 3 reserves 150.
  scene_.screenInsets = {};
  if (!bannerShown_ || !root_) return;
  // The whole width of the banner's edge is left to it, as a phone's interface leaves a banner's strip.
  const float height = bannerSize_.height * root_->canvasScale();
  switch (bannerPosition_) {
    case engine::ads::AdPosition::Top:
    case engine::ads::AdPosition::TopLeft:
    case engine::ads::AdPosition::TopRight:
      scene_.screenInsets.top = height;
      break;
    case engine::ads::AdPosition::Bottom:
    case engine::ads::AdPosition::BottomLeft:
    case engine::ads::AdPosition::BottomRight:
      scene_.screenInsets.bottom = height;
      break;
    case engine::ads::AdPosition::Center:
      break;  // over the middle of the game: no strip to leave
  }
}

void TestAdViews::ShowBanner(engine::ads::AdPosition position, engine::ads::AdSize size) {
  if (!banner_) return;  // the scene is changing: the next tick makes the objects and shows it
  const engine::Vec2 anchor = BannerAnchor(position);
  // The pivot moves with the anchor and the offset stays zero from creation, so the banner lies
  // flush with its edge or corner.
  banner_->rect.anchorMin = banner_->rect.anchorMax = banner_->rect.pivot = anchor;
  banner_->rect.sizeDelta = {static_cast<float>(size.width), static_cast<float>(size.height)};
  bannerBadgeText_->SetText(Say("TEST_AD_BANNER_BADGE", "Test Ad"));
  bannerText_->SetText(FillIn(Say("TEST_AD_BANNER", "This is a {0} x {1} test banner."),
                            {std::to_string(size.width), std::to_string(size.height)}));

  banner_->Show();
  // These three must be set before KeepBannerStripFree, which reads them.
  bannerShown_ = true;
  bannerPosition_ = position;
  bannerSize_ = size;
  KeepBannerStripFree();
}

void TestAdViews::HideBanner() {
  if (banner_) banner_->Hide();
  bannerShown_ = false;
  KeepBannerStripFree();
}

std::string TestAdViews::Say(const char* key, const char* english) const {
  std::string said = text_ ? text_(key) : std::string();
  // An empty answer from the lookup counts as a missing translation.
  return said.empty() ? english : said;
}

void TestAdViews::OpenOverlay(bool rewarded, const std::string& unitId, float seconds, std::function<void()> onClose) {
  EnsureCreated();
  badgeText_->SetText(Say("TEST_AD_BADGE", "TEST AD"));
  closeText_->SetText(Say("TEST_AD_CLOSE", "Close \u2715"));
  title_->SetText(rewarded ? Say("TEST_AD_REWARDED", "Rewarded test advert")
                           : Say("TEST_AD_INTERSTITIAL", "Interstitial test advert"));
  unit_->SetText(unitId);
  left_ = seconds;
  ranOut_ = false;
  // No positive time rounds up to -1, so the first ShowCountdown always writes its text.
  shownSecond_ = -1;
  countdownText_ = rewarded ? Say("TEST_AD_REWARD_IN", "Reward in {0} s") : Say("TEST_AD_ENDS_IN", "Ends in {0} s");
  doneText_ = rewarded ? Say("TEST_AD_REWARD_EARNED", "Reward earned: you may close it")
                       : Say("TEST_AD_MAY_CLOSE", "You may close it");
  onClose_ = std::move(onClose);
  overlayOpen_ = true;
  // With zero seconds this already shows the closing text, but ranOut_ stays false so that the
  // first CountDown still reports the end.
  ShowCountdown();
  overlay_->Show();
}

bool TestAdViews::CountDown(float dt) {
  // The end is reported once per advert, which keeps a reward from being raised twice. From 5
  // seconds in steps of 2, left_ goes 3, 1, -1: the third call returns true, later ones false.
  if (!overlayOpen_ || ranOut_) return false;
  left_ -= dt;
  ShowCountdown();
  ranOut_ = left_ <= 0;
  return ranOut_;
}

void TestAdViews::ShowCountdown() {
  if (!countdown_) return;
  if (left_ <= 0) {
    countdown_->SetText(doneText_);
    return;
  }
  // Rounding up shows 4.2 as 5 and 0.3 as 1, so 0 is never displayed. The label is rewritten only
  // when the whole second changes.
  const int second = static_cast<int>(std::ceil(left_));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  countdown_->SetText(FillIn(countdownText_, {std::to_string(second)}));
}

void TestAdViews::PressClose() {
  if (!overlayOpen_) return;
  // Taken out first because CloseOverlay clears onClose_. The callback runs from this local with
  // the overlay already closed, so it may open another one, and a second press finds nothing to
  // close.
  std::function<void()> done = std::move(onClose_);
  CloseOverlay();
  if (done) done();
}

// Hides the overlay without running the callback; PressClose is the path that reports the close.
void TestAdViews::CloseOverlay() {
  overlayOpen_ = false;
  onClose_ = nullptr;
  if (overlay_) overlay_->Hide();
}

}  // namespace platform
