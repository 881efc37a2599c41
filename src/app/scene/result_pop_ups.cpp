// The four result pop-ups: three, two, one or no stars, the dish's
// information text, the cuisine's cook on a perfect result, the offer of a
// silver key for an advert, and the next, retry and close buttons. Each star pops in with a burst of sparkles.
#include "app/scene/scene_parts.h"
#include "app/ui_builder.h"
#include "engine/text/rich_text_label.h"
#include "engine/timeline.h"
#include "presentation/announce_on_show.h"
#include "presentation/flight.h"
#include "presentation/paid_row.h"
#include "presentation/pop_up_manager.h"

namespace app::scene {
namespace {

// A burst of sparkles around `at` (the pop-up's own units).
engine::Object& AddBurstTemplate(engine::Object& popUp, const std::string& name, engine::Vec2 at) {
  return AddBurst(popUp, name, {pictures::kStar, at, 56, 190, 8, 0.7f});
}

// What the dish paid, under the stars: "+<stars>" and "+<silver keys>", both then flying into their counters on
// the bar.
void AddPaidRow(quiz::GameManager& game, engine::Object& popUp, engine::Object& panel, float x) {
  engine::Object& row = ui::AddRect(panel, "Paid", {x, 262}, {520, 96});
  auto& paid = row.AddComponent<presentation::PaidRow>();
  paid.starIcon = &ui::AddPicture(row, "Icon_Stars", pictures::kStar, {-190, 0}, {84, 84}).object();
  paid.starsText = &ui::AddNumber(row, "Text_Stars", {-80, 0}, {130, 90}, 56, ui::kBrown);
  paid.keyIcon = &ui::AddPicture(row, "Icon_Keys", pictures::kSilverKey, {80, 0}, {84, 84}).object();
  paid.keysText = &ui::AddNumber(row, "Text_Keys", {190, 0}, {130, 90}, 56, ui::kBrown);
  paid.starsText->bold = paid.keysText->bold = true;
  engine::Object& templates = ui::AddRect(popUp, "PaidTemplates", {0, 0}, {10, 10});
  templates.SetActive(false);
  engine::Object& key = ui::AddPicture(templates, "KeyFlight", pictures::kSilverKey, {0, 0}, {84, 84}).object();
  auto& flight = key.AddComponent<presentation::Flight>();
  flight.delay = 0.85f;  // after the stars have popped in
  flight.seconds = 0.55f;
  flight.landingSound = "KeysFly";
  paid.keyFlight = &key;
  paid.keyCounter = game.silverKeyPanel;
  engine::Object& star = ui::AddPicture(templates, "StarFlight", pictures::kStar, {0, 0}, {84, 84}).object();
  auto& starFlight = star.AddComponent<presentation::Flight>();
  starFlight.delay = 0.7f;  // the stars first, then the keys
  starFlight.seconds = 0.55f;
  paid.starFlight = &star;
  paid.starCounter = game.starsPanel;
}

struct ResultLook {
  const char* field;     // the pop-up's name
  const char* panel;     // the child the controller looks up
  const char* titleKey;
  int stars;
  bool retry;
};

engine::Object& AddResult(SceneParts& parts, const ResultLook& look) {
  quiz::GameManager& game = parts.game;
  engine::Object& popUp = ui::AddPopUp(parts.canvas, look.field, {960, 1320}, look.panel);
  engine::Object& panel = *popUp.Find(look.panel);
  ui::AddText(panel, "Text_Title", look.titleKey, {0, 560}, {880, 120}, 72, ui::kBrown, true);

  // The stars: on a perfect result they stand to the right of the cook.
  const float rowX = look.stars == 3 ? 110.0f : 0.0f;
  auto& effects = popUp.AddComponent<presentation::PopUpManager>();
  effects.popUpIsActive = &game.popUpIsActive;
  auto* open = popUp.GetComponent<engine::TimelinePlayer>();
  open->timeline.duration = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const engine::Vec2 at{rowX + (i - 1) * 160.0f, 400.0f + (i == 1 ? 24.0f : 0.0f)};
    engine::Object& star =
        ui::AddPicture(panel, "Star" + std::to_string(i), i < look.stars ? pictures::kStar : pictures::kStarEmpty, at,
                       {150, 150})
            .object();
    const float t = 0.25f + 0.18f * static_cast<float>(i);
    open->timeline.tracks.push_back(
        {&star, engine::TrackProperty::Scale, {{0, {0, 0, 1}}, {t, {0, 0, 1}}, {t + 0.12f, {1.25f, 1.25f, 1}}, {t + 0.22f, {1, 1, 1}}}});
    if (i < look.stars) {
      effects.effects.push_back(&AddBurstTemplate(popUp, "Burst" + std::to_string(i), at));
      effects.posToAdd.push_back({0, 0, 0});  // each burst template already stands at its star
      open->timeline.calls.push_back({t + 0.12f, [&effects, i] { effects.DeployStarEffect(i); }});
    }
  }
  if (look.stars == 3)
    ui::AddPicture(panel, "Image_Cook", pictures::kChefHat, {-316, 255}, {240, 240});
  if (look.stars > 0) AddPaidRow(game, popUp, panel, rowX);
  // Said aloud as it opens: its title and what it paid.
  auto& say = *popUp.GetComponent<presentation::AnnounceOnShow>();
  say.key = look.stars > 0 ? "SPOKEN_RESULT_PAID" : "SPOKEN_RESULT_NONE";
  say.texts = {panel.Find("Text_Title")};
  if (look.stars > 0) say.texts.insert(say.texts.end(), {panel.Find("Paid/Text_Stars"), panel.Find("Paid/Text_Keys")});

  engine::RichTextLabel& info =
      ui::AddRichText(panel, "Text_QuestionInfo", "", {0, -40}, {860, 470}, 38, ui::kBrown, false, true);
  info.alignment = engine::TextAnchor::MiddleCenter;
  // One silver key more for watching an advert, once a question.
  AddAdvertOfferButton(panel, "Button_AdSilverKey", "AD_SILVER_KEY", {0, -370}, {760, 110}, pictures::kSilverKey,
                       AdvertOffer::AfterQuestionSilverKey);

  const float y = -520;
  const bool retry = look.retry;
  ui::AddTextButton(panel, "Button_Close", "CLOSE", {retry ? -300.0f : -200.0f, y}, {270, 140}, ui::kBrown)
      .onClick.AddListener([&game] {
        game.PlayBackSFX();
        game.CloseAllPopUps();
        game.QuestionMenuBack();
      });
  if (retry) {
    engine::Button& again = ui::AddTextButton(panel, "Button_Retry", "RETRY", {0, y}, {270, 140}, ui::kOrange);
    again.onClick.AddListener([&game] {
      game.PlayClickSFX();
      if (game.gameData && game.gameData->passTicket > 0) game.CloseAllPopUps();
      game.TryAgainQuestion();
    });
    // What a retry costs: one pass ticket, on a tag at the button's top corner.
    engine::Image& cost = ui::AddPanel(again.object(), "Cost", {100, 66}, {128, 64}, ui::kWhite);
    cost.raycastTarget = false;
    ui::AddPicture(cost.object(), "Icon", pictures::kPassTicket, {-28, 0}, {52, 52});
    ui::AddNumber(cost.object(), "Text_Cost", {30, 0}, {60, 60}, 40, ui::kBrown).SetText("1");
  }
  engine::Button& next = ui::AddTextButton(panel, "Button_Next", "NEXT", {retry ? 300.0f : 200.0f, y}, {270, 140}, ui::kGreen);
  next.onClick.AddListener([&game] {
    game.PlayClickSFX();
    game.CloseAllPopUps();
    game.NextQuestion();
  });
  next.object().AddComponent<engine::FirstFocus>();
  return popUp;
}

// The pop-up opens `seconds` later than it is shown: until then it is not seen (its animation holds its first keys).
void OpenLater(engine::Object& popUp, float seconds) {
  engine::Timeline& open = popUp.GetComponent<engine::TimelinePlayer>()->timeline;
  for (engine::TimelineTrack& track : open.tracks)
    for (engine::Keyframe& key : track.keys) key.time += seconds;
  for (engine::TimelineCall& call : open.calls) call.time += seconds;
  open.duration += seconds;
}

}  // namespace

void BuildResultPopUps(SceneParts& parts) {
  quiz::GameManager& game = parts.game;
  game.threeStars = &AddResult(parts, {"ThreeStars", "PopUp_3Stars", "RESULT_3STARS", 3, false});
  game.twoStars = &AddResult(parts, {"TwoStars", "PopUp_2Stars", "RESULT_2STARS", 2, true});
  game.oneStars = &AddResult(parts, {"OneStars", "PopUp_1Stars", "RESULT_1STARS", 1, true});
  game.noStars = &AddResult(parts, {"NoStars", "PopUp_NoStars", "RESULT_NOSTARS", 0, true});
  // A lost dish first shows its right answers, lit up on the question screen.
  OpenLater(*game.noStars, kRightAnswersSeconds);
}

}  // namespace app::scene
