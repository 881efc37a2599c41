#include "app/advert_settings.h"

#include "engine/json_integer.h"
#include "engine/log.h"

namespace app {
namespace {

// The order is the meaning: an index here is cast to AdPosition, and is also the number the
// settings may give, so 4 equals "bottom-left".
constexpr const char* kPositions[] = {"top",         "bottom",       "top-left", "top-right",
                                      "bottom-left", "bottom-right", "centre"};

// Keeps references to the object and the log, so both must outlive it.
class Reader {
 public:
  Reader(const nlohmann::json& object, std::string where, engine::Log& log)
      : object_(object), where_(std::move(where)), log_(log) {}

  // Null means the key is absent, which callers pass over silently; a key holding JSON null is
  // still found, and so logged as wrong.
  const nlohmann::json* Find(const char* key) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  void Wrong(const char* key, const char* wanted) const {
    log_.Error("Settings: " + where_ + "." + key + " must be " + wanted + "; using the built-in value");
  }
  void Text(const char* key, std::optional<std::string>& out) const {
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_string() && !v->get<std::string>().empty())
        out = v->get<std::string>();
      else
        Wrong(key, "a non-empty text");
    }
  }
  void Seconds(const char* key, float& out) const {
    if (const nlohmann::json* v = Find(key)) {
      // The range is checked before narrowing to float; 0 and 600 pass, -1 is logged.
      if (v->is_number() && v->get<double>() >= 0 && v->get<double>() <= 600)
        out = v->get<float>();
      else
        Wrong(key, "a number of seconds from 0 to 600");
    }
  }
  void Flag(const char* key, bool& out) const {
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Wrong(key, "true or false");
    }
  }

 private:
  const nlohmann::json& object_;
  std::string where_;
  engine::Log& log_;
};

}  // namespace

AdvertSettings ReadAdvertSettings(const nlohmann::json& settings, engine::Log& log) {
  AdvertSettings out;
  // This check must precede the lookup below: operator[] on a const object requires the key to
  // exist.
  if (!settings.is_object() || !settings.contains("adverts")) return out;
  const nlohmann::json& adverts = settings["adverts"];
  if (!adverts.is_object()) {
    log.Error("Settings: adverts must be an object; using the built-in advert settings");
    return out;
  }
  const Reader read(adverts, "adverts", log);
  read.Text("rewardedAdID", out.rewardedAdID);
  read.Text("interstitialID", out.interstitialID);
  read.Text("bannerID", out.bannerID);
  if (const nlohmann::json* v = read.Find("bannerPosition")) {
    for (int i = 0; i < 7; ++i)
      if ((v->is_string() && v->get<std::string>() == kPositions[i]) || engine::WholeNumberIn<int>(*v) == i)
        out.bannerPosition = static_cast<engine::ads::AdPosition>(i);
    if (!out.bannerPosition)
      read.Wrong("bannerPosition",
                 "top, bottom, top-left, top-right, bottom-left, "
                 "bottom-right, centre or 0 to 6");
  }
  if (const nlohmann::json* standIn = read.Find("standIn")) {
    if (!standIn->is_object()) {
      read.Wrong("standIn", "an object");
      return out;
    }
    const Reader sdk(*standIn, "adverts.standIn", log);
    sdk.Seconds("loadSeconds", out.standIn.loadSeconds);
    sdk.Seconds("advertSeconds", out.standIn.advertSeconds);
    sdk.Flag("failNextLoad", out.standIn.failNextLoad);
    sdk.Flag("failNextShow", out.standIn.failNextShow);
    if (const nlohmann::json* formats = sdk.Find("noFill")) {
      bool ok = formats->is_array();
      // All entries are checked before one is added, so ["banner", 3] adds nothing.
      for (size_t i = 0; ok && i < formats->size(); ++i) ok = (*formats)[i].is_string();
      if (ok)
        for (const auto& f : *formats) out.standIn.noFill.push_back(f.get<std::string>());
      else
        sdk.Wrong("noFill", "a list of advert formats (rewarded, interstitial, banner)");
    }
  }
  return out;
}

}  // namespace app
