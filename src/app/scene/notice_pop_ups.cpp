// The pop-ups the game shows by itself: no network (until it returns) and
// the wait while an advert opens. Neither can be closed by the player.
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"

namespace app::scene {

void BuildNoticePopUps(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  engine::Object& offline = ui::AddPopUp(parts.canvas, "InternetConnection", {900, 760});
  engine::Object& panel = *offline.Find("Panel");
  ui::AddBadge(panel, "Image_NoNetwork", pictures::kNoNetwork, {0, 200}, 260, ui::kPeach);
  ui::AddText(panel, "Text_Title", "NO_INTERNET_TITLE", {0, 0}, {820, 100}, 60, ui::kBrown, true);
  ui::AddText(panel, "Text_Info", "NO_INTERNET_INFO", {0, -190}, {800, 220}, 44);
  game.internetConnection = &offline;

  engine::Object& loading = ui::AddPopUp(parts.canvas, "LoadingPopUp", {700, 360});
  ui::AddText(*loading.Find("Panel"), "Text_Info", "LOADING", {0, 0}, {640, 200}, 56, ui::kBrown, true);
  game.loadingPopUp = &loading;
}

}  // namespace app::scene
