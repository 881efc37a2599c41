// Text: laying out a 200-character rich-text label (budget 50 us), one frame
// of WOBBLE on a 40-character label (budget 10 us), and a translated label
// with willUpdate whose text did not change, which must do no layout and no
// allocation (the "layouts/frame" and "allocs/frame" counters). Glyph
// metrics come from the null graphics backend.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "budget.h"
#include "engine/engine.h"
#include "engine/text/rich_text_label.h"
#include "engine/utf8.h"
#include "presentation/game_multi_lang.h"
#include "presentation/rich_text_translator.h"
#include "presentation/text_effect.h"

namespace {

// All callers pass the same name and so share one data folder under the system's temporary
// directory.
std::unique_ptr<engine::Engine> MakeEngine(const char* name) {
  engine::EngineConfig config;
  config.dataPath = (std::filesystem::temp_directory_path() / name).string();
  config.assetsPath = CQ_ASSETS_DIR;
  auto e = std::make_unique<engine::Engine>(config);
  e->log().SetStderr(false);
  e->files().durableWrites = false;
  return e;
}

// The scene's object holds the label, so the returned reference must not outlive the engine.
engine::RichTextLabel& AddLabel(engine::Scene& s, const std::string& text, engine::Vec2 size, float fontSize) {
  auto& o = s.CreateObject("Label");
  o.rect.sizeDelta = size;
  auto& label = o.AddComponent<engine::RichTextLabel>();
  label.fontSize = fontSize;
  label.SetText(text);
  return label;
}

// 200 characters of Turkish and English words; with markup every fourth word is bold.
std::string Text200(bool markup) {
  // Decoded to code points so that n counts characters and not bytes, and no multi-byte letter is
  // split. The sentence has 59 of them and ends in a space, so each repeat begins a new word: 200
  // characters are three whole sentences and 23 characters more.
  const std::u32string sentence = engine::DecodeUtf8("Dünya mutfaklarının yemeklerini keşfet and find the dishes ");
  std::string out;
  int words = 0;
  bool open = false;
  for (size_t n = 0; n < 200; ++n) {
    const char32_t c = sentence[n % sentence.size()];
    const bool wordStart = c != U' ' && (n == 0 || sentence[(n - 1) % sentence.size()] == U' ');
    // The word count goes up only at a word's first letter, and only with markup. With eight words
    // a sentence, the bold ones are the fourth and eighth, "keşfet" and "dishes"; the 27 words
    // begun in 200 characters give six bold ones.
    if (markup && wordStart && ++words % 4 == 0) out += "<b>", open = true;
    // Closed before the space is appended, so the space stays outside the bold run.
    if (open && c == U' ') out += "</b>", open = false;
    engine::AppendUtf8(out, c);
  }
  // Needed when the cut at 200 falls inside a bold word, since no space follows to close it.
  if (open) out += "</b>";
  return out;
}

void BM_LayoutLabel200(benchmark::State& state) {
  auto e = MakeEngine("cq-bench-text");
  auto& label = AddLabel(e->scene(), Text200(state.range(0) != 0), {900, 600}, 40);
  // A first layout outside the timing, so the loop measures repeated layouts and not first-time
  // work.
  label.ForceMeshUpdate();
  for (auto _ : state) {
    label.ForceMeshUpdate();
    benchmark::DoNotOptimize(label.textInfo().meshInfo[0].mesh.vertices.data());
  }
  state.counters["characters"] = label.textInfo().characterCount();
  state.counters["lines"] = label.textInfo().lineCount();
  SetBudget(state, 50);
}
BENCHMARK(BM_LayoutLabel200)->Arg(0)->Arg(1)->ArgName("markup")->Unit(benchmark::kMicrosecond);

void BM_EffectFrame40(benchmark::State& state) {
  auto e = MakeEngine("cq-bench-text");
  // Exactly 40 characters, the four exclamation marks included; changing the text changes what the
  // budget is measured on.
  auto& label = AddLabel(e->scene(), "Mutfak Bilmecesi: dünyanın yemekleri!!!!", {900, 200}, 60);
  auto& effect = label.object().AddComponent<presentation::TextEffect>();
  effect.textComponent = &label;
  effect.effectType = static_cast<presentation::EffectType>(state.range(0));
  effect.strength = {2, 3};
  e->Frame(1.0f / 60);
  effect.Update();  // warm up: the working arrays reach their size
  const size_t before = AllocationCount();
  size_t frames = 0;
  for (auto _ : state) {
    // Called directly, so neither the engine's frame nor the drawing is part of the time.
    effect.Update();
    ++frames;
  }
  state.counters["characters"] = label.textInfo().characterCount();
  state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
  SetBudget(state, 10);
}
BENCHMARK(BM_EffectFrame40)->Arg(1)->Arg(0)->ArgName("wobble1_swing0")->Unit(benchmark::kMicrosecond);

// The translator's per-frame fetch and the label's drawing, text unchanged.
void BM_WillUpdateUnchanged(benchmark::State& state) {
  auto e = MakeEngine("cq-bench-text");
  e->scene().SetBuildScenes({[](engine::Scene& s) {
    s.CreateObject("GameMultiLang").AddComponent<presentation::GameMultiLang>();
    // The label starts empty, and its text is left to the translator, which looks it up by key.
    // That is why the end of the benchmark checks that some text arrived.
    auto& label = AddLabel(s, "", {900, 200}, 48);
    auto& t = label.object().AddComponent<presentation::RichTextTranslator>();
    t.key = "START_SUBTITLE";
    t.willUpdate = true;
  }});
  e->Start(0);
  e->Frame(1.0f / 60);
  auto* label = e->scene().FindAll("Label").at(0);
  auto& rich = *label->GetComponent<engine::RichTextLabel>();
  auto& translator = *label->GetComponent<presentation::RichTextTranslator>();
  engine::DrawList list;
  // The first draw comes before both starting counts are read, so the label's first layout and the
  // list's growth are not charged to the loop.
  e->scene().Draw(list);
  const long layouts = rich.layoutCount();
  const size_t before = AllocationCount();
  size_t frames = 0;
  for (auto _ : state) {
    translator.Update();
    e->scene().Draw(list);
    ++frames;
  }
  const double n = static_cast<double>(frames);
  state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - before) / n;
  // The difference from the starting count, so earlier layouts don't matter: one layout in every
  // frame would show as 1, none as 0.
  state.counters["layouts/frame"] = static_cast<double>(rich.layoutCount() - layouts) / n;
  state.counters["characters"] = rich.textInfo().characterCount();
  // An empty label could also report no layouts and no allocations, so without this check a
  // missing key would pass for a good result.
  if (rich.text().empty()) state.SkipWithError("the label has no text: key missing from the language file");
}
BENCHMARK(BM_WillUpdateUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
