#include "platform/stand_in_ads.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/log.h"
#include "engine/scene.h"
#include "platform/sdk_thread.h"
#include "platform/test_ad_views.h"

namespace platform {
namespace {

namespace ads = engine::ads;

enum class Format { Rewarded, Interstitial, Banner };
constexpr const char* kFormatNames[] = {"rewarded", "interstitial", "banner"};

// One advert as the SDK keeps it. Its handle is what the game holds; events
// are raised on the handle until it is released.
struct AdvertState {
  Format format = Format::Rewarded;
  std::string unitId;
  std::mutex mutex;               // guards handle against the handle's release
  ads::Advert* handle = nullptr;  // the handle (a RewardedAd, InterstitialAd or BannerView)
  std::atomic<bool> loaded{false};
  std::atomic<int> withdrawals{0};  // times its format was set to no fill (a load under way then fails)
  // The main thread's:
  bool hidden = false;
  ads::AdSize size;
  ads::AdPosition position = ads::AdPosition::Top;
  long serial = 0;
};

// Raises an event of the advert on the SDK's thread (nothing once the handle is gone).
template <class Kind, class Args>
std::function<void()> RaiseJob(std::shared_ptr<AdvertState> state, ads::SdkEvent<Args> Kind::*event, Args args,
                               bool markLoaded = false) {
  return [state = std::move(state), event, args = std::move(args), markLoaded] {
    std::lock_guard lock(state->mutex);
    if (!state->handle) return;
    if (markLoaded) state->loaded = true;
    (static_cast<Kind*>(state->handle)->*event).Raise(state->handle, args);
  };
}

}  // namespace

struct StandInAds::Impl {
  Impl(engine::Scene& scene, engine::Log& log, StandInAdsSettings s) : log(log), settings(std::move(s)), views(scene) {
    for (const std::string& name : settings.noFill)
      if (!SetFill(name, false)) log.Warning("Stand-in adverts: no such advert format \"" + name + "\"");
  }

  // No fill from now on also takes back the format's adverts loaded (or loading) and not yet shown: the
  // game finds them not loaded, and a load under way fails for no fill.
  bool SetFill(const std::string& name, bool filled) {
    for (int i = 0; i < 3; ++i)
      if (name == kFormatNames[i]) {
        fill[i] = filled;
        if (!filled)
          for (const auto& w : adverts)
            if (auto s = w.lock(); s && static_cast<int>(s->format) == i) {
              ++s->withdrawals;
              s->loaded = false;
            }
        if (!filled && i == static_cast<int>(Format::Banner)) RefreshBanner();
        return true;
      }
    return false;
  }

  std::shared_ptr<AdvertState> Make(Format format, const std::string& unitId, ads::Advert* handle) {
    auto state = std::make_shared<AdvertState>();
    state->format = format;
    state->unitId = unitId;
    state->handle = handle;
    state->serial = nextSerial++;
    adverts.push_back(state);
    return state;
  }

  void Release(const std::shared_ptr<AdvertState>& state) {
    {
      std::lock_guard lock(state->mutex);
      state->handle = nullptr;
    }
    // An advert on screen stays there until the player closes it (its events went with the handle).
    adverts.erase(std::remove_if(adverts.begin(), adverts.end(),
                                 [&](const std::weak_ptr<AdvertState>& w) { return w.expired() || w.lock() == state; }),
                  adverts.end());
    RefreshBanner();
  }

  void Load(const std::shared_ptr<AdvertState>& state) {
    state->loaded = false;
    const auto delay = static_cast<double>(settings.loadSeconds);
    if (!fill[static_cast<int>(state->format)]) {
      thread.Post(delay, RaiseJob(state, &ads::Advert::OnAdFailedToLoad, ads::AdErrorArgs{3, "No fill"}));
    } else if (failNextLoad) {
      failNextLoad = false;
      thread.Post(delay,
                  RaiseJob(state, &ads::Advert::OnAdFailedToLoad, ads::AdErrorArgs{0, "Failed as asked (test)"}));
    } else {
      const int round = state->withdrawals;
      thread.Post(delay, [state, round] {
        std::lock_guard lock(state->mutex);
        if (!state->handle) return;
        if (state->withdrawals != round) {
          state->handle->OnAdFailedToLoad.Raise(state->handle, ads::AdErrorArgs{3, "No fill"});
          return;
        }
        state->loaded = true;
        state->handle->OnAdLoaded.Raise(state->handle, ads::AdArgs{});
      });
    }
  }

  void Show(const std::shared_ptr<AdvertState>& state) {
    auto fail = [&](int code, const char* why) {
      thread.Post(0, RaiseJob(state, &ads::FullScreenAd::OnAdFailedToShow, ads::AdErrorArgs{code, why}));
    };
    if (failNextShow) {
      failNextShow = false;
      fail(0, "Failed as asked (test)");
      return;
    }
    if (!state->loaded) return fail(1, "The advert has not loaded");
    if (showing) return fail(2, "Another advert is on screen");
    state->loaded = false;
    showing = state;
    const bool rewarded = state->format == Format::Rewarded;
    std::weak_ptr<AdvertState> weak = state;
    views.OpenOverlay(rewarded, state->unitId, settings.advertSeconds, [this, weak] {
      showing.reset();
      if (auto s = weak.lock()) thread.Post(0, RaiseJob(s, &ads::FullScreenAd::OnAdClosed, ads::AdArgs{}));
    });
    thread.Post(0, RaiseJob(state, &ads::FullScreenAd::OnAdOpening, ads::AdArgs{}));
  }

  // The banner on screen: the newest loaded one that is not hidden.
  void RefreshBanner() {
    std::shared_ptr<AdvertState> shown;
    for (const auto& w : adverts)
      if (auto s = w.lock();
          s && s->format == Format::Banner && s->loaded && !s->hidden && (!shown || s->serial > shown->serial))
        shown = s;
    if (shown)
      views.ShowBanner(shown->position, shown->size);
    else
      views.HideBanner();
  }

  void Tick(float dt) {
    views.EnsureCreated();
    if (showing && !views.overlayOpen()) {
      // The scene went, and the test advert with it: the advert is over.
      thread.Post(0, RaiseJob(std::move(showing), &ads::FullScreenAd::OnAdClosed, ads::AdArgs{}));
    }
    if (showing && views.CountDown(dt) && showing->format == Format::Rewarded)
      thread.Post(0, RaiseJob(showing, &ads::RewardedAd::OnUserEarnedReward, ads::Reward{"Reward", 10}));
    thread.Advance(dt);
    RefreshBanner();
  }

  engine::Log& log;
  StandInAdsSettings settings;
  TestAdViews views;
  bool fill[3] = {true, true, true};
  bool failNextLoad = settings.failNextLoad;
  bool failNextShow = settings.failNextShow;
  std::vector<std::weak_ptr<AdvertState>> adverts;
  std::shared_ptr<AdvertState> showing;
  long nextSerial = 0;
  SdkThread thread;  // last: it stops first, while everything its jobs use is still there
};

namespace {

template <class Kind>
class StandInFullScreenAd final : public Kind {
 public:
  StandInFullScreenAd(StandInAds::Impl& sdk, Format format, const std::string& unitId)
      : sdk_(sdk), state_(sdk.Make(format, unitId, static_cast<ads::FullScreenAd*>(this))) {}
  ~StandInFullScreenAd() override { sdk_.Release(state_); }
  void LoadAd(const ads::AdRequest&) override { sdk_.Load(state_); }
  bool IsLoaded() const override { return state_->loaded; }
  void Show() override { sdk_.Show(state_); }

 private:
  StandInAds::Impl& sdk_;
  std::shared_ptr<AdvertState> state_;
};

class StandInBannerView final : public ads::BannerView {
 public:
  StandInBannerView(StandInAds::Impl& sdk, const std::string& unitId, ads::AdSize size, ads::AdPosition position)
      : sdk_(sdk), state_(sdk.Make(Format::Banner, unitId, static_cast<ads::Advert*>(this))) {
    state_->size = size;
    state_->position = position;
  }
  ~StandInBannerView() override { sdk_.Release(state_); }
  void LoadAd(const ads::AdRequest&) override { sdk_.Load(state_); }
  void Show() override {
    state_->hidden = false;
    sdk_.RefreshBanner();
  }
  void Hide() override {
    state_->hidden = true;
    sdk_.RefreshBanner();
  }

 private:
  StandInAds::Impl& sdk_;
  std::shared_ptr<AdvertState> state_;
};

}  // namespace

StandInAds::StandInAds(engine::Scene& scene, engine::Log& log, StandInAdsSettings settings)
    : impl_(std::make_unique<Impl>(scene, log, std::move(settings))) {}

StandInAds::~StandInAds() = default;

// Every advert here is a test advert, whatever the configuration asks.
void StandInAds::SetRequestConfiguration(const ads::RequestConfiguration&) {}

void StandInAds::Initialize(std::function<void()> onComplete) {
  impl_->log.Info("Adverts: the stand-in SDK serves test adverts only");
  if (onComplete) impl_->thread.Post(0, std::move(onComplete));
}

std::unique_ptr<ads::RewardedAd> StandInAds::CreateRewardedAd(const std::string& unitId) {
  return std::make_unique<StandInFullScreenAd<ads::RewardedAd>>(*impl_, Format::Rewarded, unitId);
}

std::unique_ptr<ads::InterstitialAd> StandInAds::CreateInterstitialAd(const std::string& unitId) {
  return std::make_unique<StandInFullScreenAd<ads::InterstitialAd>>(*impl_, Format::Interstitial, unitId);
}

std::unique_ptr<ads::BannerView> StandInAds::CreateBannerView(const std::string& unitId, ads::AdSize size,
                                                              ads::AdPosition position) {
  return std::make_unique<StandInBannerView>(*impl_, unitId, size, position);
}

void StandInAds::SetTexts(TextLookup text) { impl_->views.SetTexts(std::move(text)); }

void StandInAds::Tick(float dt) { impl_->Tick(dt); }

double StandInAds::SecondsToNextEvent() const {
  // A test advert on screen counts down every frame.
  return impl_->showing ? 0.0 : impl_->thread.SecondsToNextJob();
}

bool StandInAds::coversGame() const { return impl_->showing && impl_->views.overlayOpen(); }

void StandInAds::Back() { impl_->views.PressClose(); }

void StandInAds::FailNextLoad() { impl_->failNextLoad = true; }

void StandInAds::FailNextShow() { impl_->failNextShow = true; }

bool StandInAds::SetFill(const std::string& format, bool filled) { return impl_->SetFill(format, filled); }

}  // namespace platform
