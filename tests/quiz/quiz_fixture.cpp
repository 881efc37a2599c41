/*
 * Builds the scene graph the quiz controller needs and gives the tests ways to drive it and read
 * it back. The constructor fills the records, a test may then change them or set the hooks, and
 * Start passes a builder to the base fixture before running frames. The components receive plain
 * pointers into the fixture's own records, mixer and links, so a change a test makes there is what
 * the controller reads on its next frame. Position ties the data together: index 0 or 1 means the
 * same cuisine in the records, menus, entries and cook pictures.
 */
#include "quiz/quiz_fixture.h"

#include "engine/text/rich_text_label.h"
#include "engine/timeline.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "presentation/pop_up_manager.h"
#include "presentation/rich_text_translator.h"
#include "presentation/timeline_manager.h"
#include "records/save_manager.h"

namespace cqtest {
namespace {

// A test can only expect a sound that is listed here, since the audio manager's list is filled
// from these names. Each name also becomes the clip's path, which TakeSounds cuts back to the
// name.
const char* kSoundNames[] = {"Click",    "Click2",   "PopUp", "AnswerPassed", "AnswerFailed",
                             "Correct",  "Correct1", "Correct2", "Correct3",  "False",
                             "InfoHint", "PrizeWheel", "SoftBlip"};

// Activity is set before the caller adds components or children, so a hidden screen is already
// inactive while it is being filled.
engine::Object& Screen(engine::Object& parent, const char* name, bool shown = false) {
  engine::Object& o = parent.AddChild(name);
  o.SetActive(shown);
  return o;
}

engine::Object& Labelled(engine::Object& parent, const char* name) {
  engine::Object& o = parent.AddChild(name);
  o.AddComponent<engine::RichTextLabel>();
  return o;
}

// The translator goes on the same object as the label, and the label is added first so that it is
// there when the translator arrives.
engine::Object& Translated(engine::Object& parent, const char* name) {
  engine::Object& o = Labelled(parent, name);
  o.AddComponent<presentation::RichTextTranslator>();
  return o;
}

// Three questions: correct options at 0, 2, 4 / 1, 3, 5 / 0, 1, 2.
records::QuestionData Cuisine(const std::string& prefix) {
  records::QuestionData data;
  // A 1 at position k makes option k correct. Each row holds exactly three, so three right taps
  // complete a question.
  const std::array<std::array<int, 6>, 3> rows = {{{1, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 1}, {1, 1, 1, 0, 0, 0}}};
  for (size_t n = 0; n < rows.size(); ++n) {
    records::Question q;
    // The prefix keeps the cuisines apart: the second basic question gets "Info_basic1".
    q.questionInfo = "Info_" + prefix + std::to_string(n);
    for (size_t k = 0; k < 6; ++k) q.correctAnswerID[k] = rows[n][k];
    data.questions.push_back(q);
  }
  return data;
}

// Runs parallel to Cuisine: three questions of six options, in the same order, because the two
// lists are matched by index. For prefix "basic", n = 1 and k = 4 the paths are "basic/dish1.png"
// and "basic/option14.png".
records::QuestionSpritesData Pictures(const std::string& prefix) {
  records::QuestionSpritesData data;
  for (int n = 0; n < 3; ++n) {
    records::QuestionSprites s;
    s.questionImage = prefix + "/dish" + std::to_string(n) + ".png";
    for (size_t k = 0; k < 6; ++k) s.questionOptions[k] = prefix + "/option" + std::to_string(n) + std::to_string(k) + ".png";
    data.questionSprites.push_back(s);
  }
  return data;
}

}  // namespace

QuizTest::QuizTest() {
  // The parameter starts at 0, so a test that stores another volume can tell whether the
  // controller has applied it.
  mixer.ExposeParameter("volume", 0.0f);
  records.gameData.passTicket = 2;
  records.gameData.hintCorrect = 2;
  records.gameData.hintFalse = 2;
  records.gameData.hintInfo = 2;
  records.categoryData.categories.resize(2);
  records.categoryData.categories[0].hasBought = true;
  // Both lists get their final size here. Start stores pointers to their elements, so adding or
  // removing a cuisine after that would leave the scene with dangling pointers.
  records.questionData = {Cuisine("basic"), Cuisine("turkish")};
  records.questionSpriteData = {Pictures("basic"), Pictures("turkish")};
}

// The flag and the hooks are read inside the builder, so a test must set them before this call.
void QuizTest::Start(int frames) {
  StartWith([this](engine::Scene& s) {
    if (withSaveManager) {
      auto& save = s.CreateObject("SaveManager").AddComponent<records::SaveManager>();
      save.usesSaveFolder = true;
      save.gameData = &records.gameData;
      save.categoryData = &records.categoryData;
      for (auto& q : records.questionData) save.questionData.push_back(&q);
    }
    if (addManagers) addManagers(s);
    auto& audio = s.CreateObject("AudioManager").AddComponent<presentation::AudioManager>();
    for (const char* name : kSoundNames)
      audio.sounds.push_back({name, {std::string("Sounds/") + name + ".wav", name}, 1, 1, false, nullptr, nullptr});

    // The component's fields are filled after it is added, so the controller must not start until
    // the builder has returned.
    engine::Object& managerObject = s.CreateObject("GameManager");
    auto& gm = managerObject.AddComponent<quiz::GameManager>();
    auto& timelines = managerObject.AddComponent<presentation::TimelineManager>();

    canvas = &s.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    gm.canvasScaler = &canvas->AddComponent<engine::CanvasScaler>();
    gm.audioMixer = &mixer;
    gm.links = &links;
    gm.gameData = &records.gameData;
    gm.categoryData = &records.categoryData;
    // The loops take references on purpose: a copy would leave every stored pointer aimed at the
    // loop variable.
    for (auto& q : records.questionData) gm.questionData.push_back(&q);
    for (auto& p : records.questionSpriteData) gm.questionSpriteData.push_back(&p);
    gm.cookSprite = {"cooks/basic.png", "cooks/turkish.png"};

    // The one screen built as shown; the other calls to Screen leave theirs hidden. Its timeline
    // is the intro that the tests look for with playing().
    gm.startMenu = &Screen(*canvas, "StartMenu", true);
    gm.startMenu->AddComponent<engine::TimelinePlayer>().timeline.duration = 1;
    gm.settingsMenu = &Screen(*canvas, "SettingsMenu");
    gm.mainMenu = &Screen(*canvas, "MainMenu");
    for (int c = 0; c < 2; ++c) {
      engine::Object& entry = gm.mainMenu->AddChild(c == 0 ? "Category_BASIC" : "Category_TURKISH");
      entry.AddComponent<engine::Button>();
      auto& cbutton = entry.AddComponent<quiz::CategoryButton>();
      cbutton.categoryIndex = c;
      cbutton.categoryData = &records.categoryData;
      cbutton.keyButton = &entry.AddChild("KeyButton");
      categoryEntries[static_cast<size_t>(c)] = &cbutton;

      // The menu is added in the same pass as its entry, so categoryMenus[c] and
      // categoryEntries[c] belong to the same cuisine.
      engine::Object& menu = Screen(*canvas, c == 0 ? "CategoryMenu_BASIC" : "CategoryMenu_TURKISH");
      gm.categoryMenus.push_back(&menu);
      for (int n = 0; n < 3; ++n) {
        engine::Object& q = menu.AddChild("Question_" + std::to_string(n));
        q.AddComponent<engine::Image>();
        q.AddComponent<engine::Button>();
        auto& qbutton = q.AddComponent<quiz::QuestionButton>();
        qbutton.questionNumber = n;
        qbutton.isBasic = c == 0;
        qbutton.threeStarsDegree = &Screen(q, "Stars3");
        qbutton.twoStarsDegree = &Screen(q, "Stars2");
        qbutton.oneStarsDegree = &Screen(q, "Stars1");
        qbutton.noStarsDegree = &Screen(q, "Stars0");
        qbutton.ticketPanel = &Screen(q, "TicketPanel");
        engine::Object& info = Translated(q, "Text_Info");
        qbutton.questionInfo = info.GetComponent<engine::RichTextLabel>();
        entries[c].push_back(&qbutton);
      }
    }
    gm.questionMenu = &Screen(*canvas, "QuestionMenu");
    gm.questionImage = &gm.questionMenu->AddChild("QuestionImage").AddComponent<engine::Image>();
    // The two players sit on different objects: the picture's on the image, the buttons' on the
    // question screen itself.
    timelines.questionImage = &gm.questionImage->object().AddComponent<engine::TimelinePlayer>();
    timelines.questionButtons = &gm.questionMenu->AddComponent<engine::TimelinePlayer>();
    gm.questionInfo = &Translated(*gm.questionMenu, "QuestionInfo");
    for (int k = 0; k < 6; ++k) {
      engine::Object& o = gm.questionMenu->AddChild("Option" + std::to_string(k));
      o.AddComponent<engine::Image>();
      auto& button = o.AddComponent<engine::Button>();
      auto& opt = o.AddComponent<quiz::QuestionOptionButton>();
      opt.buttonNumber = k;
      opt.correctImage = &Screen(o, "Correct");
      opt.falseImage = &Screen(o, "False");
      // The capture binds to the component and not to the local name, so it outlives this pass of
      // the loop. Component and button share one object.
      button.onClick.AddListener([&opt] { opt.OnClick(); });
      gm.optionButtons.push_back(&button);
    }
    // The order matters, as tests reach these buttons by index: 0 is correct, 1 is false, 2 is
    // info.
    for (const char* name : {"HintCorrect", "HintFalse", "HintInfo"}) {
      engine::Object& o = gm.questionMenu->AddChild(name);
      gm.hintButtons.push_back(&o.AddComponent<engine::Button>());
      Labelled(o, "Text_Hint");
    }
    gm.wheelMenu = &Screen(*canvas, "WheelMenu");
    gm.shopMenu = &Screen(*canvas, "ShopMenu");

    // Each result screen points at the controller's single popUpIsActive flag, which the other
    // pop-ups share too. The inner name differs per screen, so it is passed in.
    auto result = [&](const char* name, const char* inner) {
      engine::Object& popUp = Screen(*canvas, name);
      popUp.AddComponent<presentation::PopUpManager>().popUpIsActive = &gm.popUpIsActive;
      engine::Object& content = popUp.AddChild(inner);
      Translated(content, "Text_QuestionInfo");
      return &popUp;
    };
    gm.threeStars = result("ThreeStars", "PopUp_3Stars");
    gm.threeStars->Find("PopUp_3Stars")->AddChild("Image_Cook").AddComponent<engine::Image>();
    gm.twoStars = result("TwoStars", "PopUp_2Stars");
    gm.oneStars = result("OneStars", "PopUp_1Stars");
    gm.noStars = result("NoStars", "PopUp_NoStars");
    auto popUp = [&](const char* name) {
      engine::Object& o = Screen(*canvas, name);
      o.AddComponent<presentation::PopUpManager>().popUpIsActive = &gm.popUpIsActive;
      return &o;
    };
    gm.spendPassTicket = popUp("SpendPassTicket");
    gm.insufficientPassTicket = popUp("InsufficientPassTicket");
    gm.spendGoldKey = popUp("SpendGoldKey");
    gm.insufficientGoldKey = popUp("InsufficientGoldKey");
    gm.wheelPopUp = popUp("WheelPopUp");
    // These three get no PopUpManager, so they have no link to the shared flag.
    gm.internetConnection = &Screen(*canvas, "InternetConnection");
    gm.tutorial = &Screen(*canvas, "Tutorial");
    gm.loadingPopUp = &Screen(*canvas, "LoadingPopUp");

    gm.currencyPanel = &canvas->AddChild("CurrencyPanel");
    // Each pair holds the address of a controller field, so writing through it fills four fields
    // in one loop. The first pair fixes the type for the braced ones after it.
    for (auto [field, name] : {std::pair{&gm.passKeyPanel, "PassKeyPanel"}, {&gm.goldKeyPanel, "GoldKeyPanel"},
                               {&gm.silverKeyPanel, "SilverKeyPanel"}, {&gm.starsPanel, "StarsPanel"}}) {
      *field = &gm.currencyPanel->AddChild(name);
      Labelled(**field, "Text_Amount");
    }
    // Runs last, so the hook can use any controller field set above.
    if (addToScene) addToScene(s, gm);
  });
  Frames(frames);
}

// Needs a started scene, a category of 0 or 1 and a number from 0 to 2. The start screen is left
// as it is, so a test that needs it hidden must hide it itself.
void QuizTest::Enter(int category, int number) {
  game().categoryNumber = category;
  game().mainMenu->Hide();
  game().categoryMenus[static_cast<size_t>(category)]->Hide();
  game().questionMenu->Show();
  entries[category][static_cast<size_t>(number)]->BringQuestion();
}

// soundsSeen marks the first unread entry of the device's list, which is not cleared here. Calling
// this and dropping the result therefore skips earlier sounds. The cast throws if the engine has
// another audio device.
std::vector<std::string> QuizTest::TakeSounds() {
  auto& device = dynamic_cast<engine::NullAudioDevice&>(engine->audio());
  std::vector<std::string> names;
  for (size_t i = soundsSeen; i < device.played.size(); ++i) {
    std::string clip = device.played[i].clip;  // "Sounds/<name>.wav"
    // "Sounds/" takes 7 characters and ".wav" 4, together 11: "Sounds/Click2.wav" has 17, so 6 are
    // taken from position 7, giving "Click2".
    names.push_back(clip.substr(7, clip.size() - 11));
  }
  soundsSeen = device.played.size();
  return names;
}

std::string QuizTest::TextUnder(engine::Object* parent, const char* child) {
  engine::Object* o = parent ? parent->Find(child) : nullptr;
  auto* label = o ? o->GetComponent<engine::RichTextLabel>() : nullptr;
  return label ? label->text() : "<none>";
}

}  // namespace cqtest
