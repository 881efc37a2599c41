// The prize wheel screen: the wheel of twelve prizes, its pointer and the
// turn button (paid by watching an advert), and the pop-up that shows a
// prize once the wheel has stopped.
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
#include "presentation/pop_up_manager.h"

namespace app::scene {

void BuildWheelScreen(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& wheel = ui::AddStretched(parts.canvas, "WheelMenu");
  wheel.SetActive(false);
  game.wheelMenu = &wheel;

  ui::AddText(wheel, "Text_Title", "PRIZE_WHEEL", {0, 740}, {960, 120}, 80, ui::kBrown, true);
  ui::AddPicture(wheel, "Wheel", pictures::kWheel, {0, 160}, {860, 860});
  ui::AddPicture(wheel, "Image_Pointer", pictures::kPointer, {0, 610}, {120, 120});
  ui::AddText(wheel, "Text_Info", "WHEEL_INFO", {0, -400}, {900, 120}, 44);
  ui::AddTextButton(wheel, "Button_Turn", "TURN_WHEEL", {0, -560}, {560, 150}, ui::kOrange);
  ui::AddTextButton(wheel, "Button_Back", "BACK", {0, -800}, {460, 130}, ui::kBrown)
      .onClick.AddListener([&game] {
        game.PlayBackSFX();
        game.wheelMenu->Hide();
        game.mainMenu->Show();
      });

  // The prize.
  engine::Object& prize = ui::AddPopUp(parts.canvas, "WheelPopUp", {860, 820});
  prize.AddComponent<presentation::PopUpManager>();
  engine::Object& panel = *prize.Find("Panel");
  ui::AddText(panel, "Text_Title", "YOU_WON", {0, 300}, {780, 110}, 64, ui::kBrown, true);
  ui::AddBadge(panel, "Image_Prize", pictures::kStar, {0, 90}, 240, ui::kPeach);
  ui::AddRichText(panel, "Text_Prize", "PRIZE1", {0, -110}, {780, 110}, 52, ui::kBrown, true, true);
  ui::AddTextButton(panel, "Button_Close", "GREAT", {0, -290}, {400, 140}, ui::kGreen).onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.CloseAllPopUps();
  });
  game.wheelPopUp = &prize;
}

}  // namespace app::scene
