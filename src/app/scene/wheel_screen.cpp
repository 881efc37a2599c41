// The prize wheel screen: the disc of twelve prizes under its pointer, the
// hint counters, the turn button (the wheel offer: watching its advert turns
// the wheel) and the pop-up that shows the prize once the wheel has stopped
// (keys and tickets won fly from it to their counters).
#include <cmath>

#include "app/scene/scene_parts.h"
#include "app/scene/shape_layout.h"
#include "app/ui_builder.h"
#include "engine/text/rich_text_label.h"
#include "presentation/flight.h"
#include "presentation/keep_readable.h"
#include "presentation/pop_up_manager.h"
#include "presentation/rich_text_translator.h"
#include "rewards/ad_manager.h"
#include "rewards/fortune_wheel_manager.h"
#include "rewards/wheel_sectors.h"

namespace app::scene {
namespace {

constexpr float kDisc = 860;
// Landscape: the wheel on the left as tall as the window allows, what goes with it on the right, drawn larger.
constexpr float kLeftColumn = -720, kRightColumn = 760, kWideWheel = 1.75f, kWide = 1.3f;

// The picture of each currency index (the three hints together for index 6).
const std::string* const kPrizePictures[] = {&pictures::kSilverKey,   &pictures::kGoldKey,  &pictures::kPassTicket,
                                             &pictures::kHintCorrect, &pictures::kHintFalse, &pictures::kHintInfo};

// One prize's picture, size wide, centred in parent.
engine::Object& AddPrizePicture(engine::Object& parent, const std::string& name, int currency, float size) {
  if (currency < rewards::kEveryHint)
    return ui::AddPicture(parent, name, *kPrizePictures[currency], {0, 0}, {size, size}).object();
  engine::Object& all = ui::AddRect(parent, name, {0, 0}, {size, size});
  const float small = size * 0.56f;
  ui::AddPicture(all, "Correct", pictures::kHintCorrect, {-size * 0.22f, size * 0.18f}, {small, small});
  ui::AddPicture(all, "False", pictures::kHintFalse, {size * 0.22f, size * 0.18f}, {small, small});
  ui::AddPicture(all, "Info", pictures::kHintInfo, {0, -size * 0.2f}, {small, small});
  return all;
}

// Each sector's prize on the disc, at the place that comes under the pointer
// when the disc rests at the sector's rest angle: turned by minus that angle
// from the top, standing upright as seen from the middle while on the disc's
// upper half and turned half round on its lower half, so none reads upside down.
void AddSectorPrizes(engine::Object& disc) {
  for (const rewards::WheelSector& sector : rewards::kWheelSectors) {
    const float around = static_cast<float>(-sector.restAngle);  // degrees, anticlockwise from the top
    const float rad = around * 3.14159265f / 180.0f;
    engine::Object& slot = ui::AddRect(disc, std::string("Sector_") + sector.prizeKey, {0, 0}, {150, 300});
    slot.rect.anchoredPosition = {-std::sin(rad) * kDisc * 0.3f, std::cos(rad) * kDisc * 0.3f};
    slot.localEulerAngles = {0, 0, around};
    slot.AddComponent<presentation::KeepReadable>();
    AddPrizePicture(slot, "Prize", sector.currency, 120).rect.anchoredPosition = {0, 50};
    ui::AddNumber(slot, "Text_Amount", {0, -50}, {140, 70}, 54, ui::kBrown)
        .SetText("x" + std::to_string(sector.amount));
  }
}

}  // namespace

void BuildPrizePopUp(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  auto* wheelScreen = game.wheelMenu ? game.wheelMenu->GetComponent<rewards::FortuneWheelManager>() : nullptr;
  if (!wheelScreen) return;
  rewards::FortuneWheelManager& wheel = *wheelScreen;
  engine::Object& prize = ui::AddPopUp(parts.canvas, "PrizePopUp", {860, 820});
  prize.AddComponent<presentation::PopUpManager>().popUpIsActive = &game.popUpIsActive;
  engine::Object& panel = *prize.Find("Panel");
  ui::AddText(panel, "Text_Title", "YOU_WON", {0, 300}, {780, 110}, 64, ui::kBrown, true);
  engine::Object& badge = ui::AddRect(panel, "Image_Prize", {0, 90}, {260, 260});
  auto& circle = badge.AddComponent<engine::Image>();
  circle.SetSprite("UI/circle.png");
  circle.color = ui::kPeach;
  circle.raycastTarget = false;
  for (int c = 0; c < rewards::kCurrencyCount; ++c) {
    engine::Object& picture = AddPrizePicture(badge, "Prize_" + std::to_string(c), c, 180);
    picture.SetActive(false);
    wheel.prizeImages.push_back(&picture);
  }
  engine::RichTextLabel& text =
      ui::AddRichText(panel, "Text_Prize", "PRIZE1", {0, -110}, {780, 110}, 52, ui::kBrown, true, true);
  wheel.prizeText = text.object().GetComponent<presentation::RichTextTranslator>();
  ui::AddTextButton(panel, "Button_Close", "GREAT", {0, -290}, {400, 140}, ui::kGreen).onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.CloseAllPopUps();
  });
  wheel.prizePopUp = &prize;
  game.wheelPopUp = &prize;

  // Keys and tickets won fly from the prize's picture to their counters on the bar, once the pop-up has opened.
  engine::Object& flights = ui::AddRect(panel, "PrizeFlights", {0, 0}, {10, 10});
  flights.SetActive(false);
  const std::string* flightPictures[] = {&pictures::kSilverKey, &pictures::kGoldKey, &pictures::kPassTicket};
  engine::Object* counters[] = {game.silverKeyPanel, game.goldKeyPanel, game.passKeyPanel};
  for (int i = 0; i < rewards::kBurstCount; ++i) {
    engine::Object& o = ui::AddPicture(flights, "Flight_" + std::to_string(i), *flightPictures[i], {0, 0}, {130, 130}).object();
    auto& flight = o.AddComponent<presentation::Flight>();
    flight.delay = 0.6f;
    flight.seconds = 0.6f;
    flight.landingSound = "KeysFly";
    wheel.effects.push_back(&o);
    wheel.counters.push_back(counters[i]);
  }
}

void BuildWheelScreen(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& screen = ui::AddStretched(parts.canvas, "WheelMenu");
  screen.SetActive(false);
  game.wheelMenu = &screen;
  auto& wheel = screen.AddComponent<rewards::FortuneWheelManager>();
  wheel.gameData = game.gameData;
  auto& layout = screen.AddComponent<ShapeLayout>();

  engine::Object& title = ui::AddText(screen, "Text_Title", "PRIZE_WHEEL", {0, 700}, {960, 120}, 80, ui::kBrown, true).object();
  layout.Landscape(title, kWide).anchoredPosition = {kRightColumn, 560};
  engine::Object& disc = ui::AddPicture(screen, "Wheel", pictures::kWheel, {0, 170}, {kDisc, kDisc}).object();
  AddSectorPrizes(disc);
  wheel.circle = &disc;
  const float wheelY = -70;  // under the bar
  layout.Landscape(disc, kWideWheel).anchoredPosition = {kLeftColumn, wheelY};
  engine::Object& pointer = ui::AddPicture(screen, "Image_Pointer", pictures::kPointer, {0, 620}, {120, 120}).object();
  layout.Landscape(pointer, kWideWheel).anchoredPosition = {kLeftColumn, wheelY + (620 - 170) * kWideWheel};

  // What the player holds of each hint.
  engine::Object& hints = ui::AddRect(screen, "HintCounters", {0, -360}, {900, 110});
  const std::string* hintPictures[] = {&pictures::kHintCorrect, &pictures::kHintFalse, &pictures::kHintInfo};
  const char* hintNames[] = {"Count_HintCorrect", "Count_HintFalse", "Count_HintInfo"};
  for (int i = 0; i < 3; ++i) {
    engine::Image& chip = ui::AddPanel(hints, hintNames[i], {(i - 1) * 290.0f, 0}, {250, 110}, ui::kWhite);
    chip.raycastTarget = false;
    ui::AddPicture(chip.object(), "Icon", *hintPictures[i], {-60, 0}, {86, 86});
    engine::RichTextLabel& count = ui::AddNumber(chip.object(), "Text_Hint", {40, 0}, {120, 90}, 48);
    wheel.hintPanelText.push_back(&count);
  }

  layout.Landscape(hints, kWide).anchoredPosition = {kRightColumn, 280};
  layout.Landscape(ui::AddText(screen, "Text_Info", "WHEEL_INFO", {0, -475}, {900, 100}, 42).object(), kWide)
      .anchoredPosition = {kRightColumn, 100};
  engine::Button& turn = ui::AddTextButton(screen, "Button_Turn", "TURN_WHEEL", {0, -610}, {560, 150}, ui::kOrange);
  layout.Landscape(turn.object(), kWide).anchoredPosition = {kRightColumn, -140};
  MakeAdvertOffer(turn, AdvertOffer::Wheel);
  wheel.TurnButton = &turn;
  // The advert manager's first current offer, until an offer is shown.
  if (parts.adManager) parts.adManager->rewardedButton = &turn;
  engine::Button& back = ui::AddTextButton(screen, "Button_Back", "BACK", {0, -800}, {460, 130}, ui::kBrown);
  back.onClick.AddListener([&game] {
    game.PlayBackSFX();
    game.wheelMenu->Hide();
    game.mainMenu->Show();
  });
  layout.Landscape(back.object(), kWide).anchoredPosition = {kRightColumn, -420};
}

}  // namespace app::scene
